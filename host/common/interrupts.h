#pragma once

namespace zk {

// While alive, SIGINT and SIGTERM only raise a flag that the host looks at in its turns, so
// either ends a run in every host the same way: unwound to main, the final shot written; and
// SIGXFSZ is ignored, so that a file over the size limit is a failed write like any other.
class InterruptCatcher {
  public:
    InterruptCatcher();
    ~InterruptCatcher();
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

    // A signal has come: the host ends the run with kInterruptedStatus.
    bool raised() const;
};

} // namespace zk
