// The change search between two frames, against the plain rule: a pixel is stored where its
// colour after differs from its colour before, kKeep elsewhere in the rectangle.
#include <gtest/gtest.h>

#include <random>

#include "host/record/recorded_frame.h"

namespace zk {
namespace {

struct Picture {
    int width = 0, rows = 0;
    std::vector<std::uint8_t> pixels;
    Palette16 palette{};
    std::uint8_t& at(int x, int y) { return pixels[std::size_t(y * width + x)]; }
    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

Picture pictureWith(int width, int rows, const Palette16& palette) {
    Picture p{width, rows, std::vector<std::uint8_t>(std::size_t(width * rows)), palette};
    for (std::size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = std::uint8_t(i / 7 % 16);
    return p;
}

ImageRect plainRule(const Picture& before, const Picture& after,
                    std::vector<std::uint8_t>& pixels) {
    const auto differs = [&](int x, int y) {
        return before.palette[before.at(x, y)] != after.palette[after.at(x, y)];
    };
    int top = after.rows, bottom = -1, left = after.width, right = -1;
    for (int y = 0; y < after.rows; ++y)
        for (int x = 0; x < after.width; ++x)
            if (differs(x, y)) {
                top = std::min(top, y), bottom = y;
                left = std::min(left, x), right = std::max(right, x);
            }
    pixels.clear();
    if (bottom < 0) return {};
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            pixels.push_back(differs(x, y) ? after.at(x, y) : kKeepPixel);
    return {left, top, right - left + 1, bottom - top + 1};
}

TEST(ChangedPixels, FindsWhatLooksDifferentWhateverThePalettes) {
    Palette16 distinct{};
    for (int i = 0; i < 16; ++i) distinct[std::size_t(i)] = {std::uint8_t(i * 16), 0, 0};
    Palette16 twins = distinct; // colours 3 and 11 look alike
    twins[11] = twins[3];
    Palette16 faded = distinct;
    faded[5] = {1, 2, 3};
    struct Case {
        const char* name;
        int width, rows;
        Palette16 before, after;
        std::vector<std::pair<int, int>> changed; // (x, y) given colour (x + y + 1) % 16 more
    };
    // 37 columns: two whole steps of sixteen and a tail.
    const Case cases[] = {
        {"nothing", 640, 480, distinct, distinct, {}},
        {"first column", 640, 480, distinct, distinct, {{0, 10}}},
        {"last column", 640, 480, distinct, distinct, {{639, 479}}},
        {"across a step", 640, 480, distinct, distinct, {{15, 3}, {16, 3}, {300, 200}}},
        {"two far apart", 640, 480, distinct, distinct, {{5, 0}, {630, 470}}},
        {"to a twin colour", 640, 480, twins, twins, {{100, 100}, {200, 150}}},
        {"palette changed", 640, 480, distinct, faded, {{64, 32}}},
        {"narrow: nothing", 37, 5, distinct, distinct, {}},
        {"narrow: in the tail only", 37, 5, distinct, distinct, {{33, 1}, {36, 3}}},
        {"narrow: first step and tail", 37, 5, distinct, distinct, {{2, 0}, {35, 4}}},
        {"narrow: second step", 37, 5, distinct, distinct, {{20, 2}}},
        {"narrow: first of the tail", 37, 5, distinct, distinct, {{1, 1}, {32, 2}}},
        {"narrow: palette changed", 37, 5, distinct, faded, {{36, 0}}},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture before = pictureWith(c.width, c.rows, c.before);
        Picture after = pictureWith(c.width, c.rows, c.after);
        for (auto [x, y] : c.changed) {
            std::uint8_t& p = after.at(x, y);
            p = std::uint8_t((p + x + y + 1 + int(random() % 3)) % 16);
        }
        // A twin in place of its colour looks the same: kept, though its number changed.
        if (c.before == twins) before.at(320, 50) = 3, after.at(320, 50) = 11;
        std::vector<std::uint8_t> found, expected;
        const ImageRect got = changedPixels({before.pixels, before.palette},
                                            {after.pixels, after.palette}, c.width, c.rows, found);
        const ImageRect want = plainRule(before, after, expected);
        EXPECT_EQ((std::array{got.x, got.y, got.width, got.height}),
                  (std::array{want.x, want.y, want.width, want.height}));
        EXPECT_EQ(found, expected);
    }
}

} // namespace
} // namespace zk
