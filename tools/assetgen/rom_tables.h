#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zk::assetgen {

// Where a VGA BIOS image keeps its 256-character table of `height`-row glyphs: found by
// what such a table must hold (blank codes 0, 32 and 255, the full, half and quarter
// blocks at 219-223), never by a fixed offset. All offsets that fit are returned.
std::vector<std::size_t> findCharacterTables(std::span<const std::uint8_t> image, int height);

} // namespace zk::assetgen
