/*
 * Runs the build command: parse turns the arguments into BuildArgs, startingFont supplies a blank
 * font or the decoded base, and buildFont changes that font under the chosen options. The result
 * is encoded and written last, so an exception on the way leaves the output unwritten. Bad usage,
 * unreadable fonts and mismatched cells are reported by throwing.
 */
#include "cli/file_io.h"
#include "font/build_font.h"
#include "font/commands.h"
#include "font/fnt_file.h"
#include "font/source_file.h"

#include <cstdio>
#include <optional>
#include <string>

namespace zk::font {

namespace {

// A cell width of 0 and empty strings mean that the argument was not given; the checks at the end
// of parse and the later steps rely on this.
struct BuildArgs {
    int cellW = 0, cellH = 0;
    std::string output, base, source;
    BuildOptions build;
    bool codesGiven = false;
    bool quiet = false;
};

// Reads options in whatever order they come, so checks that involve two of them wait until the
// loop is over. A repeated option overrides its earlier value, but a second source font is an
// error.
BuildArgs parse(cli::Args& args) {
    BuildArgs b;
    // Kept apart from the shadow because --shadow-dither may come before --shadow, when there is
    // no shadow to mark yet, and because --shadow replaces the whole value.
    bool ditherShadow = false;
    while (!args.done()) {
        const auto a = args.next("option");
        if (a == "--cell") {
            const auto v = args.value(a);
            if (v == "8x16")
                b.cellW = 8, b.cellH = 16;
            else if (v == "16x24")
                b.cellW = 16, b.cellH = 24;
            else
                throw cli::UsageError("--cell must be 8x16 or 16x24");
        } else if (cli::isOutputOption(a)) {
            b.output = args.value(a);
        } else if (a == "--base") {
            b.base = args.value(a);
        } else if (a == "--map") {
            const auto v = args.value(a);
            if (v == "auto")
                b.build.place.mapping = Mapping::Automatic;
            else if (v == "cp437")
                b.build.place.mapping = Mapping::Cp437;
            else if (v == "direct")
                b.build.place.mapping = Mapping::Direct;
            else
                throw cli::UsageError("--map must be auto, cp437 or direct");
        } else if (a == "--codes") {
            const auto codes = parseCodeList(args.value(a));
            if (!codes) throw cli::UsageError("--codes: bad code list");
            b.build.place.codes = *codes;
            b.codesGiven = true;
        } else if (a == "--small-caps") {
            b.build.place.smallCaps = true;
        } else if (a == "--narrow") {
            b.build.place.narrow = true;
        } else if (a == "--bold") {
            b.build.place.effects.bold = true;
        } else if (a == "--bold-rows") {
            b.build.place.effects.boldRows = true;
        } else if (a == "--hollow") {
            b.build.place.effects.hollow = true;
        } else if (a == "--round-hollow") {
            // Implies --hollow, so it works without that option.
            b.build.place.effects.hollow = b.build.place.effects.roundHollow = true;
        } else if (a == "--shadow") {
            const auto v = args.intList(a, 2, 3);
            // The gap is optional and 0 when only two numbers are given.
            const Shadow shadow{v[0], v[1], v.size() > 2 ? v[2] : 0};
            const auto within = [](int value, int low) {
                // The upper limit is the same for all three values; only the lower one differs, as
                // the offsets may be negative and the gap may not.
                return value >= low && value <= kCanvasMargin;
            };
            if (!within(shadow.dx, -kCanvasMargin) || !within(shadow.dy, -kCanvasMargin) ||
                !within(shadow.gap, 0))
                throw cli::UsageError("--shadow: DX and DY must be from -" +
                                      std::to_string(kCanvasMargin) + " to " +
                                      std::to_string(kCanvasMargin) + ", GAP from 0 to " +
                                      std::to_string(kCanvasMargin));
            b.build.place.effects.shadow = shadow;
        } else if (a == "--shadow-dither") {
            ditherShadow = true;
        } else if (a == "--area") {
            const auto v = args.intList(a, 4, 4);
            if (v[0] < 0 || v[1] < 0 || v[2] < 1 || v[3] < 1)
                throw cli::UsageError("--area: bad box");
            // Given as position and size, stored with exclusive right and bottom edges: 1, 2, 6,
            // 12 becomes left 1, top 2, right 7, bottom 14.
            b.build.place.area = Box{v[0], v[1], v[0] + v[2], v[1] + v[3]};
        } else if (a == "--align") {
            const auto v = args.value(a);
            if (v == "advance")
                b.build.place.halign = HAlign::Advance;
            else if (v == "ink")
                b.build.place.halign = HAlign::Ink;
            else
                throw cli::UsageError("--align must be advance or ink");
        } else if (a == "--baseline") {
            b.build.place.baseline = args.intValue(a, 0, kLargestBaseline);
        } else if (a == "--box-drawing") {
            b.build.boxDrawing = true;
        } else if (a == "--trim-pitch") {
            b.build.trimPitch = args.intValue(a, 1, kLargestTrimPitch);
        } else if (a == "--trim-gap") {
            b.build.trimGap = args.intValue(a, -kLargestTrimGap, kLargestTrimGap);
        } else if (a == "-q" || a == "--quiet") {
            // Silences the summary on standard output; the clipping warning is still printed.
            b.quiet = true;
        } else if (a.starts_with("-") && a.size() > 1) {
            throw cli::UnknownOption(a);
        } else if (b.source.empty()) {
            b.source = a;
        } else {
            throw cli::UsageError("more than one source font");
        }
    }
    if (ditherShadow) {
        if (!b.build.place.effects.shadow) throw cli::UsageError("--shadow-dither needs --shadow");
        b.build.place.effects.shadow->dither = true;
    }
    if (b.cellW == 0) throw cli::UsageError("--cell is required");
    if (b.output.empty()) throw cli::UsageError("-o is required");
    // Only now is the cell size certain to be known. The edges are exclusive, so right may equal
    // the cell width: in an 8 pixel cell, 8 passes and 9 does not.
    if (b.build.place.area &&
        (b.build.place.area->right > b.cellW || b.build.place.area->bottom > b.cellH))
        throw cli::UsageError("--area reaches outside the cell");
    return b;
}

// The base has to match the requested cell exactly, as it is not rescaled. Without one, the build
// begins with a blank font.
CellFont startingFont(const BuildArgs& b) {
    if (b.base.empty()) return CellFont::blank(b.cellW, b.cellH);
    std::string error;
    auto font = decodeFnt(cli::readFile(b.base, kLargestFntFile), error);
    if (!font) throw cli::Failure(b.base + ": " + error);
    if (font->width != b.cellW || font->height != b.cellH)
        throw cli::Failure(b.base + ": its cells are not " + std::to_string(b.cellW) + "x" +
                           std::to_string(b.cellH));
    return *font;
}

// Writes runs of consecutive codes as ranges: 65, 66, 67, 90 becomes "65-67,90". The codes should
// be in ascending order, since only neighbours in the vector are joined.
std::string codeList(const std::vector<int>& codes) {
    std::string out;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        std::size_t j = i;
        while (j + 1 < codes.size() && codes[j + 1] == codes[j] + 1) ++j;
        if (!out.empty()) out += ',';
        out += std::to_string(codes[i]);
        if (j > i) out += '-' + std::to_string(codes[j]);
        // Moves to the end of the run; the loop's own increment then steps to the next code.
        i = j;
    }
    return out;
}

} // namespace

int buildCommand(cli::Args& args) {
    const auto b = parse(args);
    CellFont font = startingFont(b);
    // Stays empty when no source is named; buildFont then gets a null pointer and works on the
    // starting font alone.
    std::optional<SourceFont> source;
    if (!b.source.empty()) {
        std::string error;
        source = loadSourceFont(b.source, error);
        if (!source) throw cli::Failure(error);
    }
    const auto report = buildFont(font, source ? &*source : nullptr, b.build);
    if (source && !b.quiet) {
        std::printf("%s: %zu glyphs from %s\n", b.output.c_str(), report.written.size(),
                    b.source.c_str());
        // Missing codes are listed only if --codes was given; otherwise the summary leaves them
        // out.
        if (!report.missing.empty() && b.codesGiven)
            std::printf("  not in the source: %s\n", codeList(report.missing).c_str());
        if (!report.moved.empty())
            std::printf("  moved to fit: %s\n", codeList(report.moved).c_str());
    }
    // Clipped glyphs are a warning on stderr, not a failure: the font is still written and the
    // exit code is still kExitOk.
    if (!report.clipped.empty())
        std::fprintf(stderr, "zelkor-font: warning: %s: clipped to the cell: %s\n",
                     b.output.c_str(), codeList(report.clipped).c_str());
    cli::writeFile(b.output, encodeFnt(font));
    return cli::kExitOk;
}

} // namespace zk::font
