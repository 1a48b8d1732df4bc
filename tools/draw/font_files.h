#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "demo/scenes/state.h"
#include "front/font_file.h"

namespace zk::draw {

// The font files a script names: the eight the demo loads at start-up, and any other .FNT
// file on the data search, loaded the first time it is named into a far-heap buffer sized
// from the length its header records (an 8x16 or a 16x24 font).
class FontFiles {
  public:
    struct Named {
        std::string name;
        FontCells cells;
    };

    explicit FontFiles(ProgramState& s) : s_(s) {}
    // The segment of NAME's buffer, loading it if need be; throws BadLine for a name that
    // is no font file on the data search.
    std::uint16_t segment(const std::string& name);
    // The font file whose buffer a segment is, if a script named it.
    std::optional<Named> at(std::uint16_t segment) const;

  private:
    struct Loaded {
        std::uint16_t segment;
        Named font;
    };
    Loaded load(const std::string& name);
    ProgramState& s_;
    std::map<std::string, Loaded> loaded_; // the others, by lower-case name
};

} // namespace zk::draw
