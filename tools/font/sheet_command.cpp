/*
 * Implements the sheet command: it decodes a .FNT file, renders its contact sheet and writes that
 * as an indexed PNG. Bad usage and failed work leave as different exception types, and only
 * success returns.
 */
#include "cli/file_io.h"
#include "font/commands.h"
#include "font/contact_sheet.h"
#include "font/fnt_file.h"
#include "host/image/png_writer.h"

#include <string>

namespace zk::font {

int sheetCommand(cli::Args& args) {
    // 0 stands for no --scale given; the default needs the decoded font, so it is filled in later.
    int scale = 0;
    cli::Files files;
    while (!args.done()) {
        const auto a = args.next("argument");
        if (a == "--scale")
            scale = args.intValue(a, 1, 8);
        else
            cli::takeFile(args, a, files);
    }
    if (files.output.empty()) throw cli::UsageError("sheet needs FONT.FNT and OUT.png");
    const auto& [input, output] = files;
    std::string error;
    const auto font = decodeFnt(cli::readFile(input, kLargestFntFile), error);
    if (!font) throw cli::Failure(input + ": " + error);
    if (scale == 0) scale = defaultSheetScale(*font);
    const auto sheet = renderContactSheet(*font, scale);
    std::vector<zk::Rgb8> palette(sheet.palette.begin(), sheet.palette.end());
    if (!zk::writeIndexedPng(output, sheet.width, sheet.height, sheet.pixels, palette, &error))
        throw cli::Failure(error);
    return cli::kExitOk;
}

} // namespace zk::font
