#include "textwin/wrap.h"

#include <algorithm>

namespace zk {

namespace {

void padTo(std::string& line, int width) {
    if (int(line.size()) < width) line.resize(std::size_t(width), ' ');
}

} // namespace

WrappedText wrapText(std::string_view text, int width) {
    WrappedText out;
    const int length = int(text.size());
    // Positions count from 1, as the break search reads most naturally that way.
    auto at = [text](int pos) { return text[std::size_t(pos - 1)]; };
    int start = 1;
    while (start <= length) {
        // Break at the last space among start + 1 .. start + width; a line that reaches
        // past the end of the text is taken whole.
        int end = start + width;
        while (end <= length && at(end) != ' ' && end > start) --end;
        // No space to break at: cut the word rather than emit an empty line and lose the
        // character at `start`.
        const bool cut = end == start;
        if (cut) end = start + width;
        int stop = std::min(end, length + 1);
        // A paragraph mark right after the cut still ends this line's paragraph.
        if (cut && end <= length && at(end) == kParagraphMark) ++stop;
        std::string line(text.substr(std::size_t(start - 1), std::size_t(stop - start)));
        const std::size_t mark = line.find(kParagraphMark);
        if (mark != std::string::npos) {
            line.resize(mark);
            padTo(line, width);
            out.lines.push_back(std::move(line));
            out.lines.emplace_back();
            start += int(mark) + 1;
            continue;
        }
        out.lines.push_back(std::move(line));
        start = cut ? end : end + 1; // a break at a space skips the space
    }
    if (!out.lines.empty()) padTo(out.lines.back(), width);
    out.blankLines = int(std::count_if(out.lines.begin(), out.lines.end(),
                                       [](const std::string& l) { return l.empty(); }));
    return out;
}

} // namespace zk
