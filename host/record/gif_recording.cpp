// Recordings as animated GIFs, written frame by frame as they come: each frame after the
// first keeps only what looks different from the one before.
#include <algorithm>

#include "host/image/gif_writer.h"
#include "host/record/recording_file.h"

namespace zk {

namespace {
constexpr std::uint64_t kCentisecondNs = 10'000'000;

class GifRecording : public RecordingFile {
  public:
    explicit GifRecording(std::filesystem::path dir) : dir_(std::move(dir)) {}

    bool add(const RecordedFrame& frame, std::uint64_t from, std::uint64_t until,
             std::string& error) override {
        if (!gif_.isOpen() &&
            !gif_.open(dir_, RecordedFrame::kWidth, RecordedFrame::kRows, frame.palette, error))
            return false;
        // A frame higher than the ones before is stored whole, from its own rows.
        GifWriter::Rect rect{0, 0, RecordedFrame::kWidth, frame.rows};
        std::span<const std::uint8_t> pixels = frame.pixels;
        if (canvasRows_ >= frame.rows) {
            rect = changedPixels(canvas_, frame, canvasRows_, rectPixels_);
            if (rect.empty()) { // nothing looks different: a frame all the same, for its time
                rect = {0, 0, 1, 1};
                rectPixels_.assign(1, GifWriter::kKeep);
            }
            pixels = rectPixels_;
        }
        const int delay = int(delayIn(kCentisecondNs, from, until));
        if (!gif_.addFrame(pixels, rect, frame.palette, delay, error)) return false;
        keep(frame, canvasRows_ < frame.rows ? GifWriter::Rect{} : rect);
        canvasRows_ = std::max(canvasRows_, frame.rows);
        return true;
    }

    bool finish(const std::filesystem::path& path, const std::string& comment,
                std::string& error) override {
        const int rows = canvasRows_;
        canvasRows_ = 0;
        return gif_.close(path, rows, error, comment);
    }

    void abandon() override {
        gif_.abandon();
        canvasRows_ = 0;
    }

  private:
    // The canvas becomes `frame`, stored in `rect` (empty: whole). Only the rows the frame
    // tells changed differ from the canvas; in the same colours, all different, only the
    // pixels that look different, and those are in the rectangle.
    void keep(const RecordedFrame& frame, GifWriter::Rect rect) {
        // Row by row: a row is copied with vector moves, a whole picture with a string move
        // that counts as an instruction a byte when the instructions of a run are measured.
        const auto copy = [&](GifWriter::Rect r) {
            for (int y = r.y; y < r.y + r.height; ++y) {
                const auto at = std::ptrdiff_t(y) * RecordedFrame::kWidth + r.x;
                std::copy_n(frame.pixels.begin() + at, r.width, canvas_.pixels.begin() + at);
            }
        };
        if (rect.empty())
            copy({0, 0, RecordedFrame::kWidth, RecordedFrame::kRows});
        else if (frame.palette == canvas_.palette && allDifferent(frame.palette))
            copy(rect);
        else
            copy(
                {0, frame.changedFrom, RecordedFrame::kWidth, frame.changedTo - frame.changedFrom});
        canvas_.palette = frame.palette;
        canvas_.rows = frame.rows;
    }

    static bool allDifferent(const GifWriter::Palette& palette) {
        for (std::size_t i = 0; i < palette.size(); ++i)
            if (std::find(palette.begin() + std::ptrdiff_t(i) + 1, palette.end(), palette[i]) !=
                palette.end())
                return false;
        return true;
    }

    std::filesystem::path dir_;
    GifWriter gif_;
    RecordedFrame canvas_; // what the GIF shows after its last frame
    std::vector<std::uint8_t> rectPixels_;
    int canvasRows_ = 0; // rows the frames have covered
};
} // namespace

std::unique_ptr<RecordingFile> makeGifRecording(std::filesystem::path dir) {
    return std::make_unique<GifRecording>(std::move(dir));
}

} // namespace zk
