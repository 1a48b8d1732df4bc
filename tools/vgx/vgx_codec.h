#pragma once
#include "picture/vgx_format.h"
#include "vgx/picture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zk::vgx {

// The file, as the library's encoder writes it: the palette, then each plane's words with
// runs of 0000h and FFFFh of three words or more as run markers, closed by the end-of-plane
// marker (which also stands for the zeros that end a plane). No plane may hold a literal
// marker word: fixMarkerWords first.
std::vector<std::uint8_t> encodeVgx(const Picture& picture);

struct DecodeResult {
    Picture picture;
    int planesRead = 0;        // fewer than 4 when the file ends early
    bool paletteValid = false; // 48 bytes of 6-bit DAC values: what every picture starts with
};

// Reads a file with the loader's decoder: planes past 19200 words keep their first 19200,
// and a file that ends early leaves its later planes zero.
DecodeResult decodeVgx(std::span<const std::uint8_t> file);

} // namespace zk::vgx
