#include "cli/file_io.h"

#include "cli/args.h"
#include "host/image/atomic_file.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace zk::cli {

std::vector<std::uint8_t> readFile(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure(path + ": cannot open");
    std::vector<std::uint8_t> bytes;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk), in.gcount() > 0) {
        const auto n = std::size_t(in.gcount());
        if (bytes.size() + n > limit)
            throw Failure(path + ": larger than " + std::to_string(limit) +
                          " bytes; not a file of this kind");
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    if (in.bad()) throw Failure(path + ": read failed");
    return bytes;
}

void writeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string error;
    if (!writeFileAtomically(path, bytes, error)) throw Failure(error);
}

} // namespace zk::cli
