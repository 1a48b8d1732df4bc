#pragma once
#include <cstddef>
#include <cstdint>

namespace zk::vgx {

// Copies the words of [from, end) of `bytes` that come before the first marker to `out`, at
// most `room` of them, and returns the marker's index (or `end`): the scan and the copy in
// one pass over the words.
std::size_t copyUntilMarker(const std::uint8_t* bytes, std::size_t from, std::size_t end,
                            std::uint8_t* out, std::size_t room);

} // namespace zk::vgx
