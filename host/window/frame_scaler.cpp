#include "host/window/frame_scaler.h"

#include <algorithm>
#include <cstring>

namespace zk {

namespace {
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    if (w == 0 || a == b) return a;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const std::uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ((ca * (256 - w) + cb * w + 128) >> 8) << shift;
    }
    return out;
}
} // namespace

bool FrameScaler::sameLayout(const ColourFrame& frame, Size window, Rect rect) const {
    return valid_ && window == size_ && rect == rect_ && frame.width == srcW_ &&
           frame.height == srcH_ && frame.border == border_;
}

void FrameScaler::markChangedSourceRows(const ColourFrame& frame) {
    const std::size_t w = std::size_t(srcW_), bytes = w * sizeof(std::uint32_t);
    for (int y = 0; y < srcH_; ++y) {
        std::uint32_t* old = &src_[std::size_t(y) * w];
        const std::uint32_t* now = &frame.pixels[std::size_t(y) * w];
        const bool changed = std::memcmp(old, now, bytes) != 0;
        srcChanged_[std::size_t(y)] = changed;
        if (changed) std::memcpy(old, now, bytes);
    }
}

const std::vector<FrameScaler::Rows>& FrameScaler::draw(const ColourFrame& frame, Size window,
                                                        ScaleMode mode) {
    rows_.clear();
    const Rect rect = pictureRect(window, mode);
    const bool full = !sameLayout(frame, window, rect);
    if (full) {
        valid_ = true;
        size_ = window;
        rect_ = rect;
        srcW_ = frame.width;
        srcH_ = frame.height;
        border_ = frame.border;
        xTaps_ = axisTaps(srcW_, rect.w);
        yTaps_ = axisTaps(srcH_, rect.h);
        xPlain_ = std::all_of(xTaps_.begin(), xTaps_.end(), [](Tap t) { return t.weight == 0; });
        src_ = frame.pixels;
        srcChanged_.assign(std::size_t(srcH_), true);
        out_.assign(std::size_t(window.w) * std::size_t(window.h),
                    packColour(border_, ByteOrder::Argb));
    } else {
        markChangedSourceRows(frame);
    }
    for (int r = 0; r < rect_.h; ++r) {
        const Tap t = yTaps_[std::size_t(r)];
        if (!srcChanged_[t.first] && !srcChanged_[t.second]) continue;
        drawRow(r);
        if (!full) addRow(rect_.y + r);
    }
    if (full && window.h > 0) rows_.push_back({0, window.h});
    return rows_;
}

void FrameScaler::drawRow(int r) {
    const std::size_t pitch = std::size_t(size_.w);
    std::uint32_t* out = &out_[std::size_t(rect_.y + r) * pitch + std::size_t(rect_.x)];
    const Tap ty = yTaps_[std::size_t(r)];
    // Rows sampled alike are drawn alike: the row above was drawn in this same pass.
    if (r > 0 && yTaps_[std::size_t(r - 1)] == ty) {
        std::memcpy(out, out - pitch, std::size_t(rect_.w) * sizeof *out);
        return;
    }
    const std::uint32_t* row0 = &src_[std::size_t(ty.first) * std::size_t(srcW_)];
    const std::uint32_t* row1 = &src_[std::size_t(ty.second) * std::size_t(srcW_)];
    if (xPlain_ && ty.weight == 0) {
        for (int x = 0; x < rect_.w; ++x) out[x] = row0[xTaps_[std::size_t(x)].first];
        return;
    }
    for (int x = 0; x < rect_.w; ++x) {
        const Tap tx = xTaps_[std::size_t(x)];
        const std::uint32_t top = blend(row0[tx.first], row0[tx.second], tx.weight);
        const std::uint32_t bottom = blend(row1[tx.first], row1[tx.second], tx.weight);
        out[x] = blend(top, bottom, ty.weight);
    }
}

void FrameScaler::addRow(int y) {
    if (!rows_.empty() && rows_.back().first + rows_.back().count == y) {
        ++rows_.back().count;
        return;
    }
    rows_.push_back({y, 1});
}

} // namespace zk
