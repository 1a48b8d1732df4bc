#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/key_script.h"
#include "host/recorder.h"
#include "platform/clock.h"
#include "platform/host.h"

namespace zk {

// Runs without a display: keys come from a script (or Enter after a delay at every wait),
// time is virtual only, and screenshots go to a directory. Runs are byte-for-byte repeatable.
class HeadlessHost : public Host, public ClockListener {
  public:
    struct Options {
        std::vector<ScriptedKey> keys;
        std::optional<std::uint64_t> autoNs;         // --auto: Enter after this long at every wait
        std::optional<std::filesystem::path> shots;  // an existing, writable directory
        std::optional<std::filesystem::path> record; // --record: a GIF of each wait
    };

    HeadlessHost(Machine& m, Options options);
    ~HeadlessHost() override;

    void beforeKeyRead(Machine& m) override;
    void finish(Machine& m) override;
    void onClockSync() override;
    bool outputFailed() const override { return shotFailed_; }

    int keysTyped() const { return typed_; }

  private:
    void type(Machine& m, Key key);
    // Writes shot NAME when shots are wanted; false once one could not be written.
    bool shoot(Machine& m, const std::string& name);
    void record(Machine& m);
    // False when the recording could not be written (the run then ends with status 1).
    bool endRecordedWait(Machine& m, const std::string& name);

    Machine& m_;
    Options options_;
    std::size_t next_ = 0;
    int typed_ = 0;
    std::uint64_t lastKeyAt_ = 0;
    std::unique_ptr<Recorder> recorder_;
    bool shotFailed_ = false;
};

} // namespace zk
