#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios.h"

namespace zk {

// A key script: keys to type, each after the waits (virtual ms) written before it.
struct ScriptedKey {
    Key key;
    std::uint64_t waitNs = 0;
    std::string name;
};

// The longest wait a script may ask for before one key (24 hours of virtual time), so no
// deadline can wrap around.
inline constexpr std::uint64_t kLongestWaitMs = 24ull * 60 * 60 * 1000;

// Parses "enter,wait:500,esc". Returns false with a message for a bad item.
bool parseKeyScript(std::string_view text, std::vector<ScriptedKey>& out, std::string& error);

} // namespace zk
