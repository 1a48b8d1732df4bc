// The data files in assets/ as the demo loads them. That they are exactly what the tools
// make from their sources is checked by scripts/rebuild-assets.sh --check.
#include "font/fnt_file.h"
#include "vgx/vgx_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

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

zk::font::CellFont fontAsset(const std::string& name) {
    std::string error;
    const auto font = zk::font::decodeFnt(asset(name), error);
    if (!font) ADD_FAILURE() << name << ": " << error;
    return font ? *font : zk::font::CellFont::blank(8, 16);
}

bool isAlnum(int c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A lone pixel in a shadowed or outlined letter is a speck of dirt, and the outline copies
// that programs draw around text turn each one into a blot.
TEST(CommittedAssets, ShadowedAndOutlinedLettersHaveNoLonePixels) {
    for (const char* name : {"BIGDrop.fnt", "BigD2.fnt", "delux.fnt"}) {
        const auto font = fontAsset(name);
        for (int c = 0; c < 256; ++c) {
            if (!isAlnum(c)) continue;
            const auto& g = font.glyphs[std::size_t(c)];
            for (int y = 0; y < g.height(); ++y)
                for (int x = 0; x < g.width(); ++x) {
                    if (!g.at(x, y)) continue;
                    int neighbours = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) neighbours += g.at(x + dx, y + dy);
                    EXPECT_GT(neighbours, 1) << name << " '" << char(c) << "' at " << x << "," << y;
                }
        }
    }
}

// The block letters blow each pixel up many times; a one-row crossbar becomes a hairline.
// Every run of three or more pixels along a row must have ink above or below it (its two
// end pixels aside, where strokes turn a corner).
TEST(CommittedAssets, CapsCrossbarsAreAtLeastTwoRowsThick) {
    const auto font = fontAsset("caps.fnt");
    for (int c = 'A'; c <= 'z'; ++c) {
        if (!isAlnum(c)) continue;
        const auto& g = font.glyphs[std::size_t(c)];
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width();) {
                int end = x;
                while (end < g.width() && g.at(end, y)) ++end;
                for (int i = x + 1; end - x >= 3 && i < end - 1; ++i)
                    EXPECT_TRUE(g.at(i, y - 1) || g.at(i, y + 1))
                        << "'" << char(c) << "' row " << y << " column " << i;
                x = end + 1;
            }
    }
}

// Striped, a stroke one row thick is a single line among the stripes. The round letters'
// bowls and terminals are two rows thick, except where a third stroke leaves no room: the
// middle of S and the tail of Q.
TEST(CommittedAssets, CapsRoundLettersHaveNoOneRowParts) {
    const auto font = fontAsset("caps.fnt");
    for (const char c : std::string_view("CGJOUXcgjoux")) {
        const auto& g = font.glyphs[std::size_t(static_cast<unsigned char>(c))];
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x)
                EXPECT_TRUE(!g.at(x, y) || g.at(x, y - 1) || g.at(x, y + 1))
                    << "'" << c << "' at " << x << "," << y;
    }
}

// A hollow m or w reads as three stems only where each stem's hollow is narrower than the
// ink between the hollows; hollows as wide as that ink read as gaps instead.
TEST(CommittedAssets, BigD2MAndWShowThreeHollowStems) {
    const auto font = fontAsset("BigD2.fnt");
    for (const char c : {'m', 'w'}) {
        const auto& g = font.glyphs[std::size_t(c)];
        const auto ink = g.inkBox();
        ASSERT_TRUE(ink) << c;
        const int y = (ink->top + ink->bottom) / 2;
        std::vector<int> runs; // alternately ink and blank, from the first ink to the last
        for (int x = ink->left; x < ink->right; ++x) {
            const bool on = g.at(x, y);
            if (runs.size() % 2 == (on ? 0u : 1u))
                runs.push_back(1);
            else
                ++runs.back();
        }
        ASSERT_EQ(runs.size(), 7u) << c << ": three hollows across row " << y;
        const int widestHollow = std::max({runs[1], runs[3], runs[5]});
        EXPECT_LT(widestHollow, std::min(runs[2], runs[4])) << c << " across row " << y;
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
