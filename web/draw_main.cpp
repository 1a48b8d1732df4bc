// The playground page's WebAssembly: the console's library run on a script's text, its
// command table for the page's reference, and the font and picture converters for the
// person's own files. The worker calls in; answers go back through draw_bridge.
#include <emscripten.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "demo/scenes/state.h"
#include "engine/renderer_table.h"
#include "font/build_font.h"
#include "font/contact_sheet.h"
#include "font/fnt_file.h"
#include "font/font_loader.h"
#include "host/image/png_encode.h"
#include "tools/draw/commands.h"
#include "tools/draw/help.h"
#include "tools/draw/renderer_words.h"
#include "tools/draw/run_script.h"
#include "vgx/encode_picture.h"
#include "web/draw_bridge.h"

namespace {

namespace bridge = zk::web::draw;

// The page writes the person's files to /user, searched before the demo's own in /, and
// takes what `shot NAME` writes from /shots.
zk::draw::RunOptions pageRun() {
    zk::draw::RunOptions o;
    o.dataDirs = {"/user", "/"};
    o.writableDataDirs = 1; // the person's own files, as the console's current directory
    o.shotDir = "/shots";
    o.keepGoing = true;
    return o;
}

// Warnings go to std::cerr inside the commands; the page shows them with the run.
class CaptureErrors {
  public:
    explicit CaptureErrors(std::ostream& to) : old_(std::cerr.rdbuf(to.rdbuf())) {}
    ~CaptureErrors() { std::cerr.rdbuf(old_); }
    CaptureErrors(const CaptureErrors&) = delete;
    CaptureErrors& operator=(const CaptureErrors&) = delete;

  private:
    std::streambuf* old_;
};

// Effects the page offers for a converted font, as bits.
enum FontEffect { kBold = 1, kHollow = 2, kShadow = 4 };

} // namespace

extern "C" {

// Runs a script: its bad lines, then the run (see draw_bridge.h).
EMSCRIPTEN_KEEPALIVE void zkd_run(const char* text, int size) {
    std::ostringstream out, err;
    zk::draw::RunResult result;
    {
        const CaptureErrors capture(err);
        result = zk::draw::runScript({text, std::size_t(size)}, pageRun(), out);
    }
    for (const auto& bad : result.errors) bridge::badLine(bad.line, bad.message);
    const auto& b = result.screen.border;
    bridge::ran(result.status, result.png,
                std::uint32_t(b[0]) << 16 | std::uint32_t(b[1]) << 8 | b[2], result.platformError,
                result.platformErrorLine, out.str(), err.str());
}

// The command table by family, the renderers, the demo's font files and the --help text.
EMSCRIPTEN_KEEPALIVE void zkd_reference() {
    using namespace zk::draw;
    const CommandTable table = allCommands();
    for (const auto& [name, command] : table) {
        bridge::command(zk::findRenderer(name) ? "renderers" : command.family, name,
                        signature(name, command), command.help, command.more);
        // Each parameter as the signature shows it: the signature of a command of one.
        for (const Param& p : command.params)
            bridge::param(signature("", Command{{p}, {}, {}}).substr(1));
    }
    for (const zk::RendererEntry& r : zk::kRendererTable)
        bridge::renderer(r.name, sourceWords(r.form.source), shapeSuffix(r),
                         shapeWords(r.form.shape),
                         r.form.spacing == zk::Spacing::Proportional ? "proportional" : "fixed");
    for (const std::string_view name : zk::kFontFileNames) {
        std::ifstream in("/" + std::string(name), std::ios::binary);
        const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
        std::string error;
        const auto font = zk::font::decodeFnt(file, error);
        bridge::font(name, font ? font->width : 0, font ? font->height : 0);
    }
    std::ostringstream text;
    printHelp(text, table);
    bridge::help(text.str());
}

// A BDF or PSF font (uncompressed) to a .FNT file of 8x16 or 16x24 cells, as
// `zelkor-font build --cell 8x16|16x24` with --bold, --hollow, --shadow 1,1 makes it.
EMSCRIPTEN_KEEPALIVE void zkd_build_font(const std::uint8_t* bytes, int size, int cellHeight,
                                         int effects) {
    std::string error;
    const auto source = zk::font::parseSourceFont({bytes, std::size_t(size)}, error);
    if (!source) return bridge::failed(error);
    zk::font::CellFont font =
        cellHeight == 24 ? zk::font::CellFont::blank(16, 24) : zk::font::CellFont::blank(8, 16);
    zk::font::BuildOptions options;
    options.place.effects.bold = effects & kBold;
    options.place.effects.hollow = effects & kHollow;
    if (effects & kShadow) options.place.effects.shadow = zk::font::Shadow{};
    const auto report = zk::font::buildFont(font, &*source, options);
    std::string note = std::to_string(report.written.size()) + " glyphs in " +
                       std::to_string(font.width) + "x" + std::to_string(font.height) + " cells";
    if (!report.clipped.empty()) note += ", " + std::to_string(report.clipped.size()) + " clipped";
    bridge::converted(zk::font::encodeFnt(font), note);
}

// A .FNT file's contact sheet as a PNG.
EMSCRIPTEN_KEEPALIVE void zkd_font_sheet(const std::uint8_t* bytes, int size) {
    std::string error;
    const auto font = zk::font::decodeFnt({bytes, std::size_t(size)}, error);
    if (!font) return bridge::failed(error);
    const auto sheet = zk::font::renderContactSheet(*font, zk::font::defaultSheetScale(*font));
    bridge::sheet(zk::encodeIndexedPng(sheet.width, sheet.height, sheet.pixels, sheet.palette));
}

// A 640x480 picture as RGBA (with the palette of the PNG it came from, if it had one) to a
// VGX file: its own colours when it has at most 16, else dithered to 16.
EMSCRIPTEN_KEEPALIVE void zkd_picture(const std::uint8_t* rgba, int width, int height,
                                      const std::uint8_t* palette, int colours) {
    std::vector<zk::img::Rgb> entries(std::size_t(colours > 0 ? colours : 0));
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
    const auto image = zk::vgx::imageFromRgba(
        width, height, {rgba, std::size_t(width) * std::size_t(height) * 4}, entries);
    std::string error;
    zk::vgx::EncodeChoices choices;
    auto encoded = zk::vgx::encodePicture(image, choices, error);
    std::string note = "its own colours";
    if (!encoded && width == zk::vgx::kWidth && height == zk::vgx::kHeight) {
        choices.dither = true;
        encoded = zk::vgx::encodePicture(image, choices, error);
        note = "more than 16 colours: dithered to 16";
    }
    if (!encoded) return bridge::failed(error);
    if (encoded->markersChanged)
        note += "; " + std::to_string(encoded->markersChanged) + " pixel(s) changed for the format";
    bridge::converted(encoded->file, note);
}

} // extern "C"
