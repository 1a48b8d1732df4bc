#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/common/key_script.h"
#include "host/record/wait_recording.h"

namespace zk {

class Machine;

// What a run is told to type and to keep; the same for every host, so a script typed in a
// window writes the same shots as headless.
struct ScriptOptions {
    std::vector<ScriptedKey> keys;
    std::optional<std::uint64_t> autoNs;        // --auto: Enter after this long at every wait
    std::optional<std::filesystem::path> shots; // an existing, writable directory
    RecordingFactory record;                    // --record: a recording of each wait
};

// Types a key script at key reads by virtual time alone, and writes the shots (and the
// recordings) of the waits it ends.
class ScriptedInput {
  public:
    explicit ScriptedInput(ScriptOptions options) : options_(std::move(options)) {}

    // Where virtual time passes (host turns, key reads): feeds the recording.
    void record(Machine& m);
    // The program waits after the screen changed: a frame for the recording.
    void frame(Machine& m, std::uint64_t at);
    // Until when key reads find no scripted key, so a key wait may charge them in one step
    // (none when it cannot be told).
    std::optional<std::uint64_t> quietUntil(Machine& m);
    // At a key read: types the next key when its wait is over, its shot and recording
    // written right before. Throws ProgramEnd{3} when the script is used up and
    // ProgramEnd{1} when a shot or recording cannot be written.
    void beforeKeyRead(Machine& m);
    // At the end of the run: the final recording and shot.
    void finish(Machine& m);

    bool outputFailed() const { return shotFailed_; }
    int keysTyped() const { return typed_; }

  private:
    // When the next scripted key is due; none once the script is used up.
    std::optional<std::uint64_t> nextKeyAt(const Machine& m) const;
    // The recording, made at the first call; none when no recording is wanted.
    WaitRecording* recording(Machine& m);
    void type(Machine& m, Key key);
    // Writes shot NAME when shots are wanted; false once one could not be written.
    bool shoot(const Machine& m, const std::string& name);
    // False when the recording could not be written.
    bool endRecordedWait(const Machine& m, const std::string& name);

    ScriptOptions options_;
    std::size_t next_ = 0;
    int typed_ = 0;
    std::uint64_t lastKeyAt_ = 0;
    std::unique_ptr<WaitRecording> recorder_;
    bool shotFailed_ = false;
};

} // namespace zk
