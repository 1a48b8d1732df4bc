#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/helpers.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    TempDir() {
        path = fs::temp_directory_path() /
               ("zk_platform_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(path / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    fs::path path;
};

std::vector<std::uint8_t> image(std::uint16_t length, std::size_t dataBytes,
                                std::uint8_t mark = 0xFD) {
    std::vector<std::uint8_t> f = {
        mark, 0, 0, 0, 0, std::uint8_t(length), std::uint8_t(length >> 8)};
    for (std::size_t i = 0; i < dataBytes; ++i) f.push_back(std::uint8_t(i * 7));
    return f;
}

TEST(Memory, OffsetsWrapWithinTheSegmentAndRomIgnoresWrites) {
    Machine m;
    m.memory.write16(0x3000, 0xFFFF, 0xBEEF);
    EXPECT_EQ(m.memory.read8(0x3000, 0xFFFF), 0xEF);
    EXPECT_EQ(m.memory.read8(0x3000, 0x0000), 0xBE);
    const std::uint8_t rom = m.memory.read8(0xF000, 0xFA6E + 8 * 'A');
    m.memory.write8(0xF000, 0xFA6E + 8 * 'A', std::uint8_t(~rom));
    EXPECT_EQ(m.memory.read8(0xF000, 0xFA6E + 8 * 'A'), rom);
    // The 8x14 set is followed by zero bytes.
    EXPECT_EQ(m.memory.read8(Bios::kVideoRomSegment, Bios::kRom8x14Offset + 14 * 256), 0);
}

TEST(Memory, FarHeapHandsOutParagraphsAndReportsTheLargestBlock) {
    Machine m;
    const std::uint32_t all = m.memory.largestFreeBlock();
    auto a = m.memory.allocate(4098);
    auto b = m.memory.allocate(10);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*b - *a, (4098 + 15) / 16);
    EXPECT_EQ(m.memory.largestFreeBlock(), all - 4112 - 16);
    EXPECT_EQ(m.memory.roomAt(*a, 4000), 4112u - 4000u);
    m.memory.release(*a);
    m.memory.release(*b);
    EXPECT_EQ(m.memory.largestFreeBlock(), all);
    EXPECT_FALSE(m.memory.allocate(all + 16));
}

// Every public call with an address, a length or a count: what lies outside the 1 MiB
// address space is Error 5 at once, instead of a write past the buffer (these once wrote past
// it or crashed) or minutes of wrapping round a segment.
TEST(Memory, AddressesAndCountsOutsideTheAddressSpaceAreError5) {
    const std::vector<std::uint8_t> hundred(100, 0xAB), huge(Memory::kSize + 1);
    std::vector<std::uint8_t> out(Memory::kSize + 1);
    struct Case {
        const char* what;
        std::function<void(Machine&)> call;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"ROM at its end", [&](Machine& m) { m.memory.loadRom(Memory::kSize - 100, hundred); },
         false},
        {"ROM past the end", [&](Machine& m) { m.memory.loadRom(0xFFFFF, hundred); }, true},
        {"ROM far past it", [&](Machine& m) { m.memory.loadRom(0xFFFFFFFF, hundred); }, true},
        {"copy of 1 MiB", [](Machine& m) { m.memory.copy(0x3000, 0, 0x5000, 0, Memory::kSize); },
         false},
        {"copy past 1 MiB", [](Machine& m) { m.memory.copy(0x3000, 0, 0x5000, 0, 0x100001); },
         true},
        {"copy of 4 GiB", [](Machine& m) { m.memory.copy(0x3000, 0, 0x5000, 0, 0xFFFFFFFF); },
         true},
        {"fill of 1 MiB", [](Machine& m) { m.memory.fillWords(0x3000, 0, 7, Memory::kSize / 2); },
         false},
        {"fill of 8 GiB", [](Machine& m) { m.memory.fillWords(0x3000, 0, 7, 0xFFFFFFFF); }, true},
        {"copy in past 1 MiB", [&](Machine& m) { m.memory.copyIn(0x3000, 0, huge); }, true},
        {"copy out past 1 MiB", [&](Machine& m) { m.memory.copyOut(0x3000, 0, out); }, true},
    };
    for (const Case& c : cases) {
        Machine m;
        const auto began = std::chrono::steady_clock::now();
        int code = 0;
        try {
            c.call(m);
        } catch (const PlatformError& e) {
            code = e.code();
        }
        EXPECT_EQ(code, c.refused ? err::kIllegalFunctionCall : 0) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)) << c.what;
    }
    // The queries give nothing rather than a range past the buffer.
    Machine m;
    EXPECT_TRUE(m.memory.plainRam(0x3000, 0x10, 0xFFFFFFFF).empty());
    EXPECT_FALSE(m.memory.allocate(0xFFFFFFF5)) << "once rounded to a single paragraph";
}

TEST(Keyboard, AKeyWaitOnABareMachineIsAnErrorNotForEver) {
    Machine m;
    EXPECT_THROW(m.basic.waitKey(), NoKeySource);
    m.bios.typeKey(Key{13, 0x1C});
    EXPECT_EQ(m.basic.waitKey(), "\r") << "a key already typed still ends the wait";
    EXPECT_EQ(m.basic.inkey(), "") << "a key read that does not wait is fine";
}

TEST(Bload, LoadsTheRecordedBytesAndRefusesBadImages) {
    TempDir dir;
    dir.write("good.fnt", image(4096, 4096));
    dir.write("Short.FNT", image(4096, 4000));
    dir.write("nomark.fnt", image(16, 16, 0xFE));
    dir.write("long.fnt", image(5000, 5000));
    // A recorded length past the buffer is refused before the data is looked for.
    dir.write("longshort.fnt", image(5000, 10));
    dir.write("header.fnt", {0xFD, 0, 0, 0});
    Machine m(MachineConfig{.dataDirs = {dir.path}});
    const std::uint16_t seg = m.basic.dimFar(4098);
    m.basic.defSeg(seg);
    m.basic.bload("GOOD.fnt", 0); // names match without regard to case
    EXPECT_EQ(m.memory.read8(seg, 4095), std::uint8_t(4095 * 7));
    const std::vector<std::pair<std::string, int>> refused = {
        {"short.fnt", err::kInputPastEnd},
        {"nomark.fnt", err::kBadFileMode},
        {"long.fnt", err::kIllegalFunctionCall},
        {"longshort.fnt", err::kIllegalFunctionCall},
        {"header.fnt", err::kBadFileMode},
        {std::string("good.fnt\0x", 10), err::kFileNotFound},
        {"missing.fnt", err::kFileNotFound},
        {"../good.fnt", err::kFileNotFound}};
    for (const auto& [name, code] : refused) {
        try {
            m.basic.bload(name, 0);
            ADD_FAILURE() << name << " loaded";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.code(), code) << name;
            EXPECT_EQ(e.file(), name);
        }
    }
}

// what() explains; the run-time's own report stays the bare number.
TEST(Bload, ErrorsSayTheNumberTheWordsTheFileAndWhereItWasLookedFor) {
    TempDir dir;
    dir.write("nomark.fnt", image(16, 16, 0xFE));
    Machine m(MachineConfig{.dataDirs = {dir.path, "/nonexistent"}});
    m.basic.defSeg(m.basic.dimFar(16));
    const std::pair<std::string, std::string> cases[] = {
        {"bigSerif.fnt", "Error 53 occurred (File not found: bigSerif.fnt; looked in " +
                             dir.path.string() + ", /nonexistent)"},
        {"../x.fnt", "Error 53 occurred (File not found: ../x.fnt; only a plain name in the "
                     "data directories opens a file)"},
        {"nomark.fnt", "Error 54 occurred (Bad file mode: nomark.fnt)"},
    };
    for (const auto& [name, said] : cases) {
        try {
            m.basic.bload(name, 0);
            ADD_FAILURE() << name << " loaded";
        } catch (const PlatformError& e) {
            EXPECT_EQ(std::string(e.what()), said);
            EXPECT_EQ(e.report(), "Error " + std::to_string(e.code()) + " occurred");
        }
    }
}

TEST(Bload, AHugeFileCostsOnlyWhatItsHeaderRecords) {
    TempDir dir;
    dir.write("big.fnt", image(4096, 4096));
    // Sparse: 8 GiB on paper, nothing on the disk. Reading it all would take seconds a GiB.
    fs::resize_file(dir.path / "big.fnt", std::uintmax_t(8) << 30);
    Machine m(MachineConfig{.dataDirs = {dir.path}});
    const std::uint16_t seg = m.basic.dimFar(4098);
    m.basic.defSeg(seg);
    const auto start = std::chrono::steady_clock::now();
    m.basic.bload("big.fnt", 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(m.memory.read8(seg, 4095), std::uint8_t(4095 * 7));
}

TEST(Bload, AFontThatCannotBeReadIsPermissionDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    TempDir dir;
    dir.write("locked.fnt", image(16, 16));
    fs::permissions(dir.path / "locked.fnt", fs::perms::none);
    Machine m(MachineConfig{.dataDirs = {dir.path}});
    m.basic.defSeg(m.basic.dimFar(16));
    try {
        m.basic.bload("locked.fnt", 0);
        ADD_FAILURE() << "loaded";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.code(), err::kPermissionDenied);
    }
}

TEST(Dos, HandleFunctionsStayInsideTheDataDirectory) {
    TempDir dir;
    dir.write("PIC.VGX", {1, 2, 3, 4, 5});
    Machine m(MachineConfig{.dataDirs = {dir.path}});
    const std::uint16_t seg = m.basic.dimFar(64);
    auto open = [&](const std::string& name) {
        for (std::size_t i = 0; i <= name.size(); ++i)
            m.memory.write8(seg, std::uint16_t(i), i < name.size() ? std::uint8_t(name[i]) : 0);
        Regs r;
        r.ax = 0x3D02;
        r.ds = seg;
        r.dx = 0;
        m.dos.int21(r);
        return r;
    };
    EXPECT_TRUE(open("../PIC.VGX").carry);
    EXPECT_TRUE(open("sub/pic.vgx").carry);
    Regs r = open("pic.vgx");
    ASSERT_FALSE(r.carry);
    Regs read;
    read.ax = 0x3F00;
    read.bx = r.ax;
    read.cx = 16;
    read.ds = seg;
    read.dx = 32;
    m.dos.int21(read);
    EXPECT_EQ(read.ax, 5);
    EXPECT_EQ(m.memory.read8(seg, 36), 5);
    Regs seek;
    seek.ax = 0x4202;
    seek.bx = r.ax;
    m.dos.int21(seek);
    EXPECT_EQ(seek.ax, 5);
}

TEST(Keyboard, FlushDropsEarlierKeysOnly) {
    Machine m;
    Engine e(m);
    m.bios.typeKey({'a', 0x1E});
    m.bios.typeKey({'b', 0x30});
    FlushKeys(e);
    EXPECT_EQ(m.basic.inkey(), "");
    m.bios.typeKey({0, 0x48}); // an arrow key reads as two characters
    EXPECT_EQ(m.basic.inkey(), std::string("\0\x48", 2));
    m.bios.typeKey({27, 0x01});
    EXPECT_EQ(m.basic.inkey(), "\x1b");
    // The ring holds 15 keys; a full buffer drops further ones.
    for (int i = 0; i < 20; ++i) m.bios.typeKey({'x', 0x2D});
    int read = 0;
    while (!m.basic.inkey().empty()) ++read;
    EXPECT_EQ(read, 15);
}

TEST(Timer, WaitTicksLastsBetweenNMinusOneAndNTicks) {
    Machine m;
    Engine e(m);
    for (std::int16_t n : {std::int16_t(0), std::int16_t(-5), std::int16_t(1), std::int16_t(3)}) {
        const std::uint64_t start = m.clock.now();
        WaitTicks(e, n);
        const std::uint64_t took = m.clock.now() - start;
        if (n <= 0) {
            EXPECT_LT(took, 10'000u) << n;
            continue;
        }
        EXPECT_LE(took, std::uint64_t(n) * kTickNs + 10'000) << n;
        EXPECT_GE(took + kTickNs, std::uint64_t(n) * kTickNs - 10'000) << n;
    }
    // The tick counter follows virtual time and can be read as a word at 0:046C.
    EXPECT_EQ(m.memory.read16(0, 0x046C), std::uint16_t(m.clock.now() / kTickNs));
}

} // namespace
} // namespace zk
