#include "host/common/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace zk {

namespace {
namespace fs = std::filesystem;

// Hidden, and unique to this writer, so two runs never share a temporary file.
fs::path temporaryBeside(const fs::path& path) {
    std::random_device random;
    char tag[24];
    std::snprintf(tag, sizeof tag, "%08x%08x", random(), random());
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "." + string.
    std::string name = ".";
    name += path.filename().string();
    name += '.';
    name += tag;
    name += ".tmp";
    return path.parent_path() / name;
}
} // namespace

bool writeTextFile(const fs::path& path, std::string_view text, std::string& error) {
    return writeWholeFile(
        path,
        [&](const fs::path& temp, std::string&) {
            std::ofstream out(temp, std::ios::binary);
            out << text;
            out.close();
            return bool(out);
        },
        error);
}

bool writeWholeFile(const fs::path& path, const FileFiller& fill, std::string& error) {
    const fs::path temp = temporaryBeside(path);
    std::string why;
    errno = 0;
    bool ok = fill(temp, why);
    if (!ok && errno != 0) why = std::strerror(errno);
    std::error_code ec;
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
        if (ec) why = ec.message();
    }
    if (ok) return true;
    fs::remove(temp, ec);
    error = path.string();
    error += ": cannot write";
    if (!why.empty()) error.append(" (").append(why).append(")");
    return false;
}

bool prepareOutputDir(const fs::path& dir, std::string& error) {
    if (dir.empty()) {
        error = "needs a directory name";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir)) {
        error = dir.string();
        if (fs::exists(dir))
            error += ": not a directory";
        else
            error.append(": cannot create (").append(ec.message()).append(")");
        return false;
    }
    // Permissions alone do not say it (a read-only mount, another user's directory, root):
    // try what the run will do.
    const fs::path probe = temporaryBeside(dir / "probe");
    std::FILE* f = std::fopen(probe.string().c_str(), "wb");
    if (!f) {
        error = dir.string();
        error.append(": cannot write (").append(std::strerror(errno)).append(")");
        return false;
    }
    std::fclose(f);
    fs::remove(probe, ec);
    return true;
}

} // namespace zk
