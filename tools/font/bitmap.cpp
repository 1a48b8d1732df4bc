#include "font/bitmap.h"

#include <algorithm>

namespace zk::font {

Bitmap::Bitmap(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_), 0) {}

bool Bitmap::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] != 0;
}

void Bitmap::set(int x, int y, bool ink) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = ink ? 1 : 0;
}

bool Bitmap::blank() const {
    return std::all_of(pixels_.begin(), pixels_.end(), [](std::uint8_t p) { return p == 0; });
}

std::optional<Box> Bitmap::inkBox() const {
    std::optional<Box> box;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (!at(x, y)) continue;
            if (!box) {
                box = Box{x, y, x + 1, y + 1};
                continue;
            }
            box->left = std::min(box->left, x);
            box->right = std::max(box->right, x + 1);
            box->top = std::min(box->top, y);
            box->bottom = std::max(box->bottom, y + 1);
        }
    return box;
}

} // namespace zk::font
