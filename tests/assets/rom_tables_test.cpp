// Finding the character tables in a BIOS image by their contents.
#include "rom_tables.h"

#include <gtest/gtest.h>

namespace zk::assetgen {
namespace {

// A plausible table: the blocks and blanks the search looks for, a letter, noise elsewhere.
std::vector<std::uint8_t> table(int h, int split) {
    std::vector<std::uint8_t> t(std::size_t(256 * h), 0x5A);
    auto glyph = [&](int c) { return t.begin() + c * h; };
    for (int c : {0, 32, 255}) std::fill(glyph(c), glyph(c) + h, 0x00);
    std::fill(glyph(219), glyph(219) + h, 0xFF);
    std::fill(glyph(221), glyph(221) + h, 0xF0);
    std::fill(glyph(222), glyph(222) + h, 0x0F);
    for (int r = 0; r < h; ++r) {
        glyph(220)[r] = r < split ? 0x00 : 0xFF;
        glyph(223)[r] = r < split ? 0xFF : 0x00;
    }
    return t;
}

TEST(RomTables, FoundByContentWhereverTheyLie) {
    std::vector<std::uint8_t> image(3000, 0xC3);
    const auto t8 = table(8, 4), t16 = table(16, 7); // the 8x16 halves split a row early
    image.insert(image.end(), t8.begin(), t8.end());
    image.insert(image.end(), 123, 0x11);
    image.insert(image.end(), t16.begin(), t16.end());
    EXPECT_EQ(findCharacterTables(image, 8), std::vector<std::size_t>{3000});
    EXPECT_EQ(findCharacterTables(image, 16), std::vector<std::size_t>{3000 + t8.size() + 123});
    EXPECT_TRUE(findCharacterTables(image, 14).empty());
}

TEST(RomTables, BrokenBlocksAreNotTables) {
    auto t = table(14, 7);
    EXPECT_EQ(findCharacterTables(t, 14).size(), 1u);
    t[223 * 14 + 3] = 0x7F; // the upper half block no longer mirrors the lower one
    EXPECT_TRUE(findCharacterTables(t, 14).empty());
}

} // namespace
} // namespace zk::assetgen
