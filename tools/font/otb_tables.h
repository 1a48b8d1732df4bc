#pragma once
#include "font/otb_layout.h"
#include "font/sfnt_writer.h"

namespace zk::font {

// The tables of an OpenType bitmap font: one strike of every glyph in bitmap formats that
// FreeType and the platforms read, the metrics and names text programs ask for, and a
// character map to the glyphs.
SfntTable headTable(const OtbLayout& l);
SfntTable horizontalHeaderTable(const OtbLayout& l);
SfntTable horizontalMetricsTable(const OtbLayout& l);
SfntTable maximumProfileTable(const OtbLayout& l);
SfntTable os2Table(const OtbLayout& l);
SfntTable postScriptTable(const OtbLayout& l);
SfntTable namingTable(const OtbLayout& l);
SfntTable characterMapTable(const OtbLayout& l);
// EBLC and EBDT: where each glyph's bitmap lies, and the bitmaps.
std::pair<SfntTable, SfntTable> bitmapTables(const OtbLayout& l);

} // namespace zk::font
