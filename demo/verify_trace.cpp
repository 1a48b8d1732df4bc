/*
 * Replays the key script of a saved trace on a headless host and compares the frames shown with
 * those in the file. A changed data file only brings a warning, as the frame comparison alone
 * decides between status 0 and 1. The first difference is reported with its time, its chapter and
 * both hashes.
 */
#include "demo/verify_trace.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "demo/options.h"
#include "demo/run_program.h"
#include "demo/scenes/scenes.h"
#include "demo/trace_header.h"
#include "host/common/headless_host.h"
#include "host/common/moment_label.h"
#include "platform/machine.h"

namespace zk {

int VerifyTrace(const MachineConfig& config, const DemoOptions& options) {
    std::ifstream in(*options.verify, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    TraceFile file;
    std::string error;
    std::vector<ScriptedKey> keys;
    if (in && file.parse(text.str(), error) && !file.value("keys"))
        error = "not a frame trace (no \"# keys\" line)";
    // The order of the tests matters: the keys value is dereferenced only when error is empty,
    // which relies on parse filling error whenever it fails.
    if (!in || !error.empty() || !parseKeyScript(*file.value("keys"), keys, error)) {
        std::cerr << "zelkor-demo: --verify " << options.verify->string() << ": "
                  << (in ? error : "cannot read it") << "\n";
        return 2;
    }
    ScriptOptions script;
    script.keys = std::move(keys);
    HeadlessHost host(std::move(script));
    host.timeline().keepTrace(file.lines);
    {
        const Machine probe(config);
        for (const std::string& differs : differingDataFiles(probe.dos, file.header))
            std::cerr << "zelkor-demo: " << differs << "\n";
    }
    DemoOptions replay = options;
    // Cleared so that the options passed to the replay no longer ask for verification.
    replay.verify.reset();
    RunProgram(config, replay, host);

    const FrameTrace& found = *host.timeline().trace();
    // Falls back to the time of the last frame when the header has no usable end, and to 0 when
    // there are no frames either.
    const auto expectedEnd = FrameTrace::parseTime(file.value("end").value_or(""))
                                 .value_or(file.lines.empty() ? 0 : file.lines.back().at);
    const auto index = found.firstDifference(expectedEnd, host.timeline().endedAt());
    if (!index) {
        std::cout << "zelkor-demo: all " << file.lines.size() << " frames agree\n";
        return 0;
    }
    const Journal& journal = host.timeline().journal();
    // Null where one side has fewer frames; describe then gives "no frame".
    const FrameTrace::Line* want = *index < file.lines.size() ? &file.lines[*index] : nullptr;
    const FrameTrace::Line* got = *index < found.lines().size() ? &found.lines()[*index] : nullptr;
    const std::uint64_t at = want ? want->at : got->at;
    const auto describe = [at](const FrameTrace::Line* line) {
        if (!line) return std::string("no frame");
        // The time is added only where it differs from the one already in the message.
        if (line->at == at) return line->hash;
        return line->hash + " at " + FrameTrace::formatTime(line->at) + " ms";
    };
    const std::string chapter = chapterLabel(journal, at, kClosingChapter);
    std::cerr << "zelkor-demo: frame " << *index + 1 << " at " << FrameTrace::formatTime(at)
              << " ms" << (chapter.empty() ? std::string() : " (" + chapter + ")")
              << " differs: expected " << describe(want) << ", found " << describe(got) << "\n";
    return 1;
}

} // namespace zk
