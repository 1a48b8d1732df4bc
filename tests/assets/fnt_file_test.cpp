// The .FNT memory-image files: header, sizes, row layout and trims.
#include "font/fnt_file.h"

#include <gtest/gtest.h>

namespace zk::font {
namespace {

// The image starts with the mark FDh, four zero bytes and the data size, low byte first. 8x16 data
// is 256 glyphs of 16 bytes; 16x24 data is 256 glyphs of 48 bytes, 12288, plus 512 bytes of trims.
TEST(FntFile, HeaderAndSizeForBothKinds) {
    struct Case {
        int w, h;
        std::size_t data;
    };
    for (const auto& c : {Case{8, 16, 4096}, Case{16, 24, 12800}}) {
        const auto file = encodeFnt(CellFont::blank(c.w, c.h));
        ASSERT_EQ(file.size(), kFntHeaderSize + c.data) << c.w;
        EXPECT_EQ(file[0], 0xFD);
        for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(file[i], 0) << i; // segment and offset
        EXPECT_EQ(file[5] | file[6] << 8, int(c.data));
    }
}

TEST(FntFile, SixteenPixelRowsStoreTheRightHalfFirst) {
    auto font = CellFont::blank(16, 24);
    font.glyphs[2].set(0, 3);  // leftmost pixel of row 3
    font.glyphs[2].set(15, 3); // rightmost
    font.glyphs[2].set(8, 3);  // first of the right half
    font.trims[2] = 5;
    font.trims[255] = -2;
    const auto file = encodeFnt(font);
    // A glyph takes 48 bytes and a row 2, so row 3 of code 2 lies 102 bytes into the data.
    const auto row = kFntHeaderSize + 48 * 2 + 2 * 3;
    EXPECT_EQ(file[row], 0x81);     // right half: pixels 8 and 15
    EXPECT_EQ(file[row + 1], 0x80); // left half: pixel 0
    // Trims are signed 16-bit values, low byte first, one per code: code 2 is at 4 and code 255 at
    // 510, where -2 reads FEh FFh.
    const auto trims = kFntHeaderSize + kFnt16x24TrimsAt;
    EXPECT_EQ(file[trims + 4], 5);
    EXPECT_EQ(file[trims + 5], 0);
    EXPECT_EQ(file[trims + 510], 0xFE);
    EXPECT_EQ(file[trims + 511], 0xFF);

    std::string error;
    const auto back = decodeFnt(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->glyphs[2], font.glyphs[2]);
    EXPECT_EQ(back->trims, font.trims);
}

TEST(FntFile, EightPixelRoundTrip) {
    auto font = CellFont::blank(8, 16);
    // One pixel per glyph, moving with the code, so neighbouring codes, rows or columns that
    // change places show up.
    for (int c = 0; c < 256; ++c) font.glyphs[std::size_t(c)].set(c % 8, c % 16);
    const auto file = encodeFnt(font);
    EXPECT_EQ(file[kFntHeaderSize + 16 * 9 + 9], 0x40); // code 9: pixel 1 of row 9
    std::string error;
    const auto back = decodeFnt(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 8);
    EXPECT_EQ(back->glyphs, font.glyphs);
}

TEST(FntFile, RejectsWhatIsNotAFontImage) {
    auto good = encodeFnt(CellFont::blank(8, 16));
    auto noMark = good;
    noMark[0] = 0xFE;
    auto oddLength = good;
    // The size field goes from 1000h to 1001h while the data stays 4096 bytes.
    oddLength[5] = 0x01;
    auto cutShort = good;
    cutShort.resize(100);
    // The last case is a correct mark with no header behind it. Each rejection must also leave a
    // message.
    for (const auto& bytes : {noMark, oddLength, cutShort, std::vector<std::uint8_t>{0xFD}}) {
        std::string error;
        EXPECT_FALSE(decodeFnt(bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace zk::font
