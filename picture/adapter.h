#pragma once
#include <cstdint>

#include "platform/machine.h"

// The adapter as the picture routines drive it: DAC registers through the video BIOS, and
// the two registers that whole-plane copies set through the ports.
namespace zk::adapter {

// AX=1017h / 1012h: `count` DAC registers from `first` to or from seg:off, three bytes each.
void readDac(Machine& m, std::uint16_t first, std::uint16_t count, std::uint16_t seg,
             std::uint16_t off);
void writeDac(Machine& m, std::uint16_t first, std::uint16_t count, std::uint16_t seg,
              std::uint16_t off);
// AX=1010h: one DAC register.
void setDacRegister(Machine& m, std::uint16_t reg, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue);

// Sequencer register 2 and graphics controller register 4.
void setMapMask(Machine& m, std::uint8_t planes);
void setReadMap(Machine& m, std::uint8_t plane);

} // namespace zk::adapter
