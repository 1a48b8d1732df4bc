/*
 * Turns the command line into the settings of a run. parseDemoOptions fills a DemoOptions in one
 * pass and then tests the combinations, using demoUsage's text for its spelling hint.
 * checkRunOptions deals with the file system before the run starts, and scriptOptions and
 * machineConfig translate the parsed values for the key script and the machine. A refused command
 * line comes back as false with a message in `error`.
 */
#include "demo/options.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "demo/scenes/scenes.h"
#include "host/common/data_path.h"
#include "host/common/frame_trace.h"
#include "host/common/names.h"
#include "host/common/output_dir.h"
#include "platform/printable.h"

namespace zk {

namespace {
// Succeeds only when from_chars consumes the whole text, so "12x", " 12" and "" fail, as do a
// number too large for T and a minus sign when T is unsigned. After "12x" `out` already holds 12,
// so callers must not use it on false.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}
} // namespace

// The chapter list comes from sceneList() and follows the table by itself, but the 1-19 in the
// --scene line is plain text and has to be edited by hand.
std::string demoUsage() {
    std::string usage =
        "Usage: zelkor-demo [options]\n"
        "The ZELKOR 4.5 demo: text on a 640x480 16-colour VGA screen, scene by scene.\n"
        "\n"
        "  --headless           run without a window (virtual time only)\n"
        "  --speed period|max   pace of the period machine (default) or as fast as possible\n"
        "  --keys SCRIPT        type keys from a script: enter,esc,space,a-z,0-9,up,down,\n"
        "                       left,right,f1-f12, key:HHHH (scan code and character in\n"
        "                       hex) and wait:MS items, comma-separated\n"
        "  --auto[=MS]          type Enter at every wait after MS virtual ms (default 1000)\n"
        "                       (waits up to 24 hours)\n"
        "  --shots DIR          write DIR/NNN.png before each scripted key and DIR/final.png\n"
        "                       (DIR is created; it must be writable)\n"
        "  --record DIR         write DIR/NNN.gif, an animated GIF of the screen in the wait\n"
        "                       before each scripted key, when it changed (headless, or in\n"
        "                       the window with a key script)\n"
        "  --data DIR           look for the font and picture files only in DIR\n"
        "  --scene N            start showing at scene N (1-19)\n"
        "  --at MS              start showing at virtual time MS (decimals allowed), the keys\n"
        "                       before it replayed unseen; headless with --shots,\n"
        "                       DIR/at.png is the frame shown then\n"
        "  --save-keys FILE     write every key of the run to FILE as a key script when it\n"
        "                       ends: --keys with it replays the same screens\n"
        "  --trace FILE         write each frame of the run (the screen where it waits for a\n"
        "                       key or a tick after a change) to FILE: \"MS SHA256\" lines\n"
        "  --verify FILE        replay the keys of a trace headless and name its first frame\n"
        "                       that differs (exit 1; 0 when all agree)\n"
        "  --log                print each scene's number, name and start time on stderr\n"
        "  --scale pixel|sharp  window: each pixel an N x N block (default), or fill 4:3\n"
        "  --fullscreen         window: start in full screen\n"
        "  --help, --version\n"
        "\n"
        "Chapters:";
    // Running column, wrapped at 88. Items 1 to 4 take it from 10 to 24, 39, 58 and 72; "5
    // renderer showcase" needs 21 more, and 93 is too wide, so it starts a new line at 9 and
    // leaves the count at 30.
    std::size_t width = 10;
    const auto add = [&usage, &width](const std::string& item) {
        if (width + item.size() + 2 > 88) {
            usage += "\n         ";
            width = 9;
        }
        usage += " " + item + ",";
        width += item.size() + 2;
    };
    for (const SceneEntry& scene : sceneList())
        add(std::to_string(scene.number) + " " + std::string(scene.name));
    add(std::string(kClosingChapterName));
    // Each item brings its own comma, so the one after the closing chapter is dropped.
    usage.pop_back();
    usage += "\n\n"
             "In the window: any key continues, ESC at a pause ends the demo. Keys the demo never\n"
             "sees: Alt+Enter full screen, Ctrl+F5 writes zelkor-NNN.png, Ctrl+S the keys so far\n"
             "as zelkor-NNN.keys, Pause freezes time and . then shows one frame more,\n"
             "Ctrl+Left/Right previous/next chapter, Alt+Left/Right 5 s back/on, Ctrl+Home from\n"
             "the start, Tab held runs at 4x. Exit status: 0 done or window closed, 1 platform\n"
             "error, no display, a shot not written or a trace that differs, 2 bad arguments, 3\n"
             "key script used up, 4 ended by SIGINT or SIGTERM.\n";
    return usage;
}

// A repeated option overwrites the earlier one, and on false `out` may be partly filled. Tests
// that involve two options wait until the loop has ended, so the order on the command line does
// not matter to them.
bool parseDemoOptions(int argc, char** argv, DemoOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool hasValue = false;
        // Splits at the first '=' only: "--shots=a=b" gives --shots and "a=b".
        if (auto eq = arg.find('='); arg.substr(0, 2) == "--" && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // An attached value wins, even an empty one. Otherwise the following argument is taken and
        // `i` moved on, so the loop does not read it again as an option.
        auto next = [&](std::string_view& v) {
            if (hasValue) {
                v = value;
                return true;
            }
            if (i + 1 >= argc) {
                error = printable(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--log") {
            out.log = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--scale") {
            if (!next(v)) return false;
            if (v != "pixel" && v != "sharp") {
                error = "--scale takes pixel or sharp";
                return false;
            }
            out.scale = v == "pixel" ? ScaleMode::Pixel : ScaleMode::Sharp;
        } else if (arg == "--speed") {
            if (!next(v)) return false;
            if (v != "period" && v != "max") {
                error = "--speed takes period or max";
                return false;
            }
            out.maxSpeed = v == "max";
        } else if (arg == "--keys") {
            if (!next(v) || !parseKeyScript(v, out.keys, error)) return false;
            out.haveKeys = true;
        } else if (arg == "--auto") {
            std::uint64_t ms = 1000;
            // The value is optional, so next() is not used here: it would swallow the following
            // argument. With "--auto 500" the wait stays 1000 and 500 is then refused as an
            // unknown option.
            if (hasValue && (!parseNumber(value, ms) || ms > kLongestWaitMs)) {
                error = "--auto takes a number of milliseconds up to 24 hours (86400000)";
                return false;
            }
            out.autoMs = ms;
        } else if (arg == "--at") {
            // Whole or fractional ms, as traces and pictures give virtual times.
            const auto ns = next(v) ? FrameTrace::parseTime(v) : std::nullopt;
            // A missing value and an unreadable time share one message, which replaces the one
            // next() set. The limit is scaled to ns, the unit in which atNs can keep fractions of
            // a millisecond.
            if (!ns || *ns > kLongestWaitMs * 1'000'000) {
                error = "--at takes a number of milliseconds up to 24 hours (86400000)";
                return false;
            }
            out.atNs = *ns;
        } else if (arg == "--save-keys" || arg == "--trace" || arg == "--verify") {
            if (!next(v)) return false;
            if (v.empty()) {
                error = std::string(arg) + " needs a file name";
                return false;
            }
            auto& file = arg == "--save-keys" ? out.saveKeys
                         : arg == "--trace"   ? out.trace
                                              : out.verify;
            file = std::filesystem::path(v);
        } else if (arg == "--shots" || arg == "--data" || arg == "--record") {
            if (!next(v)) return false;
            // An empty name would quietly mean the current directory.
            if (v.empty()) {
                error = std::string(arg) + " needs a directory name";
                return false;
            }
            auto& dir = arg == "--shots" ? out.shots : arg == "--data" ? out.dataDir : out.record;
            dir = std::filesystem::path(v);
        } else if (arg == "--scene") {
            // The upper limit repeats the number of the last entry in the scene table and has to
            // move with it.
            if (!next(v) || !parseNumber(v, out.scene) || out.scene < 1 || out.scene > 19) {
                error = "--scene takes a scene number from 1 to 19";
                return false;
            }
        } else if (arg == "--heap-kib") {
            // Not listed by demoUsage(). It goes through a local because parseNumber needs a plain
            // number, not an optional.
            std::uint32_t kib = 0;
            if (!next(v) || !parseNumber(v, kib)) {
                error = "--heap-kib takes a number";
                return false;
            }
            out.heapKiB = kib;
        } else {
            error = "unknown option " + printable(arg) + didYouMean(arg, optionsIn(demoUsage()));
            return false;
        }
    }
    // Help and version skip the combination tests, so "--headless --help" is accepted; a malformed
    // option anywhere on the line has already failed in the loop.
    if (out.help || out.version) return true;
    if (out.haveKeys && out.autoMs) {
        error = "--keys and --auto cannot be used together";
        return false;
    }
    // Headless, nobody can type: without a script the first key read would end the run.
    if (out.headless && !out.scripted()) {
        error = "--headless needs keys to type: add --auto or --keys SCRIPT";
        return false;
    }
    if (out.record && !out.headless && !out.scripted()) {
        error = "--record needs --headless or a key script";
        return false;
    }
    if (out.verify && (out.scripted() || out.atNs || out.scene != 1)) {
        error = "--verify takes its keys from the trace: no --keys, --auto, --at or --scene";
        return false;
    }
    // Has to precede the pace test, which lets headless runs through: --verify with --trace and
    // --speed max is accepted because of it.
    if (out.verify) out.headless = true; // a replay is headless, whatever else was asked
    // On the wall clock no journal replays the run it was kept from.
    if ((out.saveKeys || out.trace || out.atNs) && out.maxSpeed && !out.headless &&
        !out.scripted()) {
        error = "--save-keys, --trace and --at need the period pace (or a key script) in the "
                "window, not --speed max";
        return false;
    }
    return true;
}

// --data is checked first, so a bad one is reported before prepareOutputDir has run for the
// others. The helpers write the reason into `error`, and the option's name is put in front of it.
bool checkRunOptions(const DemoOptions& options, std::string& error) {
    if (options.dataDir && !checkDataDir(*options.dataDir, error)) {
        error = "--data " + error;
        return false;
    }
    for (const auto& [name, dir] :
         {std::pair{"--shots", &options.shots}, {"--record", &options.record}}) {
        // `dir` points to an optional: *dir asks whether the option was given, **dir is the path.
        if (*dir && !prepareOutputDir(**dir, error)) {
            error = std::string(name) + " " + error;
            return false;
        }
    }
    // Written when the run ends: their directory must be there before it starts.
    for (const auto& [name, file] :
         {std::pair{"--save-keys", &options.saveKeys}, {"--trace", &options.trace}}) {
        if (!*file) continue;
        const std::filesystem::path dir = (*file)->parent_path();
        std::error_code ec;
        // "out/run.keys" needs the directory "out"; a bare "run.keys" has an empty parent, meaning
        // the current directory, and needs no test. Through `ec` a failed lookup counts as no
        // directory instead of throwing.
        if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
            error = std::string(name) + " " + (*file)->string() + ": no directory " + dir.string();
            return false;
        }
    }
    return true;
}

// An --auto of 1000 ms becomes 1'000'000'000 ns; without it autoNs keeps its default.
// script.scripted is wider than DemoOptions::scripted(), as it is also true for headless and
// verifying runs.
ScriptOptions scriptOptions(const DemoOptions& options) {
    ScriptOptions script;
    script.keys = options.keys;
    if (options.autoMs) script.autoNs = *options.autoMs * 1'000'000;
    script.shots = options.shots;
    script.scripted = options.headless || options.scripted() || options.verify.has_value();
    script.version = kDemoVersion;
    return script;
}

MachineConfig machineConfig(const DemoOptions& options, const char* argv0) {
    MachineConfig config;
    config.dataDirs = dataSearchPath(options.dataDir, argv0);
    config.writableDataDirs = kUserDataDirs;
    // The same condition makes parseDemoOptions refuse --save-keys, --trace and --at, so the two
    // must change together. Headless or scripted, --speed max has no effect here and the default
    // profile and clock stay.
    if (options.maxSpeed && !options.headless && !options.scripted()) {
        config.profile = SpeedProfile::max();
        config.clockMode = Clock::Mode::Wall;
    }
    return config;
}

} // namespace zk
