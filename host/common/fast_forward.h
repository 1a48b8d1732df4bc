#pragma once
#include "platform/clock.h"
#include "platform/host.h"

namespace zk {

class Machine;

// While alive, the machine runs unseen and unpaced, with Enter typed at every key read:
// for reaching a later scene with every piece of state as it would have been.
class FastForward : public Host {
  public:
    explicit FastForward(Machine& m);
    ~FastForward() override;
    FastForward(const FastForward&) = delete;
    FastForward& operator=(const FastForward&) = delete;

    void beforeKeyRead(Machine& m) override;

  private:
    Machine& m_;
    Host& real_;
    ClockListener* listener_;
    std::uint64_t interval_;
};

} // namespace zk
