// The encoder's files are checked by readers that share none of its code: zlib for the
// chunk CRCs and the compressed stream (which checks the Adler-32 sum), libpng for the
// pixels and palette.
#include "host/image/png_encode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "host/image/png_writer.h"
#include "imageio/png_reader.h"

namespace zk {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Image {
    int width = 0, height = 0;
    Bytes pixels;
    std::vector<Rgb8> palette;
};

std::vector<Rgb8> greyPalette(int colours) {
    std::vector<Rgb8> palette;
    for (int i = 0; i < colours; ++i)
        palette.push_back({std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)});
    return palette;
}

template <typename Pixel>
Image makeImage(int width, int height, int colours, Pixel pixel) {
    Image image{width, height, {}, greyPalette(colours)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixels.push_back(std::uint8_t(pixel(x, y)));
    return image;
}

std::uint32_t get32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
           std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Splits the file into chunks by type, checking signature, order and every CRC.
std::multimap<std::string, Bytes> chunks(const Bytes& png) {
    static const Bytes kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(kSignature.begin(), kSignature.end(), png.begin()));
    std::multimap<std::string, Bytes> out;
    std::string order;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = get32(png, at);
        const std::string type(png.begin() + long(at) + 4, png.begin() + long(at) + 8);
        const auto* typeAndData = png.data() + at + 4;
        EXPECT_EQ(crc32(0, typeAndData, uInt(length + 4)), get32(png, at + 8 + length)) << type;
        out.emplace(type, Bytes(typeAndData + 4, typeAndData + 4 + length));
        order += type;
        at += length + 12;
    }
    EXPECT_EQ(order, "IHDRPLTEIDATIEND");
    return out;
}

Bytes inflateAll(const Bytes& stream, std::size_t expected) {
    Bytes out(expected + 1);
    uLongf size = uLongf(out.size());
    EXPECT_EQ(uncompress(out.data(), &size, stream.data(), uLong(stream.size())), Z_OK);
    out.resize(size);
    return out;
}

std::optional<img::PngImage> readBack(const Bytes& png) {
    // One file per test: ctest runs the tests of this program in parallel.
    const auto path = std::filesystem::path(testing::TempDir()) /
                      (std::string("zk_png_") +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::string error;
    auto image = img::readPng(path.string(), error);
    EXPECT_TRUE(image) << error;
    return image;
}

// The image's rows a byte a pixel, each after its filter byte 0.
Bytes unfilteredRows(const Image& image) {
    Bytes rows;
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0);
        const auto row = image.pixels.begin() + std::ptrdiff_t(y) * image.width;
        rows.insert(rows.end(), row, row + image.width);
    }
    return rows;
}

// Encodes, checks the file against the image, returns it.
Bytes checkRoundTrip(const Image& image, int bitDepth) {
    const Bytes png = encodeIndexedPng(image.width, image.height, image.pixels, image.palette);
    EXPECT_EQ(png, encodeIndexedPng(image.width, image.height, image.pixels, image.palette))
        << "not deterministic";

    const auto parts = chunks(png);
    const Bytes& ihdr = parts.find("IHDR")->second;
    if (ihdr.size() != 13) ADD_FAILURE() << "IHDR size " << ihdr.size();
    if (ihdr.size() != 13) return png;
    EXPECT_EQ(get32(ihdr, 0), std::uint32_t(image.width));
    EXPECT_EQ(get32(ihdr, 4), std::uint32_t(image.height));
    EXPECT_EQ(Bytes(ihdr.begin() + 8, ihdr.end()), (Bytes{std::uint8_t(bitDepth), 3, 0, 0, 0}));
    const auto rowBytes = (std::size_t(image.width) * std::size_t(bitDepth) + 7) / 8;
    const auto expected = std::size_t(image.height) * (rowBytes + 1);
    const Bytes raw = inflateAll(parts.find("IDAT")->second, expected);
    EXPECT_EQ(raw.size(), expected);
    if (image.width > img::kLargestPngSide) {
        // Wider than the reader accepts: the inflated rows are the check (filter 0, 8 bits).
        EXPECT_TRUE(bitDepth == 8 && raw == unfilteredRows(image)) << "pixels differ";
        return png;
    }

    const auto decoded = readBack(png);
    if (!decoded) return png;
    EXPECT_EQ(decoded->width, image.width);
    EXPECT_EQ(decoded->height, image.height);
    EXPECT_TRUE(decoded->indices == image.pixels) << "pixels differ";
    EXPECT_TRUE(std::equal(image.palette.begin(), image.palette.end(), decoded->palette.begin(),
                           decoded->palette.end()))
        << "palette differs";
    return png;
}

Image demoScreen(const std::string& name) {
    std::string error;
    const auto png = img::readPng(ZK_SOURCE_DIR "/docs/screens/" + name, error);
    if (!png) ADD_FAILURE() << error;
    if (!png) return {};
    return {png->width, png->height, png->indices, {png->palette.begin(), png->palette.end()}};
}

std::uint32_t noise(int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    h ^= h >> 13;
    return h * 0x5bd1e995u >> 16;
}

TEST(PngEncode, DecodesToTheSamePixelsAndPalette) {
    struct Case {
        const char* name;
        Image image;
        int bitDepth;
    };
    const Case cases[] = {
        {"flat", makeImage(640, 480, 16, [](int, int) { return 3; }), 4},
        {"one pixel", makeImage(1, 1, 1, [](int, int) { return 0; }), 4},
        {"odd width", makeImage(7, 5, 16, [](int x, int y) { return (x * 3 + y) % 16; }), 4},
        {"noise", makeImage(641, 99, 16, [](int x, int y) { return noise(x, y) % 16; }), 4},
        {"stripes and steps", // runs longer than a match, rows repeating the row above
         makeImage(999, 40, 16, [](int x, int y) { return (x / 300 + y / 7) % 16; }), 4},
        {"17 colours", makeImage(33, 9, 17, [](int x, int y) { return (x + y) % 17; }), 8},
        {"index past 15", makeImage(5, 2, 16, [](int x, int) { return x == 4 ? 200 : x; }), 8},
        {"256 colours noise", makeImage(300, 50, 256, [](int x, int y) { return noise(x, y); }), 8},
        {"rows beyond the window", // row above further back than deflate can reach
         makeImage(40000, 3, 256, [](int x, int) { return noise(x, 0); }), 8},
        {"demo screen", demoScreen("04-title-page.png"), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checkRoundTrip(c.image, c.bitDepth);
    }
}

TEST(PngEncode, DemoScreensAreAboutAsSmallAsZlibs) {
    // Against what shots were before: a byte a pixel, no filter, zlib's default level, plus
    // the chunks around the data of a 16-colour PNG.
    constexpr std::size_t kChunks = 8 + 25 + 60 + 12 + 12;
    for (const char* name : {"04-title-page.png", "07-chart.png", "14-zoom.png"}) {
        SCOPED_TRACE(name);
        const Image screen = demoScreen(name);
        const Bytes rows = unfilteredRows(screen);
        Bytes packed(compressBound(uLong(rows.size())));
        uLongf packedSize = uLongf(packed.size());
        ASSERT_EQ(compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), 6), Z_OK);
        const auto zlibSize = packedSize + kChunks;
        const Bytes png = checkRoundTrip(screen, 4);
        EXPECT_LT(double(png.size()), 1.2 * double(zlibSize));
    }
}

// The one check of the encoder's exact bytes (the golden sums are of what shots show): the
// screens in docs/screens are its output (scripts/readme-screens.sh copies shots), so what
// they show encodes back to them byte for byte. A deliberate encoder change remakes them.
TEST(PngEncode, EncodesTheCommittedScreensToTheirOwnBytes) {
    for (const char* name : {"01-line-print.png", "04-title-page.png", "14-zoom.png"}) {
        SCOPED_TRACE(name);
        const Image screen = demoScreen(name);
        std::ifstream in(std::string(ZK_SOURCE_DIR "/docs/screens/") + name, std::ios::binary);
        const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(encodeIndexedPng(screen.width, screen.height, screen.pixels, screen.palette) ==
                    file);
    }
}

TEST(PngEncode, RejectsBadSizesAndPalettes) {
    const Bytes pixels(12, 0);
    const auto palette = greyPalette(2);
    EXPECT_TRUE(encodeIndexedPng(0, 3, pixels, palette).empty());
    EXPECT_TRUE(encodeIndexedPng(4, -1, pixels, palette).empty());
    EXPECT_TRUE(encodeIndexedPng(4, 4, pixels, palette).empty()) << "too few pixels";
    EXPECT_TRUE(encodeIndexedPng(4, 3, pixels, {}).empty());
    EXPECT_TRUE(encodeIndexedPng(4, 3, pixels, greyPalette(257)).empty());
    EXPECT_FALSE(encodeIndexedPng(4, 3, pixels, greyPalette(256)).empty());
}

TEST(PngWriter, WritesTheEncodersBytes) {
    const Image image = makeImage(9, 4, 16, [](int x, int y) { return (x ^ y) % 16; });
    const auto path = std::filesystem::path(testing::TempDir()) / "zk_png_writer_test.png";
    ASSERT_TRUE(
        writeIndexedPng(path.string(), image.width, image.height, image.pixels, image.palette));
    std::ifstream in(path, std::ios::binary);
    const Bytes written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, encodeIndexedPng(image.width, image.height, image.pixels, image.palette));

    std::string error;
    EXPECT_FALSE(writeIndexedPng((path / "not-a-dir" / "x.png").string(), image.width, image.height,
                                 image.pixels, image.palette, &error));
    EXPECT_NE(error.find("x.png: cannot write (Not a directory)"), std::string::npos) << error;
}

} // namespace
} // namespace zk
