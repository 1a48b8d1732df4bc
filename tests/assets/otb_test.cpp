// The OpenType bitmap fonts as FreeType, the rasteriser of the desktop text stacks, reads
// them: every code's cell bit for bit, at the pen position the renderers give it.
#include "font/cp437.h"
#include "font/fnt_file.h"
#include "font/otb_export.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace zk::font {
namespace {

struct Shipped {
    const char* file;
    int trimPitch; // 0: fixed pitch
    // gtest finds this friend through the argument's type and prints the file name in failures
    // instead of the raw bytes of the struct.
    friend void PrintTo(const Shipped& s, std::ostream* os) { *os << s.file; }
};

// Returns a value, so it cannot use ASSERT, which needs a void function. It records the failure
// instead and hands back a blank font, so the caller has something to work with.
CellFont shipped(const std::string& file) {
    std::ifstream in(std::string(ZK_SOURCE_DIR) + "/assets/" + file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto font = decodeFnt(bytes, error);
    if (!font) ADD_FAILURE() << file << ": " << error;
    return font ? *font : CellFont::blank(8, 16);
}

// FreeType handles are pointers to opaque records, so unique_ptr can own them once it is given the
// matching release call.
struct LibraryDone {
    void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FaceDone {
    void operator()(FT_Face f) const { FT_Done_Face(f); }
};

class Otb : public ::testing::TestWithParam<Shipped> {};

TEST_P(Otb, FreeTypeDrawsEveryCellUnchanged) {
    const std::string file = GetParam().file;
    const std::string name = file.substr(0, file.find('.'));
    const CellFont font = shipped(file);
    const auto otb = encodeOtb(font, name);

    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const std::unique_ptr<FT_LibraryRec_, LibraryDone> libraryOwner(library);
    FT_Face face = nullptr;
    // FreeType reads from this buffer without copying it, so otb must outlive the face. It is
    // declared earlier and is therefore destroyed later.
    ASSERT_EQ(FT_New_Memory_Face(library, otb.data(), FT_Long(otb.size()), 0, &face), 0);
    // Declared after the library owner so that the face is released first. Closing the library
    // frees its faces, and a later release of this one would touch freed memory.
    const std::unique_ptr<FT_FaceRec_, FaceDone> faceOwner(face);

    EXPECT_EQ(std::string(face->family_name), "Zelkor " + name);
    EXPECT_EQ(std::string(face->style_name), "Regular");
    // One glyph for each of the 256 codes plus glyph 0, which stands for missing characters. Hence
    // code + 1 in the loop below.
    EXPECT_EQ(face->num_glyphs, 257);
    EXPECT_FALSE(FT_IS_SCALABLE(face));
    EXPECT_EQ(bool(FT_IS_FIXED_WIDTH(face)), GetParam().trimPitch == 0);
    ASSERT_EQ(face->num_fixed_sizes, 1);
    // FreeType gives these sizes in 64ths of a pixel, hence the factor 64 here and in the metrics
    // and advances below.
    EXPECT_EQ(face->available_sizes[0].y_ppem, font.height * 64);
    ASSERT_EQ(FT_Select_Size(face, 0), 0);
    // A quarter of the height lies below the baseline: a 24-row font has ascent 18 and descender
    // -6.
    const int ascent = font.height - font.height / 4;
    EXPECT_EQ(face->size->metrics.ascender, ascent * 64);
    EXPECT_EQ(face->size->metrics.descender, (ascent - font.height) * 64);

    for (int code = 0; code < 256; ++code) {
        const auto glyph = FT_Get_Char_Index(face, cp437ToUnicode()[std::size_t(code)]);
        ASSERT_EQ(glyph, FT_UInt(code + 1)) << code;
        // Mono rendering keeps one bit per pixel, which makes an exact comparison with the cell
        // possible.
        ASSERT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0) << code;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& b = slot->bitmap;
        ASSERT_EQ(b.pixel_mode, FT_PIXEL_MODE_MONO) << code;
        ASSERT_EQ(int(b.width), font.width) << code;
        ASSERT_EQ(int(b.rows), font.height) << code;
        // The proportional renderers move the pen by the pitch less the trims of a glyph and
        // of its neighbour; a glyph drawn a trim left of its pen that advances the pitch less
        // two of its own trims lands on the same pixels.
        const int trim = font.trims[std::size_t(code)];
        // With pitch 20 and trim 7, the glyph starts 7 pixels left of the pen and advances 20 - 14
        // = 6. Fixed-pitch fonts ignore the trims and advance by the full cell width.
        const int pitch = GetParam().trimPitch;
        EXPECT_EQ(slot->bitmap_left, pitch == 0 ? 0 : -trim) << code;
        EXPECT_EQ(slot->bitmap_top, ascent) << code;
        EXPECT_EQ(slot->advance.x, (pitch == 0 ? font.width : pitch - 2 * trim) * 64) << code;
        const Bitmap& cell = font.glyphs[std::size_t(code)];
        // Counted rather than checked pixel by pixel, so a wrong glyph gives one failure with the
        // extent of the damage.
        int differing = 0;
        for (int y = 0; y < font.height; ++y)
            for (int x = 0; x < font.width; ++x) {
                // Rows are b.pitch bytes apart and the leftmost pixel is the highest bit. Column
                // 10, for example, is bit 0x20 of the row's second byte.
                const auto byte = b.buffer[y * b.pitch + x / 8];
                differing += bool(byte & (0x80 >> (x % 8))) != cell.at(x, y);
            }
        EXPECT_EQ(differing, 0) << "code " << code;
    }
    EXPECT_EQ(FT_Get_Char_Index(face, 0x4E00), 0u); // not in the code page
}

INSTANTIATE_TEST_SUITE_P(ShippedFonts, Otb,
                         ::testing::Values(Shipped{"thin2.fnt", 0}, Shipped{"bold.fnt", 0},
                                           Shipped{"caps.fnt", 0}, Shipped{"delux.fnt", 0},
                                           Shipped{"BIGDrop.fnt", 20}, Shipped{"BigD2.fnt", 19},
                                           Shipped{"bigSerif.fnt", 19}, Shipped{"BIGtile.FNT", 19}),
                         [](const ::testing::TestParamInfo<Shipped>& p) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so the extension and its dot are cut off.
                             std::string n = p.param.file;
                             return n.substr(0, n.find('.'));
                         });

} // namespace
} // namespace zk::font
