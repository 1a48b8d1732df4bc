#pragma once
#include "font/cell_font.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zk::font {

constexpr std::size_t kFntHeaderSize = 7;
constexpr std::size_t kFnt8x16DataSize = 4096;
constexpr std::size_t kFnt16x24DataSize = 12800;
constexpr std::size_t kFnt16x24TrimsAt = 12288;
// The most a memory-image file can record: its header and a 16-bit length.
constexpr std::size_t kLargestFntFile = kFntHeaderSize + 0xFFFF;

// Whether a font of this cell size can be stored as a .FNT file.
bool isFntCellSize(int width, int height);

// The memory-image file of an 8x16 or 16x24 font: the 7-byte header, then the glyphs (a
// 16x24 row stores its right half first) and, for 16x24, the trims.
std::vector<std::uint8_t> encodeFnt(const CellFont& font);

// The reverse; the kind follows from the data length in the header.
std::optional<CellFont> decodeFnt(std::span<const std::uint8_t> file, std::string& error);

} // namespace zk::font
