/*
 * Converts between PNG and VGX files from the command line. main picks encode or decode by the
 * command word. encode gathers its options through parseEncode and readPalette into EncodeChoices
 * and leaves the work to encodePicture; decode runs decodeVgx and writes the pixels as an indexed
 * PNG. Bad arguments are thrown as UsageError and failed work as Failure, so both commands return
 * only on success.
 */
#include "cli/args.h"
#include "cli/file_io.h"
#include "font/code_list.h"
#include "host/image/png_writer.h"
#include "imageio/png_reader.h"
#include "vgx/encode_picture.h"
#include "vgx/palette_file.h"
#include "vgx/vgx_codec.h"

#include <cstdio>
#include <string>

namespace {

// Far more than any picture or palette text needs; the reads stop there.
constexpr std::size_t kLargestVgxFile = std::size_t(1) << 20;
constexpr std::size_t kLargestPaletteFile = std::size_t(64) << 10;

constexpr char kUsage[] = R"(Usage:
  zelkor-vgx encode [options] IN.png [-o] OUT.VGX
  zelkor-vgx decode IN.VGX [-o] OUT.png

encode: a 640x480 PNG to a VGX picture. Without --dither the PNG must have 16 colours or
fewer: a palette PNG keeps its indices as the colour numbers, otherwise colours are
numbered in order of first appearance.
  --dither             any PNG: map it to a 16-colour palette with error diffusion
  --palette FILE       with --dither: use this palette (16 lines "red green blue", 0-63)
                       instead of one chosen for the picture
  --reserve LIST       with --dither: colour numbers the picture must not use, e.g. 12
                       (programs change them); they keep their palette entries
  --palette-out FILE   also write the palette used, in the --palette format
  -o, --out FILE       the VGX file to write (or OUT.VGX after IN.png)
  -q, --quiet          print nothing but errors
The format cannot store a plane word equal to a marker (16009, 16008, 9999); each such
word gets the least visible one-pixel change, and the number changed is reported.

decode: a VGX picture to a 640x480 palette PNG, colour number = pixel value. A file that
is no VGX picture (a palette byte above 63, or not one plane closed) is refused.
  -o, --out FILE       the PNG to write (or OUT.png after IN.VGX)

-o is also --out; -h or --help shows this, --version the version.
Exit status: 0 done, 1 failure, 2 bad arguments.
)";

// Options of encode as typed. usable starts with all 16 bits set and --reserve clears some; an
// empty palette or paletteOut means the option was not given.
struct EncodeArgs {
    zk::cli::Files files;
    std::string palette, paletteOut;
    bool dither = false, quiet = false;
    std::bitset<zk::vgx::kColours> usable = std::bitset<zk::vgx::kColours>().set();
};

EncodeArgs parseEncode(zk::cli::Args& args) {
    EncodeArgs e;
    bool reserved = false;
    while (!args.done()) {
        const auto a = args.next("argument");
        if (a == "--dither")
            e.dither = true;
        else if (a == "--palette")
            e.palette = args.value(a);
        else if (a == "--palette-out")
            e.paletteOut = args.value(a);
        else if (a == "-q" || a == "--quiet")
            e.quiet = true;
        else if (a == "--reserve") {
            // Shifting out the low 16 bits leaves just the codes a picture cannot have: 17 would
            // remain as bit 1 and be refused.
            const auto codes = zk::font::parseCodeList(args.value(a));
            if (!codes || (*codes >> 16).any())
                throw zk::cli::UsageError("--reserve takes colour numbers 0-15");
            // Bits are cleared and never set again, so repeated --reserve options add up: 12 and
            // then 13 leave 14 usable colours.
            for (std::size_t c = 0; c < 16; ++c)
                if (codes->test(c)) e.usable.reset(c);
            if (e.usable.count() < 2)
                throw zk::cli::UsageError("--reserve leaves fewer than two colours");
            reserved = true;
        } else
            zk::cli::takeFile(args, a, e.files);
    }
    if (e.files.output.empty()) throw zk::cli::UsageError("encode needs IN.png and OUT.VGX");
    // Checked after the loop, when all options are known, so --palette may stand before --dither.
    if (!e.dither && (reserved || !e.palette.empty()))
        throw zk::cli::UsageError("--palette and --reserve need --dither");
    return e;
}

// An empty path gives nullopt, which makes encodePicture choose a palette from the image. A parse
// error is thrown instead, so it does not pass for a palette that was never asked for.
std::optional<zk::vgx::Palette> readPalette(const std::string& path) {
    if (path.empty()) return std::nullopt;
    const auto bytes = zk::cli::readFile(path, kLargestPaletteFile);
    std::string error;
    auto p = zk::vgx::parsePaletteText({reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                                       error);
    if (!p) throw zk::cli::Failure(path + ": " + error);
    return p;
}

int encode(zk::cli::Args& args) {
    const auto e = parseEncode(args);
    std::string error;
    const auto image = zk::img::readPng(e.files.input, error);
    if (!image) throw zk::cli::Failure(error);
    // Filled by position, so the order must match the fields of EncodeChoices: dither, palette,
    // usable.
    const zk::vgx::EncodeChoices choices{e.dither, readPalette(e.palette), e.usable};
    const auto encoded = zk::vgx::encodePicture(*image, choices, error);
    if (!encoded) throw zk::cli::Failure(e.files.input + ": " + error);
    // Written only once encoding has succeeded, so a refused picture does not touch the output
    // file.
    zk::cli::writeFile(e.files.output, encoded->file);
    if (!e.paletteOut.empty()) {
        // Takes the palette from the result, not from the options, so it also works without
        // --dither and for a palette chosen from the picture.
        const auto text = zk::vgx::formatPaletteText(encoded->picture.palette);
        zk::cli::writeFile(e.paletteOut,
                           {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    const int changed = encoded->markersChanged;
    if (!e.quiet)
        std::printf("%s: %zu bytes; %d marker word%s changed by one pixel\n",
                    e.files.output.c_str(), encoded->file.size(), changed, changed == 1 ? "" : "s");
    return zk::cli::kExitOk;
}

int decode(zk::cli::Args& args) {
    zk::cli::Files files;
    while (!args.done()) zk::cli::takeFile(args, args.next("argument"), files);
    const auto& [input, output] = files;
    if (output.empty()) throw zk::cli::UsageError("decode needs IN.VGX and OUT.png");
    const auto result = zk::vgx::decodeVgx(zk::cli::readFile(input, kLargestVgxFile));
    // Both are needed, a valid palette and at least one closed plane: a palette byte of 64 gets
    // the file refused even if all its planes decode.
    if (!result.paletteValid || result.planesRead == 0)
        throw zk::cli::Failure(
            input + ": not a VGX picture (" +
            (result.paletteValid ? "no plane in it ends" : "its first 48 bytes are no palette") +
            ")");
    // One to three closed planes still give a PNG and exit status 0, with a warning on stderr;
    // after two, bits 2 and 3 of the colour numbers may be incomplete.
    if (result.planesRead < 4)
        std::fprintf(stderr, "zelkor-vgx: warning: %s ends after %d of 4 planes\n", input.c_str(),
                     result.planesRead);
    std::vector<zk::Rgb8> palette;
    // Entry n of the PNG palette is DAC entry n widened to 8 bits, so the pixel values can go out
    // unchanged as indices.
    for (const auto& dac : result.picture.palette) palette.push_back(zk::vgx::toRgb8(dac));
    std::string error;
    if (!zk::writeIndexedPng(output, zk::vgx::kWidth, zk::vgx::kHeight, result.picture.pixels,
                             palette, &error))
        throw zk::cli::Failure(error);
    return zk::cli::kExitOk;
}

} // namespace

int main(int argc, char** argv) {
    return zk::cli::run("zelkor-vgx", kUsage, argc, argv, [](zk::cli::Args& args) {
        // Any word but encode goes to decode, so a new command needs both a name in this list and
        // a branch below.
        const auto command = zk::cli::command(args, {"encode", "decode"});
        return command == "encode" ? encode(args) : decode(args);
    });
}
