/*
 * Command-line entry point of the font tool. It hands the program name, the usage text and the raw
 * arguments to the shared runner, with a handler that reads the subcommand and passes the
 * remaining work to the function for it. The handler's result travels back through the runner to
 * become the exit status.
 */
#include "cli/args.h"
#include "font/commands.h"

namespace {

// A raw string, so line breaks and column alignment are part of the text, and a closing
// parenthesis directly followed by a double quote would end it early. The text is written by hand:
// an option, default or subcommand changed in the code has to be changed here too. The defaults
// told for --map, --align and --baseline, for example, restate choices that placeGlyphs and
// PlaceOptions make.
constexpr char kUsage[] = R"(Usage:
  zelkor-font build --cell 8x16|16x24 -o OUT.FNT [options] [SOURCE]
  zelkor-font sheet [--scale N] FONT.FNT [-o] OUT.png
  zelkor-font export FONT.FNT [--bdf OUT.bdf] [--psf OUT.psf] [--otb OUT.otb]

build: makes a .FNT memory-image font from a BDF or PSF (v1 or v2) font, gzipped or not.
  --cell 8x16|16x24    cell size of the font file (required)
  -o, --out FILE       the .FNT file to write (required)
  --base FILE.FNT      start from this font (same cell size) instead of blank cells
  --map auto|cp437|direct
                       how source encodings become codes: cp437 takes each code's
                       Unicode character, direct takes the encoding as the code;
                       auto (default) is cp437 for Unicode sources, direct otherwise
  --codes LIST         codes to take from SOURCE, e.g. 32-126,128-175 (default: all)
  --small-caps         codes a-z take the source's capitals (use with a smaller source)
  --bold               widen every stroke by a pixel
  --bold-rows          no stroke one row thin: horizontal strokes go a row deeper,
                       what is still one row thick a row towards the middle
  --narrow             glyphs too wide for the area with their effects lose a column or
                       two first: the most alike neighbouring columns are merged
  --hollow             draw a one-pixel outline around the strokes instead
  --round-hollow       the same, the outline touching the strokes only side by side
  --shadow DX,DY[,GAP] add a solid shadow of the letter, offset by DX,DY and kept GAP
                       pixels clear of it (default 0); counters cast none, and
                       detached pieces under three pixels are dropped
  --shadow-dither      draw the shadow as a half-tone (every other pixel)
  --area X,Y,W,H       the part of the cell the glyphs are laid out in (default: all)
  --align advance|ink  centre each glyph's advance box (default, keeps fixed pitch even)
                       or its ink (for tiles)
  --baseline ROW       first cell row below the baseline (default: the source's own if
                       it was exported from a .FNT font, else centres the ink of the
                       printable ASCII glyphs in the area)
  --box-drawing        draw the shades, lines and blocks (codes 176-223) to fill the area
  --trim-pitch N       16x24 trims are made for proportional text drawn N pixels apart
                       before trimming (default: the source's own, else 20)...
  --trim-gap N         ...with N blank columns between neighbours (default: the
                       source's own, else 2)
  -q, --quiet          print nothing but errors

sheet: draws all 256 glyphs of a .FNT file on a labelled grid as a PNG.
  --scale N            enlargement of each cell (default 3 for 8x16, 2 for 16x24)
  -o, --out FILE       the PNG to write (or OUT.png after FONT.FNT)

export: writes a .FNT font as a BDF font (Unicode, for X11; built again with the same
  --cell it gives the same .FNT file), a PSF2 console font (256 glyphs with a code page
  437 Unicode table, for setfont) and/or an OpenType bitmap font (for desktop programs).
  --bdf FILE           the BDF file to write
  --psf FILE           the PSF file to write
  --otb FILE           the OpenType bitmap font to write: one strike at the cell height,
                       16x24 fonts spaced by their trims

-o is also --out; -h or --help shows this, --version the version.
Exit status: 0 done, 1 failure, 2 bad arguments.
)";

} // namespace

int main(int argc, char** argv) {
    // The handler has no declared return type, so its three returns must agree on one type. A
    // command function returning something else would not compile without a conversion.
    return zk::cli::run("zelkor-font", kUsage, argc, argv, [](zk::cli::Args& args) {
        // These names are tied to the tests below and to the usage text. A name added here needs
        // its own test before the last return, or it would run the export.
        const auto command = zk::cli::command(args, {"build", "sheet", "export"});
        if (command == "build") return zk::font::buildCommand(args);
        if (command == "sheet") return zk::font::sheetCommand(args);
        // Reached for whatever is neither build nor sheet, which leaves export from the list
        // above.
        return zk::font::exportCommand(args);
    });
}
