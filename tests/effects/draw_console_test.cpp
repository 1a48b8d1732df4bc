// zelkor-draw runs every effect font by name: the pen (and stepping colour) it leaves on
// stdout, its pixels in the PNG.
#include <gtest/gtest.h>

#include "common/draw_console.h"

namespace {

// Runs one script that calls the effect fonts by name, then checks the complete stdout and a few
// pixels of the picture. The two font commands come first because later effects draw with the
// fonts they set. Text and picture both come from that single run, so a failure in either concerns
// the same script.
TEST(DrawConsole, EffectCommands) {
    zk::testing::DrawRun run;
    zk::testing::runDraw(run, "effects",
                         "font thin2.fnt 0\n"
                         "font16 BIGDrop.fnt\n"
                         "KeyCapFont \"ab\" 120 230 22 0 3\n"
                         "BigTileFont \"ab\" 10 400 20 30 6 14\n"
                         "TwoToneFont \"\\xDB\" 8 422 16 0 4 13\n"
                         "PlateFont \"ab\" 300 300 20 0 14 1 9\n"
                         "VerticalFont \"ab\" 38 285 0 8 14\n"
                         "VerticalWideFont \"ab\" 8 300 0 10 1\n"
                         "RunningColourFont \"\\\"\" 310 430 16 0 8 14\n"
                         "DoubleRowFont \"ab\" 400 100 19 0 6\n"
                         "SlantBoldFont \"ab\" 330 4 18 0 8\n"
                         "ItalicFont \"ab\" 150 180 12 0 14 4\n"
                         "ShadedLargeFont \"a\" 560 10 0 56 7 15\n"
                         "BubbleFont \"ab\" 12 330 48 0 9 2\n"
                         "LightsFont \"ab\" 16 62 26 4 14 12 4\n"
                         "TitleBoxFont \"ab\" 68 120 31 0 3 13\n"
                         "SmoothFont \"ab\" 42 360 26 0 8\n"
                         "ErectorFont \"ab\" 500 40 24 0 3 5 2 3\n"
                         "BlockFont \"ab\" 300 200 60 0 6 4 5\n"
                         "BlockFont14 \"ab\" 200 250 40 0 5 3 3\n");
    if (!run.toolBuilt) GTEST_SKIP() << "zelkor-draw is not built";
    // An exact match, so the lines must come in script order and the font commands must print
    // nothing. Most pens are the start plus one step for each character: KeyCapFont ends at 120 +
    // 2 * 22 = 164. The vertical fonts and LightsFont subtract the y step instead, as in 285 - 2 *
    // 8 = 269 and 62 - 2 * 4 = 54. BigTileFont keeps y at 400 although its y step is 30.
    EXPECT_EQ(run.out, "KeyCapFont x=164 y=230\n"
                       "BigTileFont x=50 y=400\n"
                       "TwoToneFont x=24 y=422\n"
                       "PlateFont x=340 y=300\n"
                       "VerticalFont x=38 y=269\n"
                       "VerticalWideFont x=8 y=280\n"
                       "RunningColourFont x=326 y=430 c=1\n" // three drawn rows: 14, 15, 0
                       "DoubleRowFont x=438 y=100\n"
                       "SlantBoldFont x=366 y=4\n"
                       "ItalicFont x=174 y=180\n"
                       "ShadedLargeFont x=560 y=66 c=7\n" // nine drawn rows: 15, 16, 0, ... 6
                       "BubbleFont x=108 y=330\n"
                       "LightsFont x=68 y=54\n"
                       "TitleBoxFont x=130 y=120\n"
                       "SmoothFont x=94 y=360\n"
                       "ErectorFont x=548 y=40\n"
                       "BlockFont x=420 y=200\n"
                       "BlockFont14 x=280 y=250\n");
    // The pixel checks below read this picture, so the test stops here without one.
    ASSERT_TRUE(run.screen);
    // The full block in two tones: upper colour on its first drawn line, lower on its last.
    EXPECT_EQ(run.at(8, 424), 13);
    // The block starts at x 8 and its pen ends at 24, yet on this line the colour stops at 22 and
    // column 23 stays black.
    EXPECT_EQ(run.at(22, 447), 4);
    EXPECT_EQ(run.at(23, 447), 0);
}

} // namespace
