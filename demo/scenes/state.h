#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "effects/effects.h"
#include "engine/engine.h"
#include "engine/font_source.h"
#include "platform/machine.h"
#include "textwin/textwin.h"

namespace zk {

// The eight font files, in the order the start-up loads them.
enum class FontFile { Thin2, Bold, Caps, Delux, BigDrop, BigD2, BigSerif, BigTile };
inline constexpr std::array<std::string_view, 8> kFontFileNames = {
    "thin2.fnt",   "bold.fnt",  "caps.fnt",     "delux.fnt",
    "BIGDrop.fnt", "BigD2.fnt", "bigSerif.fnt", "BIGtile.FNT"};
inline constexpr bool isLargeFont(FontFile f) {
    return f >= FontFile::BigDrop;
}
// The picture file, without the extension the loader adds.
inline constexpr std::string_view kPictureName = "LASSEN3";
// Buffer sizes: 2049 and 6401 integers.
inline constexpr std::uint32_t kFont8x16BufferBytes = 4098;
inline constexpr std::uint32_t kFont16x24BufferBytes = 12802;

// Everything the demo program creates at start-up and keeps until the run ends.
struct ProgramState {
    explicit ProgramState(Machine& machine) : m(machine), engine(machine) {}
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    Machine& m;
    Engine engine;

    std::uint16_t paletteBuffer = 0;           // segment of 25 integers
    std::array<std::uint16_t, 8> fontBuffer{}; // segments, indexed by FontFile
    FontState fonts;
    EffectScratch scratch;
    EffectContext effects{engine, fonts, scratch};

    std::array<std::uint16_t, 4> pictureCache{}; // segments of four plane buffers
    std::int16_t pictureCacheFlag = 0;           // -1 once filled

    std::uint16_t font(FontFile f) const { return fontBuffer[std::size_t(f)]; }
};

// Start-up step 1: every program-wide buffer, in the order the program creates them.
void createBuffers(ProgramState& s);
// Start-up step 5: each font file's memory image into its buffer.
void loadFontFiles(ProgramState& s);

// The font buffers the 16x24 showcase draws with.
ShowcaseFonts showcaseFonts(const ProgramState& s);

} // namespace zk
