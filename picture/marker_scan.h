#pragma once
#include <cstddef>
#include <cstdint>

namespace zk::vgx {

// The index of the first word in words [from, end) of `bytes` (little-endian words) that is
// one of the three markers, or `end`. The decoder spends most of its time here, so the scan
// looks at several words per step: with SSE2 where the host has it, else in 64-bit groups.
std::size_t findMarker(const std::uint8_t* bytes, std::size_t from, std::size_t end);

// The two ways, for the tests.
std::size_t findMarkerInGroups(const std::uint8_t* bytes, std::size_t from, std::size_t end);
std::size_t findMarkerSse2(const std::uint8_t* bytes, std::size_t from, std::size_t end);
bool haveSse2();

} // namespace zk::vgx
