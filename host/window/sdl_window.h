#pragma once
#include <chrono>
#include <string>
#include <string_view>

#include "host/window/frame_scaler.h"

struct SDL_Window;
struct SDL_Surface;

namespace zk {

// The window itself: opens only on a display someone can see, and shows scan-out pictures
// by writing the changed rows into its surface (no GPU path, so a software GL driver never
// rescales whole frames).
class SdlWindow {
  public:
    struct Options {
        std::string title;
        ScaleMode scale = ScaleMode::Pixel;
        bool fullscreen = false;
    };

    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Empty when the window came up, else why not (to be followed by "; run with --headless").
    const std::string& error() const { return error_; }

    // Shows `frame` (ByteOrder::Argb), sending only what changed since the last show.
    void show(const ColourFrame& frame);
    // The window's contents were lost (exposed, resized): the next show draws and sends
    // everything.
    void refresh() { scaler_.invalidate(); }
    void toggleFullscreen();
    // Text after the title ("paused"); empty for none.
    void setNote(std::string_view note);
    // How often the display can show a new picture.
    std::chrono::nanoseconds refreshPeriod() const { return refreshPeriod_; }

  private:
    bool open(const Options& options);
    bool managed() const;
    void placeWindowed();

    std::string error_;
    bool sdlUp_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::string title_;
    ScaleMode scale_ = ScaleMode::Pixel;
    FrameScaler scaler_;
    bool byHand_ = false; // full screen made by hand, where no window manager does it
    Rect windowed_;       // where the window was before full screen
    std::chrono::nanoseconds refreshPeriod_{16'666'667};
};

} // namespace zk
