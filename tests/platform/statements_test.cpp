#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "platform/machine.h"

namespace zk {
namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels drawn(const Machine& m, int colour) {
    Pixels p;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (m.basic.point(x, y) == colour) p.insert({x, y});
    return p;
}

struct Graphics : ::testing::Test {
    Graphics() { m.basic.screen(12); }
    Machine m;
};

TEST_F(Graphics, LineSteppingFollowsTheThreeQuarterRule) {
    struct Case {
        int x1, y1, x2, y2;
        Pixels expected;
    };
    const std::vector<Case> cases = {
        // Shallow: offset floor(k * 1 / 4 + 3/4) for k = 0..4.
        {10, 10, 14, 11, {{10, 10}, {11, 11}, {12, 11}, {13, 11}, {14, 11}}},
        // Reversed end points are laid from the left end: the same pixels.
        {14, 11, 10, 10, {{10, 10}, {11, 11}, {12, 11}, {13, 11}, {14, 11}}},
        // Steep, going up from the left end.
        {20, 24, 21, 20, {{20, 24}, {21, 23}, {21, 22}, {21, 21}, {21, 20}}},
        // Vertical and a single point.
        {5, 3, 5, 1, {{5, 3}, {5, 2}, {5, 1}}},
        {7, 7, 7, 7, {{7, 7}}},
    };
    for (const auto& c : cases) {
        m.basic.cls();
        m.basic.line(c.x1, c.y1, c.x2, c.y2, 9);
        EXPECT_EQ(drawn(m, 9), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST_F(Graphics, LineStyleRestartsAndClippingKeepsItsPhase) {
    // 1100 0000 0000 0001: pixels 0, 1 and 15 of every 16.
    m.basic.line(-4, 5, 30, 5, 3, LineKind::Segment, 0xC001);
    Pixels expected;
    for (int k = 0; k <= 34; ++k)
        if (int bit = 15 - (k % 16); (0xC001 >> bit) & 1)
            if (k - 4 >= 0) expected.insert({k - 4, 5});
    EXPECT_EQ(drawn(m, 3), expected);
    EXPECT_TRUE(expected.count({11, 5})); // k = 15 lands at x = 11: clipping shifted nothing
}

TEST_F(Graphics, BoxOutlineAndFilledBox) {
    m.basic.line(2, 2, 5, 4, 6, LineKind::Box);
    Pixels outline;
    for (int x = 2; x <= 5; ++x) outline.insert({x, 2}), outline.insert({x, 4});
    outline.insert({2, 3});
    outline.insert({5, 3});
    EXPECT_EQ(drawn(m, 6), outline);
    // A filled box ignores the style; colours above 15 draw as 15.
    m.basic.line(600, 470, 700, 500, 99, LineKind::FilledBox, 0x0000);
    EXPECT_EQ(drawn(m, 15).size(), 40u * 10u);
}

TEST_F(Graphics, CircleOutlineHoldsAFloodFill) {
    for (float r : {2.0f, 3.0f, 150.0f}) {
        m.basic.cls();
        m.basic.circle(320, 220, r, 12);
        m.basic.paint(0, 0, 8, 12);
        // Everything outside is grey, the centre is still black, nothing leaked.
        EXPECT_EQ(m.basic.point(320, 220), 0) << r;
        EXPECT_EQ(m.basic.point(639, 479), 8) << r;
        const int ring = int(r);
        EXPECT_EQ(m.basic.point(320 + ring, 220), 12) << r;
        EXPECT_EQ(m.basic.point(320, 220 - ring), 12) << r;
    }
}

TEST_F(Graphics, FloodFillStartingOnTheBorderDoesNothing) {
    m.basic.line(0, 0, 639, 0, 4);
    m.basic.paint(10, 0, 2, 4);
    EXPECT_EQ(drawn(m, 2).size(), 0u);
}

TEST_F(Graphics, FloodFillInTheBorderColourLeavesARingARing) {
    m.basic.circle(50, 50, 20.0f, 12);
    const Pixels ring = drawn(m, 12);
    m.basic.paint(50, 50, 12, 12);
    EXPECT_EQ(drawn(m, 12), ring);
    EXPECT_EQ(m.basic.point(50, 50), 0);
}

TEST_F(Graphics, EveryStatementLeavesAllFourPlanesEnabled) {
    // After a whole-plane writer (Map Mask 08h), each of these must give back 0Fh, also the
    // ones that draw nothing.
    std::vector<std::int16_t> block(64);
    const std::pair<const char*, std::function<void()>> statements[] = {
        {"fill from the border", [&] { m.basic.paint(0, 0, 3, 0); }},
        {"fill off the screen", [&] { m.basic.paint(-5, 700, 3, 4); }},
        {"fill in its border colour", [&] { m.basic.paint(10, 10, 4, 4); }},
        {"fill", [&] { m.basic.paint(10, 10, 3, 4); }},
        {"line off the screen", [&] { m.basic.line(-10, -10, -20, -20, 5); }},
        {"filled box off the screen",
         [&] { m.basic.line(700, 0, 800, 10, 5, LineKind::FilledBox); }},
        {"pixel off the screen", [&] { m.basic.pset(-1, -1, 5); }},
        {"circle", [&] { m.basic.circle(100, 100, 5.0f, 5); }},
        {"block save", [&] { m.basic.get(0, 0, 7, 7, block); }},
        {"block restore", [&] { m.basic.put(8, 8, block); }},
    };
    for (const auto& [what, run] : statements) {
        m.vga.setMapMask(0x08);
        run();
        EXPECT_EQ(m.vga.mapMask(), 0x0F) << what;
    }
}

TEST_F(Graphics, BlockSaveRestoreRoundTrip) {
    for (int i = 0; i < 40; ++i) m.basic.pset(100 + i, 50 + i % 7, i % 16);
    const int w = 45, h = 9;
    std::vector<std::int16_t> block(Basic::blockBytes(w, h) / 2 + 1);
    m.basic.get(98, 49, 98 + w - 1, 49 + h - 1, block);
    EXPECT_EQ(block[0], w);
    EXPECT_EQ(block[1], h);
    std::vector<int> before;
    for (int y = 49; y < 49 + h; ++y)
        for (int x = 98; x < 98 + w; ++x) before.push_back(m.basic.point(x, y));
    m.basic.line(90, 40, 160, 70, 13, LineKind::FilledBox);
    m.basic.put(98, 49, block);
    std::vector<int> after;
    for (int y = 49; y < 49 + h; ++y)
        for (int x = 98; x < 98 + w; ++x) after.push_back(m.basic.point(x, y));
    EXPECT_EQ(before, after);
    EXPECT_EQ(m.basic.point(97, 49), 13); // outside the block stays as drawn
    // 4 + 4 * ((w + 7) div 8) * h bytes.
    EXPECT_EQ(Basic::blockBytes(w, h), 4u + 4u * 6u * 9u);
}

TEST_F(Graphics, PrintDrawsOpaqueCellsAndScrolls) {
    m.basic.line(0, 0, 639, 479, 8, LineKind::FilledBox);
    m.basic.color(14);
    m.basic.print("A");
    // The cell's background is colour 0, its glyph pixels colour 14.
    std::set<int> colours;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) colours.insert(m.basic.point(x, y));
    EXPECT_EQ(colours, (std::set<int>{0, 14}));
    EXPECT_EQ(m.basic.point(8, 0), 8);
    EXPECT_EQ(m.basic.cursorRow(), 1);
    for (int i = 0; i < 40; ++i) m.basic.print("x");
    EXPECT_EQ(m.basic.cursorRow(), 29);
    // A full 80-character line leaves no empty row behind it.
    m.basic.cls();
    m.basic.print(std::string(80, 'z'));
    EXPECT_EQ(m.basic.cursorRow(), 1);
}

TEST_F(Graphics, PaletteSetTakesRedGreenBlue) {
    m.basic.palette(4, 40 + 256 * 2 + 65536 * 3);
    EXPECT_EQ(m.vga.dac(4), (Vga::DacEntry{40, 2, 3}));
    m.basic.paletteReset();
    EXPECT_EQ(m.vga.dac(4), (Vga::DacEntry{42, 0, 0}));
}

TEST(Runtime, RandomNumbersFollowTheUnseededGenerator) {
    Machine m;
    std::uint32_t state = 327680;
    for (int i = 0; i < 5; ++i) {
        state = (state * 16598013u + 12820163u) & 0xFFFFFFu;
        EXPECT_EQ(m.basic.rnd(), float(state) / 16777216.0f);
    }
    Machine fresh;
    EXPECT_FLOAT_EQ(fresh.basic.rnd(),
                    float((327680u * 16598013u + 12820163u) & 0xFFFFFFu) / 16777216.0f);
}

TEST(Runtime, RoundingHalfToEven) {
    const std::vector<std::pair<double, int>> cases = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {76.5, 76}, {307.5, 308}, {2.6, 3}};
    for (auto [v, expected] : cases) EXPECT_EQ(roundHalfEven(v), expected) << v;
    EXPECT_EQ(str(100), " 100");
    EXPECT_EQ(str(-5), "-5");
}

} // namespace
} // namespace zk
