#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "host/record/recorded_frame.h"
#include "imageio/png_reader.h"

namespace zk::clip {

// What the README shows of a scene: recordings of its waits joined, from the first frame in
// which it animates (the frames before, where the screen is only being built on its
// background, are left out) to the last, which is the scene's shot; the last recording's
// comment says where it came from.
struct ClipRequest {
    std::vector<std::filesystem::path> recordings; // GIFs written by --record, in order
    std::vector<img::PngImage> foreign;            // screens no frame may show
    std::filesystem::path out;
};

// Whether `next` differs from `screen` only where `screen` shows its background, its most
// common colour: the page is being built, not yet animated.
bool onlyBuildsOn(const RecordedFrame& screen, const RecordedFrame& next);

// Whether `frame` shows `other` rather than its own scene, whose last screen is `own`: on at
// least half the pixels where `other` looks different from `own`, `frame` looks like `other`.
bool shows(const RecordedFrame& frame, const img::PngImage& other, const RecordedFrame& own);

// Writes the clip; false with `error` when a recording cannot be read, a frame shows a
// foreign screen (naming it and the frame) or the clip cannot be written.
bool makeClip(const ClipRequest& request, std::string& error);

} // namespace zk::clip
