#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/key_script.h"
#include "platform/scanout.h"

namespace zk::draw {

// How a script runs: where its files are, which keys its waits take, where shots go.
struct RunOptions {
    std::vector<std::filesystem::path> dataDirs;
    std::size_t writableDataDirs = SIZE_MAX; // the first so many may be written (MachineConfig)
    // None: every key wait takes Enter at once, and a window keeps the screen of its wait.
    std::optional<std::vector<ScriptedKey>> keys;
    std::optional<std::filesystem::path> shots; // --shots: an existing, writable directory
    std::filesystem::path shotDir;              // where `shot NAME` writes
    std::string name = "script";                // "NAME:LINE" in warnings
    // Run on past a bad line (an editor shows every one) rather than stop at the first.
    bool keepGoing = false;
};

struct LineError {
    int line = 0; // from 1
    std::string message;
};

struct RunResult {
    // 0; 1 a platform error or a shot not written; 2 a bad line; 3 the key script used up.
    int status = 0;
    std::vector<LineError> errors;
    std::string platformError; // the report of the error that ended the run
    int platformErrorLine = 0; // the line it came from; 0 while the machine was set up
    // The screen at the end, and as the palette PNG --out writes; both empty when a bad
    // line stopped the run.
    ScreenImage screen;
    std::vector<std::uint8_t> png;
};

// Runs a script's lines on a machine set up as the demo's scenes find it. Values the
// commands print go to `out`.
RunResult runScript(std::string_view text, const RunOptions& options, std::ostream& out);

} // namespace zk::draw
