#pragma once
#include <cstdint>

#include "platform/host.h"

namespace zk {

class Machine;

// For --log: watches the key reads and, each time a wait ends with a key, prints on stderr
// how long the program drew before it began to wait, how long the wait lasted and how often
// it read the keyboard, which for an animation is its frame rate.
class PaceLog : public RunWatcher {
  public:
    explicit PaceLog(Machine& m);
    ~PaceLog() override;
    PaceLog(const PaceLog&) = delete;
    PaceLog& operator=(const PaceLog&) = delete;

    void keyRead(const Machine& m, std::uint64_t at, const Key* taken) override;
    void keyReadsSkipped(const Machine& m, std::uint64_t count, std::uint64_t first) override;

  private:
    Machine& m_;
    std::uint64_t firstRead_ = 0;
    std::uint64_t lastKey_ = 0;
    std::uint64_t reads_ = 0;
};

} // namespace zk
