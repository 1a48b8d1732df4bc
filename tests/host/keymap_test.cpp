// The one keyboard table the window, the page and key scripts share.
#include "host/common/keymap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zk {
namespace {

// insert() reports false for a duplicate, which is how the sets prove uniqueness. Comparing
// addresses shows that the lookups return the table's own entry. Scan codes get no such set,
// because two keys may share one, as both Enter keys do.
TEST(Keymap, EachKeySitsOncePerNamingAndScriptNamesTypeItUnshifted) {
    std::set<std::string_view> codes, names;
    std::set<int> usages;
    for (const PcKey& k : pcKeys()) {
        SCOPED_TRACE(std::string(k.code));
        EXPECT_TRUE(codes.insert(k.code).second);
        EXPECT_TRUE(usages.insert(k.usage).second);
        EXPECT_EQ(pcKeyByCode(k.code), &k);
        EXPECT_EQ(pcKeyByUsage(k.usage), &k);
        // Keys without a script name are still checked by code and usage; only the name lookups
        // are skipped.
        if (k.name.empty()) continue;
        EXPECT_TRUE(names.insert(k.name).second);
        const auto key = keyByName(k.name);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->scan, k.scan);
        EXPECT_EQ(key->ascii, k.ascii);
    }
    EXPECT_EQ(pcKeyByCode("NumpadEnter")->scan, pcKeyByCode("Enter")->scan);
    EXPECT_EQ(pcKeyByCode("CapsLock"), nullptr);
    EXPECT_EQ(pcKeyByUsage(0), nullptr);
    EXPECT_FALSE(keyByName(""));
    EXPECT_FALSE(keyByName("minus")); // no script name, though the key is in the table
}

// Keys with a character store what the layout typed plus the scan code of the key's place; with
// Ctrl, C in either case becomes 3. Enter, Escape, arrows and function keys come with character 0
// and store their own values. An empty result means the press stores nothing.
TEST(Keymap, APressStoresTheCharacterOrTheKeysOwn) {
    struct Case {
        const char* code;
        std::uint32_t character;
        bool ctrl;
        std::optional<Key> stored;
    };
    const Case cases[] = {
        {"KeyA", 'a', false, Key{'a', 0x1E}},     {"KeyA", 'A', false, Key{'A', 0x1E}},
        {"KeyQ", 'a', false, Key{'a', 0x10}}, // the layout decides the character
        {"KeyC", 'c', true, Key{3, 0x2E}},        {"KeyC", 'C', true, Key{3, 0x2E}},
        {"Digit1", '!', false, Key{'!', 0x02}},   {"Digit1", '1', true, std::nullopt},
        {"Semicolon", 0xE9, false, std::nullopt}, // not ASCII
        {"Space", ' ', false, Key{' ', 0x39}},    {"Enter", 0, true, Key{13, 0x1C}},
        {"Escape", 0, false, Key{27, 0x01}},      {"ArrowUp", 0, true, Key{0, 0x48}},
        {"F12", 0, false, Key{0, 0x86}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.character));
        const PcKey* key = pcKeyByCode(c.code);
        ASSERT_NE(key, nullptr);
        const auto got = pcKeyPress(*key, c.character, c.ctrl);
        ASSERT_EQ(got.has_value(), c.stored.has_value());
        // Both sides are known to be empty here, so there is nothing to compare.
        if (!got) continue;
        EXPECT_EQ(got->ascii, c.stored->ascii);
        EXPECT_EQ(got->scan, c.stored->scan);
    }
}

} // namespace
} // namespace zk
