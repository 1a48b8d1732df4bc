// The tile board, the colour strip and the 16x24 showcase run from start to end.
#include <map>
#include <string>
#include <vector>

#include "engine/helpers.h"
#include "host/common/headless_host.h"
#include "platform/error.h"
#include "textwin/textwin.h"
#include "textwin_fixture.h"

namespace zk::test {
namespace {

using Board = TextwinTest;

std::map<int, int> histogram(const Pixels& s) {
    std::map<int, int> h;
    for (std::uint8_t c : s) ++h[c];
    return h;
}

TEST_F(Board, TilesHaveAWhiteTopAndRightEdge) {
    TileBoard(e);
    const Pixels s = pixelsOf(m);
    // The first tile, and the gap to its neighbours.
    for (int y = 9; y <= 32; ++y) {
        for (int x = 89; x <= 112; ++x) {
            const bool edge = (y == 10 && x >= 91 && x <= 110) || (x == 110 && y >= 10 && y <= 29);
            const bool face = x >= 90 && x <= 109 && y >= 11 && y <= 30;
            const int want = face                             ? 7
                             : edge                           ? 15
                             : x == 112 && y >= 11 && y <= 30 ? 7
                             : y == 32 && x >= 91 && x <= 110 ? 15
                                                              : 0;
            EXPECT_EQ(at(s, x, y), want) << x << "," << y;
        }
    }
    const auto h = histogram(s);
    EXPECT_EQ(h.at(7), 21 * 21 * 400);
    EXPECT_EQ(h.at(15), 21 * 21 * 39);
    EXPECT_EQ(at(s, 549, 470), 7);
    EXPECT_EQ(at(s, 550, 450), 15);
}

TEST_F(Board, ColourStripSwatches) {
    ColourStrip(e);
    const Pixels s = pixelsOf(m);
    for (int c = 1; c <= 15; ++c) {
        const int x = 10 + 40 * (c - 1);
        EXPECT_EQ(at(s, x, 460), c);
        EXPECT_EQ(at(s, x + 20, 479), c);
        EXPECT_EQ(at(s, x + 21, 470), 0);
    }
}

// Seven tiny font buffers: codes of interest hold a solid block, the rest are blank.
class ShowcaseTest : public TextwinTest {
  protected:
    ShowcaseTest() {
        for (std::uint16_t* seg : {&f.thin2, &f.bold, &f.caps, &f.delux})
            *seg = m.basic.dimFar(4098);
        for (std::uint16_t* seg : {&f.bigDrop, &f.bigSerif, &f.bigTile})
            *seg = m.basic.dimFar(12802);
        for (int r = 0; r < 24; ++r)
            m.memory.write16(f.bigTile, std::uint16_t(48 * 254 + 2 * r), 0xFFFF);
        ctx.tileFont = f.bigTile;
        m.setHost(nullptr);
    }

    // The program's pause as the demo has it, keys kept for the test.
    void pause() {
        FlushKeys(e);
        std::string key;
        while ((key = m.basic.inkey()).empty()) {
        }
        pauseKeys.push_back(key);
    }

    ShowcaseFonts f;
    std::vector<std::string> pauseKeys;
};

TEST_F(ShowcaseTest, RunsToItsEndOnSixKeys) {
    // Window, animation, pause, random tiles, ring, pause. ESC ends only a loop.
    HeadlessHost::Options options;
    std::string error;
    ASSERT_TRUE(parseKeyScript("enter,wait:300,esc,enter,wait:300,esc,wait:300,esc,space",
                               options.keys, error))
        << error;
    HeadlessHost host(m, std::move(options));
    m.setHost(&host);
    const FontSource rom16 = fonts.current;
    LargeFontShowcase(ctx, f, [this] { pause(); });
    m.setHost(nullptr);

    EXPECT_EQ(host.keysTyped(), 6);
    EXPECT_EQ(pauseKeys, (std::vector<std::string>{"\r", " "}));
    EXPECT_EQ(fonts.current.seg, rom16.seg);
    EXPECT_EQ(fonts.current.off, rom16.off);
    EXPECT_EQ(fonts.current16x24, std::int16_t(f.bigDrop));
    // The last page: the logo's frame and ground around the ring.
    const Pixels s = pixelsOf(m);
    EXPECT_EQ(at(s, 90, 10), 10);
    EXPECT_EQ(at(s, 91, 11), 7);
    EXPECT_EQ(at(s, 600, 300), 0);
}

TEST_F(ShowcaseTest, EachLoopEndsAfterOneStepWhenAKeyIsWaiting) {
    HeadlessHost::Options options;
    options.autoNs = 0; // a key at every read
    HeadlessHost host(m, std::move(options));
    m.setHost(&host);
    LargeFontShowcase(ctx, f, [this] { pause(); });
    m.setHost(nullptr);
    EXPECT_EQ(host.keysTyped(), 6);

    // One animation frame draws 1 + 3 x 2 random numbers, one random tile 3, and the ring
    // reads the keyboard only after all 60 positions of 2 each.
    Machine fresh;
    for (int i = 0; i < 7 + 3 + 120; ++i) fresh.basic.rnd();
    EXPECT_EQ(m.basic.rnd(), fresh.basic.rnd());
}

TEST_F(ShowcaseTest, KeyWaitsOnAMachineWithoutAHostAreAnErrorNotForEver) {
    // Both once polled the keyboard for ever: no host, so no key could ever come.
    EXPECT_THROW(LargeFontShowcase(ctx, f, [this] { pause(); }), NoKeySource);
    std::int16_t width = 20, y = 100;
    EXPECT_THROW(TextBox(ctx, 8, width, "hello", 20, y, 4, 14, 15), NoKeySource);
}

} // namespace
} // namespace zk::test
