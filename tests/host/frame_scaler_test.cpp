// Window pixels from scan-out pictures: exact colours, N x N blocks, only changed rows.
#include <gtest/gtest.h>

#include "host/window/frame_scaler.h"

namespace zk {
namespace {

// A picture of colour 1 but for its top left corner, so rows below the eighth are uniform. Height
// 400 stands for text mode, other heights for graphics.
ScreenImage picture(int height) {
    ScreenImage img;
    img.width = 640;
    img.height = height;
    img.textMode = height == 400;
    img.pixels.assign(std::size_t(640 * height), 1);
    for (int i = 0; i < 16; ++i)
        img.palette[std::size_t(i)] = {std::uint8_t(i * 16), std::uint8_t(255 - i), 7};
    img.border = {1, 2, 3};
    // A checkerboard corner: every pixel differs from its neighbours.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.pixels[std::size_t(y * 640 + x)] = std::uint8_t((x + y) & 15);
    return img;
}

std::uint32_t rgb(const Rgb8& c) {
    return packColour(c, ByteOrder::Argb);
}

// What the window's scan-out would give for `img`.
ColourFrame colours(const ScreenImage& img) {
    // The frame carries finished colours instead of colour numbers, so a palette change reaches
    // the scaler as changed pixels.
    ColourFrame f{img.width, img.height, {}, img.border, img.textMode};
    for (std::uint8_t c : img.pixels) f.pixels.push_back(rgb(img.palette[c]));
    return f;
}

// Window coordinates, border included; rows follow one another at the window's width.
std::uint32_t at(const FrameScaler& s, int x, int y) {
    return s.pixels()[std::size_t(y) * std::size_t(s.size().w) + std::size_t(x)];
}

TEST(FrameScaler, EachPixelIsAnNxNBlockOfItsPaletteColourInsideTheBorder) {
    for (int n : {1, 2, 3}) {
        const ScreenImage img = picture(480);
        FrameScaler s;
        // The 40 and 10 spare pixels are split evenly, which puts the picture at 20, 5 whatever n
        // is.
        const Size window{640 * n + 40, 480 * n + 10};
        const auto& rows = s.draw(colours(img), window, ScaleMode::Pixel);
        // A first draw has nothing to compare with, so it reports one run: from row 0, the
        // window's full height.
        ASSERT_EQ(rows, (std::vector<FrameScaler::Rows>{{0, window.h}}));
        const Rect r = s.picture();
        ASSERT_EQ(r, (Rect{20, 5, 640 * n, 480 * n}));
        for (int y = 0; y < 16 * n; ++y)
            for (int x = 0; x < 16 * n; ++x) {
                // Integer division finds the source pixel: with n = 3, window columns 3 to 5 show
                // source column 1.
                const int c = img.pixels[std::size_t((y / n) * 640 + x / n)];
                ASSERT_EQ(at(s, r.x + x, r.y + y), rgb(img.palette[std::size_t(c)]))
                    << "n=" << n << " " << x << "," << y;
            }
        // The points include the last column left of the picture, 19, and the last row above it,
        // 4, so a picture placed one pixel off shows up.
        for (auto [x, y] : {std::pair{0, 0}, {19, 100}, {window.w - 1, window.h - 1}, {300, 4}})
            EXPECT_EQ(at(s, x, y), rgb(img.border)) << x << "," << y;
    }
}

TEST(FrameScaler, RedrawsOnlyTheRowsThatChanged) {
    ScreenImage img = picture(480);
    FrameScaler s;
    s.draw(colours(img), {1280, 1024}, ScaleMode::Pixel);
    EXPECT_TRUE(s.draw(colours(img), {1280, 1024}, ScaleMode::Pixel).empty());
    img.pixels[100 * 640 + 5] = 9;
    img.pixels[101 * 640 + 5] = 9;
    img.pixels[300 * 640 + 5] = 9;
    const auto rows = s.draw(colours(img), {1280, 1024}, ScaleMode::Pixel);
    // At twice the size the picture is 960 high and starts at row 32. Source rows 100 and 101 join
    // into one run of 4 from 232; row 300 gives 2 rows from 632.
    EXPECT_EQ(rows, (std::vector<FrameScaler::Rows>{{32 + 200, 4}, {32 + 600, 2}}));
    EXPECT_EQ(at(s, 10, 32 + 600), rgb(img.palette[9]));
    // A colour change redraws the rows that show it; a border change, a new size or
    // invalidate() redraws everything.
    img.palette[1][0] ^= 1;
    // Colour 1 appears in every source row, so all 960 picture rows are redrawn, but not the 32
    // border rows above and below.
    EXPECT_EQ(s.draw(colours(img), {1280, 1024}, ScaleMode::Pixel),
              (std::vector<FrameScaler::Rows>{{32, 960}}));
    img.border[2] ^= 1;
    EXPECT_EQ(s.draw(colours(img), {1280, 1024}, ScaleMode::Pixel).front().count, 1024);
    EXPECT_EQ(at(s, 0, 0), rgb(img.border));
    EXPECT_EQ(s.draw(colours(img), {1280, 960}, ScaleMode::Pixel).front().count, 960);
    s.invalidate();
    EXPECT_EQ(s.draw(colours(img), {1280, 960}, ScaleMode::Pixel).front().count, 960);
}

TEST(FrameScaler, TextModeBlendsOnlyBetweenRowsAndKeepsExactColoursInSolidRows) {
    ScreenImage img = picture(400);
    FrameScaler s;
    s.draw(colours(img), {1280, 960}, ScaleMode::Pixel);
    ASSERT_EQ(s.picture(), (Rect{0, 0, 1280, 960}));
    // There is one tap for each window row: the two source rows it lies between and the weight of
    // the blend, where 0 means the first row alone.
    const auto taps = axisTaps(400, 960);
    for (int y = 0; y < 960; ++y) {
        const Tap t = taps[std::size_t(y)];
        for (int x = 0; x < 16; ++x) {
            // The width grows by exactly 2, so columns are only doubled and x / 2 is the source
            // column. 400 to 960 is 2.4 times, which is why rows need blending.
            const std::uint32_t top = rgb(img.palette[img.pixels[t.first * 640u + x / 2u]]);
            const std::uint32_t got = at(s, x, y);
            if (t.weight == 0) {
                ASSERT_EQ(got, top) << x << "," << y;
                continue;
            }
            // Between two source rows, every channel lies between theirs.
            const std::uint32_t bottom = rgb(img.palette[img.pixels[t.second * 640u + x / 2u]]);
            for (int shift : {0, 8, 16}) {
                const auto a = (top >> shift) & 255, b = (bottom >> shift) & 255,
                           g = (got >> shift) & 255;
                // Only the bounds are checked, not the exact mix, so the blending curve may change
                // without breaking this.
                ASSERT_TRUE(g >= std::min(a, b) && g <= std::max(a, b)) << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace zk
