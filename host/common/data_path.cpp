/*
 * Builds the ordered list of directories searched for data files, and checks that a given
 * directory exists.
 */
#include "host/common/data_path.h"

#include <system_error>

#include "platform/printable.h"

namespace zk {

std::vector<std::filesystem::path>
dataSearchPath(const std::optional<std::filesystem::path>& dataDir, const char* argv0) {
    if (dataDir) return {*dataDir};
    std::vector<std::filesystem::path> dirs;
    std::error_code ec;
    dirs.push_back(std::filesystem::current_path(ec));
    // Each call overwrites ec, so the test below sees the last attempt. If the link cannot be read
    // and argv0 is null, the error stays and both executable-based entries are skipped. For
    // /opt/z/bin/demo they start from /opt/z/bin and /opt/z.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
    if (!ec && exe.has_parent_path()) {
        dirs.push_back(exe.parent_path());
        // An installed tree may have been moved: its data sits beside bin/ wherever it is.
        dirs.push_back(exe.parent_path().parent_path() / ZK_RELATIVE_DATADIR);
    }
    dirs.emplace_back(ZK_INSTALL_DATADIR);
    return dirs;
}

bool checkDataDir(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    error = printable(dir.string()) + ": no such directory";
    return false;
}

} // namespace zk
