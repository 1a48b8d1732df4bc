#pragma once
#include <optional>
#include <string_view>

#include "platform/bios.h"

namespace zk {

// Keys by the names a key script uses: enter, esc, space, a-z, 0-9, up, down, left, right,
// f1-f12. Each gives what the keyboard interrupt stores: the character and the scan code.
std::optional<Key> keyByName(std::string_view name);

} // namespace zk
