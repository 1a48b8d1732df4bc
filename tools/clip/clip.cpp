#include "clip/clip.h"

#include <algorithm>
#include <map>
#include <memory>

#include "clip/gif_frames.h"
#include "host/record/recording_file.h"

namespace zk::clip {

namespace {
constexpr std::uint64_t kCentisecondNs = 10'000'000;

Rgb8 colourAt(const RecordedFrame& f, std::size_t i) {
    return f.palette[f.pixels[i]];
}

std::size_t shownPixels(const RecordedFrame& f) {
    return std::size_t(RecordedFrame::kWidth) * std::size_t(f.rows);
}

// Reads the recordings one after another, as one run of frames; `comment` gets the last
// one's.
bool readAll(const std::vector<std::filesystem::path>& recordings, const FrameSeen& seen,
             std::string& error, std::string* comment = nullptr) {
    for (const auto& path : recordings) {
        if (comment) comment->clear();
        if (!readGifFrames(path, seen, error, comment)) return false;
    }
    return true;
}
} // namespace

bool onlyBuildsOn(const RecordedFrame& screen, const RecordedFrame& next) {
    if (screen.rows != next.rows) return false;
    const std::size_t n = shownPixels(screen);
    std::array<std::size_t, 16> counts{};
    for (std::size_t i = 0; i < n; ++i) ++counts[screen.pixels[i] & 15];
    const Rgb8 ground =
        screen
            .palette[std::size_t(std::max_element(counts.begin(), counts.end()) - counts.begin())];
    for (std::size_t i = 0; i < n; ++i) {
        const Rgb8 was = colourAt(screen, i);
        if (was != ground && was != colourAt(next, i)) return false;
    }
    return true;
}

bool shows(const RecordedFrame& frame, const img::PngImage& other, const RecordedFrame& own) {
    if (other.width != RecordedFrame::kWidth || other.height != frame.rows ||
        own.rows != frame.rows)
        return false;
    std::size_t differing = 0, alike = 0;
    for (int y = 0; y < frame.rows; ++y)
        for (int x = 0; x < RecordedFrame::kWidth; ++x) {
            const std::size_t i = std::size_t(y * RecordedFrame::kWidth + x);
            const Rgb8 theirs = other.pixel(x, y);
            if (theirs == colourAt(own, i)) continue;
            ++differing;
            alike += theirs == colourAt(frame, i);
        }
    return differing > 0 && 2 * alike >= differing;
}

bool makeClip(const ClipRequest& request, std::string& error) {
    // The last screen first: the check measures every frame against it.
    RecordedFrame last;
    std::string comment; // the last recording's, where the clip's end came from
    if (!readAll(
            request.recordings, [&](const RecordedFrame& f, int) { last = f; }, error, &comment))
        return false;
    if (last.rows == 0) {
        error = "the recordings have no frame";
        return false;
    }

    std::unique_ptr<RecordingFile> file = makeGifRecording(request.out.parent_path());
    RecordedFrame held;
    int heldDelay = 0, index = -1;
    bool animating = false;
    std::uint64_t at = 0; // of the held frame in the clip
    std::string problem;
    const auto write = [&](std::uint64_t until) {
        if (problem.empty() && !file->add(held, at, until, problem))
            problem = request.out.string() + ": " + problem;
        at = until;
    };
    const auto seen = [&](const RecordedFrame& f, int delayCs) {
        ++index;
        for (std::size_t k = 0; k < request.foreign.size() && problem.empty(); ++k)
            if (shows(f, request.foreign[k], last))
                problem = "frame " + std::to_string(index) +
                          " shows another scene's screen (--not " + std::to_string(k + 1) + ")";
        if (index > 0) {
            animating = animating || !onlyBuildsOn(held, f);
            if (animating) write(at + std::uint64_t(heldDelay) * kCentisecondNs);
        }
        held = f;
        heldDelay = delayCs;
    };
    if (!readAll(request.recordings, seen, error)) return false;
    write(at + std::uint64_t(heldDelay) * kCentisecondNs);
    if (problem.empty() && !file->finish(request.out, comment, problem))
        problem = request.out.string() + ": " + problem;
    if (problem.empty()) return true;
    file->abandon();
    error = problem;
    return false;
}

} // namespace zk::clip
