#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "host/record/recorded_frame.h"

namespace zk::clip {

// Each frame of a recording's GIF as the screen it shows (colour numbers, the frame's
// palette) and how long, in hundredths; `comment` (when given) gets the GIF's comment, where
// the recording came from. False with `error` when the file cannot be read or is not a
// recording (more than 16 colours, larger than the screen).
using FrameSeen = std::function<void(const RecordedFrame& screen, int delayCs)>;
bool readGifFrames(const std::filesystem::path& path, const FrameSeen& seen, std::string& error,
                   std::string* comment = nullptr);

} // namespace zk::clip
