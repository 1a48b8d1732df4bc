// Pixel-shape fonts: a figure for every glyph pixel, some joined to their neighbours.
#include <string>

#include "effects_fixture.h"

namespace zk::test {
namespace {

using PixelShape = EffectsTest;

std::string one(std::uint8_t code) {
    return std::string(1, char(code));
}

TEST_F(PixelShape, ErectorAtOneByOneIsTheGlyphLessRowZero) {
    std::int16_t x = 50, y = 70;
    ErectorFont(ctx, "A", x, y, 10, 0, 11, 11, 1, 1);
    Expect want;
    for (int r = 1; r < 16; ++r) {
        const std::uint8_t b = m.memory.read8(font16, std::uint16_t(16 * 'A' + r));
        for (int k = 0; k < 8; ++k)
            if (b & (0x80 >> k)) want.dot(50 + k, 70 + r, 11);
    }
    EXPECT_EQ(screen(), want.s);
}

// The dot glyph's only pixel sits in row 1 under a full row 0, which is never read: no
// girder is drawn up to it, and a block needs a neighbour to draw anything.
TEST_F(PixelShape, IsolatedPixel) {
    std::int16_t x = 100, y = 200;
    ErectorFont(ctx, one(kDot), x, y, 10, 0, 6, 4, 4, 5);
    EXPECT_EQ(screen(), Expect{}.dot(112, 205, 6).s);

    clear();
    x = 100, y = 200;
    BlockFont(ctx, one(kDot), x, y, 10, 0, 12, 4, 5);
    EXPECT_TRUE(screen().empty());
}

TEST_F(PixelShape, ErectorJoinsNeighboursOnItsGrid) {
    // (4, 2) and (5, 3): one brace up-left in the diagonal colour, from node to node.
    std::int16_t x = 100, y = 100;
    ErectorFont(ctx, one(kDiagonal), x, y, 10, 0, 6, 4, 4, 4);
    Expect want;
    // Both nodes are drawn before the brace, which covers them.
    want.dots({{108, 116}, {109, 117}, {110, 118}, {111, 119}, {112, 120}}, 4);
    EXPECT_EQ(screen(), want.s);

    // A vertical stroke: girders in the node colour.
    clear();
    x = 100, y = 100;
    ErectorFont(ctx, one(kStroke), x, y, 10, 0, 6, 4, 4, 2);
    EXPECT_EQ(screen(), Expect{}.box(108, 106, 108, 110, 6).s);
}

TEST_F(PixelShape, BlockFillsBandsToTheNeighbourAboveAndLeft) {
    // Vertical stroke, column 2, rows 3-5, scale 4 x 5: a box to the left of each join.
    std::int16_t x = 100, y = 200;
    BlockFont(ctx, one(kStroke), x, y, 10, 0, 12, 4, 5);
    EXPECT_EQ(screen(), Expect{}.box(104, 215, 108, 225, 12).s);

    // Diagonal (4, 2) - (5, 3): sx + 1 parallel lines from (112 - t, 225) up to (108 - t, 220).
    clear();
    x = 100, y = 200;
    BlockFont(ctx, one(kDiagonal), x, y, 10, 0, 12, 4, 5);
    Expect want;
    const int steep[6] = {0, 1, 2, 3, 3, 4}; // the line rule over 4 across and 5 down
    for (int t = 0; t <= 4; ++t)
        for (int k = 0; k <= 5; ++k) want.dot(108 - t + steep[k], 220 + k, 12);
    EXPECT_EQ(screen(), want.s);

    // The other diagonal, (4, 3) - (5, 2): lines from (108 - t, 225) up to (112 - t, 220).
    put8x16('\\', {0, 0, 0, 0, 0x10, 0x20});
    clear();
    x = 100, y = 200;
    BlockFont(ctx, "\\", x, y, 10, 0, 12, 4, 5);
    Expect rising;
    for (int t = 0; t <= 4; ++t)
        for (int k = 0; k <= 5; ++k) rising.dot(108 - t + steep[k], 225 - k, 12);
    EXPECT_EQ(screen(), rising.s);

    // Two neighbours in a row: a line back over twice the x scale.
    put8x16('-', {0, 0, 0x30});
    clear();
    x = 100, y = 200;
    BlockFont(ctx, "-", x, y, 10, 0, 12, 4, 5);
    EXPECT_EQ(screen(), Expect{}.box(104, 210, 112, 210, 12).s);
}

TEST_F(PixelShape, BlockFont14ReadsTwelveRowsOfThe8x14Table) {
    use8x14Fixture();
    put8x14('|', 12, 0x20);
    put8x14('|', 13, 0x20);
    std::int16_t x = 100, y = 200;
    BlockFont14(ctx, "|", x, y, 10, 0, 12, 4, 5);
    // Rows 12 and 13 set: only row 12 is read, and row 11 is clear.
    EXPECT_TRUE(screen().empty());
    put8x14('|', 11, 0x20);
    BlockFont14(ctx, "|", x, y, 10, 0, 12, 4, 5);
    EXPECT_EQ(screen(), Expect{}.box(114, 255, 118, 260, 12).s);
}

// Diagonal neighbours (4, 2) and (5, 3) at (100, 200): blocks at (106, 212) and (109, 215).
TEST_F(PixelShape, SmoothFillsTheNotchAndRoundsTheCorner) {
    std::int16_t x = 100, y = 200;
    SmoothFont(ctx, one(kDiagonal), x, y, 26, 0, 8);
    Expect want;
    want.box(106, 212, 108, 214, 8).box(109, 215, 111, 217, 8);
    // The lower block's fill-in pixels up to its neighbour...
    want.dots({{109, 213}, {109, 214}, {110, 214}}, 8);
    // ...and the clear cell (5, 2) beside it, under the upper block, rounds its corner.
    want.dots({{108, 215}, {108, 216}, {107, 215}}, 8);
    EXPECT_EQ(screen(), want.s);
}

TEST_F(PixelShape, TitleBoxEdgeShowsOnlyUnderTheStroke) {
    std::int16_t x = 100, y = 200;
    TitleBoxFont(ctx, one(kStroke), x, y, 31, 0, 3, 13);
    EXPECT_EQ(screen(), Expect{}.box(106, 209, 108, 217, 3).box(106, 218, 108, 219, 13).s);
}

TEST_F(PixelShape, LightsLeanOnePixelLeftPerRow) {
    // The dot's pixel, row 1 column 3: xx = x + 9 - 1.
    std::int16_t x = 100, y = 200;
    LightsFont(ctx, one(kDot), x, y, 26, 4, 14, 12, 4);
    EXPECT_EQ(screen(), Expect{}
                            .dots({{108, 203}, {109, 203}}, 14)
                            .dots({{108, 204}, {108, 205}}, 12)
                            .dots({{109, 204}, {109, 205}, {109, 206}}, 4)
                            .s);
    EXPECT_EQ(y, 196);
}

// A bubble round (cx, cy): the radius-3 ring, its inside in the fill colour.
Screen bubble(int cx, int cy, int ring, int fill) {
    Expect want;
    const int half[7] = {1, 2, 3, 3, 3, 2, 1}; // the ring's half width on rows cy - 3 to cy + 3
    for (int dy = -3; dy <= 3; ++dy) {
        const int h = half[dy + 3], yy = cy + dy;
        if (h == 1) {
            want.box(cx - 1, yy, cx + 1, yy, ring);
            continue;
        }
        want.dot(cx - h, yy, ring).dot(cx + h, yy, ring).box(cx - h + 1, yy, cx + h - 1, yy, fill);
    }
    return want.s;
}

TEST_F(PixelShape, BubblePosition14IsTheNextGlyphsFirstRow) {
    use8x14Fixture();
    put8x14('D', 0, 0x80); // 'C' is blank; its position 14 is this byte
    std::int16_t x = 100, y = 100;
    BubbleFont(ctx, "C", x, y, 48, 0, 9, 2);
    EXPECT_EQ(screen(), bubble(100, 184, 9, 2));
}

TEST_F(PixelShape, BubblePastTheTableReadsZero) {
    // The adapter's 8x14 table ends after code 255 and zero bytes follow it.
    const auto seg = std::uint16_t(fonts.rom14.seg), off = std::uint16_t(fonts.rom14.off);
    for (int r = 0; r < 14; ++r)
        ASSERT_EQ(m.memory.read8(seg, std::uint16_t(off + 14 * 255 + r)), 0);
    ASSERT_EQ(m.memory.read8(seg, std::uint16_t(off + 14 * 256)), 0);
    std::int16_t x = 100, y = 100;
    BubbleFont(ctx, "\xFF", x, y, 48, 0, 9, 2);
    EXPECT_TRUE(screen().empty());
    EXPECT_EQ(x, 148);
}

} // namespace
} // namespace zk::test
