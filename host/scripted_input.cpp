#include "host/scripted_input.h"

#include <algorithm>
#include <iostream>

#include "host/shots.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

void ScriptedInput::type(Machine& m, Key key) {
    if (options_.shots) {
        std::string error;
        if (!writeShot(m, *options_.shots, shotName(typed_), error)) std::cerr << error << '\n';
    }
    m.bios.typeKey(key);
    lastKeyAt_ = m.clock.now();
    ++typed_;
}

void ScriptedInput::beforeKeyRead(Machine& m) {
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

void ScriptedInput::finish(const Machine& m) const {
    if (!options_.shots) return;
    std::string error;
    if (!writeShot(m, *options_.shots, "final", error)) std::cerr << error << '\n';
}

} // namespace zk
