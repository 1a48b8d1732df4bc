#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zk {

// Fills the file at its argument; false (with a reason) when that failed part-way.
using FileFiller = std::function<bool(const std::filesystem::path& temp, std::string& why)>;

// Writes `path` so that it is whole or absent: `fill` writes a temporary file in the same
// directory, which is then renamed over `path`. A signal, a full disk or a second run
// writing the same name never leaves a truncated file. On failure the temporary file is
// removed and `error` names `path`.
bool writeWholeFile(const std::filesystem::path& path, const FileFiller& fill, std::string& error);
// writeWholeFile with `text` for contents.
bool writeTextFile(const std::filesystem::path& path, std::string_view text, std::string& error);

// Creates `dir` when it is missing and checks that a file can be made in it.
bool prepareOutputDir(const std::filesystem::path& dir, std::string& error);

} // namespace zk
