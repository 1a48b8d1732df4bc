#include "host/common/headless_host.h"

#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

namespace {
constexpr std::uint64_t kSyncInterval = 10'000'000; // 10 ms of virtual time
} // namespace

HeadlessHost::HeadlessHost(Machine& m, Options options) : m_(m), script_(std::move(options)) {
    m_.clock.setListener(this, kSyncInterval);
}

HeadlessHost::~HeadlessHost() {
    m_.clock.setListener(nullptr, 0);
}

void HeadlessHost::onClockSync() {
    if (interrupts_.raised()) throw ProgramEnd{kInterruptedStatus};
    script_.record(m_);
}

void HeadlessHost::beforeKeyRead(Machine& m) {
    if (interrupts_.raised()) throw ProgramEnd{kInterruptedStatus};
    script_.beforeKeyRead(m);
}

std::optional<std::uint64_t> HeadlessHost::keysQuietUntil(Machine& m) {
    if (interrupts_.raised()) return std::nullopt;
    return script_.quietUntil(m);
}

void HeadlessHost::finish(Machine& m) {
    script_.finish(m);
}

} // namespace zk
