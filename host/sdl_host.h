#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/scanout.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace zk {

// A resizable window showing the monitor at 4:3 inside the border colour. Keeps virtual
// time from running ahead of real time by sleeping, so waits cost next to no processor.
class SdlHost : public Host, public ClockListener {
  public:
    explicit SdlHost(Machine& m, std::string title);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Empty when the window came up, else why it did not.
    const std::string& error() const { return error_; }

    void beforeKeyRead(Machine& m) override;
    void showFatal(Machine& m) override;
    void finish(Machine& m) override;
    void onClockSync() override;

  private:
    using Clock = std::chrono::steady_clock;
    void pace();
    void pumpEvents(bool waitBriefly);
    void present(bool force);
    void toggleFullscreen();

    Machine& m_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureHeight_ = 0;
    ScreenImage image_;
    std::vector<std::uint32_t> argb_;
    Clock::time_point start_;
    Clock::time_point lastPump_;
    Clock::time_point lastPresent_;
    std::uint64_t virtualBase_ = 0;
    std::uint64_t lastKeyReadWork_ = 0;
    bool needPresent_ = true;
    bool anyKey_ = false;
};

} // namespace zk
