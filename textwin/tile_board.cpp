#include "engine/helpers.h"
#include "textwin/textwin.h"

namespace zk {

namespace {
constexpr std::int16_t kReplace = 0;
constexpr int kPitch = 22;
constexpr int kEdge = 15;
constexpr std::int16_t kFace = 7;

std::int16_t at(int v) {
    return std::int16_t(v);
}
} // namespace

void TileBoard(Engine& e) {
    Basic& basic = e.m.basic;
    for (int y = 10; y <= 450; y += kPitch) {
        for (int x = 90; x <= 530; x += kPitch) {
            basic.line(x + 1, y, x + 20, y, kEdge);
            basic.lineTo(x + 20, y + 19, kEdge);
            // The face covers the edge's left end, so only the top and right stay white.
            LogicBox(e, kReplace, at(x), at(y + 1), at(x + 19), at(y + 20), kFace);
        }
    }
}

void ColourStrip(Engine& e) {
    for (int clr = 1; clr <= 16; ++clr) {
        const int x = 10 + 40 * (clr - 1);
        LogicBox(e, kReplace, at(x), 460, at(x + 20), 480, at(clr));
    }
}

} // namespace zk
