#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zk {

// Appends `data` to `out` as a zlib stream: deflate blocks, a new one with its own Huffman
// codes every 2048 literals or matches, then the Adler-32 sum. Made for images: `rowDistance`
// is the distance in bytes to the same place one row up, tried as a match at every byte (0
// when there are no rows). Deterministic: the same input gives the same bytes on every
// platform.
void appendZlibStream(std::span<const std::uint8_t> data, std::size_t rowDistance,
                      std::vector<std::uint8_t>& out);

} // namespace zk
