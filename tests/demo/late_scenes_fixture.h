#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "demo/scenes/state.h"
#include "engine/renderers.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace zk::test {

inline constexpr Key kEnter{13, 0x1C};
inline constexpr Key kEsc{27, 0x01};

// Decides at every key read (numbered from 1) whether a key is typed.
class ScriptedKeys : public Host {
  public:
    std::function<void(Machine&, int)> onRead = [](Machine& m, int) {
        if (!m.bios.keyWaiting()) m.bios.typeKey(kEnter);
    };
    int reads = 0;

    void beforeKeyRead(Machine& m) override { onRead(m, ++reads); }
};

// Where the pixels of one colour lie within a band of the screen.
struct Extent {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    int count = 0;
};

// The demo's state as the scenes find it: the eight font files loaded, 640x480 mode, the
// ROM sets named, Enter typed at every wait unless a test says otherwise.
class LateSceneTest : public ::testing::Test {
  protected:
    LateSceneTest() : m(config()), s(m) {
        m.setHost(&keys);
        createBuffers(s);
        loadFontFiles(s);
        m.basic.screen(12);
        GetRomFonts(s.engine, s.fonts.rom14.seg, s.fonts.rom14.off, s.fonts.current.seg,
                    s.fonts.current.off);
        s.fonts.saved16 = s.fonts.current;
    }

    static MachineConfig config() {
        MachineConfig c;
        c.dataDirs = {ZK_SOURCE_DIR "/assets"};
        return c;
    }

    Extent extent(int clr, int top = 0, int bottom = 479, int left = 0, int right = 639) const {
        Extent e;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (m.basic.point(x, y) != clr) continue;
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
                ++e.count;
            }
        }
        return e;
    }

    Machine m;
    ProgramState s;
    ScriptedKeys keys;
};

} // namespace zk::test
