#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace zk {

class Machine;
struct Key;

// Where the machine's screen and keyboard meet the outside world (a window, or a script).
class Host {
  public:
    virtual ~Host() = default;
    // Called at every key read, before the BIOS buffer is looked at.
    virtual void beforeKeyRead(Machine&) {}
    // Key reads before this virtual time would find no key and change nothing (a scripted key
    // is not due yet), so a key wait may charge them in one step; none when it cannot tell.
    virtual std::optional<std::uint64_t> keysQuietUntil(Machine&) { return std::nullopt; }
    // The run has ended with a platform error on the screen: let it be seen.
    virtual void showFatal(Machine&) {}
    // The run has ended (any way): last screenshot, leave the final text behind.
    virtual void finish(Machine&) {}
    // What the program is waiting for, for the viewer ("press any key to end"); empty: nothing.
    virtual void setStatus(std::string_view) {}
    // Something the run had to write (a screenshot) could not be written: it fails.
    virtual bool outputFailed() const { return false; }
    // The program waits (a key read, a tick wait) and the screen has changed since it last
    // waited: what it shows now, at virtual time `at`, is a frame.
    virtual void frame(Machine&, std::uint64_t /*at*/) {}
};

// Thrown by a host to run the program again from the start on a fresh machine (a seek by
// replay); only the program catches it.
struct RunAgain {};

// Watches the run beside the host (logs, the journal of keys, frame traces), so it cannot
// keep a call from reaching the host. Frames reach the watchers before the host.
class RunWatcher {
  public:
    virtual ~RunWatcher() = default;
    // A key read at virtual time `at`, after the host has had its turn at it; `taken` is the
    // key it found, if any.
    virtual void keyRead(const Machine&, std::uint64_t /*at*/, const Key* /*taken*/) {}
    // `count` key reads, the first at virtual time `first`, found nothing and were charged
    // in one step.
    virtual void keyReadsSkipped(const Machine&, std::uint64_t /*count*/, std::uint64_t /*first*/) {
    }
    // See Host::frame.
    virtual void frame(const Machine&, std::uint64_t /*at*/) {}
    // The program begins a chapter of its run (a scene, the closing screen).
    virtual void chapter(const Machine&, int /*number*/, std::string_view /*name*/) {}
};

} // namespace zk
