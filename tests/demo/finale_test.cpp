#include <gtest/gtest.h>

#include "demo/scenes/scene_finale.h"
#include "demo/scenes/scenes.h"
#include "late_scenes_fixture.h"
#include "platform/error.h"

namespace zk::test {
namespace {

class FinaleTest : public LateSceneTest {
  protected:
    FinaleTest() {
        m.basic.cls();
        s.fonts.current = {std::int16_t(s.font(FontFile::Caps)), 0};
    }
    // Types `key` at the given key read and nothing otherwise.
    void typeAt(int read, Key key) {
        keys.onRead = [read, key](Machine& machine, int n) {
            if (n == read) machine.bios.typeKey(key);
        };
    }
};

TEST_F(FinaleTest, RingEndsByItselfAfter484Frames) {
    keys.onRead = [](Machine&, int) {};
    EXPECT_EQ(StarRing(s), 484);
    EXPECT_EQ(keys.reads, 484);
}

TEST_F(FinaleTest, EscEndsOnlyTheRingAfterThatFrame) {
    typeAt(30, kEsc);
    EXPECT_EQ(StarRing(s), 30);
    EXPECT_FALSE(m.bios.keyWaiting());
}

// Colours 2-6 and 9-14 belong to one character each (the stars are 7, 8 and 15): with the
// erase at the stored position, only the last frame's cell of each is left.
TEST_F(FinaleTest, RingLeavesOnlyItsLastFrame) {
    typeAt(60, kEnter);
    ASSERT_EQ(StarRing(s), 60);
    for (int clr : {2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) {
        const Extent e = extent(clr);
        ASSERT_GT(e.count, 0) << "colour " << clr;
        EXPECT_LE(e.right - e.left, 15) << "colour " << clr;
        EXPECT_LE(e.bottom - e.top, 30) << "colour " << clr;
    }
}

// Each call gets a copy of the loop counter, so the routine's stepping cannot shorten the
// loop; the last call starts at 16, which draws every second line in colour 15.
TEST_F(FinaleTest, FunLineMakesSeventeenCalls) {
    EXPECT_EQ(FunLine(s), 17);
    const Extent first = extent(8, 270, 285);
    const Extent second = extent(15, 270, 285);
    EXPECT_GT(first.count, 0);
    EXPECT_EQ(second.count, first.count);
    EXPECT_EQ(first.top % 2, 0);
    EXPECT_EQ(second.top % 2, 1);
}

TEST_F(FinaleTest, KeyInTheRingStillShowsTheLastLinesThenClosingScreenWaits) {
    int closingWaitPixels = -1;
    keys.onRead = [&](Machine& machine, int n) {
        if (n == 5) machine.bios.typeKey(kEsc);
        if (n <= 5 || machine.basic.screenMode() != 12) return;
        if (closingWaitPixels < 0) closingWaitPixels = extent(5, 310, 333).count;
        machine.bios.typeKey(kEnter);
    };
    EXPECT_THROW(SceneFinale(s), ProgramEnd);
    EXPECT_GT(closingWaitPixels, 0);
    EXPECT_EQ(m.basic.screenMode(), 0);
}

} // namespace
} // namespace zk::test
