#include "cli/file_io.h"

#include "cli/args.h"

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
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw Failure(path + ": cannot open for writing");
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) throw Failure(path + ": write failed");
}

} // namespace zk::cli
