// Each renderer is its table entry handed to the one cell writer.
#include "engine/renderers.h"

#include "engine/renderer_table.h"

namespace zk {

// Glyph c starts 16 * c bytes past the font offset, so 'A' (65) is 1040 bytes in. The sum is kept
// to 16 bits, so a font near the end of its segment wraps to the segment's start.
void ZK8x16(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
            std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
            std::int16_t clr) {
    // The braces fill TextCall in field order; most fields share one type, so swapped arguments
    // would still compile. Its col and row are references, which is how the new position reaches
    // the caller's variables.
    writeText(e, rendererSpec("ZK8x16"), {fontseg, fontoff, message, col, row, xstep, ystep, clr});
}

// Narrow trims suit the single-width cell; the fixed-spacing form uses none.
void ZK8x16P(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
             std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
             std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x16P"), {fontseg, fontoff, message, col, row, xstep, ystep, clr});
}

// Each of the 16 glyph rows takes two lines, so a character is 32 lines high and still 8 pixels
// wide.
void ZK8x16T(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
             std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
             std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x16T"), {fontseg, fontoff, message, col, row, xstep, ystep, clr});
}

void ZK8x16TP(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
              std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
              std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x16TP"),
              {fontseg, fontoff, message, col, row, xstep, ystep, clr});
}

// Eight pixels across become 16: a row byte of 0x81 covers the pixels 0xC003.
void ZK8x16W(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
             std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
             std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x16W"), {fontseg, fontoff, message, col, row, xstep, ystep, clr});
}

// Uses the Wide trims, not the Narrow ones of ZK8x16P, as its cell is 16 pixels across.
void ZK8x16WP(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
              std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
              std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x16WP"),
              {fontseg, fontoff, message, col, row, xstep, ystep, clr});
}

void ZK8x16WS(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
              std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
              std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x16WS"),
              {fontseg, fontoff, message, col, row, xstep, ystep, clr});
}

// Striping changes only which lines are used, not the width, so the trims are those of ZK8x16WP.
void ZK8x16WSP(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
               std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
               std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x16WSP"),
              {fontseg, fontoff, message, col, row, xstep, ystep, clr});
}

// Code c starts at 48 * c in the font segment (24 rows of two bytes), so 'A' is at 3120. The glyph
// address leaves fontoff out, so the font image has to begin at offset 0 of its segment.
void ZK16x24(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
             std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
             std::int16_t clr) {
    writeText(e, rendererSpec("ZK16x24"), {fontseg, fontoff, message, col, row, xstep, ystep, clr});
}

// The trims come from the font itself: one word per code, low byte first, right after the 256
// glyphs (256 * 48 = 12288). The word for 'A' is at 12418, so the font image must include this
// table.
void ZK16x24P(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
              std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
              std::int16_t clr) {
    writeText(e, rendererSpec("ZK16x24P"),
              {fontseg, fontoff, message, col, row, xstep, ystep, clr});
}

void ZK8x8(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
           std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    // The zeros only fill the font address fields; glyph addresses for this source come from
    // e.v.rom8x8Seg and a fixed offset.
    writeText(e, rendererSpec("ZK8x8"), {0, 0, message, col, row, xstep, ystep, clr});
}

void ZK8x8P(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
            std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x8P"), {0, 0, message, col, row, xstep, ystep, clr});
}

// Two lines for each of the 8 rows make the character 16 lines high, as tall as a plain 8x16
// glyph.
void ZK8x8T(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
            std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x8T"), {0, 0, message, col, row, xstep, ystep, clr});
}

void ZK8x8TP(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
             std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x8TP"), {0, 0, message, col, row, xstep, ystep, clr});
}

// Doubled both ways, a glyph fills 16 by 16 pixels: a row byte of 0x01 becomes 0x0003 on two
// lines.
void ZK8x8WT(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
             std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x8WT"), {0, 0, message, col, row, xstep, ystep, clr});
}

// The trims follow the width alone: this form takes Wide, while ZK8x8TP, just as tall but not
// doubled across, takes Narrow.
void ZK8x8WTP(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
              std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x8WTP"), {0, 0, message, col, row, xstep, ystep, clr});
}

// e.v.rom14Seg and e.v.rom14Off start at zero and must hold the ROM 8x14 pointer before this runs.
// Left at zero, glyphs would be read from 0000:0000, where the interrupt vectors lie.
void ZK8x14(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
            std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    // Glyphs are 14 bytes apart from that pointer, so 'A' is 910 bytes in.
    writeText(e, rendererSpec("ZK8x14"), {0, 0, message, col, row, xstep, ystep, clr});
}

void ZK8x14P(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
             std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x14P"), {0, 0, message, col, row, xstep, ystep, clr});
}

// The 14 rows become 28 lines.
void ZK8x14T(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
             std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x14T"), {0, 0, message, col, row, xstep, ystep, clr});
}

void ZK8x14TP(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
              std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x14TP"), {0, 0, message, col, row, xstep, ystep, clr});
}

void ZK8x14W(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
             std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x14W"), {0, 0, message, col, row, xstep, ystep, clr});
}

// Same source as ZK8x14P, but the doubled width calls for the Wide trims.
void ZK8x14WP(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
              std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x14WP"), {0, 0, message, col, row, xstep, ystep, clr});
}

void ZK8x14WS(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
              std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x14WS"), {0, 0, message, col, row, xstep, ystep, clr});
}

void ZK8x14WSP(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
               std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x14WSP"), {0, 0, message, col, row, xstep, ystep, clr});
}

// Differs from ZK8x14WS only in its shape column, which uses every third line instead of every
// second.
void ZK8x14WS3(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
               std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x14WS3"), {0, 0, message, col, row, xstep, ystep, clr});
}

// Shares the Wide trims with ZK8x14WP and ZK8x14WSP, since all three are doubled across alike.
void ZK8x14WS3P(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
                std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    writeText(e, rendererSpec("ZK8x14WS3P"), {0, 0, message, col, row, xstep, ystep, clr});
}

} // namespace zk
