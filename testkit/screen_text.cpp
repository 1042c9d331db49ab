// Screen-text reader. Per colour the screen becomes a bit plane (one bit per pixel, pixel x in
// bit 63 - x % 64 of word x / 64, so 8 pixels read as a font row byte). For size s > 1 two block
// planes tell for the s x s block at each pixel whether it is all c or holds some c; sampling them
// at every s-th pixel from each of the s x s start phases turns a glyph of size s into an 8x8
// window, as at size 1. Windows are filtered a word at a time (something set, the right column
// free, no half-filled block) and the rest looked up as 64-bit masks in a small hash of the font.
#include "screen_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <tuple>

#include "font8x8.h"
#include "palette.h"
#include "text_record.h"

namespace {

constexpr int LargestTextSize = 4;  // sizes read: 1, 2, 4

struct BitPlane {
  int width = 0, height = 0, words = 0;  // words per row, one spare word at the end
  std::vector<std::uint64_t> bits;
  std::uint64_t* Row(int y) { return bits.data() + std::size_t(y) * std::size_t(words); }
  const std::uint64_t* Row(int y) const { return bits.data() + std::size_t(y) * std::size_t(words); }
};

BitPlane MakePlane(int width, int height) {
  BitPlane p;
  p.width = std::max(width, 0);
  p.height = std::max(height, 0);
  p.words = p.width / 64 + 2;
  p.bits.assign(std::size_t(p.height) * std::size_t(p.words), 0);
  return p;
}

// Word w of a row moved k pixels towards smaller x (0 < k < 64): bit x then tells pixel x + k.
std::uint64_t Shifted(const std::uint64_t* row, int w, int k) {
  return (row[w] << k) | (row[w + 1] >> (64 - k));
}

// The 64 pixels from x on, pixel x in the top bit.
std::uint64_t Window64(const std::uint64_t* row, int x) {
  const int w = x >> 6, b = x & 63;
  return b == 0 ? row[w] : Shifted(row, w, b);
}

std::uint8_t Window8(const std::uint64_t* row, int x) { return std::uint8_t(Window64(row, x) >> 56); }

// Font masks: row 0 in the top byte. A hash with linear probing; key 0 (blank) marks a free slot.
struct GlyphHash {
  static constexpr int Bits = 9, Slots = 1 << Bits;
  std::uint64_t keys[Slots] = {};
  unsigned char codes[Slots] = {};
  static int Slot(std::uint64_t mask) { return int((mask * 0x9E3779B97F4A7C15ull) >> (64 - Bits)); }
};

std::uint64_t GlyphMask(unsigned char code) {
  std::uint64_t mask = 0;
  for (int r = 0; r < GlyphCells; ++r) mask = (mask << 8) | GlyphRows(code)[r];
  return mask;
}

const GlyphHash& Glyphs() {
  static const GlyphHash table = [] {
    GlyphHash t;
    for (int code = 0; code < 256; ++code) {
      const std::uint64_t mask = GlyphMask(static_cast<unsigned char>(code));
      if (mask == 0) continue;
      int slot = GlyphHash::Slot(mask);
      while (t.keys[slot] != 0 && t.keys[slot] != mask) slot = (slot + 1) & (GlyphHash::Slots - 1);
      if (t.keys[slot] == mask) continue;  // first code with a design wins
      t.keys[slot] = mask;
      t.codes[slot] = static_cast<unsigned char>(code);
    }
    return t;
  }();
  return table;
}

int LookupGlyph(std::uint64_t mask) {
  const GlyphHash& t = Glyphs();
  for (int slot = GlyphHash::Slot(mask);; slot = (slot + 1) & (GlyphHash::Slots - 1)) {
    if (t.keys[slot] == mask) return t.codes[slot];
    if (t.keys[slot] == 0) return -1;
  }
}

int Pixel(const Surface& s, int x, int y) { return s.pixels[std::size_t(y) * std::size_t(s.stride) + x]; }

constexpr std::uint64_t BackgroundBytes = 0xFEFEFEFEFEFEFEFEull;  // clear in 8 bytes of 0 or 1

// One full-resolution plane per text colour; present[c] tells whether c occurs at all.
void BuildPlanes(const Surface& screen, BitPlane planes[], bool present[]) {
  for (int c = FirstTextColour; c < PaletteSize; ++c) planes[c] = MakePlane(screen.width, screen.height);
  const int words = planes[FirstTextColour].words;
  for (int y = 0; y < screen.height; ++y) {
    const std::uint8_t* src = screen.pixels + std::size_t(y) * std::size_t(screen.stride);
    const std::size_t rowStart = std::size_t(y) * std::size_t(words);
    for (int x = 0; x < screen.width; ++x) {
      if ((x & 7) == 0 && x + 8 <= screen.width) {  // skip 8 background pixels at once
        std::uint64_t eight;
        std::memcpy(&eight, src + x, sizeof eight);
        if ((eight & BackgroundBytes) == 0) {
          x += 7;
          continue;
        }
      }
      const int c = src[x];
      if (c < FirstTextColour || c >= PaletteSize) continue;
      present[c] = true;
      planes[c].bits[rowStart + std::size_t(x >> 6)] |= 1ull << (63 - (x & 63));
    }
  }
}

// Block planes of twice the block size: combines the blocks at (x, y), (x + h, y), (x, y + h)
// and (x + h, y + h) of size h, by AND (all c) or OR (some c).
void DoubleBlocks(const BitPlane& all, const BitPlane& some, int h, BitPlane& all2, BitPlane& some2) {
  all2 = MakePlane(all.width, all.height);
  some2 = MakePlane(all.width, all.height);
  std::vector<std::uint64_t> a(std::size_t(all.words), 0), o(std::size_t(all.words), 0);
  for (int y = 0; y + h < all.height; ++y) {
    for (int w = 0; w < all.words; ++w) {
      a[std::size_t(w)] = all.Row(y)[w] & all.Row(y + h)[w];
      o[std::size_t(w)] = some.Row(y)[w] | some.Row(y + h)[w];
    }
    for (int w = 0; w + 1 < all.words; ++w) {
      all2.Row(y)[w] = a[std::size_t(w)] & Shifted(a.data(), w, h);
      some2.Row(y)[w] = o[std::size_t(w)] | Shifted(o.data(), w, h);
    }
  }
}

// Every size-th bit of a row from bit phase on, packed: one byte of pixels gives 8 / size bits.
struct PackTable {
  std::uint8_t bits[4][256];  // [phase][byte] for one size
};

PackTable MakePackTable(int size) {
  PackTable t{};
  for (int phase = 0; phase < size; ++phase)
    for (int byte = 0; byte < 256; ++byte) {
      int v = 0;
      for (int j = phase; j < 8; j += size) v = (v << 1) | ((byte >> (7 - j)) & 1);
      t.bits[phase][byte] = std::uint8_t(v);
    }
  return t;
}

const PackTable& PackTableFor(int size) {
  static const PackTable two = MakePackTable(2), four = MakePackTable(4);
  return size == 2 ? two : four;
}

// The plane sampled at pixels (X * size + px, Y * size + py), complete blocks only.
BitPlane Sample(const BitPlane& full, int size, int px, int py, const PackTable& table) {
  BitPlane out = MakePlane((full.width - px) / size, (full.height - py) / size);
  const int per = 8 / size, bytesPerWord = 8;
  for (int y = 0; y < out.height; ++y) {
    const std::uint64_t* src = full.Row(y * size + py);
    std::uint64_t* dst = out.Row(y);
    std::uint64_t acc = 0;
    int filled = 0, outWord = 0;
    for (int w = 0; w + 1 < full.words; ++w) {
      const std::uint64_t v = src[w];
      if (v == 0) {  // most words of a plane: 64 / size clear samples at once
        acc <<= per * bytesPerWord;
        filled += per * bytesPerWord;
      } else {
        for (int b = 0; b < bytesPerWord; ++b)
          acc = (acc << per) | table.bits[px][(v >> (56 - 8 * b)) & 0xFF];
        filled += per * bytesPerWord;
      }
      if (filled == 64) {
        dst[outWord++] = acc;
        acc = 0;
        filled = 0;
      }
    }
    if (filled > 0) dst[outWord] = acc << (64 - filled);
    // Samples past the complete blocks stay clear.
    const int w = out.width >> 6, b = out.width & 63;
    if (b != 0) dst[w] &= ~0ull << (64 - b);
    else dst[w] = 0;
    std::fill(dst + w + 1, dst + out.words, 0);
  }
  return out;
}

struct Hit {
  int colour, size, top, left;
  unsigned char code;
};

// The pixel rows just outside the cell hold no c next to (or diagonally next to) the glyph's
// top and bottom font rows: a line that runs on out of the cell is no glyph.
bool FreeAboveAndBelow(const Surface& screen, int colour, int size, int left, int top,
                       const std::uint8_t* rows) {
  const int cell = GlyphCells * size;
  const std::pair<int, std::uint8_t> edges[] = {{top - 1, rows[0]}, {top + cell, rows[7]}};
  for (const auto& [y, bits] : edges) {
    if (y < 0 || y >= screen.height || bits == 0) continue;
    for (int col = 0; col < GlyphCells; ++col) {
      if (!((bits >> (7 - col)) & 1)) continue;
      const int x1 = std::max(0, left + col * size - 1);
      const int x2 = std::min(screen.width - 1, left + (col + 1) * size);
      for (int x = x1; x <= x2; ++x)
        if (Pixel(screen, x, y) == colour) return false;
    }
  }
  return true;
}

// Glyph windows in the sampled planes of one colour: all (blocks all c) and some (blocks holding
// some c); at size 1 both are the colour's plane.
void ScanPlane(const Surface& screen, const BitPlane& all, const BitPlane& some, int colour,
               int size, int px, int py, std::vector<Hit>& hits) {
  const std::size_t words = std::size_t(all.words);
  const bool blocks = &all != &some;
  // Bit w: word w of the row is not clear. Planes wider than 64 words take every word.
  std::vector<std::uint64_t> rowWords(std::size_t(all.height), words > 64 ? ~0ull : 0);
  for (int y = 0; y < all.height && words <= 64; ++y)
    for (std::size_t w = 0; w < words; ++w)
      if (some.Row(y)[w] != 0) rowWords[std::size_t(y)] |= 1ull << w;
  const auto wordUsed = [](std::uint64_t used, std::size_t w) { return w >= 64 || ((used >> w) & 1); };
  std::vector<std::uint64_t> any(words, 0), full(words, 0), half(words, 0), starts(words, 0);
  for (int y = 0; y + GlyphCells <= all.height; ++y) {
    std::uint64_t used = 0;
    for (int r = 0; r < GlyphCells; ++r) used |= rowWords[std::size_t(y + r)];
    if (used == 0) continue;
    for (std::size_t w = 0; w < words; ++w) {
      std::uint64_t o = 0, a = ~0ull, m = 0;
      if (wordUsed(used, w)) {
        for (int r = 0; r < GlyphCells; ++r) {
          o |= some.Row(y + r)[w];
          a &= all.Row(y + r)[w];
          if (blocks) m |= some.Row(y + r)[w] & ~all.Row(y + r)[w];
        }
      }
      any[w] = o;
      full[w] = o == 0 ? 0 : a;
      half[w] = m;
    }
    // Window starts x worth a look: some pixel of x..x+7 set but none in column x+7 (the right
    // column is free in every glyph but the full block), or all 64 pixels set (the full block);
    // and no half-filled block among them.
    for (std::size_t w = 0; w + 1 < words; ++w) {
      starts[w] = 0;
      if (!wordUsed(used, w) && !wordUsed(used, w + 1)) continue;
      std::uint64_t set = any[w], allSet = full[w], mixed = half[w];
      for (int k = 1; k < GlyphCells; ++k) {
        set |= Shifted(any.data(), int(w), k);
        allSet &= Shifted(full.data(), int(w), k);
        mixed |= Shifted(half.data(), int(w), k);
      }
      starts[w] = ((set & ~Shifted(any.data(), int(w), 7)) | allSet) & ~mixed;
    }
    for (std::size_t w = 0; w + 1 < words; ++w) {
      for (std::uint64_t s = starts[w]; s != 0;) {
        const int bit = std::countl_zero(s);
        s &= ~(1ull << (63 - bit));
        const int x = int(w) * 64 + bit;
        if (x + GlyphCells > all.width) break;
        std::uint64_t mask = 0;
        for (int r = 0; r < GlyphCells; ++r) mask = (mask << 8) | Window8(all.Row(y + r), x);
        const int code = LookupGlyph(mask);
        if (code < 0) continue;
        const int left = x * size + px, top = y * size + py;
        if (!FreeAboveAndBelow(screen, colour, size, left, top,
                               GlyphRows(static_cast<unsigned char>(code))))
          continue;
        hits.push_back(Hit{colour, size, top, left, static_cast<unsigned char>(code)});
      }
    }
  }
}

bool CellBlank(const BitPlane& full, int left, int top, int cell) {
  for (int y = top; y < top + cell; ++y)
    if ((Window64(full.Row(y), left) >> (64 - cell)) != 0) return false;
  return true;
}

struct Draft {
  int colour, size, top, left, last;  // last: left edge of the final glyph
  int glyphs;
  std::string text;
};

bool Overlap(const Draft& a, const Draft& b) {
  const int ca = GlyphCells * a.size, cb = GlyphCells * b.size;
  return a.left <= b.last + cb - 1 && b.left <= a.last + ca - 1 && a.top <= b.top + cb - 1 &&
         b.top <= a.top + ca - 1;
}

std::vector<Draft> JoinRuns(std::vector<Hit>& hits, const BitPlane fullPlanes[]) {
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    const int cell = GlyphCells * a.size;
    return std::tuple(a.colour, a.size, a.top, a.left % cell, a.left) <
           std::tuple(b.colour, b.size, b.top, b.left % (GlyphCells * b.size), b.left);
  });
  std::vector<Draft> drafts;
  for (const Hit& h : hits) {
    const int cell = GlyphCells * h.size;
    if (!drafts.empty()) {
      Draft& d = drafts.back();
      if (d.colour == h.colour && d.size == h.size && d.top == h.top &&
          (h.left - d.last) % cell == 0) {
        const int gap = (h.left - d.last) / cell - 1;
        bool blank = gap <= MaxBlankCellsInRun;
        for (int k = 1; blank && k <= gap; ++k)
          blank = CellBlank(fullPlanes[h.colour], d.last + k * cell, h.top, cell);
        if (blank) {
          d.text.append(std::size_t(gap), ' ');
          d.text.push_back(static_cast<char>(h.code));
          d.last = h.left;
          ++d.glyphs;
          continue;
        }
      }
    }
    drafts.push_back(Draft{h.colour, h.size, h.top, h.left, h.left, 1, std::string(1, static_cast<char>(h.code))});
  }
  return drafts;
}

// Overlapping readings of one colour: the one with more glyph area stays.
std::vector<Draft> DropOverlaps(std::vector<Draft> drafts) {
  std::sort(drafts.begin(), drafts.end(), [](const Draft& a, const Draft& b) {
    return std::tuple(-a.glyphs * a.size * a.size, a.top, a.left, a.colour) <
           std::tuple(-b.glyphs * b.size * b.size, b.top, b.left, b.colour);
  });
  std::vector<Draft> kept;
  for (const Draft& d : drafts) {
    const bool clash = std::any_of(kept.begin(), kept.end(), [&](const Draft& k) {
      return k.colour == d.colour && Overlap(k, d);
    });
    if (!clash) kept.push_back(d);
  }
  return kept;
}

}  // namespace

std::vector<TextRun> ReadScreenText(const Surface& screen) {
  std::vector<TextRun> runs;
  if (screen.pixels == nullptr || screen.width < GlyphCells || screen.height < GlyphCells) return runs;
  bool present[PaletteSize] = {};
  BitPlane planes[PaletteSize];
  BuildPlanes(screen, planes, present);
  std::vector<Hit> hits;
  for (int c = FirstTextColour; c < PaletteSize; ++c) {
    if (!present[c]) continue;
    ScanPlane(screen, planes[c], planes[c], c, 1, 0, 0, hits);
    BitPlane all = planes[c], some = planes[c];
    for (int size = 2; size <= LargestTextSize; size *= 2) {
      BitPlane all2, some2;
      DoubleBlocks(all, some, size / 2, all2, some2);
      all = std::move(all2);
      some = std::move(some2);
      const PackTable& pack = PackTableFor(size);
      for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px)
          ScanPlane(screen, Sample(all, size, px, py, pack), Sample(some, size, px, py, pack), c,
                    size, px, py, hits);
    }
  }
  for (const Draft& d : DropOverlaps(JoinRuns(hits, planes)))
    runs.push_back(TextRun{d.top + 4 * d.size, d.left, d.colour, d.size, d.text, {}});
  std::sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
    return std::tie(a.y, a.x, a.colour, a.size) < std::tie(b.y, b.x, b.colour, b.size);
  });
  return runs;
}

std::string ScreenTextListing(std::span<const TextRun> runs) {
  std::string out;
  for (const TextRun& r : runs)
    out += std::to_string(r.y) + " " + std::to_string(r.x) + " " + std::to_string(r.colour) + " " +
           std::to_string(r.size) + " |" + Cp437ToUtf8(r.text) + "|\n";
  return out;
}

std::string TextMismatch(std::span<const TextRun> recorded, std::span<const TextRun> read) {
  const std::string a = ScreenTextListing(recorded), b = ScreenTextListing(read);
  return a == b ? "" : "recorded:\n" + a + "on the screen:\n" + b;
}

std::string TextMismatch(std::span<const TextRun> recorded, const Surface& screen) {
  return TextMismatch(recorded, ReadScreenText(screen));
}
