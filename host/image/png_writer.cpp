#include "host/image/png_writer.h"

#include "host/image/atomic_file.h"
#include "host/image/png_encode.h"

namespace zk {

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
    std::string failed;
    if (writeFileAtomically(path, encodeIndexedPng(width, height, pixels, palette, texts), failed))
        return true;
    if (error) *error = failed;
    return false;
}

} // namespace zk
