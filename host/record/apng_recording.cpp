// Recordings as animated PNGs: the frames are gathered in memory and the file is written
// whole at the end of the wait.
#include <algorithm>

#include "host/image/apng_writer.h"
#include "host/image/atomic_file.h"
#include "host/record/recording_file.h"

namespace zk {

namespace {
constexpr std::uint64_t kMillisecondNs = 1'000'000;

class ApngRecording : public RecordingFile {
  public:
    bool add(const RecordedFrame& frame, std::uint64_t from, std::uint64_t until,
             std::string&) override {
        if (rows_ == 0) apng_.begin(RecordedFrame::kWidth, RecordedFrame::kRows);
        rows_ = std::max(rows_, frame.rows);
        apng_.addFrame(frame.pixels, frame.palette, delayIn(kMillisecondNs, from, until));
        return true;
    }

    bool finish(const std::filesystem::path& path, const std::string& comment,
                std::string& error) override {
        apng_.setText(comment);
        const std::vector<std::uint8_t> bytes = apng_.finish(rows_);
        rows_ = 0;
        return writeWholeFile(path, bytes, error);
    }

    void abandon() override {
        apng_.finish();
        rows_ = 0;
    }

  private:
    ApngWriter apng_;
    int rows_ = 0; // the highest frame's, 0 before the first
};
} // namespace

// The file is written whole under the name finish() is given, in that name's directory.
std::unique_ptr<RecordingFile> makeApngRecording(std::filesystem::path) {
    return std::make_unique<ApngRecording>();
}

} // namespace zk
