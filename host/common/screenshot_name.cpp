/*
 * Names the next screenshot or journal by scanning the directory for the highest zelkor- number
 * with the given suffix and adding one; it creates nothing, so two calls with no file made between
 * them give the same path.
 */
#include "host/common/screenshot_name.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace zk {

namespace {
constexpr std::string_view kPrefix = "zelkor-";

// The number in zelkor-NNN.SUFFIX, or -1 for any other name.
long numberOf(std::string_view name, std::string_view suffix) {
    if (name.size() <= kPrefix.size() + suffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(suffix))
        return -1;
    const std::string_view digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - suffix.size());
    // Ten digits could overflow a long of 32 bits.
    if (digits.size() > 9) return -1;
    long n = 0;
    for (char c : digits) {
        // isdigit is undefined for negative char values, hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}
} // namespace

std::filesystem::path nextScreenshotPath(const std::filesystem::path& dir,
                                         std::string_view suffix) {
    // Starting at -1 makes the first number 000, also when the directory cannot be opened.
    long highest = -1;
    std::error_code ec;
    // An empty name is the current directory, which must be looked at as ".".
    for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec))
        highest = std::max(highest, numberOf(entry.path().filename().string(), suffix));
    char name[32];
    std::snprintf(name, sizeof name, "zelkor-%03ld", highest + 1);
    return dir / (name + std::string(suffix));
}

} // namespace zk
