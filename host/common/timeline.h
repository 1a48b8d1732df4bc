#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/common/frame_trace.h"
#include "host/common/journal.h"
#include "host/common/scripted_input.h"

namespace zk {

class Machine;

// Where a run is in its virtual time and how a host reaches another moment. Virtual time
// and the keys decide every pixel, so a moment is the journal's keys up to it: a seek
// rebuilds the machine (RunAgain, which the program answers with a fresh machine and
// attach()) and replays those keys unseen and unpaced up to the target. Going back starts a
// new branch: the keys after the target are dropped from the journal, kept aside only for a
// seek forward again before the viewer types anything.
class Timeline {
  public:
    explicit Timeline(ScriptOptions options);
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    // A machine for the run: the first, or one rebuilt for a seek.
    void attach(Machine& m);
    void detach(Machine& m);

    ScriptedInput& input() { return input_; }
    const ScriptedInput& input() const { return input_; }
    const Journal& journal() const { return journal_; }
    // The chapter that ends the run: no chapter follows it.
    void setLastChapter(int number) { lastChapter_ = number; }
    // Keeps a frame trace of the run (--trace), or compares with another run's (--verify).
    void keepTrace(std::optional<std::vector<FrameTrace::Line>> expected = {}) {
        trace_.emplace(std::move(expected));
    }
    const FrameTrace* trace() const { return trace_ ? &*trace_ : nullptr; }
    // The run has ended at virtual time `t`.
    void ended(std::uint64_t t) { endedAt_ = t; }
    std::uint64_t endedAt() const { return endedAt_; }
    // Called once each time a seek has reached its target (the screen is to be shown).
    void onLanded(std::function<void(Machine&)> landed) { landed_ = std::move(landed); }

    // --at: the run is shown from virtual time `t` on.
    void startAt(std::uint64_t t) { target_ = Target{t}; }
    // The landing screen is the latest frame at or before the moment landed on.
    bool showsFrame(const Machine& m) const;
    // Rebuilds to show the latest frame at or before the moment landed on (the screen at the
    // landing was half drawn, or has moved on past it); shots and recordings wait for the
    // time landed at.
    [[noreturn]] void backToLatestFrame(const Machine& m);

    // The host's turns and waits.
    void hostTurn(Machine& m);
    void beforeKeyRead(Machine& m);
    std::optional<std::uint64_t> quietUntil(Machine& m);
    void frame(Machine& m, std::uint64_t at);
    // A seek is under way: the host neither paces nor presents.
    bool seeking() const { return target_.has_value(); }
    // Where the run is: the moment a seek landed on for as long as the machine is held
    // there (the first look at or after it may come a little later), else its clock. Moves
    // in time count from here, so 5 s back and 5 s on return to the same moment.
    std::uint64_t position(const Machine& m) const;

    // What the viewer asks for. A seek back (and one forward along kept keys) throws
    // RunAgain.
    void viewerKey(Machine& m, Key key);
    void seekTo(Machine& m, std::uint64_t t);
    // To the first frame of the previous (-1) or next (+1) chapter; a chapter not reached
    // yet is reached with Enter at every wait.
    void seekChapter(Machine& m, int step);
    // To the first frame of chapter `number`, or of the first one after it that the run reaches.
    void seekToChapter(Machine& m, int number);

  private:
    struct Target {
        std::uint64_t at = 0;
        bool atFrame = false;              // the first frame at or after `at`
        std::optional<int> chapterAfter{}; // the first frame of a chapter after this one
    };
    void check(Machine& m);
    void land(Machine& m, std::uint64_t moment);
    // Starts again from the journal as it now is, to `target`; the trace keeps what came up
    // to `sameUntil`.
    [[noreturn]] void rebuild(Target target, std::uint64_t sameUntil);
    void goBack(Target target);

    Journal journal_;
    std::optional<Journal> kept_; // the timeline before a seek back, while nothing changed it
    ScriptedInput input_;
    std::optional<FrameTrace> trace_;
    std::optional<Target> target_;
    std::optional<std::uint64_t> showFrom_; // shots and recordings wait until this time
    std::uint64_t branchAt_ = 0;            // where the journal left the kept timeline
    int lastChapter_ = 0;
    std::uint64_t endedAt_ = 0;
    struct Landing {
        std::uint64_t clock = 0, moment = 0;
    };
    std::optional<Landing> landing_;
    std::vector<Journal::Entry> replay_;
    std::function<void(Machine&)> landed_;
};

} // namespace zk
