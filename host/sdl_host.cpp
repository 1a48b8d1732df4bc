#include "host/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

namespace {
constexpr std::uint64_t kSyncInterval = 1'000'000; // host turn every 1 ms of virtual time
constexpr std::uint64_t kMaxSyncWork = 20'000;     // ... or this much work at --speed max
constexpr auto kPumpEvery = std::chrono::milliseconds(1);
constexpr auto kPresentEvery = std::chrono::milliseconds(16);
constexpr std::int64_t kMaxLagNs = 250'000'000; // give up catching up beyond this
constexpr std::int64_t kMaxLeadNs = 1'000'000'000;
constexpr std::int64_t kMinNapNs = 12'000'000;
constexpr std::int64_t kMaxNapNs = 30'000'000;

std::optional<Key> translate(const SDL_KeyboardEvent& e) {
    const SDL_Keycode k = e.keysym.sym;
    const bool shift = (e.keysym.mod & KMOD_SHIFT) != 0;
    const bool ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
    const std::uint8_t scan = std::uint8_t(e.keysym.scancode);
    // PC scan codes for the keys that have no character of their own.
    switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key{13, 0x1C};
    case SDLK_ESCAPE:
        return Key{27, 0x01};
    case SDLK_BACKSPACE:
        return Key{8, 0x0E};
    case SDLK_TAB:
        return Key{9, 0x0F};
    case SDLK_UP:
        return Key{0, 0x48};
    case SDLK_DOWN:
        return Key{0, 0x50};
    case SDLK_LEFT:
        return Key{0, 0x4B};
    case SDLK_RIGHT:
        return Key{0, 0x4D};
    case SDLK_HOME:
        return Key{0, 0x47};
    case SDLK_END:
        return Key{0, 0x4F};
    case SDLK_PAGEUP:
        return Key{0, 0x49};
    case SDLK_PAGEDOWN:
        return Key{0, 0x51};
    case SDLK_INSERT:
        return Key{0, 0x52};
    case SDLK_DELETE:
        return Key{0, 0x53};
    default:
        break;
    }
    if (k >= SDLK_F1 && k <= SDLK_F10) return Key{0, std::uint8_t(0x3B + (k - SDLK_F1))};
    if (k == SDLK_F11) return Key{0, 0x85};
    if (k == SDLK_F12) return Key{0, 0x86};
    if (k >= SDLK_a && k <= SDLK_z) {
        char c = char('a' + (k - SDLK_a));
        if (ctrl) return Key{std::uint8_t(c - 'a' + 1), scan};
        return Key{std::uint8_t(shift ? c - 32 : c), scan};
    }
    if (k >= 32 && k < 127) {
        static constexpr std::string_view plain = "1234567890-=[];'`\\,./";
        static constexpr std::string_view shifted = "!@#$%^&*()_+{}:\"~|<>?";
        char c = char(k);
        if (shift) {
            auto pos = plain.find(c);
            if (pos != std::string_view::npos) c = shifted[pos];
        }
        return Key{std::uint8_t(c), scan};
    }
    return std::nullopt;
}
} // namespace

SdlHost::SdlHost(Machine& m, std::string title) : m_(m) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                               960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = SDL_GetError();
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    start_ = lastPump_ = lastPresent_ = Clock::now();
    virtualBase_ = m_.clock.now();
    const bool wall = m_.clock.mode() == zk::Clock::Mode::Wall;
    m_.clock.setListener(this, wall ? kMaxSyncWork : kSyncInterval);
    present(true);
}

SdlHost::~SdlHost() {
    m_.clock.setListener(nullptr, 0);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlHost::onClockSync() {
    pace();
    if (Clock::now() - lastPump_ >= kPumpEvery) pumpEvents(false);
    present(false);
}

void SdlHost::pace() {
    if (m_.clock.mode() != zk::Clock::Mode::Virtual) return;
    // Sleep while the machine is ahead of the wall clock; forget lag we cannot make up.
    auto real = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count();
    std::int64_t ahead = std::int64_t(m_.clock.now() - virtualBase_) - real;
    if (ahead < -kMaxLagNs) {
        start_ += std::chrono::nanoseconds(-ahead - kMaxLagNs);
        return;
    }
    if (ahead > kMaxLeadNs) { // time ran on without us (scenes skipped at full speed)
        virtualBase_ = m_.clock.now() - std::uint64_t(real);
        return;
    }
    // Sleep in few, long naps: the machine may run a few ms ahead, which no eye can see,
    // and a wait then costs almost no processor.
    while (ahead > kMinNapNs) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::min(ahead, kMaxNapNs)));
        pumpEvents(false);
        present(false);
        real = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count();
        ahead = std::int64_t(m_.clock.now() - virtualBase_) - real;
    }
}

void SdlHost::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    needPresent_ = true;
}

void SdlHost::pumpEvents(bool waitBriefly) {
    lastPump_ = Clock::now();
    SDL_Event e;
    bool got = waitBriefly ? SDL_WaitEventTimeout(&e, 15) != 0 : SDL_PollEvent(&e) != 0;
    while (got) {
        switch (e.type) {
        case SDL_QUIT: // closing the window, and SIGINT or SIGTERM, which SDL turns into this
            throw ProgramEnd{kInterruptedStatus};
        case SDL_WINDOWEVENT:
            needPresent_ = true;
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
                toggleFullscreen();
                break;
            }
            if (auto key = translate(e.key)) {
                m_.bios.typeKey(*key);
                anyKey_ = true;
            }
            break;
        default:
            break;
        }
        got = SDL_PollEvent(&e) != 0;
    }
}

void SdlHost::present(bool force) {
    if (!renderer_) return;
    auto now = Clock::now();
    const bool dirty = m_.vga.takeDirty();
    needPresent_ = needPresent_ || dirty;
    if (!force && (!needPresent_ || now - lastPresent_ < kPresentEvery)) return;
    lastPresent_ = now;
    needPresent_ = false;

    scanOut(m_, image_);
    if (!texture_ || textureHeight_ != image_.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, image_.width, image_.height);
        textureHeight_ = image_.height;
    }
    std::array<std::uint32_t, 16> lut{};
    for (std::size_t i = 0; i < 16; ++i) {
        const auto& c = image_.palette[i];
        lut[i] = 0xFF000000u | (std::uint32_t(c[0]) << 16) | (std::uint32_t(c[1]) << 8) | c[2];
    }
    argb_.resize(image_.pixels.size());
    for (std::size_t i = 0; i < argb_.size(); ++i) argb_[i] = lut[image_.pixels[i] & 15];
    SDL_UpdateTexture(texture_, nullptr, argb_.data(), image_.width * 4);

    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The picture fills 4:3 of the window, inside a frame of the border colour.
    int pw = w, ph = w * 3 / 4;
    if (ph > h) {
        ph = h;
        pw = h * 4 / 3;
    }
    int margin = std::min(pw, ph) / 24;
    SDL_Rect dst{(w - pw) / 2 + margin, (h - ph) / 2 + margin, pw - 2 * margin, ph - 2 * margin};
    SDL_SetRenderDrawColor(renderer_, image_.border[0], image_.border[1], image_.border[2], 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

void SdlHost::beforeKeyRead(Machine& m) {
    if (m.clock.mode() == zk::Clock::Mode::Virtual) return;
    // At --speed max a key read with no work since the previous one is an idle wait:
    // show what is new, then block briefly on the window's events instead of spinning.
    const bool idle = !m.bios.keyWaiting() && m.clock.work() - lastKeyReadWork_ < 64;
    lastKeyReadWork_ = m.clock.work();
    if (!idle) return;
    present(false);
    pumpEvents(true);
}

void SdlHost::showFatal(Machine& m) {
    present(true);
    anyKey_ = false;
    while (!anyKey_) {
        pumpEvents(true);
        present(false);
    }
    (void)m;
}

void SdlHost::finish(Machine& m) {
    // The farewell text stays behind in the terminal, as it stayed on the screen.
    if (m.vga.mode() == Vga::Mode::Text80x25) std::cout << textScreen(m) << std::flush;
}

} // namespace zk
