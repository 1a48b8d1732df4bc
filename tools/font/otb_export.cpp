/*
 * Turns a cell font into the bytes of an OpenType file: one layout is computed first, and every
 * table is built from it, so their metrics agree.
 */
#include "font/otb_export.h"

#include "font/otb_tables.h"

namespace zk::font {

std::vector<std::uint8_t> encodeOtb(const CellFont& font, const std::string& name) {
    const OtbLayout l = otbLayout(font, name);
    auto [index, data] = bitmapTables(l);
    std::vector<SfntTable> tables;
    tables.push_back(std::move(index));
    tables.push_back(std::move(data));
    // The builders share one signature, which lets a single loop call them.
    for (auto make : {headTable, horizontalHeaderTable, horizontalMetricsTable, maximumProfileTable,
                      os2Table, postScriptTable, namingTable, characterMapTable})
        tables.push_back(make(l));
    return assembleSfnt(std::move(tables));
}

} // namespace zk::font
