/*
 * Takes over a machine's host and clock listener for the object's lifetime, answers key waits with
 * Enter, and restores both at the end.
 */
#include "host/common/fast_forward.h"

#include "platform/machine.h"

namespace zk {

FastForward::FastForward(Machine& m)
    : m_(m), real_(m.host()), listener_(m.clock.listener()), interval_(m.clock.syncInterval()) {
    m_.clock.setListener(nullptr, 0);
    m_.setHost(this);
}

FastForward::~FastForward() {
    m_.setHost(&real_);
    m_.clock.setListener(listener_, interval_);
}

void FastForward::beforeKeyRead(Machine& m) {
    if (!m.bios.keyWaiting()) m.bios.typeKey(Key{13, 0x1C});
}

} // namespace zk
