#include "host/image/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string_view>
#include <system_error>

#include "platform/printable.h"

namespace zk {

namespace {
namespace fs = std::filesystem;

constexpr int kTagDigits = 12;
constexpr int kNameTries = 16;

std::string reason(int code) {
    return std::strerror(code);
}

bool isTemporaryName(std::string_view name) {
    const std::string_view prefix = AtomicFile::kTemporaryPrefix;
    const std::string_view suffix = AtomicFile::kTemporarySuffix;
    if (name.size() != prefix.size() + kTagDigits + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    const auto tag = name.substr(prefix.size(), kTagDigits);
    return tag.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string temporaryName(std::random_device& random) {
    char tag[24];
    std::snprintf(tag, sizeof tag, "%06x%06x", random() & 0xFFFFFFu, random() & 0xFFFFFFu);
    std::string name = AtomicFile::kTemporaryPrefix;
    name += tag;
    name += AtomicFile::kTemporarySuffix;
    return name;
}

// Makes `path` a name for the temporary's contents without ever replacing a file: a hard
// link where the file system has them, else the name claimed by an exclusive create and the
// temporary renamed over that claim.
int linkNew(const fs::path& temp, const fs::path& path) {
    if (::link(temp.c_str(), path.c_str()) == 0) {
        ::unlink(temp.c_str());
        return 0;
    }
    const int code = errno;
    if (code == EEXIST ||
        (code != EPERM && code != ENOTSUP && code != EOPNOTSUPP && code != ENOSYS))
        return code;
    const int claim = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (claim < 0) return errno;
    ::close(claim);
    if (::rename(temp.c_str(), path.c_str()) == 0) return 0;
    const int failed = errno;
    ::unlink(path.c_str());
    return failed;
}
} // namespace

bool AtomicFile::open(const fs::path& dir, std::string& why) {
    abandon();
    std::random_device random;
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const fs::path temp = dir / temporaryName(random);
        // Created with the mode of any new file (the umask applies), unlike mkstemp's 0600.
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            why = reason(errno);
            return false;
        }
        // Held until the file is renamed or dropped: a run starting meanwhile leaves it alone.
        ::flock(fd, LOCK_EX | LOCK_NB);
        file_ = ::fdopen(fd, "w+b");
        if (!file_) {
            why = reason(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        temp_ = temp;
        failure_.clear();
        return true;
    }
    why = "no free temporary name";
    return false;
}

bool AtomicFile::write(std::span<const std::uint8_t> bytes) {
    if (!file_ || !failure_.empty()) return false;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return true;
    failure_ = errno != 0 ? reason(errno) : "write failed";
    return false;
}

bool AtomicFile::flushed(std::string& why) {
    if (!file_) {
        why = "not open";
        return false;
    }
    errno = 0;
    if (failure_.empty() && (std::fflush(file_) != 0 || std::ferror(file_)))
        failure_ = errno != 0 ? reason(errno) : "write failed";
    if (failure_.empty()) return true;
    why = failure_;
    abandon();
    return false;
}

// Called with the file renamed to `path` and still open (and locked, so that no run could
// take the temporary for a dead one before the rename).
bool AtomicFile::close(const fs::path& path, std::string& why) {
    errno = 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    temp_.clear();
    if (closed) return true;
    why = errno != 0 ? reason(errno) : "write failed";
    ::unlink(path.c_str());
    return false;
}

bool AtomicFile::commit(const fs::path& path, std::string& why) {
    if (!flushed(why)) return false;
    if (::rename(temp_.c_str(), path.c_str()) != 0) {
        why = reason(errno);
        abandon();
        return false;
    }
    return close(path, why);
}

bool AtomicFile::commitNew(const fs::path& path, bool& taken, std::string& why) {
    taken = false;
    if (!flushed(why)) return false;
    if (const int code = linkNew(temp_, path); code != 0) {
        // Still open: the caller may try another name.
        taken = code == EEXIST;
        why = reason(code);
        if (!taken) abandon();
        return false;
    }
    return close(path, why);
}

void AtomicFile::abandon() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

namespace {
// Whether `path` names something that is not a file but exists (a device, a pipe, a socket,
// through any link): renaming over it would put a file in its place, /dev/null included.
bool isDeviceOrPipe(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool writeThrough(const fs::path& path, std::span<const std::uint8_t> bytes, bool& created,
                  std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    created = fd >= 0;
    if (!created) {
        why = reason(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? reason(errno) : "write failed";
            ::close(fd);
            return false;
        }
        done += std::size_t(n);
    }
    if (::close(fd) == 0) return true;
    why = reason(errno);
    return false;
}

// False with `why` and whether the temporary was `created`.
bool writeWhole(const fs::path& path, std::span<const std::uint8_t> bytes, bool& created,
                std::string& why) {
    if (isDeviceOrPipe(path)) return writeThrough(path, bytes, created, why);
    // A link to a file is followed, as a plain write would: the file it names is replaced,
    // the link stays.
    std::error_code ec;
    const fs::path target = fs::is_symlink(path, ec) ? fs::canonical(path, ec) : path;
    const fs::path& final = ec ? path : target;
    AtomicFile file;
    created = file.open(final.parent_path(), why);
    if (!created) return false;
    file.write(bytes); // a failure is commit's to report
    return file.commit(final, why);
}
} // namespace

bool writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error) {
    bool created = false;
    std::string why;
    if (writeWhole(path, bytes, created, why)) return true;
    error = printable(path.string()) + ": cannot write (" + why + ")";
    return false;
}

bool writeWholeFile(const fs::path& path, std::span<const std::uint8_t> bytes,
                    std::string& reason) {
    bool created = false;
    std::string why;
    if (writeWhole(path, bytes, created, why)) return true;
    reason = (created ? "cannot write (" : "cannot create (") + why + ")";
    return false;
}

void removeStaleTemporaries(const fs::path& dir, fs::file_time_type before) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path path = it->path();
        if (!isTemporaryName(path.filename().string())) continue;
        std::error_code timeError;
        const auto written = fs::last_write_time(path, timeError);
        if (timeError || written >= before) continue;
        const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // A writer still holds its temporary locked; one that was killed holds nothing.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
        ::close(fd);
    }
}

bool writeTextFile(const std::filesystem::path& path, std::string_view text, std::string& error) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return writeFileAtomically(path, std::span(bytes, text.size()), error);
}

} // namespace zk
