#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "key_feeder.h"

namespace zk::test {
namespace {

TEST(RendererShowcase, EscEndsOnlyTheAnimations) {
    SceneRun run;
    run.reach(5);
    run.keys.after(40, kEsc);
    ASSERT_NO_THROW(run.run(5));
    // The showcase clears the screen behind it.
    EXPECT_EQ(screenPixels(run.m), std::vector<int>(640 * 480, 0));

    run.keys.after(2, kEsc);
    run.keys.after(5, kEsc);
    ASSERT_NO_THROW(run.run(6));
    EXPECT_TRUE(run.keys.used());
    EXPECT_EQ(run.m.basic.screenMode(), 12);

    // The girder word leaves one of the four 8x16 fonts as the current source.
    const FontSource& f = run.s.fonts.current;
    EXPECT_EQ(f.off, 0);
    EXPECT_TRUE(f.seg == std::int16_t(run.s.font(FontFile::Thin2)) ||
                f.seg == std::int16_t(run.s.font(FontFile::Bold)) ||
                f.seg == std::int16_t(run.s.font(FontFile::Caps)) ||
                f.seg == std::int16_t(run.s.font(FontFile::Delux)));
}

TEST(RendererShowcase, BoxTakesTheNextColourEverySixteenTurns) {
    // The text turns after step 5 and then every 10 steps; the 16th turn (step 155) and every
    // 16th after it recolour the box and the frame below: 1, 2, ..., 15, then 0 and 1 again.
    struct Case {
        int step, colour;
    };
    constexpr Case kCases[] = {{154, 8},   {155, 1},  {314, 1}, {315, 2},
                               {2395, 15}, {2555, 0}, {2715, 1}};
    SceneRun run;
    run.reach(5);
    std::vector<int> box, frame;
    int done = 0;
    for (const Case& c : kCases) {
        run.keys.watch(c.step - done, [&](Machine& m) {
            box.push_back(m.basic.point(378, 232));
            frame.push_back(m.basic.point(230, 300));
        });
        done = c.step;
    }
    run.keys.after(1, kEnter);
    run.run(5);
    ASSERT_EQ(box.size(), std::size(kCases));
    for (std::size_t i = 0; i < box.size(); ++i) {
        SCOPED_TRACE(kCases[i].step);
        EXPECT_EQ(box[i], kCases[i].colour);
        // The frame is drawn only once the box has changed; before that the ground shows.
        EXPECT_EQ(frame[i], kCases[i].step < 155 ? 8 : kCases[i].colour);
    }
}

TEST(SpeedLoop, OnePassFillsEveryRowWithFiveCopies) {
    SceneRun run;
    run.reach(6);
    std::vector<int> px;
    // The first key read follows one whole pass over the screen.
    run.keys.after(1, kEnter, [&](Machine& m) { px = screenPixels(m); });
    run.keys.after(1, kEnter);
    run.run(6);
    for (int y = 1; y <= 465; y += 16)
        for (int x = 4; x < 640; x += 128) {
            int lit = 0;
            for (int dy = 0; dy < 16 && y + dy < 480; ++dy)
                for (int dx = 0; dx < 128 && x + dx < 640; ++dx)
                    lit += px[std::size_t((y + dy) * 640 + x + dx)] != 0;
            EXPECT_GT(lit, 100) << "copy at " << x << "," << y;
        }
    // Nothing left of column 4 or past the fifth copy's end.
    for (int y = 0; y < 480; ++y) {
        EXPECT_EQ(px[std::size_t(y * 640 + 3)], 0) << y;
        EXPECT_EQ(px[std::size_t(y * 640 + 639)], 0) << y;
    }
}

} // namespace
} // namespace zk::test
