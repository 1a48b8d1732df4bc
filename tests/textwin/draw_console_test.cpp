// zelkor-draw runs the text window by name: write-back on stdout, the open window in the shot.
#include <gtest/gtest.h>

#include "common/draw_console.h"

namespace {

using zk::testing::DrawRun;

TEST(DrawConsole, TextBoxShowsTheWindowUntilItsKey) {
    DrawRun run;
    zk::testing::runDraw(run, "textwin",
                         "TextBox 14 10 \"abc\" 20 40 4 14 15\n"
                         "TextBox 8 0 \"ab\\xFE"
                         "cd\" 100 100 2 14 15\n",
                         "--keys enter,enter --shots");
    if (!run.toolBuilt) GTEST_SKIP() << "zelkor-draw is not built";
    EXPECT_EQ(run.out, "TextBox y=52 width=3\n"
                       "TextBox y=145 width=1\n");

    std::string error;
    const auto open = zk::img::readPng((run.dir / "shots" / "000.png").string(), error);
    ASSERT_TRUE(open) << error;
    EXPECT_EQ(DrawRun::colourAt(*open, 20, 40), 4);
    EXPECT_EQ(DrawRun::colourAt(*open, 61, 64), 4);
    EXPECT_EQ(DrawRun::colourAt(*open, 62, 64), 0);
    ASSERT_TRUE(run.screen);
    EXPECT_EQ(run.at(20, 40), 0);
    EXPECT_EQ(run.at(100, 100), 0);
}

} // namespace
