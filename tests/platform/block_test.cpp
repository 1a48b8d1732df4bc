/*
 * Checks that saving and restoring screen blocks agrees with the screen as point() reads it, one
 * pixel at a time. The fixture fills the video planes with repeatable noise, so that a shifted bit
 * or a swapped plane shows up. One test compares the bytes stored by get() with a slowly built
 * reference. The other predicts the whole screen after each put() and compares it with the real
 * one. Both go through the same table of rectangles.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/machine.h"

namespace zk {
namespace {

// The block layout pixel by pixel: width, height, then each row plane by plane, bit 7 the
// leftmost pixel; pixels off the screen read as 0.
std::vector<std::uint8_t> referenceBlock(const Basic& b, int left, int top, int w, int h) {
    // Both sizes go low byte first: a width of 721 is 0x2D1 and gives 0xD1, 0x02.
    std::vector<std::uint8_t> out = {std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(h),
                                     std::uint8_t(h >> 8)};
    const int rowBytes = (w + 7) / 8;
    for (int y = 0; y < h; ++y)
        for (int k = 0; k < 4; ++k)
            for (int bx = 0; bx < rowBytes; ++bx) {
                std::uint8_t v = 0;
                // The second condition keeps the padding at the end of a row 0: with w = 12 the
                // second byte holds four pixels and its low four bits stay clear.
                for (int bit = 0; bit < 8 && bx * 8 + bit < w; ++bit)
                    if (const int c = b.point(left + bx * 8 + bit, top + y); c > 0 && (c >> k) & 1)
                        v = std::uint8_t(v | (0x80 >> bit));
                out.push_back(v);
            }
    return out;
}

struct Block : ::testing::Test {
    Block() {
        m.basic.screen(12);
        // The fixed seed gives the same picture in each run, so a failure can be repeated.
        std::uint32_t seed = 99;
        for (std::uint32_t& p : std::span(m.vga.planes(), Vga::kVisibleBytes)) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of this kind of generator repeat after short cycles, so higher bits are
            // folded into them.
            p = seed ^ (seed >> 13);
        }
    }
    std::vector<std::uint8_t> screenColours() const {
        std::vector<std::uint8_t> c;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) c.push_back(std::uint8_t(m.basic.point(x, y)));
        return c;
    }
    Machine m;
};

struct Rect {
    int x1, y1, x2, y2;
};
// Byte-aligned and not, one pixel wide, reversed corners, over every edge of the screen.
const Rect kRects[] = {
    {0, 0, 7, 0},       {8, 5, 23, 9},        {3, 3, 3, 3},         {13, 40, 2, 30},
    {101, 77, 190, 99}, {-5, -3, 12, 4},      {630, 470, 650, 490}, {-20, 100, 700, 102},
    {317, -9, 329, 2},  {639, 479, 639, 479}, {5, 200, 76, 260},
};

TEST_F(Block, SaveTakesEveryPlaneRowAsThePixelsShowIt) {
    for (const Rect& r : kRects) {
        // Corners are inclusive and come in either order: {13, 40, 2, 30} is 12 wide and 11 high.
        const int w = std::abs(r.x2 - r.x1) + 1, h = std::abs(r.y2 - r.y1) + 1;
        std::vector<std::int16_t> array((Basic::blockBytes(w, h) + 1) / 2);
        m.basic.get(r.x1, r.y1, r.x2, r.y2, array);
        // The reference is read after get(), so it also relies on get() leaving the pixels as they
        // were.
        const auto want = referenceBlock(m.basic, std::min(r.x1, r.x2), std::min(r.y1, r.y2), w, h);
        const auto* got = reinterpret_cast<const std::uint8_t*>(array.data());
        EXPECT_EQ(std::vector<std::uint8_t>(got, got + want.size()), want)
            << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2;
    }
}

TEST_F(Block, RestoreDrawsEveryPixelOfTheBlockOnTheScreenOnly) {
    // Each saved block put back somewhere else: pixel (px, py) of the block lands at
    // (x + px, y + py) when that is on the screen, and nothing else changes.
    const std::pair<int, int> places[] = {{0, 0}, {3, 11}, {-6, -2}, {633, 475}, {200, 477}};
    for (const Rect& r : kRects) {
        const int left = std::min(r.x1, r.x2), top = std::min(r.y1, r.y2);
        const int w = std::abs(r.x2 - r.x1) + 1, h = std::abs(r.y2 - r.y1) + 1;
        std::vector<std::int16_t> array((Basic::blockBytes(w, h) + 1) / 2);
        m.basic.get(r.x1, r.y1, r.x2, r.y2, array);
        // Taken before the first put(), which may draw over the source. Pixels off the screen
        // count as colour 0.
        std::vector<int> saved;
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
                saved.push_back(std::max(0, m.basic.point(left + px, top + py)));
        for (const auto& [x, y] : places) {
            // Earlier puts stay on the screen, so the expectation starts from its present state.
            std::vector<std::uint8_t> want = screenColours();
            for (int py = 0; py < h; ++py)
                for (int px = 0; px < w; ++px) {
                    const int dx = x + px, dy = y + py;
                    if (dx < 0 || dx >= 640 || dy < 0 || dy >= 480) continue;
                    // Colour 0 overwrites like the others. At the place {-6, -2}, block pixel (6,
                    // 2) lands at index 0.
                    want[std::size_t(dy * 640 + dx)] =
                        std::uint8_t(saved[std::size_t(py * w + px)]);
                }
            m.basic.put(x, y, array);
            EXPECT_EQ(screenColours(), want) << r.x1 << "," << r.y1 << " to " << x << "," << y;
        }
    }
}

} // namespace
} // namespace zk
