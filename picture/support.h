#pragma once
#include <cstdint>
#include <string_view>

#include "platform/machine.h"

// The picture support routines: DOS handle files and far memory, as the picture loader and
// the plane copy use them. Segments, offsets and byte counts are 16-bit words.
namespace zk {

// Opens an existing file of the data directory for reading and writing; handle := its DOS
// handle, or -1 when the open fails or the name is empty or longer than 64 characters.
void FileOpen(Machine& m, std::string_view name, std::int16_t& handle);
// Closes the handle, except 0-4 (compared without sign: -1 goes to DOS, which refuses it).
void FileClose(Machine& m, std::int16_t handle);
// The file's length, the position left as it was; -1 on error.
std::int32_t FileSize(Machine& m, std::int16_t handle);
// -1 when no byte can be read at the position (end of file or error), else 0.
std::int16_t FileAtEnd(Machine& m, std::int16_t handle);
// Up to `count` bytes to or from seg:off; the number moved, or the DOS error code on
// failure. A count of 0 moves nothing and gives 27.
std::uint16_t FileRead(Machine& m, std::int16_t handle, std::uint16_t seg, std::uint16_t off,
                       std::uint16_t count);
// A write to a file opened read-only (installed data) is Error 75.
std::uint16_t FileWrite(Machine& m, std::int16_t handle, std::uint16_t seg, std::uint16_t off,
                        std::uint16_t count);
// Creates or empties the file (archive attribute) and closes it; a name that is empty or
// longer than 64 characters does nothing. Installed data, or a directory that takes no new
// file, is Error 75.
void FileCreate(Machine& m, std::string_view name);

// `count` bytes, lowest address first.
void FarCopy(Machine& m, std::uint16_t srcSeg, std::uint16_t srcOff, std::uint16_t dstSeg,
             std::uint16_t dstOff, std::uint16_t count);
// `count` copies of the word `value` from seg:off up.
void FillWords(Machine& m, std::uint16_t seg, std::uint16_t off, std::uint16_t value,
               std::uint16_t count);
// The byte at seg:(position - 1), and its store: positions count from 1.
std::uint8_t FarPeek(Machine& m, std::uint16_t seg, std::uint16_t position);
void FarPoke(Machine& m, std::uint16_t seg, std::uint16_t position, std::int16_t value);
std::int32_t LongMin(std::int32_t a, std::int32_t b);

} // namespace zk
