// zelkor-draw: the library console. One library call per script line, on a machine set up
// as the demo's scenes find it; the screen is written as a palette PNG at the end.
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>

#include "host/common/data_path.h"
#include "host/common/whole_file.h"
#include "platform/error.h"
#include "tools/draw/help.h"
#include "tools/draw/run_script.h"

namespace {

struct Options {
    std::optional<std::filesystem::path> dataDir, shots;
    std::string keys, out = "out.png", script;
    bool haveKeys = false;
    bool help = false;
    std::string helpCommand;
};

bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            if (i + 1 < argc) o.helpCommand = argv[++i];
            return true;
        } else if (arg == "--data") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (arg == "--shots") {
            if (!value(v)) return false;
            o.shots = v;
        } else if (arg == "--keys") {
            if (!value(o.keys)) return false;
            o.haveKeys = true;
        } else if (arg == "--out") {
            if (!value(o.out)) return false;
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (o.script.empty()) {
            o.script = arg;
        } else {
            error = "more than one script file";
            return false;
        }
    }
    if (o.script.empty()) error = "no script file";
    return error.empty();
}

int run(int argc, char** argv) {
    Options o;
    std::string error;
    const zk::draw::CommandTable table = zk::draw::allCommands();
    if (!parse(argc, argv, o, error)) {
        std::cerr << "zelkor-draw: " << error << " (zelkor-draw --help lists the options)\n";
        return 2;
    }
    if (o.help) {
        if (o.helpCommand.empty()) {
            zk::draw::printHelp(std::cout, table);
        } else if (!zk::draw::printCommandHelp(std::cout, table, o.helpCommand)) {
            std::cerr << "zelkor-draw: unknown command " << o.helpCommand << "\n";
            return 2;
        }
        return 0;
    }
    if (o.dataDir && !zk::checkDataDir(*o.dataDir, error)) {
        std::cerr << "zelkor-draw: --data " << error << "\n";
        return 2;
    }
    if (o.shots && !zk::prepareOutputDir(*o.shots, error)) {
        std::cerr << "zelkor-draw: --shots " << error << "\n";
        return 2;
    }
    std::ifstream in(o.script, std::ios::binary);
    if (!in) {
        std::cerr << "zelkor-draw: cannot read " << o.script << "\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();

    zk::draw::RunOptions run;
    // --data goes in front of the usual places, so a user's fonts need no copies of ours.
    run.dataDirs = zk::dataSearchPath(std::nullopt, argv[0]);
    if (o.dataDir) run.dataDirs.insert(run.dataDirs.begin(), *o.dataDir);
    if (o.haveKeys) {
        run.keys.emplace();
        if (!zk::parseKeyScript(o.keys, *run.keys, error)) {
            std::cerr << "zelkor-draw: " << error << "\n";
            return 2;
        }
    }
    run.shots = o.shots;
    run.shotDir = o.shots ? *o.shots : std::filesystem::path(o.out).parent_path();
    run.name = o.script;

    const zk::draw::RunResult result = zk::draw::runScript(text.str(), run, std::cout);
    for (const auto& bad : result.errors)
        std::cerr << o.script << ":" << bad.line << ": " << bad.message << "\n";
    if (result.png.empty()) return result.status;
    if (!result.platformError.empty()) std::cerr << "zelkor-draw: " << result.platformError << "\n";
    if (!zk::writeWholeFile(o.out, result.png, error)) {
        std::cerr << "zelkor-draw: " << error << "\n";
        return 1;
    }
    return result.status;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "zelkor-draw: " << zk::errorLine(zk::PlatformError(zk::err::kOutOfMemory))
                  << "\n";
        return 1;
    }
}
