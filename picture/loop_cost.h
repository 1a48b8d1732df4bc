#pragma once
#include <cstdint>

#include "platform/clock.h"

namespace zk {

// The loader is compiled code on the period machine; these are the costs of its loops.
// The decoding of one word: a few integer statements.
inline std::uint64_t wordDecodeCost(const Clock& clock) {
    return clock.cost().statement / 8;
}
// One palette byte's step of a fade: a single-precision add and a rounding down, about as
// long as a sine.
inline std::uint64_t fadeByteCost(const Clock& clock) {
    return clock.cost().trig;
}

} // namespace zk
