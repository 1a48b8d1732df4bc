#pragma once
#include <cstdint>
#include <vector>

#include "host/window/scaling.h"
#include "platform/scanout.h"

namespace zk {

// Scales scan-out frames (ByteOrder::Argb words, the shots' colours exactly) to window pixels
// of the same kind, and redraws only the output rows whose source rows changed, so a host
// uploads just those.
class FrameScaler {
  public:
    struct Rows {
        int first = 0;
        int count = 0;
        bool operator==(const Rows&) const = default;
    };

    // Draws `frame` for a window of `window` pixels. Returns the output rows that changed,
    // in order and merged; empty when the window would look the same as before.
    const std::vector<Rows>& draw(const ColourFrame& frame, Size window, ScaleMode mode);
    // Forgets what was drawn: the next draw redraws every row.
    void invalidate() { valid_ = false; }

    const std::uint32_t* pixels() const { return out_.data(); }
    Size size() const { return size_; }
    Rect picture() const { return rect_; }

  private:
    bool sameLayout(const ColourFrame& frame, Size window, Rect rect) const;
    void markChangedSourceRows(const ColourFrame& frame);
    void drawRow(int r);
    void addRow(int y);

    bool valid_ = false;
    Size size_;
    Rect rect_;
    int srcW_ = 0, srcH_ = 0;
    Rgb8 border_{};
    std::vector<Tap> xTaps_, yTaps_;
    bool xPlain_ = false; // every column tap a plain copy
    std::vector<std::uint32_t> src_;
    std::vector<bool> srcChanged_;
    std::vector<std::uint32_t> out_;
    std::vector<Rows> rows_;
};

} // namespace zk
