#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/common/journal.h"
#include "host/common/key_script.h"
#include "host/common/provenance.h"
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
    // The keys come from a script, which ends the run once it is used up; else a viewer
    // types them (a window or a page without a script).
    bool scripted = true;
    // The program, as shots and recordings name it.
    std::string version;
};

// Types keys at key reads by virtual time alone: a key script's, the keys a viewer typed, or
// a journal's, replayed. Writes the shots (and the recordings) of the waits scripted keys
// end. Every key it types waits, from the latest flush of the keyboard buffer or the previous
// key, a whole number of ms, so a journal of the run replays it exactly.
class ScriptedInput {
  public:
    ScriptedInput(ScriptOptions options, Journal& journal);

    // The run starts again on a fresh machine: `replay` (a journal's keys, in order) is typed
    // first, then the script from where those keys left it.
    void restart(const std::vector<Journal::Entry>& replay);
    // A key the viewer pressed now. Like a key in the keyboard buffer it is lost to a flush
    // that comes before the program reads it.
    void viewerKey(const Machine& m, Key key);
    // Enter at every key read from virtual time `from` on, to reach a chapter; none.
    void chase(std::optional<std::uint64_t> from) { chaseFrom_ = from; }
    // No shots and no recordings while on (a seek replays the run).
    void setQuiet(bool on) { quiet_ = on; }

    // Where virtual time passes (host turns, key reads): feeds the recording.
    void record(Machine& m);
    // Until when key reads find no key to type, so a key wait may charge them in one step
    // (none when it cannot be told). The recording looks at the screen first, as the first
    // of those reads would have.
    std::optional<std::uint64_t> quietUntil(Machine& m);
    // At a key read: types the next key when its wait is over, a scripted key's shot and
    // recording written right before. Throws ProgramEnd{3} when the script is used up and
    // ProgramEnd{1} when a shot or recording cannot be written.
    void beforeKeyRead(Machine& m);
    // At the end of the run: the final recording and shot.
    void finish(Machine& m);

    // Writes shot NAME when shots are wanted, telling how to show it again with `then` after
    // the keys so far; false once one could not be written.
    bool shoot(const Machine& m, const std::string& name, const ThenKey& then = {});
    bool outputFailed() const { return shotFailed_; }
    int keysTyped() const { return scriptTyped_; }
    const ScriptOptions& options() const { return options_; }

  private:
    struct Pending {
        ScriptedKey key;
        Journal::Origin origin;
    };
    struct Pressed {
        Key key;
        std::uint64_t at;
    };
    struct Next {
        enum class From { Pending, Pressed, Auto, Chase } from;
        std::uint64_t due;
        Key key;
        Journal::Origin origin;
    };
    // The key the next key read may type and when, if any.
    std::optional<Next> next(const Machine& m);
    std::uint64_t anchor(const Machine& m) const;
    // When a key wanted from virtual time `since` on is typed: on the first whole ms after
    // its anchor, so that its wait can be written down.
    static std::uint64_t onTheMs(std::uint64_t anchor, std::uint64_t since);
    void type(Machine& m, const Next& key);
    // False when the recording could not be written.
    bool endRecordedWait(const Machine& m, const std::string& name, const ThenKey& then);

    ScriptOptions options_;
    Journal& journal_;
    std::vector<Pending> pending_;
    std::size_t next_ = 0;
    std::deque<Pressed> pressed_;
    int scriptTyped_ = 0;
    std::unique_ptr<WaitRecording> recorder_;
    bool shotFailed_ = false;
    std::optional<std::uint64_t> chaseFrom_;
    bool quiet_ = false;
};

} // namespace zk
