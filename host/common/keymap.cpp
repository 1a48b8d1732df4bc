#include "host/common/keymap.h"

#include <array>
#include <string>

#include "host/common/names.h"

namespace zk {

namespace {
struct Named {
    std::string_view name;
    Key key;
};
constexpr std::array<Named, 19> kSpecial{{
    {"enter", {13, 0x1C}},    {"esc", {27, 0x01}}, {"space", {32, 0x39}}, {"tab", {9, 0x0F}},
    {"backspace", {8, 0x0E}}, {"up", {0, 0x48}},   {"down", {0, 0x50}},   {"left", {0, 0x4B}},
    {"right", {0, 0x4D}},     {"f1", {0, 0x3B}},   {"f2", {0, 0x3C}},     {"f3", {0, 0x3D}},
    {"f4", {0, 0x3E}},        {"f5", {0, 0x3F}},   {"f6", {0, 0x40}},     {"f7", {0, 0x41}},
    {"f8", {0, 0x42}},        {"f9", {0, 0x43}},   {"f10", {0, 0x44}},
}};
// Scan codes of the letter keys a-z and of the digit row 1-9, 0.
constexpr std::array<std::uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
} // namespace

std::optional<Key> keyByName(std::string_view typed) {
    const std::string name = lowerCase(typed);
    for (const auto& n : kSpecial)
        if (n.name == name) return n.key;
    if (name == "f11") return Key{0, 0x85};
    if (name == "f12") return Key{0, 0x86};
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') return Key{std::uint8_t(c), kLetterScan[std::size_t(c - 'a')]};
        if (c >= '1' && c <= '9') return Key{std::uint8_t(c), std::uint8_t(0x02 + (c - '1'))};
        if (c == '0') return Key{'0', 0x0B};
    }
    return std::nullopt;
}

std::vector<std::string_view> keyNames() {
    std::vector<std::string_view> names = {"wait:"};
    for (const auto& n : kSpecial) names.push_back(n.name);
    names.insert(names.end(), {"f11", "f12"});
    return names;
}

} // namespace zk
