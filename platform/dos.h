#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dos_directory.h"
#include "platform/dos_file.h"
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
    static constexpr int kFirstHandle = 5;
    static constexpr int kMaxHandles = 20;

    struct Found {
        std::filesystem::path path;
        bool writable;
    };
    struct Open {
        DosFile file;
        std::string name;
        bool writable = false;
    };
    std::optional<Found> locate(const std::string& name) const;

    std::string readName(std::uint16_t seg, std::uint16_t off) const;
    bool isOpen(std::uint16_t h) const;
    DosFile* handle(std::uint16_t h);
    // The lowest free handle, or -1.
    int freeHandle() const;
    // Gives the caller handle `h`, into which a file was just opened; with no free handle
    // (-1) the file was opened only to report the host's own refusal first, as DOS does, and
    // the call fails for want of a handle.
    void opened(Regs& r, int h, std::string name, bool writable);
    void fail(Regs& r, std::uint16_t code) const;

    Clock& clock_;
    Memory& memory_;
    std::vector<std::filesystem::path> dirs_;
    std::size_t writableDirs_;
    // Each keeps its listing for the next open until it changes.
    mutable std::vector<DosDirectory> directories_;
    std::vector<Open> files_;
};

} // namespace zk
