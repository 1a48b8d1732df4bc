#include "host/image/png_writer.h"

#include <cstdio>
#include <memory>

#include "host/image/png_encode.h"

namespace zk {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

bool writeIndexedPng(const std::string& path, int width, int height,
                     std::span<const std::uint8_t> pixels, std::span<const Rgb8> palette,
                     std::string* error, std::span<const PngText> texts) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    if (width <= 0 || height <= 0 || pixels.size() < std::size_t(width) * std::size_t(height))
        return fail("bad image size");
    if (palette.empty() || palette.size() > 256) return fail("bad palette size");
    const std::vector<std::uint8_t> png = encodeIndexedPng(width, height, pixels, palette, texts);

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return fail("cannot open for writing");
    if (std::fwrite(png.data(), 1, png.size(), file.get()) != png.size() ||
        std::fflush(file.get()) != 0)
        return fail("write failed");
    return true;
}

} // namespace zk
