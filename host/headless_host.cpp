#include "host/headless_host.h"

#include <algorithm>
#include <csignal>
#include <iostream>

#include "host/shots.h"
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

HeadlessHost::HeadlessHost(Machine& m, Options options) : m_(m), options_(std::move(options)) {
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

void HeadlessHost::type(Machine& m, Key key) {
    if (options_.shots) {
        std::string error;
        if (!writeShot(m, *options_.shots, shotName(typed_), error)) std::cerr << error << '\n';
    }
    m.bios.typeKey(key);
    lastKeyAt_ = m.clock.now();
    ++typed_;
}

void HeadlessHost::beforeKeyRead(Machine& m) {
    if (g_interrupted) throw ProgramEnd{0};
    if (m.bios.keyWaiting()) return;
    // Waits count from the latest flush of the keyboard buffer, or from the previous key.
    const std::uint64_t anchor = std::max(m.bios.lastPointerWrite(), lastKeyAt_);
    const std::uint64_t now = m.clock.now();
    if (options_.autoNs) {
        if (now >= anchor + *options_.autoNs) type(m, Key{13, 0x1C});
        return;
    }
    if (next_ >= options_.keys.size()) {
        std::cerr << "key script used up after " << typed_ << " keys\n";
        throw ProgramEnd{3};
    }
    const ScriptedKey& k = options_.keys[next_];
    if (now >= anchor + k.waitNs) {
        ++next_;
        type(m, k.key);
    }
}

std::optional<std::uint64_t> HeadlessHost::keysQuietUntil(Machine& m) {
    if (g_interrupted || m.bios.keyWaiting()) return std::nullopt;
    const std::uint64_t anchor = std::max(m.bios.lastPointerWrite(), lastKeyAt_);
    if (options_.autoNs) return anchor + *options_.autoNs;
    // A used-up script ends the run at the next read.
    if (next_ >= options_.keys.size()) return std::nullopt;
    return anchor + options_.keys[next_].waitNs;
}

void HeadlessHost::finish(Machine& m) {
    if (!options_.shots) return;
    std::string error;
    if (!writeShot(m, *options_.shots, "final", error)) std::cerr << error << '\n';
}

} // namespace zk
