/*
 * Splits a comma-separated list into items, reads each as one code or an inclusive range, and
 * gathers the codes in a set; one bad item rejects the whole list.
 */
#include "font/code_list.h"

#include <charconv>

namespace zk::font {

namespace {
std::optional<int> parseCode(std::string_view s) {
    int base = 10;
    if (s.starts_with("0x") || s.starts_with("0X")) {
        s.remove_prefix(2);
        base = 16;
    }
    int v = -1;
    const auto* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v, base);
    // from_chars stops at the first character it can't use, so `ptr` must reach the end: `12x`
    // fails there, `300` on the range.
    if (s.empty() || ec != std::errc() || ptr != end || v < 0 || v > 255) return std::nullopt;
    return v;
}
} // namespace

std::optional<CodeSet> parseCodeList(std::string_view text) {
    CodeSet set;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const auto item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // Searching from 1 keeps a leading dash in the number, so `-5` is rejected as negative.
        const auto dash = item.find('-', 1);
        const auto first = parseCode(item.substr(0, dash));
        const auto last = dash == std::string_view::npos ? first : parseCode(item.substr(dash + 1));
        if (!first || !last || *last < *first) return std::nullopt;
        for (int c = *first; c <= *last; ++c) set.set(std::size_t(c));
    }
    if (set.none()) return std::nullopt;
    return set;
}

} // namespace zk::font
