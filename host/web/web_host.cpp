#include "host/web/web_host.h"

#include <cstdio>
#include <span>

#include "host/common/provenance.h"
#include "host/image/png_encode.h"
#include "host/web/web_page.h"
#include "platform/machine.h"

namespace zk {

namespace {
constexpr double kFrameMs = 16;                // the longest the browser waits for its turn
constexpr std::uint64_t kFrameNs = 16'000'000; // a monitor frame: a picture that lasts it is seen
// Naps shorter than 25 ms cost more than they save; none longer than 30 ms.
constexpr Pacer::Naps kNaps{25'000'000, 30'000'000};
constexpr double kLongestNapMs = 30; // waiting for a key after a platform error
constexpr double kIdleNapMs = 10;    // an idle key read at max speed

std::uint64_t wallNs() {
    return std::uint64_t(web::nowMs() * 1e6);
}
} // namespace

WebHost::WebHost(Options options)
    : timeline_(std::move(options.script)), pacer_(kNaps, 0, wallNs()) {
    timeline_.onLanded([this](Machine& m) {
        pacer_.rebase(m.clock.now(), wallNs());
        present(true);
    });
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
    pacer_.rebase(m.clock.now(), wallNs());
    if (!timeline_.seeking()) present(true);
}

void WebHost::detach() {
    m_->clock.setListener(nullptr, 0);
    timeline_.detach(*m_);
    m_ = nullptr;
}

void WebHost::onClockSync() {
    timeline_.hostTurn(*m_);
    takeEvents();
    if (timeline_.seeking()) return; // unseen and unpaced on its way
    if (m_->vga.changedSince(seenChanges_)) changed_ = true;
    if (m_->clock.mode() == Clock::Mode::Virtual) pace();
    // A picture that has stood for a monitor frame is shown even when the program is busy,
    // as "Please wait..." during a load.
    const bool frameDue = changed_ && m_->clock.now() - shownAt_ >= kFrameNs;
    if (frameDue || web::nowMs() - lastTurnMs_ >= kFrameMs) giveTurn(0);
}

void WebHost::pace() {
    if (const std::uint64_t ns = pacer_.napFor(m_->clock.now(), wallNs()))
        giveTurn(double(ns) / 1e6);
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
        } else if (!scripted()) {
            timeline_.viewerKey(*m_, Key{e.ascii, e.scan});
            anyKey_ = true;
        }
    }
}

void WebHost::present(bool force) {
    if (m_->vga.changedSince(seenChanges_)) changed_ = true;
    if (!changed_ && !force) return;
    changed_ = false;
    shownAt_ = m_->clock.now();
    scanOutColour(*m_, frame_, ByteOrder::Rgba);
    const std::span rgba(reinterpret_cast<const std::uint8_t*>(frame_.pixels.data()),
                         frame_.pixels.size() * sizeof(std::uint32_t));
    const std::uint32_t border = packColour(frame_.border, ByteOrder::Argb) & 0xFFFFFF;
    web::show(rgba, frame_.width, frame_.height, border, double(shownAt_) / 1e6);
    web::showText(frame_.textMode ? textScreen(*m_) : std::string());
}

void WebHost::screenshot() {
    ScreenImage image;
    scanOut(*m_, image);
    const std::vector<std::uint8_t> png =
        encodeIndexedPng(image.width, image.height, image.pixels, image.palette,
                         provenance(timeline_.input().options().version, *m_, timeline_.journal()));
    char name[32];
    std::snprintf(name, sizeof name, "zelkor-%03d.png", screenshots_++);
    web::download(png, name);
}

void WebHost::beforeKeyRead(Machine& m) {
    timeline_.beforeKeyRead(m);
    if (m.clock.mode() == Clock::Mode::Virtual || timeline_.seeking()) return;
    // At max speed a key read with no work since the previous one is an idle wait: nap
    // instead of spinning.
    if (pacer_.idleKeyRead(m.clock.work(), m.bios.keyWaiting())) giveTurn(kIdleNapMs);
}

std::optional<std::uint64_t> WebHost::keysQuietUntil(Machine& m) {
    if (m.clock.mode() != Clock::Mode::Virtual) return std::nullopt;
    return timeline_.quietUntil(m);
}

void WebHost::frame(Machine& m, std::uint64_t at) {
    timeline_.frame(m, at);
}

void WebHost::showFatal(Machine&) {
    present(true);
    if (scripted()) return; // nobody at the page types for a script
    anyKey_ = false;
    while (!anyKey_) giveTurn(kLongestNapMs);
}

void WebHost::finish(Machine& m) {
    present(true);
    timeline_.input().finish(m);
}

} // namespace zk
