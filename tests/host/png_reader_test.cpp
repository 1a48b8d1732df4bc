// The PNG reader on damaged files: each is refused with a message, and (in a sanitizer
// build) nothing it allocated before libpng gave up is leaked.
#include "imageio/png_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/image/png_encode.h"
#include "imageio/rgb_png_writer.h"

namespace zk {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

fs::path scratch(const std::string& name) {
    return fs::path(testing::TempDir()) / ("zk_png_reader_" + name);
}

Bytes readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Where the chunk of `type` starts (its length field).
std::size_t chunkAt(const Bytes& png, const std::string& type) {
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::size_t length = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 |
                                   std::size_t(png[at + 2]) << 8 | png[at + 3];
        if (std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8) == type) return at;
        at += length + 12;
    }
    ADD_FAILURE() << "no " << type;
    return 0;
}

// The IHDR width set to `width`, its CRC made good again so that only the size is wrong.
Bytes withWidth(Bytes png, std::uint32_t width) {
    for (int i = 0; i < 4; ++i) png[16 + std::size_t(i)] = std::uint8_t(width >> (24 - 8 * i));
    const std::uint32_t crc = std::uint32_t(crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; ++i) png[29 + std::size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
    return png;
}

TEST(PngReader, RefusesTruncatedAndCorruptFilesWithoutLeaking) {
    Bytes pixels(64 * 48);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i * 7 % 16);
    std::vector<Rgb8> palette(16);
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = {std::uint8_t(i * 16), 0, 0};
    const Bytes indexed = encodeIndexedPng(64, 48, pixels, palette);
    std::string error;
    const Bytes rgbPixels(3 * 64 * 48, 0x5A);
    ASSERT_TRUE(img::writeRgbPng(scratch("rgb.png").string(), 64, 48, rgbPixels, error)) << error;
    const Bytes rgb = readAll(scratch("rgb.png"));

    auto cut = [](const Bytes& png, std::size_t size) {
        return Bytes(png.begin(), png.begin() + long(size));
    };
    auto flipped = [](Bytes png, std::size_t at) {
        png[at] ^= 0x55;
        return png;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        const char* error;
    };
    const std::size_t idat = chunkAt(indexed, "IDAT"), rgbIdat = chunkAt(rgb, "IDAT");
    const std::vector<Case> cases = {
        {"no more than the signature", cut(indexed, 8), "damaged PNG data"},
        {"cut in the header", cut(indexed, 20), "damaged PNG data"},
        {"cut before the pixels", cut(indexed, idat), "damaged PNG data"},
        {"cut in the pixels", cut(indexed, idat + 30), "damaged PNG data"},
        {"cut before IEND", cut(indexed, chunkAt(indexed, "IEND")), "damaged PNG data"},
        {"pixel data damaged", flipped(indexed, idat + 12), "damaged PNG data"},
        {"wider than the largest picture", withWidth(indexed, 5000), "larger than 4096x4096"},
        {"true colour cut in the pixels", cut(rgb, rgbIdat + 40), "damaged PNG data"},
        {"true colour damaged", flipped(rgb, rgbIdat + 20), "damaged PNG data"},
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, "not a PNG file"},
    };
    for (const auto& c : cases) {
        const fs::path path = scratch("case.png");
        writeAll(path, c.bytes);
        EXPECT_FALSE(img::readPng(path.string(), error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // The intact files read, so the cases fail for their damage alone.
    writeAll(scratch("case.png"), indexed);
    const auto good = img::readPng(scratch("case.png").string(), error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->indices, pixels);
    EXPECT_EQ(img::readPng(scratch("rgb.png").string(), error)->rgb, rgbPixels);
}

} // namespace
} // namespace zk
