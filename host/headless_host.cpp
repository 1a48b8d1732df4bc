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
    // Both end the run the same way: unwound to main, the final shot written.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    m_.clock.setListener(this, kSyncInterval);
}

HeadlessHost::~HeadlessHost() {
    m_.clock.setListener(nullptr, 0);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

void HeadlessHost::onClockSync() {
    if (g_interrupted) throw ProgramEnd{kInterruptedStatus};
    record(m_);
}

void HeadlessHost::record(Machine& m) {
    if (!options_.record) return;
    // The recording starts at the host's first turn: scenes run unseen before it (--scene)
    // are no part of it.
    if (!recorder_) recorder_ = std::make_unique<Recorder>(m, *options_.record);
    recorder_->poll(m);
}

bool HeadlessHost::endRecordedWait(Machine& m, const std::string& name) {
    if (!recorder_) return true;
    std::string message;
    const bool written = recorder_->endWait(m, name, message);
    if (!message.empty()) std::cerr << message << '\n';
    return written;
}

bool HeadlessHost::shoot(Machine& m, const std::string& name) {
    if (!options_.shots || shotFailed_) return !shotFailed_;
    std::string error;
    if (writeShot(m, *options_.shots, name, error)) return true;
    std::cerr << "shot not written: " << error << '\n';
    shotFailed_ = true;
    return false;
}

void HeadlessHost::type(Machine& m, Key key) {
    if (!shoot(m, shotName(typed_))) throw ProgramEnd{1};
    if (!endRecordedWait(m, shotName(typed_))) throw ProgramEnd{1};
    m.bios.typeKey(key);
    lastKeyAt_ = m.clock.now();
    ++typed_;
}

void HeadlessHost::beforeKeyRead(Machine& m) {
    if (g_interrupted) throw ProgramEnd{kInterruptedStatus};
    record(m);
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

void HeadlessHost::finish(Machine& m) {
    endRecordedWait(m, "final");
    shoot(m, "final");
}

} // namespace zk
