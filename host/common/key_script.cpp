/*
 * Turns key scripts into keys with waits, and a key back into the item that types it. The parser
 * walks the comma-separated items once: a wait adds to a pending sum, and the next key takes the
 * sum and clears it. The first bad item ends the parse with a message, leaving the keys before it
 * in the output. keyName() offers a name only if looking it up gives the same key back.
 */
#include "host/common/key_script.h"

#include <charconv>
#include <cstdio>

#include "host/common/keymap.h"
#include "host/common/names.h"
#include "platform/printable.h"

namespace zk {

namespace {
constexpr std::string_view kCodePrefix = "key:";

std::optional<Key> keyByCode(std::string_view hex) {
    std::uint16_t word = 0;
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), word, 16);
    // from_chars would accept fewer digits or stop at a stray character, so both the length and
    // the end are checked.
    if (hex.size() != 4 || ec != std::errc() || end != hex.data() + hex.size()) return {};
    // High byte scan code, low byte character: 1c0d is Enter.
    return Key{std::uint8_t(word & 0xFF), std::uint8_t(word >> 8)};
}
} // namespace

std::string keyName(Key key) {
    static constexpr std::string_view kNames[] = {
        "enter", "esc", "space", "tab", "backspace", "up", "down", "left", "right", "f1", "f2",
        "f3",    "f4",  "f5",    "f6",  "f7",        "f8", "f9",   "f10",  "f11",   "f12"};
    const auto same = [key](std::string_view name) {
        const auto k = keyByName(name);
        return k && k->ascii == key.ascii && k->scan == key.scan;
    };
    for (std::string_view name : kNames)
        if (same(name)) return std::string(name);
    // The scan code must match too: a '1' stored with scan code 0x4F is written key:4f31, not 1.
    if ((key.ascii >= 'a' && key.ascii <= 'z') || (key.ascii >= '0' && key.ascii <= '9')) {
        const std::string name(1, char(key.ascii));
        if (same(name)) return name;
    }
    char code[16];
    std::snprintf(code, sizeof code, "%s%02x%02x", kCodePrefix.data(), key.scan, key.ascii);
    return code;
}

bool parseKeyScript(std::string_view text, std::vector<ScriptedKey>& out, std::string& error) {
    out.clear();
    std::uint64_t pending = 0;
    std::size_t pos = 0;
    // Runs once more when `pos` equals the size, so that a trailing comma counts as an empty item
    // and fails.
    while (pos <= text.size()) {
        std::size_t comma = text.find(',', pos);
        std::string_view item = text.substr(
            pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        pos = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
        if (item.empty()) {
            if (text.empty()) break;
            error = "empty item in key script";
            return false;
        }
        if (sameName(item.substr(0, 5), "wait:")) {
            std::uint64_t ms = 0;
            auto digits = item.substr(5);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), ms);
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
                error = "bad wait in key script: " + printable(item);
                return false;
            }
            // Subtracting from the limit cannot wrap, as `pending` never exceeds it, whereas
            // adding a huge `ms` could.
            if (ms > kLongestWaitMs - pending / 1000000) {
                error = "wait in key script longer than 24 hours: " + printable(item);
                return false;
            }
            // Waits in a row add up: wait:200,wait:300,enter types Enter after 500 ms.
            pending += ms * 1000000;
            continue;
        }
        auto key = item.starts_with(kCodePrefix) ? keyByCode(item.substr(kCodePrefix.size()))
                                                 : keyByName(item);
        if (!key) {
            // "wiat:500" is a wait with a slip in it, as much as "entr" is a key.
            const auto colon = item.find(':');
            const auto word = colon == std::string_view::npos ? item : item.substr(0, colon + 1);
            error = "unknown key in key script: " + printable(item) + didYouMean(word, keyNames());
            return false;
        }
        out.push_back({*key, pending, lowerCase(item)});
        pending = 0;
    }
    return true;
}

} // namespace zk
