#include "platform/dos_file.h"

#include <algorithm>
#include <cstring>

namespace zk {

bool DosFile::open(const std::filesystem::path& path, const char* mode) {
    close();
    file_.reset(std::fopen(path.string().c_str(), mode));
    if (!file_) return false;
    // The window is the only buffer: reads go straight into it, writes straight to the host.
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    return true;
}

void DosFile::close() {
    file_.reset();
    position_ = windowAt_ = 0;
    size_.reset();
    windowBytes_ = 0;
    windowToEnd_ = false;
}

std::int64_t DosFile::hostSize() {
    if (std::fseek(file_.get(), 0, SEEK_END) != 0) return size_.value_or(0);
    return std::max<std::int64_t>(std::ftell(file_.get()), 0);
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
    if (std::fseek(file_.get(), long(position_), SEEK_SET) == 0)
        windowBytes_ = std::fread(window_.data(), 1, wanted, file_.get());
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
    if (std::fseek(file_.get(), long(position_), SEEK_SET) != 0) return 0;
    const std::size_t n = std::fwrite(in.data(), 1, in.size(), file_.get());
    std::fflush(file_.get());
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
