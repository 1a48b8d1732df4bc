#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/key_script.h"
#include "platform/host.h"

namespace zk {

// Every key that reached the program, with the wait before it as a key script writes it,
// where each chapter began and when each frame came. Typed again as a key script, the keys give the
// same run: each was typed at the first key read at least its wait after its anchor (the latest
// flush of the keyboard buffer, or the previous key), which is how a script types.
class Journal : public RunWatcher {
  public:
    // Who typed a key.
    enum class Origin {
        Script, // the key script or --auto
        Viewer, // a person at the window or the page
        Other,  // the run itself: Enter at every wait to reach a scene
    };
    struct Entry {
        ScriptedKey key; // the key and its wait, in whole ms
        std::uint64_t at = 0;
        Origin origin = Origin::Other;
    };
    struct Chapter {
        int number = 0;
        std::string name;
        std::uint64_t at = 0;
        // The first frame shown after it began, of a later chapter should it show none. A
        // frame may come at the very time a chapter begins and still be the one before's:
        // the screen it ended on, where the key that began this one was typed.
        std::optional<std::uint64_t> firstFrame{};
        // Its first frame, else its start.
        std::uint64_t shownFrom() const { return firstFrame.value_or(at); }
    };

    // The next key the program takes was typed by `origin` (else it counts as Other).
    void typing(Origin origin) { typing_ = origin; }

    void keyRead(const Machine& m, std::uint64_t at, const Key* taken) override;
    void frame(const Machine& m, std::uint64_t at) override;
    void chapter(const Machine& m, int number, std::string_view name) override;

    const std::vector<Entry>& keys() const { return keys_; }
    const std::vector<Chapter>& chapters() const { return chapters_; }
    const std::vector<std::uint64_t>& frames() const { return frames_; }
    // The adapter's change count at the latest frame: while it holds, the screen shows that
    // frame.
    std::uint64_t lastFrameChanges() const { return lastFrameChanges_; }
    // Virtual time of the latest key taken (0 before the first).
    std::uint64_t lastKeyAt() const { return keys_.empty() ? 0 : keys_.back().at; }
    // The chapter whose screens show at virtual time `t`, if one has begun before it: at the
    // very time a chapter begins the screen is still the one before's.
    const Chapter* chapterAt(std::uint64_t t) const;
    // Forgets what came after virtual time `t`.
    void cutAfter(std::uint64_t t);
    // The keys as a key script ("wait:500,enter,..."), and `then` after them.
    std::string script(const ScriptedKey* then = nullptr) const;
    // Why script() would not read back, if it would not: a key script waits at most
    // kLongestWaitMs before a key, and a session left at a key read for longer cannot be
    // replayed by one.
    std::optional<std::string> unscriptable() const;

  private:
    std::vector<Entry> keys_;
    std::vector<Chapter> chapters_;
    std::vector<std::uint64_t> frames_;
    std::uint64_t lastFrameChanges_ = 0;
    std::optional<Origin> typing_;
};

} // namespace zk
