#pragma once
#include <array>
#include <cstdint>

namespace zk::font {

// The Unicode character shown by each code of code page 437, including the graphics the
// adapter shows for the control codes 1-31 and 127. Code 0 maps to U+0000.
const std::array<std::uint32_t, 256>& cp437ToUnicode();

} // namespace zk::font
