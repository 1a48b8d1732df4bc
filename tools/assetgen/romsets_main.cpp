// zelkor-romsets: takes the adapter's 8x8, 8x14 and 8x16 character sets out of a VGA BIOS
// image.
#include "cli/args.h"
#include "cli/file_io.h"
#include "rom_tables.h"

#include <cstdio>
#include <string>

namespace {

// A BIOS image is at most the 1 MiB the processor can address.
constexpr std::size_t kLargestBiosImage = std::size_t(1) << 20;

constexpr char kUsage[] = R"(Usage: zelkor-romsets -o DIR VGABIOS.BIN

Finds the 256-character tables of 8, 14 and 16 rows in a VGA BIOS image by their contents
and writes DIR/rom8x8.bin (2048 bytes), DIR/rom8x14.bin (3584) and DIR/rom8x16.bin (4096).
Fails unless each table is found exactly once.

-o is also --out; -h or --help shows this, --version the version.
Exit status: 0 done, 1 failure, 2 bad arguments.
)";

} // namespace

int main(int argc, char** argv) {
    return zk::cli::run("zelkor-romsets", kUsage, argc, argv, [](zk::cli::Args& args) {
        zk::cli::Files files;
        while (!args.done()) zk::cli::takeFile(args, args.next("argument"), files, false);
        const auto& [input, dir] = files;
        if (dir.empty() || input.empty())
            throw zk::cli::UsageError("need -o DIR and the BIOS image");
        const auto image = zk::cli::readFile(input, kLargestBiosImage);
        for (int height : {8, 14, 16}) {
            const auto found = zk::assetgen::findCharacterTables(image, height);
            const auto name = "rom8x" + std::to_string(height) + ".bin";
            if (found.size() != 1)
                throw zk::cli::Failure(input + ": " + std::to_string(found.size()) +
                                       " tables of 8x" + std::to_string(height) +
                                       " glyphs found, expected one");
            const auto size = std::size_t(256) * std::size_t(height);
            zk::cli::writeFile(dir + "/" + name, std::span(image).subspan(found[0], size));
            std::printf("%s: 8x%d set at offset 0x%zX\n", name.c_str(), height, found[0]);
        }
        return zk::cli::kExitOk;
    });
}
