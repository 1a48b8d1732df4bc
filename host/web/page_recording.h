#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "host/image/apng_writer.h"
#include "platform/scanout.h"

namespace zk {

class Machine;

// The page's Record button: the frames the screen shows from start to stop, as an animated
// PNG timed by virtual time. A frame of another size (the program changed between text and
// graphics) ends the animation; the next one starts another.
class PageRecording {
  public:
    bool active() const { return active_; }
    // The screen as it is now is the first frame.
    void start(const Machine& m);
    // A frame the screen shows. Returns a finished animation when this frame could not join it.
    std::optional<std::vector<std::uint8_t>> frame(const Machine& m);
    // The animation up to now; empty when nothing was recorded.
    std::vector<std::uint8_t> stop(const Machine& m);

  private:
    // Adds the frame held back, which lasted until `now`.
    void addPending(std::uint64_t now);

    bool active_ = false;
    ApngWriter writer_;
    ScreenImage pending_; // the latest frame, whose length is known once the next one comes
    std::uint64_t pendingAt_ = 0;
};

} // namespace zk
