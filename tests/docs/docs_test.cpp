// The docs cannot go stale: every picture the README shows is what its script or key run
// draws today (decoded pixels, not file bytes), and docs/library.md's reference is what the
// console's command table prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "imageio/png_reader.h"
#include "recording/gif_reader.h"

namespace zk::testing {
namespace {

namespace fs = std::filesystem;

// Compares the committed documentation with what the built programs produce now. One test runs the
// two drawing scripts into a scratch directory and matches each picture linked from the README
// against the copy drawn there, PNGs by pixel and GIFs by frame. The other matches the generated
// tail of docs/library.md against the console's own output. The comparison helpers return an empty
// string for a match and a reason otherwise, so a failure message can say what changed. Both tests
// skip when zelkor-draw is not in the bin directory.
const fs::path kSource = ZK_SOURCE_DIR;
const fs::path kBin = fs::path(ZK_BINARY_DIR) / "bin";

// The process id in the name keeps test processes that run at the same time apart. The destructor
// removes the tree even when an ASSERT leaves the test early.
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("zk_docs_" + std::to_string(getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
};

// Collects stdout alone and drops the exit status; if the pipe cannot be opened the result is
// empty.
std::string run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buf;
    while (pipe && std::fgets(buf.data(), int(buf.size()), pipe.get())) out += buf.data();
    return out;
}

// Empty when the two PNGs show the same pixels.
std::string pngDiffers(const fs::path& a, const fs::path& b) {
    std::string error;
    const auto x = img::readPng(a.string(), error), y = img::readPng(b.string(), error);
    if (!x || !y) return error;
    // Equal sizes must be settled first, because the loop below uses x's length to index both
    // pixel arrays.
    if (x->width != y->width || x->height != y->height) return "the sizes differ";
    std::size_t differing = 0;
    // Steps three bytes at a time, one pixel, so a pixel that differs in two channels still counts
    // once.
    for (std::size_t i = 0; i < x->rgb.size(); i += 3)
        differing += !std::equal(&x->rgb[i], &x->rgb[i] + 3, &y->rgb[i]);
    return differing ? std::to_string(differing) + " pixels differ" : "";
}

// Each frame as a viewer shows it: its delay and a hash of the whole canvas.
std::vector<std::pair<int, std::size_t>> frames(const fs::path& path, std::string& error) {
    std::vector<std::pair<int, std::size_t>> out;
    playGif(path.string(), error, [&](const PlayedGif& gif) {
        const std::string_view bytes(reinterpret_cast<const char*>(gif.canvas.data()),
                                     gif.canvas.size() * sizeof(img::Rgb));
        // Hashing inside the callback means no canvas has to be kept, however long the recording
        // is.
        out.emplace_back(gif.delays.back(), std::hash<std::string_view>{}(bytes));
    });
    return out;
}

std::string gifDiffers(const fs::path& a, const fs::path& b) {
    std::string error;
    const auto x = frames(a, error), y = frames(b, error);
    if (!error.empty()) return error;
    // Checked before the loop, which indexes y with x's length.
    if (x.size() != y.size())
        return std::to_string(x.size()) + " frames, not " + std::to_string(y.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i] != y[i]) return "frame " + std::to_string(i) + " differs";
    return {};
}

TEST(Docs, ReadmePicturesAreWhatTheirScriptsDrawToday) {
    if (!fs::exists(kBin / "zelkor-draw")) GTEST_SKIP() << "the programs are not built";
    const Scratch scratch;
    const std::string into = " --into " + scratch.dir.string() + " ";
    ASSERT_EQ(std::system(((kSource / "scripts/readme-screens.sh").string() + into +
                           ZK_BINARY_DIR " >/dev/null")
                              .c_str()),
              0);
    ASSERT_EQ(std::system(((kSource / "scripts/readme-recordings.sh").string() + into +
                           (kBin / "zelkor-demo").string() + " >/dev/null")
                              .c_str()),
              0);

    const std::string readme = readAll(kSource / "README.md");
    // Group 1 is the path and group 2 the extension: for "](docs/a.png)" they are "docs/a.png" and
    // "png".
    const std::regex picture(R"(\]\((docs/[^)]+\.(png|gif))\))");
    std::size_t pictures = 0;
    for (std::sregex_iterator it(readme.begin(), readme.end(), picture), end; it != end; ++it) {
        const std::string name = (*it)[1];
        ++pictures;
        // The same relative name is used under the source tree and the scratch directory, so the
        // scripts have to write into the same docs/ layout.
        const fs::path drawn = scratch.dir / name;
        if (!fs::exists(drawn)) {
            ADD_FAILURE() << name
                          << ": no script draws it (scripts/readme-screens.sh, "
                             "scripts/readme-recordings.sh)";
            // Carries on after a missing picture, so one run reports all the stale ones.
            continue;
        }
        const std::string why = (*it)[2] == "gif" ? gifDiffers(kSource / name, drawn)
                                                  : pngDiffers(kSource / name, drawn);
        EXPECT_EQ(why, "") << name << " is stale: run the script that draws it";
    }
    // A lower bound, so adding pictures is fine, but a pattern that stops matching the README's
    // links cannot pass with nothing compared.
    EXPECT_GE(pictures, 14u);
}

TEST(Docs, LibraryReferenceIsWhatTheCommandTablePrints) {
    if (!fs::exists(kBin / "zelkor-draw")) GTEST_SKIP() << "zelkor-draw is not built";
    const std::string page = readAll(kSource / "docs/library.md");
    const std::string marker = "<!-- generated:";
    const auto at = page.find(marker);
    ASSERT_NE(at, std::string::npos) << "docs/library.md has no generated part";
    // The comparison starts on the line after the marker; the text above it is free to change.
    const std::string generated = page.substr(page.find('\n', at) + 1);
    EXPECT_EQ(generated, run((kBin / "zelkor-draw").string() + " --help markdown"))
        << "docs/library.md is stale: run scripts/library-reference.sh";
}

} // namespace
} // namespace zk::testing
