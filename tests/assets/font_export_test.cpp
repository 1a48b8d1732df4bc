// .FNT fonts out to BDF and PSF2 and back: every glyph keeps its bits and its code.
#include "font/bdf_reader.h"
#include "font/bdf_writer.h"
#include "font/cp437.h"
#include "font/font_export.h"
#include "font/psf_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace zk::font {
namespace {

struct Cell {
    int width, height;
    // GoogleTest finds this by name lookup and prints a failing parameter as 8x16 instead of raw
    // bytes.
    friend void PrintTo(const Cell& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};

// A few glyphs whose every row differs, so a swapped row, column or code shows.
CellFont fixture(const Cell& cell) {
    CellFont f = CellFont::blank(cell.width, cell.height);
    // The other 251 codes stay blank, and the tool test below counts on exactly five with ink. The
    // x == y % width term puts at least one pixel in every row.
    for (int code : {1, int('A'), 0xB3, 0xDB, 0xFF})
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x)
                if ((x * 7 + y * 3 + code) % 5 < 2 || x == y % cell.width) f.glyphs[code].set(x, y);
    return f;
}

class FontExport : public ::testing::TestWithParam<Cell> {};

// Goes through the BDF text and back, then looks each glyph up by the Unicode character of its
// code, so a wrong mapping fails like a wrong bitmap.
TEST_P(FontExport, BdfKeepsEveryCodeAsItsUnicodeCharacter) {
    const CellFont font = fixture(GetParam());
    std::string error;
    const auto back = parseBdf(formatBdf(exportedFont(font, "fixture")), error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(back->unicode);
    // Blank glyphs must be written too, and no two codes may share a character, or the map would
    // hold fewer entries.
    ASSERT_EQ(back->glyphs.size(), 256u);
    for (int code = 0; code < 256; ++code) {
        const SourceGlyph& g = back->glyphs.at(cp437ToUnicode()[code]);
        EXPECT_EQ(g.bitmap, font.glyphs[code]) << code;
        // Each bitmap is the whole cell, so it starts at the bottom of the descent and not at the
        // lowest ink.
        EXPECT_EQ(g.yOffset, -back->descent) << code;
        EXPECT_EQ(g.advance, font.width) << code;
    }
}

TEST_P(FontExport, PsfHas256GlyphsAndACodePageTable) {
    const CellFont font = fixture(GetParam());
    const auto bytes = encodePsf2(font);
    std::string error;
    const auto back = parsePsf(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(back->unicode);
    // Code 0 is no character, so the table gives the other 255.
    ASSERT_EQ(back->glyphs.size(), 255u);
    for (int code = 1; code < 256; ++code)
        EXPECT_EQ(back->glyphs.at(cp437ToUnicode()[code]).bitmap, font.glyphs[code]) << code;
    // Rows are padded to whole bytes: 1 for 8 pixels, 2 for 16.
    const auto rowBytes = std::size_t((font.width + 7) / 8);
    // The 32-byte header and 256 bitmaps make 4128 bytes for 8x16. The file must be longer than
    // that, as the Unicode table follows the bitmaps.
    EXPECT_GT(bytes.size(), 32 + 256 * rowBytes * std::size_t(font.height));
}

INSTANTIATE_TEST_SUITE_P(Cells, FontExport, ::testing::Values(Cell{8, 16}, Cell{16, 24}),
                         [](const ::testing::TestParamInfo<Cell>& p) {
                             // Test names may hold only letters, digits and underscores, which
                             // "Cell8x16" satisfies.
                             return "Cell" + std::to_string(p.param.width) + "x" +
                                    std::to_string(p.param.height);
                         });

// The tool: a BDF source built into a .FNT file and exported again keeps every glyph.
TEST(FontExportTool, BdfToFntToBdfKeepsEveryGlyph) {
    namespace fs = std::filesystem;
    const fs::path tool = fs::path(ZK_BINARY_DIR) / "bin" / "zelkor-font";
    if (!fs::exists(tool)) GTEST_SKIP() << "zelkor-font is not built";
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("zk_font_export_" + std::to_string(getpid()));
    fs::create_directories(dir);
    SourceFont source = exportedFont(fixture({8, 16}), "fixture");
    // Leaves only the glyphs with ink, so the tool gets a source that lacks most codes. erase()
    // returns the next iterator, which keeps the loop valid.
    for (auto it = source.glyphs.begin(); it != source.glyphs.end();)
        it = it->second.bitmap.blank() ? source.glyphs.erase(it) : std::next(it);
    ASSERT_EQ(source.glyphs.size(), 5u);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool opens it.
    std::ofstream(dir / "in.bdf") << formatBdf(source);

    const std::string d = dir.string(), t = tool.string();
    // The && skips the export when the build fails, and the exit status then reports the failure.
    const std::string command = t + " build -q --cell 8x16 --baseline 12 -o " + d + "/f.fnt " + d +
                                "/in.bdf && " + t + " export " + d + "/f.fnt --bdf " + d +
                                "/out.bdf";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(dir / "out.bdf");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto back = parseBdf(text, error);
    // Removed before the checks, because a failed ASSERT leaves the function at once. A failed
    // command above returns earlier and keeps the files.
    fs::remove_all(dir);
    ASSERT_TRUE(back) << error;
    // Goes by the source's glyphs, so blank ones the export adds for other codes do not matter.
    for (const auto& [encoding, glyph] : source.glyphs)
        EXPECT_EQ(back->glyphs.at(encoding).bitmap, glyph.bitmap) << encoding;
}

} // namespace
} // namespace zk::font
