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
    // A device or a pipe (-o /dev/stdout) is written to, never renamed over.
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    if (!ec && type != std::filesystem::file_type::regular &&
        type != std::filesystem::file_type::not_found) {
        std::ofstream out(path, std::ios::binary);
        if (!out) throw Failure(path + ": cannot open for writing");
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.close();
        if (!out) throw Failure(path + ": write failed");
        return;
    }
    std::string error;
    if (!writeFileAtomically(path, bytes, error)) throw Failure(error);
}

} // namespace zk::cli
