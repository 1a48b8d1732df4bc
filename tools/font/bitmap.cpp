/*
 * Keeps a picture as one byte per pixel, row after row, in storage that copies share. When set
 * finds the storage shared, it first makes a copy for its own bitmap, so the others keep their
 * pixels.
 */
#include "font/bitmap.h"

#include <algorithm>

namespace zk::font {

// Negative sizes become zero. The storage is sized from width_ and height_, so these must stay
// declared before pixels_.
Bitmap::Bitmap(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(
          std::make_shared<std::vector<std::uint8_t>>(std::size_t(width_) * std::size_t(height_))) {
}

bool operator==(const Bitmap& a, const Bitmap& b) {
    if (a.width_ != b.width_ || a.height_ != b.height_) return false;
    // A default-made bitmap has no storage; it has no pixels either.
    if (a.width_ == 0 || a.height_ == 0 || a.pixels_ == b.pixels_) return true;
    return *a.pixels_ == *b.pixels_;
}

bool Bitmap::at(int x, int y) const {
    // This also covers a default-made bitmap: at 0 by 0 every position is outside, so its null
    // storage is not touched.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return (*pixels_)[std::size_t(y) * std::size_t(width_) + std::size_t(x)] != 0;
}

void Bitmap::set(int x, int y, bool ink) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (pixels_.use_count() > 1) pixels_ = std::make_shared<std::vector<std::uint8_t>>(*pixels_);
    (*pixels_)[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = ink ? 1 : 0;
}

bool Bitmap::blank() const {
    return !pixels_ ||
           std::all_of(pixels_->begin(), pixels_->end(), [](std::uint8_t v) { return v == 0; });
}

std::optional<Box> Bitmap::inkBox() const {
    std::optional<Box> box;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (!at(x, y)) continue;
            if (!box) {
                // One pixel at (3, 5) gives left 3, top 5, right 4, bottom 6.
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
