#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "host/record/recorded_frame.h"

namespace zk {

enum class RecordFormat { Gif, Apng };

// The file name ending of a format's recordings, with its dot.
const char* recordingExtension(RecordFormat format);

// One recording being made, in its format: the frames as the recorder settles them, then
// the file. Errors give the reason only; the caller names the file.
class RecordingFile {
  public:
    virtual ~RecordingFile() = default;
    // Adds `frame`, shown from `from` to `until` (virtual ns since the recording began).
    // False with `error` when it cannot be written.
    virtual bool add(const RecordedFrame& frame, std::uint64_t from, std::uint64_t until,
                     std::string& error) = 0;
    // Writes the frames added as `path` (in the directory the file was made for), as high
    // as the highest of them, with `comment` (where it came from; none when empty), and
    // starts again empty.
    virtual bool finish(const std::filesystem::path& path, const std::string& comment,
                        std::string& error) = 0;
    // Drops the frames added.
    virtual void abandon() = 0;
};

// How long a frame shown from `from` to `until` (ns) lasts in the format's `unitNs`, at
// least one: differences of times rounded down, so that the delays add up.
inline std::uint32_t delayIn(std::uint64_t unitNs, std::uint64_t from, std::uint64_t until) {
    const std::uint64_t units = until / unitNs - from / unitNs;
    return units == 0 ? 1 : std::uint32_t(units);
}

// Recordings of `format`, written in `dir`.
std::unique_ptr<RecordingFile> makeRecordingFile(RecordFormat format, std::filesystem::path dir);
std::unique_ptr<RecordingFile> makeGifRecording(std::filesystem::path dir);
std::unique_ptr<RecordingFile> makeApngRecording(std::filesystem::path dir);

} // namespace zk
