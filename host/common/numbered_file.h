#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zk {

// A numbered file such as zelkor-007.png: `prefix`, three digits or more, `extension`.
struct NumberedName {
    std::string_view prefix;    // "zelkor-"
    std::string_view extension; // ".png"
};

// DIR/PREFIXNNN.EXT numbered one past the highest such file in DIR (000 when there is none;
// an empty DIR is the current directory), so that files from earlier runs keep their numbers
// and the new one comes after them. Nullopt when the numbers have run out.
std::optional<std::filesystem::path> nextNumberedPath(const std::filesystem::path& dir,
                                                      NumberedName name);

// Writes `bytes` to the next numbered file of DIR, whole or not at all and never over a file:
// when another writer (a second window, another host sharing the directory) takes that number
// first, the next free one. The path written, or nullopt with `error`.
std::optional<std::filesystem::path> writeNumberedFile(const std::filesystem::path& dir,
                                                       NumberedName name,
                                                       std::span<const std::uint8_t> bytes,
                                                       std::string& error);

} // namespace zk
