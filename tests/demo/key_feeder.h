#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "demo/scenes/scenes.h"
#include "demo/scenes/startup.h"
#include "demo/scenes/state.h"
#include "host/common/fast_forward.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace zk::test {

inline constexpr Key kEnter{13, 0x1C};
inline constexpr Key kEsc{27, 0x01};
inline constexpr Key kRight{0, 0x4D};

// Types each queued key at the n-th key read after the previous item, first letting an
// observer look at the machine as the viewer sees it at that moment. A key read with nothing
// queued fails the test instead of waiting for ever.
class KeyFeeder : public Host {
  public:
    void after(int reads, Key key, std::function<void(Machine&)> observe = {}) {
        queue_.push_back({reads, key, std::move(observe)});
    }
    // Only looks, at the n-th key read after the previous item; types nothing.
    void watch(int reads, std::function<void(Machine&)> observe) {
        queue_.push_back({reads, std::nullopt, std::move(observe)});
    }
    void beforeKeyRead(Machine& m) override {
        if (m.bios.keyWaiting()) return;
        if (queue_.empty()) throw std::runtime_error("a key read with no key queued");
        if (++reads_ < queue_.front().reads) return;
        Pending next = std::move(queue_.front());
        queue_.pop_front();
        reads_ = 0;
        if (next.observe) next.observe(m);
        if (next.key) m.bios.typeKey(*next.key);
    }
    bool used() const { return queue_.empty(); }

  private:
    struct Pending {
        int reads;
        std::optional<Key> key;
        std::function<void(Machine&)> observe;
    };
    std::deque<Pending> queue_;
    int reads_ = 0;
};

inline MachineConfig demoConfig(std::optional<std::uint32_t> heapParagraphs = {}) {
    MachineConfig c;
    c.dataDirs = {ZK_SOURCE_DIR "/assets"};
    c.heapParagraphs = heapParagraphs;
    return c;
}

// The demo brought to the start of one scene, every earlier one run unseen with Enter at
// each wait; then the scene runs with the keys queued in `keys`.
class SceneRun {
  public:
    explicit SceneRun(std::optional<std::uint32_t> heapParagraphs = {})
        : m(demoConfig(heapParagraphs)), s(m) {
        m.setHost(&keys);
    }
    void reach(int scene) {
        FastForward unseen(m);
        StartUp(s);
        for (const SceneEntry& e : sceneList())
            if (e.number < scene) e.run(s);
    }
    void run(int scene) { sceneList()[std::size_t(scene - 1)].run(s); }

    KeyFeeder keys;
    Machine m;
    ProgramState s;
};

// Every pixel of the screen, row by row.
inline std::vector<int> screenPixels(const Machine& m) {
    std::vector<int> px;
    px.reserve(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) px.push_back(m.basic.point(x, y));
    return px;
}

} // namespace zk::test
