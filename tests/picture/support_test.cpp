#include "picture/support.h"

#include <functional>

#include "picture_fixture.h"
#include "platform/error.h"

namespace zk::test {
namespace {

class Support : public PictureTest {
  protected:
    Support() {
        writeFile("DATA.BIN", {10, 20, 30, 40, 50});
        buffer = m.basic.dimFar(256);
    }
    std::int16_t open(const std::string& name) {
        std::int16_t handle = 99;
        FileOpen(m, name, handle);
        return handle;
    }
    std::vector<std::uint8_t> fileBytes(const std::string& name) {
        std::ifstream in(dir.path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::uint16_t buffer = 0;
};

TEST_F(Support, FileOpenRefusesWhatIsNotAnExistingFileOfTheDataDirectory) {
    writeFile(std::string(64, 'a'), {1});
    writeFile(std::string(65, 'b'), {1});
    EXPECT_GE(open("DATA.BIN"), 5);
    EXPECT_GE(open("data.bin"), 5);
    EXPECT_GE(open(std::string(64, 'a')), 5);
    for (const std::string& name : {std::string(), std::string(65, 'b'), std::string("MISSING.BIN"),
                                    "../" + dir.path.filename().string() + "/DATA.BIN",
                                    std::string("./DATA.BIN"), (dir.path / "DATA.BIN").string()})
        EXPECT_EQ(open(name), -1) << name;
}

TEST_F(Support, FileOpenRefusesControlCharactersThatWouldNameAnotherFile) {
    // "DATA.BIN\0x" would reach DOS as DATA.BIN, cut at the NUL.
    for (const std::string& name : {std::string("DATA.BIN\0x", 10), std::string("DATA.BIN\n"),
                                    std::string("\x01"
                                                "DATA.BIN"),
                                    std::string("DATA\x7F.BIN")})
        EXPECT_EQ(open(name), -1) << name;
}

TEST_F(Support, SizeAtEndAndReadKeepThePosition) {
    const std::int16_t h = open("DATA.BIN");
    EXPECT_EQ(FileRead(m, h, buffer, 0, 2), 2);
    EXPECT_EQ(FileSize(m, h), 5);
    EXPECT_EQ(FileAtEnd(m, h), 0);
    EXPECT_EQ(FileRead(m, h, buffer, 2, 10), 3);
    EXPECT_EQ(FileAtEnd(m, h), -1);
    for (std::uint16_t i = 0; i < 5; ++i) EXPECT_EQ(m.memory.read8(buffer, i), 10 * (i + 1));
    EXPECT_EQ(FileRead(m, h, buffer, 0, 4), 0);
    FileClose(m, h);
    EXPECT_EQ(FileRead(m, h, buffer, 0, 4), Dos::kBadHandle);
}

TEST_F(Support, ReadStraightIntoRamCostsWhatTheByteLoopCosts) {
    // A destination that wraps its segment takes the byte loop; one that does not, the
    // straight read.
    struct Read {
        std::uint16_t off;
        std::uint64_t cost = 0;
    };
    std::array<Read, 2> reads = {Read{100}, Read{0xFFFE}};
    for (Read& read : reads) {
        const std::int16_t h = open("DATA.BIN");
        const std::uint64_t before = m.clock.work();
        EXPECT_EQ(FileRead(m, h, buffer, read.off, 10), 5);
        read.cost = m.clock.work() - before;
        FileClose(m, h);
    }
    EXPECT_EQ(reads[0].cost, reads[1].cost);
    for (std::uint16_t i = 0; i < 5; ++i)
        EXPECT_EQ(m.memory.read8(buffer, std::uint16_t(0xFFFE + i)),
                  m.memory.read8(buffer, std::uint16_t(100 + i)));
}

TEST_F(Support, BadHandleAndEmptyTransfers) {
    const std::int16_t h = open("DATA.BIN");
    EXPECT_EQ(FileRead(m, h, buffer, 0, 0), 27);
    EXPECT_EQ(FileWrite(m, h, buffer, 0, 0), 27);
    EXPECT_EQ(FileAtEnd(m, h), 0); // nothing was read
    for (std::int16_t bad :
         std::vector<std::int16_t>{std::int16_t(-1), std::int16_t(3), std::int16_t(19)}) {
        EXPECT_EQ(FileSize(m, bad), -1);
        EXPECT_EQ(FileAtEnd(m, bad), -1);
        EXPECT_EQ(FileRead(m, bad, buffer, 0, 1), Dos::kBadHandle);
        FileClose(m, bad);
    }
    // Closing a standard handle number does nothing, so the real handle stays open.
    FileClose(m, std::int16_t(h - 1));
    EXPECT_EQ(FileSize(m, h), 5);
}

TEST_F(Support, CreateEmptiesAndWriteStores) {
    FileCreate(m, "DATA.BIN");
    EXPECT_TRUE(fileBytes("DATA.BIN").empty());
    FileCreate(m, "NEW.BIN");
    ASSERT_TRUE(std::filesystem::exists(dir.path / "NEW.BIN"));
    FileCreate(m, std::string(65, 'c'));
    FileCreate(m, "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              2);

    const std::int16_t h = open("NEW.BIN");
    for (std::uint16_t i = 0; i < 3; ++i) m.memory.write8(buffer, i, std::uint8_t(0xA0 + i));
    EXPECT_EQ(FileWrite(m, h, buffer, 0, 3), 3);
    FileClose(m, h);
    EXPECT_EQ(fileBytes("NEW.BIN"), (std::vector<std::uint8_t>{0xA0, 0xA1, 0xA2}));
}

// The user's directory first, then installed data: what is found in the second opens
// read-only, whatever the program asks.
TEST(SupportFiles, InstalledDataIsReadOnlyAndAWriteToItIsError75) {
    TempDir user, installed;
    for (const auto& [dir, name] : {std::pair{&installed, "LASSEN3.VGX"},
                                    {&installed, "BOTH.BIN"},
                                    {&user, "BOTH.BIN"},
                                    {&user, "MINE.BIN"}})
        std::ofstream(dir->path / name, std::ios::binary) << "12345";
    Machine m{MachineConfig{.dataDirs = {user.path, installed.path}, .writableDataDirs = 1}};
    const std::uint16_t buffer = m.basic.dimFar(16);
    auto contents = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto errorOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const PlatformError& e) {
            return errorLine(e);
        }
        return std::string("no error");
    };
    struct Case {
        const char* name;
        bool installedData;
    };
    for (const Case& c :
         {Case{"lassen3.vgx", true}, Case{"BOTH.BIN", false}, {"MINE.BIN", false}}) {
        std::int16_t h = -1;
        FileOpen(m, c.name, h);
        ASSERT_GE(h, 5) << c.name;
        EXPECT_EQ(FileRead(m, h, buffer, 0, 2), 2) << "reading is all a picture load needs";
        if (c.installedData) {
            EXPECT_EQ(errorOf([&] { FileWrite(m, h, buffer, 0, 2); }),
                      "Error 75 occurred (Path/File access error: " + std::string(c.name) + ")");
            EXPECT_EQ(errorOf([&] { FileCreate(m, c.name); }),
                      "Error 75 occurred (Path/File access error: " + std::string(c.name) + ")");
        } else {
            EXPECT_EQ(FileWrite(m, h, buffer, 0, 2), 2) << c.name;
        }
        FileClose(m, h);
    }
    EXPECT_EQ(contents(installed.path / "LASSEN3.VGX"), "12345");
    EXPECT_EQ(contents(installed.path / "BOTH.BIN"), "12345") << "the user's copy comes first";
    EXPECT_EQ(contents(user.path / "BOTH.BIN"), "12125");
    FileCreate(m, "NEW.BIN"); // new files go to the user's directory
    EXPECT_TRUE(std::filesystem::exists(user.path / "NEW.BIN"));
    EXPECT_FALSE(std::filesystem::exists(installed.path / "NEW.BIN"));
}

TEST_F(Support, FarCopyGoesLowestAddressFirst) {
    for (std::uint16_t i = 0; i < 8; ++i) m.memory.write8(buffer, i, std::uint8_t(i + 1));
    // Upwards over itself the first bytes repeat.
    FarCopy(m, buffer, 0, buffer, 2, 6);
    std::vector<std::uint8_t> got(8);
    m.memory.copyOut(buffer, 0, got);
    EXPECT_EQ(got, (std::vector<std::uint8_t>{1, 2, 1, 2, 1, 2, 1, 2}));
    // Downwards it is a plain move; count 0 moves nothing.
    FarCopy(m, buffer, 1, buffer, 0, 3);
    FarCopy(m, buffer, 7, buffer, 0, 0);
    m.memory.copyOut(buffer, 0, got);
    EXPECT_EQ(got, (std::vector<std::uint8_t>{2, 1, 2, 2, 1, 2, 1, 2}));
}

TEST_F(Support, FillWordsPeekPokeAndLongMin) {
    FillWords(m, buffer, 1, 0x1234, 3);
    FillWords(m, buffer, 20, 0xFFFF, 0);
    EXPECT_EQ(m.memory.read8(buffer, 0), 0);
    EXPECT_EQ(m.memory.read16(buffer, 1), 0x1234);
    EXPECT_EQ(m.memory.read16(buffer, 5), 0x1234);
    EXPECT_EQ(m.memory.read8(buffer, 7), 0);
    EXPECT_EQ(m.memory.read8(buffer, 20), 0);

    FarPoke(m, buffer, 1, 0x1299);
    EXPECT_EQ(m.memory.read8(buffer, 0), 0x99);
    EXPECT_EQ(FarPeek(m, buffer, 1), 0x99);
    EXPECT_EQ(FarPeek(m, buffer, 3), 0x12);

    EXPECT_EQ(LongMin(16384, 100000), 16384);
    EXPECT_EQ(LongMin(70000, 70000), 70000);
    EXPECT_EQ(LongMin(-5, -70000), -70000);
}

} // namespace
} // namespace zk::test
