#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace zk {

// A host file behind a DOS handle. It keeps its own position and reads ahead into one window,
// so that the small reads, one-byte probes and seeks of a picture load take no system call
// each: a whole picture file comes in with one read.
class DosFile {
  public:
    // As DOS numbers them.
    enum class Origin { kStart = 0, kHere = 1, kEnd = 2 };

    // False when the host refuses the file; `mode` as for fopen.
    bool open(const std::filesystem::path& path, const char* mode);
    // The window's storage is kept for the next file opened in this slot.
    void close();
    bool isOpen() const { return fd_ >= 0; }

    DosFile() = default;
    DosFile(DosFile&& other) noexcept;
    DosFile& operator=(DosFile&& other) noexcept;
    ~DosFile() { close(); }

    // Up to out.size() bytes from the position on; the number read.
    std::size_t read(std::span<std::uint8_t> out);
    // At the position, straight through to the host file; the number written.
    std::size_t write(std::span<const std::uint8_t> in);
    // The new position; nothing, and the position unchanged, when it would fall before the
    // start of the file.
    std::optional<std::int64_t> seek(Origin from, std::int64_t delta);

  private:
    // Large enough for any picture file, even one stored as literals only.
    static constexpr std::size_t kWindowBytes = 256 * 1024;

    bool inWindow(std::size_t count) const;
    void fill(std::size_t count);
    // Asks the host.
    std::int64_t hostSize();

    // The host's descriptor, -1 when closed: each transfer is one positioned call, and the
    // length one status call, where a stream would seek before each.
    int fd_ = -1;
    std::int64_t position_ = 0;
    // The file's length as last sought from its end or written, once known: how much a window
    // fill asks for.
    std::optional<std::int64_t> size_;
    // Bytes [windowAt_, windowAt_ + windowBytes_) of the file are in window_; past them is the
    // end of the file when windowToEnd_.
    std::vector<std::uint8_t> window_;
    std::int64_t windowAt_ = 0;
    std::size_t windowBytes_ = 0;
    bool windowToEnd_ = false;
};

} // namespace zk
