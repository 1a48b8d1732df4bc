/*
 * Records the keys, chapters and frames of a run as they come, and writes the keys back as a key
 * script. Each key's wait counts from the later of the last pointer write and the last key, so
 * keyRead() depends on the entries before it. cutAfter() drops the tail of all three lists, and
 * recording can go on from there.
 */
#include "host/common/journal.h"

#include <algorithm>

#include "platform/machine.h"

namespace zk {

void Journal::keyRead(const Machine& m, std::uint64_t at, const Key* taken) {
    if (!taken) return;
    // Whole ms, rounded down: nothing read the keyboard between the anchor plus this wait and
    // the read that took the key, or the key would have been typed there.
    const std::uint64_t anchor = std::max(m.bios.lastPointerWrite(), lastKeyAt());
    // An anchor at 1,200,000,000 ns and a read at 1,700,900,000 give 500,000,000, which script()
    // writes as wait:500.
    const std::uint64_t waitNs = (at - anchor) / 1'000'000 * 1'000'000;
    keys_.push_back({{*taken, waitNs, keyName(*taken)}, at, typing_.value_or(Origin::Other)});
    typing_.reset();
}

void Journal::frame(const Machine& m, std::uint64_t at) {
    frames_.push_back(at);
    lastFrameChanges_ = m.vga.changes();
    // Chapters still without a frame are the newest ones, so the walk back stops at the first that
    // has one.
    for (auto c = chapters_.rbegin(); c != chapters_.rend() && !c->firstFrame; ++c)
        c->firstFrame = at;
}

void Journal::chapter(const Machine& m, int number, std::string_view name) {
    chapters_.push_back({number, std::string(name), m.clock.now()});
}

const Journal::Chapter* Journal::chapterAt(std::uint64_t t) const {
    const Chapter* found = nullptr;
    // The last match wins, which relies on the chapters being in order of time.
    for (const Chapter& c : chapters_)
        if (c.at < t) found = &c;
    return found;
}

void Journal::cutAfter(std::uint64_t t) {
    std::erase_if(keys_, [t](const Entry& e) { return e.at > t; });
    std::erase_if(chapters_, [t](const Chapter& c) { return c.at > t; });
    // An empty firstFrame compares less than any time and is left alone; a chapter kept without
    // its frame takes the next one that comes.
    for (Chapter& c : chapters_)
        if (c.firstFrame > t) c.firstFrame.reset();
    std::erase_if(frames_, [t](std::uint64_t at) { return at > t; });
}

std::optional<std::string> Journal::unscriptable() const {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const ScriptedKey& key = keys_[i].key;
        if (key.waitNs <= kLongestWaitMs * 1'000'000) continue;
        return "the wait of " + std::to_string(key.waitNs / 1'000'000) + " ms before key " +
               std::to_string(i + 1) + " (" + key.name + ") is longer than the 24 hours a key " +
               "script holds";
    }
    return std::nullopt;
}

std::string Journal::script(const ScriptedKey* then) const {
    std::string out;
    const auto add = [&out](const ScriptedKey& key) {
        if (!out.empty()) out += ',';
        if (key.waitNs > 0) out += "wait:" + std::to_string(key.waitNs / 1'000'000) + ',';
        out += key.name;
    };
    for (const Entry& e : keys_) add(e.key);
    if (then) add(*then);
    return out;
}

} // namespace zk
