/*
 * Records a hash of the screen for each new point in time and, when given an expected trace, stops
 * recording at the first frame that departs from it. firstDifference later compares the two lists,
 * allowing for runs of different length. TraceFile carries the same lines as text, using
 * formatTime and parseTime to turn nanoseconds into decimal milliseconds and back.
 */
#include "host/common/frame_trace.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "host/common/sha256.h"
#include "platform/machine.h"

namespace zk {

FrameTrace::FrameTrace(std::optional<std::vector<Line>> expected)
    : expected_(std::move(expected)) {}

// The 16 palette entries, three bytes each, are hashed after the pixels, so a palette change alone
// gives a different hash.
std::string FrameTrace::hashOf(const ScreenImage& image, const Machine& m) {
    Sha256 sha;
    sha.add(image.pixels);
    std::array<std::uint8_t, 48> dac;
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) dac[std::size_t(3 * i + c)] = m.vga.dac(i)[std::size_t(c)];
    sha.add(dac);
    return Sha256::hex(sha.finish());
}

void FrameTrace::frame(const Machine& m, std::uint64_t at) {
    // Times must rise strictly: a second frame at the same time is ignored, which also keeps the
    // order TraceFile::parse insists on.
    if (differed_ || (!lines_.empty() && at <= lines_.back().at)) return;
    scanOut(m, scan_);
    lines_.push_back({at, hashOf(scan_, m)});
    if (!expected_) return;
    const std::size_t i = lines_.size() - 1;
    // A frame beyond the end of the expected list counts as a difference. The differing line stays
    // recorded, so firstDifference can point at it.
    differed_ = i >= expected_->size() || (*expected_)[i].at != at ||
                (*expected_)[i].hash != lines_.back().hash;
}

void FrameTrace::cutAfter(std::uint64_t t) {
    while (!lines_.empty() && lines_.back().at > t) lines_.pop_back();
}

// Returns the index of the first differing frame. An extra frame on one side counts only if the
// other run lasted long enough to have shown it: with 8 frames recorded up to end 400, an expected
// ninth at 500 is no difference.
std::optional<std::size_t> FrameTrace::firstDifference(std::uint64_t expectedEnd,
                                                       std::uint64_t end) const {
    if (!expected_) return std::nullopt;
    const std::vector<Line>& want = *expected_;
    const std::size_t common = std::min(want.size(), lines_.size());
    for (std::size_t i = 0; i < common; ++i)
        if (want[i].at != lines_[i].at || want[i].hash != lines_[i].hash) return i;
    if (lines_.size() > common && lines_[common].at <= expectedEnd) return common;
    if (want.size() > common && want[common].at <= end) return common;
    return std::nullopt;
}

std::string FrameTrace::formatTime(std::uint64_t ns) {
    char text[32];
    // The fraction is padded to six digits, so 5'000'040 ns reads "5.000040" and not "5.40".
    std::snprintf(text, sizeof text, "%llu.%06llu", static_cast<unsigned long long>(ns / 1'000'000),
                  static_cast<unsigned long long>(ns % 1'000'000));
    return text;
}

// Works in integers, so no nanosecond is lost to rounding. For "2.5" the part 5 is scaled five
// times to 500000, giving 2'500'000 ns. More than six decimals, or any stray character, is
// refused.
std::optional<std::uint64_t> FrameTrace::parseTime(std::string_view ms) {
    const std::size_t dot = ms.find('.');
    const std::string_view whole = ms.substr(0, dot);
    std::string_view part = dot == std::string_view::npos ? "" : ms.substr(dot + 1);
    if (whole.empty() || part.size() > 6) return std::nullopt;
    std::uint64_t w = 0, p = 0;
    const auto number = [](std::string_view digits, std::uint64_t& out) {
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return ec == std::errc() && end == digits.data() + digits.size();
    };
    if (!number(whole, w) || (!part.empty() && !number(part, p))) return std::nullopt;
    for (std::size_t i = part.size(); i < 6; ++i) p *= 10;
    // Stopping a whole millisecond short of the limit leaves room to add the fraction without
    // overflow.
    if (w > UINT64_MAX / 1'000'000 - 1) return std::nullopt;
    return w * 1'000'000 + p;
}

std::string TraceFile::text() const {
    std::string out;
    for (const auto& [key, value] : header) out += "# " + key + " " + value + "\n";
    for (const FrameTrace::Line& line : lines)
        out += FrameTrace::formatTime(line.at) + " " + line.hash + "\n";
    return out;
}

// With a repeated key, the first entry wins.
std::optional<std::string> TraceFile::value(std::string_view key) const {
    for (const auto& [k, v] : header)
        if (k == key) return v;
    return std::nullopt;
}

// Replaces the current contents. After a failure, header and lines hold what was read before the
// bad line.
bool TraceFile::parse(std::string_view text, std::string& error) {
    header.clear();
    lines.clear();
    int number = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // A last line without a newline ends at the text's size, and pos then passes it and ends
        // the loop.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (line.empty()) continue;
        const auto bad = [&](const char* why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (line.starts_with("# ")) {
            if (!lines.empty()) return bad("a header line after the frames");
            line.remove_prefix(2);
            // A header without a space becomes a key with an empty value.
            const std::size_t space = line.find(' ');
            header.emplace_back(
                std::string(line.substr(0, space)),
                space == std::string_view::npos ? "" : std::string(line.substr(space + 1)));
            continue;
        }
        const std::size_t space = line.find(' ');
        const auto at = FrameTrace::parseTime(line.substr(0, space));
        const std::string_view hash = space == std::string_view::npos ? "" : line.substr(space + 1);
        if (!at || hash.size() != 64 ||
            hash.find_first_not_of("0123456789abcdef") != std::string_view::npos)
            return bad("not a frame (MS SHA256)");
        if (!lines.empty() && *at <= lines.back().at) return bad("frames out of order");
        lines.push_back({*at, std::string(hash)});
    }
    return true;
}

} // namespace zk
