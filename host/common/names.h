#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zk {

// Names a user types (commands, options, keys): matched without regard to case, and when
// none matches, the nearest one offered as a correction.
bool sameName(std::string_view a, std::string_view b);
std::string lowerCase(std::string_view name);
// Orders names without regard to case, for a map looked up by what the user typed.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// The candidate `typed` most likely meant: the one fewest edits away (a letter added, dropped,
// changed or two swapped, case ignored), if that is a slip rather than another word: one edit
// in a name of up to four letters, two in a longer one. Empty when there is none.
std::string_view nearestName(std::string_view typed, const std::vector<std::string_view>& names);
// " (did you mean NAME?)" for the nearest name, or nothing.
std::string didYouMean(std::string_view typed, const std::vector<std::string_view>& names);

// The options a usage text lists ("-o", "--cell", ...), to correct a misspelt one from.
std::vector<std::string_view> optionsIn(std::string_view usage);

} // namespace zk
