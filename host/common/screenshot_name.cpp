#include "host/common/screenshot_name.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace zk {

namespace {
constexpr std::string_view kPrefix = "zelkor-";
constexpr std::string_view kSuffix = ".png";

// The number in zelkor-NNN.png, or -1 for any other name.
long numberOf(std::string_view name) {
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return -1;
    const std::string_view digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (digits.size() > 9) return -1;
    long n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}
} // namespace

std::filesystem::path nextScreenshotPath(const std::filesystem::path& dir) {
    long highest = -1;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        highest = std::max(highest, numberOf(entry.path().filename().string()));
    char name[32];
    std::snprintf(name, sizeof name, "zelkor-%03ld.png", highest + 1);
    return dir / name;
}

} // namespace zk
