/*
 * Runs a script from its first line to the finished PNG. It builds a machine whose key waits pass
 * through KeyWaitSnapshot to a HeadlessHost, feeds the lines to runLine() in order, and scans out
 * the screen at the end. Bad lines are collected in the result, while ProgramEnd and PlatformError
 * leave the loop but still lead to a picture.
 */
#include "tools/draw/run_script.h"

#include "demo/scenes/state.h"
#include "host/common/headless_host.h"
#include "host/image/png_encode.h"
#include "platform/error.h"
#include "tools/draw/commands.h"
#include "tools/draw/font_files.h"
#include "tools/draw/key_wait_snapshot.h"
#include "tools/draw/session.h"

namespace zk::draw {

namespace {

constexpr int kBadLineStatus = 2;

// Each line as std::getline gives it: a last line without its newline still counts.
std::vector<std::string_view> splitLines(std::string_view text) {
    // The views point into text, which must outlive them. Empty lines are kept so that the numbers
    // match the file: "a\n\nb\n" gives three lines, with none after the last newline.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

RunResult runScript(std::string_view text, const RunOptions& options, std::ostream& out) {
    RunResult result;
    MachineConfig config;
    config.dataDirs = options.dataDirs;
    config.writableDataDirs = options.writableDataDirs;
    Machine machine(config);
    HeadlessHost::Options hostOptions;
    if (options.keys)
        hostOptions.keys = *options.keys;
    else
        hostOptions.autoNs = 0; // Enter at once at every wait
    hostOptions.shots = options.shots;
    HeadlessHost host(machine, std::move(hostOptions));
    KeyWaitSnapshot snapshot(host);
    machine.setHost(&snapshot);

    ProgramState state(machine);
    FontFiles fonts(state);
    Context context{state, out, fonts};
    if (!options.keys) context.snapshot = &snapshot;
    context.shotDir = options.shotDir;

    const CommandTable table = allCommands();
    int number = 0;
    try {
        startSession(context);
        for (const std::string_view line : splitLines(text)) {
            // Set before the line runs, so its warnings can name it. number stays at 0 while
            // startSession() runs, which marks an error from there as belonging to no line.
            context.where = options.name + ":" + std::to_string(++number);
            std::string error;
            if (runLine(context, table, line, error)) continue;
            result.errors.push_back({number, std::move(error)});
            result.status = kBadLineStatus;
            // Leaves before the scan-out, so png stays empty.
            if (!options.keepGoing) return result;
        }
    } catch (const ProgramEnd& end) {
        result.status = end.status;
    } catch (const PlatformError& e) {
        result.platformError = errorLine(e);
        result.platformErrorLine = number;
        result.status = 1;
    }
    scanOut(machine, result.screen);
    result.png = encodeIndexedPng(result.screen.width, result.screen.height, result.screen.pixels,
                                  result.screen.palette);
    host.finish(machine);
    // Replaces any earlier status, even the 2 of a bad line.
    if (host.outputFailed()) result.status = 1;
    return result;
}

} // namespace zk::draw
