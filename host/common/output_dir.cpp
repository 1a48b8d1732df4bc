#include "host/common/output_dir.h"

#include <system_error>

#include "host/image/atomic_file.h"
#include "platform/printable.h"

namespace zk {

bool prepareOutputDir(const std::filesystem::path& dir, std::string& error) {
    if (dir.empty()) {
        error = "needs a directory name";
        return false;
    }
    const auto start = std::filesystem::file_time_type::clock::now();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) {
        error = printable(dir.string());
        if (std::filesystem::exists(dir))
            error += ": not a directory";
        else
            error.append(": cannot create (").append(ec.message()).append(")");
        return false;
    }
    // Permissions alone do not say it (a read-only mount, another user's directory, root):
    // try what the run will do.
    AtomicFile probe;
    std::string why;
    if (!probe.open(dir, why)) {
        error = printable(dir.string());
        error.append(": cannot write (").append(why).append(")");
        return false;
    }
    probe.abandon();
    removeStaleTemporaries(dir, start);
    return true;
}

} // namespace zk
