#pragma once
#include "font/font_loader.h"

namespace zk::font {

// Reads a whole file, inflating it when it is gzip-compressed, up to kLargestSourceBytes.
std::optional<std::vector<std::uint8_t>> readMaybeGzipped(const std::string& path,
                                                          std::string& error);

// Loads a BDF or PSF font, gzipped or not; errors name the file.
std::optional<SourceFont> loadSourceFont(const std::string& path, std::string& error);

} // namespace zk::font
