#pragma once
// The pixels of LINE segments and filled boxes in the packed planes. The short segments on
// the screen, which the effect fonts draw by the thousand, are drawn inline by the statement.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace zk {

namespace segment {

inline constexpr int kWidth = 640, kHeight = 480, kRowBytes = 80;

inline constexpr std::array<std::uint8_t, 256> kBitCounts = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) t[b] = std::uint8_t(std::popcount(b));
    return t;
}();

inline constexpr std::array<std::uint8_t, 256> kReversed = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned i = 0; i < 8; ++i)
            if (b & (1u << i)) t[b] |= std::uint8_t(0x80u >> i);
    return t;
}();

// The eight style bits of steps k..k+7, the first in bit 7.
inline unsigned styleByte(std::uint16_t style, std::int64_t k) {
    return (std::rotl(style, int(k & 15)) >> 8) & 0xFFu;
}

// Stores that count the pixels they draw.
class Pixels {
  public:
    Pixels(std::uint32_t* planes, std::uint32_t colour) : planes_(planes), colour_(colour) {}

    // The pixels of `mask` (bit 7 leftmost) in display byte `offset`.
    void store(std::ptrdiff_t offset, unsigned mask) {
        const std::uint32_t bits = mask * 0x01010101u;
        std::uint32_t& p = planes_[offset];
        p = (p & ~bits) | (colour_ & bits);
        drawn_ += kBitCounts[mask];
    }
    // One pixel, `bit` its mask.
    void storeOne(std::ptrdiff_t offset, unsigned bit) {
        const std::uint32_t bits = bit * 0x01010101u;
        std::uint32_t& p = planes_[offset];
        p = (p & ~bits) | (colour_ & bits);
        ++drawn_;
    }
    std::uint64_t drawn() const { return drawn_; }

  private:
    std::uint32_t* planes_;
    std::uint32_t colour_;
    std::uint64_t drawn_ = 0;
};

// A row from x = left to right, steps counted from `x0`: whole bytes at a time.
[[gnu::always_inline]] inline void drawRow(Pixels& px, std::int64_t y, int x0, int left, int right,
                                           std::uint16_t style) {
    const auto row = std::ptrdiff_t(y) * kRowBytes;
    const int last = right >> 3;
    unsigned within = 0xFFu >> (left & 7);
    for (int bx = left >> 3; bx < last; ++bx, within = 0xFFu)
        px.store(row + bx, within & styleByte(style, std::int64_t(bx) * 8 - x0));
    within &= 0xFFu << (7 - (right & 7));
    px.store(row + last, within & styleByte(style, std::int64_t(last) * 8 - x0));
}

// Runs `draw(k)` for each step k of 0..last that the style draws. A solid style takes every
// step in a loop whose trip count repeats from segment to segment, which is predicted; a
// pattern visits only its drawn steps, as a branch on each of its bits would not be.
template <class Draw>
[[gnu::always_inline]] inline void forEachDrawnStep(std::uint16_t style, int last, Draw&& draw) {
    if (style == 0xFFFF) {
        for (int k = 0; k <= last; ++k) draw(k);
        return;
    }
    // Step k of the style at bit k, for 64 steps.
    const std::uint64_t pattern =
        (unsigned(kReversed[style & 0xFFu] << 8) | kReversed[style >> 8]) * 0x0001000100010001u;
    for (int first = 0; first <= last; first += 64) {
        std::uint64_t steps = pattern;
        if (last - first < 63) steps &= ~std::uint64_t(0) >> (63 - (last - first));
        while (steps != 0) {
            const int k = first + std::countr_zero(steps);
            steps &= steps - 1;
            draw(k);
        }
    }
}

} // namespace segment

// Where the steps of short sloped segments lie, by their extent, kept between segments: the
// effect fonts draw the same few shapes over and over, at different places.
class SegmentShapes {
  public:
    static constexpr int kMaxSteps = 64;
    struct Shape {
        std::int32_t key = -1;
        std::array<std::int32_t, kMaxSteps> rowOffset; // display bytes from the first step's
        std::array<std::uint8_t, kMaxSteps> column;    // pixels from the first step's
    };
    // The steps of a segment from (0, 0) to (dx, dy), 0 < dx, dy != 0, under kMaxSteps steps.
    const Shape& shape(int dx, int dy) {
        const std::int32_t key = dx << 16 | (dy & 0xFFFF);
        Shape& s = slots_[(std::uint32_t(key) * 2654435761u) >> (32 - kSlotBits)];
        return s.key == key ? s : fill(s, key, dx, dy);
    }

  private:
    const Shape& fill(Shape& s, std::int32_t key, int dx, int dy);

    static constexpr int kSlotBits = 4;
    std::array<Shape, std::size_t(1) << kSlotBits> slots_{};
};

// The segments drawSegmentPixels leaves to a walk step by step, x1 <= x2: those that leave
// the screen (`inside` false), walked over the steps that land on it, and long sloped ones.
std::uint64_t walkSegmentPixels(std::uint32_t* planes, int x1, int y1, int x2, int y2,
                                std::uint32_t colour, std::uint16_t style, bool inside);

// One LINE segment into the 640x480 packed planes in an expanded colour: pixel k along the
// longer axis, counted from the left end (a vertical line from its first point), is offset
// floor(k x shorter / longer + 3/4) along the shorter and drawn where style bit 15 - (k mod 16)
// is set. The segment is laid out from its unclipped end points, so clipping moves no pixel
// and keeps the style's phase; only the steps that land on the screen are walked. Returns how
// many pixels were drawn.
[[gnu::always_inline]] inline std::uint64_t drawSegmentPixels(SegmentShapes& shapes,
                                                              std::uint32_t* planes, int x1, int y1,
                                                              int x2, int y2, std::uint32_t colour,
                                                              std::uint16_t style) {
    using namespace segment;
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const bool inside = unsigned(x1) < unsigned(kWidth) && unsigned(x2) < unsigned(kWidth) &&
                        unsigned(y1) < unsigned(kHeight) && unsigned(y2) < unsigned(kHeight);
    // Differences only of points on the screen: far outside they would not fit an int.
    if (!inside) return walkSegmentPixels(planes, x1, y1, x2, y2, colour, style, false);
    const int dx = x2 - x1, dy = y2 - y1, ady = dy < 0 ? -dy : dy;
    const int longer = std::max(dx, ady);
    if (dx != 0 && dy != 0 && longer >= SegmentShapes::kMaxSteps)
        return walkSegmentPixels(planes, x1, y1, x2, y2, colour, style, true);
    Pixels px(planes, colour);
    const std::ptrdiff_t at = std::ptrdiff_t(y1) * kRowBytes;
    if (dy == 0) {
        drawRow(px, y1, x1, x1, x2, style);
    } else if (dx == 0) {
        const std::ptrdiff_t column = at + (x1 >> 3), rowStep = dy < 0 ? -kRowBytes : kRowBytes;
        const unsigned bit = 0x80u >> (x1 & 7);
        forEachDrawnStep(style, longer, [&](int k) { px.storeOne(column + k * rowStep, bit); });
    } else {
        const SegmentShapes::Shape& shape = shapes.shape(dx, dy);
        forEachDrawnStep(style, longer, [&](int k) {
            const int x = x1 + shape.column[std::size_t(k)];
            px.storeOne(at + shape.rowOffset[std::size_t(k)] + (x >> 3), 0x80u >> (x & 7));
        });
    }
    return px.drawn();
}

// The filled box [left, right] x [top, bottom], already clipped to the screen: whole display
// bytes stored where the box covers them.
void fillBoxPixels(std::uint32_t* planes, int left, int top, int right, int bottom,
                   std::uint32_t colour);

} // namespace zk
