/*
 * Builds the text that says where a run is, from the journal's chapter at a time and the time
 * itself, cut to tenths of a second.
 */
#include "host/common/moment_label.h"

#include <cstdio>

#include "host/common/journal.h"

namespace zk {

std::string chapterLabel(const Journal& journal, std::uint64_t now, int last) {
    const Journal::Chapter* c = journal.chapterAt(now);
    if (!c) return {};
    if (c->number == last) return c->name;
    return "Scene " + std::to_string(c->number) + ": " + c->name;
}

std::string momentLabel(const Journal& journal, std::uint64_t now, int last) {
    // 42,350,000,000 ns is 423 tenths, shown as 0:42.3; minutes run on past 59, so 3,725 s is
    // 62:05.0.
    const std::uint64_t tenths = now / 100'000'000;
    char time[32];
    std::snprintf(time, sizeof time, "%llu:%02llu.%llu",
                  static_cast<unsigned long long>(tenths / 600),
                  static_cast<unsigned long long>(tenths / 10 % 60),
                  static_cast<unsigned long long>(tenths % 10));
    const std::string chapter = chapterLabel(journal, now, last);
    return chapter.empty() ? std::string(time) : chapter + " - " + time;
}

} // namespace zk
