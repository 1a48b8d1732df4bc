#pragma once
#include <filesystem>

namespace zk {

// DIR/zelkor-NNN.png numbered one past the highest such file in DIR (000 when none), so
// screenshots from earlier runs are never overwritten.
std::filesystem::path nextScreenshotPath(const std::filesystem::path& dir);

} // namespace zk
