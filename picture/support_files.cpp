#include "picture/support.h"

#include "platform/error.h"

namespace zk {

namespace {

// The routines' own data, at the top of the program's data segment: the name handed to DOS
// (64 characters and the terminating zero) and the byte FileAtEnd reads.
constexpr std::uint16_t kOwnSegment = Memory::kDataSegment;
constexpr std::uint16_t kNameBuffer = 0xFF00;
constexpr std::uint16_t kByteBuffer = 0xFF41;
constexpr std::size_t kLongestName = 64;
// What a transfer of no bytes gives back, never a byte count.
constexpr std::uint16_t kNothingToMove = 27;

enum Function : std::uint8_t {
    kCreate = 0x3C,
    kOpen = 0x3D,
    kClose = 0x3E,
    kRead = 0x3F,
    kWrite = 0x40,
    kSeek = 0x42,
};
enum SeekFrom : std::uint8_t { kFromStart = 0, kFromHere = 1, kFromEnd = 2 };
constexpr std::uint8_t kReadWrite = 2;
constexpr std::uint16_t kArchive = 0x20;

Regs request(Function function, std::uint8_t al = 0) {
    Regs r;
    r.ax = std::uint16_t((function << 8) | al);
    return r;
}

// Puts the name where DOS takes it from; false when the routines refuse it.
bool placeName(Machine& m, std::string_view name) {
    if (name.empty() || name.size() > kLongestName) return false;
    // The name goes to DOS zero-terminated: a NUL inside would cut it short, and open a
    // file other than the one named.
    if (!Dos::isPlainName(std::string(name))) return false;
    std::uint16_t off = kNameBuffer;
    for (char c : name) m.memory.write8(kOwnSegment, off++, std::uint8_t(c));
    m.memory.write8(kOwnSegment, off, 0);
    return true;
}

bool seek(Machine& m, std::int16_t handle, SeekFrom from, std::int32_t delta,
          std::int32_t& position) {
    Regs r = request(kSeek, from);
    r.bx = std::uint16_t(handle);
    r.cx = std::uint16_t(std::uint32_t(delta) >> 16);
    r.dx = std::uint16_t(delta);
    m.dos.int21(r);
    if (r.carry) return false;
    position = std::int32_t((std::uint32_t(r.dx) << 16) | r.ax);
    return true;
}

Regs transfer(Machine& m, Function function, std::int16_t handle, std::uint16_t seg,
              std::uint16_t off, std::uint16_t count) {
    Regs r = request(function);
    if (count == 0) {
        r.ax = kNothingToMove;
        return r;
    }
    r.bx = std::uint16_t(handle);
    r.cx = count;
    r.ds = seg;
    r.dx = off;
    m.dos.int21(r);
    return r;
}

// A write DOS refuses for want of access (a read-only file, installed data) is the
// run-time's error, never a count quietly short.
void refuseDenied(const Regs& r, std::string file) {
    if (r.carry && r.ax == Dos::kAccessDenied)
        throw PlatformError(err::kPathFileAccess, std::move(file));
}

void close(Machine& m, std::uint16_t handle) {
    Regs r = request(kClose);
    r.bx = handle;
    m.dos.int21(r);
}

} // namespace

void FileOpen(Machine& m, std::string_view name, std::int16_t& handle) {
    handle = -1;
    if (!placeName(m, name)) return;
    Regs r = request(kOpen, kReadWrite);
    r.ds = kOwnSegment;
    r.dx = kNameBuffer;
    m.dos.int21(r);
    if (!r.carry) handle = std::int16_t(r.ax);
}

void FileClose(Machine& m, std::int16_t handle) {
    // The standard handles stay open.
    if (std::uint16_t(handle) <= 4) return;
    close(m, std::uint16_t(handle));
}

std::int32_t FileSize(Machine& m, std::int16_t handle) {
    std::int32_t here = 0, size = 0, back = 0;
    if (!seek(m, handle, kFromHere, 0, here) || !seek(m, handle, kFromEnd, 0, size) ||
        !seek(m, handle, kFromStart, here, back))
        return -1;
    return size;
}

std::int16_t FileAtEnd(Machine& m, std::int16_t handle) {
    Regs r = request(kRead);
    r.bx = std::uint16_t(handle);
    r.cx = 1;
    r.ds = kOwnSegment;
    r.dx = kByteBuffer;
    m.dos.int21(r);
    if (r.carry || r.ax == 0) return -1;
    std::int32_t position = 0;
    seek(m, handle, kFromHere, -1, position);
    return 0;
}

std::uint16_t FileRead(Machine& m, std::int16_t handle, std::uint16_t seg, std::uint16_t off,
                       std::uint16_t count) {
    return transfer(m, kRead, handle, seg, off, count).ax;
}

std::uint16_t FileWrite(Machine& m, std::int16_t handle, std::uint16_t seg, std::uint16_t off,
                        std::uint16_t count) {
    const Regs r = transfer(m, kWrite, handle, seg, off, count);
    refuseDenied(r, m.dos.nameOf(std::uint16_t(handle)));
    return r.ax;
}

void FileCreate(Machine& m, std::string_view name) {
    if (!placeName(m, name)) return;
    Regs r = request(kCreate);
    r.cx = kArchive;
    r.ds = kOwnSegment;
    r.dx = kNameBuffer;
    m.dos.int21(r);
    refuseDenied(r, std::string(name));
    if (!r.carry) close(m, r.ax);
}

} // namespace zk
