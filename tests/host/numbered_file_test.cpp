// Ctrl+F5's numbered files: on from the highest number in the directory, never over a file,
// and each of two writers racing for numbers gets its own.
#include "host/common/numbered_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "host/common/shots.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

// A directory of its own for one test, emptied first because an interrupted run may have left
// files behind, and removed at the end. Tests that could run at the same time need different
// names.
struct Scratch {
    explicit Scratch(const std::string& name)
        : dir(fs::path(ZK_BINARY_DIR) / ("numbered-" + name)) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
    void put(const std::string& name, const std::string& text = "x") const {
        std::ofstream(dir / name) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

// The result only points into the string. A temporary argument lives until the end of the calling
// statement, long enough for a write made in that same statement.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(NumberedFile, NumbersOnFromTheHighestOfItsOwnKind) {
    struct Case {
        const char* what;
        std::vector<const char*> files;
        NumberedName name;
        const char* next; // nullptr: no number left
    };
    // Numbers compare by value, so 1000 beats 7 despite the padding to three digits. Nine digits
    // is the longest number that counts: the ten-digit name is passed over, and 999999999 leaves
    // no next one.
    const std::vector<Case> cases = {
        {"empty directory", {}, kScreenshotName, "zelkor-000.png"},
        {"a gap is not filled",
         {"zelkor-000.png", "zelkor-007.png"},
         kScreenshotName,
         "zelkor-008.png"},
        {"other names do not count",
         {"zelkor-041.png", "zelkor-x.png", "zelkor-999.txt", "other-500.png", "zelkor-.png",
          "zelkor-1234567890.png"},
         kScreenshotName,
         "zelkor-042.png"},
        {"short and long numbers",
         {"zelkor-7.png", "zelkor-1000.png"},
         kScreenshotName,
         "zelkor-1001.png"},
        {"another kind numbers apart",
         {"zelkor-041.png", "zelkor-002.keys"},
         {"zelkor-", ".keys"},
         "zelkor-003.keys"},
        {"numbers run out", {"zelkor-999999999.png"}, kScreenshotName, nullptr},
    };
    for (const auto& c : cases) {
        // Built and removed once per case, so no case sees the files of the one before.
        Scratch s("next");
        for (const char* f : c.files) s.put(f);
        const auto next = nextNumberedPath(s.dir, c.name);
        if (!c.next) {
            EXPECT_FALSE(next) << c.what;
            std::string error;
            EXPECT_FALSE(writeNumberedFile(s.dir, c.name, bytesOf("y"), error)) << c.what;
            EXPECT_NE(error.find("no number left"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(next) << c.what;
        EXPECT_EQ(*next, s.dir / c.next) << c.what;
    }
    EXPECT_EQ(
        nextNumberedPath(fs::path(ZK_BINARY_DIR) / "numbered-none", kScreenshotName)->filename(),
        "zelkor-000.png")
        << "a missing directory holds no numbers";
}

TEST(NumberedFile, WritesAfterTheUsersFilesAndNeverOverOne) {
    Scratch s("write");
    s.put("zelkor-007.png", "the user's own");
    std::string error;
    for (const char* want : {"zelkor-008.png", "zelkor-009.png"}) {
        const auto path = writeNumberedFile(s.dir, kScreenshotName, bytesOf(want), error);
        ASSERT_TRUE(path) << error;
        // The second round must count the file written in the first, so the directory is looked at
        // again for each write.
        EXPECT_EQ(path->filename(), want);
        EXPECT_EQ(s.read(want), want);
    }
    EXPECT_EQ(s.read("zelkor-007.png"), "the user's own");
    // A number taken between the look and the write (here a directory of that name, which
    // nothing replaces) moves the file on to the next.
    fs::create_directories(s.dir / "zelkor-010.png");
    s.put("zelkor-011.png", "taken too");
    const auto path = writeNumberedFile(s.dir, kScreenshotName, bytesOf("z"), error);
    ASSERT_TRUE(path) << error;
    EXPECT_EQ(path->filename(), "zelkor-012.png");
    EXPECT_EQ(s.read("zelkor-011.png"), "taken too");
}

TEST(NumberedFile, TwoProcessesWritingAtOnceEachGetTheirOwnNumbers) {
    Scratch s("race");
    s.put("zelkor-007.png", "the user's own");
    constexpr int kEach = 40; // 008 to 087 between them
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = fork();
        ASSERT_GE(children[w], 0);
        // The parent goes on to fork the second writer; only a child, which got 0, reaches the
        // code below.
        if (children[w] > 0) continue;
        std::string error;
        for (int i = 0; i < kEach; ++i) {
            // The text names the writer and its turn, so it is unique, and a file that was
            // overwritten would be missing from the set later.
            const std::string text = std::to_string(w) + ":" + std::to_string(i);
            if (!writeNumberedFile(s.dir, kScreenshotName, bytesOf(text), error)) _exit(1);
        }
        // _exit ends the child without running destructors. A normal return would remove the
        // shared directory under the other writer and carry on with the tests in a second process.
        _exit(0);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that failed a write left with 1, which shows up here, since its own test
        // failures would not reach the parent.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> texts;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(s.dir)) {
        const std::string name = entry.path().filename().string();
        ++files;
        if (name == "zelkor-007.png") continue;
        texts.insert(s.read(name));
    }
    // The user's file and 80 written ones make 81; a leftover temporary would raise the count and
    // a replaced file would lower it.
    EXPECT_EQ(files, 1 + 2 * kEach) << "one file a write, and no temporary left";
    EXPECT_EQ(texts.size(), std::size_t(2 * kEach)) << "no write replaced another";
    EXPECT_EQ(s.read("zelkor-007.png"), "the user's own");
    // With 80 files written and 87 the highest number, 008 to 087 were handed out without a gap.
    EXPECT_EQ(nextNumberedPath(s.dir, kScreenshotName)->filename(), "zelkor-088.png");
}

} // namespace
} // namespace zk
