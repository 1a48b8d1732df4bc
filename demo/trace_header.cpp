/*
 * Hashes the data files the demo reads, builds a trace header from them and checks a stored header
 * against the files found now. Both public functions use the same text of name and hash, so
 * comparing whole strings is enough.
 */
#include "demo/trace_header.h"

#include <fstream>

#include "demo/options.h"
#include "demo/scenes/state.h"
#include "host/common/frame_trace.h"
#include "host/common/sha256.h"
#include "platform/dos.h"

namespace zk {

namespace {

// "NAME SHA256" for each data file, "NAME missing" for one the search does not find.
std::vector<std::string> dataFileHashes(const Dos& dos) {
    std::vector<std::string> names(kFontFileNames.begin(), kFontFileNames.end());
    names.push_back(std::string(kPictureName) + ".VGX");
    std::vector<std::string> out;
    for (const std::string& name : names) {
        const auto path = dos.find(name);
        std::ifstream in(path ? *path : std::filesystem::path(), std::ios::binary);
        // A file that is found but cannot be opened counts as missing too.
        if (!path || !in) {
            out.push_back(name + " missing");
            continue;
        }
        Sha256 sha;
        char buffer[65536];
        // The last, short read fails but still leaves a count, so its bytes are hashed: 70000
        // bytes come as 65536 and then 4464. An empty file adds nothing.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
            sha.add({reinterpret_cast<const std::uint8_t*>(buffer), std::size_t(in.gcount())});
        out.push_back(name + " " + Sha256::hex(sha.finish()));
    }
    return out;
}
} // namespace

std::vector<std::pair<std::string, std::string>>
traceHeader(const Dos& dos, const std::string& keys, std::uint64_t endedAt) {
    std::vector<std::pair<std::string, std::string>> header{{"version", kDemoVersion}};
    // The key "data" repeats, once for each file, so the header is a list of pairs and not a map.
    for (std::string& data : dataFileHashes(dos)) header.emplace_back("data", std::move(data));
    header.emplace_back("keys", keys);
    header.emplace_back("end", FrameTrace::formatTime(endedAt));
    return header;
}

std::vector<std::string>
differingDataFiles(const Dos& dos, const std::vector<std::pair<std::string, std::string>>& header) {
    std::vector<std::string> out;
    for (const std::string& data : dataFileHashes(dos)) {
        const std::string name = data.substr(0, data.find(' '));
        bool listed = false, same = false;
        for (const auto& [key, value] : header) {
            if (key != "data" || value.substr(0, value.find(' ')) != name) continue;
            listed = true;
            // If a name is listed twice, the last entry decides. A file missing both then and now
            // counts as the same.
            same = value == data;
        }
        if (!listed)
            out.push_back("data file " + name + " is not in the trace");
        else if (!same)
            out.push_back("data file " + name + " differs from the trace's");
    }
    return out;
}

} // namespace zk
