#pragma once
#include <cstdint>
#include <vector>

#include "host/image/gif_writer.h"
#include "platform/scanout.h"

namespace zk {

// One screen as a recording keeps it: always the graphics mode's 640x480, a text screen's
// 400 rows followed by rows of colour 0, so that frames of both modes share one canvas.
struct RecordedFrame {
    static constexpr int kWidth = 640;
    static constexpr int kRows = 480;

    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kWidth * kRows);
    GifWriter::Palette palette{};
    int rows = 0;         // the screen's own height
    std::uint64_t at = 0; // virtual time from which it is shown
    // Outside rows [changedFrom, changedTo) the colour numbers are those of the frame the
    // same recording file was given before (if it was given one).
    int changedFrom = 0, changedTo = kRows;
};

// Keeps one frame the picture of the snapshots it is given, scanning out only the rows that
// changed since the one before.
class FrameScanner {
  public:
    // `frame` (the one given before, untouched since) shows `s` from `time`.
    void scan(const ScreenSnapshot& s, std::uint64_t time, RecordedFrame& frame);

  private:
    ScreenSnapshot last_; // what the frame shows
    bool scanned_ = false;
};

// The smallest rectangle outside which `after` shows the same colours as `before` in the
// first `rows` rows (the rows shown so far), and its pixels: `after`'s colour numbers where
// they look different, GifWriter::kKeep where they do not. Empty when nothing does. Only the
// rows `after` tells changed are compared when the colours are the same.
GifWriter::Rect changedPixels(const RecordedFrame& before, const RecordedFrame& after, int rows,
                              std::vector<std::uint8_t>& pixels);

} // namespace zk
