#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "host/image/gif_writer.h"
#include "host/record/recorded_frame.h"
#include "host/record/wait_recording.h"
#include "platform/scanout.h"

namespace zk {

class Machine;

// --record: an animated GIF of what the screen showed during each wait between scripted
// keys. Frames are stamped in virtual time when the screen is seen to have changed, at most
// one per kFrameNs, and written as they come, so memory stays a few screens whatever the
// length of a wait. A wait longer than the limit is recorded for its first part only.
class Recorder : public WaitRecording {
  public:
    static constexpr std::uint64_t kFrameNs = 20'000'000;        // at most 50 frames a second
    static constexpr std::uint64_t kLimitNs = 30'000'000'000ull; // of one wait

    Recorder(const Machine& m, std::filesystem::path dir, std::uint64_t limitNs = kLimitNs);

    // Where virtual time passes (clock syncs, key reads): looks at the screen when a frame is
    // due and the adapter has counted a change since the last look.
    void poll(const Machine& m) override;
    // Right before virtual time jumps over a stretch in which the screen cannot change.
    void beforeJump(const Machine& m) override;
    // A scripted key is about to be typed, or the run has ended: writes DIR/NAME.gif of the
    // wait that ends now if the screen changed during it, its last frame the screen as it is,
    // `comment` its GIF comment. False with `message` when it cannot be written; `message`
    // also tells of a cut wait.
    bool endWait(const Machine& m, const std::string& name, const std::string& comment,
                 std::string& message) override;

  private:
    bool due(std::uint64_t now) const;
    // The screen as it shows at virtual time `now`; its pixels may be taken.
    void offer(ScreenImage& image, std::uint64_t now);
    // Scans the screen if the adapter counted a change since the last look.
    void lookIfChanged(const Machine& m);
    // Writes the frame shown so far, shown until `until`.
    void commitHeld(std::uint64_t until);
    void promotePending();
    void restart(std::uint64_t now);

    std::filesystem::path dir_;
    std::uint64_t limitNs_;
    ScreenImage scan_;
    RecordedFrame held_;    // shown from held_.at, not yet written
    RecordedFrame pending_; // seen too soon after held_: shown from pending_.at
    RecordedFrame canvas_;  // what the GIF shows after its last written frame
    std::vector<std::uint8_t> rectPixels_;
    bool hasPending_ = false;
    bool changed_ = false;
    std::uint64_t seenChanges_ = 0; // the adapter's change count at the last look
    int canvasRows_ = 0;            // rows the written frames have covered
    std::uint64_t start_ = 0;
    GifWriter gif_;
    std::string error_;
};

} // namespace zk
