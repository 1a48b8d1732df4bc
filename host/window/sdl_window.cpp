#include "host/window/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zk {

namespace {
constexpr const char* kNoDisplay = "no display to open a window on";

// Drivers that run happily while nobody can see a thing.
bool invisibleDriver(const char* name) {
    for (const char* blind : {"offscreen", "dummy", "evdev"})
        if (SDL_strcasecmp(name, blind) == 0) return true;
    return false;
}

bool hasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Why no window can be seen, found before SDL is asked (it would fall back to a driver
// that shows nothing); empty when it is worth trying.
std::string refusedUpFront() {
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (forced && *forced) return invisibleDriver(forced) ? kNoDisplay : "";
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    if (!hasEnv("DISPLAY") && !hasEnv("WAYLAND_DISPLAY")) return kNoDisplay;
#endif
    return "";
}
} // namespace

SdlWindow::SdlWindow(const Options& options) : title_(options.title), scale_(options.scale) {
    if (!open(options) && error_.empty())
        error_ = std::string("cannot open a window: ") + SDL_GetError();
}

bool SdlWindow::open(const Options& options) {
    error_ = refusedUpFront();
    if (!error_.empty()) return false;
    // SIGINT and SIGTERM are the host's (they end a run with their own status), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    sdlUp_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || invisibleDriver(driver)) {
        error_ = kNoDisplay;
        return false;
    }
    // X11 can show a window surface itself, row by row; left alone, SDL would route it
    // through a GPU texture, which under a software GL driver rescales every whole frame.
    if (SDL_strcasecmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    SDL_DisplayMode desktop{};
    Size size = kMonitor;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        size = defaultWindowSize({desktop.w, desktop.h});
        if (desktop.refresh_rate > 0)
            refreshPeriod_ = std::chrono::nanoseconds(1'000'000'000 / desktop.refresh_rate);
    }
    windowed_ = {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), size.w, size.h};
    window_ = SDL_CreateWindow(title_.c_str(), windowed_.x, windowed_.y, size.w, size.h,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) return false;
    SDL_SetWindowMinimumSize(window_, kMonitor.w / 4, kMonitor.h / 4);
    // Made full screen only once shown, when it is known whether a window manager does it.
    if (options.fullscreen) toggleFullscreen();
    surface_ = SDL_GetWindowSurface(window_);
    return surface_ != nullptr;
}

SdlWindow::~SdlWindow() {
    if (window_) SDL_DestroyWindow(window_);
    if (sdlUp_) SDL_Quit();
}

void SdlWindow::show(const ColourFrame& frame) {
    if (!window_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (surface != surface_) { // a new surface after a resize holds nothing yet
        surface_ = surface;
        scaler_.invalidate();
    }
    const auto& rows = scaler_.draw(frame, {surface->w, surface->h}, scale_);
    if (rows.empty()) return;

    // Changed rows of the picture alone, unless everything is new.
    const bool whole = rows.size() == 1 && rows[0].count == surface->h;
    const int x = whole ? 0 : scaler_.picture().x;
    const int w = whole ? surface->w : scaler_.picture().w;
    const int bytesPerPixel = surface->format->BytesPerPixel;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    std::vector<SDL_Rect> rects;
    rects.reserve(rows.size());
    for (const auto& r : rows) {
        const std::uint32_t* src =
            scaler_.pixels() + std::size_t(r.first) * std::size_t(surface->w) + std::size_t(x);
        auto* dst = static_cast<std::uint8_t*>(surface->pixels) +
                    std::size_t(r.first) * std::size_t(surface->pitch) +
                    std::size_t(x) * std::size_t(bytesPerPixel);
        SDL_ConvertPixels(w, r.count, SDL_PIXELFORMAT_RGB888, src, surface->w * 4,
                          surface->format->format, dst, surface->pitch);
        rects.push_back({x, r.first, w, r.count});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

bool SdlWindow::managed() const {
    // A window manager reports the frame it puts around windows; X11 alone reports none,
    // and there a full-screen request goes unanswered.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return true;
    return top != 0 || left != 0 || bottom != 0 || right != 0;
}

void SdlWindow::toggleFullscreen() {
    if (!window_) return;
    refresh();
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        SDL_SetWindowFullscreen(window_, 0);
        if (!managed()) placeWindowed();
        return;
    }
    if (byHand_) {
        byHand_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        placeWindowed();
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    if (managed()) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Nobody to ask: cover the display with a borderless window ourselves.
    SDL_Rect b{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &b) != 0) return;
    byHand_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, b.x, b.y);
    SDL_SetWindowSize(window_, b.w, b.h);
}

void SdlWindow::placeWindowed() {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

void SdlWindow::setNote(std::string_view note) {
    if (!window_) return;
    std::string title = title_;
    if (!note.empty()) title += " - " + std::string(note);
    SDL_SetWindowTitle(window_, title.c_str());
}

} // namespace zk
