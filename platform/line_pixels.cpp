#include "platform/line_pixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace zk {

namespace {

constexpr int kWidth = 640, kHeight = 480, kRowBytes = 80;

// The end points are ints, so an extent can pass 2^32 and a product of two extents 64 bits.
__extension__ using Int128 = __int128;
// Below this the products of the set-up fit in 64 bits.
constexpr std::int64_t kNarrowLimit = std::int64_t(1) << 29;

template <class T>
T ceilDiv(T a, T b) {
    return a / b + T(a % b > 0);
}

// The part of the walk k = 0..longer that lands on the screen, and the offset along the
// shorter axis with its remainder at its first step. off(k) = floor((4k x shorter + 3 x
// longer) / (4 x longer)) never decreases, so the offsets [offFirst, offLast] that stay on
// the screen are one stretch of steps.
struct Walk {
    std::int64_t first, last;
    std::int64_t off, rem;
};

template <class Wide>
Walk clipWalk(std::int64_t longer, std::int64_t shorter, std::int64_t first, std::int64_t last,
              std::int64_t offFirst, std::int64_t offLast) {
    if (shorter > 0) {
        const Wide l = longer, s4 = Wide(4) * shorter;
        // off(k) >= j exactly when 4k x shorter >= (4j - 3) x longer.
        first = std::max(first, std::int64_t(ceilDiv<Wide>((Wide(4) * offFirst - 3) * l, s4)));
        // off(k) <= j exactly when 4k x shorter < (4j + 1) x longer.
        last = std::min(last, std::int64_t(ceilDiv<Wide>((Wide(4) * offLast + 1) * l, s4)) - 1);
    }
    Walk w{first, last, 0, 0};
    if (longer > 0 && first <= last) {
        const Wide num = Wide(4) * first * shorter + Wide(3) * longer, den = Wide(4) * longer;
        w.off = std::int64_t(num / den);
        w.rem = std::int64_t(num % den);
    }
    return w;
}

// The walk of a segment that leaves the screen: the steps whose position along the longer
// axis is on the screen and whose offset along the shorter one is.
Walk clipped(int x1, int y1, int sy, bool shallow, std::int64_t longer, std::int64_t shorter) {
    std::int64_t first = 0, last = longer, offFirst = 0, offLast = shorter;
    auto keep = [](std::int64_t& lo, std::int64_t& hi, std::int64_t start, int dir, int size) {
        if (dir > 0) {
            lo = std::max(lo, -start);
            hi = std::min(hi, size - 1 - start);
        } else {
            lo = std::max(lo, start - (size - 1));
            hi = std::min(hi, start);
        }
    };
    if (shallow) {
        keep(first, last, x1, 1, kWidth);
        keep(offFirst, offLast, y1, sy, kHeight);
    } else {
        keep(first, last, y1, sy, kHeight);
        keep(offFirst, offLast, x1, 1, kWidth);
    }
    if (first > last || offFirst > offLast) return {1, 0, 0, 0};
    return longer < kNarrowLimit
               ? clipWalk<std::int64_t>(longer, shorter, first, last, offFirst, offLast)
               : clipWalk<Int128>(longer, shorter, first, last, offFirst, offLast);
}

// The eight style bits of steps k..k+7, the first in bit 7.
unsigned styleByte(std::uint16_t style, std::int64_t k) {
    return (std::rotl(style, int(k & 15)) >> 8) & 0xFFu;
}

constexpr std::array<std::uint8_t, 256> kBitCounts = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) t[b] = std::uint8_t(std::popcount(b));
    return t;
}();

// The pixels of `mask` (bit 7 leftmost) in one display byte's planes take `colour`.
void paintMask(std::uint32_t& p, unsigned mask, std::uint32_t colour) {
    const std::uint32_t bits = mask * 0x01010101u;
    p = (p & ~bits) | (colour & bits);
}

// Stores that count the pixels they draw.
class Pixels {
  public:
    Pixels(std::uint32_t* planes, std::uint32_t colour) : planes_(planes), colour_(colour) {}

    // The pixels of `mask` (bit 7 leftmost) in display byte `offset`.
    void store(std::ptrdiff_t offset, unsigned mask) {
        paintMask(planes_[offset], mask, colour_);
        drawn_ += kBitCounts[mask];
    }
    std::uint64_t drawn() const { return drawn_; }

  private:
    std::uint32_t* planes_;
    std::uint32_t colour_;
    std::uint64_t drawn_ = 0;
};

// A row from x = left to right, steps counted from `x0`: whole bytes at a time. Inlined: a
// sloped segment draws a short one per scan line.
template <class Store>
[[gnu::always_inline]] inline void drawRow(Store& px, std::int64_t y, int x0, int left, int right,
                                           std::uint16_t style) {
    const auto row = std::ptrdiff_t(y) * kRowBytes;
    const int last = right >> 3;
    unsigned within = 0xFFu >> (left & 7);
    for (int bx = left >> 3; bx < last; ++bx, within = 0xFFu)
        px.store(row + bx, within & styleByte(style, std::int64_t(bx) * 8 - x0));
    within &= 0xFFu << (7 - (right & 7));
    px.store(row + last, within & styleByte(style, std::int64_t(last) * 8 - x0));
}

constexpr std::array<std::uint8_t, 256> kReversed = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned i = 0; i < 8; ++i)
            if (b & (1u << i)) t[b] |= std::uint8_t(0x80u >> i);
    return t;
}();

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

// A segment whose end points are on the screen, x1 <= x2; false when it is left to the walk.
bool drawOnScreen(Pixels& px, SegmentShapes& shapes, int x1, int y1, int x2, int y2,
                  std::uint16_t style) {
    const int dx = x2 - x1, dy = y2 - y1, ady = dy < 0 ? -dy : dy;
    const int longer = std::max(dx, ady);
    const std::ptrdiff_t at = std::ptrdiff_t(y1) * kRowBytes;
    if (dy == 0) {
        drawRow(px, y1, x1, x1, x2, style);
    } else if (dx == 0) {
        const std::ptrdiff_t column = at + (x1 >> 3), rowStep = dy < 0 ? -kRowBytes : kRowBytes;
        const unsigned bit = 0x80u >> (x1 & 7);
        forEachDrawnStep(style, longer, [&](int k) { px.store(column + k * rowStep, bit); });
    } else if (longer < SegmentShapes::kMaxSteps) {
        const SegmentShapes::Shape& shape = shapes.shape(dx, dy);
        forEachDrawnStep(style, longer, [&](int k) {
            const int x = x1 + shape.column[std::size_t(k)];
            px.store(at + shape.rowOffset[std::size_t(k)] + (x >> 3), 0x80u >> (x & 7));
        });
    } else {
        return false;
    }
    return true;
}

} // namespace

const SegmentShapes::Shape& SegmentShapes::shape(int dx, int dy) {
    const std::int32_t key = dx << 16 | (dy & 0xFFFF);
    Shape& s = slots_[(std::uint32_t(key) * 2654435761u) >> (32 - kSlotBits)];
    if (s.key == key) return s;
    s.key = key;
    // Step k lies off(k) = floor((4k x shorter + 3 x longer) / (4 x longer)) along the
    // shorter axis; rem is that numerator less 4 x longer x off(k).
    const int ady = dy < 0 ? -dy : dy, rowStep = dy < 0 ? -kRowBytes : kRowBytes;
    const bool shallow = dx >= ady;
    const int longer = shallow ? dx : ady, step = 4 * (shallow ? ady : dx), den = 4 * longer;
    for (int k = 0, off = 0, rem = 3 * longer; k <= longer; ++k) {
        s.rowOffset[std::size_t(k)] = (shallow ? off : k) * rowStep;
        s.column[std::size_t(k)] = std::uint8_t(shallow ? k : off);
        rem += step;
        if (rem >= den) rem -= den, ++off;
    }
    return s;
}

namespace {

// Every segment step by step, x1 <= x2: those that leave the screen, walked over the steps
// that land on it, and long sloped ones. Kept out of line so that the common short segment
// does not pay for its set-up.
[[gnu::noinline]] std::uint64_t walkSegment(std::uint32_t* planes, int x1, int y1, int x2, int y2,
                                            std::uint32_t colour, std::uint16_t style,
                                            bool inside) {
    const std::int64_t dx = std::int64_t(x2) - x1, dy = std::int64_t(y2) - y1;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const int sy = dy < 0 ? -1 : 1;
    const bool shallow = dx >= ady;
    const std::int64_t longer = shallow ? dx : ady, shorter = shallow ? ady : dx;
    const Walk w =
        inside ? Walk{0, longer, 0, 3 * longer} : clipped(x1, y1, sy, shallow, longer, shorter);
    if (w.first > w.last) return 0;

    Pixels px(planes, colour);
    if (shorter == 0 && shallow) {
        drawRow(px, y1, x1, int(x1 + w.first), int(x1 + w.last), style);
        return px.drawn();
    }
    // The pattern is taken without a branch: it follows the data. The steps across follow the
    // slope, which a branch predicts well.
    const std::int64_t step = 4 * shorter, den = 4 * longer;
    std::int64_t rem = w.rem;
    const std::ptrdiff_t rowStep = std::ptrdiff_t(sy) * kRowBytes;
    auto bits = std::uint16_t(std::rotl(style, int(w.first & 15)));
    if (!shallow) {
        // One pixel a scan line; its bit in every plane byte moves on when the column does.
        const int x = int(x1 + w.off);
        auto at = std::ptrdiff_t(y1 + sy * w.first) * kRowBytes + (x >> 3);
        std::uint32_t bit = (0x80u >> (x & 7)) * 0x01010101u;
        std::uint64_t drawn = 0;
        for (std::int64_t n = w.last - w.first; n >= 0; --n) {
            const unsigned on = bits >> 15;
            const std::uint32_t mask = bit & (0u - on);
            std::uint32_t& p = planes[at];
            p = (p & ~mask) | (colour & mask);
            drawn += on;
            bits = std::uint16_t(std::rotl(bits, 1));
            at += rowStep;
            rem += step;
            if (rem >= den) {
                rem -= den;
                bit = (bit >> 1) & 0x7F7F7F7Fu; // each plane byte on its own
                if (bit == 0) bit = 0x80808080u, ++at;
            }
        }
        return drawn;
    }
    // A scan line's pixels that share a display byte are stored together.
    const int x = int(x1 + w.first);
    auto at = std::ptrdiff_t(y1 + sy * w.off) * kRowBytes + (x >> 3);
    unsigned bit = 0x80u >> (x & 7), pending = 0;
    for (std::int64_t n = w.last - w.first;; --n) {
        pending |= bit & (0u - (bits >> 15));
        if (n == 0) break;
        bits = std::uint16_t(std::rotl(bits, 1));
        bit >>= 1;
        rem += step;
        if (rem >= den) {
            rem -= den;
            px.store(at, pending);
            pending = 0;
            at += rowStep;
        } else if (bit == 0) {
            px.store(at, pending);
            pending = 0;
        }
        if (bit == 0) bit = 0x80u, ++at;
    }
    px.store(at, pending);
    return px.drawn();
}

} // namespace

std::uint64_t drawSegmentPixels(SegmentShapes& shapes, std::uint32_t* planes, int x1, int y1,
                                int x2, int y2, std::uint32_t colour, std::uint16_t style) {
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const bool inside = unsigned(x1) < unsigned(kWidth) && unsigned(x2) < unsigned(kWidth) &&
                        unsigned(y1) < unsigned(kHeight) && unsigned(y2) < unsigned(kHeight);
    if (inside) {
        Pixels px(planes, colour);
        if (drawOnScreen(px, shapes, x1, y1, x2, y2, style)) return px.drawn();
    }
    return walkSegment(planes, x1, y1, x2, y2, colour, style, inside);
}

void fillBoxPixels(std::uint32_t* planes, int left, int top, int right, int bottom,
                   std::uint32_t colour) {
    const int first = left >> 3, last = right >> 3;
    const unsigned firstMask = 0xFFu >> (left & 7),
                   lastMask = (0xFF00u >> ((right & 7) + 1)) & 0xFFu;
    for (int y = top; y <= bottom; ++y) {
        std::uint32_t* row = planes + std::size_t(y) * kRowBytes;
        if (first == last) {
            paintMask(row[first], firstMask & lastMask, colour);
            continue;
        }
        paintMask(row[first], firstMask, colour);
        std::fill(row + first + 1, row + last, colour);
        paintMask(row[last], lastMask, colour);
    }
}

} // namespace zk
