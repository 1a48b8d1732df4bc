#include "host/common/provenance.h"

#include <algorithm>

#include "host/common/frame_trace.h"
#include "host/common/journal.h"
#include "platform/machine.h"

namespace zk {

std::vector<PngText> provenance(const std::string& version, const Machine& m,
                                const Journal& journal, const ThenKey& then) {
    const std::uint64_t now = m.clock.now();
    ScriptedKey key = then.key;
    if (then.kind == ThenKey::Kind::After) {
        const std::uint64_t anchor = std::max(m.bios.lastPointerWrite(), journal.lastKeyAt());
        key = {{13, 0x1C}, ((now - anchor) / 1'000'000 + 1) * 1'000'000, "enter"};
    }
    std::vector<PngText> texts;
    if (!version.empty()) texts.push_back({"Software", version});
    // A frame's time is that of the read its wait begins with, a little after the clock while
    // it is shown; a picture of it says that time, at which --at shows it again.
    const bool atFrame = !journal.frames().empty() && m.vga.changes() == journal.lastFrameChanges();
    const std::uint64_t shown = atFrame ? std::max(now, journal.frames().back()) : now;
    texts.push_back({"Virtual time", FrameTrace::formatTime(shown) + " ms"});
    texts.push_back(
        {"Key script", journal.script(then.kind == ThenKey::Kind::Nothing ? nullptr : &key)});
    return texts;
}

std::string provenanceLine(const std::string& version, const Machine& m, const Journal& journal,
                           const ThenKey& then) {
    std::string line;
    for (const PngText& t : provenance(version, m, journal, then)) {
        if (!line.empty()) line += "; ";
        line += t.keyword + ": " + t.text;
    }
    return line;
}

} // namespace zk
