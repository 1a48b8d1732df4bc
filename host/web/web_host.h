#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/pacer.h"
#include "host/common/run_host.h"
#include "host/web/canvas_picture.h"
#include "host/web/page_recording.h"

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
        // The chapter that ends the run.
        int lastChapter = 0;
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
    void setStatus(std::string_view status) override { status_ = status; }
    void onClockSync() override;

  private:
    bool scripted() const { return timeline_.input().options().scripted; }
    void pace();
    // The page's clock as the pacer sees it, in ns: wall time, `rate_` times as fast.
    std::uint64_t pacedNs();
    void takeEvents();
    void noteChanges();
    // A picture is to be shown: a frame came, or the program draws on without one.
    bool presentDue();
    void present(bool force);
    void giveTurn(double ms);
    // Holds the machine still, virtual time and all, until the viewer resumes.
    void holdWhilePaused();
    // The program has ended: the page keeps its screen, and its controls, while it is open.
    void stayOpen();
    void screenshot();
    void record(bool on);
    void landed();
    // Tells the page where the chapters began and the keys so far, when they changed.
    void tellJournal();
    // A move in time the viewer asked for (none at --speed max, whose time is the wall's).
    void move(std::uint64_t to);
    void toChapter(int number);

    Machine* m_ = nullptr;
    Timeline timeline_;
    int lastChapter_ = 0;
    CanvasPicture picture_;
    PageRecording recording_;
    Pacer pacer_;
    double lastTurnMs_ = 0;
    std::uint64_t shownAt_ = 0;     // clock time of the picture on the canvas
    std::uint64_t seenChanges_ = 0; // the adapter's change count last looked at
    bool changed_ = false;          // the screen has changed since the picture was shown
    bool frameCame_ = false;        // a frame has come since the picture was shown
    std::optional<std::uint64_t> lastFrameAt_;
    double lastChangeMs_ = 0; // page time the screen last changed
    bool keyTyped_ = false;
    bool paused_ = false;
    bool over_ = false; // the program has ended; the page stays open
    unsigned rate_ = 1; // times the period pace; 0 as fast as it goes
    std::uint64_t pacedNs_ = 0;
    std::uint64_t pacedWallNs_ = 0;   // the wall time pacedNs_ was last brought to
    std::uint64_t lastKeyReadAt_ = 0; // virtual time of the latest key read
    bool idleRead_ = false;           // the latest key read came right after the one before
    std::size_t toldKeys_ = SIZE_MAX;
    std::optional<std::vector<double>> toldChapters_;
    std::string status_;
};

} // namespace zk
