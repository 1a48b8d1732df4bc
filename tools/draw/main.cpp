// zelkor-draw: the library console. One library call per script line, on a machine set up
// as the demo's scenes find it; the screen is written as a palette PNG at the end.
#include <fstream>
#include <iostream>
#include <memory>
#include <new>

#include "demo/scenes/state.h"
#include "engine/renderers.h"
#include "host/common/data_path.h"
#include "host/common/headless_host.h"
#include "host/common/output_dir.h"
#include "host/common/shots.h"
#include "platform/error.h"
#include "platform/printable.h"
#include "tools/draw/commands.h"
#include "tools/draw/font_files.h"
#include "tools/draw/help.h"
#include "tools/draw/key_wait_snapshot.h"
#include "tools/draw/session.h"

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
                error = zk::printable(arg) + " needs a value";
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
            error = "unknown option " + zk::printable(arg);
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
            std::cerr << "zelkor-draw: unknown command " << zk::printable(o.helpCommand) << "\n";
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
    std::ifstream in(o.script);
    if (!in) {
        std::cerr << "zelkor-draw: cannot read " << zk::printable(o.script) << "\n";
        return 2;
    }

    zk::MachineConfig config;
    // --data goes in front of the usual places, so a user's fonts need no copies of ours.
    config.dataDirs = zk::dataSearchPath(std::nullopt, argv[0]);
    if (o.dataDir) config.dataDirs.insert(config.dataDirs.begin(), *o.dataDir);
    config.writableDataDirs = zk::kUserDataDirs + (o.dataDir ? 1 : 0);
    zk::Machine machine(config);
    zk::HeadlessHost::Options hostOptions;
    if (o.haveKeys) {
        if (!zk::parseKeyScript(o.keys, hostOptions.keys, error)) {
            std::cerr << "zelkor-draw: " << error << "\n";
            return 2;
        }
    } else {
        hostOptions.autoNs = 0; // Enter at once at every wait
    }
    hostOptions.shots = o.shots;
    zk::HeadlessHost host(machine, std::move(hostOptions));
    zk::draw::KeyWaitSnapshot snapshot(host);
    machine.setHost(&snapshot);

    zk::ProgramState state(machine);
    zk::draw::FontFiles fonts(state);
    zk::draw::Context context{state, std::cout, fonts};
    if (!o.haveKeys) context.snapshot = &snapshot;
    context.shotDir = o.shots ? *o.shots : std::filesystem::path(o.out).parent_path();

    int status = 0;
    try {
        zk::draw::startSession(context);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            context.where = zk::printable(o.script) + ":" + std::to_string(number);
            if (!zk::draw::runLine(context, table, line, error)) {
                std::cerr << context.where << ": " << error << "\n";
                return 2;
            }
        }
    } catch (const zk::ProgramEnd& end) {
        status = end.status;
    } catch (const zk::PlatformError& e) {
        // Named by the line that failed, as a bad line is.
        std::cerr << (context.where.empty() ? "zelkor-draw" : context.where) << ": "
                  << zk::errorLine(e) << "\n";
        status = 1;
    }
    if (!zk::writeScreenPng(machine, o.out, error)) {
        std::cerr << "zelkor-draw: " << error << "\n";
        return 1;
    }
    host.finish(machine);
    return host.outputFailed() ? 1 : status;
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
