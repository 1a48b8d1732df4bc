#pragma once
#include <cstdint>

#include "platform/host.h"

namespace zk {

class Machine;

// For --log: stands in front of the real host and, each time a wait ends with a key,
// prints on stderr how long the program drew before it began to wait, how long the wait
// lasted and how often it read the keyboard, which for an animation is its frame rate.
class PaceLog : public Host {
  public:
    explicit PaceLog(Machine& m);
    ~PaceLog() override;
    PaceLog(const PaceLog&) = delete;
    PaceLog& operator=(const PaceLog&) = delete;

    void beforeKeyRead(Machine& m) override;
    std::optional<std::uint64_t> keysQuietUntil(Machine& m) override {
        return real_.keysQuietUntil(m);
    }
    void skippedKeyReads(Machine& m, std::uint64_t count, std::uint64_t first) override;
    void showFatal(Machine& m) override { real_.showFatal(m); }
    void finish(Machine& m) override { real_.finish(m); }

  private:
    Machine& m_;
    Host& real_;
    std::uint64_t firstRead_ = 0;
    std::uint64_t lastKey_ = 0;
    std::uint64_t reads_ = 0;
};

} // namespace zk
