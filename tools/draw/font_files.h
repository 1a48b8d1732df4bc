#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "demo/scenes/state.h"

namespace zk::draw {

// The font files a script names: the eight the demo loads at start-up, and any other .FNT
// file on the data search, loaded the first time it is named into a far-heap buffer sized
// from the length its header records (an 8x16 or a 16x24 font).
class FontFiles {
  public:
    explicit FontFiles(ProgramState& s) : s_(s) {}
    // The segment of NAME's buffer, loading it if need be; throws BadLine for a name that
    // is no font file on the data search.
    std::uint16_t segment(const std::string& name);

  private:
    std::uint16_t load(const std::string& name, const std::string& key);
    ProgramState& s_;
    std::map<std::string, std::uint16_t> loaded_; // the others, by lower-case name
};

} // namespace zk::draw
