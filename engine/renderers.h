#pragma once
#include <cstdint>
#include <string_view>

#include "engine/engine.h"

namespace zk {

// The 26 renderers. col and row come back holding the pen after the last character.

// Font-source renderers: (fontseg, fontoff, message, col, row, xstep, ystep, clr).
void ZK8x16(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
            std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
            std::int16_t clr);
void ZK8x16P(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
             std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
             std::int16_t clr);
void ZK8x16T(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
             std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
             std::int16_t clr);
void ZK8x16TP(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
              std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
              std::int16_t clr);
void ZK8x16W(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
             std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
             std::int16_t clr);
void ZK8x16WP(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
              std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
              std::int16_t clr);
void ZK8x16WS(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
              std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
              std::int16_t clr);
void ZK8x16WSP(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
               std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
               std::int16_t clr);
void ZK16x24(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
             std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
             std::int16_t clr);
void ZK16x24P(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
              std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
              std::int16_t clr);

// ROM-font renderers: (message, col, row, xstep, ystep, clr).
void ZK8x8(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
           std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x8P(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
            std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x8T(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
            std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x8TP(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
             std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x8WT(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
             std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x8WTP(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
              std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x14(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
            std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x14P(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
             std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x14T(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
             std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x14TP(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
              std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x14W(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
             std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x14WP(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
              std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x14WS(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
              std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x14WSP(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
               std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x14WS3(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
               std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ZK8x14WS3P(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
                std::int16_t xstep, std::int16_t ystep, std::int16_t clr);

// Fills the ROM 8x14 source and the current graphics set from the video BIOS.
void GetRomFonts(Engine& e, std::int16_t& seg14, std::int16_t& off14, std::int16_t& segcur,
                 std::int16_t& offcur);

} // namespace zk
