#pragma once
#include <cstdint>

namespace zk {

// How often a paced host (the window, the page) takes its turn.
inline constexpr std::uint64_t kPacedSyncNs = 1'000'000; // every 1 ms of virtual time
inline constexpr std::uint64_t kWallSyncWork = 20'000;   // ... or this much work at max speed

// Holds virtual time to the wall clock, both in ns. A host asks it at its turns how long to
// nap and supplies the nap itself (a sleep, or the browser's turn).
class Pacer {
  public:
    static constexpr std::int64_t kMaxLagNs = 250'000'000; // lag beyond this is forgotten
    // A lead beyond this is time that ran on without the wall clock (scenes skipped at full
    // speed): the wall clock is caught up instead of napped through.
    static constexpr std::int64_t kMaxLeadNs = 1'000'000'000;
    // At max speed a key read with less work than this since the previous one is an idle wait.
    static constexpr std::uint64_t kIdleReadWork = 64;

    struct Naps {
        std::int64_t shortest = 0; // a lead up to this is not worth a nap
        std::int64_t longest = 0;  // one nap at most this long
        // A still screen may run this far ahead, in naps as long (0: as any screen).
        std::int64_t still = 0;
    };

    Pacer(Naps naps, std::uint64_t virtualNow, std::uint64_t wallNow);

    // How long to nap now; 0 to run on. Lag that cannot be made up is forgotten first, and
    // a lead too long for naps rebased.
    std::uint64_t napFor(std::uint64_t virtualNow, std::uint64_t wallNow, bool still = false);
    // A key was typed: the machine answers at once, keeping no lead.
    void dropLead(std::uint64_t virtualNow, std::uint64_t wallNow);
    // The machine was held still (paused) for this much wall time.
    void hold(std::uint64_t wallNs) { wallBase_ += wallNs; }
    // From here on virtual and wall time run together again (after a jump in virtual time).
    void rebase(std::uint64_t virtualNow, std::uint64_t wallNow);
    // From here on virtual time runs `rate` times as fast as wall time.
    void setRate(unsigned rate, std::uint64_t virtualNow, std::uint64_t wallNow);

    // At max speed, at every key read: whether it is an idle wait, to be napped through.
    bool idleKeyRead(std::uint64_t work, bool keyWaiting);

  private:
    std::int64_t ahead(std::uint64_t virtualNow, std::uint64_t wallNow) const;

    Naps naps_;
    std::uint64_t virtualBase_;
    std::uint64_t wallBase_;
    std::uint64_t lastKeyReadWork_ = 0;
    unsigned rate_ = 1;
};

} // namespace zk
