#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zk {

using Rgb8 = std::array<std::uint8_t, 3>;

// A text chunk (tEXt): a keyword of 1 to 79 Latin-1 characters, and its text.
struct PngText {
    std::string keyword;
    std::string text;
};

// Encodes a palette PNG in memory: `pixels` holds one palette index per pixel, rows top
// first. Uses 4 bits per pixel when the palette has at most 16 entries and every index is
// below 16, 8 bits otherwise. The same input always gives the same bytes. Returns an empty
// vector when the size or the palette (1 to 256 entries) is out of range. `texts` follow the
// image data (a text with a zero byte, or a keyword out of range, is left out).
std::vector<std::uint8_t> encodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> pixels,
                                           std::span<const Rgb8> palette,
                                           std::span<const PngText> texts = {});

} // namespace zk
