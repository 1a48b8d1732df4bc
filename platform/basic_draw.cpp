// The drawing statements: LINE, PSET, CIRCLE, PAINT and PALETTE.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

#include "platform/error.h"
#include "platform/line_pixels.h"
#include "platform/machine.h"

namespace zk {

namespace {
bool onScreen(int x, int y) {
    return x >= 0 && x < Vga::kWidth && y >= 0 && y < Vga::kHeight;
}
std::size_t pixelOffset(int x, int y) {
    return std::size_t(y) * 80 + std::size_t(x >> 3);
}

// Pixels of one colour for the statements that draw many: the colour is expanded once and
// the pixel cost charged once at the end, the same total as a charge per pixel.
class PixelRun {
  public:
    PixelRun(Machine& m, int colour)
        : m_(m), planes_(m.vga.planes()), colour_(expandPlanes(unsigned(colour))) {}
    PixelRun(const PixelRun&) = delete;
    PixelRun& operator=(const PixelRun&) = delete;
    ~PixelRun() { m_.clock.charge(drawn_ * m_.clock.cost().pixel); }

    void put(int x, int y) {
        if (!onScreen(x, y)) return;
        const std::uint32_t bit = (0x80u >> (x & 7)) * 0x01010101u;
        std::uint32_t& p = planes_[pixelOffset(x, y)];
        p = (p & ~bit) | (colour_ & bit);
        ++drawn_;
    }

  private:
    Machine& m_;
    std::uint32_t* planes_;
    std::uint32_t colour_;
    std::uint64_t drawn_ = 0;
};

// Flood fill a display byte at a time: masks of 8 pixels, bit 7 leftmost, as the planes and
// the visited map (same layout, 80 bytes a row) hold them. A pixel is open when it is not yet
// filled and not of the border colour.
class ByteFill {
  public:
    ByteFill(std::uint32_t* planes, std::uint8_t* seen, int border, int fill)
        : planes_(planes), seen_(seen), border_(expandPlanes(unsigned(border))),
          fill_(expandPlanes(unsigned(fill))) {}

    std::uint8_t openMask(int bx, int y) const {
        const std::size_t i = std::size_t(y) * 80 + std::size_t(bx);
        std::uint32_t d = planes_[i] ^ border_;
        d |= d >> 16;
        d |= d >> 8;
        return std::uint8_t(d & ~unsigned(seen_[i]));
    }

    // The stretch of open pixels on row y through (x, y); empty (left > right) when (x, y) is
    // not open.
    std::pair<int, int> stretch(int x, int y) const {
        const int bx = x >> 3, bit = 7 - (x & 7);
        const std::uint8_t m = openMask(bx, y);
        if (((m >> bit) & 1) == 0) return {x, x - 1};
        const int onLeft = std::countr_one(std::uint8_t(m >> (bit + 1)));
        int left = x - onLeft;
        if (onLeft == 7 - bit) {
            for (int b = bx - 1; b >= 0; --b) {
                const int n = std::countr_one(openMask(b, y));
                left -= n;
                if (n < 8) break;
            }
        }
        const int onRight = std::countl_one(std::uint8_t(m << (8 - bit)));
        int right = x + onRight;
        if (onRight == bit) {
            for (int b = bx + 1; b < 80; ++b) {
                const int n = std::countl_one(openMask(b, y));
                right += n;
                if (n < 8) break;
            }
        }
        return {left, right};
    }

    // Marks and fills [left, right] of row y, then seeds the left end of every open stretch
    // of the rows above and below within the same columns.
    void fillStretch(int left, int right, int y, std::vector<std::pair<int, int>>& seeds) {
        const bool above = y > 0, below = y < Vga::kHeight - 1;
        unsigned carryAbove = 0, carryBelow = 0; // the pixel left of the byte is open
        for (int bx = left >> 3; bx <= right >> 3; ++bx) {
            const std::uint8_t mask = spanMask(bx, left, right);
            const std::size_t i = std::size_t(y) * 80 + std::size_t(bx);
            seen_[i] = std::uint8_t(seen_[i] | mask);
            const std::uint32_t bits = mask * 0x01010101u;
            planes_[i] = (planes_[i] & ~bits) | (fill_ & bits);
            if (above) seed(openMask(bx, y - 1) & mask, carryAbove, bx, y - 1, seeds);
            if (below) seed(openMask(bx, y + 1) & mask, carryBelow, bx, y + 1, seeds);
        }
    }

  private:
    static std::uint8_t spanMask(int bx, int left, int right) {
        const int from = std::max(left, bx * 8) & 7, to = std::min(right, bx * 8 + 7) & 7;
        return std::uint8_t((0xFFu >> from) & (0xFFu << (7 - to)));
    }

    static void seed(unsigned open, unsigned& carry, int bx, int y,
                     std::vector<std::pair<int, int>>& seeds) {
        unsigned starts = open & ~((open >> 1) | (carry << 7));
        carry = open & 1u;
        while (starts != 0) {
            const int high = std::bit_width(starts) - 1;
            seeds.emplace_back(bx * 8 + 7 - high, y);
            starts &= ~(1u << high);
        }
    }

    std::uint32_t* planes_;
    std::uint8_t* seen_;
    std::uint32_t border_, fill_;
};
} // namespace

int Basic::point(int x, int y) const {
    if (!onScreen(x, y)) return -1;
    std::uint32_t p = m_.vga.planes()[pixelOffset(x, y)];
    int shift = 7 - (x & 7);
    int c = 0;
    for (int k = 0; k < 4; ++k) c |= int((p >> (8 * k + shift)) & 1u) << k;
    return c;
}

void Basic::drawSegment(int x1, int y1, int x2, int y2, int colour, std::uint16_t style) {
    const std::uint64_t drawn = drawSegmentPixels(segmentShapes_, m_.vga.planes(), x1, y1, x2, y2,
                                                  expandPlanes(unsigned(colour)), style);
    m_.clock.charge(drawn * m_.clock.cost().pixel);
}

void Basic::line(int x1, int y1, int x2, int y2, std::int32_t colour, LineKind kind,
                 std::optional<std::uint16_t> style) {
    const std::uint16_t s = style.value_or(0xFFFF);
    if (kind == LineKind::Segment) {
        segment(x1, y1, x2, y2, colour, s);
        return;
    }
    m_.clock.advance(m_.clock.cost().statement);
    const int c = clampColour(colour);
    switch (kind) {
    case LineKind::Segment: // drawn above
        break;
    case LineKind::Box:
        drawSegment(x1, y1, x2, y1, c, s);
        drawSegment(x1, y2, x2, y2, c, s);
        drawSegment(x1, y1, x1, y2, c, s);
        drawSegment(x2, y1, x2, y2, c, s);
        break;
    case LineKind::FilledBox: {
        int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), 639);
        int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), 479);
        if (left > right || top > bottom) break;
        fillBoxPixels(m_.vga.planes(), left, top, right, bottom, expandPlanes(unsigned(c)));
        // A filled box is written a byte at a time.
        m_.clock.charge(std::uint64_t(right - left + 8) / 8 * std::uint64_t(bottom - top + 1) *
                        m_.clock.cost().pixel);
        break;
    }
    }
    lastX_ = x2;
    lastY_ = y2;
    m_.vga.markChanged();
    restState();
    m_.clock.poll();
}

void Basic::lineTo(int x2, int y2, std::int32_t colour, LineKind kind,
                   std::optional<std::uint16_t> style) {
    line(lastX_, lastY_, x2, y2, colour, kind, style);
}

void Basic::circle(int x, int y, float radius, std::int32_t colour) {
    m_.clock.advance(m_.clock.cost().statement);
    const int c = clampColour(colour);
    const int r = roundHalfEven32(std::abs(radius));
    // Midpoint circle: an 8-connected closed outline, so a 4-connected fill never leaks.
    {
        PixelRun run(m_, c);
        int px = r, py = 0, e = 1 - r;
        while (px >= py) {
            const int pts[8][2] = {{px, py},   {py, px},   {-py, px}, {-px, py},
                                   {-px, -py}, {-py, -px}, {py, -px}, {px, -py}};
            for (const auto& p : pts) run.put(x + p[0], y + p[1]);
            ++py;
            if (e < 0) {
                e += 2 * py + 1;
            } else {
                --px;
                e += 2 * (py - px) + 1;
            }
        }
    }
    lastX_ = x;
    lastY_ = y;
    m_.vga.markChanged();
    restState();
    m_.clock.poll();
}

void Basic::paint(int x, int y, std::int32_t fill, std::int32_t border) {
    m_.clock.advance(m_.clock.cost().statement);
    const int f = clampColour(fill), b = clampColour(border);
    lastX_ = x;
    lastY_ = y;
    // A fill in its own border colour paints nothing: a ring filled in its own colour stays
    // a ring. A fill that paints nothing still leaves the adapter as every statement does.
    if (f == b || !onScreen(x, y) || point(x, y) == b) {
        restState();
        return;
    }
    // Scan-line fill with a visited map: linear in the area, no recursion. The region is the
    // 4-connected set of pixels that are not the border colour; every one is drawn once. The
    // map lives between calls and only the rows a fill touched are cleared after it.
    if (fillSeen_.empty()) fillSeen_.assign(std::size_t(80) * Vga::kHeight, 0);
    ByteFill region(m_.vga.planes(), fillSeen_.data(), b, f);
    std::uint64_t drawn = 0;
    int top = y, bottom = y, first = x >> 3, last = x >> 3;
    fillSeeds_.clear();
    fillSeeds_.emplace_back(x, y);
    while (!fillSeeds_.empty()) {
        auto [sx, sy] = fillSeeds_.back();
        fillSeeds_.pop_back();
        const auto [left, right] = region.stretch(sx, sy);
        if (left > right) continue;
        region.fillStretch(left, right, sy, fillSeeds_);
        drawn += std::uint64_t(right - left + 1);
        top = std::min(top, sy);
        bottom = std::max(bottom, sy);
        first = std::min(first, left >> 3);
        last = std::max(last, right >> 3);
    }
    for (int row = top; row <= bottom; ++row)
        for (int bx = first; bx <= last; ++bx) fillSeen_[std::size_t(row * 80 + bx)] = 0;
    m_.clock.charge(drawn * m_.clock.cost().pixel);
    m_.vga.markChanged();
    restState();
    m_.clock.poll();
}

void Basic::paletteReset() {
    m_.clock.advance(m_.clock.cost().statement);
    for (int i = 0; i < 16; ++i) {
        auto d = Vga::defaultDac(i);
        m_.clock.charge(m_.clock.cost().dacWrite);
        m_.vga.setDac(m_.vga.attribute(i), d[0], d[1], d[2]);
    }
}

void Basic::palette(int colour, std::int32_t value) {
    m_.clock.advance(m_.clock.cost().statement);
    if (colour < 0 || colour > 15 || value < 0 || (value & 0xC0C0C0) != 0)
        throw PlatformError(err::kIllegalFunctionCall);
    m_.clock.charge(m_.clock.cost().dacWrite);
    m_.vga.setDac(m_.vga.attribute(colour), std::uint8_t(value), std::uint8_t(value >> 8),
                  std::uint8_t(value >> 16));
}

} // namespace zk
