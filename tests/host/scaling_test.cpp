// Where the picture goes in a window, and how output pixels sample the source.
#include <gtest/gtest.h>

#include <map>

#include "host/window/scaling.h"

namespace zk {
namespace {

TEST(Scaling, PictureRectForWindowSizes) {
    struct Case {
        Size window;
        ScaleMode mode;
        Rect expected;
    };
    const Case cases[] = {
        {{640, 480}, ScaleMode::Pixel, {0, 0, 640, 480}},
        {{1280, 1024}, ScaleMode::Pixel, {0, 32, 1280, 960}},    // 2x, border above and below
        {{1400, 1000}, ScaleMode::Pixel, {60, 20, 1280, 960}},   // the rest is border
        {{1919, 1440}, ScaleMode::Pixel, {319, 240, 1280, 960}}, // one short of 3x wide
        {{1920, 1440}, ScaleMode::Pixel, {0, 0, 1920, 1440}},    // 3x
        {{1920, 1080}, ScaleMode::Sharp, {240, 0, 1440, 1080}},  // sharp fills 4:3
        {{1400, 1000}, ScaleMode::Sharp, {34, 0, 1332, 999}},    // 4:3 exactly
        {{600, 440}, ScaleMode::Pixel, {8, 1, 584, 438}},        // below 1x: 4:3 box
        {{320, 240}, ScaleMode::Pixel, {0, 0, 320, 240}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureRect(c.window, c.mode), c.expected)
            << c.window.w << "x" << c.window.h << (c.mode == ScaleMode::Sharp ? " sharp" : "");
}

TEST(Scaling, DefaultWindowIsTheLargestWholeMultipleThatFits) {
    const std::pair<Size, Size> cases[] = {
        {{1280, 1024}, {1280, 960}},  {{1920, 1080}, {1280, 960}},  {{1366, 768}, {640, 480}},
        {{2560, 1600}, {1920, 1440}}, {{3840, 2160}, {2560, 1920}}, {{800, 400}, {500, 375}},
    };
    for (const auto& [desktop, expected] : cases)
        EXPECT_EQ(defaultWindowSize(desktop), expected) << desktop.w << "x" << desktop.h;
}

TEST(Scaling, WholeMultiplesCopyEachSourcePixelNTimes) {
    for (int n : {1, 2, 3}) {
        const auto taps = axisTaps(640, 640 * n);
        ASSERT_EQ(taps.size(), std::size_t(640 * n));
        for (int i = 0; i < 640 * n; ++i)
            ASSERT_EQ(taps[std::size_t(i)], (Tap{std::uint16_t(i / n), std::uint16_t(i / n), 0}))
                << "n=" << n << " i=" << i;
    }
}

TEST(Scaling, SharpRowsBlendNeighboursOnlyAndStayEven) {
    // Text mode's 400 rows into 960, 1000 and 720: each source row keeps about the same
    // number of solid (unblended) output rows, so no glyph row looks thicker than another.
    for (int dst : {960, 1000, 720, 440}) {
        const auto taps = axisTaps(400, dst);
        std::map<int, int> solid;
        int previous = 0;
        for (const Tap& t : taps) {
            ASSERT_LE(t.weight, 255);
            ASSERT_TRUE(t.second == t.first || t.second == t.first + 1);
            ASSERT_GE(t.first, previous); // never steps back
            previous = t.first;
            if (t.weight == 0) ++solid[t.first];
        }
        EXPECT_EQ(taps.back().first, 399) << dst;
        if (dst < 800) continue; // downscaling skips rows
        int lo = 1 << 30, hi = 0;
        for (int row = 0; row < 400; ++row) {
            lo = std::min(lo, solid[row]);
            hi = std::max(hi, solid[row]);
        }
        EXPECT_GE(lo, 1) << dst;
        EXPECT_LE(hi - lo, 1) << dst;
    }
}

} // namespace
} // namespace zk
