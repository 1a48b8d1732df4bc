#pragma once
#include "host/common/interrupts.h"
#include "host/common/scripted_input.h"
#include "platform/clock.h"
#include "platform/host.h"

namespace zk {

// Runs without a display: keys come from a script (or Enter after a delay at every wait),
// time is virtual only, and screenshots go to a directory. Runs are byte-for-byte repeatable.
class HeadlessHost : public Host, public ClockListener {
  public:
    using Options = ScriptOptions;

    HeadlessHost(Machine& m, Options options);
    ~HeadlessHost() override;

    void beforeKeyRead(Machine& m) override;
    std::optional<std::uint64_t> keysQuietUntil(Machine& m) override;
    void finish(Machine& m) override;
    void frame(Machine& m, std::uint64_t at) override { script_.frame(m, at); }
    void onClockSync() override;
    bool outputFailed() const override { return script_.outputFailed(); }

    int keysTyped() const { return script_.keysTyped(); }

  private:
    Machine& m_;
    InterruptCatcher interrupts_;
    ScriptedInput script_;
};

} // namespace zk
