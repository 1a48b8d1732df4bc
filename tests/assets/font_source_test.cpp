// Reading BDF and PSF fonts, plain and gzipped.
#include "font/bdf_reader.h"
#include "font/glyph_placer.h"
#include "font/psf_reader.h"
#include "font/source_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace zk::font {
namespace {

// Two glyphs: 'A' as a 3x2 bitmap raised one pixel, and U+263A at full height.
constexpr char kBdf[] = R"(STARTFONT 2.1
FONT -test-tiny
COPYRIGHT "Public domain"
FONTBOUNDINGBOX 4 6 0 -2
STARTPROPERTIES 3
FONT_ASCENT 4
FONT_DESCENT 2
CHARSET_REGISTRY "ISO10646"
ENDPROPERTIES
CHARS 3
STARTCHAR A
ENCODING 65
DWIDTH 4 0
BBX 3 2 1 1
BITMAP
A0
40
ENDCHAR
STARTCHAR unencoded
ENCODING -1
DWIDTH 4 0
BBX 1 1 0 0
BITMAP
80
ENDCHAR
STARTCHAR smile
ENCODING 9786
DWIDTH 4 0
BBX 4 6 0 -2
BITMAP
F0
90
00
00
90
F0
ENDCHAR
ENDFONT
)";

TEST(Bdf, ReadsGlyphsMetricsAndProperties) {
    std::string error;
    const auto font = parseBdf(kBdf, error);
    // ASSERT, not EXPECT, because the lines below dereference the result and have nothing to read
    // if parsing failed.
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->name, "-test-tiny");
    EXPECT_EQ(font->copyright, "Public domain");
    EXPECT_TRUE(font->unicode);
    EXPECT_EQ(font->ascent, 4);
    EXPECT_EQ(font->descent, 2);
    ASSERT_EQ(font->glyphs.size(), 2u); // the unencoded glyph is dropped
    // at() throws for an absent code, so a lost glyph fails the test instead of being created
    // empty, as operator[] would do on a mutable map.
    const auto& a = font->glyphs.at(65);
    EXPECT_EQ(a.xOffset, 1);
    EXPECT_EQ(a.yOffset, 1);
    EXPECT_EQ(a.advance, 4);
    ASSERT_EQ(a.bitmap.width(), 3);
    // Row A0 is 1010 0000, of which three columns count: ink, blank, ink. Row 40 is 0100 0000,
    // which inks only the middle column of the second row.
    EXPECT_TRUE(a.bitmap.at(0, 0));
    EXPECT_FALSE(a.bitmap.at(1, 0));
    EXPECT_TRUE(a.bitmap.at(2, 0));
    EXPECT_TRUE(a.bitmap.at(1, 1));
    // The smile is 4 wide and 6 high, so (3, 5) is its last pixel, the lowest set bit of F0 in the
    // final row.
    EXPECT_TRUE(font->glyphs.at(0x263A).bitmap.at(3, 5));
}

// Each case is the good font with one edit, so the error can come only from that edit.
TEST(Bdf, RejectsDamagedFilesAndValuesOutOfRangeNamingTheLine) {
    const std::string good = kBdf;
    // Changes the first occurrence only. The text must exist in kBdf: otherwise find gives npos
    // and replace throws, so edits to the fixture have to keep these strings.
    auto replaced = [&](const std::string& from, const std::string& to) {
        auto s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"not BDF", "hello", "line 1: not a BDF file"},
        {"no ENDFONT", good.substr(0, good.rfind("ENDFONT")), "missing ENDFONT"},
        {"bad hex", replaced("A0\n40", "A0\nZZ"), "line 17: bad bitmap row"},
        {"empty bitmap row", replaced("F0\n90\n00", "F0\n\n00"), "bad bitmap row"},
        {"bitmap cut short", replaced("A0\n40\nENDCHAR", "A0\nENDCHAR"), "bad bitmap row"},
        {"bad BBX", replaced("BBX 3 2 1 1", "BBX 3 x 1 1"), "line 14: bad BBX"},
        {"a number past int", replaced("BBX 3 2 1 1", "BBX 3 2 1 2147483648"), "line 14: bad BBX"},
        {"box no cell can use", replaced("BBX 3 2 1 1", "BBX 1024 1024 1 1"), "larger than 64"},
        // Once these reached signed arithmetic in the placer and wrote a font.
        {"offset at INT_MIN", replaced("BBX 3 2 1 1", "BBX 8 16 0 -2147483648"),
         "line 14: BBX offset outside -1024..1024"},
        {"offset near INT_MAX", replaced("BBX 3 2 1 1", "BBX 3 2 2147483646 1"),
         "line 14: BBX offset outside"},
        {"advance near INT_MAX", replaced("DWIDTH 4 0\nBBX 3", "DWIDTH 2147483647 0\nBBX 3"),
         "line 13: DWIDTH outside"},
        {"ascent", replaced("FONT_ASCENT 4", "FONT_ASCENT 2147483647"),
         "line 6: FONT_ASCENT outside"},
        {"descent", replaced("FONT_DESCENT 2", "FONT_DESCENT -2147483648"),
         "line 7: FONT_DESCENT outside"},
        {"bounding box", replaced("FONTBOUNDINGBOX 4 6 0 -2", "FONTBOUNDINGBOX 4 2147483647 0 9"),
         "line 4: FONTBOUNDINGBOX outside"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(parseBdf(c.text, error)) << c.what;
        // A substring match, which lets a case give just the part of the message that matters,
        // with or without its line number.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

// 1024 and -1024 are themselves accepted, so this font parses and carries the largest offsets and
// advance into the placer, with a shadow as large as the canvas margin on top.
TEST(Bdf, OffsetsAtTheLimitPlaceOutsideTheCellWithoutOverflow) {
    std::string text = kBdf;
    // The counts 11 and 10 are the lengths of the strings searched for. Both searches hit the
    // first glyph, 'A', because it comes first in the fixture.
    text.replace(text.find("BBX 3 2 1 1"), 11, "BBX 3 2 1024 -1024");
    text.replace(text.find("DWIDTH 4 0"), 10, "DWIDTH -1024 0");
    std::string error;
    const auto source = parseBdf(text, error);
    ASSERT_TRUE(source) << error;
    CellFont font = CellFont::blank(8, 16);
    PlaceOptions options;
    options.effects.shadow = Shadow{kCanvasMargin, -kCanvasMargin, kCanvasMargin};
    const auto report = placeGlyphs(font, *source, options);
    // Far off, the glyph is moved back into the cell whole.
    EXPECT_NE(std::find(report.moved.begin(), report.moved.end(), 'A'), report.moved.end());
    // Being listed as moved is not enough: the glyph must also have left ink in the cell.
    EXPECT_FALSE(font.glyphs['A'].blank());
}

TEST(Bdf, GlyphsWithoutBitmapRowsCostNoPixels) {
    // Once a few kilobytes of compressed text like this asked for gigabytes.
    std::string text = "STARTFONT 2.1\nFONTBOUNDINGBOX 8 16 0 -4\n";
    // Every glyph claims a 64 by 64 box, the largest allowed, but has no BITMAP. Reserving pixels
    // from BBX alone would cost 4096 each, about 82 million for the 20000. The codes are distinct,
    // so no glyph replaces another.
    for (int i = 0; i < 20000; ++i)
        text += "STARTCHAR g\nENCODING " + std::to_string(i) + "\nBBX 64 64 0 0\nENDCHAR\n";
    text += "ENDFONT\n";
    std::string error;
    const auto font = parseBdf(text, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->glyphs.size(), 20000u);
    // The width stays 0 although BBX said 64: the bitmap takes its size only once rows are
    // present.
    EXPECT_EQ(font->glyphs.at(123).bitmap.width(), 0);
}

// Copies must behave as separate values even if they share storage, so a write to one has to leave
// the other as it was.
TEST(Bitmap, CopiesShareUntilOneIsWritten) {
    Bitmap a(4, 4);
    a.set(0, 0);
    Bitmap b = a;
    EXPECT_EQ(a, b);
    b.set(1, 1);
    EXPECT_FALSE(a.at(1, 1));
    EXPECT_TRUE(b.at(1, 1) && b.at(0, 0));
    EXPECT_NE(a, b);
    // A default bitmap and an explicit 0 by 0 one count as equal, so blank glyphs compare alike
    // however they were made.
    EXPECT_EQ(Bitmap(), Bitmap(0, 0));
}

// A PSF 1 font of 256 8x4 glyphs whose glyph g has g in its first row, with a Unicode
// table giving glyph 1 the code points U+263A and U+0001 and glyph 2 a sequence only.
std::vector<std::uint8_t> psf1WithTable() {
    // Two magic bytes, then the mode with just the table flag set, which leaves the count at 256
    // glyphs, then the bytes per glyph. Rows are one byte wide, so that last value is also the
    // height.
    std::vector<std::uint8_t> b = {0x36, 0x04, 0x02, 4};
    // The last row, 0x81, inks the two outer columns, so a reader that mixes up rows or bit order
    // is caught.
    for (int g = 0; g < 256; ++g) b.insert(b.end(), {std::uint8_t(g), 0, 0, 0x81});
    auto u16 = [&](std::uint16_t v) {
        b.insert(b.end(), {std::uint8_t(v & 0xFF), std::uint8_t(v >> 8)});
    };
    // The table has one entry per glyph in glyph order, each closed by FFFF even when empty. FFFE
    // opens a sequence, here A followed by a combining accent.
    for (int g = 0; g < 256; ++g) {
        if (g == 1) u16(0x263A), u16(0x0001);
        if (g == 2) u16(0xFFFE), u16(0x0041), u16(0x0301);
        u16(0xFFFF);
    }
    return b;
}

std::vector<std::uint8_t> psf2(bool table) {
    // PSF 2 header fields are 32 bits wide, low byte first.
    auto u32 = [](std::vector<std::uint8_t>& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    // The magic and the seven fields after it take 4 + 7 * 4 = 32 bytes, which is the header size
    // written in the second field.
    std::vector<std::uint8_t> b = {0x72, 0xB5, 0x4A, 0x86};
    // version, header size, flags, glyphs, bytes per glyph, height, width (10: two bytes a row)
    for (std::uint32_t v : {0u, 32u, table ? 1u : 0u, 2u, 6u, 3u, 10u}) u32(b, v);
    // Ten columns need two bytes a row, and three rows make the 6 bytes per glyph. FF C0 fills all
    // ten columns, 80 40 inks columns 0 and 9, and the last row is blank.
    b.insert(b.end(), {0xFF, 0xC0, 0x80, 0x40, 0x00, 0x00});           // glyph 0
    // The only ink is 0x40 in the second byte of row 2, which is column 8 + 1 = 9.
    b.insert(b.end(), {0x00, 0x00, 0x00, 0x00, 0x00, 0x40});           // glyph 1
    if (table) b.insert(b.end(), {'x', 0xFF, 0xE2, 0x98, 0xBA, 0xFF}); // 'x'; U+263A
    return b;
}

TEST(Psf, Version1UnicodeTableMapsCodePoints) {
    std::string error;
    const auto font = parsePsf(psf1WithTable(), error);
    ASSERT_TRUE(font) << error;
    EXPECT_TRUE(font->unicode);
    // Both entries come from glyph 1. Glyph 2 has a sequence only and the other entries are empty,
    // so none of them adds a code.
    EXPECT_EQ(font->glyphs.size(), 2u); // sequences name no code point
    const auto& smile = font->glyphs.at(0x263A);
    EXPECT_EQ(smile.bitmap.height(), 4);
    EXPECT_EQ(smile.yOffset, -1); // a quarter of the height below the baseline
    // Glyph 1 has 0x01 as its first row, and the lowest bit is the rightmost column, 7.
    EXPECT_TRUE(smile.bitmap.at(7, 0));
    EXPECT_TRUE(smile.bitmap.at(0, 3) && smile.bitmap.at(7, 3));
    EXPECT_EQ(font->glyphs.at(1).bitmap, smile.bitmap);
}

TEST(Psf, Version2WideGlyphsWithAndWithoutTable) {
    std::string error;
    const auto plain = parsePsf(psf2(false), error);
    ASSERT_TRUE(plain) << error;
    // Without a table the glyph numbers serve as the codes, which is why the lookups below use 0
    // and 1.
    EXPECT_FALSE(plain->unicode);
    const auto& g0 = plain->glyphs.at(0).bitmap;
    ASSERT_EQ(g0.width(), 10);
    for (int x = 0; x < 10; ++x) EXPECT_TRUE(g0.at(x, 0)) << x;
    EXPECT_TRUE(g0.at(0, 1) && g0.at(9, 1) && !g0.at(8, 1));
    EXPECT_TRUE(plain->glyphs.at(1).bitmap.at(9, 2));

    const auto mapped = parsePsf(psf2(true), error);
    ASSERT_TRUE(mapped) << error;
    EXPECT_TRUE(mapped->unicode);
    EXPECT_EQ(mapped->glyphs.at('x').bitmap, g0);
    EXPECT_TRUE(mapped->glyphs.at(0x263A).bitmap.at(9, 2));
}

TEST(Psf, RejectsCutShortDataAndGlyphsNoCellCanUse) {
    for (auto bytes : {psf1WithTable(), psf2(false)}) {
        // A third of the PSF 1 file, 516 of 1550 bytes, ends among the glyphs, which run to byte
        // 1028. A third of the PSF 2 file, 14 of 44, ends inside the header.
        bytes.resize(bytes.size() / 3);
        std::string error;
        EXPECT_FALSE(parsePsf(bytes, error));
    }
    auto huge = psf2(false);
    // Width is the seventh field after the magic, at byte 4 + 6 * 4 = 28, low byte first: 0 and 1
    // read as 256.
    huge[28] = 0; // width 256: 8 KB a glyph, copied for every code point of a table
    huge[29] = 1;
    std::string error;
    EXPECT_FALSE(parsePsf(huge, error));
    EXPECT_NE(error.find("larger than 64"), std::string::npos) << error;
}

TEST(FontLoader, ReadsGzippedAndPlainFilesAlike) {
    const auto dir = std::filesystem::temp_directory_path() / "zk_font_loader_test";
    // An existing directory is accepted and the files are opened for overwriting, so leftovers of
    // a run that stopped at an ASSERT do no harm.
    std::filesystem::create_directories(dir);
    const auto plain = (dir / "tiny.bdf").string(), packed = (dir / "tiny.psf.gz").string();
    std::FILE* f = std::fopen(plain.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs(kBdf, f);
    std::fclose(f);
    const auto psf = psf1WithTable();
    gzFile gz = gzopen(packed.c_str(), "wb");
    ASSERT_TRUE(gz);
    gzwrite(gz, psf.data(), unsigned(psf.size()));
    // Closing writes out what zlib still buffers, so it has to come before the file is loaded.
    gzclose(gz);

    std::string error;
    const auto bdf = loadSourceFont(plain, error);
    ASSERT_TRUE(bdf) << error;
    EXPECT_TRUE(bdf->glyphs.contains(65));
    const auto unpacked = loadSourceFont(packed, error);
    ASSERT_TRUE(unpacked) << error;
    EXPECT_TRUE(unpacked->glyphs.contains(0x263A));
    EXPECT_FALSE(loadSourceFont((dir / "missing.bdf").string(), error));
    EXPECT_NE(error.find("missing.bdf"), std::string::npos);

    // A small compressed file stops inflating at the limit.
    const auto bomb = (dir / "bomb.bdf.gz").string();
    gz = gzopen(bomb.c_str(), "wb9");
    ASSERT_TRUE(gz);
    const std::vector<char> zeros(1 << 20, 0);
    // The <= writes one mebibyte more than the limit holds, so the unpacked size is certain to
    // exceed it. Zeros at level 9 keep the file on disk small.
    for (std::size_t mib = 0; mib <= kLargestSourceBytes >> 20; ++mib)
        gzwrite(gz, zeros.data(), unsigned(zeros.size()));
    gzclose(gz);
    EXPECT_FALSE(loadSourceFont(bomb, error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace zk::font
