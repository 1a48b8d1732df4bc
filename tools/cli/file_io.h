#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zk::cli {

// Whole-file reads and writes; both throw Failure naming the file.
std::vector<std::uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace zk::cli
