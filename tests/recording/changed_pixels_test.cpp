// The change search between two recorded frames, against the plain rule: a pixel is stored
// where its colour after differs from its colour before, kKeep elsewhere in the rectangle.
#include <gtest/gtest.h>

#include <random>

#include "host/record/recorded_frame.h"

namespace zk {
namespace {

constexpr int kW = RecordedFrame::kWidth;

GifWriter::Rect plainRule(const RecordedFrame& before, const RecordedFrame& after, int rows,
                          std::vector<std::uint8_t>& pixels) {
    const auto differs = [&](int x, int y) {
        const std::size_t i = std::size_t(y) * kW + std::size_t(x);
        return before.palette[before.pixels[i]] != after.palette[after.pixels[i]];
    };
    int top = rows, bottom = -1, left = kW, right = -1;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < kW; ++x)
            if (differs(x, y)) {
                top = std::min(top, y), bottom = y;
                left = std::min(left, x), right = std::max(right, x);
            }
    pixels.clear();
    if (bottom < 0) return {};
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            pixels.push_back(differs(x, y) ? after.pixels[std::size_t(y) * kW + std::size_t(x)]
                                           : GifWriter::kKeep);
    return {left, top, right - left + 1, bottom - top + 1};
}

RecordedFrame frameWith(const GifWriter::Palette& palette) {
    RecordedFrame f;
    f.rows = RecordedFrame::kRows;
    f.palette = palette;
    for (std::size_t i = 0; i < f.pixels.size(); ++i) f.pixels[i] = std::uint8_t(i / 7 % 16);
    return f;
}

TEST(ChangedPixels, FindsWhatLooksDifferentWhateverThePalettes) {
    GifWriter::Palette distinct{};
    for (int i = 0; i < 16; ++i) distinct[std::size_t(i)] = {std::uint8_t(i * 16), 0, 0};
    GifWriter::Palette twins = distinct; // colours 3 and 11 look alike
    twins[11] = twins[3];
    GifWriter::Palette faded = distinct;
    faded[5] = {1, 2, 3};
    struct Case {
        const char* name;
        GifWriter::Palette before, after;
        std::vector<std::pair<int, int>> changed; // (x, y) given colour (x + y + 1) % 16 more
    };
    const Case cases[] = {
        {"nothing", distinct, distinct, {}},
        {"first column", distinct, distinct, {{0, 10}}},
        {"last column", distinct, distinct, {{639, 479}}},
        {"across a word", distinct, distinct, {{7, 3}, {8, 3}, {300, 200}}},
        {"two far apart", distinct, distinct, {{5, 0}, {630, 470}}},
        {"to a twin colour", twins, twins, {{100, 100}, {200, 150}}},
        {"palette changed", distinct, faded, {{64, 32}}},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedFrame before = frameWith(c.before), after = frameWith(c.after);
        for (auto [x, y] : c.changed) {
            std::uint8_t& p = after.pixels[std::size_t(y) * kW + std::size_t(x)];
            p = std::uint8_t((p + x + y + 1 + int(random() % 3)) % 16);
        }
        // A twin in place of its colour looks the same: kept, though its number changed.
        if (c.before == twins) before.pixels[50 * kW + 320] = 3, after.pixels[50 * kW + 320] = 11;
        std::vector<std::uint8_t> found, expected;
        const GifWriter::Rect got = changedPixels(before, after, RecordedFrame::kRows, found);
        const GifWriter::Rect want = plainRule(before, after, RecordedFrame::kRows, expected);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        EXPECT_EQ(found, expected);
    }
}

} // namespace
} // namespace zk
