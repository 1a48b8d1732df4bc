#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zk {

class Dos;

// The header of a frame trace: the program's version, the SHA-256 of each data file the
// demo reads (as the data search finds it), the key script that replays the run and the
// virtual time the run ended at.
std::vector<std::pair<std::string, std::string>>
traceHeader(const Dos& dos, const std::string& keys, std::uint64_t endedAt);
// The data files whose hashes differ from a header's, as messages.
std::vector<std::string>
differingDataFiles(const Dos& dos, const std::vector<std::pair<std::string, std::string>>& header);

} // namespace zk
