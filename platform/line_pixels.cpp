#include "platform/line_pixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace zk {

using namespace segment;

namespace {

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

// The pixels of `mask` (bit 7 leftmost) in one display byte's planes take `colour`.
void paintMask(std::uint32_t& p, unsigned mask, std::uint32_t colour) {
    const std::uint32_t bits = mask * 0x01010101u;
    p = (p & ~bits) | (colour & bits);
}

} // namespace

const SegmentShapes::Shape& SegmentShapes::fill(Shape& s, std::int32_t key, int dx, int dy) {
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

std::uint64_t walkSegmentPixels(std::uint32_t* planes, int x1, int y1, int x2, int y2,
                                std::uint32_t colour, std::uint16_t style, bool inside) {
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
