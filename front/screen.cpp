/*
 * Draws text, effects and pictures on one simulated machine whose engine and font state all calls
 * share. Plain renderers go through draw; effect fonts go through prepareEffect, which sets the
 * font source an effect will read before the header's templates run it. Fonts are loaded into
 * machine memory once and then served from a map. A font that does not fit gives a warning and an
 * unmoved pen, while a file that cannot be found throws.
 */
#include <cstdio>
#include <stdexcept>

#include "front/glyph_fit.h"
#include "front/zelkor.h"
#include "host/image/png_writer.h"
#include "picture/vgxload.h"
#include "platform/scanout.h"

namespace zk {

namespace {

MachineConfig configFor(const ScreenOptions& options) {
    MachineConfig config;
    config.dataDirs = options.dataDirs;
    return config;
}

std::string lower(std::string s) {
    // Only ASCII letters change, whatever the locale; bytes above 127 pass through.
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

bool endsWith(const std::string& s, std::string_view tail) {
    // The size test comes first because the subtraction below would wrap for a string shorter than
    // the tail.
    return s.size() >= tail.size() &&
           lower(s.substr(s.size() - tail.size())) == lower(std::string(tail));
}

// Callers pass one pointer and leave the other null. The null tests keep that missing pointer from
// matching an entry which also has none. A routine outside the table gets an empty name.
std::string_view nameOf(FontRenderer withFont, RomRenderer fromRom) {
    for (const NamedRenderer& r : allRenderers())
        if ((withFont && r.withFont == withFont) || (fromRom && r.fromRom == fromRom))
            return r.name;
    return {};
}

} // namespace

std::filesystem::path installedDataDir() {
    return ZK_INSTALL_DATADIR;
}

// The initialisers rely on the members' declaration order: options_ is filled before configFor
// reads it, and machine_ exists before engine_ takes it. In the body, GetRomFonts must fill
// fonts_.current before it is copied into saved16 and rom8x16_.
Screen::Screen(ScreenOptions options)
    : options_(std::move(options)), machine_(configFor(options_)), engine_(machine_) {
    machine_.basic.screen(12);
    GetRomFonts(engine_, fonts_.rom14.seg, fonts_.rom14.off, fonts_.current.seg,
                fonts_.current.off);
    fonts_.saved16 = fonts_.current;
    rom8x16_ = Font("rom8x16", fonts_.current, FontCells::Cells8x16);
}

// The key is lower case, so "Bold.fnt" and "bold.fnt" share one copy, which keeps the spelling of
// the first request. Both throws come before the map is touched, so a failed name is looked up
// afresh next time.
Font Screen::font(const std::string& name) {
    const std::string key = lower(name);
    if (const auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    const auto path = machine_.dos.find(name);
    if (!path) throw PlatformError(err::kFileNotFound, name, machine_.dos.whyNotFound(name));
    const auto cells = fontFileCells(*path);
    if (!cells)
        throw PlatformError(err::kBadFileMode, name,
                            path->string() + " is not an 8x16 or 16x24 font file");
    // The cell size must be known by now, since it decides the buffer.
    const std::uint16_t seg = loadFontImage(machine_, name, *cells);
    // Segments are kept signed: 0x9000 (36864) is stored as -28672, and a cast to uint16_t gives
    // it back.
    return loaded_[key] = Font(name, {std::int16_t(seg), 0}, *cells);
}

Pen Screen::text(FontRenderer renderer, const Font& font, std::string_view message, std::int16_t x,
                 std::int16_t y, std::int16_t colour) {
    return draw(renderer, &font, nullptr, message, {x, y}, nullptr, colour);
}

Pen Screen::text(FontRenderer renderer, const Font& font, std::string_view message, std::int16_t x,
                 std::int16_t y, Step step, std::int16_t colour) {
    return draw(renderer, &font, nullptr, message, {x, y}, &step, colour);
}

Pen Screen::text(RomRenderer renderer, std::string_view message, std::int16_t x, std::int16_t y,
                 std::int16_t colour) {
    return draw(nullptr, nullptr, renderer, message, {x, y}, nullptr, colour);
}

Pen Screen::text(RomRenderer renderer, std::string_view message, std::int16_t x, std::int16_t y,
                 Step step, std::int16_t colour) {
    return draw(nullptr, nullptr, renderer, message, {x, y}, &step, colour);
}

// Either renderer and font are set, or rom alone. The pen is a local copy that the routine
// advances, so returning it early means nothing was drawn.
Pen Screen::draw(FontRenderer renderer, const Font* font, RomRenderer rom, std::string_view message,
                 Pen at, const Step* step, std::int16_t colour) {
    const std::string_view name = nameOf(renderer, rom);
    // A null step asks for the renderer's natural width, whereas an explicit {0, 0} is taken as
    // given.
    const Step s = step ? *step : Step{naturalXStep(name), 0};
    if (renderer) {
        if (!*font) {
            warn(std::string(name) + ": no font given (nothing drawn)");
            return at;
        }
        if (const std::string why = rendererMisfit(name, font->name(), font->cells());
            !why.empty()) {
            warn(why + " (nothing drawn)");
            return at;
        }
        renderer(engine_, font->source().seg, font->source().off, message, at.x, at.y, s.x, s.y,
                 colour);
    } else {
        rom(engine_, message, at.x, at.y, s.x, s.y, colour);
    }
    return at;
}

// A null font means the caller gave none; a font that tests false is an empty one that was passed
// in. The source is set again on each successful call that needs one, so an 8x16 effect without a
// font returns to the ROM set instead of keeping the previous call's font.
bool Screen::prepareEffect(const NamedEffect* member, const Font* font) {
    if (!member) { // a routine of the user's own, with the effect fonts' arguments
        if (font && *font) fonts_.current = font->source();
        return true;
    }
    const NamedEffect& effect = *member;
    const auto needs = effectCells(effect);
    if (!needs) {
        if (font && *font)
            warn(std::string(effect.name) + " draws from " + std::string(glyphsFrom(effect.reads)) +
                 "; " + font->name() + " is not read");
        return true;
    }
    const Font& use = font && *font ? *font : rom8x16_;
    // Only a missing font stops here. An empty one has already been replaced by the ROM 8x16 set
    // and is judged by effectMisfit below.
    if (!font && needs == FontCells::Cells16x24) {
        warn(std::string(effect.name) + " reads " + std::string(glyphsFrom(effect.reads)) +
             ": give it one, as in screen.text(zk::" + std::string(effect.name) +
             ", screen.font(\"" +
             (effect.reads == EffectGlyphs::TileFont ? "BIGtile.FNT" : "BIGDrop.fnt") +
             "\"), ...) (nothing drawn)");
        return false;
    }
    if (const std::string why = effectMisfit(effect, use.name(), use.cells()); !why.empty()) {
        warn(why + " (nothing drawn)");
        return false;
    }
    // Tile and 16x24 sources hold a segment alone, which is enough because font() places its fonts
    // at offset 0.
    if (effect.reads == EffectGlyphs::TileFont)
        effects_.tileFont = std::uint16_t(use.source().seg);
    else if (effect.reads == EffectGlyphs::Font16x24)
        fonts_.current16x24 = use.source().seg;
    else
        fonts_.current = use.source();
    return true;
}

// "lassen3.vgx" is cut to "lassen3" and looked up as "lassen3.VGX"; VGXLOAD takes the name without
// its extension. Looking first makes a missing file throw before the load starts.
void Screen::picture(const std::string& name, std::int16_t transition) {
    const std::string base = endsWith(name, ".vgx") ? name.substr(0, name.size() - 4) : name;
    const std::string file = base + ".VGX";
    if (!machine_.dos.find(file))
        throw PlatformError(err::kFileNotFound, file, machine_.dos.whyNotFound(file));
    VGXLOAD(machine_, base, transition);
}

void Screen::clear(std::int16_t colour) {
    machine_.basic.line(0, 0, 639, 479, colour, LineKind::FilledBox);
}

void Screen::savePng(const std::filesystem::path& path) const {
    ScreenImage image;
    scanOut(machine_, image);
    std::string error;
    if (!writeIndexedPng(path.string(), image.width, image.height, image.pixels, image.palette,
                         &error))
        throw std::runtime_error(error);
}

void Screen::warn(const std::string& message) const {
    if (options_.warn)
        options_.warn(message);
    else
        std::fprintf(stderr, "zelkor: warning: %s\n", message.c_str());
}

} // namespace zk
