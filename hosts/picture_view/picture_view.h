// Where the 16-colour picture lands in a window and how it gets there, for the window hosts: the
// placement at the largest whole factor, the part that changed since the last picture, the
// nearest-neighbour scaling into a 32-bit buffer, and the size and place of a window on a screen.
// Pure: no window system here.
#pragma once
#include <cstdint>
#include <vector>

#include "screen_picture.h"

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;  // empty when w or h is 0
};

// The window frame a window manager adds around the window's inside, in pixels.
struct Frame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The picture's place in an output: at the largest whole factor, centred; an output smaller than
// the picture gets the whole picture scaled down to fit, keeping its proportions.
Rect PictureTarget(int outW, int outH, int picW, int picH);
// The smallest rectangle holding every pixel in which the two pictures (same size) differ.
Rect ChangedRect(const PictureImage& now, const PictureImage& before);
// The parts in which the two pictures (same size) differ, top to bottom: each run of differing rows
// with the columns it spans, runs fewer than `gap` equal rows apart taken as one; none when equal.
std::vector<Rect> ChangedBands(const PictureImage& now, const PictureImage& before, int gap);
// The output pixels that show the picture pixels in `part` when the picture fills `target`.
Rect OutputOf(Rect part, Rect target, int picW, int picH);
// The step in 16.16 fixed point from one output pixel to the next, in picture pixels, for picSize
// picture pixels shown over outSize output pixels (the X server's scaling): rounded to the nearest.
std::int32_t ScaleStep(int picSize, int outSize);
// The largest whole factor up to which the X server, stepping by ScaleStep, shows every output
// pixel as the picture pixel it covers; from 19 on the step's rounding adds up to a pixel within a
// row (exact again only at a few factors, 22 and 32 among them).
constexpr int MaxExactStepFactor = 18;
// Writes the output pixels in `area` (from OutputOf, inside target) into out (pitch in pixels),
// each the colour of the picture pixel nearest to it; colours[i] is palette index i.
void ScaleInto(const PictureImage& picture, Rect target, Rect area, const std::uint32_t colours[16], std::uint32_t* out,
               int pitch);
// The window (its inside) for the picture on a screen: the largest whole factor of the picture that
// fits the usable area with the frame, centred on the screen with its frame; empty where not even
// factor 1 fits (a 640x480 screen with a frame): the host then stays full screen.
Rect FitWindow(Rect screen, Rect usable, Frame frame, int picW, int picH);
