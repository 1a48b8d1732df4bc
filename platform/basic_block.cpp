// The block statements GET and PUT: a rectangle as plane rows, a display byte column at a
// time.
#include <algorithm>
#include <cstdlib>

#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

namespace {

constexpr int kRowBytes = Vga::kWidth / 8;

// Repeats a byte mask in all four plane bytes, so one 32-bit operation treats the planes alike:
// F0h gives F0F0F0F0h.
constexpr std::uint32_t everyPlane(unsigned byte) {
    return (byte & 0xFFu) * 0x01010101u;
}
// The eight pixels of every plane's byte moved `s` (0-7) pixels right or left, what leaves a
// byte dropped.
std::uint32_t pixelsRight(std::uint32_t planes, unsigned s) {
    // The 32-bit shift carries bits from one plane's byte into the next; the mask clears them.
    // With s = 3 each plane keeps 1Fh.
    return (planes >> s) & everyPlane(0xFFu >> s);
}
std::uint32_t pixelsLeft(std::uint32_t planes, unsigned s) {
    return (planes << s) & everyPlane(0xFFu << s);
}

// The display bytes of one scan line; columns off the screen read as 0.
class ScanLine {
  public:
    ScanLine(const std::uint32_t* planes, int y)
        : row_(y >= 0 && y < Vga::kHeight ? planes + std::size_t(y) * kRowBytes : nullptr) {}
    // The column check matters for GET too, which asks for column bx + 1 and so for column 80 at
    // the right edge.
    std::uint32_t at(int bx) const {
        return row_ != nullptr && bx >= 0 && bx < kRowBytes ? row_[bx] : 0u;
    }

  private:
    const std::uint32_t* row_;
};

// The mask of the first `pixels` (1-8) pixels of a byte, bit 7 leftmost.
unsigned firstPixels(int pixels) {
    // For 3 pixels, FF00h >> 3 is 1FE0h, cut to E0h.
    return (0xFF00u >> pixels) & 0xFFu;
}

} // namespace

// Four header bytes, then four planes of whole bytes per row: 10 x 2 pixels take 4 + 4 * 2 * 2 =
// 20 bytes.
std::size_t Basic::blockBytes(int width, int height) {
    return 4 + 4 * std::size_t((width + 7) / 8) * std::size_t(height);
}

// The corners may come in either order. The array must hold the whole block before its header is
// written, so a refused GET leaves it untouched.
void Basic::get(int x1, int y1, int x2, int y2, std::span<std::int16_t> array) {
    m_.clock.advance(m_.clock.cost().statement);
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    const int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    const std::size_t need = blockBytes(w, h);
    if (array.size() * 2 < need) throw PlatformError(err::kIllegalFunctionCall);
    auto* bytes = reinterpret_cast<std::uint8_t*>(array.data());
    bytes[0] = std::uint8_t(w);
    bytes[1] = std::uint8_t(w >> 8);
    bytes[2] = std::uint8_t(h);
    bytes[3] = std::uint8_t(h >> 8);
    const int rowBytes = (w + 7) / 8;
    const int firstColumn = left >> 3;
    const auto s = unsigned(left & 7);
    // A width of 10 takes two bytes a row, the last holding 2 pixels: mask C0h.
    const unsigned lastMask = firstPixels(w - 8 * (rowBytes - 1));
    std::uint8_t* out = bytes + 4;
    for (int y = 0; y < h; ++y, out += 4 * rowBytes) {
        const ScanLine line(m_.vga.planes(), top + y);
        for (int j = 0; j < rowBytes; ++j) {
            const int bx = firstColumn + j;
            std::uint32_t v = pixelsLeft(line.at(bx), s);
            // A block byte straddles two display bytes unless `left` is a multiple of 8: with s =
            // 5 it takes the last three pixels of one and the first five of the next.
            if (s != 0) v |= pixelsRight(line.at(bx + 1), 8 - s);
            if (j == rowBytes - 1) v &= everyPlane(lastMask);
            // Byte k of `v` belongs to plane k, whose part of the row starts k * rowBytes in.
            for (int k = 0; k < 4; ++k) out[k * rowBytes + j] = std::uint8_t(v >> (8 * k));
        }
    }
    m_.clock.charge(need * m_.clock.cost().displayAccess);
    restState();
}

// The first size check covers reading the header, the second the rows it promises; both come
// before any pixel changes.
void Basic::put(int x, int y, std::span<const std::int16_t> array) {
    m_.clock.advance(m_.clock.cost().statement);
    if (array.size() < 2) throw PlatformError(err::kIllegalFunctionCall);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(array.data());
    const int w = bytes[0] | (bytes[1] << 8), h = bytes[2] | (bytes[3] << 8);
    if (array.size() * 2 < blockBytes(w, h)) throw PlatformError(err::kIllegalFunctionCall);
    const int rowBytes = (w + 7) / 8;
    // Negative x works too: x = -3 gives column -1 and s = 5, so three pixels are dropped and the
    // other five land in column 0.
    const int firstColumn = x >> 3;
    const auto s = unsigned(x & 7);
    const unsigned lastMask = w > 0 ? firstPixels(w - 8 * (rowBytes - 1)) : 0;
    std::uint32_t* planes = m_.vga.planes();
    // Every pixel of the block is drawn, its clear bits too; what falls off the screen is not.
    auto store = [planes](int row, int bx, std::uint32_t colours, unsigned mask) {
        if (bx < 0 || bx >= kRowBytes || mask == 0) return;
        const std::uint32_t keep = everyPlane(mask);
        std::uint32_t& p = planes[std::size_t(row) * kRowBytes + std::size_t(bx)];
        p = (p & ~keep) | (colours & keep);
    };
    const std::uint8_t* in = bytes + 4;
    // `in` advances in the loop header, so rows skipped off the screen still keep the data in
    // step.
    for (int row = 0; row < h; ++row, in += 4 * rowBytes) {
        const int dy = y + row;
        if (dy < 0 || dy >= Vga::kHeight) continue;
        for (int j = 0; j < rowBytes; ++j) {
            const unsigned mask = j == rowBytes - 1 ? lastMask : 0xFFu;
            std::uint32_t colours = 0;
            for (int k = 0; k < 4; ++k) colours |= std::uint32_t(in[k * rowBytes + j]) << (8 * k);
            const int bx = firstColumn + j;
            store(dy, bx, pixelsRight(colours, s), mask >> s);
            // The part pushed out of the first byte goes to the next column. With mask C0h and s =
            // 3 it is empty, and `store` leaves that column alone.
            if (s != 0) store(dy, bx + 1, pixelsLeft(colours, 8 - s), (mask << (8 - s)) & 0xFFu);
        }
    }
    // The charge is for the whole block, clipped parts included.
    m_.clock.charge(blockBytes(w, h) * m_.clock.cost().displayAccess);
    m_.vga.markChanged();
    restState();
    m_.clock.poll();
}

} // namespace zk
