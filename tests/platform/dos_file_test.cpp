/*
 * Runs one long series of reads, writes and seeks on a DosFile and, in step, on a byte vector that
 * stands for the file's contents. The steps share one position and one open file, so each depends
 * on those before it and their order matters. Counts, bytes and seek results are compared as they
 * come. At the end the file is closed and read back whole, which shows whether the writes reached
 * the disk.
 */
#include "platform/dos_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace zk {
namespace {

namespace fs = std::filesystem;

// Owns a file in the temporary directory, filled with the given bytes and removed when the object
// goes.
struct TempFile {
    explicit TempFile(const std::vector<std::uint8_t>& bytes) {
        std::string name = (fs::temp_directory_path() / "zk_dos_file_XXXXXX").string();
        // mkstemp creates the file and replaces the X's in the name itself, so the path is taken
        // from it afterwards.
        const int fd = ::mkstemp(name.data());
        if (fd < 0) throw std::runtime_error("no temporary file");
        ::close(fd);
        path = name;
        // The stream is a temporary that closes at the end of the statement, so the bytes are
        // written out before the file is opened again.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ~TempFile() { fs::remove(path); }
    fs::path path;
};

// Reads, writes and seeks against a plain model of the file: the window must never show bytes
// that are stale or past what the file holds, wherever the position goes.
TEST(DosFile, ReadsWritesAndSeeksAgreeWithTheFile) {
    // Longer than one window, so reads straddle its end.
    constexpr std::size_t kSize = 300'000;
    std::vector<std::uint8_t> model(kSize);
    // i * 7 alone would repeat every 256 bytes; the second term makes such offsets differ. Byte 0
    // is 0, while byte 256 is 1792 + 1, stored as 1.
    for (std::size_t i = 0; i < kSize; ++i) model[i] = std::uint8_t(i * 7 + i / 251);
    TempFile temp(model);

    enum Op { kRead, kWrite, kSeek };
    struct Step {
        Op op;
        DosFile::Origin from = DosFile::Origin::kHere;
        std::int64_t value = 0; // a count, or a seek's delta
    };
    using O = DosFile::Origin;
    // Near the end: kEnd + 6 moves to 300010 in a file of 300004 bytes, the read there gives
    // nothing, and the 2-byte write makes the size 300012 with six zero bytes in the gap.
    const Step steps[] = {
        {kRead, O::kHere, 1},        {kSeek, O::kHere, -1},      {kRead, O::kHere, 48},
        {kRead, O::kHere, 16384},    {kSeek, O::kStart, 262000}, {kRead, O::kHere, 5000},
        {kWrite, O::kHere, 10},      {kSeek, O::kHere, -20},     {kRead, O::kHere, 40},
        {kSeek, O::kStart, 100},     {kWrite, O::kHere, 10},     {kSeek, O::kHere, -20},
        {kRead, O::kHere, 40},       {kSeek, O::kEnd, -3},       {kRead, O::kHere, 10},
        {kRead, O::kHere, 10},       {kWrite, O::kHere, 4},      {kSeek, O::kEnd, 0},
        {kSeek, O::kEnd, 6},         {kRead, O::kHere, 1},       {kWrite, O::kHere, 2},
        {kSeek, O::kEnd, -12},       {kRead, O::kHere, 65535},   {kSeek, O::kStart, -1},
        {kSeek, O::kHere, -400'000}, {kRead, O::kHere, 3},
    };
    DosFile file;
    ASSERT_TRUE(file.open(temp.path, "r+b"));
    std::int64_t pos = 0;
    // Goes up with each write, so bytes left from an earlier one can be told apart.
    std::uint8_t stamp = 0xC0;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        if (s.op == kRead) {
            std::vector<std::uint8_t> got(std::size_t(s.value), 0xEE);
            const std::size_t n = file.read(got);
            // The clamp covers a position past the end, where the difference is negative and 0
            // bytes are due.
            const auto want =
                std::size_t(std::clamp<std::int64_t>(std::int64_t(model.size()) - pos, 0, s.value));
            // Stops the test here, since after a wrong count the two positions would no longer
            // agree.
            ASSERT_EQ(n, want);
            EXPECT_TRUE(
                std::equal(got.begin(), got.begin() + std::ptrdiff_t(n), model.begin() + pos));
            pos += std::int64_t(n);
        } else if (s.op == kWrite) {
            const std::vector<std::uint8_t> bytes(std::size_t(s.value), stamp++);
            ASSERT_EQ(file.write(bytes), bytes.size());
            // A write past the end leaves zero bytes in the gap.
            if (model.size() < std::size_t(pos) + bytes.size())
                model.resize(std::size_t(pos) + bytes.size(), 0);
            std::copy(bytes.begin(), bytes.end(), model.begin() + pos);
            pos += s.value;
        } else {
            const std::int64_t base = s.from == O::kStart ? 0
                                      : s.from == O::kEnd ? std::int64_t(model.size())
                                                          : pos;
            const auto to = file.seek(s.from, s.value);
            // A seek to before the start must fail and leave the position alone; pos is kept, so
            // the read that follows checks this.
            if (base + s.value < 0) {
                EXPECT_EQ(to, std::nullopt);
            } else {
                pos = base + s.value;
                EXPECT_EQ(to, pos);
            }
        }
    }
    // Closed first, so that the other stream sees all that was written.
    file.close();
    std::ifstream in(temp.path, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), model);
}

} // namespace
} // namespace zk
