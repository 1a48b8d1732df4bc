#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "host/common/pacer.h"
#include "host/common/scripted_input.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/scanout.h"

namespace zk {

// The machine in a web page: the screen on the page's canvas, keys from the page, and virtual
// time held to the page's clock. Every wait gives the browser its turn (the program is
// suspended there and resumed), so a pause costs almost nothing and the page stays live.
class WebHost : public Host, public ClockListener {
  public:
    struct Options {
        // Keys typed from a script at period pace instead of from the page, as headless.
        std::optional<ScriptOptions> script;
    };

    WebHost(Machine& m, Options options);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    void beforeKeyRead(Machine& m) override;
    void showFatal(Machine& m) override;
    void finish(Machine& m) override;
    void onClockSync() override;

  private:
    void pace();
    void takeEvents();
    void present(bool force);
    void giveTurn(double ms);
    void screenshot();

    Machine& m_;
    std::optional<ScriptedInput> script_;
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
