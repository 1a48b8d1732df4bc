#pragma once
#include <string>
#include <vector>

#include "host/common/key_script.h"
#include "host/image/png_encode.h"

namespace zk {

class Journal;
class Machine;

// What follows the keys so far in a picture's key script.
struct ThenKey {
    enum class Kind {
        Next,   // `key`, about to be typed
        After,  // an Enter at the first key read after the moment
        Nothing // the run has ended
    } kind = Kind::After;
    ScriptedKey key{};
};

// Where a picture came from, carried inside it: the program (`version`), the virtual time it
// shows and a key script that runs through that moment, so that `--keys SCRIPT --at MS`
// shows it again (headless: DIR/at.png; a picture of the end: --keys SCRIPT, final.png).
std::vector<PngText> provenance(const std::string& version, const Machine& m,
                                const Journal& journal, const ThenKey& then = {});
// The same as one line, for a GIF comment.
std::string provenanceLine(const std::string& version, const Machine& m, const Journal& journal,
                           const ThenKey& then = {});

} // namespace zk
