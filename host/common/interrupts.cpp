#include "host/common/interrupts.h"

#include <csignal>

namespace zk {

namespace {
// The one piece of process-wide state: a signal handler can do nothing else.
volatile std::sig_atomic_t g_interrupted = 0;
extern "C" void onInterrupt(int) {
    g_interrupted = 1;
}
} // namespace

InterruptCatcher::InterruptCatcher() {
    g_interrupted = 0;
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    // A file past the size limit (ulimit -f) then fails its write, and the run reports it as
    // it does a full disk, instead of dying with its temporaries left behind.
    std::signal(SIGXFSZ, SIG_IGN);
}

InterruptCatcher::~InterruptCatcher() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGXFSZ, SIG_DFL);
}

bool InterruptCatcher::raised() const {
    return g_interrupted != 0;
}

} // namespace zk
