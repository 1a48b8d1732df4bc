#pragma once
#include <string_view>

namespace zk::font {

// The properties of CellHints in a BDF font.
inline constexpr std::string_view kBaselineProperty = "ZELKOR_BASELINE";
inline constexpr std::string_view kTrimPitchProperty = "ZELKOR_TRIM_PITCH";
inline constexpr std::string_view kTrimGapProperty = "ZELKOR_TRIM_GAP";
inline constexpr std::string_view kNulGlyphProperty = "ZELKOR_NUL_GLYPH";

} // namespace zk::font
