#pragma once
#include <filesystem>
#include <string>

namespace zk {

// Creates `dir` when it is missing and checks that a file can be made in it, before the run
// writes there. Temporaries that killed runs left in it are removed.
bool prepareOutputDir(const std::filesystem::path& dir, std::string& error);

} // namespace zk
