#include "host/web/web_host.h"

#include "host/image/png_encode.h"
#include "host/web/web_page.h"
#include "platform/machine.h"

namespace zk {

namespace {
constexpr double kFrameMs = 16;                // the longest the browser waits for its turn
constexpr std::uint64_t kFrameNs = 16'000'000; // a monitor frame: a picture that lasts it is seen
// Naps shorter than 25 ms cost more than they save; none longer than 30 ms, or 250 ms on a
// screen that has stood still for a while. A nap ends early when the page has an event.
constexpr Pacer::Naps kNaps{25'000'000, 30'000'000, 250'000'000};
constexpr double kStillAfterMs = 250;
constexpr double kIdleNapMs = 10;   // an idle key read at max speed
constexpr double kHeldNapMs = 1000; // waiting for a key after a platform error, paused, or the
                                    // program over: only the page's events end it

std::uint64_t wallNs() {
    return std::uint64_t(web::nowMs() * 1e6);
}
} // namespace

WebHost::WebHost(Machine& m, Options options)
    : m_(m), pacer_(kNaps, m.clock.now(), 0), pacedWallNs_(wallNs()) {
    if (options.script) script_.emplace(std::move(*options.script));
    const bool wall = m_.clock.mode() == Clock::Mode::Wall;
    m_.clock.setListener(this, wall ? kWallSyncWork : kPacedSyncNs);
    lastTurnMs_ = web::nowMs();
    present(true);
}

WebHost::~WebHost() {
    m_.clock.setListener(nullptr, 0);
}

void WebHost::onClockSync() {
    takeEvents();
    if (paused_) holdWhilePaused();
    if (m_.vga.changedSince(seenChanges_)) {
        changed_ = true;
        lastChangeMs_ = web::nowMs();
    }
    if (m_.clock.mode() == Clock::Mode::Virtual) pace();
    // A picture that has stood for a monitor frame is shown even when the program is busy,
    // as "Please wait..." during a load.
    const bool frameDue = changed_ && m_.clock.now() - shownAt_ >= kFrameNs;
    if (frameDue || web::nowMs() - lastTurnMs_ >= kFrameMs) giveTurn(0);
}

std::uint64_t WebHost::pacedNs() {
    const std::uint64_t wall = wallNs();
    pacedNs_ += (wall - pacedWallNs_) * (rate_ == 0 ? 1 : rate_);
    pacedWallNs_ = wall;
    return pacedNs_;
}

void WebHost::pace() {
    // As fast as it goes, but a program only waiting for a key waits at the period's pace.
    if (rate_ == 0 && !idleRead_) return;
    const bool still = web::nowMs() - lastChangeMs_ > kStillAfterMs;
    if (const std::uint64_t ns = pacer_.napFor(m_.clock.now(), pacedNs(), still)) {
        keyTyped_ = false;
        giveTurn(double(ns) / 1e6 / (rate_ == 0 ? 1 : rate_));
        // The machine answers a key at once, keeping no lead.
        if (keyTyped_) pacer_.dropLead(m_.clock.now(), pacedNs());
    }
}

void WebHost::giveTurn(double ms) {
    // The canvas is only seen once the browser has its turn, so draw right before it.
    present(false);
    web::moment(double(m_.clock.now()) / 1e6, paused_, status_);
    web::yieldFor(ms);
    lastTurnMs_ = web::nowMs();
    takeEvents();
}

void WebHost::takeEvents() {
    using Kind = web::PageEvent::Kind;
    for (web::PageEvent e = web::nextEvent(); e.kind != Kind::None; e = web::nextEvent()) {
        switch (e.kind) {
        case Kind::Screenshot:
            screenshot();
            break;
        case Kind::Pause:
            paused_ = e.value != 0;
            break;
        case Kind::Speed:
            pacedNs();
            rate_ = unsigned(e.value);
            break;
        case Kind::Record:
            record(e.value != 0);
            break;
        case Kind::Key:
            if (script_) break; // nobody at the page types for a script
            m_.bios.typeKey(
                Key{std::uint8_t(int(e.value) & 0xFF), std::uint8_t(int(e.value) >> 8)});
            keyTyped_ = true;
            break;
        case Kind::None:
            break;
        }
    }
}

void WebHost::holdWhilePaused() {
    const double began = web::nowMs();
    while (paused_) giveTurn(kHeldNapMs);
    // Nothing the program sees moved on while it was held.
    const auto held = std::uint64_t((web::nowMs() - began) * 1e6);
    pacer_.hold(held);
    if (m_.clock.mode() == Clock::Mode::Wall) m_.clock.holdWall(std::chrono::nanoseconds(held));
}

void WebHost::present(bool force) {
    if (m_.vga.changedSince(seenChanges_)) changed_ = true;
    if (!changed_ && !force) return;
    changed_ = false;
    shownAt_ = m_.clock.now();
    if (auto done = recording_.frame(m_)) web::save(*done, web::Saved::Recording);
    web::Picture picture = picture_.update(m_);
    picture.atMs = double(shownAt_) / 1e6;
    if (picture.top < picture.bottom || force) web::show(picture);
    web::showText(picture_.textMode() ? textScreen(m_) : std::string());
}

void WebHost::screenshot() {
    ScreenImage image;
    scanOut(m_, image);
    web::save(encodeIndexedPng(image.width, image.height, image.pixels, image.palette),
              web::Saved::Screenshot);
}

void WebHost::record(bool on) {
    if (on == recording_.active()) return;
    if (on) {
        recording_.start(m_);
        return;
    }
    const std::vector<std::uint8_t> png = recording_.stop(m_);
    if (!png.empty()) web::save(png, web::Saved::Recording);
}

void WebHost::beforeKeyRead(Machine& m) {
    if (script_) script_->beforeKeyRead(m);
    // A key read right after the one before, with nothing drawn between: the program waits.
    const std::uint64_t now = m.clock.now();
    idleRead_ = !m.bios.keyWaiting() && now - lastKeyReadAt_ <= 2 * m.clock.cost().keyRead;
    lastKeyReadAt_ = now;
    if (m.clock.mode() == Clock::Mode::Virtual) return;
    // At max speed a key read with no work since the previous one is an idle wait: nap
    // instead of spinning.
    if (pacer_.idleKeyRead(m.clock.work(), m.bios.keyWaiting())) giveTurn(kIdleNapMs);
}

void WebHost::showFatal(Machine&) {
    present(true);
    if (script_) return; // nobody at the page types for a script
    keyTyped_ = false;
    while (!keyTyped_) giveTurn(kHeldNapMs);
}

void WebHost::stayOpen() {
    web::programEnded();
    for (;;) {
        giveTurn(kHeldNapMs);
        paused_ = false; // nothing runs to be held
    }
}

void WebHost::finish(Machine& m) {
    present(true);
    if (script_) {
        script_->finish(m);
        return;
    }
    stayOpen();
}

} // namespace zk
