#include "host/record/recording_file.h"

namespace zk {

const char* recordingExtension(RecordFormat format) {
    // Not .png: the shots of the same waits may share the directory.
    return format == RecordFormat::Apng ? ".apng" : ".gif";
}

std::unique_ptr<RecordingFile> makeRecordingFile(RecordFormat format, std::filesystem::path dir) {
    if (format == RecordFormat::Apng) return makeApngRecording(std::move(dir));
    return makeGifRecording(std::move(dir));
}

} // namespace zk
