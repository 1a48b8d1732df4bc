// The drawing statements: LINE, PSET, CIRCLE, PAINT, PALETTE, GET and PUT.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

namespace {
int clampColour(std::int32_t c) {
    return c > 15 ? 15 : c < 0 ? 0 : int(c);
}
bool onScreen(int x, int y) {
    return x >= 0 && x < Vga::kWidth && y >= 0 && y < Vga::kHeight;
}
std::size_t pixelOffset(int x, int y) {
    return std::size_t(y) * 80 + std::size_t(x >> 3);
}
} // namespace

void Basic::plot(int x, int y, int colour) {
    if (!onScreen(x, y)) return;
    std::uint32_t bit = (0x80u >> (x & 7)) * 0x01010101u;
    std::uint32_t& p = m_.vga.planes()[pixelOffset(x, y)];
    p = (p & ~bit) | (expandPlanes(unsigned(colour)) & bit);
    m_.clock.charge(m_.clock.cost().pixel);
}

int Basic::point(int x, int y) const {
    if (!onScreen(x, y)) return -1;
    std::uint32_t p = m_.vga.planes()[pixelOffset(x, y)];
    int shift = 7 - (x & 7);
    int c = 0;
    for (int k = 0; k < 4; ++k) c |= int((p >> (8 * k + shift)) & 1u) << k;
    return c;
}

void Basic::drawSegment(int x1, int y1, int x2, int y2, int colour, std::uint16_t style) {
    // Laid out from the left end (a vertical line from its first point) on unclipped end
    // points, so clipping never moves a pixel nor shifts the style.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const long dx = long(x2) - x1;
    const long dy = long(y2) - y1;
    const long ady = std::labs(dy);
    const int sy = dy < 0 ? -1 : 1;
    const bool shallow = dx >= ady;
    const long longer = shallow ? dx : ady;
    const long shorter = shallow ? ady : dx;
    for (long k = 0; k <= longer; ++k) {
        if (((style >> (15 - (k & 15))) & 1u) == 0) continue;
        // floor(k * shorter / longer + 3/4), exactly.
        long off = longer == 0 ? 0 : (4 * k * shorter + 3 * longer) / (4 * longer);
        if (shallow)
            plot(int(x1 + k), int(y1 + sy * off), colour);
        else
            plot(int(x1 + off), int(y1 + sy * k), colour);
    }
}

void Basic::line(int x1, int y1, int x2, int y2, std::int32_t colour, LineKind kind,
                 std::optional<std::uint16_t> style) {
    m_.clock.advance(m_.clock.cost().statement);
    const int c = clampColour(colour);
    const std::uint16_t s = style.value_or(0xFFFF);
    switch (kind) {
    case LineKind::Segment:
        drawSegment(x1, y1, x2, y2, c, s);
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
        const std::uint32_t colour32 = expandPlanes(unsigned(c));
        std::uint32_t* planes = m_.vga.planes();
        for (int y = top; y <= bottom; ++y) {
            for (int bx = left >> 3; bx <= right >> 3; ++bx) {
                int from = std::max(left, bx * 8) & 7, to = std::min(right, bx * 8 + 7) & 7;
                std::uint32_t bits = ((0xFFu >> from) & (0xFFu << (7 - to)) & 0xFFu) * 0x01010101u;
                std::uint32_t& p = planes[std::size_t(y) * 80 + std::size_t(bx)];
                p = (p & ~bits) | (colour32 & bits);
            }
        }
        // A filled box is written a byte at a time.
        m_.clock.charge(std::uint64_t(right - left + 8) / 8 * std::uint64_t(bottom - top + 1) *
                        m_.clock.cost().pixel);
        break;
    }
    }
    lastX_ = x2;
    lastY_ = y2;
    m_.vga.markDirty();
    restState();
    m_.clock.poll();
}

void Basic::lineTo(int x2, int y2, std::int32_t colour, LineKind kind,
                   std::optional<std::uint16_t> style) {
    line(lastX_, lastY_, x2, y2, colour, kind, style);
}

void Basic::pset(int x, int y, std::int32_t colour) {
    m_.clock.advance(m_.clock.cost().statement / 4);
    plot(x, y, clampColour(colour));
    lastX_ = x;
    lastY_ = y;
    m_.vga.markDirty();
    restState();
}

void Basic::circle(int x, int y, float radius, std::int32_t colour) {
    m_.clock.advance(m_.clock.cost().statement);
    const int c = clampColour(colour);
    const int r = roundHalfEven32(std::abs(radius));
    // Midpoint circle: an 8-connected closed outline, so a 4-connected fill never leaks.
    int px = r, py = 0, e = 1 - r;
    while (px >= py) {
        const int pts[8][2] = {{px, py},   {py, px},   {-py, px}, {-px, py},
                               {-px, -py}, {-py, -px}, {py, -px}, {px, -py}};
        for (const auto& p : pts) plot(x + p[0], y + p[1], c);
        ++py;
        if (e < 0) {
            e += 2 * py + 1;
        } else {
            --px;
            e += 2 * (py - px) + 1;
        }
    }
    lastX_ = x;
    lastY_ = y;
    m_.vga.markDirty();
    restState();
    m_.clock.poll();
}

void Basic::paint(int x, int y, std::int32_t fill, std::int32_t border) {
    m_.clock.advance(m_.clock.cost().statement);
    const int f = clampColour(fill), b = clampColour(border);
    lastX_ = x;
    lastY_ = y;
    if (!onScreen(x, y) || point(x, y) == b) return;
    // Scan-line fill with a visited map: linear in the area, no recursion.
    std::vector<bool> seen(std::size_t(Vga::kWidth) * Vga::kHeight, false);
    auto open = [&](int px, int py) {
        return !seen[std::size_t(py) * Vga::kWidth + std::size_t(px)] && point(px, py) != b;
    };
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        if (!open(sx, sy)) continue;
        int left = sx, right = sx;
        while (left > 0 && open(left - 1, sy)) --left;
        while (right < Vga::kWidth - 1 && open(right + 1, sy)) ++right;
        for (int px = left; px <= right; ++px) {
            seen[std::size_t(sy) * Vga::kWidth + std::size_t(px)] = true;
            plot(px, sy, f);
        }
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= Vga::kHeight) continue;
            for (int px = left; px <= right; ++px) {
                if (open(px, ny) && (px == left || !open(px - 1, ny))) stack.emplace_back(px, ny);
            }
        }
    }
    m_.vga.markDirty();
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

std::size_t Basic::blockBytes(int width, int height) {
    return 4 + 4 * std::size_t((width + 7) / 8) * std::size_t(height);
}

void Basic::get(int x1, int y1, int x2, int y2, std::span<std::int16_t> array) {
    m_.clock.advance(m_.clock.cost().statement);
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    const int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    const std::size_t need = blockBytes(w, h);
    if (array.size() * 2 < need) throw PlatformError(err::kIllegalFunctionCall);
    auto* bytes = reinterpret_cast<std::uint8_t*>(array.data());
    auto putByte = [bytes](std::size_t i, std::uint8_t v) { bytes[i] = v; };
    putByte(0, std::uint8_t(w));
    putByte(1, std::uint8_t(w >> 8));
    putByte(2, std::uint8_t(h));
    putByte(3, std::uint8_t(h >> 8));
    const std::size_t rowBytes = std::size_t((w + 7) / 8);
    std::size_t o = 4;
    for (int y = 0; y < h; ++y) {
        for (int k = 0; k < 4; ++k) {
            for (std::size_t bx = 0; bx < rowBytes; ++bx) {
                std::uint8_t v = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    int x = int(bx) * 8 + bit;
                    if (x >= w) break;
                    int c = point(left + x, top + y);
                    if (c > 0 && ((c >> k) & 1)) v = std::uint8_t(v | (0x80 >> bit));
                }
                putByte(o++, v);
            }
        }
    }
    m_.clock.charge(need * m_.clock.cost().displayAccess);
}

void Basic::put(int x, int y, std::span<const std::int16_t> array) {
    m_.clock.advance(m_.clock.cost().statement);
    if (array.size() < 2) throw PlatformError(err::kIllegalFunctionCall);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(array.data());
    const int w = bytes[0] | (bytes[1] << 8), h = bytes[2] | (bytes[3] << 8);
    if (array.size() * 2 < blockBytes(w, h)) throw PlatformError(err::kIllegalFunctionCall);
    const std::size_t rowBytes = std::size_t((w + 7) / 8);
    std::size_t o = 4;
    for (int row = 0; row < h; ++row) {
        std::vector<int> colours(std::size_t(w), 0);
        for (int k = 0; k < 4; ++k) {
            for (std::size_t bx = 0; bx < rowBytes; ++bx, ++o) {
                for (int bit = 0; bit < 8; ++bit) {
                    int px = int(bx) * 8 + bit;
                    if (px < w && (bytes[o] & (0x80 >> bit))) colours[std::size_t(px)] |= 1 << k;
                }
            }
        }
        for (int px = 0; px < w; ++px) {
            if (!onScreen(x + px, y + row)) continue;
            std::uint32_t bit = (0x80u >> ((x + px) & 7)) * 0x01010101u;
            std::uint32_t& p = m_.vga.planes()[pixelOffset(x + px, y + row)];
            p = (p & ~bit) | (expandPlanes(unsigned(colours[std::size_t(px)])) & bit);
        }
    }
    m_.clock.charge(blockBytes(w, h) * m_.clock.cost().displayAccess);
    m_.vga.markDirty();
    restState();
    m_.clock.poll();
}

} // namespace zk
