#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "picture/vgx_format.h"

namespace zk {

// A picture file for `palette` and the four plane images in `planes` (plane 0 first, 38400
// bytes each, the layout the loader puts into display memory). Runs of three or more 0000h
// or FFFFh words become run markers and a plane's trailing zeros are left to its end
// marker. A word that would read as a marker cannot be stored: the rightmost pixel of its
// second byte is flipped.
std::vector<std::uint8_t> EncodeVgx(std::span<const std::uint8_t, vgx::kPaletteBytes> palette,
                                    std::span<const std::uint8_t> planes);

} // namespace zk
