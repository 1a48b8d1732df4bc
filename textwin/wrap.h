#pragma once
// The text window's word wrap, on the string alone, before anything is drawn.
#include <string>
#include <string_view>
#include <vector>

namespace zk {

inline constexpr char kParagraphMark = char(254);

struct WrappedText {
    std::vector<std::string> lines;
    int blankLines = 0; // lines left empty after the padding
};

// Wraps `text` at spaces into lines of at most `width` characters (width 1 or more).
// A paragraph mark ends its line, which is padded to `width` and followed by an empty line;
// the last line is padded too. A word that does not fit on a line is broken at `width`.
WrappedText wrapText(std::string_view text, int width);

} // namespace zk
