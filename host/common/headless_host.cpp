/*
 * Hands key reads, frames and clock syncs to the timeline, which does the work, adding a check for
 * interrupts and one shot due at a chosen start time. A clock sync carries no machine, so the host
 * keeps a pointer to the attached one for it; attaching and detaching set and clear that pointer
 * together with the clock's listener.
 */
#include "host/common/headless_host.h"

#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

namespace {
constexpr std::uint64_t kSyncInterval = 10'000'000; // 10 ms of virtual time
} // namespace

HeadlessHost::HeadlessHost(Options options) : timeline_(std::move(options)) {
    timeline_.onLanded([this](Machine& m) { landed(m); });
}

HeadlessHost::HeadlessHost(Machine& m, Options options) : HeadlessHost(std::move(options)) {
    attach(m);
}

HeadlessHost::~HeadlessHost() {
    if (m_) detach();
}

void HeadlessHost::attach(Machine& m) {
    m_ = &m;
    timeline_.attach(m);
    m.clock.setListener(this, kSyncInterval);
}

void HeadlessHost::detach() {
    m_->clock.setListener(nullptr, 0);
    timeline_.detach(*m_);
    m_ = nullptr;
}

void HeadlessHost::startAt(std::uint64_t t) {
    timeline_.startAt(t);
    atShotDue_ = true;
}

void HeadlessHost::landed(Machine& m) {
    if (!atShotDue_) return;
    // The screen at the moment is the latest frame, not a half-drawn one.
    if (!timeline_.showsFrame(m)) timeline_.backToLatestFrame(m);
    // Cleared before the shot, so that a failure thrown below leaves finish() nothing to shoot
    // again.
    atShotDue_ = false;
    if (!timeline_.input().shoot(m, "at")) throw ProgramEnd{1};
}

void HeadlessHost::onClockSync() {
    if (interrupts_.raised()) throw ProgramEnd{kInterruptedStatus};
    timeline_.hostTurn(*m_);
}

void HeadlessHost::beforeKeyRead(Machine& m) {
    if (interrupts_.raised()) throw ProgramEnd{kInterruptedStatus};
    timeline_.beforeKeyRead(m);
}

std::optional<std::uint64_t> HeadlessHost::keysQuietUntil(Machine& m) {
    // Does not throw as the two calls above do: it names no quiet time, and the next sync or key
    // read ends the run.
    if (interrupts_.raised()) return std::nullopt;
    return timeline_.quietUntil(m);
}

void HeadlessHost::frame(Machine& m, std::uint64_t at) {
    timeline_.frame(m, at);
}

void HeadlessHost::finish(Machine& m) {
    if (atShotDue_) landed(m); // the run ended before the moment: its last screen
    timeline_.input().finish(m);
}

bool HeadlessHost::outputFailed() const {
    return timeline_.input().outputFailed();
}

} // namespace zk
