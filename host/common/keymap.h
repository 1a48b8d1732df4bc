#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/bios.h"

namespace zk {

// Keys by the names a key script uses: enter, esc, space, a-z, 0-9, up, down, left, right,
// f1-f12, without regard to case. Each gives what the keyboard interrupt stores: the
// character and the scan code.
std::optional<Key> keyByName(std::string_view name);
// The names longer than one character, and "wait:", for a correction of a misspelt item.
std::vector<std::string_view> keyNames();

} // namespace zk
