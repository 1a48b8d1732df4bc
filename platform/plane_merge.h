#pragma once
#include <cstddef>
#include <cstdint>

namespace zk {

// The write-mode-0 replace store of a block: each of `count` words at `out` becomes
// (word & keep) | (its source byte in all four plane bytes & pass) | fixed.
void mergePlaneBytes(std::uint32_t* out, const std::uint8_t* src, std::size_t count,
                     std::uint32_t pass, std::uint32_t keep, std::uint32_t fixed);

} // namespace zk
