/*
 * Holds one constant table of PC keys and answers lookups in it by browser code, USB usage or
 * script name. The first two return a pointer to the table entry, which pcKeyPress() combines with
 * the typed character and Ctrl to give what the keyboard buffer would hold. A name lookup gives
 * the stored key directly, with no Shift or Ctrl. The table never changes, so pointers and views
 * into it stay good for the whole run.
 */
#include "host/common/keymap.h"

#include <array>

#include "host/common/names.h"

namespace zk {

namespace {
using enum PcKey::Kind;

// clang-format off
constexpr std::array kKeys = std::to_array<PcKey>({
    {"Escape", 41, 0x01, 27, Control, "esc"},
    {"Digit1", 30, 0x02, '1', Typing, "1"}, {"Digit2", 31, 0x03, '2', Typing, "2"},
    {"Digit3", 32, 0x04, '3', Typing, "3"}, {"Digit4", 33, 0x05, '4', Typing, "4"},
    {"Digit5", 34, 0x06, '5', Typing, "5"}, {"Digit6", 35, 0x07, '6', Typing, "6"},
    {"Digit7", 36, 0x08, '7', Typing, "7"}, {"Digit8", 37, 0x09, '8', Typing, "8"},
    {"Digit9", 38, 0x0A, '9', Typing, "9"}, {"Digit0", 39, 0x0B, '0', Typing, "0"},
    {"Minus", 45, 0x0C, '-', Typing, ""}, {"Equal", 46, 0x0D, '=', Typing, ""},
    {"Backspace", 42, 0x0E, 8, Control, "backspace"}, {"Tab", 43, 0x0F, 9, Control, "tab"},
    {"KeyQ", 20, 0x10, 'q', Typing, "q"}, {"KeyW", 26, 0x11, 'w', Typing, "w"},
    {"KeyE", 8, 0x12, 'e', Typing, "e"}, {"KeyR", 21, 0x13, 'r', Typing, "r"},
    {"KeyT", 23, 0x14, 't', Typing, "t"}, {"KeyY", 28, 0x15, 'y', Typing, "y"},
    {"KeyU", 24, 0x16, 'u', Typing, "u"}, {"KeyI", 12, 0x17, 'i', Typing, "i"},
    {"KeyO", 18, 0x18, 'o', Typing, "o"}, {"KeyP", 19, 0x19, 'p', Typing, "p"},
    {"BracketLeft", 47, 0x1A, '[', Typing, ""}, {"BracketRight", 48, 0x1B, ']', Typing, ""},
    {"Enter", 40, 0x1C, 13, Control, "enter"}, {"NumpadEnter", 88, 0x1C, 13, Control, ""},
    {"KeyA", 4, 0x1E, 'a', Typing, "a"}, {"KeyS", 22, 0x1F, 's', Typing, "s"},
    {"KeyD", 7, 0x20, 'd', Typing, "d"}, {"KeyF", 9, 0x21, 'f', Typing, "f"},
    {"KeyG", 10, 0x22, 'g', Typing, "g"}, {"KeyH", 11, 0x23, 'h', Typing, "h"},
    {"KeyJ", 13, 0x24, 'j', Typing, "j"}, {"KeyK", 14, 0x25, 'k', Typing, "k"},
    {"KeyL", 15, 0x26, 'l', Typing, "l"}, {"Semicolon", 51, 0x27, ';', Typing, ""},
    {"Quote", 52, 0x28, '\'', Typing, ""}, {"Backquote", 53, 0x29, '`', Typing, ""},
    {"Backslash", 49, 0x2B, '\\', Typing, ""},
    {"KeyZ", 29, 0x2C, 'z', Typing, "z"}, {"KeyX", 27, 0x2D, 'x', Typing, "x"},
    {"KeyC", 6, 0x2E, 'c', Typing, "c"}, {"KeyV", 25, 0x2F, 'v', Typing, "v"},
    {"KeyB", 5, 0x30, 'b', Typing, "b"}, {"KeyN", 17, 0x31, 'n', Typing, "n"},
    {"KeyM", 16, 0x32, 'm', Typing, "m"}, {"Comma", 54, 0x33, ',', Typing, ""},
    {"Period", 55, 0x34, '.', Typing, ""}, {"Slash", 56, 0x35, '/', Typing, ""},
    {"Space", 44, 0x39, ' ', Typing, "space"},
    {"F1", 58, 0x3B, 0, Extended, "f1"}, {"F2", 59, 0x3C, 0, Extended, "f2"},
    {"F3", 60, 0x3D, 0, Extended, "f3"}, {"F4", 61, 0x3E, 0, Extended, "f4"},
    {"F5", 62, 0x3F, 0, Extended, "f5"}, {"F6", 63, 0x40, 0, Extended, "f6"},
    {"F7", 64, 0x41, 0, Extended, "f7"}, {"F8", 65, 0x42, 0, Extended, "f8"},
    {"F9", 66, 0x43, 0, Extended, "f9"}, {"F10", 67, 0x44, 0, Extended, "f10"},
    {"Home", 74, 0x47, 0, Extended, ""}, {"ArrowUp", 82, 0x48, 0, Extended, "up"},
    {"PageUp", 75, 0x49, 0, Extended, ""}, {"ArrowLeft", 80, 0x4B, 0, Extended, "left"},
    {"ArrowRight", 79, 0x4D, 0, Extended, "right"}, {"End", 77, 0x4F, 0, Extended, ""},
    {"ArrowDown", 81, 0x50, 0, Extended, "down"}, {"PageDown", 78, 0x51, 0, Extended, ""},
    {"Insert", 73, 0x52, 0, Extended, ""}, {"Delete", 76, 0x53, 0, Extended, ""},
    // The enhanced keyboard's codes, as its BIOS reads them.
    {"F11", 68, 0x85, 0, Extended, "f11"}, {"F12", 69, 0x86, 0, Extended, "f12"},
});
// clang-format on

template <typename Match>
const PcKey* find(Match match) {
    // The first match wins. Enter and NumpadEnter share scan code and character but differ in code
    // and usage, and only Enter has a name for scripts.
    for (const PcKey& k : kKeys)
        if (match(k)) return &k;
    return nullptr;
}
} // namespace

std::span<const PcKey> pcKeys() {
    return kKeys;
}

const PcKey* pcKeyByCode(std::string_view code) {
    return find([&](const PcKey& k) { return k.code == code; });
}

const PcKey* pcKeyByUsage(int usage) {
    // Compared as int, so an out-of-range usage matches nothing: 300 is not cut to 44, the space
    // bar.
    return find([&](const PcKey& k) { return k.usage == usage; });
}

std::optional<Key> pcKeyPress(const PcKey& key, std::uint32_t character, bool ctrl) {
    // Control and Extended keys ignore both the character and Ctrl; their table values are stored
    // as they are.
    if (key.kind != PcKey::Kind::Typing) return Key{key.ascii, key.scan};
    if (ctrl) {
        // Setting bit 0x20 folds capitals to small letters: 'C' (0x43) becomes 'c' (0x63) and is
        // stored as 3, with the scan code kept.
        const std::uint32_t lower = character | 0x20;
        if (lower < 'a' || lower > 'z') return std::nullopt;
        return Key{std::uint8_t(lower - 'a' + 1), key.scan};
    }
    // Checked before the cast to 8 bits, which would turn character 0x141 into 'A' (0x41).
    if (character == 0 || character >= 127) return std::nullopt;
    return Key{std::uint8_t(character), key.scan};
}

std::optional<Key> keyByName(std::string_view typed) {
    // Keys a script cannot name have an empty name, so an empty lookup would otherwise find the
    // first of them, Minus.
    if (typed.empty()) return std::nullopt;
    const std::string name = lowerCase(typed);
    const PcKey* key = find([&](const PcKey& k) { return k.name == name; });
    if (!key) return std::nullopt;
    // The character is the unshifted one from the table: both "a" and "A" give 'a'.
    return Key{key->ascii, key->scan};
}

std::vector<std::string_view> keyNames() {
    // The colon belongs here because the parser passes on a misspelt wait with its colon, as in
    // "wiat:".
    std::vector<std::string_view> names = {"wait:"};
    // One-character names are left out, since any single typed character would be at most one
    // change away from them.
    for (const PcKey& k : kKeys)
        if (k.name.size() > 1) names.push_back(k.name);
    return names;
}

} // namespace zk
