/*
 * Turns a font's name into the segment of its buffer, and a segment back into a font. segment()
 * tries the start-up fonts first, then loaded_, and only then has load() check the suffix, search
 * for the file, read its cell size and load it. at() walks the same two stores the other way and
 * loads nothing, so a segment found in neither gives nullopt.
 */
#include "tools/draw/font_files.h"

#include "platform/printable.h"
#include "tools/draw/commands.h"

namespace zk::draw {

namespace {

bool endsWith(const std::string& s, std::string_view tail) {
    // The size test comes first: with a shorter s the subtraction would wrap around.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

FontCells cellsOf(std::size_t file) {
    return isLargeFont(FontFile(file)) ? FontCells::Cells16x24 : FontCells::Cells8x16;
}

} // namespace

std::uint16_t FontFiles::segment(const std::string& name) {
    const std::string key = lowerCase(name);
    for (std::size_t i = 0; i < kFontFileNames.size(); ++i)
        if (sameName(name, kFontFileNames[i])) return s_.fontBuffer[i];
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second.segment;
    // load() runs before emplace(), so a name that throws leaves no entry behind and is searched
    // for again next time.
    return loaded_.emplace(key, load(name)).first->second.segment;
}

std::optional<FontFiles::Named> FontFiles::at(std::uint16_t segment) const {
    for (std::size_t i = 0; i < kFontFileNames.size(); ++i)
        if (s_.fontBuffer[i] == segment) return Named{std::string(kFontFileNames[i]), cellsOf(i)};
    for (const auto& [key, loaded] : loaded_)
        if (loaded.segment == segment) return loaded.font;
    return std::nullopt;
}

FontFiles::Loaded FontFiles::load(const std::string& name) {
    if (!endsWith(lowerCase(name), ".fnt"))
        throw BadLine("unknown font " + printable(name) + " (not a .FNT file)");
    const auto path = s_.m.dos.find(name);
    if (!path) {
        std::string dirs;
        for (const auto& dir : s_.m.dos.dataDirs()) {
            dirs += ' ';
            dirs += printable(dir.string());
        }
        throw BadLine("unknown font " + printable(name) + ": no such file in" + dirs);
    }
    // Only the header decides the buffer; the load itself reads what the header records.
    const auto cells = fontFileCells(*path);
    if (!cells) throw BadLine(printable(name) + " is not an 8x16 or 16x24 font file");
    return {loadFontImage(s_.m, name, *cells), {name, *cells}};
}

} // namespace zk::draw
