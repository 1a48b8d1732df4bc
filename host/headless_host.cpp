#include "host/headless_host.h"

#include <csignal>

#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

namespace {
// The one piece of process-wide state: a signal handler can do nothing else.
volatile std::sig_atomic_t g_interrupted = 0;
extern "C" void onInterrupt(int) {
    g_interrupted = 1;
}
constexpr std::uint64_t kSyncInterval = 10'000'000; // 10 ms of virtual time
} // namespace

HeadlessHost::HeadlessHost(Machine& m, Options options) : m_(m), script_(std::move(options)) {
    g_interrupted = 0;
    std::signal(SIGINT, onInterrupt);
    m_.clock.setListener(this, kSyncInterval);
}

HeadlessHost::~HeadlessHost() {
    m_.clock.setListener(nullptr, 0);
    std::signal(SIGINT, SIG_DFL);
}

void HeadlessHost::onClockSync() {
    if (g_interrupted) throw ProgramEnd{0};
}

void HeadlessHost::beforeKeyRead(Machine& m) {
    if (g_interrupted) throw ProgramEnd{0};
    script_.beforeKeyRead(m);
}

void HeadlessHost::finish(Machine& m) {
    script_.finish(m);
}

} // namespace zk
