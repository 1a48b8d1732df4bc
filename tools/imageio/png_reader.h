#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zk::img {

using Rgb = std::array<std::uint8_t, 3>;

// A decoded PNG. `rgb` always holds the pixels; a palette PNG also keeps its indices and
// palette, so that a picture whose index is its colour number keeps that numbering.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // 3 bytes a pixel, rows top first
    std::vector<std::uint8_t> indices;
    std::vector<Rgb> palette;

    bool hasPalette() const { return !palette.empty(); }
    Rgb pixel(int x, int y) const {
        const auto i = 3 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// The largest picture read: the screen, 640x480, with room to say "must be 640x480" about
// a near miss; a header claiming more is refused before any row is decoded.
inline constexpr int kLargestPngSide = 4096;

// Reads any PNG (alpha is dropped, 16-bit samples are cut to 8); nullopt and `error` on failure.
std::optional<PngImage> readPng(const std::string& path, std::string& error);

} // namespace zk::img
