#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "host/common/interrupts.h"
#include "host/common/pacer.h"
#include "host/common/run_host.h"
#include "host/window/hotkeys.h"
#include "host/window/sdl_window.h"
#include "platform/scanout.h"

union SDL_Event;

namespace zk {

// The machine in a window. Keeps virtual time from running ahead of real time by sleeping,
// so waits cost next to no processor; types a key script exactly as headless does; keeps
// its hotkeys for itself: full screen, screenshots, pause, and moving in time (chapters,
// 5 s back and forth, restart, one frame, faster while Tab is held).
class SdlHost : public RunHost {
  public:
    struct Options {
        SdlWindow::Options window;
        ScriptOptions script;
        bool realTime = true; // virtual time paced to the wall clock
        int lastChapter = 0;  // the chapter that ends the run
    };

    explicit SdlHost(Options options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Empty when the window came up, else why it did not.
    const std::string& error() const { return window_.error(); }

    void attach(Machine& m) override;
    void detach() override;
    Timeline& timeline() override { return timeline_; }

    void beforeKeyRead(Machine& m) override;
    std::optional<std::uint64_t> keysQuietUntil(Machine& m) override;
    void frame(Machine& m, std::uint64_t at) override;
    void showFatal(Machine& m) override;
    void finish(Machine& m) override;
    void setStatus(std::string_view status) override;
    bool outputFailed() const override { return timeline_.input().outputFailed(); }
    void onClockSync() override;

  private:
    using WallClock = std::chrono::steady_clock;
    static std::uint64_t wallNs();
    bool scripted() const { return timeline_.input().options().scripted; }
    // Shows and paces nothing: a seek on its way, or a frame step.
    bool unseen() const { return timeline_.seeking() || stepping_; }
    void pace();
    void pump();
    void checkInterrupt();
    void nap(std::chrono::milliseconds longest);
    void handle(const SDL_Event& e);
    void act(Hotkey hotkey);
    // Moving in time needs virtual time alone to decide the run.
    bool canMove() const;
    void landed();
    void holdWhilePaused();
    void waitForAnyKey();
    void present(bool force);
    void screenshot();
    void saveJournal();
    void updateTitle();

    Machine* m_ = nullptr;
    InterruptCatcher interrupts_;
    SdlWindow window_;
    Timeline timeline_;
    bool realTime_;
    Pacer pacer_;
    ColourFrame frame_;
    WallClock::time_point lastPump_;
    WallClock::time_point lastPresent_;
    WallClock::time_point lastChange_; // the display memory was last written
    std::uint64_t shownChanges_ = 0;   // the adapter's change count last presented
    std::string status_;
    std::string title_;
    int lastChapter_;
    bool needPresent_ = true;
    bool keyTyped_ = false; // since the current nap or any-key wait began
    bool paused_ = false;
    bool stepping_ = false; // paused, running on to the next frame
    bool closed_ = false;   // by the viewer or a signal: nothing more to show
    bool fatalShown_ = false;
};

} // namespace zk
