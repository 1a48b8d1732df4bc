#pragma once
#include <cstdint>

#include "platform/machine.h"

// The sixteen pixel colours (DAC registers 0-15): the blue ramp, the palette buffer, and the
// demo's own colours.
namespace zk {

// DAC register i := (0, 0, 4 x i), one register at a time.
void SetBlueRamp(Machine& m);
// DAC registers 0-15 to and from the first 48 bytes of the 25-word palette buffer at
// seg:off (16 x red, green, blue); its last word is never touched.
void SavePalette(Machine& m, std::uint16_t seg, std::uint16_t off);
void RestorePalette(Machine& m, std::uint16_t seg, std::uint16_t off);

// The palette statement's colour value: red + 256 x green + 65536 x blue, in 32 bits and
// without a range test.
std::int32_t RGBColor(std::int16_t red, std::int16_t green, std::int16_t blue);
// The default palette, then the demo's eight colours of its own.
void SetDemoPalette(Machine& m);

} // namespace zk
