#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "host/common/interrupts.h"
#include "host/common/pacer.h"
#include "host/common/scripted_input.h"
#include "host/window/sdl_window.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/scanout.h"

union SDL_Event;

namespace zk {

// The machine in a window. Keeps virtual time from running ahead of real time by sleeping,
// so waits cost next to no processor; types a key script exactly as headless does; keeps
// Alt+Enter, Ctrl+F5 and Pause for itself.
class SdlHost : public Host, public ClockListener {
  public:
    struct Options {
        SdlWindow::Options window;
        ScriptOptions script;
        bool scripted = false; // script.keys or script.autoNs decide the keys
        bool realTime = true;  // virtual time paced to the wall clock
    };

    SdlHost(Machine& m, Options options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Empty when the window came up, else why it did not.
    const std::string& error() const { return window_.error(); }

    void beforeKeyRead(Machine& m) override;
    std::optional<std::uint64_t> keysQuietUntil(Machine& m) override;
    void showFatal(Machine& m) override;
    void finish(Machine& m) override;
    void setStatus(std::string_view status) override;
    void onClockSync() override;

  private:
    using WallClock = std::chrono::steady_clock;
    static std::uint64_t wallNs();
    void pace();
    void pump();
    void checkInterrupt();
    void nap(std::chrono::milliseconds longest);
    void handle(const SDL_Event& e);
    void holdWhilePaused();
    void waitForAnyKey();
    void present(bool force);
    void screenshot();
    void updateTitle();

    Machine& m_;
    InterruptCatcher interrupts_;
    SdlWindow window_;
    ScriptedInput script_;
    bool scripted_;
    bool realTime_;
    Pacer pacer_;
    ColourFrame frame_;
    WallClock::time_point lastPump_;
    WallClock::time_point lastPresent_;
    WallClock::time_point lastChange_; // the display memory was last written
    std::uint64_t shownChanges_ = 0;   // the adapter's change count last presented
    std::string status_;
    bool needPresent_ = true;
    bool keyTyped_ = false; // since the current nap or any-key wait began
    bool paused_ = false;
    bool closed_ = false; // by the viewer or a signal: nothing more to show
    bool fatalShown_ = false;
};

} // namespace zk
