// Animated PNGs read back by code that shares none of the writer's: the animation played
// as a viewer does it (common/apng_reader.h), and libpng, which reads the still image.
#include "host/image/apng_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/apng_reader.h"
#include "imageio/png_reader.h"

namespace zk {
namespace {

using testing::Bytes;
using testing::Rgb;

// The animation's picture after each frame, and the rest of what it says.
struct Played : testing::PlayedApng {
    std::vector<std::vector<Rgb>> canvases;
};

Played play(const Bytes& file) {
    Played p;
    static_cast<testing::PlayedApng&>(p) = testing::playApng(
        file, [&p](const testing::PlayedApng& at) { p.canvases.push_back(at.canvas); });
    return p;
}

struct Frame {
    Bytes pixels;
    Palette16 palette;
    std::uint32_t delayMs = 20;
};

Palette16 rainbow(int shift = 0) {
    Palette16 p{};
    for (int i = 0; i < 16; ++i)
        p[std::size_t(i)] = {std::uint8_t(16 * i + shift), std::uint8_t(255 - 8 * i),
                             std::uint8_t(i * 7)};
    return p;
}

std::vector<Rgb> shows(const Frame& f, int width, int rows) {
    std::vector<Rgb> out;
    for (std::size_t i = 0; i < std::size_t(width) * std::size_t(rows); ++i)
        out.push_back(f.palette[f.pixels[i]]);
    return out;
}

Bytes write(const std::vector<Frame>& frames, int width, int height, int rows = 0,
            const std::string& text = {}) {
    ApngWriter w;
    w.begin(width, height, text);
    for (const Frame& f : frames) EXPECT_TRUE(w.addFrame(f.pixels, f.palette, f.delayMs));
    return w.finish(rows);
}

// `count` frames of a bar moving along a band, over a background of stripes.
std::vector<Frame> movingBar(int width, int height, int count,
                             std::function<Palette16(int)> colours) {
    std::vector<Frame> frames;
    for (int k = 0; k < count; ++k) {
        Frame f{Bytes(std::size_t(width) * std::size_t(height)), colours(k),
                20u + 10u * std::uint32_t(k % 3)};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool bar = y >= height / 3 && y < height / 2 && x >= 5 * k && x < 5 * k + 9;
                f.pixels[std::size_t(y * width + x)] =
                    std::uint8_t(bar ? 14 : (x / 4 + y / 8) % 12);
            }
        frames.push_back(std::move(f));
    }
    return frames;
}

TEST(ApngWriter, PlaysBackTheFramesWithTheirDelays) {
    const int w = 64, h = 48;
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        int depth, colourType; // of the file
    };
    const Case cases[] = {
        {"one palette", movingBar(w, h, 9, [](int) { return rainbow(); }), 4, 3},
        {"one frame", movingBar(w, h, 1, [](int) { return rainbow(); }), 4, 3},
        // Colour 3 fades: the palette grows past 16 colours.
        {"fading colour",
         movingBar(w, h, 8,
                   [](int k) {
                       Palette16 p = rainbow();
                       p[3] = {std::uint8_t(30 * k), 0, 0};
                       return p;
                   }),
         8, 3},
        // Every colour changes every frame: more than 256 colours in all.
        {"beyond a palette", movingBar(w, h, 30, [](int k) { return rainbow(k + 1); }), 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = write(c.frames, w, h);
        EXPECT_EQ(file, write(c.frames, w, h)) << "not the same bytes";
        const Played p = play(file);
        std::string frames = "fcTLIDAT";
        for (std::size_t k = 1; k < c.frames.size(); ++k) frames += "fcTLfdAT";
        EXPECT_EQ(p.chunkOrder, std::string("IHDRacTL") + (c.colourType == 3 ? "PLTE" : "") +
                                    (p.alpha.empty() ? "" : "tRNS") + frames + "IEND");
        EXPECT_EQ(p.width, w);
        EXPECT_EQ(p.height, h);
        EXPECT_EQ(p.depth, c.depth);
        EXPECT_EQ(p.colourType, c.colourType);
        EXPECT_EQ(p.plays, 0u) << "loops for ever";
        ASSERT_EQ(p.canvases.size(), c.frames.size());
        for (std::size_t k = 0; k < c.frames.size(); ++k) {
            EXPECT_EQ(p.delaysMs[k], int(c.frames[k].delayMs)) << "frame " << k;
            EXPECT_TRUE(p.canvases[k] == shows(c.frames[k], w, h)) << "frame " << k;
        }
    }
}

TEST(ApngWriter, KeepsOnlyWhatChangesAndLengthensWhatDoesNot) {
    const int w = 80, h = 60;
    std::vector<Frame> frames = movingBar(w, h, 3, [](int) { return rainbow(); });
    // The same screen again (another colour number that looks alike included): no frame of
    // its own, the one before shows longer.
    Frame again = frames.back();
    Palette16 twin = again.palette;
    twin[15] = twin[14];
    again.palette = twin;
    std::replace(again.pixels.begin(), again.pixels.end(), std::uint8_t(14), std::uint8_t(15));
    again.delayMs = 100;
    frames.push_back(again);
    // A pixel in the last row, dropped with the rows below the height kept.
    Frame low = again;
    low.pixels.back() = 1;
    low.delayMs = 7;
    frames.push_back(low);
    const Played p = play(write(frames, w, h, h - 1, "version 1\nkeys wait:500,enter"));
    EXPECT_EQ(p.text, "Comment=version 1\nkeys wait:500,enter");
    EXPECT_EQ(p.height, h - 1);
    EXPECT_EQ(p.delaysMs, (std::vector<int>{20, 30, 40 + 100 + 7}));
    ASSERT_EQ(p.canvases.size(), 3u);
    EXPECT_TRUE(p.canvases.back() == shows(low, w, h - 1));
}

TEST(ApngWriter, DelaysLongerThanAFractionOfMillisecondsHold) {
    std::vector<Frame> frames = movingBar(16, 12, 4, [](int) { return rainbow(); });
    const std::uint32_t delays[] = {1, 65535, 65536, 700'000};
    for (std::size_t k = 0; k < frames.size(); ++k) frames[k].delayMs = delays[k];
    const Played p = play(write(frames, 16, 12));
    EXPECT_EQ(p.delaysMs, (std::vector<int>{1, 65535, 65540, 700'000}));
}

TEST(ApngWriter, LibpngReadsTheFirstFrameAsTheImage) {
    const std::vector<Frame> frames = movingBar(40, 30, 5, [](int k) {
        Palette16 p = rainbow();
        p[2] = {std::uint8_t(k), 1, 2};
        return p;
    });
    const Bytes file = write(frames, 40, 30);
    const auto path = std::filesystem::path(::testing::TempDir()) / "zk_apng_still.png";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    std::string error;
    const auto still = img::readPng(path.string(), error);
    ASSERT_TRUE(still) << error;
    EXPECT_EQ(still->indices, frames[0].pixels) << "the still image's values are colour numbers";
    ASSERT_GE(still->palette.size(), 16u);
    EXPECT_TRUE(
        std::equal(frames[0].palette.begin(), frames[0].palette.end(), still->palette.begin()));
    std::filesystem::remove(path);
}

TEST(ApngWriter, RefusesWhatItCannotShow) {
    ApngWriter w;
    const Bytes pixels(12, 0);
    EXPECT_FALSE(w.addFrame(pixels, rainbow(), 10)) << "not begun";
    w.begin(4, 3);
    EXPECT_TRUE(w.finish().empty()) << "no frame";
    w.begin(4, 3);
    EXPECT_FALSE(w.addFrame(Bytes(11, 0), rainbow(), 10)) << "too few pixels";
    Bytes high = pixels;
    high[5] = 16;
    EXPECT_FALSE(w.addFrame(high, rainbow(), 10)) << "not a colour number";
    EXPECT_EQ(w.frameCount(), 0);
    w.begin(0, 3);
    EXPECT_FALSE(w.addFrame(pixels, rainbow(), 10)) << "no size";
}

} // namespace
} // namespace zk
