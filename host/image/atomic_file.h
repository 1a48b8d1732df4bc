#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace zk {

// A file that appears under its name whole or not at all: it grows under a temporary name
// in the directory it will live in and is renamed into place when done, so a signal, a full
// disk or a second run writing the same name never leaves a truncated file. Temporaries are
// hidden and of one pattern (kTemporaryPrefix, 12 hex digits, kTemporarySuffix), and locked
// while open, so that one left by a killed run can be told from one being written.
// Failures give a reason only: the caller names the final file, which a temporary's name
// would not tell the user.
class AtomicFile {
  public:
    static constexpr char kTemporaryPrefix[] = ".zelkor-";
    static constexpr char kTemporarySuffix[] = ".tmp";

    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile() { abandon(); }

    // Starts a temporary in `dir` (empty: the current directory).
    bool open(const std::filesystem::path& dir, std::string& why);
    bool isOpen() const { return file_ != nullptr; }
    // Appends; a failure is kept and reported by commit.
    bool write(std::span<const std::uint8_t> bytes);
    // Why a write failed; empty while none has.
    const std::string& failure() const { return failure_; }
    // For a writer that goes back to patch what it wrote (through write() or the stream).
    std::FILE* stream() const { return file_; }

    // Renames the finished temporary to `path`, in the directory given to open, replacing a
    // file of that name.
    bool commit(const std::filesystem::path& path, std::string& why);
    // The same, but never replacing a file: false with `taken` set when `path` exists.
    bool commitNew(const std::filesystem::path& path, bool& taken, std::string& why);
    // Drops the temporary.
    void abandon();

  private:
    bool flushed(std::string& why);
    bool close(const std::filesystem::path& path, std::string& why);

    std::FILE* file_ = nullptr;
    std::filesystem::path temp_;
    std::string failure_;
};

// Writes `bytes` to `path` whole or not at all; false with `error` naming `path`. A device
// or a pipe there (--save-keys /dev/stdout) is written to, never replaced by a file.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error);

// The same, false with the reason alone ("cannot create (...)" when no temporary could be
// made, "cannot write (...)" after), for a caller that names the file in its own words.
bool writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string& reason);

// writeFileAtomically with `text` for contents.
bool writeTextFile(const std::filesystem::path& path, std::string_view text, std::string& error);

// Removes from `dir` the temporaries of AtomicFile's pattern that no writer holds and that
// were last written before `before` (the start of this run): those of runs that were killed.
void removeStaleTemporaries(const std::filesystem::path& dir,
                            std::filesystem::file_time_type before);

} // namespace zk
