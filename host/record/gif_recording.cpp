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

    bool add(RecordedFrame& frame, std::uint64_t from, std::uint64_t until,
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
        canvasRows_ = std::max(canvasRows_, frame.rows);
        std::swap(canvas_, frame);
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
