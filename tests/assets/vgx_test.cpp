// VGX pictures: planes, run encoding, marker words and decoding what the loader would read.
#include "vgx/marker_fix.h"
#include "vgx/vgx_codec.h"

#include <gtest/gtest.h>

#include <random>

namespace zk::vgx {
namespace {

Palette greys() {
    Palette p{};
    for (std::size_t i = 0; i < kColours; ++i)
        p[i] = {std::uint8_t(i * 4), std::uint8_t(i * 4), std::uint8_t(i * 4)};
    return p;
}

std::size_t at(int x, int y) {
    return std::size_t(y) * kWidth + std::size_t(x);
}

// Sets the 16 pixels of plane-`plane` word `word` so that the word reads `value`, the other
// planes' bits of those pixels given by `base` (of the left eight) and `baseRight`.
void paintWord(Picture& p, std::size_t word, int plane, std::uint16_t value, std::uint8_t base,
               std::uint8_t baseRight) {
    for (int j = 0; j < 16; ++j) {
        const std::size_t byte = 2 * word + std::size_t(j / 8);
        const int x = int(byte % 80) * 8 + j % 8, y = int(byte / 80);
        const bool bit = (value >> ((j / 8) * 8 + 7 - j % 8)) & 1;
        const auto b = j < 8 ? base : baseRight;
        p.pixels[at(x, y)] = std::uint8_t((b & ~(1 << plane)) | (bit ? 1 << plane : 0));
    }
}

// The words of the plane stream, checked for literal markers.
std::vector<std::uint16_t> streamWords(const std::vector<std::uint8_t>& file) {
    std::vector<std::uint16_t> w;
    for (std::size_t i = 48; i + 1 < file.size(); i += 2)
        w.push_back(std::uint16_t(file[i] | file[i + 1] << 8));
    return w;
}

TEST(Planes, BitLayoutMatchesDisplayMemory) {
    Picture p;
    p.pixels[at(0, 0)] = 1; // plane 0, byte 0 bit 7: the low byte of word 0
    p.pixels[at(8, 0)] = 2; // plane 1, byte 1 bit 7: the high byte of word 0
    p.pixels[at(639, 479)] = 8;
    const auto planes = toPlanes(p.pixels);
    EXPECT_EQ(planes[0][0], 0x0080);
    EXPECT_EQ(planes[1][0], 0x8000);
    EXPECT_EQ(planes[3][kPlaneWords - 1], 0x0100);
    EXPECT_EQ(fromPlanes(planes), p.pixels);
}

TEST(Codec, RoundTripWithRunsLiteralsAndNoise) {
    Picture p;
    p.palette = greys();
    std::mt19937 rng(7);
    for (int y = 100; y < 200; ++y)
        for (int x = 0; x < kWidth; ++x) p.pixels[at(x, y)] = std::uint8_t(rng() % 16);
    for (int y = 300; y < 310; ++y)
        for (int x = 0; x < kWidth; ++x) p.pixels[at(x, y)] = 15; // runs of FFFFh in all planes
    fixMarkerWords(p);
    const auto file = encodeVgx(p);
    EXPECT_LT(file.size(), 48 + 4 * (2 * kPlaneWords + 2));
    const auto back = decodeVgx(file);
    EXPECT_EQ(back.planesRead, 4);
    EXPECT_EQ(back.picture.pixels, p.pixels);
    EXPECT_EQ(back.picture.palette, p.palette);
}

TEST(Codec, BlankPictureIsPaletteAndFourEndMarkers) {
    Picture p;
    p.palette = greys();
    const auto file = encodeVgx(p);
    ASSERT_EQ(file.size(), 56u);
    EXPECT_EQ(streamWords(file),
              (std::vector<std::uint16_t>{kEndOfPlane, kEndOfPlane, kEndOfPlane, kEndOfPlane}));
}

TEST(Codec, ShortRunsStayLiteral) {
    Picture p;
    for (int x = 0; x < 32; ++x) p.pixels[at(x, 0)] = 1; // plane 0: two FFFFh words, then zeros
    p.pixels[at(639, 479)] = 1;                          // keeps the zeros from being the tail
    const auto words = streamWords(encodeVgx(p));
    ASSERT_GE(words.size(), 5u);
    EXPECT_EQ(words[0], 0xFFFF);
    EXPECT_EQ(words[1], 0xFFFF);
    EXPECT_EQ(words[2], kZeroRun);
    EXPECT_EQ(words[3], kPlaneWords - 3);
}

TEST(MarkerWords, EachIsChangedByOnePixel) {
    Picture p;
    p.palette = greys();
    const std::uint16_t markers[] = {kZeroRun, kOnesRun, kEndOfPlane};
    for (int plane = 0; plane < 4; ++plane)
        for (std::size_t i = 0; i < 3; ++i)
            paintWord(p, 1000 * std::size_t(plane) + 7 * i, plane, markers[i], 6, 9);
    const auto before = p.pixels;
    EXPECT_EQ(fixMarkerWords(p), 12);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != p.pixels[i];
    EXPECT_EQ(changed, 12u);
    for (const auto& plane : toPlanes(p.pixels))
        for (auto w : plane) EXPECT_FALSE(isMarker(w));
    EXPECT_EQ(decodeVgx(encodeVgx(p)).picture.pixels, p.pixels);
}

TEST(MarkerWords, TheLeastVisibleChangeIsChosen) {
    Picture p;
    p.palette = greys();
    p.palette[5] = {63, 0, 0}; // 1 with plane 2 set: a glaring red
    // Plane 2 over colours 1 and 5 on the left, 2 and 6 (close greys) on the right.
    paintWord(p, 321, 2, kZeroRun, 1, 2);
    const auto before = p.pixels;
    EXPECT_EQ(fixMarkerWords(p), 1);
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == p.pixels[i]) continue;
        EXPECT_TRUE(before[i] == 2 || before[i] == 6) << int(before[i]);
        EXPECT_EQ(before[i] ^ p.pixels[i], 4);
    }
}

TEST(MarkerWords, ReservedColoursAreNotUsed) {
    Picture p;
    p.palette = greys();
    paintWord(p, 42, 0, kEndOfPlane, 12, 12); // plane 0 over colours 12 and 13
    std::bitset<kColours> usable;
    usable.set().reset(13);
    const auto before = p.pixels;
    EXPECT_EQ(fixMarkerWords(p, usable), 1);
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == p.pixels[i]) continue;
        EXPECT_EQ(p.pixels[i], 12); // a pixel of 13 may leave it, none may take it
    }
}

TEST(Decode, StopsAtTheFourthEndMarkerAndSurvivesTruncation) {
    Picture p;
    p.palette = greys();
    for (int x = 0; x < kWidth; ++x) p.pixels[at(x, 0)] = 3;
    auto file = encodeVgx(p);
    auto withTail = file;
    withTail.insert(withTail.end(), {0x89, 0x3E, 0xFF, 0xFF}); // a run after the end: ignored
    EXPECT_EQ(decodeVgx(withTail).picture.pixels, p.pixels);

    file.resize(file.size() - 4); // the last two end markers are missing
    const auto cut = decodeVgx(file);
    EXPECT_EQ(cut.planesRead, 2);
    EXPECT_EQ(cut.picture.pixels, p.pixels); // planes 2 and 3 held nothing anyway

    std::vector<std::uint8_t> overlong(48);
    for (auto v : {kOnesRun, std::uint16_t(30000), kEndOfPlane})
        overlong.insert(overlong.end(), {std::uint8_t(v & 0xFF), std::uint8_t(v >> 8)});
    const auto clipped = decodeVgx(overlong);
    EXPECT_EQ(clipped.planesRead, 1);
    EXPECT_EQ(clipped.picture.pixels[at(639, 479)], 1); // plane 0 full, nothing beyond it
}

} // namespace
} // namespace zk::vgx
