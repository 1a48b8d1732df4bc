#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace zk {

// The loader's fades over the 48 palette bytes: a far array of single-precision current
// values and one of steps (4 bytes each), and the work palette sent to the DAC.
struct FadeBuffers {
    std::uint16_t work, current, step;
};

// `steps` times: every current value moves by its step, the work palette takes the values
// rounded down and goes to DAC 0-15. Each value starts at the byte of `from` and moves
// (to - from) / 64 a step; all of them are multiples of 1/64 below 256, exact in single
// precision, so after step k a byte is floor(from + k (to - from) / 64).
void Fade(Machine& m, const FadeBuffers& f, std::uint16_t fromSeg, std::uint16_t toSeg, int steps);

} // namespace zk
