#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zk {

// Where the font and picture files are looked for: only `dataDir` when given; else the
// current directory (where the demo has always looked), beside the executable, and the
// installed data directory.
std::vector<std::filesystem::path>
dataSearchPath(const std::optional<std::filesystem::path>& dataDir, const char* argv0);
// Of dataSearchPath, the directories that are the user's (`dataDir`, or else the current
// one); files found further on are installed data and open read-only.
inline constexpr std::size_t kUserDataDirs = 1;

// A --data directory must exist: a typing error would otherwise show as a missing font.
bool checkDataDir(const std::filesystem::path& dir, std::string& error);

} // namespace zk
