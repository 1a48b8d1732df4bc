#pragma once
#include <cstdint>
#include <string_view>

#include "platform/machine.h"

namespace zk {

// Shows the picture file `name` + ".vgx" of the data directory: its four planes straight
// into display memory (mode 12 must be on), its palette into DAC registers 0-15. The
// transition: 1 blanks the screen to the colour of DAC 0 first, 2 blanks and fades the new
// palette in, 3 fades out to the colour of DAC 0, 4 fades out and in; any other value draws
// over the old screen with the old palette. A missing or short file draws what it holds
// and the transition still runs; only a memory shortage for the working storage ends the
// run (PlatformError). Map Mask is left at 08h.
void VGXLOAD(Machine& m, std::string_view name, std::int16_t transition);

} // namespace zk
