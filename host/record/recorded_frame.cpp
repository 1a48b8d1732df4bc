#include "host/record/recorded_frame.h"

#include <algorithm>

namespace zk {

void RecordedFrame::set(const ScreenImage& image, std::uint64_t time) {
    rows = std::min(image.height, kRows);
    const std::size_t shown = std::size_t(kWidth) * std::size_t(rows);
    std::copy_n(image.pixels.begin(), shown, pixels.begin());
    std::fill(pixels.begin() + std::ptrdiff_t(shown), pixels.end(), 0);
    palette = image.palette;
    at = time;
}

void RecordedFrame::take(ScreenImage& image, std::uint64_t time) {
    if (image.height != kRows || image.pixels.size() != pixels.size()) return set(image, time);
    std::swap(pixels, image.pixels);
    rows = kRows;
    palette = image.palette;
    at = time;
}

GifWriter::Rect changedPixels(const RecordedFrame& before, const RecordedFrame& after, int rows,
                              std::vector<std::uint8_t>& pixels) {
    return changedPixels({before.pixels, before.palette}, {after.pixels, after.palette},
                         RecordedFrame::kWidth, rows, pixels);
}

} // namespace zk
