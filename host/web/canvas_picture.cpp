/*
 * Scans the screen into a spare frame, narrows the redraw to the band of rows that differs from
 * the shown frame, then swaps the two.
 */
#include "host/web/canvas_picture.h"

#include <cstring>
#include <utility>

namespace zk {

const web::Picture& CanvasPicture::update(const Machine& m) {
    scanOutColour(m, next_, ByteOrder::Rgba);
    const int width = next_.width, height = next_.height;
    const bool resized = width != shown_.width || height != shown_.height;
    const auto rowDiffers = [&](int y) {
        const std::size_t at = std::size_t(y) * std::size_t(width);
        return std::memcmp(&next_.pixels[at], &shown_.pixels[at], std::size_t(width) * 4) != 0;
    };
    int top = 0, bottom = height;
    // Rows compare only at equal size, as both frames share one row offset. If just rows 10 and 50
    // differ, top is 10 and bottom 51, one past the last.
    if (!resized) {
        while (top < height && !rowDiffers(top)) ++top;
        while (bottom > top && !rowDiffers(bottom - 1)) --bottom;
    }
    std::swap(next_, shown_);
    const auto& b = shown_.border;
    picture_ = {{reinterpret_cast<const std::uint8_t*>(shown_.pixels.data()),
                 shown_.pixels.size() * sizeof(std::uint32_t)},
                width,
                height,
                top,
                bottom,
                std::uint32_t(b[0]) << 16 | std::uint32_t(b[1]) << 8 | b[2]};
    return picture_;
}

} // namespace zk
