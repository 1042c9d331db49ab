#include "picture_view.h"

#include <algorithm>

namespace {

Rect Intersect(Rect a, Rect b) {
  const int x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
  const int x2 = std::min(a.x + a.w, b.x + b.w), y2 = std::min(a.y + a.h, b.y + b.h);
  if (x2 <= x1 || y2 <= y1) return {};
  return {x1, y1, x2 - x1, y2 - y1};
}

// First output pixel, of `size` output pixels showing `count` picture pixels, that shows picture pixel p or later.
int FirstOutput(int p, int size, int count) { return int((std::int64_t(p) * size + count - 1) / count); }

// Largest whole factor at which a picture of picW x picH fits into availW x availH; 0 if not even once.
int WholeFactor(int availW, int availH, int picW, int picH) {
  if (picW <= 0 || picH <= 0 || availW <= 0 || availH <= 0) return 0;
  return std::min(availW / picW, availH / picH);
}

}  // namespace

Rect PictureTarget(int outW, int outH, int picW, int picH) {
  if (outW <= 0 || outH <= 0 || picW <= 0 || picH <= 0) return {};
  int w = picW, h = picH;
  if (const int factor = WholeFactor(outW, outH, picW, picH); factor >= 1) {
    w = picW * factor;
    h = picH * factor;
  } else if (std::int64_t(outW) * picH <= std::int64_t(outH) * picW) {  // the width limits
    w = outW;
    h = std::max(1, int(std::int64_t(outW) * picH / picW));
  } else {
    h = outH;
    w = std::max(1, int(std::int64_t(outH) * picW / picH));
  }
  return {(outW - w) / 2, (outH - h) / 2, w, h};
}

Rect ChangedRect(const PictureImage& now, const PictureImage& before) {
  int x1 = now.width, y1 = -1, x2 = -1, y2 = -1;
  for (int y = 0; y < now.height; ++y) {
    const std::uint8_t* a = now.pixels + std::size_t(y) * std::size_t(now.stride);
    const std::uint8_t* b = before.pixels + std::size_t(y) * std::size_t(before.stride);
    if (std::equal(a, a + now.width, b)) continue;
    if (y1 < 0) y1 = y;
    y2 = y;
    int left = 0;
    while (a[left] == b[left]) ++left;
    int right = now.width - 1;
    while (a[right] == b[right]) --right;
    x1 = std::min(x1, left);
    x2 = std::max(x2, right);
  }
  if (y1 < 0) return {};
  return {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

std::vector<Rect> ChangedBands(const PictureImage& now, const PictureImage& before, int gap) {
  std::vector<Rect> bands;
  int lastRow = -1;  // the last differing row
  for (int y = 0; y < now.height; ++y) {
    const std::uint8_t* a = now.pixels + std::size_t(y) * std::size_t(now.stride);
    const std::uint8_t* b = before.pixels + std::size_t(y) * std::size_t(before.stride);
    if (std::equal(a, a + now.width, b)) continue;
    int left = 0;
    while (a[left] == b[left]) ++left;
    int right = now.width - 1;
    while (a[right] == b[right]) --right;
    if (lastRow >= 0 && y - lastRow <= gap) {
      Rect& band = bands.back();
      const int x1 = std::min(band.x, left), x2 = std::max(band.x + band.w - 1, right);
      band = {x1, band.y, x2 - x1 + 1, y - band.y + 1};
    } else {
      bands.push_back({left, y, right - left + 1, 1});
    }
    lastRow = y;
  }
  return bands;
}

Rect OutputOf(Rect part, Rect target, int picW, int picH) {
  part = Intersect(part, {0, 0, picW, picH});
  if (part.w == 0 || target.w == 0 || target.h == 0) return {};
  const int x1 = FirstOutput(part.x, target.w, picW), x2 = FirstOutput(part.x + part.w, target.w, picW);
  const int y1 = FirstOutput(part.y, target.h, picH), y2 = FirstOutput(part.y + part.h, target.h, picH);
  if (x2 <= x1 || y2 <= y1) return {};
  return {target.x + x1, target.y + y1, x2 - x1, y2 - y1};
}

std::int32_t ScaleStep(int picSize, int outSize) {
  if (outSize <= 0) return 0;
  return std::int32_t((std::int64_t(picSize) * 65536 * 2 + outSize) / (2 * std::int64_t(outSize)));
}

void ScaleInto(const PictureImage& picture, Rect target, Rect area, const std::uint32_t colours[16], std::uint32_t* out,
               int pitch) {
  area = Intersect(area, target);
  if (area.w == 0) return;
  int lastSource = -1;
  const std::uint32_t* lastRow = nullptr;
  for (int oy = area.y; oy < area.y + area.h; ++oy) {
    std::uint32_t* row = out + std::size_t(oy) * std::size_t(pitch);
    const int sy = int(std::int64_t(oy - target.y) * picture.height / target.h);
    if (sy == lastSource) {  // the same picture row as the line above: copy it
      std::copy(lastRow + area.x, lastRow + area.x + area.w, row + area.x);
      continue;
    }
    const std::uint8_t* source = picture.pixels + std::size_t(sy) * std::size_t(picture.stride);
    for (int ox = area.x; ox < area.x + area.w; ++ox)
      row[ox] = colours[source[std::int64_t(ox - target.x) * picture.width / target.w] & 0x0F];
    lastSource = sy;
    lastRow = row;
  }
}

Rect FitWindow(Rect screen, Rect usable, Frame frame, int picW, int picH) {
  const Rect room = Intersect(usable, screen).w > 0 ? Intersect(usable, screen) : screen;
  const int factor = WholeFactor(room.w - frame.left - frame.right, room.h - frame.top - frame.bottom, picW, picH);
  if (factor < 1) return {};
  const int w = picW * factor, h = picH * factor;
  const int outerW = w + frame.left + frame.right, outerH = h + frame.top + frame.bottom;
  // Centred on the screen, then moved inside the usable area where the two differ (a panel).
  const int x = std::clamp(screen.x + (screen.w - outerW) / 2, room.x, std::max(room.x, room.x + room.w - outerW));
  const int y = std::clamp(screen.y + (screen.h - outerH) / 2, room.y, std::max(room.y, room.y + room.h - outerH));
  return {x + frame.left, y + frame.top, w, h};
}
