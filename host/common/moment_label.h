#pragma once
#include <cstdint>
#include <string>

namespace zk {

class Journal;

// How a viewer is told where the run is: "Scene 8: map - 0:42.3" (the chapter under way and
// the virtual time), "closing screen - 1:02.3" for the chapter `last`, the time alone before
// the first chapter.
std::string momentLabel(const Journal& journal, std::uint64_t now, int last);
// The chapter part alone ("Scene 8: map"); empty before the first chapter.
std::string chapterLabel(const Journal& journal, std::uint64_t now, int last);

} // namespace zk
