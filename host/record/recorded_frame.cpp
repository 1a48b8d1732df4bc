#include "host/record/recorded_frame.h"

#include <algorithm>
#include <cstring>

namespace zk {

void RecordedFrame::set(const ScreenImage& image, std::uint64_t time) {
    rows = std::min(image.height, kRows);
    const std::size_t shown = std::size_t(kWidth) * std::size_t(rows);
    std::copy_n(image.pixels.begin(), shown, pixels.begin());
    std::fill(pixels.begin() + std::ptrdiff_t(shown), pixels.end(), 0);
    palette = image.palette;
    at = time;
}

bool RecordedFrame::shows(const ScreenImage& image) const {
    return image.height == rows && image.palette == palette &&
           std::memcmp(image.pixels.data(), pixels.data(), std::size_t(kWidth) * rows) == 0;
}

GifWriter::Rect changedPixels(const RecordedFrame& before, const RecordedFrame& after, int rows,
                              std::vector<std::uint8_t>& pixels) {
    constexpr int kWidth = RecordedFrame::kWidth;
    // same[a][b]: colour a before looks like colour b after.
    bool same[16][16];
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b)
            same[a][b] = before.palette[std::size_t(a)] == after.palette[std::size_t(b)];
    const bool samePalette = before.palette == after.palette;
    const auto row = [](const RecordedFrame& f, int y) {
        return f.pixels.data() + std::size_t(y) * kWidth;
    };
    int top = rows, bottom = -1, left = kWidth, right = -1;
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* was = row(before, y);
        const std::uint8_t* now = row(after, y);
        if (samePalette && std::memcmp(was, now, kWidth) == 0) continue;
        int first = -1, last = -1;
        for (int x = 0; x < kWidth; ++x) {
            if (same[was[x] & 15][now[x] & 15]) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    pixels.clear();
    if (bottom < 0) return {};
    const GifWriter::Rect rect{left, top, right - left + 1, bottom - top + 1};
    pixels.resize(std::size_t(rect.width) * std::size_t(rect.height));
    std::uint8_t* out = pixels.data();
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t* was = row(before, y);
        const std::uint8_t* now = row(after, y);
        for (int x = left; x <= right; ++x)
            *out++ = same[was[x] & 15][now[x] & 15] ? GifWriter::kKeep : now[x];
    }
    return rect;
}

} // namespace zk
