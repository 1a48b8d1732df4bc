// zelkor-draw: the library console. One library call per script line, on a machine set up
// as the demo's scenes find it; the screen is written as a palette PNG at the end.
#include <fstream>
#include <iostream>
#include <memory>
#include <new>

#include "cli/args.h"
#include "demo/scenes/state.h"
#include "engine/renderers.h"
#include "host/common/data_path.h"
#include "host/common/headless_host.h"
#include "host/common/names.h"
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
    enum class Help { None, All, One, Markdown } help = Help::None;
    std::string helpCommand;
    bool version = false;
};

Options parse(zk::cli::Args& args) {
    Options o;
    while (!args.done()) {
        const std::string arg = args.next("argument");
        if (arg == "--help" || arg == "-h") {
            o.help = Options::Help::All;
            if (!args.done()) {
                o.helpCommand = args.next("command");
                o.help = o.helpCommand == "markdown" ? Options::Help::Markdown : Options::Help::One;
            }
            return o;
        } else if (arg == "--version") {
            o.version = true;
            return o;
        } else if (arg == "--data") {
            o.dataDir = args.value(arg);
        } else if (arg == "--shots") {
            o.shots = args.value(arg);
        } else if (arg == "--keys") {
            o.keys = args.value(arg);
            o.haveKeys = true;
        } else if (zk::cli::isOutputOption(arg)) {
            o.out = args.value(arg);
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw zk::cli::UnknownOption(arg);
        } else if (o.script.empty()) {
            o.script = arg;
        } else {
            throw zk::cli::UsageError("more than one script file");
        }
    }
    if (o.script.empty()) throw zk::cli::UsageError("no script file");
    return o;
}

// One line for a bad command line, then where to look.
int usageError(const std::string& message) {
    std::cerr << "zelkor-draw: " << message << "\nTry 'zelkor-draw --help'.\n";
    return 2;
}

int run(int argc, char** argv) {
    Options o;
    std::string error;
    const zk::draw::CommandTable table = zk::draw::allCommands();
    try {
        zk::cli::Args args(argc, argv);
        o = parse(args);
    } catch (const zk::cli::UnknownOption& e) {
        return usageError(e.what() + zk::didYouMean(e.option, zk::optionsIn(zk::draw::usage())));
    } catch (const zk::cli::UsageError& e) {
        return usageError(e.what());
    }
    if (o.version) {
        std::cout << "zelkor-draw " << zk::cli::version() << "\n";
        return 0;
    }
    switch (o.help) {
    case Options::Help::None:
        break;
    case Options::Help::All:
        zk::draw::printHelp(std::cout, table);
        return 0;
    case Options::Help::Markdown:
        zk::draw::printReference(std::cout, table);
        return 0;
    case Options::Help::One:
        if (!zk::draw::printCommandHelp(std::cout, table, o.helpCommand))
            return usageError("unknown command " + zk::printable(o.helpCommand) +
                              zk::didYouMean(o.helpCommand, zk::draw::commandNames(table)));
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
        if (!zk::parseKeyScript(o.keys, hostOptions.keys, error)) return usageError(error);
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
