#pragma once
#include <cstdint>

namespace zk {

// A font source: (segment, offset) of the first byte of a font image.
struct FontSource {
    std::int16_t seg = 0;
    std::int16_t off = 0;
};

// The program-wide font sources that renderer and effect-font calls read.
struct FontState {
    FontSource rom14;              // the ROM 8x14 set, as GetRomFonts reports it
    FontSource current;            // read by the next renderer or effect-font call
    FontSource saved16;            // the ROM 8x16 set, copied right after GetRomFonts
    std::int16_t current16x24 = 0; // segment of the 16x24 font the shaded font reads
};

} // namespace zk
