#pragma once
#include <cstdint>
#include <string_view>

#include "platform/machine.h"

namespace zk {

// The engine's working variables, shared by every renderer and helper and outliving calls.
struct EngineVars {
    std::uint16_t displaySeg = 0xA000;
    std::uint16_t rom8x8Seg = 0xFFA6; // with offset 000Eh: the ROM 8x8 set at F000:FA6E
    std::uint16_t fontSeg = 0, fontOff = 0;
    std::uint16_t rom14Seg = 0, rom14Off = 0;
    std::uint16_t graphicsSetSeg = 0, graphicsSetOff = 0;
    std::int16_t penX = 0, penY = 0;
    std::int16_t xstep = 0, ystep = 0;
    std::uint16_t code = 0;
    std::uint16_t shift = 0;
    std::uint16_t trimSum = 0;
    std::uint8_t doubleByte = 0;
    std::uint16_t doubleFirst = 0;
};

// The font engine: the machine it draws on and its variables.
struct Engine {
    explicit Engine(Machine& machine) : m(machine) {}
    Machine& m;
    EngineVars v;
};

} // namespace zk
