#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "host/image/png_encode.h"

namespace zk {

// Writes a palette PNG (see encodeIndexedPng): one byte per pixel (the palette index),
// rows top first. The file is whole or absent (AtomicFile).
// Returns false and fills `error` when the file cannot be written.
bool writeIndexedPng(const std::string& path, int width, int height,
                     std::span<const std::uint8_t> pixels, std::span<const Rgb8> palette,
                     std::string* error = nullptr, std::span<const PngText> texts = {});

} // namespace zk
