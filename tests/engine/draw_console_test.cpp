// zelkor-draw runs the engine's routines by name: write-back on stdout, pixels in the PNG.
#include <gtest/gtest.h>

#include "common/draw_console.h"

namespace {

// The script gives eight commands but the output has seven lines: LogicBox passes nothing back, so
// its effect is checked through pixels alone. The empty string given to ZK16x24P leaves col and
// row at 5 and 6.
TEST(DrawConsole, EngineCommands) {
    zk::testing::DrawRun run;
    zk::testing::runDraw(run, "engine",
                         "ZK8x16 rom8x16 0 \"\\xDB\" 100 50 8 0 9\n"
                         "ZK8x16 rom8x16 16 \"\\xDA\" 300 50 8 0 11\n" // OFF moves one glyph on
                         "ZK8x14WS3 \"\\xDB\" 200 0 16 0 10\n"
                         "ZK8x16P rom8x16 0 \"il\" 100 100 8 0 7\n"
                         "ZK16x24P BIGDrop.fnt 1234 \"\" 5 6 16 0 3\n"
                         "LogicBox 0 8 0 15 0 12\n"
                         "PeekWord -16384 7600\n"
                         "DoubleBits 129\n");
    if (!run.toolBuilt) GTEST_SKIP() << "zelkor-draw is not built";
    // Renderer lines show the position after the text, so one glyph with step 8 moves col from 100
    // to 108. 129 is 81h, which doubles to C003h and prints as -16381 in a signed word.
    EXPECT_EQ(run.out, "ZK8x16 col=108 row=50\n"
                       "ZK8x16 col=308 row=50\n"
                       "ZK8x14WS3 col=216 row=0\n"
                       "ZK8x16P col=110 row=100\n"
                       "ZK16x24P col=5 row=6\n"
                       "PeekWord = -1\n"
                       "DoubleBits = -16381\n");
    // Must stop the test here on failure, as the next line dereferences run.screen.
    ASSERT_TRUE(run.screen);
    ASSERT_TRUE(run.screen->hasPalette());
    struct Pixel {
        int x, y, colour;
    };
    constexpr Pixel pixels[] = {
        {100, 50, 9},  {107, 65, 9},  {108, 50, 0}, {100, 66, 0}, // solid 8x16 cell
        {300, 50, 11}, {307, 65, 11},                             // via the offset
        {200, 0, 10},  {215, 39, 10}, {200, 1, 0},  {215, 38, 0}, // every third line
        {7, 0, 0},     {8, 0, 12},    {15, 0, 12},  {16, 0, 0},   // LogicBox
    };
    for (const Pixel& p : pixels) EXPECT_EQ(run.at(p.x, p.y), p.colour) << p.x << "," << p.y;
}

} // namespace
