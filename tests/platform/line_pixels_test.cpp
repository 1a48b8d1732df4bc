#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/line_pixels.h"
#include "platform/vga.h"

namespace zk {
namespace {

using Planes = std::vector<std::uint32_t>;

// The rule walked point by point over the whole segment, off the screen too.
std::uint64_t referenceSegment(Planes& planes, int x1, int y1, int x2, int y2, std::uint32_t colour,
                               std::uint16_t style) {
    if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
    const long long dx = x2 - x1, dy = y2 - y1, ady = std::llabs(dy);
    const bool shallow = dx >= ady;
    const long long longer = shallow ? dx : ady, shorter = shallow ? ady : dx;
    const int sy = dy < 0 ? -1 : 1;
    std::uint64_t drawn = 0;
    for (long long k = 0; k <= longer; ++k) {
        if (((style >> (15 - (k % 16))) & 1) == 0) continue;
        const long long off = longer == 0 ? 0 : (4 * k * shorter + 3 * longer) / (4 * longer);
        const long long x = shallow ? x1 + k : x1 + off, y = shallow ? y1 + sy * off : y1 + sy * k;
        if (x < 0 || x >= 640 || y < 0 || y >= 480) continue;
        const std::uint32_t bit = (0x80u >> (x & 7)) * 0x01010101u;
        std::uint32_t& p = planes[std::size_t(y * 80 + x / 8)];
        p = (p & ~bit) | (colour & bit);
        ++drawn;
    }
    return drawn;
}

// A repeatable sequence of numbers below a range.
struct Numbers {
    std::uint32_t seed;
    int operator()(int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % unsigned(range));
    }
};

struct Segment {
    int x1, y1, x2, y2;
    std::uint16_t style;
};

// The shapes are kept across the segments of a test, as the statements keep them.
void expectSameAsReference(SegmentShapes& shapes, const Segment& s) {
    Planes want(Vga::kVisibleBytes, 0x0F0F0F0Fu), got = want;
    const std::uint32_t colour = expandPlanes(0xA);
    const std::uint64_t n = referenceSegment(want, s.x1, s.y1, s.x2, s.y2, colour, s.style);
    EXPECT_EQ(drawSegmentPixels(shapes, got.data(), s.x1, s.y1, s.x2, s.y2, colour, s.style), n)
        << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2 << " style " << s.style;
    EXPECT_EQ(got, want) << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2 << " style "
                         << s.style;
}

TEST(Segment, ClippedWalkDrawsWhatTheWholeWalkDraws) {
    const std::vector<Segment> edges = {
        {5, 5, 5, 5, 0xFFFF},            // a point
        {-3, 7, -3, 7, 0xFFFF},          // a point off the screen
        {-20, 100, 700, 100, 0xC001},    // horizontal through both sides, a sparse style
        {639, 0, 0, 479, 0xFFFF},        // corner to corner, from the right end
        {300, -1000, 301, 1500, 0xF0F0}, // steep through the top and bottom
        {-5000, -3000, 5000, 3000, 0xFFFF},
        {-5000, 3000, 5000, -3000, 0xAAAA},
        {0, 479, 639, 478, 0xFFFF},    // nearly flat, rising
        {-100, 500, 800, 500, 0xFFFF}, // below the screen
        {100, -40, 140, 10, 0x8001},   // enters from the top
        {-32767, -32767, 32767, 32767, 0xFFFF},
        {262136, -32767, 229369, 0, 0xFFFF}, // a large effect-font join, off the screen
    };
    SegmentShapes shapes;
    for (const Segment& s : edges) expectSameAsReference(shapes, s);
    // Short and medium segments all over and around the screen, every slope and style.
    Numbers next{7u};
    for (int i = 0; i < 3000; ++i) {
        const int span = i % 3 == 0 ? 40 : 1500;
        const int x1 = next(1000) - 180, y1 = next(800) - 160;
        expectSameAsReference(shapes,
                              {x1, y1, x1 + next(span) - span / 2, y1 + next(span) - span / 2,
                               std::uint16_t(i % 4 == 0 ? 0xFFFF : next(65536))});
    }
}

TEST(Segment, OnTheScreenEveryRunDrawsWhatTheWalkDraws) {
    // Rows and columns of every length, across byte edges and past 16 steps, where the style
    // pattern starts over within a run.
    const std::vector<Segment> runs = {
        {7, 3, 8, 3, 0xFFFF},       {7, 3, 7, 40, 0x8421},    {0, 0, 0, 479, 0x0001},
        {639, 479, 639, 0, 0xF00F}, {5, 10, 37, 10, 0x7FFE},  {100, 0, 101, 479, 0xAAAA},
        {0, 0, 639, 1, 0xFFFF},     {0, 479, 639, 0, 0x3C3C}, {300, 200, 317, 217, 0xFFFF},
        {8, 100, 15, 90, 0x5555},   {16, 300, 0, 0, 0xFFFF},  {400, 50, 401, 51, 0x4000},
    };
    SegmentShapes shapes;
    for (const Segment& s : runs) expectSameAsReference(shapes, s);
    Numbers next{11u};
    for (int i = 0; i < 3000; ++i) {
        const int span = i % 2 == 0 ? 24 : 640;
        const int x1 = next(640), y1 = next(480);
        const int x2 = std::clamp(x1 + next(span) - span / 2, 0, 639),
                  y2 = std::clamp(y1 + next(span) - span / 2, 0, 479);
        expectSameAsReference(shapes,
                              {x1, y1, x2, y2, std::uint16_t(i % 4 == 0 ? 0xFFFF : next(65536))});
    }
}

TEST(Segment, EndPointsFarOutsideKeepTheirSlope) {
    // Laid out from x = -10^9: every step on the screen is past a quarter of the way along, so
    // they all land one scan line down.
    SegmentShapes shapes;
    Planes planes(Vga::kVisibleBytes, 0);
    EXPECT_EQ(drawSegmentPixels(shapes, planes.data(), -1000000000, 0, 1000000000, 1, ~0u, 0xFFFF),
              640u);
    for (int bx = 0; bx < 80; ++bx) {
        EXPECT_EQ(planes[std::size_t(bx)], 0u);
        EXPECT_EQ(planes[std::size_t(80 + bx)], ~0u);
    }
    // A steep one spanning most of the int range crosses the screen half way along, one
    // column over from its start.
    Planes steep(Vga::kVisibleBytes, 0);
    EXPECT_EQ(
        drawSegmentPixels(shapes, steep.data(), 320, -2000000000, 321, 2000000000, ~0u, 0xFFFF),
        480u);
    for (int y = 0; y < 480; ++y) EXPECT_EQ(steep[std::size_t(y * 80 + 40)], 0x40404040u) << y;
}

TEST(FilledBox, CoversExactlyItsPixels) {
    Numbers next{3u};
    for (int i = 0; i < 500; ++i) {
        const int left = next(640), top = next(480);
        const int right = std::min(639, left + next(i % 2 ? 12 : 300)),
                  bottom = std::min(479, top + next(20));
        Planes want(Vga::kVisibleBytes, 0x5A5A5A5Au), got = want;
        const std::uint32_t colour = expandPlanes(unsigned(i & 15));
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const std::uint32_t bit = (0x80u >> (x & 7)) * 0x01010101u;
                std::uint32_t& p = want[std::size_t(y * 80 + x / 8)];
                p = (p & ~bit) | (colour & bit);
            }
        fillBoxPixels(got.data(), left, top, right, bottom, colour);
        EXPECT_EQ(got, want) << left << "," << top << " - " << right << "," << bottom;
    }
}

} // namespace
} // namespace zk
