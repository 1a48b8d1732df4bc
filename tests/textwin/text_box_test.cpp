// The pop-up window: layout, drawing, key wait and restore.
#include <string>
#include <vector>

#include "engine/helpers.h"
#include "textwin/textwin.h"
#include "textwin/window_layout.h"
#include "textwin_fixture.h"

namespace zk::test {
namespace {

const std::string kDemoText =
    "   ZELKOR also comes with a Pop-Up Text Window for graphics mode!\xFE"
    "   A long string can be printed with automatic word-wrap and "
    "imbedded paragraph markers.\xFE"
    "   These windows use the assembly language ZELKO routines for the "
    "fastest possible execution.\xFE"
    "   And ZELKOR TextBox windows allow you six different font *SIZE* "
    "choices (unlimited font styles.)";

// A line of the expected window: its text, the row it is drawn at and its pitch.
struct DrawnLine {
    std::string text;
    int row;
    std::int16_t advance;
};

using TextBoxTest = TextwinTest;

// Coloured diagonals all over the screen, so that a restore has something to get right.
void paintPattern(Machine& m) {
    for (int k = 0; k < 60; ++k) m.basic.line(0, k * 8, 639, 479 - k * 8, k % 15 + 1);
}

// Draws what a window of ROM 8x8 or current-source 8x16 text should look like.
void drawWindow(EffectContext& c, bool rom8x8, int x, int y, int x2, int y2, int box, int frame,
                int text, const std::vector<DrawnLine>& lines) {
    LogicBox(c.engine, 0, std::int16_t(x), std::int16_t(y), std::int16_t(x2), std::int16_t(y2),
             std::int16_t(box));
    c.engine.m.basic.line(x + 2, y + 2, x2 - 2, y2 - 2, frame, LineKind::Box);
    for (const DrawnLine& l : lines) {
        std::int16_t col = std::int16_t(x + 8), row = std::int16_t(l.row);
        if (rom8x8)
            ZK8x8(c.engine, l.text, col, row, l.advance, 0, std::int16_t(text));
        else
            ZK8x16(c.engine, c.fonts.current.seg, c.fonts.current.off, l.text, col, row, l.advance,
                   0, std::int16_t(text));
    }
}

TEST_F(TextBoxTest, DemoWindowLayout) {
    const WrappedText wrapped = wrapText(kDemoText, 36);
    ASSERT_EQ(kDemoText.size(), 347u);
    EXPECT_EQ(wrapped.lines.size(), 14u);
    EXPECT_EQ(wrapped.blankLines, 3);
    const WindowFrame f = windowFrame(windowFont(17), 100, 100, 36, wrapped);
    EXPECT_EQ(f.x2, 438);
    EXPECT_EQ(f.y2, 316);
    EXPECT_EQ(f.savedWords, 18664);
    EXPECT_TRUE(f.saved);

    // The size-32 window of the demo is too large for one saved block.
    const WindowFrame big = windowFrame(windowFont(32), 10, 60, 60, wrapText(kDemoText, 60));
    EXPECT_EQ(big.savedWords, 48666);
    EXPECT_FALSE(big.saved);
}

TEST_F(TextBoxTest, DemoWindowIsDrawnThenTakenAway) {
    paintPattern(m);
    const Pixels before = pixelsOf(m);
    std::int16_t width = 36, y = 100;
    TextBox(ctx, 17, width, kDemoText, 100, y, 12, 14, 7);
    EXPECT_EQ(y, 300);
    EXPECT_EQ(width, 36);
    EXPECT_EQ(pixelsOf(m), before);

    const Pixels open = viewer.shot;
    ASSERT_FALSE(open.empty());
    m.basic.cls();
    drawWindow(ctx, false, 100, 100, 438, 316, 12, 14, 7,
               {{"   ZELKOR also comes with a Pop-Up", 108, 9},
                {"Text Window for graphics mode!", 124, 9},
                {"   A long string can be printed with", 148, 9},
                {"automatic word-wrap and imbedded", 164, 9},
                {"paragraph markers.", 180, 9},
                {"   These windows use the assembly", 204, 9},
                {"language ZELKO routines for the", 220, 9},
                {"fastest possible execution.", 236, 9},
                {"   And ZELKOR TextBox windows allow", 260, 9},
                {"you six different font *SIZE*", 276, 9},
                {"choices (unlimited font styles.)", 292, 9}});
    const Pixels want = pixelsOf(m);
    EXPECT_EQ(region(open, 100, 100, 438, 316), region(want, 100, 100, 438, 316));
    // Just outside the window the pattern shows.
    EXPECT_EQ(region(open, 99, 90, 99, 330), region(before, 99, 90, 99, 330));
    EXPECT_EQ(region(open, 439, 90, 439, 330), region(before, 439, 90, 439, 330));
    EXPECT_EQ(region(open, 90, 317, 450, 317), region(before, 90, 317, 450, 317));
}

TEST_F(TextBoxTest, ShortLinesAreSpreadToTheFullWidth) {
    // Lines of 20 and 32 characters broken at spaces, then a last line, padded.
    const std::string text = "Twenty characters ok abcdefghijklmnopqrst elevenchars lastwordhere";
    std::int16_t width = 40, y = 50;
    TextBox(ctx, 8, width, text, 30, y, 1, 14, 15);
    EXPECT_EQ(y, 80);
    drawWindow(ctx, true, 30, 50, 30 + 40 * 9 + 14, 90, 1, 14, 15,
               {{"Twenty characters ok", 58, 15},
                {"abcdefghijklmnopqrst elevenchars", 68, 9},
                {"lastwordhere", 78, 9}});
    EXPECT_EQ(viewer.shot, pixelsOf(m));
}

TEST_F(TextBoxTest, ThreeCharactersNarrowTheWindow) {
    std::int16_t width = 10, y = 40;
    TextBox(ctx, 14, width, "abc", 20, y, 4, 14, 15);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(y, 52);
    // 3 x 9 + 15 pixels wide, two line heights tall.
    EXPECT_EQ(at(viewer.shot, 20, 40), 4);
    EXPECT_EQ(at(viewer.shot, 61, 64), 4);
    EXPECT_EQ(at(viewer.shot, 62, 64), 0);
    EXPECT_EQ(at(viewer.shot, 61, 65), 0);
}

TEST_F(TextBoxTest, ParagraphGapIsHalfALine) {
    std::int16_t width = 3, y = 40;
    TextBox(ctx, 14, width,
            "aaa\xFE"
            "bbb",
            20, y, 4, 14, 15);
    EXPECT_EQ(y, 40 + 12 + 6 + 12);
    EXPECT_EQ(at(viewer.shot, 20, 40 + 4 * 12 - 6), 4);
    EXPECT_EQ(at(viewer.shot, 20, 40 + 4 * 12 - 5), 0);
}

TEST_F(TextBoxTest, KeysTypedWhileDrawingDoNotCloseIt) {
    m.bios.typeKey(Key{'x', 0x2D});
    viewer.pressAt = 3;
    std::int16_t width = 20, y = 40;
    TextBox(ctx, 8, width, "hello", 20, y, 4, 14, 15);
    EXPECT_EQ(viewer.reads, 3);
    EXPECT_FALSE(m.bios.keyWaiting());
}

TEST_F(TextBoxTest, EmptyTextDrawsNothingAndWaitsForNothing) {
    paintPattern(m);
    const Pixels before = pixelsOf(m);
    std::int16_t width = 20, y = 40;
    TextBox(ctx, 17, width, "", 20, y, 4, 14, 15);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(viewer.reads, 0);
    EXPECT_EQ(pixelsOf(m), before);
}

TEST_F(TextBoxTest, WidthBelowOneIsTakenAsOne) {
    for (int w : {0, -4}) {
        viewer.reset();
        std::int16_t width = std::int16_t(w), y = 40;
        TextBox(ctx, 8, width, "ab c", 20, y, 4, 14, 15);
        EXPECT_EQ(width, 1);
        EXPECT_EQ(y, 70) << "width " << w; // one line per character, spaces dropped
        EXPECT_EQ(at(viewer.shot, 20 + 9 + 14, 40 + 40), 4);
    }
}

TEST_F(TextBoxTest, MoreThanThirtyLinesAreAllDrawn) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += i ? " ab" : "ab";
    std::int16_t width = 2, y = 20;
    TextBox(ctx, 8, width, text, 20, y, 4, 14, 15);
    EXPECT_EQ(y, 420);
    // The fortieth line, in its own cells at row 418.
    LogicBox(e, 0, 28, 418, 45, 425, 4);
    std::int16_t col = 28, row = 418;
    ZK8x8(e, "ab", col, row, 9, 0, 15);
    const Pixels want = pixelsOf(m);
    EXPECT_EQ(region(viewer.shot, 28, 418, 45, 425), region(want, 28, 418, 45, 425));
    EXPECT_EQ(at(viewer.shot, 20, 430), 4);
}

TEST_F(TextBoxTest, WindowTooLargeToSaveStays) {
    paintPattern(m);
    std::int16_t width = 60, y = 60;
    TextBox(ctx, 32, width, kDemoText, 10, y, 1, 6, 14);
    EXPECT_EQ(pixelsOf(m), viewer.shot);
    EXPECT_EQ(at(viewer.shot, 10, 60), 1);
    EXPECT_EQ(at(viewer.shot, 624, 60), 1);
}

} // namespace
} // namespace zk::test
