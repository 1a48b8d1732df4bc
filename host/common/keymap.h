#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/bios.h"

namespace zk {

// A key of the PC keyboard that reaches the program: where it sits, named as the browser's
// KeyboardEvent.code names it and by its USB HID usage (which SDL's scancodes are), the scan
// code the BIOS stores beside the character, and what it types.
struct PcKey {
    enum class Kind {
        Typing,   // types what the layout gives it; `ascii` is its unshifted US character
        Control,  // always types `ascii` (Enter, Esc, Backspace, Tab)
        Extended, // types character 0 (arrows, Home, F1, ...)
    };
    std::string_view code;
    std::uint8_t usage;
    std::uint8_t scan;
    std::uint8_t ascii;
    Kind kind;
    std::string_view name; // in key scripts; empty when a script cannot type it
};

std::span<const PcKey> pcKeys();
const PcKey* pcKeyByCode(std::string_view code);
const PcKey* pcKeyByUsage(int usage);

// What the keyboard interrupt stores when `key` is pressed typing `character` (the layout's,
// with Shift applied; 0 for none), Ctrl held or not, if anything: Ctrl with a letter gives its
// control code, Ctrl with any other typing key nothing.
std::optional<Key> pcKeyPress(const PcKey& key, std::uint32_t character, bool ctrl);

// Keys by the names a key script uses: enter, esc, space, tab, backspace, a-z, 0-9, up, down,
// left, right, f1-f12, as typed without Shift, without regard to case.
std::optional<Key> keyByName(std::string_view name);
// The names longer than one character, and "wait:", for a correction of a misspelt item.
std::vector<std::string_view> keyNames();

} // namespace zk
