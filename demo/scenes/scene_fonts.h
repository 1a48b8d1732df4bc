#pragma once
#include <cstdint>

#include "demo/scenes/state.h"

namespace zk {

// A loaded font's segment, as the renderers take it.
inline std::int16_t fontSeg(const ProgramState& s, FontFile f) {
    return std::int16_t(s.font(f));
}

// Makes a loaded font the current font source: its buffer's segment, offset 0.
inline void useFont(ProgramState& s, FontFile f) {
    s.fonts.current = {fontSeg(s, f), 0};
}

} // namespace zk
