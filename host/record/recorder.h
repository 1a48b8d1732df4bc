#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "host/record/recorded_frame.h"
#include "host/record/recording_file.h"
#include "host/record/wait_recording.h"
#include "platform/scanout.h"

namespace zk {

class Machine;

// --record: an animation of what the screen showed during each wait between scripted keys,
// from the first frame after the key that began it (the screen before is the end of the
// recording before) to the screen at the key that ends it. Frames are the screens where the
// program waits after drawing, so none is half drawn, stamped in virtual time, at most one
// per kFrameNs; a program that draws on without waiting still gives one every kLongestGapNs.
// A wait longer than the limit is recorded for its first part and its last screen.
class Recorder : public WaitRecording {
  public:
    static constexpr std::uint64_t kFrameNs = 20'000'000;        // at most 50 frames a second
    static constexpr std::uint64_t kLongestGapNs = 100'000'000;  // between frames that change
    static constexpr std::uint64_t kLimitNs = 30'000'000'000ull; // of one wait

    struct Options {
        RecordFormat format = RecordFormat::Gif;
        std::uint64_t limitNs = kLimitNs;
    };

    Recorder(const Machine& m, std::filesystem::path dir) : Recorder(m, std::move(dir), {}) {}
    Recorder(const Machine& m, std::filesystem::path dir, Options options);

    // At clock syncs and key reads: the screen, when it has been changing for kLongestGapNs
    // without a frame.
    void poll(const Machine& m) override;
    void frame(const Machine& m, std::uint64_t at) override;
    // A scripted key is about to be typed, or the run has ended: writes DIR/NAME.gif (or
    // .apng) of the wait that ends now if the screen changed during it, its last frame the
    // screen as it is, `comment` its GIF comment or PNG text. False with `message` when it
    // cannot be written; `message` also tells of a cut wait.
    bool endWait(const Machine& m, const std::string& name, const std::string& comment,
                 std::string& message) override;

  private:
    // A screen kept as a snapshot, scanned out only when it is written: most screens are
    // replaced or found unchanged before then.
    struct Shown {
        ScreenSnapshot screen;
        std::uint64_t at = 0; // virtual time from which it is shown
        // Gives `s` this one's old snapshot, for the next look to overwrite.
        void take(ScreenSnapshot& s, std::uint64_t time) {
            std::swap(screen, s);
            at = time;
        }
        bool shows(const ScreenSnapshot& s) const { return sameScreen(screen, s); }
    };

    // Takes the screen, if the adapter counted a change since the last look, as a frame
    // from `at`; `waited`: the program waits there.
    void look(const Machine& m, std::uint64_t at, bool waited);
    // The screen as it shows from virtual time `at`; it may be taken. A screen caught while
    // the program draws on gives way to the one where it next waits, if that comes within
    // kLongestGapNs.
    void offer(ScreenSnapshot& screen, std::uint64_t at, bool waited);
    // Writes the frame shown so far, shown until `until`.
    void commitHeld(std::uint64_t until);
    void promotePending();
    void restart(std::uint64_t now);

    std::filesystem::path dir_;
    Options options_;
    std::unique_ptr<RecordingFile> file_;
    ScreenSnapshot seen_; // the latest look
    FrameScanner scanner_;
    RecordedFrame written_; // held_ as the file takes it
    Shown held_;            // shown from held_.at, not yet written (before the first frame:
                            // the screen at the key)
    Shown pending_;         // seen too soon after held_: shown from pending_.at
    bool hasPending_ = false;
    bool heldCaught_ = false, pendingCaught_ = false; // taken while the program drew on
    bool started_ = false;                            // a frame of this wait is held
    std::uint64_t seenChanges_ = 0;                   // the adapter's change count at the last look
    std::uint64_t lastLook_ = 0;                      // at the screen or the change count
    bool changing_ = false; // the count moved since the last look at the screen
    std::uint64_t changingSince_ = 0;
    std::uint64_t start_ = 0;     // of the wait
    std::uint64_t first_ = 0;     // of its first frame
    std::uint64_t lastDelay_ = 0; // how long the frame written last shows
    std::string error_;
};

} // namespace zk
