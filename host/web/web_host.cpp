#include "host/web/web_host.h"

#include <algorithm>
#include <vector>

#include "host/common/provenance.h"
#include "host/image/png_encode.h"
#include "host/web/web_page.h"
#include "platform/machine.h"

namespace zk {

namespace {
constexpr double kFrameMs = 16; // the longest the browser waits for its turn
// Between frames the screen is half drawn, but a program that draws without coming to a wait
// (since a key, or for longer than an animation's frame) is seen as it goes, a monitor frame
// at a time: "Please wait..." during a load.
constexpr std::uint64_t kMonitorFrameNs = 16'000'000;
constexpr std::uint64_t kAnimationFrameNs = 100'000'000;
// Naps shorter than 25 ms cost more than they save; none longer than 30 ms, or 250 ms on a
// screen that has stood still for a while. A nap ends early when the page has an event.
constexpr Pacer::Naps kNaps{25'000'000, 30'000'000, 250'000'000};
constexpr double kStillAfterMs = 250;
constexpr double kIdleNapMs = 10;   // an idle key read at max speed
constexpr double kHeldNapMs = 1000; // waiting for a key after a platform error, paused, or the
                                    // program over: only the page's events end it
constexpr unsigned kFasterRate = 4;

std::uint64_t wallNs() {
    return std::uint64_t(web::nowMs() * 1e6);
}
} // namespace

WebHost::WebHost(Options options)
    : timeline_(std::move(options.script)), lastChapter_(options.lastChapter), pacer_(kNaps, 0, 0),
      pacedWallNs_(wallNs()) {
    timeline_.setLastChapter(lastChapter_);
    timeline_.onLanded([this](Machine&) { landed(); });
}

WebHost::~WebHost() {
    if (m_) detach();
}

void WebHost::attach(Machine& m) {
    m_ = &m;
    timeline_.attach(m);
    const bool wall = m.clock.mode() == Clock::Mode::Wall;
    m.clock.setListener(this, wall ? kWallSyncWork : kPacedSyncNs);
    lastTurnMs_ = web::nowMs();
    pacer_.rebase(m.clock.now(), pacedNs());
    over_ = false;
    if (!timeline_.seeking()) present(true);
}

void WebHost::detach() {
    m_->clock.setListener(nullptr, 0);
    timeline_.detach(*m_);
    m_ = nullptr;
}

void WebHost::landed() {
    // The page shows frames: a landing on a half-drawn screen goes back to the latest frame.
    if (!timeline_.showsFrame(*m_)) timeline_.backToLatestFrame(*m_);
    pacer_.rebase(m_->clock.now(), pacedNs());
    present(true);
    tellJournal();
    // Held right where the seek landed, so that what is shown stays.
    if (paused_) holdWhilePaused();
}

void WebHost::onClockSync() {
    timeline_.hostTurn(*m_);
    takeEvents();
    if (paused_) holdWhilePaused();
    if (timeline_.seeking()) return; // unseen and unpaced on its way
    noteChanges();
    if (m_->clock.mode() == Clock::Mode::Virtual) pace();
    if (presentDue() || web::nowMs() - lastTurnMs_ >= kFrameMs) giveTurn(0);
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
    if (const std::uint64_t ns = pacer_.napFor(m_->clock.now(), pacedNs(), still)) {
        keyTyped_ = false;
        giveTurn(double(ns) / 1e6 / (rate_ == 0 ? 1 : rate_));
        // The machine answers a key at once, keeping no lead.
        if (keyTyped_) pacer_.dropLead(m_->clock.now(), pacedNs());
    }
}

void WebHost::giveTurn(double ms) {
    // The canvas is only seen once the browser has its turn, so draw right before it.
    present(false);
    tellJournal();
    const std::uint64_t at = timeline_.position(*m_);
    const Journal::Chapter* chapter = timeline_.journal().chapterAt(at);
    web::moment(double(at) / 1e6, chapter ? chapter->number : 0, paused_, status_);
    web::yieldFor(ms);
    lastTurnMs_ = web::nowMs();
    takeEvents();
}

void WebHost::takeEvents() {
    using Kind = web::PageEvent::Kind;
    for (web::PageEvent e = web::nextEvent(); e.kind != Kind::None; e = web::nextEvent()) {
        const std::uint64_t now = timeline_.position(*m_);
        switch (e.kind) {
        case Kind::Screenshot:
            screenshot();
            break;
        case Kind::Pause:
            paused_ = e.value != 0 && !over_;
            break;
        case Kind::Speed:
            pacedNs();
            rate_ = e.value == 4 ? kFasterRate : unsigned(e.value);
            break;
        case Kind::Record:
            record(e.value != 0);
            break;
        case Kind::Key:
            if (scripted() || over_) break; // nobody at the page types for a script
            timeline_.viewerKey(
                *m_, Key{std::uint8_t(int(e.value) & 0xFF), std::uint8_t(int(e.value) >> 8)});
            keyTyped_ = true;
            lastFrameAt_.reset(); // what the key starts is drawn anew
            break;
        case Kind::Seek:
            move(std::uint64_t(std::max(e.value, 0.0) * 1e6));
            break;
        case Kind::Move:
            move(e.value < 0 ? now - std::min(now, std::uint64_t(-e.value * 1e6))
                             : now + std::uint64_t(e.value * 1e6));
            break;
        case Kind::Chapter:
            toChapter(int(e.value));
            break;
        case Kind::None:
            break;
        }
    }
}

void WebHost::move(std::uint64_t to) {
    if (m_->clock.mode() != Clock::Mode::Virtual || timeline_.seeking()) return;
    timeline_.seekTo(*m_, to);
}

void WebHost::toChapter(int number) {
    if (m_->clock.mode() != Clock::Mode::Virtual || timeline_.seeking()) return;
    timeline_.seekToChapter(*m_, number);
}

void WebHost::holdWhilePaused() {
    const double began = web::nowMs();
    while (paused_ && !timeline_.seeking()) giveTurn(kHeldNapMs); // a seek runs on, unseen
    // Nothing the program sees moved on while it was held.
    const auto held = std::uint64_t((web::nowMs() - began) * 1e6);
    if (m_->clock.mode() == Clock::Mode::Wall) m_->clock.holdWall(std::chrono::nanoseconds(held));
    pacer_.rebase(m_->clock.now(), pacedNs());
}

void WebHost::tellJournal() {
    const Journal& journal = timeline_.journal();
    if (timeline_.seeking()) return;
    // A chapter's time is told again once its first frame has come.
    std::vector<double> reached;
    for (const Journal::Chapter& c : journal.chapters()) {
        reached.push_back(c.number);
        reached.push_back(double(c.shownFrom()) / 1e6);
    }
    if (reached != toldChapters_) {
        toldChapters_ = reached;
        web::chaptersReached(reached);
    }
    if (journal.keys().size() != toldKeys_) {
        toldKeys_ = journal.keys().size();
        web::journal(journal.script());
    }
}

void WebHost::frame(Machine& m, std::uint64_t at) {
    timeline_.frame(m, at);
    if (timeline_.seeking()) return;
    frameCame_ = true;
    lastFrameAt_ = at;
    if (auto done = recording_.frame(m)) web::save(*done, web::Saved::Recording);
}

void WebHost::noteChanges() {
    if (!m_->vga.changedSince(seenChanges_)) return;
    changed_ = true;
    lastChangeMs_ = web::nowMs();
}

bool WebHost::presentDue() {
    noteChanges();
    const std::uint64_t now = m_->clock.now();
    const bool unframed = !lastFrameAt_ || now - *lastFrameAt_ >= kAnimationFrameNs;
    return changed_ && (frameCame_ || (unframed && now - shownAt_ >= kMonitorFrameNs));
}

void WebHost::present(bool force) {
    if (!presentDue() && !force) return;
    changed_ = frameCame_ = false;
    shownAt_ = m_->clock.now();
    web::Picture picture = picture_.update(*m_);
    picture.atMs = double(timeline_.position(*m_)) / 1e6;
    if (picture.top < picture.bottom || force) web::show(picture);
    web::showText(picture_.textMode() ? textScreen(*m_) : std::string());
}

void WebHost::screenshot() {
    ScreenImage image;
    scanOut(*m_, image);
    web::save(
        encodeIndexedPng(image.width, image.height, image.pixels, image.palette,
                         provenance(timeline_.input().options().version, *m_, timeline_.journal())),
        web::Saved::Screenshot);
}

void WebHost::record(bool on) {
    if (on == recording_.active()) return;
    if (on) {
        recording_.start(*m_);
        return;
    }
    const std::vector<std::uint8_t> png = recording_.stop(*m_);
    if (!png.empty()) web::save(png, web::Saved::Recording);
}

void WebHost::beforeKeyRead(Machine& m) {
    timeline_.beforeKeyRead(m);
    if (timeline_.seeking()) return;
    // A key read right after the one before, with nothing drawn between: the program waits.
    const std::uint64_t now = m.clock.now();
    idleRead_ = !m.bios.keyWaiting() && now - lastKeyReadAt_ <= 2 * m.clock.cost().keyRead;
    lastKeyReadAt_ = now;
    if (m.clock.mode() == Clock::Mode::Virtual) return;
    // At max speed a key read with no work since the previous one is an idle wait: nap
    // instead of spinning.
    if (pacer_.idleKeyRead(m.clock.work(), m.bios.keyWaiting())) giveTurn(kIdleNapMs);
}

std::optional<std::uint64_t> WebHost::keysQuietUntil(Machine& m) {
    if (m.clock.mode() != Clock::Mode::Virtual) return std::nullopt;
    return timeline_.quietUntil(m);
}

void WebHost::showFatal(Machine&) {
    present(true);
    if (scripted()) return; // nobody at the page types for a script
    keyTyped_ = false;
    while (!keyTyped_) giveTurn(kHeldNapMs);
}

void WebHost::stayOpen() {
    over_ = true;
    paused_ = false;
    web::programEnded();
    for (;;) giveTurn(kHeldNapMs);
}

void WebHost::finish(Machine& m) {
    present(true);
    timeline_.input().finish(m);
    if (!scripted()) stayOpen();
}

} // namespace zk
