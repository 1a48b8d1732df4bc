#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zk::cli {

// Whole-file reads and writes; both throw Failure naming the file. A read stops with a
// Failure past `limit` bytes (what the format can hold), so the file's size never decides
// how much memory is used. A write leaves the file whole or as it was.
std::vector<std::uint8_t> readFile(const std::string& path, std::size_t limit);
void writeFile(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace zk::cli
