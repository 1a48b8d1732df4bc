#include "host/window/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "host/common/moment_label.h"
#include "host/common/provenance.h"
#include "host/common/shots.h"
#include "host/image/atomic_file.h"
#include "host/window/sdl_keys.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

namespace {
constexpr auto kPumpEvery = std::chrono::milliseconds(4);
// Naps of 12 to 30 ms; a still screen may run 120 ms ahead.
constexpr Pacer::Naps kNaps{12'000'000, 30'000'000, 120'000'000};
constexpr auto kStillAfter = std::chrono::milliseconds(250);
constexpr auto kIdleWait = std::chrono::milliseconds(15);
constexpr auto kHeldWait = std::chrono::milliseconds(250);
constexpr std::uint64_t kStepNs = 5'000'000'000; // Alt+Left, Alt+Right
constexpr unsigned kFasterRate = 4;              // while Tab is held
} // namespace

SdlHost::SdlHost(Options options)
    : window_(options.window), timeline_(std::move(options.script)), realTime_(options.realTime),
      pacer_(kNaps, 0, wallNs()), lastChapter_(options.lastChapter) {
    timeline_.setLastChapter(lastChapter_);
    timeline_.onLanded([this](Machine&) { landed(); });
}

SdlHost::~SdlHost() {
    if (m_) detach();
}

void SdlHost::attach(Machine& m) {
    m_ = &m;
    timeline_.attach(m);
    if (!window_.error().empty()) return;
    lastPump_ = lastPresent_ = lastChange_ = WallClock::now();
    pacer_.rebase(m.clock.now(), wallNs());
    const bool wall = m.clock.mode() == Clock::Mode::Wall;
    m.clock.setListener(this, wall ? kWallSyncWork : kPacedSyncNs);
    if (!unseen()) present(true);
}

void SdlHost::detach() {
    if (m_->clock.listener() == this) m_->clock.setListener(nullptr, 0);
    timeline_.detach(*m_);
    m_ = nullptr;
}

void SdlHost::onClockSync() {
    timeline_.hostTurn(*m_);
    if (!unseen()) pace();
    if (WallClock::now() - lastPump_ >= kPumpEvery) pump();
    if (unseen()) return;
    present(false);
    if (momentLabel(timeline_.journal(), timeline_.position(*m_), lastChapter_) != title_)
        updateTitle();
}

std::uint64_t SdlHost::wallNs() {
    return std::uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(WallClock::now().time_since_epoch())
            .count());
}

void SdlHost::pace() {
    if (!realTime_ || m_->clock.mode() != Clock::Mode::Virtual) return;
    // A key typed during a nap ends it and the lead, so the answer comes at once.
    const bool still = WallClock::now() - lastChange_ > kStillAfter;
    keyTyped_ = false;
    while (const std::uint64_t ns = pacer_.napFor(m_->clock.now(), wallNs(), still)) {
        nap(std::chrono::milliseconds(ns / 1'000'000));
        present(false);
        if (keyTyped_) {
            pacer_.dropLead(m_->clock.now(), wallNs());
            break;
        }
    }
}

void SdlHost::checkInterrupt() {
    if (!interrupts_.raised()) return;
    closed_ = true;
    throw ProgramEnd{kInterruptedStatus};
}

void SdlHost::pump() {
    checkInterrupt();
    lastPump_ = WallClock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (paused_) holdWhilePaused();
}

void SdlHost::nap(std::chrono::milliseconds longest) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, int(longest.count()))) {
        handle(e);
        while (SDL_PollEvent(&e)) handle(e);
    }
    lastPump_ = WallClock::now();
    checkInterrupt();
    if (paused_) holdWhilePaused();
}

void SdlHost::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: // the window closed; signals come through interrupts_
        closed_ = true;
        throw ProgramEnd{0};
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_.refresh();
            needPresent_ = true;
            break;
        default: // focus and pointer crossings change nothing on the screen
            break;
        }
        break;
    case SDL_KEYDOWN: {
        const Hotkey hotkey = hotkeyFor(chordOf(e.key), paused_);
        if (hotkey != Hotkey::None) {
            act(hotkey);
        } else if (auto key = pcKeyOf(e.key)) {
            timeline_.viewerKey(*m_, *key);
            keyTyped_ = true;
        }
        break;
    }
    case SDL_KEYUP:
        if (chordOf(e.key).key == HostKey::Tab) pacer_.setRate(1, m_->clock.now(), wallNs());
        break;
    default:
        break;
    }
}

bool SdlHost::canMove() const {
    if (m_->clock.mode() == Clock::Mode::Virtual) return true;
    std::cerr << "zelkor-demo: moving in time and saving the keys need the period pace (not "
                 "--speed max without a key script)\n";
    return false;
}

void SdlHost::act(Hotkey hotkey) {
    if (timeline_.seeking()) return; // for the moment it is on its way to
    const std::uint64_t now = timeline_.position(*m_);
    switch (hotkey) {
    case Hotkey::None:
    case Hotkey::Ignore:
        break;
    case Hotkey::ToggleFullscreen:
        window_.toggleFullscreen();
        needPresent_ = true;
        break;
    case Hotkey::Screenshot:
        screenshot();
        break;
    case Hotkey::TogglePause:
        paused_ = !paused_;
        updateTitle();
        break;
    case Hotkey::SaveJournal:
        if (canMove()) saveJournal();
        break;
    case Hotkey::StepFrame:
        stepping_ = true;
        paused_ = false;
        break;
    case Hotkey::Faster:
        pacer_.setRate(kFasterRate, now, wallNs());
        break;
    case Hotkey::PreviousChapter:
    case Hotkey::NextChapter:
        if (canMove()) timeline_.seekChapter(*m_, hotkey == Hotkey::NextChapter ? 1 : -1);
        break;
    case Hotkey::Back:
    case Hotkey::Forward:
        if (canMove())
            timeline_.seekTo(*m_, hotkey == Hotkey::Forward ? now + kStepNs
                                                            : now - std::min(now, kStepNs));
        break;
    case Hotkey::Restart:
        if (canMove()) timeline_.seekTo(*m_, 0);
        break;
    }
}

void SdlHost::landed() {
    present(true);
    updateTitle();
    lastChange_ = WallClock::now();
    pacer_.rebase(m_->clock.now(), wallNs());
    // Held right where the seek landed, so that what is shown stays.
    if (paused_) holdWhilePaused();
}

void SdlHost::frame(Machine& m, std::uint64_t at) {
    timeline_.frame(m, at);
    if (!stepping_ || timeline_.seeking()) return;
    stepping_ = false;
    paused_ = true;
    landed();
}

void SdlHost::holdWhilePaused() {
    const auto began = WallClock::now();
    SDL_Event e;
    // A seek asked for while paused runs on to its moment, held again when it lands.
    while (paused_ && !timeline_.seeking()) {
        present(false); // exposes, full-screen toggles
        if (SDL_WaitEventTimeout(&e, int(kHeldWait.count()))) handle(e);
        checkInterrupt();
    }
    // Nothing the program sees moved on while it was held.
    const auto held =
        std::chrono::duration_cast<std::chrono::nanoseconds>(WallClock::now() - began);
    pacer_.hold(std::uint64_t(held.count()));
    if (m_->clock.mode() == Clock::Mode::Wall) m_->clock.holdWall(held);
    lastPump_ = WallClock::now();
    updateTitle();
}

void SdlHost::present(bool force) {
    const auto now = WallClock::now();
    if (m_->vga.changedSince(shownChanges_)) {
        needPresent_ = true;
        lastChange_ = now;
    }
    if (!force && (!needPresent_ || now - lastPresent_ < window_.refreshPeriod())) return;
    lastPresent_ = now;
    needPresent_ = false;
    scanOutColour(*m_, frame_, ByteOrder::Argb);
    window_.show(frame_);
}

void SdlHost::screenshot() {
    std::string error;
    const auto texts = provenance(timeline_.input().options().version, *m_, timeline_.journal());
    if (const auto path = writeScreenshot(*m_, {}, error, texts)) // into the current directory
        std::cerr << "zelkor-demo: screenshot " << path->string() << '\n';
    else
        std::cerr << "zelkor-demo: " << error << '\n';
}

void SdlHost::saveJournal() {
    if (const auto problem = timeline_.journal().unscriptable()) {
        std::cerr << "zelkor-demo: journal not written: " << *problem << '\n';
        return;
    }
    std::string error;
    const std::string text = timeline_.journal().script() + "\n";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (const auto path = writeNumberedFile({}, kJournalName, std::span(bytes, text.size()), error))
        std::cerr << "zelkor-demo: journal " << path->string() << '\n';
    else
        std::cerr << "zelkor-demo: " << error << '\n';
}

void SdlHost::setStatus(std::string_view status) {
    status_ = status;
    updateTitle();
}

void SdlHost::updateTitle() {
    title_ = momentLabel(timeline_.journal(), timeline_.position(*m_), lastChapter_);
    std::string note = title_;
    const std::string& status = paused_ ? std::string("paused") : status_;
    if (!status.empty()) note += " - " + status;
    window_.setNote(note);
}

void SdlHost::beforeKeyRead(Machine& m) {
    timeline_.beforeKeyRead(m);
    if (m.clock.mode() == Clock::Mode::Virtual) return;
    // At --speed max a key read with no work since the previous one is an idle wait:
    // show what is new, then block briefly on the window's events instead of spinning.
    if (!pacer_.idleKeyRead(m.clock.work(), m.bios.keyWaiting())) return;
    present(false);
    nap(kIdleWait);
}

std::optional<std::uint64_t> SdlHost::keysQuietUntil(Machine& m) {
    // Only the timeline knows when its next key comes; the viewer's keys arrive at the
    // host's turns, which a jump over a key wait still gives, and end it.
    if (m.clock.mode() != Clock::Mode::Virtual) return std::nullopt;
    return timeline_.quietUntil(m);
}

void SdlHost::waitForAnyKey() {
    present(true);
    keyTyped_ = false;
    while (!keyTyped_) {
        nap(kHeldWait);
        present(false);
    }
}

void SdlHost::showFatal(Machine&) {
    fatalShown_ = true;
    waitForAnyKey();
}

void SdlHost::finish(Machine& m) {
    timeline_.input().finish(m);
    // The farewell text stays behind in the terminal, as it stayed on the screen.
    if (m.vga.mode() == Vga::Mode::Text80x25) std::cout << textScreen(m) << std::flush;
    if (closed_ || fatalShown_ || scripted() || !window_.error().empty()) return;
    // ... and in the window, until the viewer is done with it.
    try {
        waitForAnyKey();
    } catch (const ProgramEnd&) {
    }
}

} // namespace zk
