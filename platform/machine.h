#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/basic.h"
#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/memory.h"
#include "platform/vga.h"

namespace zk {

struct MachineConfig {
    std::vector<std::filesystem::path> dataDirs;
    // How many of dataDirs, from the first, are the user's own (the current directory,
    // --data); files found in the others (installed data) open read-only.
    std::size_t writableDataDirs = SIZE_MAX;
    SpeedProfile profile = SpeedProfile::period();
    Clock::Mode clockMode = Clock::Mode::Virtual;
    std::optional<std::uint32_t> heapParagraphs; // shrink the far heap (tests)
};

// The simulated PC. Created by main (or a test) and passed by reference to everything.
class Machine {
  public:
    explicit Machine(const MachineConfig& config = {});
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Clock clock;
    Vga vga;
    Memory memory;
    Bios bios;
    Dos dos;
    Basic basic;

    Host& host() { return *host_; }
    // False on a bare machine: nothing can type a key there.
    bool hasHost() const { return host_ != &nullHost_; }
    void setHost(Host* host) { host_ = host ? host : &nullHost_; }

    void addWatcher(RunWatcher* watcher);
    void removeWatcher(RunWatcher* watcher);

    // The program waits (a key read, a tick wait): when the screen has changed since it
    // last waited, the watchers and then the host are told of a frame, stamped `delay` after
    // the clock (a key wait looks before it charges its first read).
    void waitPoint(std::uint64_t delay = 0);
    // What the key reads found, for the watchers.
    void keyRead(std::uint64_t at, const Key* taken);
    void keyReadsSkipped(std::uint64_t count, std::uint64_t first);
    bool watched() const { return !watchers_.empty(); }
    void beginChapter(int number, std::string_view name);

  private:
    Host nullHost_;
    Host* host_ = &nullHost_;
    std::vector<RunWatcher*> watchers_;
    std::uint64_t waitSeen_ = 0; // the adapter's change count at the latest wait point
};

} // namespace zk
