#pragma once
#include <cstdint>

#include "platform/clock.h"

namespace zk {

// One pass of one of the loader's compiled loops (a few statements on the period machine):
// the decoding of one word, or one palette byte's step of a fade.
inline std::uint64_t loopPassCost(const Clock& clock) {
    return clock.cost().statement / 8;
}

} // namespace zk
