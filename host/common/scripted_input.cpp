/*
 * Decides at each key read whether a key is due, and types it. next picks the candidate from the
 * chase, the pending list, the automatic Enter and the viewer's keys, with due times counted from
 * anchor; beforeKeyRead compares that time with the clock, and type writes the outputs before the
 * key goes in. quietUntil uses the same choice to tell how far a wait may jump. restart must run
 * before a fresh machine is used, since the queues and the recorder belong to one run.
 */
#include "host/common/scripted_input.h"

#include <algorithm>
#include <iostream>

#include "host/common/shots.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

namespace {
constexpr Key kEnter{13, 0x1C};
constexpr std::uint64_t kMs = 1'000'000;
} // namespace

ScriptedInput::ScriptedInput(ScriptOptions options, Journal& journal)
    : options_(std::move(options)), journal_(journal) {
    restart({});
}

// Keys of script origin in the replay count as used: with five entries, three of them from the
// script, the list holds those five and then the script from index 3. Automatic Enters have script
// origin too, so the count may pass the end of the script, and then nothing is added.
void ScriptedInput::restart(const std::vector<Journal::Entry>& replay) {
    pending_.clear();
    std::size_t fromScript = 0;
    for (const Journal::Entry& e : replay) {
        pending_.push_back({e.key, e.origin});
        if (e.origin == Journal::Origin::Script) ++fromScript;
    }
    for (std::size_t i = fromScript; i < options_.keys.size(); ++i)
        pending_.push_back({options_.keys[i], Journal::Origin::Script});
    next_ = 0;
    pressed_.clear();
    scriptTyped_ = 0;
    recorder_.reset();
    chaseFrom_.reset();
}

void ScriptedInput::viewerKey(const Machine& m, Key key) {
    pressed_.push_back({key, m.clock.now()});
}

void ScriptedInput::record(Machine& m) {
    if (!options_.record || quiet_) return;
    // The recording starts at the host's first turn that is shown: scenes run unseen before
    // it (--scene, --at) are no part of it.
    if (!recorder_) recorder_ = options_.record(m);
    recorder_->poll(m);
}

std::uint64_t ScriptedInput::anchor(const Machine& m) const {
    // Waits count from the latest flush of the keyboard buffer, or from the previous key.
    return std::max(m.bios.lastPointerWrite(), journal_.lastKeyAt());
}

// Rounds the wait up to a whole ms: anchor 5,300,000 and since 7,000,000 are 1,700,000 apart,
// which becomes 2,000,000, so the key is due at 7,300,000. A since before the anchor gives the
// anchor itself.
std::uint64_t ScriptedInput::onTheMs(std::uint64_t anchor, std::uint64_t since) {
    const std::uint64_t after = std::max(since, anchor) - anchor;
    return anchor + (after + kMs - 1) / kMs * kMs;
}

std::optional<ScriptedInput::Next> ScriptedInput::next(const Machine& m) {
    const std::uint64_t from = anchor(m);
    using From = Next::From;
    // A chase goes before all other keys and leaves them queued; its origin keeps it out of the
    // shots and the script count.
    if (chaseFrom_)
        return Next{From::Chase, onTheMs(from, *chaseFrom_), kEnter, Journal::Origin::Other};
    std::optional<Next> found;
    if (next_ < pending_.size()) {
        const Pending& p = pending_[next_];
        found = Next{From::Pending, from + p.key.waitNs, p.key.key, p.origin};
    } else if (options_.autoNs) {
        // Reached only when the pending keys are used up; with script origin, these Enters get
        // shots and numbers as well.
        found = Next{From::Auto, from + *options_.autoNs, kEnter, Journal::Origin::Script};
    }
    // A key pressed before a flush is gone, as from the keyboard buffer.
    while (!pressed_.empty() && pressed_.front().at < m.bios.lastPointerWrite())
        pressed_.pop_front();
    if (!pressed_.empty()) {
        const std::uint64_t due = onTheMs(from, pressed_.front().at);
        // On a tie the pending or automatic key goes first.
        if (!found || due < found->due)
            found = Next{From::Pressed, due, pressed_.front().key, Journal::Origin::Viewer};
    }
    return found;
}

std::optional<std::uint64_t> ScriptedInput::quietUntil(Machine& m) {
    if (m.bios.keyWaiting()) return std::nullopt;
    const auto key = next(m);
    // A used-up script ends the run at the next read; a viewer may type at any time.
    if (!key) return std::nullopt;
    // Comes after the early returns, so the recording is told of a jump only when one is offered.
    if (recorder_) recorder_->beforeJump(m);
    return key->due;
}

bool ScriptedInput::endRecordedWait(const Machine& m, const std::string& name,
                                    const ThenKey& then) {
    if (!recorder_) return true;
    std::string message;
    const bool written =
        recorder_->endWait(m, name, provenanceLine(options_.version, m, journal_, then), message);
    // The message is printed whatever the result, as it may come with a success too.
    if (!message.empty()) std::cerr << message << '\n';
    return written;
}

bool ScriptedInput::shoot(const Machine& m, const std::string& name, const ThenKey& then) {
    // After one failure no further shot is tried and each call returns false.
    if (!options_.shots || shotFailed_) return !shotFailed_;
    std::string error;
    if (writeShot(m, *options_.shots, name, error, provenance(options_.version, m, journal_, then)))
        return true;
    std::cerr << "shot not written: " << error << '\n';
    shotFailed_ = true;
    return false;
}

void ScriptedInput::type(Machine& m, const Next& key) {
    if (key.origin == Journal::Origin::Script) {
        if (!quiet_) {
            const std::string name = shotName(scriptTyped_);
            // Rounded down, as the read may come after the due time: 2,400,000 ns since the anchor
            // is written as 2 ms.
            const std::uint64_t wait = (m.clock.now() - anchor(m)) / kMs * kMs;
            const ThenKey then{ThenKey::Kind::Next, {key.key, wait, keyName(key.key)}};
            if (!shoot(m, name, then)) throw ProgramEnd{1};
            if (!endRecordedWait(m, name, then)) throw ProgramEnd{1};
        }
        // Counted in quiet runs too, so that shots after a seek keep the numbers they would have
        // had.
        ++scriptTyped_;
    }
    // Only the source that supplied the key moves on; automatic and chase Enters have no queue.
    if (key.from == Next::From::Pending) ++next_;
    if (key.from == Next::From::Pressed) pressed_.pop_front();
    journal_.typing(key.origin);
    m.bios.typeKey(key.key);
}

void ScriptedInput::beforeKeyRead(Machine& m) {
    record(m);
    if (m.bios.keyWaiting()) return;
    const auto key = next(m);
    if (!key) {
        if (!options_.scripted) return;
        std::cerr << "key script used up after " << scriptTyped_ << " keys\n";
        throw ProgramEnd{3};
    }
    if (m.clock.now() < key->due) return;
    type(m, *key);
}

// Kind Nothing ends the key script with the last key typed, as no read follows.
void ScriptedInput::finish(Machine& m) {
    const ThenKey ended{ThenKey::Kind::Nothing};
    endRecordedWait(m, "final", ended);
    shoot(m, "final", ended);
}

} // namespace zk
