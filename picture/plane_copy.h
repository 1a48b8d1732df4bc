#pragma once
#include <array>
#include <cstdint>

#include "platform/machine.h"

namespace zk {

// The picture cache: the segments of four far buffers of 19201 words, one per display
// plane in plane order; word 1 (the first element, offset 0) on holds the plane's 38400
// bytes.
using PictureCache = std::array<std::uint16_t, 4>;

// Non-zero direction: display planes 0-3 into the cache (Read Map Select left at 3).
// Zero: the cache back into the display, plane 0 first (Map Mask left at 08h).
void PlaneCopy(Machine& m, const PictureCache& cache, std::int16_t direction);

} // namespace zk
