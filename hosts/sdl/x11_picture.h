// The picture on an X11 window of any depth and visual. Where the server has the X Rendering
// Extension and the window a true- or direct-colour visual, the program sends the 640x480 picture,
// or the parts of it that changed (through shared memory where the server is local and allows it),
// and the server draws it at the window's whole factor, nearest neighbour, with black around it,
// up to factor 18, the largest up to which the server's arithmetic is exact (MaxExactStepFactor).
// Beyond it, and elsewhere (no extension, a colour-map visual, the extension's setup refused), the
// program scales each changed row itself into a buffer a few rows high and sends it. Either way it
// keeps no window-sized buffer, whatever the size of the screen, and writes pixels in the window's
// visual (masks or allocated colours) and the server's byte order. Used by the SDL host; no SDL here.
#pragma once
#include <X11/Xlib.h>

#include <span>

#include "screen_picture.h"
#include "picture_view.h"

// Prepares drawing a picture of width x height into the window. Every request is checked with the
// server before it returns: false (nothing kept) when neither way can be set up.
bool OpenXPicture(Display* display, Window window, int width, int height);
void CloseXPicture();  // frees what OpenXPicture made; nothing when it made nothing
bool XPictureOpen();   // OpenXPicture succeeded and CloseXPicture has not been called since
// Sends the `parts` of the picture (all of it and the black borders when whole) for a window of
// windowW x windowH.
void DrawXPicture(const PictureImage& picture, std::span<const Rect> parts, bool whole, int windowW, int windowH);
