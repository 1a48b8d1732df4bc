/*
 * Records screen frames into an animation, holding the latest one back until the next frame or
 * stop() tells how long it lasted.
 */
#include "host/web/page_recording.h"

#include <algorithm>
#include <string>

#include "platform/machine.h"

namespace zk {

namespace {
// Rounds to the nearest millisecond: 1,499,999 gives 1 and 1,500,000 gives 2.
std::uint64_t ms(std::uint64_t ns) {
    return (ns + 500'000) / 1'000'000;
}
} // namespace

void PageRecording::start(const Machine& m) {
    scanOut(m, pending_);
    pendingAt_ = m.clock.now();
    writer_.begin(pending_.width, pending_.height,
                  "ZELKOR 4.5 demo, recorded in the page from " + std::to_string(ms(pendingAt_)) +
                      " ms of its time");
    active_ = true;
}

void PageRecording::addPending(std::uint64_t now) {
    // At least a millisecond: a frame no longer than that is replaced by the next.
    const auto delay = std::uint32_t(std::max<std::uint64_t>(ms(now) - ms(pendingAt_), 1));
    writer_.addFrame(pending_.pixels, pending_.palette, delay);
}

std::optional<std::vector<std::uint8_t>> PageRecording::frame(const Machine& m) {
    if (!active_) return std::nullopt;
    const std::uint64_t now = m.clock.now();
    if (ms(now) > ms(pendingAt_)) addPending(now);
    // Kept aside because scanOut overwrites pending_, and the size must still be compared
    // afterwards.
    const int width = pending_.width, height = pending_.height;
    scanOut(m, pending_);
    pendingAt_ = now;
    if (pending_.width == width && pending_.height == height) return std::nullopt;
    std::vector<std::uint8_t> done = writer_.finish();
    start(m);
    return done;
}

std::vector<std::uint8_t> PageRecording::stop(const Machine& m) {
    if (!active_) return {};
    active_ = false;
    addPending(m.clock.now());
    return writer_.finish();
}

} // namespace zk
