#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/engine.h"

namespace zk {

using FontRenderer = void (*)(Engine&, std::int16_t fontseg, std::int16_t fontoff,
                              std::string_view message, std::int16_t& col, std::int16_t& row,
                              std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
using RomRenderer = void (*)(Engine&, std::string_view message, std::int16_t& col,
                             std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
                             std::int16_t clr);

// A renderer reached by its name, for consoles and tests: exactly one of the two is set.
struct NamedRenderer {
    std::string_view name;
    FontRenderer withFont = nullptr;
    RomRenderer fromRom = nullptr;
};

std::span<const NamedRenderer> allRenderers();
const NamedRenderer* findRenderer(std::string_view name);

} // namespace zk
