// The GIF writer's files, read back by giflib: every frame's rectangle, colour table, delay
// and colour numbers exactly as given, through the LZW table's restarts and long runs.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "host/image/gif_writer.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

struct Frame {
    GifWriter::Rect rect;
    std::vector<std::uint8_t> pixels;
    GifWriter::Palette palette{};
    int delayCs = 0;
};

GifWriter::Palette greys(int step) {
    GifWriter::Palette p{};
    for (int i = 0; i < 16; ++i) p[std::size_t(i)] = {std::uint8_t(i * step), 7, std::uint8_t(i)};
    return p;
}

// `count` pixels drawn by `pick` from the index.
template <class Pick>
std::vector<std::uint8_t> pixelsOf(std::size_t count, Pick pick) {
    std::vector<std::uint8_t> out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = std::uint8_t(pick(i));
    return out;
}

// Runs of one symbol, their lengths and symbols random: long ones outgrow the repeats the
// table holds, some go on across its restarts.
std::vector<std::uint8_t> randomRuns(std::size_t count, unsigned seed, int longest) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> out;
    while (out.size() < count) {
        const std::size_t length = std::size_t(random() % unsigned(longest)) + 1;
        out.insert(out.end(), std::min(length, count - out.size()), std::uint8_t(random() % 17));
    }
    return out;
}

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("zk_gif_writer_" + std::to_string(getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
};

void expectReadsBack(const std::string& name, int width, int height,
                     const std::vector<Frame>& frames) {
    SCOPED_TRACE(name);
    Scratch s;
    const fs::path path = s.dir / "out.gif";
    GifWriter gif;
    std::string error;
    ASSERT_TRUE(gif.open(s.dir, width, height, frames[0].palette, error)) << error;
    for (const Frame& f : frames)
        ASSERT_TRUE(gif.addFrame(f.pixels, f.rect, f.palette, f.delayCs, error)) << error;
    ASSERT_TRUE(gif.close(path, height, error, "made by a test")) << error;

    int code = 0;
    GifFileType* read = DGifOpenFileName(path.c_str(), &code);
    ASSERT_NE(read, nullptr) << GifErrorString(code);
    ASSERT_EQ(DGifSlurp(read), GIF_OK) << GifErrorString(read->Error);
    EXPECT_EQ(read->SWidth, width);
    EXPECT_EQ(read->SHeight, height);
    ASSERT_EQ(read->ImageCount, int(frames.size()));
    for (int i = 0; i < read->ImageCount; ++i) {
        SCOPED_TRACE(i);
        const Frame& f = frames[std::size_t(i)];
        const SavedImage& got = read->SavedImages[i];
        EXPECT_EQ((std::array{got.ImageDesc.Left, got.ImageDesc.Top, got.ImageDesc.Width,
                              got.ImageDesc.Height}),
                  (std::array{f.rect.x, f.rect.y, f.rect.width, f.rect.height}));
        const ColorMapObject* map =
            got.ImageDesc.ColorMap ? got.ImageDesc.ColorMap : read->SColorMap;
        ASSERT_EQ(map->ColorCount, 32);
        for (int c = 0; c < 16; ++c) {
            const GifColorType& rgb = map->Colors[c];
            EXPECT_EQ((Rgb8{rgb.Red, rgb.Green, rgb.Blue}), f.palette[std::size_t(c)]) << c;
        }
        GraphicsControlBlock gcb{};
        DGifSavedExtensionToGCB(read, i, &gcb);
        EXPECT_EQ(gcb.DelayTime, f.delayCs);
        EXPECT_EQ(gcb.TransparentColor, GifWriter::kKeep);
        const std::vector<std::uint8_t> pixels(got.RasterBits, got.RasterBits + f.pixels.size());
        EXPECT_TRUE(pixels == f.pixels) << "the colour numbers differ";
    }
    DGifCloseFile(read, nullptr);
}

TEST(GifWriter, FramesReadBackExactly) {
    const auto full = [](int w, int h, std::vector<std::uint8_t> pixels, int delay = 5) {
        return Frame{{0, 0, w, h}, std::move(pixels), greys(16), delay};
    };
    std::mt19937 random(7);
    const std::size_t screen = 640 * 480;
    struct Case {
        const char* name;
        int width, height;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"one pixel", 1, 1, {full(1, 1, {3})}},
        {"one colour", 640, 480, {full(640, 480, std::vector<std::uint8_t>(screen, 9))}},
        {"every code of the table",
         64,
         64,
         {full(64, 64, pixelsOf(64 * 64, [](std::size_t i) { return i * 7 % 32; }))}},
        // Noise fills the table many times over: each restart comes before its last code.
        {"noise",
         640,
         480,
         {full(640, 480, pixelsOf(screen, [&](std::size_t) { return random() % 17; }))}},
        {"runs across restarts", 640, 480, {full(640, 480, randomRuns(screen, 3, 5000))}},
        {"short runs", 640, 480, {full(640, 480, randomRuns(screen, 4, 12))}},
        {"rectangles in their own colours",
         640,
         480,
         {full(640, 480, randomRuns(screen, 5, 300)),
          Frame{{10, 20, 1, 1}, {kKeepPixel}, greys(16), 1},
          Frame{{100, 7, 300, 200}, randomRuns(300 * 200, 6, 40), greys(15), 65535},
          Frame{{639, 0, 1, 480}, randomRuns(480, 8, 3), greys(16), 2}}},
    };
    for (const Case& c : cases) expectReadsBack(c.name, c.width, c.height, c.frames);
}

} // namespace
} // namespace zk
