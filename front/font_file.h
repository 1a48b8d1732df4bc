#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/machine.h"

namespace zk {

enum class FontCells : std::uint8_t { Cells8x16, Cells16x24 };

// A font file is a memory image: a 7-byte header (FDh, segment, offset, length) and then
// the glyphs, 256 x 16 bytes for 8x16 cells, or 256 x 48 bytes and 256 trim words for 16x24
// cells. The cells its header records, or nullopt for a file that is neither.
std::optional<FontCells> fontFileCells(const std::filesystem::path& path);

// The buffer a font of these cells is loaded into. The run-time's arrays count from index 0
// up to the bound they are declared with, so the demo's DIM of 2048 integers holds 2049 of
// them: 4098 bytes for the 4096 of an 8x16 font (12802 for the 12800 of a 16x24 one).
constexpr std::uint32_t fontBufferBytes(FontCells cells) {
    return cells == FontCells::Cells8x16 ? 4098 : 12802;
}

// Loads the font file NAME of the data search into a new far-heap buffer for its cells, at
// offset 0, and returns the buffer's segment (a font source of (segment, 0)). Platform
// errors propagate.
std::uint16_t loadFontImage(Machine& m, const std::string& name, FontCells cells);

} // namespace zk
