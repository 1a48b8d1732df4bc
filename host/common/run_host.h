#pragma once
#include <cstdint>

#include "host/common/timeline.h"
#include "platform/clock.h"
#include "platform/host.h"

namespace zk {

class Machine;

// A host the program can hand a fresh machine, as a seek rebuilds one: the host and its
// timeline outlive the machines of a run.
class RunHost : public Host, public ClockListener {
  public:
    virtual void attach(Machine& m) = 0;
    virtual void detach() = 0;
    virtual Timeline& timeline() = 0;
    // --at: the run is shown from virtual time `t` on.
    virtual void startAt(std::uint64_t t) { timeline().startAt(t); }
};

} // namespace zk
