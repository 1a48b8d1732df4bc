#pragma once
#include <filesystem>
#include <string_view>

namespace zk {

// DIR/zelkor-NNN.png numbered one past the highest such file in DIR (000 when none), so
// screenshots from earlier runs are never overwritten; with `suffix` ".keys", the same for
// saved journals.
std::filesystem::path nextScreenshotPath(const std::filesystem::path& dir,
                                         std::string_view suffix = ".png");

} // namespace zk
