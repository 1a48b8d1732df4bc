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

// Parses "enter,wait:500,esc". Besides the names of keymap.h, `key:HHHH` types any key: the
// scan code and the character in hex, as the keyboard buffer holds them. Returns false with
// a message for a bad item.
bool parseKeyScript(std::string_view text, std::vector<ScriptedKey>& out, std::string& error);
// The item that types `key` in a key script: its name, or key:HHHH when it has none.
std::string keyName(Key key);

} // namespace zk
