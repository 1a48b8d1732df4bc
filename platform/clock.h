#pragma once
#include <chrono>
#include <cstdint>

namespace zk {

// What each kind of work costs on the period machine, in nanoseconds of virtual time.
struct SpeedProfile {
    std::uint32_t displayAccess = 0; // one read or write of display memory
    std::uint32_t memoryAccess = 0;  // one byte of main memory read or written by a routine
    std::uint32_t pixel = 0;         // one pixel drawn by a statement
    std::uint32_t statement = 0;     // entering a graphics or run-time statement
    std::uint32_t rendererChar = 0;  // the per-character set-up of a renderer
    std::uint32_t trig = 0;          // one sine or cosine
    std::uint32_t rnd = 0;           // one random number
    std::uint32_t call = 0;          // calling a library routine with its arguments
    std::uint32_t keyRead = 0;       // one key read (a polling loop's round)
    std::uint32_t dacWrite = 0;      // one DAC register written or read
    std::uint32_t tickPoll = 0;      // one round of a loop that watches the tick counter

    static SpeedProfile period();
    static SpeedProfile max();
};

class ClockListener {
  public:
    virtual ~ClockListener() = default;
    virtual void onClockSync() = 0;
};

// The machine's one clock. Work advances virtual time by the profile's costs; every
// `syncInterval` of it the listener (the host) gets control to pace, draw and take events.
class Clock {
  public:
    enum class Mode { Virtual, Wall };

    explicit Clock(SpeedProfile profile = SpeedProfile::period(), Mode mode = Mode::Virtual);

    // Virtual time in ns (period mode) or wall time since start (max mode).
    std::uint64_t now() const;
    std::uint64_t work() const { return work_; }
    const SpeedProfile& cost() const { return profile_; }
    Mode mode() const { return mode_; }

    // Adds cost without giving the host a turn: for inner loops.
    void charge(std::uint64_t ns) { work_ += ns; }
    // Adds cost and lets the host run when a sync point is passed.
    void advance(std::uint64_t ns) {
        work_ += ns;
        if (work_ >= nextSync_) sync();
    }
    // Lets the host run now if a sync point has been passed by charged work.
    void poll() {
        if (work_ >= nextSync_) sync();
    }

    // Wall mode: leaves out of the program's time a stretch the host held it still.
    void holdWall(std::chrono::nanoseconds held) { start_ += held; }

    // Runs up to `rounds` rounds of { advance(before); charge(after); } in one step and returns
    // how many ran. It stops after the round in which the listener had its turn, so a caller
    // skipping an idle loop can look again at what the listener may have changed.
    std::uint64_t repeat(std::uint64_t rounds, std::uint64_t before, std::uint64_t after);

    void setListener(ClockListener* listener, std::uint64_t interval);
    ClockListener* listener() const { return listener_; }
    std::uint64_t syncInterval() const { return interval_; }

  private:
    void sync();

    SpeedProfile profile_;
    Mode mode_;
    std::uint64_t work_ = 0;
    std::uint64_t nextSync_ = UINT64_MAX;
    std::uint64_t interval_ = UINT64_MAX;
    ClockListener* listener_ = nullptr;
    std::chrono::steady_clock::time_point start_;
};

// One BIOS timer tick: 65536 / 1193182 s.
inline constexpr std::uint64_t kTickNs = 54925494;

} // namespace zk
