#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/memory.h"
#include "platform/regs.h"

namespace zk {

// DOS handle file functions over the host's files. A name is a file name inside one of the
// data directories, matched without regard to case; anything that would leave them (a path
// separator, a drive, "." or "..", a control character) names no file. Only the first
// `writableDirs` directories are the user's: a file found in a later one (installed data)
// opens read-only, and a write to it or its creation is refused with access denied.
class Dos {
  public:
    // DOS error codes returned in AX with carry set.
    static constexpr std::uint16_t kFileNotFound = 2;
    static constexpr std::uint16_t kTooManyFiles = 4;
    static constexpr std::uint16_t kAccessDenied = 5;
    static constexpr std::uint16_t kBadHandle = 6;
    static constexpr std::uint16_t kBadFunction = 1;

    Dos(Clock& clock, Memory& memory, std::vector<std::filesystem::path> dataDirs,
        std::size_t writableDirs = SIZE_MAX);

    // INT 21h: 3Ch create, 3Dh open, 3Eh close, 3Fh read, 40h write, 42h seek.
    void int21(Regs& r);

    // The host file a DOS name stands for, if it exists.
    std::optional<std::filesystem::path> find(const std::string& name) const;
    static bool isPlainName(const std::string& name);
    // Why find(name) found nothing, for an error report: "looked in DIR, DIR".
    std::string whyNotFound(const std::string& name) const;
    const std::vector<std::filesystem::path>& dataDirs() const { return dirs_; }
    // The name an open handle was opened by, for messages; empty for any other handle.
    std::string nameOf(std::uint16_t handle) const;

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    using File = std::unique_ptr<std::FILE, Closer>;
    static constexpr int kFirstHandle = 5;
    static constexpr int kMaxHandles = 20;
    // Large enough for a picture load's block reads and one-byte probes to come from the
    // buffer, rather than a system call each.
    static constexpr std::size_t kStreamBuffer = 65536;

    struct Found {
        std::filesystem::path path;
        bool writable;
    };
    struct Open {
        File file;
        std::string name;
        bool writable = false;
    };
    std::optional<Found> locate(const std::string& name) const;
    std::string readName(std::uint16_t seg, std::uint16_t off) const;
    std::FILE* handle(std::uint16_t h) const;
    int addHandle(File file, std::string name, bool writable);
    void fail(Regs& r, std::uint16_t code) const;

    Clock& clock_;
    Memory& memory_;
    std::vector<std::filesystem::path> dirs_;
    std::size_t writableDirs_;
    // A stream buffer per handle, declared before the files that use it so that it outlives
    // them.
    std::vector<std::vector<char>> buffers_;
    std::vector<Open> files_;
};

} // namespace zk
