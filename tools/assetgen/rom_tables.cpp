#include "rom_tables.h"

namespace zk::assetgen {

namespace {

bool rowsAre(std::span<const std::uint8_t> glyph, std::size_t from, std::size_t to,
             std::uint8_t value) {
    for (std::size_t r = from; r < to; ++r)
        if (glyph[r] != value) return false;
    return true;
}

// The lower half block: blank rows, then full ones, split near the middle (sets differ by
// a row); the upper half block is its exact complement.
bool halfBlocks(std::span<const std::uint8_t> lower, std::span<const std::uint8_t> upper,
                std::size_t h) {
    std::size_t split = 0;
    while (split < h && lower[split] == 0x00) ++split;
    if (split + 1 < h / 2 || split > h / 2 + 1 || !rowsAre(lower, split, h, 0xFF)) return false;
    for (std::size_t r = 0; r < h; ++r)
        if (upper[r] != std::uint8_t(~lower[r])) return false;
    return true;
}

bool looksLikeTable(std::span<const std::uint8_t> t, std::size_t h) {
    auto glyph = [&](std::size_t code) { return t.subspan(code * h, h); };
    return rowsAre(glyph(0), 0, h, 0x00) && rowsAre(glyph(32), 0, h, 0x00) &&
           rowsAre(glyph(255), 0, h, 0x00) && rowsAre(glyph(219), 0, h, 0xFF) &&
           rowsAre(glyph(221), 0, h, 0xF0) && rowsAre(glyph(222), 0, h, 0x0F) &&
           halfBlocks(glyph(220), glyph(223), h) && !rowsAre(glyph('A'), 0, h, 0x00);
}

} // namespace

std::vector<std::size_t> findCharacterTables(std::span<const std::uint8_t> image, int height) {
    std::vector<std::size_t> found;
    const auto size = std::size_t(256) * std::size_t(height);
    for (std::size_t at = 0; at + size <= image.size(); ++at)
        if (looksLikeTable(image.subspan(at, size), std::size_t(height))) found.push_back(at);
    return found;
}

} // namespace zk::assetgen
