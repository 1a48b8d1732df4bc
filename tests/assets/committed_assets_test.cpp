// The data files in assets/ as the demo loads them. That they are exactly what the tools
// make from their sources is checked by scripts/rebuild-assets.sh --check.
#include "font/fnt_file.h"
#include "vgx/vgx_codec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::vector<std::uint8_t> asset(const std::string& name) {
    std::ifstream in(std::string(ZK_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CommittedAssets, FontFilesHoldEveryPrintableCharacter) {
    struct Font {
        const char* name;
        int width;
    };
    const Font fonts[] = {{"thin2.fnt", 8},     {"bold.fnt", 8},     {"caps.fnt", 8},
                          {"delux.fnt", 8},     {"BIGDrop.fnt", 16}, {"BigD2.fnt", 16},
                          {"bigSerif.fnt", 16}, {"BIGtile.FNT", 16}};
    for (const auto& f : fonts) {
        const auto bytes = asset(f.name);
        std::string error;
        const auto font = zk::font::decodeFnt(bytes, error);
        ASSERT_TRUE(font) << f.name << ": " << error;
        EXPECT_EQ(bytes.size(), zk::font::kFntHeaderSize + (f.width == 8 ? 4096u : 12800u))
            << f.name;
        EXPECT_EQ(font->width, f.width) << f.name;
        for (int c = 1; c < 256; ++c) {
            if (c == 32 || c == 255) {
                EXPECT_TRUE(font->glyphs[std::size_t(c)].blank()) << f.name << " code " << c;
                continue;
            }
            EXPECT_FALSE(font->glyphs[std::size_t(c)].blank()) << f.name << " code " << c;
        }
        for (auto t : font->trims) EXPECT_TRUE(t >= 0 && t <= 8) << f.name;
    }
}

TEST(CommittedAssets, TileGlyphsStayOnTheTile) {
    std::string error;
    const auto tile = zk::font::decodeFnt(asset("BIGtile.FNT"), error);
    ASSERT_TRUE(tile) << error;
    EXPECT_EQ(tile->glyphs[254].inkBox(), (zk::font::Box{0, 0, 16, 18}));
    // Letters and sprites are drawn a row below the tile, so they must end above its last row.
    for (int c = 1; c < 256; ++c) {
        const auto ink = tile->glyphs[std::size_t(c)].inkBox();
        if (c == 254 || !ink) continue;
        EXPECT_LE(ink->bottom, 17) << c;
    }
}

TEST(CommittedAssets, PictureDecodesWholeAndLeavesColour12Alone) {
    const auto file = asset("LASSEN3.VGX");
    const auto result = zk::vgx::decodeVgx(file);
    EXPECT_EQ(result.planesRead, 4);
    for (auto c : result.picture.pixels) ASSERT_NE(c, 12);
    for (const auto& dac : result.picture.palette)
        for (auto v : dac) EXPECT_LE(v, 63);
}

TEST(CommittedAssets, RomSetSizes) {
    EXPECT_EQ(asset("rom/rom8x8.bin").size(), 2048u);
    EXPECT_EQ(asset("rom/rom8x14.bin").size(), 3584u);
    EXPECT_EQ(asset("rom/rom8x16.bin").size(), 4096u);
}

} // namespace
