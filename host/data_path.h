#pragma once
#include <filesystem>
#include <optional>
#include <vector>

namespace zk {

// Where the font and picture files are looked for: only `dataDir` when given; else the
// current directory (where the demo has always looked), beside the executable, and the
// installed data directory.
std::vector<std::filesystem::path>
dataSearchPath(const std::optional<std::filesystem::path>& dataDir, const char* argv0);

} // namespace zk
