#pragma once
#include <cstdint>

#include "host/common/interrupts.h"
#include "host/common/run_host.h"
#include "host/common/scripted_input.h"

namespace zk {

// Runs without a display: keys come from a script (or Enter after a delay at every wait),
// time is virtual only, and screenshots go to a directory. Runs are byte-for-byte repeatable.
class HeadlessHost : public RunHost {
  public:
    using Options = ScriptOptions;

    explicit HeadlessHost(Options options);
    // Attached to `m` at once.
    HeadlessHost(Machine& m, Options options);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    void attach(Machine& m) override;
    void detach() override;
    Timeline& timeline() override { return timeline_; }
    // --at: nothing is shot or recorded before virtual time `t`; the frame shown at `t` is
    // written as the shot "at".
    void startAt(std::uint64_t t) override;

    void beforeKeyRead(Machine& m) override;
    std::optional<std::uint64_t> keysQuietUntil(Machine& m) override;
    void frame(Machine& m, std::uint64_t at) override;
    void finish(Machine& m) override;
    void onClockSync() override;
    bool outputFailed() const override;

    int keysTyped() const { return timeline_.input().keysTyped(); }

  private:
    void landed(Machine& m);

    Machine* m_ = nullptr;
    InterruptCatcher interrupts_;
    Timeline timeline_;
    bool atShotDue_ = false;
};

} // namespace zk
