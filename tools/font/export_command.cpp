/*
 * Reads one font file and writes it in each of the three formats the options ask for. The command
 * line is checked before the font is read, and the font is decoded before anything is written, so
 * a bad argument or font leaves no output behind.
 */
#include "cli/file_io.h"
#include "font/bdf_writer.h"
#include "font/commands.h"
#include "font/fnt_file.h"
#include "font/font_export.h"
#include "font/otb_export.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace zk::font {

int exportCommand(cli::Args& args) {
    std::string input, bdf, psf, otb;
    while (!args.done()) {
        // A lone `-` is not treated as an option but taken as the input name.
        const auto a = args.next("option");
        if (a == "--bdf")
            bdf = args.value(a);
        else if (a == "--psf")
            psf = args.value(a);
        else if (a == "--otb")
            otb = args.value(a);
        else if (a.starts_with("-") && a.size() > 1)
            throw cli::UnknownOption(a);
        else if (input.empty())
            input = a;
        else
            throw cli::UsageError("more than one font file");
    }
    if (input.empty()) throw cli::UsageError("export needs a FONT.FNT");
    if (bdf.empty() && psf.empty() && otb.empty())
        throw cli::UsageError("export needs --bdf, --psf or --otb");

    std::string error;
    const auto font = decodeFnt(cli::readFile(input, kLargestFntFile), error);
    if (!font) throw cli::Failure(input + ": " + error);
    // `fonts/thin.fnt` gives `thin`, which names the font in the BDF and OTB outputs.
    const std::string name = std::filesystem::path(input).stem().string();
    if (!bdf.empty()) {
        const SourceFont source = exportedFont(*font, name);
        // Only a warning: the BDF is still written, without a trim pitch hint.
        if (font->width == 16 && !source.hints.trimPitch)
            std::fprintf(stderr,
                         "zelkor-font: warning: %s: no trim pitch gives its trims; built "
                         "again, it gets new ones\n",
                         input.c_str());
        const std::string text = formatBdf(source);
        cli::writeFile(bdf, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    if (!psf.empty()) cli::writeFile(psf, encodePsf2(*font));
    if (!otb.empty()) cli::writeFile(otb, encodeOtb(*font, name));
    return cli::kExitOk;
}

} // namespace zk::font
