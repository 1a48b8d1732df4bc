#include "host/web/canvas_picture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace zk {

namespace {
// A colour as the canvas keeps it: bytes R, G, B, A in memory (WebAssembly is little-endian).
std::uint32_t canvasColour(const Rgb8& c) {
    return 0xFF00'0000u | std::uint32_t(c[2]) << 16 | std::uint32_t(c[1]) << 8 | c[0];
}
} // namespace

const web::Picture& CanvasPicture::update(const Machine& m) {
    scanOut(m, image_);
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = canvasColour(image_.palette[i]);
    next_.resize(image_.pixels.size());
    std::transform(image_.pixels.begin(), image_.pixels.end(), next_.begin(),
                   [&](std::uint8_t p) { return colours[p & 15]; });

    const int width = image_.width, height = image_.height;
    const bool resized = width != picture_.width || height != picture_.height;
    const auto rowDiffers = [&](int y) {
        const std::size_t at = std::size_t(y) * std::size_t(width);
        return std::memcmp(&next_[at], &shown_[at], std::size_t(width) * 4) != 0;
    };
    int top = 0, bottom = height;
    if (!resized) {
        while (top < height && !rowDiffers(top)) ++top;
        while (bottom > top && !rowDiffers(bottom - 1)) --bottom;
    }
    std::swap(next_, shown_);
    const auto& b = image_.border;
    picture_ = {{reinterpret_cast<const std::uint8_t*>(shown_.data()), shown_.size() * 4},
                width,
                height,
                top,
                bottom,
                std::uint32_t(b[0]) << 16 | std::uint32_t(b[1]) << 8 | b[2]};
    return picture_;
}

} // namespace zk
