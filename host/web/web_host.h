#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "host/common/pacer.h"
#include "host/common/run_host.h"
#include "platform/scanout.h"

namespace zk {

// The machine in a web page: the screen on the page's canvas, keys from the page, and virtual
// time held to the page's clock. Every wait gives the browser its turn (the program is
// suspended there and resumed), so a pause costs almost nothing and the page stays live.
class WebHost : public RunHost {
  public:
    struct Options {
        // Keys typed from a script at period pace instead of from the page, as headless
        // (script.scripted), or the page's keys.
        ScriptOptions script;
    };

    explicit WebHost(Options options);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    void attach(Machine& m) override;
    void detach() override;
    Timeline& timeline() override { return timeline_; }

    void beforeKeyRead(Machine& m) override;
    std::optional<std::uint64_t> keysQuietUntil(Machine& m) override;
    void frame(Machine& m, std::uint64_t at) override;
    void showFatal(Machine& m) override;
    void finish(Machine& m) override;
    void onClockSync() override;

  private:
    bool scripted() const { return timeline_.input().options().scripted; }
    void pace();
    void takeEvents();
    void present(bool force);
    void giveTurn(double ms);
    void screenshot();

    Machine* m_ = nullptr;
    Timeline timeline_;
    ColourFrame frame_;
    Pacer pacer_;
    double lastTurnMs_ = 0;
    std::uint64_t shownAt_ = 0;     // clock time of the picture on the canvas
    std::uint64_t seenChanges_ = 0; // the adapter's change count last looked at
    bool changed_ = false;          // the screen has changed since the picture was shown
    int screenshots_ = 0;
    bool anyKey_ = false;
};

} // namespace zk
