/*
 * Picks the next number for files named prefix, digits, extension, and writes bytes under that
 * name without replacing a file. nextNumberedPath takes the highest number from the directory
 * listing; writeNumberedFile fills a temporary first, then tries to give it that name, and lists
 * the directory again when another writer was quicker. No count is kept between calls: the
 * directory itself is the only state.
 */
#include "host/common/numbered_file.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "host/image/atomic_file.h"
#include "platform/printable.h"

namespace zk {

namespace {
// Nine digits fit a long of 32 bits; a longer run of digits counts as a foreign name.
constexpr std::size_t kMostDigits = 9;
constexpr long kLastNumber = 999'999'999;
// Each taken number is looked past again; a file system that reports every name as taken
// must not keep us here.
constexpr int kRaces = 1000;

// The number in PREFIXNNN.EXT, or -1 for any other name.
long numberOf(std::string_view file, NumberedName name) {
    // At equal length there would be no digit between prefix and extension, and below it the two
    // could overlap.
    if (file.size() <= name.prefix.size() + name.extension.size() ||
        !file.starts_with(name.prefix) || !file.ends_with(name.extension))
        return -1;
    const std::string_view digits =
        file.substr(name.prefix.size(), file.size() - name.prefix.size() - name.extension.size());
    if (digits.size() > kMostDigits) return -1;
    long n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}
} // namespace

std::optional<std::filesystem::path> nextNumberedPath(const std::filesystem::path& dir,
                                                      NumberedName name) {
    long highest = -1;
    std::error_code ec;
    const std::filesystem::path listed = dir.empty() ? "." : dir;
    for (std::filesystem::directory_iterator it(listed, ec), end; !ec && it != end;
         it.increment(ec))
        highest = std::max(highest, numberOf(it->path().filename().string(), name));
    // One more would have ten digits, which numberOf does not read back.
    if (highest >= kLastNumber) return std::nullopt;
    char number[24];
    // Three is the least width: 7 gives 007, 1000 stays 1000.
    std::snprintf(number, sizeof number, "%03ld", highest + 1);
    std::string file(name.prefix);
    file += number;
    file += name.extension;
    return dir / file;
}

std::optional<std::filesystem::path> writeNumberedFile(const std::filesystem::path& dir,
                                                       NumberedName name,
                                                       std::span<const std::uint8_t> bytes,
                                                       std::string& error) {
    auto path = nextNumberedPath(dir, name);
    // Holds path by reference, so the message names the latest try, or the NNN pattern when there
    // is no number.
    const auto failed = [&](const std::string& why) {
        error =
            printable(path ? path->string()
                           : (dir / name.prefix).string() + "NNN" + std::string(name.extension)) +
            ": cannot write (" + why + ")";
        return std::nullopt;
    };
    AtomicFile file;
    std::string why;
    if (!file.open(dir, why)) return failed(why);
    file.write(bytes);
    // The bytes are already in the temporary; a lost race repeats only the listing and the naming.
    for (int race = 0; race < kRaces && path; ++race, path = nextNumberedPath(dir, name)) {
        bool taken = false;
        if (file.commitNew(*path, taken, why)) return path;
        if (!taken) return failed(why);
    }
    return failed(path ? "every number taken" : "no number left");
}

} // namespace zk
