#include "host/record/recorded_frame.h"

#include <algorithm>

namespace zk {

void FrameScanner::scan(const ScreenSnapshot& s, std::uint64_t time, RecordedFrame& frame) {
    const int rows = screenRows(s);
    int from = 0, to = RecordedFrame::kRows;
    if (scanned_ && last_.textMode == s.textMode) {
        differingRows(last_, s, from, to);
        scanOutRows(s, from, to, frame.pixels.data());
        copyRows(s, last_, from, to);
    } else { // the first, or another mode: all of it, below a text screen colour 0
        scanOutRows(s, 0, rows, frame.pixels.data());
        std::fill(frame.pixels.begin() + std::ptrdiff_t(rows) * RecordedFrame::kWidth,
                  frame.pixels.end(), 0);
        last_ = s;
        scanned_ = true;
    }
    frame.rows = rows;
    frame.palette = s.palette;
    frame.at = time;
    frame.changedFrom = from;
    frame.changedTo = to;
}

GifWriter::Rect changedPixels(const RecordedFrame& before, const RecordedFrame& after, int rows,
                              std::vector<std::uint8_t>& pixels) {
    int from = 0, to = rows;
    if (before.palette == after.palette)
        from = std::min(after.changedFrom, rows), to = std::min(after.changedTo, rows);
    return changedPixels({before.pixels, before.palette}, {after.pixels, after.palette},
                         RecordedFrame::kWidth, from, to, pixels);
}

} // namespace zk
