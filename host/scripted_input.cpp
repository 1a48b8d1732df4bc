/*
 * Types a key script by virtual time: a key is due once its wait has run from an anchor, the later
 * of the BIOS's last pointer write and the last scripted key. beforeKeyRead types what is due,
 * while quietUntil tells in advance when that will be, so both must compute the anchor and the due
 * time alike. Before a key goes in, its shot is written and the recorded wait is closed.
 */
#include "host/scripted_input.h"

#include <algorithm>
#include <iostream>

#include "host/shots.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

void ScriptedInput::record(Machine& m) {
    if (!options_.record) return;
    // The recording starts at the host's first turn: scenes run unseen before it (--scene)
    // are no part of it.
    if (!recorder_) recorder_ = options_.record(m);
    if (watchOnly_)
        recorder_->watch(m);
    else
        recorder_->poll(m);
}

std::optional<std::uint64_t> ScriptedInput::quietUntil(Machine& m) {
    if (m.bios.keyWaiting()) return std::nullopt;
    const std::uint64_t anchor = std::max(m.bios.lastPointerWrite(), lastKeyAt_);
    std::uint64_t until = 0;
    if (options_.autoNs) {
        // An automatic wait takes precedence over the script, as in beforeKeyRead. With the anchor
        // at 5,000,000 and a wait of 2,000,000 the screen is quiet until 7,000,000, the first time
        // at which the key is typed.
        until = anchor + *options_.autoNs;
    } else if (next_ < options_.keys.size()) {
        until = anchor + options_.keys[next_].waitNs;
    } else {
        return std::nullopt; // a used-up script ends the run at the next read
    }
    if (recorder_) {
        if (watchOnly_)
            recorder_->watch(m);
        else
            recorder_->beforeJump(m);
    }
    return until;
}

bool ScriptedInput::endRecordedWait(const Machine& m, const std::string& name) {
    // The recorder exists only after record() has run with recording on; without one there is
    // nothing to fail.
    if (!recorder_) return true;
    std::string message;
    const bool written = recorder_->endWait(m, name, message);
    if (!message.empty()) std::cerr << message << '\n';
    return written;
}

bool ScriptedInput::shoot(const Machine& m, const std::string& name) {
    // After one failed write no other is tried and each later call reports failure; with no shot
    // directory the answer is true.
    if (!options_.shots || shotFailed_) return !shotFailed_;
    std::string error;
    if (writeShot(m, *options_.shots, name, error)) return true;
    std::cerr << "shot not written: " << error << '\n';
    shotFailed_ = true;
    return false;
}

void ScriptedInput::type(Machine& m, Key key) {
    // Both must come before typeKey and ++typed_: they capture the screen the key answers and
    // share one name, "000" for the first key.
    if (!shoot(m, shotName(typed_))) throw ProgramEnd{1};
    if (!endRecordedWait(m, shotName(typed_))) throw ProgramEnd{1};
    m.bios.typeKey(key);
    lastKeyAt_ = m.clock.now();
    ++typed_;
}

void ScriptedInput::beforeKeyRead(Machine& m) {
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

void ScriptedInput::finish(Machine& m) {
    endRecordedWait(m, "final");
    shoot(m, "final");
}

} // namespace zk
