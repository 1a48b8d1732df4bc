/*
 * Runs scenes 10 and 12 of the demo on an emulated machine and checks their colours and text
 * positions. The animation is watched through the host's hooks: a sample is taken at each key
 * read, and the run is ended at the first wait for a key. The tests then compare the series of
 * samples, or one full screen taken at the first read, with fixed expectations.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/renderers.h"
#include "watch_run.h"

namespace zk::scene_test {
namespace {

// A pixel of the tool name's face: set by the centre copy, which each frame draws last.
std::pair<int, int> toolNameFacePixel() {
    // Draws the centre copy alone, in 15 on a cleared screen, so whatever has colour 15 is face
    // and not outline. The scan covers the 24 rows of the font and returns the leftmost hit in the
    // topmost inked row, or {-1, -1} if nothing was drawn.
    Machine m(demoConfig());
    ProgramState s(m);
    createBuffers(s);
    loadFontFiles(s);
    m.basic.screen(12);
    std::int16_t col = 190, row = 122;
    ZK16x24P(s.engine, std::int16_t(s.font(FontFile::BigDrop)), 0, "MAXGLYF.EXE", col, row, 23, 0,
             15);
    for (int y = 122; y < 146; ++y)
        for (int x = 190; x < 640; ++x)
            if (pixel(m, x, y) == 15) return {x, y};
    return {-1, -1};
}

// What `sample` sees at each key read of the animation that the scene starts with.
template <typename T, typename F>
std::vector<T> animationSamples(int scene, std::uint64_t runNs, F sample) {
    Machine m(demoConfig());
    ProgramState s(m);
    WatchingHost host;
    host.delayNs = runNs;
    std::vector<T> seen;
    host.onRead = [&](Machine& mm) { seen.push_back(sample(mm)); };
    host.beforeKey = [](Machine&, int) { return false; };
    runFrom(s, host, scene);
    return seen;
}

TEST(BigFontScene, ToolNameFaceNeverTakesTheOutlineColour) {
    const auto face = toolNameFacePixel();
    const int fx = face.first, fy = face.second;
    ASSERT_GE(fx, 0);
    // One frame a second: 21 frames run the counter past 15 and round again.
    const auto seen = animationSamples<int>(10, 21'000'000'000,
                                            [fx, fy](Machine& m) { return pixel(m, fx, fy); });
    ASSERT_GE(seen.size(), 20u);
    // Fifteen colours with 4 left out: sample 4 must be 5, and sample 15 is 0 again. At least 20
    // samples are asked for above so that the wrap is really reached.
    const std::vector<int> cycle = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (std::size_t k = 0; k < seen.size(); ++k)
        EXPECT_EQ(seen[k], cycle[k % cycle.size()]) << "frame " << k;
}

TEST(BigFontScene, RomLinesAndSlopeStartWhereTheyShould) {
    std::vector<int> screen;
    animationSamples<int>(10, 0, [&](Machine& m) {
        // Copies the screen at the first key read and leaves it alone afterwards; the returned 0
        // is a dummy sample.
        if (screen.empty())
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x) screen.push_back(pixel(m, x, y));
        return 0;
    });
    ASSERT_EQ(screen.size(), 640u * 480u);
    struct Line {
        int col, row, clr;
    };
    std::vector<Line> lines = {{10, 230, 13}, {10, 246, 13}, {10, 262, 13}};
    // The slope's rows are 16 apart, as high as the bands scanned below, so each band holds one
    // line. The last starts at column 250, row 450.
    for (int k = 0; k <= 10; ++k) lines.push_back({140 + 11 * k, 290 + 16 * k, 14});
    for (const Line& l : lines) {
        // Stays 640 when the colour is missing from the band, which then fails the upper bound.
        // Otherwise the first ink must fall within the first 8 columns: 140 to 147 for the top
        // line of the slope.
        int leftmost = 640;
        for (int y = l.row; y < l.row + 16; ++y)
            for (int x = 0; x < 640; ++x)
                if (screen[std::size_t(y * 640 + x)] == l.clr) leftmost = std::min(leftmost, x);
        EXPECT_GE(leftmost, l.col) << "row " << l.row;
        EXPECT_LT(leftmost, l.col + 8) << "row " << l.row;
    }
}

TEST(StylesScene, EyeCatcherBlinksDarkRedFirst) {
    // A frame every eight ticks: about eight frames.
    const auto seen = animationSamples<Vga::DacEntry>(
        12, 3'600'000'000, [](Machine& m) { return m.vga.dac(m.vga.attribute(2)); });
    ASSERT_GE(seen.size(), 6u);
    for (std::size_t k = 0; k < seen.size(); ++k)
        EXPECT_EQ(seen[k], (k % 2 == 0 ? Vga::DacEntry{33, 0, 0} : Vga::DacEntry{0, 0, 0}))
            << "frame " << k;
}

} // namespace
} // namespace zk::scene_test
