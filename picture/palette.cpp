/*
 * Sets sixteen DAC registers to a blue ramp, and moves them to and from machine memory.
 */
#include "picture/palette.h"

#include "picture/adapter.h"

namespace zk {

namespace {
constexpr std::uint16_t kColours = 16;
}

void SetBlueRamp(Machine& m) {
    // The last step, i = 15, gives blue 60, inside the DAC's 0-63 range.
    for (std::uint16_t i = 0; i < kColours; ++i)
        adapter::setDacRegister(m, i, 0, 0, std::uint8_t(4 * i));
}

void SavePalette(Machine& m, std::uint16_t seg, std::uint16_t off) {
    adapter::readDac(m, 0, kColours, seg, off);
}

void RestorePalette(Machine& m, std::uint16_t seg, std::uint16_t off) {
    adapter::writeDac(m, 0, kColours, seg, off);
}

} // namespace zk
