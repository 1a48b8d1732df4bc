#pragma once
#include "vgx/picture.h"

#include <optional>
#include <string>
#include <string_view>

namespace zk::vgx {

// A palette as text: one line per colour number 0-15, "red green blue" in DAC units 0-63;
// '#' starts a comment. Fewer than 16 lines leave the rest black.
std::optional<Palette> parsePaletteText(std::string_view text, std::string& error);
std::string formatPaletteText(const Palette& palette);

} // namespace zk::vgx
