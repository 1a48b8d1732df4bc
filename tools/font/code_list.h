#pragma once
#include <bitset>
#include <optional>
#include <string_view>

namespace zk::font {

using CodeSet = std::bitset<256>;

// Parses "32-126,128,176-223" (decimal, or hex with 0x); nullopt on a bad list.
std::optional<CodeSet> parseCodeList(std::string_view text);

} // namespace zk::font
