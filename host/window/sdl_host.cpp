#include "host/window/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "host/common/shots.h"
#include "host/window/hotkeys.h"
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
} // namespace

SdlHost::SdlHost(Machine& m, Options options)
    : m_(m), window_(options.window), script_(std::move(options.script)),
      scripted_(options.scripted), realTime_(options.realTime),
      pacer_(kNaps, m.clock.now(), wallNs()) {
    if (!window_.error().empty()) return;
    lastPump_ = lastPresent_ = lastChange_ = WallClock::now();
    const bool wall = m_.clock.mode() == Clock::Mode::Wall;
    m_.clock.setListener(this, wall ? kWallSyncWork : kPacedSyncNs);
    present(true);
}

SdlHost::~SdlHost() {
    if (m_.clock.listener() == this) m_.clock.setListener(nullptr, 0);
}

void SdlHost::onClockSync() {
    if (scripted_) script_.record(m_);
    pace();
    if (WallClock::now() - lastPump_ >= kPumpEvery) pump();
    present(false);
}

std::uint64_t SdlHost::wallNs() {
    return std::uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(WallClock::now().time_since_epoch())
            .count());
}

void SdlHost::pace() {
    if (!realTime_ || m_.clock.mode() != Clock::Mode::Virtual) return;
    // A key typed during a nap ends it and the lead, so the answer comes at once.
    const bool still = WallClock::now() - lastChange_ > kStillAfter;
    keyTyped_ = false;
    while (const std::uint64_t ns = pacer_.napFor(m_.clock.now(), wallNs(), still)) {
        nap(std::chrono::milliseconds(ns / 1'000'000));
        present(false);
        if (keyTyped_) {
            pacer_.dropLead(m_.clock.now(), wallNs());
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
    case SDL_KEYDOWN:
        switch (hotkeyFor(chordOf(e.key), paused_)) {
        case Hotkey::None:
            if (auto key = pcKeyOf(e.key)) {
                m_.bios.typeKey(*key);
                keyTyped_ = true;
            }
            break;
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
        }
        break;
    default:
        break;
    }
}

void SdlHost::holdWhilePaused() {
    const auto began = WallClock::now();
    SDL_Event e;
    while (paused_) {
        present(false); // exposes, full-screen toggles
        if (SDL_WaitEventTimeout(&e, int(kHeldWait.count()))) handle(e);
        checkInterrupt();
    }
    // Nothing the program sees moved on while it was held.
    const auto held =
        std::chrono::duration_cast<std::chrono::nanoseconds>(WallClock::now() - began);
    pacer_.hold(std::uint64_t(held.count()));
    if (m_.clock.mode() == Clock::Mode::Wall) m_.clock.holdWall(held);
    lastPump_ = WallClock::now();
}

void SdlHost::present(bool force) {
    const auto now = WallClock::now();
    if (m_.vga.changedSince(shownChanges_)) {
        needPresent_ = true;
        lastChange_ = now;
    }
    if (!force && (!needPresent_ || now - lastPresent_ < window_.refreshPeriod())) return;
    lastPresent_ = now;
    needPresent_ = false;
    scanOutColour(m_, frame_, ByteOrder::Argb);
    window_.show(frame_);
}

void SdlHost::screenshot() {
    std::string error;
    if (const auto path = writeScreenshot(m_, {}, error)) // into the current directory
        std::cerr << "zelkor-demo: screenshot " << path->string() << '\n';
    else
        std::cerr << "zelkor-demo: " << error << '\n';
}

void SdlHost::setStatus(std::string_view status) {
    status_ = status;
    updateTitle();
}

void SdlHost::updateTitle() {
    window_.setNote(paused_ ? "paused" : status_);
}

void SdlHost::beforeKeyRead(Machine& m) {
    if (scripted_) script_.beforeKeyRead(m);
    if (m.clock.mode() == Clock::Mode::Virtual) return;
    // At --speed max a key read with no work since the previous one is an idle wait:
    // show what is new, then block briefly on the window's events instead of spinning.
    if (!pacer_.idleKeyRead(m.clock.work(), m.bios.keyWaiting())) return;
    present(false);
    nap(kIdleWait);
}

std::optional<std::uint64_t> SdlHost::keysQuietUntil(Machine& m) {
    // Only a script knows when the next key comes; the viewer's keys arrive at the host's
    // turns, which a jump over a key wait still gives, and end it.
    if (!scripted_ || m.clock.mode() != Clock::Mode::Virtual) return std::nullopt;
    return script_.quietUntil(m);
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
    script_.finish(m);
    // The farewell text stays behind in the terminal, as it stayed on the screen.
    if (m.vga.mode() == Vga::Mode::Text80x25) std::cout << textScreen(m) << std::flush;
    if (closed_ || fatalShown_ || scripted_ || !window_.error().empty()) return;
    // ... and in the window, until the viewer is done with it.
    try {
        waitForAnyKey();
    } catch (const ProgramEnd&) {
    }
}

} // namespace zk
