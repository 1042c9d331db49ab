// Graphics operations the screens call: a 16-colour screen with one current drawing state.
// Coordinates are pixels, origin top left, relative to the viewport; drawing is clipped to it.
// Colours are palette indices 0 to 15.
#pragma once
#include <cstdint>
#include <string>

#include "screen_picture.h"

// Palette indices the program draws with.
enum Colour : std::uint8_t {
  Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGray = 7,
  DarkGray = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12, LightMagenta = 13,
  Yellow = 14, White = 15,
};

// Result codes of the graphics start-up; each has its own message (GraphErrorMsg).
enum GraphCode : int {
  GrOk = 0,
  GrNoInitGraph = -1,     // graphics not opened
  GrNotDetected = -2,     // no display found
  GrFileNotFound = -3,    // driver not found
  GrInvalidDriver = -4,   // driver image invalid
  GrNoLoadMem = -5,       // no memory for the driver
  GrInvalidMode = -10,    // mode not supported by the driver
  GrError = -11,          // other graphics failure
  GrIOError = -12,        // the system gave no file descriptor to reach the display
};

// Drivers built into the program; RegisterBGIdriver takes one of these images.
enum DriverImage : int { DriverATT = 1, DriverEGAVGA = 2, DriverIBM8514 = 3, DriverCGA = 4 };
constexpr int DetectDriver = 0;  // InitGraph: pick the display and its best mode

// Code page 437 full block: a string of these in the background colour erases text of equal length.
constexpr char FullBlock = '\xDB';
// Width in pixels of one character cell of the size-1 font; size s is s times as wide.
constexpr int CharWidth = 8;

enum LineStyle : int { SolidLn = 0, DottedLn = 1 };  // dotted: 16-pixel mask CCCC hex
enum LineWidth : int { NormWidth = 1, ThickWidth = 3 };
enum FillPattern : int { EmptyFill = 0, SolidFill = 1, CloseDotFill = 11 };
enum TextJustify : int { LeftText = 0, CenterText = 1, RightText = 2, BottomText = 0, TopText = 2 };
enum TextFont : int { DefaultFont = 0 };
enum TextDirection : int { HorizDir = 0 };

// Start-up and shutdown.
int RegisterBGIdriver(int image);                            // >= 0 on success, else a GraphCode
void InitGraph(int& driver, int& mode, const std::string& path);  // opens the screen; GraphResult tells;
                                                             // needs DriverEGAVGA registered (GrFileNotFound)
int GraphResult();                                           // pending result code, then resets it to 0
std::string GraphErrorMsg(int code);                         // plain message for a result code
int GetMaxX();                                               // largest x of the screen
int GetMaxY();                                               // largest y of the screen
void CloseGraph();                                           // back to the text console
void PresentScreen();                                        // hands the picture to the host if it changed since
                                                             // it was last handed over

// Drawing state.
void SetBkColor(int colour);                                 // background colour
void SetViewPort(int x1, int y1, int x2, int y2, bool clip); // origin and clip rectangle, absolute
void SetColor(int colour);                                   // lines, outlines, text
void SetLineStyle(int style, unsigned pattern, int thickness);
void SetFillStyle(int pattern, int colour);                  // SolidFill or CloseDotFill (clear bits colour 0)
void SetTextJustify(int horizontal, int vertical);
void SetTextStyle(int font, int direction, int size);        // 8x8 font, size 1, 2 or 4

// Drawing.
void Line(int x1, int y1, int x2, int y2);                   // end points included
void Bar(int x1, int y1, int x2, int y2);                    // filled, edges included, no outline
void PieSlice(int x, int y, int startAngle, int endAngle, int radius);  // degrees ccw from 3 o'clock
void Arc(int x, int y, int startAngle, int endAngle, int radius);       // with the line thickness
void FillEllipse(int x, int y, int rx, int ry);              // filled, outlined in the current colour
void OutTextXY(int x, int y, const std::string& text);       // code page 437; glyph pixels only

// The text as the host is handed it (text_record.h): what a text means, and which screen is shown.
void OutTextNoted(int x, int y, const std::string& text, TextNote note);  // OutTextXY, its glyphs with the note
void NoteScreen(Showing screen);                             // the screen the pictures show from now on
