#include "host/common/scripted_input.h"

#include <algorithm>
#include <iostream>

#include "host/common/shots.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

WaitRecording* ScriptedInput::recording(Machine& m) {
    if (!options_.record) return nullptr;
    // The recording starts at the host's first turn: scenes run unseen before it (--scene)
    // are no part of it.
    if (!recorder_) recorder_ = options_.record(m);
    return recorder_.get();
}

void ScriptedInput::record(Machine& m) {
    if (WaitRecording* r = recording(m)) r->poll(m);
}

void ScriptedInput::frame(Machine& m, std::uint64_t at) {
    if (WaitRecording* r = recording(m)) r->frame(m, at);
}

std::optional<std::uint64_t> ScriptedInput::nextKeyAt(const Machine& m) const {
    // Waits count from the latest flush of the keyboard buffer, or from the previous key.
    const std::uint64_t anchor = std::max(m.bios.lastPointerWrite(), lastKeyAt_);
    if (options_.autoNs) return anchor + *options_.autoNs;
    if (next_ < options_.keys.size()) return anchor + options_.keys[next_].waitNs;
    return std::nullopt;
}

std::optional<std::uint64_t> ScriptedInput::quietUntil(Machine& m) {
    if (m.bios.keyWaiting()) return std::nullopt;
    return nextKeyAt(m); // none: a used-up script ends the run at the next read
}

bool ScriptedInput::endRecordedWait(const Machine& m, const std::string& name) {
    if (!recorder_) return true;
    std::string message;
    const bool written = recorder_->endWait(m, name, message);
    if (!message.empty()) std::cerr << message << '\n';
    return written;
}

bool ScriptedInput::shoot(const Machine& m, const std::string& name) {
    if (!options_.shots || shotFailed_) return !shotFailed_;
    std::string error;
    if (writeShot(m, *options_.shots, name, error)) return true;
    std::cerr << "shot not written: " << error << '\n';
    shotFailed_ = true;
    return false;
}

void ScriptedInput::type(Machine& m, Key key) {
    const std::string name = shotName(typed_);
    if (!shoot(m, name)) throw ProgramEnd{1};
    if (!endRecordedWait(m, name)) throw ProgramEnd{1};
    m.bios.typeKey(key);
    lastKeyAt_ = m.clock.now();
    ++typed_;
}

void ScriptedInput::beforeKeyRead(Machine& m) {
    record(m);
    if (m.bios.keyWaiting()) return;
    const auto at = nextKeyAt(m);
    if (!at) {
        std::cerr << "key script used up after " << typed_ << " keys\n";
        throw ProgramEnd{3};
    }
    if (m.clock.now() < *at) return;
    type(m, options_.autoNs ? Key{13, 0x1C} : options_.keys[next_++].key);
}

void ScriptedInput::finish(Machine& m) {
    endRecordedWait(m, "final");
    shoot(m, "final");
}

} // namespace zk
