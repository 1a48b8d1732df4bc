#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/key_script.h"
#include "platform/clock.h"
#include "platform/host.h"

namespace zk {

// Runs without a display: keys come from a script (or Enter after a delay at every wait),
// time is virtual only, and screenshots go to a directory. Runs are byte-for-byte repeatable.
class HeadlessHost : public Host, public ClockListener {
  public:
    struct Options {
        std::vector<ScriptedKey> keys;
        std::optional<std::uint64_t> autoNs; // --auto: Enter after this long at every wait
        std::optional<std::filesystem::path> shots;
    };

    HeadlessHost(Machine& m, Options options);
    ~HeadlessHost() override;

    void beforeKeyRead(Machine& m) override;
    std::optional<std::uint64_t> keysQuietUntil(Machine& m) override;
    void finish(Machine& m) override;
    void onClockSync() override;

    int keysTyped() const { return typed_; }

  private:
    void type(Machine& m, Key key);

    Machine& m_;
    Options options_;
    std::size_t next_ = 0;
    int typed_ = 0;
    std::uint64_t lastKeyAt_ = 0;
};

} // namespace zk
