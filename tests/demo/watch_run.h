#pragma once
// Runs the demo script from a chosen scene with a host that lets a test look at the machine
// at every key read and before every key it types.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "demo/options.h"
#include "demo/scenes/state.h"
#include "demo/script.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace zk::scene_test {

inline MachineConfig demoConfig() {
    return MachineConfig{.dataDirs = {ZK_SOURCE_DIR "/assets"}};
}

// Thrown by the host to leave the script where the test has seen enough.
struct StopRun {};

// Types Enter once `delayNs` of virtual time have passed since the wait began (the latest
// flush or key), as the headless host does.
class WatchingHost : public Host {
  public:
    std::uint64_t delayNs = 1'000'000'000;
    // At every key read of the scenes shown.
    std::function<void(Machine&)> onRead;
    // Right before key number `index` (0 = the first wait of the first scene shown) is
    // typed; false ends the run.
    std::function<bool(Machine&, int index)> beforeKey;

    void beforeKeyRead(Machine& m) override {
        if (onRead) onRead(m);
        if (m.bios.keyWaiting()) return;
        const std::uint64_t anchor = std::max(m.bios.lastPointerWrite(), lastKeyAt_);
        if (m.clock.now() < anchor + delayNs) return;
        if (beforeKey && !beforeKey(m, typed_)) throw StopRun{};
        m.bios.typeKey(Key{13, 0x1C});
        lastKeyAt_ = m.clock.now();
        ++typed_;
    }

  private:
    std::uint64_t lastKeyAt_ = 0;
    int typed_ = 0;
};

// The script from start-up, the scenes before `scene` run unseen; returns when the host
// stops it (or the program ends).
inline void runFrom(ProgramState& s, WatchingHost& host, int scene) {
    s.m.setHost(&host);
    DemoOptions options;
    options.scene = scene;
    try {
        RunDemo(s, options);
    } catch (const StopRun&) {
    } catch (const ProgramEnd&) {
    }
    s.m.setHost(nullptr);
}

inline int pixel(const Machine& m, int x, int y) {
    const std::uint32_t cell = m.vga.planes()[y * 80 + x / 8];
    const int bit = 7 - x % 8;
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane)
        colour |= int((cell >> (8 * plane + bit)) & 1u) << plane;
    return colour;
}

// What a viewer sees: the colour numbers of the 640x480 screen and DAC registers 0-15.
struct Screen {
    std::vector<std::uint8_t> pixels;
    std::array<Vga::DacEntry, 16> dac{};
    bool operator==(const Screen&) const = default;
};

inline Screen screenOf(const Machine& m) {
    Screen s;
    s.pixels.reserve(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) s.pixels.push_back(std::uint8_t(pixel(m, x, y)));
    for (int i = 0; i < 16; ++i) s.dac[std::size_t(i)] = m.vga.dac(m.vga.attribute(i));
    return s;
}

} // namespace zk::scene_test
