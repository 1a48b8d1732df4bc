#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace zk::img {

// Writes an 8-bit RGB PNG with fixed settings, so that equal pixels give equal files.
bool writeRgbPng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb,
                 std::string& error);

} // namespace zk::img
