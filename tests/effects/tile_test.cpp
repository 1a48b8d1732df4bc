// Tile fonts: tiles and letters drawn through LogicBox and the renderers.
#include "effects_fixture.h"
#include "engine/helpers.h"

namespace zk::test {
namespace {

using Tile = EffectsTest;

TEST_F(Tile, KeyCapAtTheLeftEdge) {
    std::int16_t col = 1, row = 13;
    ZK8x8WT(e, "K", col, row, 0, 0, 3);
    const Screen letter = screen();
    ASSERT_FALSE(letter.empty());

    clear();
    std::int16_t x = 0, y = 10;
    KeyCapFont(ctx, "K", x, y, 22, 0, 3);
    // White along the top line and the right column of the key, grey under the letter.
    Expect want;
    want.box(1, 9, 18, 28, 15).box(0, 10, 17, 29, 7);
    for (const auto& [p, c] : letter) want.dot(p.first, p.second, c);
    EXPECT_EQ(screen(), want.s);
    EXPECT_EQ(x, 22);
    EXPECT_EQ(y, 10);
}

TEST_F(Tile, BigTileStepsDownButLeavesTheCallersY) {
    std::int16_t x = 100, y = 60;
    BigTileFont(ctx, "AB", x, y, 20, 30, 6, 14);
    const Screen tiled = screen();
    EXPECT_EQ(x, 140);
    EXPECT_EQ(y, 60);

    // Tiles at (x + 2, y + 2), letters one line lower, both stepping 20 across, 30 down.
    clear();
    const auto font = std::int16_t(tiles);
    std::int16_t col = 102, row = 62;
    ZK16x24(e, font, 0, "\xFE\xFE", col, row, 20, 30, 6);
    col = 102, row = 63;
    ZK16x24(e, font, 0, "AB", col, row, 20, 30, 14);
    EXPECT_EQ(tiled, screen());
}

} // namespace
} // namespace zk::test
