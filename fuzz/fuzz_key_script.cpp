// libFuzzer target for the key-script parser: any text is parsed or refused with a reason;
// what it accepts stays within the wait bound and reads back the same when written out.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/common/key_script.h"

namespace {

// Aborting is what makes libFuzzer report the input as a failure.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_key_script: %s\n", what);
    std::abort();
}

// Writes a wait as an item of its own ahead of its key: 250'000'000 ns gives "wait:250," and then
// the key's name. A zero wait is left out.
std::string written(const std::vector<zk::ScriptedKey>& keys) {
    std::string out;
    for (const auto& k : keys) {
        if (!out.empty()) out += ',';
        if (k.waitNs > 0) out += "wait:" + std::to_string(k.waitNs / 1'000'000) + ',';
        out += k.name;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<zk::ScriptedKey> keys;
    std::string error;
    if (!zk::parseKeyScript(text, keys, error)) {
        if (error.empty()) fail("refused without a reason");
        return 0;
    }
    for (const auto& k : keys) {
        if (k.waitNs > zk::kLongestWaitMs * 1'000'000) fail("a wait over the bound");
        // written() divides down to milliseconds, so a remainder would be lost there and show up
        // below as a false round-trip difference.
        if (k.waitNs % 1'000'000 != 0) fail("a wait that is no whole millisecond");
    }
    std::vector<zk::ScriptedKey> again;
    if (!zk::parseKeyScript(written(keys), again, error)) fail("a written script is refused");
    // Equal sizes must be established before the loop, which indexes both lists with one counter.
    if (again.size() != keys.size()) fail("a written script reads back different");
    // Key codes are compared as well as names, so a name that parses to another key is caught.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (again[i].waitNs != keys[i].waitNs || again[i].name != keys[i].name ||
            again[i].key.ascii != keys[i].key.ascii || again[i].key.scan != keys[i].key.scan)
            fail("a written script reads back different");
    return 0;
}
