#pragma once
// The friendly front: one screen, fonts by name, any renderer or effect font by value.
//
//   zk::Screen screen;                                  // 640x480, 16 colours, ROM sets known
//   const zk::Font bold = screen.font("bold.fnt");      // loaded once, found as the demo does
//   zk::Pen pen = screen.text(zk::ZK8x16P, bold, "Hello", 40, 60, 14);
//   screen.text(zk::BubbleFont, "Bubbles", 40, pen.y + 40, {48, 0}, 12, 4);
//   screen.savePng("hello.png");
//
// Everything underneath stays reachable: screen.machine(), screen.engine() and
// screen.effects() take the period-style calls, which behave as they always did. Errors
// are exceptions whose what() explains them: a zk::PlatformError for a file the run-time
// cannot load ("Error 53 occurred (File not found: ...; looked in ...)"), a
// std::runtime_error for a PNG that cannot be written. A call that the period machine would
// have drawn as garbage (a font of the wrong cell size, an effect font without the font it
// reads) draws nothing and says why through ScreenOptions::warn.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "effects/effect_index.h"
#include "effects/effects.h"
#include "engine/font_source.h"
#include "engine/renderers.h"
#include "front/font_file.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

// Where the pen stands: the top left of the next character, in pixels.
struct Pen {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// How far the pen moves per character; a proportional renderer then takes its trims off.
struct Step {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// A font in the screen's memory: its name, where it is and its cell size. A small value,
// valid as long as the screen that loaded it; the default one is no font.
class Font {
  public:
    Font() = default;
    Font(std::string name, FontSource source, FontCells cells)
        : name_(std::move(name)), source_(source), cells_(cells) {}
    const std::string& name() const { return name_; }
    FontSource source() const { return source_; }
    FontCells cells() const { return cells_; }
    explicit operator bool() const { return !name_.empty(); }

  private:
    std::string name_;
    FontSource source_;
    FontCells cells_ = FontCells::Cells8x16;
};

// The installed data's folder: the CMake package tells the compiler where it is (so a moved
// installation still finds it); otherwise where the library was installed. The library
// itself never takes these defaults, so each program's own compiler flags decide them.
std::filesystem::path installedDataDir();
inline std::vector<std::filesystem::path> defaultDataDirs() {
    std::error_code ec;
#ifdef ZELKOR_DATADIR
    return {std::filesystem::current_path(ec), ZELKOR_DATADIR};
#else
    return {std::filesystem::current_path(ec), installedDataDir()};
#endif
}

struct ScreenOptions {
    // Where font and picture files are looked for, in order; names match without regard to
    // case. The default: the current directory, then the installed data.
    std::vector<std::filesystem::path> dataDirs = defaultDataDirs();
    // Told about calls that draw nothing because they could only draw garbage. The default
    // prints "zelkor: warning: ..." on stderr.
    std::function<void(const std::string&)> warn;
};

// An effect font, e.g. zk::BubbleFont: (message, x, y, xstep, ystep, colours...).
template <typename... Values>
using EffectRoutine = void (*)(EffectContext&, std::string_view, std::int16_t&, std::int16_t&,
                               std::int16_t, std::int16_t, Values...);

// The simulated PC in 640x480 with 16 colours, ready to draw on: GetRomFonts called, the
// current font source on the ROM 8x16 set.
class Screen {
  public:
    explicit Screen(ScreenOptions options = {});
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // A .FNT file on the data search, loaded the first time it is named into a buffer sized
    // for its cells (8x16: 4096 bytes, 16x24: 12800). Throws PlatformError.
    Font font(const std::string& name);
    // The adapter's own 8x16 set.
    Font rom8x16() const { return rom8x16_; }

    // A renderer from a font: zk::ZK8x16P with an 8x16 font, zk::ZK16x24P with a 16x24 one.
    // The step defaults to the cell's width (doubled for W renderers), plus an eighth for
    // proportional ones, across. Returns the pen after the last character.
    Pen text(FontRenderer renderer, const Font& font, std::string_view message, std::int16_t x,
             std::int16_t y, std::int16_t colour);
    Pen text(FontRenderer renderer, const Font& font, std::string_view message, std::int16_t x,
             std::int16_t y, Step step, std::int16_t colour);
    // A renderer from a ROM set: zk::ZK8x8, zk::ZK8x14P...
    Pen text(RomRenderer renderer, std::string_view message, std::int16_t x, std::int16_t y,
             std::int16_t colour);
    Pen text(RomRenderer renderer, std::string_view message, std::int16_t x, std::int16_t y,
             Step step, std::int16_t colour);

    // An effect font with the font it reads (an 8x16 font for most, a 16x24 one for
    // ShadedLargeFont and BigTileFont), then its own colours and scales in the routine's
    // order; a stepping colour is a variable that comes back advanced.
    template <typename... Values>
    Pen text(EffectRoutine<Values...> effect, const Font& font, std::string_view message,
             std::int16_t x, std::int16_t y, Step step, std::type_identity_t<Values>... values) {
        Pen pen{x, y};
        if (prepareEffect(findEffect(effect), &font))
            effect(effects_, message, pen.x, pen.y, step.x, step.y, values...);
        return pen;
    }
    // An effect font that draws from a ROM set (BubbleFont...), or from the ROM 8x16 set.
    template <typename... Values>
    Pen text(EffectRoutine<Values...> effect, std::string_view message, std::int16_t x,
             std::int16_t y, Step step, std::type_identity_t<Values>... values) {
        Pen pen{x, y};
        if (prepareEffect(findEffect(effect), nullptr))
            effect(effects_, message, pen.x, pen.y, step.x, step.y, values...);
        return pen;
    }

    // Shows a .VGX picture of the data search ("LASSEN3" or "LASSEN3.VGX"), its palette
    // with it; transition as VGXLOAD takes it (0 straight over the screen). Throws
    // PlatformError when there is no such file.
    void picture(const std::string& name, std::int16_t transition = 0);
    // Fills the screen with one colour.
    void clear(std::int16_t colour = 0);
    // The screen as a palette PNG (pixel value = colour number). Throws std::runtime_error.
    void savePng(const std::filesystem::path& path) const;

    Machine& machine() { return machine_; }
    Engine& engine() { return engine_; }
    EffectContext& effects() { return effects_; }

  private:
    Pen draw(FontRenderer renderer, const Font* font, RomRenderer rom, std::string_view message,
             Pen at, const Step* step, std::int16_t colour);
    // Points the font sources at what `effect` reads; false (and a warning) when it cannot
    // be drawn from `font`.
    bool prepareEffect(const NamedEffect* effect, const Font* font);
    void warn(const std::string& message) const;

    ScreenOptions options_;
    Machine machine_;
    Engine engine_;
    FontState fonts_;
    EffectScratch scratch_;
    EffectContext effects_{engine_, fonts_, scratch_};
    Font rom8x16_;
    std::map<std::string, Font> loaded_; // by lower-case name
};

} // namespace zk
