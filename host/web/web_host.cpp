#include "host/web/web_host.h"

#include <cstdio>
#include <span>

#include "host/image/png_encode.h"
#include "host/web/web_page.h"
#include "platform/machine.h"

namespace zk {

namespace {
constexpr std::uint64_t kSyncInterval = 1'000'000; // host turn every 1 ms of virtual time
constexpr std::uint64_t kMaxSyncWork = 20'000;     // ... or this much work at max speed
constexpr double kFrameMs = 16;                    // the longest the browser waits for its turn
constexpr std::uint64_t kFrameNs = 16'000'000; // a monitor frame: a picture that lasts it is seen
constexpr double kMinNapMs = 25;               // naps shorter than this cost more than they save
constexpr double kMaxNapMs = 30;
constexpr double kMaxLagMs = 250; // give up catching up beyond this
constexpr double kMaxLeadMs = 1000;
constexpr double kIdleNapMs = 10; // an idle key read at max speed
} // namespace

WebHost::WebHost(Machine& m, Options options) : m_(m) {
    if (options.script) script_.emplace(std::move(*options.script));
    const bool wall = m_.clock.mode() == Clock::Mode::Wall;
    m_.clock.setListener(this, wall ? kMaxSyncWork : kSyncInterval);
    startMs_ = lastTurnMs_ = web::nowMs();
    virtualBase_ = m_.clock.now();
    present(true);
}

WebHost::~WebHost() {
    m_.clock.setListener(nullptr, 0);
}

void WebHost::onClockSync() {
    takeEvents();
    if (m_.vga.takeDirty()) changed_ = true;
    if (m_.clock.mode() == Clock::Mode::Virtual) pace();
    // A picture that has stood for a monitor frame is shown even when the program is busy,
    // as "Please wait..." during a load.
    const bool frameDue = changed_ && m_.clock.now() - shownAt_ >= kFrameNs;
    if (frameDue || web::nowMs() - lastTurnMs_ >= kFrameMs) giveTurn(0);
}

void WebHost::pace() {
    // Nap while the machine is ahead of the page's clock; forget lag we cannot make up.
    const double real = web::nowMs() - startMs_;
    const double ahead = double(m_.clock.now() - virtualBase_) / 1e6 - real;
    if (ahead < -kMaxLagMs) {
        startMs_ += -ahead - kMaxLagMs; // a hidden tab, say: its timers slow to a crawl
    } else if (ahead > kMaxLeadMs) {    // time ran on without us (scenes skipped at full speed)
        virtualBase_ = m_.clock.now() - std::uint64_t(real * 1e6);
    } else if (ahead > kMinNapMs) {
        giveTurn(ahead < kMaxNapMs ? ahead : kMaxNapMs);
    }
}

void WebHost::giveTurn(double ms) {
    // The canvas is only seen once the browser has its turn, so draw right before it.
    present(false);
    web::yieldFor(ms);
    lastTurnMs_ = web::nowMs();
    takeEvents();
}

void WebHost::takeEvents() {
    for (web::PageEvent e = web::nextEvent(); e.kind != web::PageEvent::Kind::None;
         e = web::nextEvent()) {
        if (e.kind == web::PageEvent::Kind::Screenshot) {
            screenshot();
        } else if (!script_) {
            m_.bios.typeKey(Key{e.ascii, e.scan});
            anyKey_ = true;
        }
    }
}

void WebHost::present(bool force) {
    if (m_.vga.takeDirty()) changed_ = true;
    if (!changed_ && !force) return;
    changed_ = false;
    shownAt_ = m_.clock.now();
    scanOutColour(m_, frame_, ByteOrder::Rgba);
    const std::span rgba(reinterpret_cast<const std::uint8_t*>(frame_.pixels.data()),
                         frame_.pixels.size() * sizeof(std::uint32_t));
    const std::uint32_t border = packColour(frame_.border, ByteOrder::Argb) & 0xFFFFFF;
    web::show(rgba, frame_.width, frame_.height, border, double(shownAt_) / 1e6);
    web::showText(frame_.textMode ? textScreen(m_) : std::string());
}

void WebHost::screenshot() {
    ScreenImage image;
    scanOut(m_, image);
    const std::vector<std::uint8_t> png =
        encodeIndexedPng(image.width, image.height, image.pixels, image.palette);
    char name[32];
    std::snprintf(name, sizeof name, "zelkor-%03d.png", screenshots_++);
    web::download(png, name);
}

void WebHost::beforeKeyRead(Machine& m) {
    if (script_) script_->beforeKeyRead(m);
    if (m.clock.mode() == Clock::Mode::Virtual) return;
    // At max speed a key read with no work since the previous one is an idle wait: nap
    // instead of spinning.
    const bool idle = !m.bios.keyWaiting() && m.clock.work() - lastKeyReadWork_ < 64;
    lastKeyReadWork_ = m.clock.work();
    if (idle) giveTurn(kIdleNapMs);
}

void WebHost::showFatal(Machine&) {
    present(true);
    if (script_) return; // nobody at the page types for a script
    anyKey_ = false;
    while (!anyKey_) giveTurn(kMaxNapMs);
}

void WebHost::finish(Machine& m) {
    present(true);
    if (script_) script_->finish(m);
}

} // namespace zk
