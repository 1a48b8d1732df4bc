#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace zk {

using Rgb8 = std::array<std::uint8_t, 3>;

// Writes an 8-bit palette PNG: one byte per pixel (the palette index), rows top first.
// Returns false and fills `error` when the file cannot be written.
bool writeIndexedPng(const std::string& path, int width, int height,
                     std::span<const std::uint8_t> pixels, std::span<const Rgb8> palette,
                     std::string* error = nullptr);

} // namespace zk
