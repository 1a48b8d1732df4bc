#include "platform/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace zk {

namespace {

// Repeats a positioned transfer until `count` bytes have moved, the file ends or the host
// fails (short counts of a signal or a pipe, as a stream's loop would); the bytes moved.
template <typename Step>
std::size_t transferred(std::size_t count, Step step) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = step(done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    return done;
}

// The host's flags for an fopen-style mode: "rb", "r+b" or "w+b".
int openFlags(const char* mode) {
    const std::string_view m(mode);
    const bool update = m.find('+') != std::string_view::npos;
    if (m.front() == 'w') return O_RDWR | O_CREAT | O_TRUNC;
    return update ? O_RDWR : O_RDONLY;
}

} // namespace

DosFile::DosFile(DosFile&& other) noexcept {
    *this = std::move(other);
}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
    if (this == &other) return *this;
    close();
    fd_ = std::exchange(other.fd_, -1);
    position_ = other.position_;
    size_ = other.size_;
    window_ = std::move(other.window_);
    windowAt_ = other.windowAt_;
    windowBytes_ = other.windowBytes_;
    windowToEnd_ = other.windowToEnd_;
    other.close();
    return *this;
}

bool DosFile::open(const std::filesystem::path& path, const char* mode) {
    close();
    fd_ = ::open(path.c_str(), openFlags(mode) | O_CLOEXEC, 0666);
    return fd_ >= 0;
}

void DosFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    position_ = windowAt_ = 0;
    size_.reset();
    windowBytes_ = 0;
    windowToEnd_ = false;
}

std::int64_t DosFile::hostSize() {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return size_.value_or(0);
    return std::int64_t(st.st_size);
}

bool DosFile::inWindow(std::size_t count) const {
    if (position_ < windowAt_) return false;
    const auto end = windowAt_ + std::int64_t(windowBytes_);
    return position_ + std::int64_t(count) <= end || windowToEnd_;
}

void DosFile::fill(std::size_t count) {
    if (!size_) size_ = hostSize();
    const std::int64_t left = std::max<std::int64_t>(*size_ - position_, 0);
    const std::size_t wanted = std::max(count, std::min(kWindowBytes, std::size_t(left)));
    if (window_.size() < wanted) window_.resize(wanted);
    windowAt_ = position_;
    windowBytes_ = 0;
    windowBytes_ = transferred(wanted, [&](std::size_t done) {
        return ::pread(fd_, window_.data() + done, wanted - done, off_t(position_) + off_t(done));
    });
    windowToEnd_ = windowBytes_ < wanted;
}

std::size_t DosFile::read(std::span<std::uint8_t> out) {
    if (!inWindow(out.size())) fill(out.size());
    const auto from = std::size_t(position_ - windowAt_);
    const std::size_t n = from < windowBytes_ ? std::min(out.size(), windowBytes_ - from) : 0;
    if (n == 0) return 0;
    std::memcpy(out.data(), window_.data() + from, n);
    position_ += std::int64_t(n);
    return n;
}

std::size_t DosFile::write(std::span<const std::uint8_t> in) {
    // What was read ahead may be stale now.
    windowBytes_ = 0;
    windowToEnd_ = false;
    const std::size_t n = transferred(in.size(), [&](std::size_t done) {
        return ::pwrite(fd_, in.data() + done, in.size() - done, off_t(position_) + off_t(done));
    });
    position_ += std::int64_t(n);
    if (size_) size_ = std::max(*size_, position_);
    return n;
}

std::optional<std::int64_t> DosFile::seek(Origin from, std::int64_t delta) {
    std::int64_t base = position_;
    if (from == Origin::kStart) base = 0;
    if (from == Origin::kEnd) base = *(size_ = hostSize());
    const std::int64_t to = base + delta;
    if (to < 0) return std::nullopt;
    position_ = to;
    return to;
}

} // namespace zk
