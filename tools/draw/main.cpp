// zelkor-draw: the library console. One library call per script line, on a machine set up
// as the demo's scenes find it; the screen is written as a palette PNG at the end.
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>

#include "cli/args.h"
#include "host/common/data_path.h"
#include "host/common/names.h"
#include "host/common/output_dir.h"
#include "host/image/atomic_file.h"
#include "platform/error.h"
#include "platform/printable.h"
#include "tools/draw/help.h"
#include "tools/draw/run_script.h"

namespace {

// haveKeys tells an empty --keys value from no --keys at all; only without the option does every
// key wait take Enter by itself.
struct Options {
    std::optional<std::filesystem::path> dataDir, shots;
    std::string keys, out = "out.png", script;
    bool haveKeys = false;
    enum class Help { None, All, One, Markdown } help = Help::None;
    std::string helpCommand;
    bool version = false;
};

// Reads the arguments from left to right. --help and --version return at once, so they need no
// script file and what follows them is not checked. --help first takes the next argument, whatever
// it is, as a command name or the word markdown.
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
            // A lone - is too short to get here and counts as the name of a script file.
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

// Gives the exit status: 2 for a bad command line, directory or script file, 1 when the PNG cannot
// be written, and otherwise the status of the run. The directories and the key script are checked
// before runScript(), so a mistake there costs no drawing.
int run(int argc, char** argv) {
    Options o;
    std::string error;
    // Built before the arguments are read, since the help, the markdown and the hint for an
    // unknown command all draw on it.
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
    std::ifstream in(o.script, std::ios::binary);
    if (!in) {
        std::cerr << "zelkor-draw: cannot read " << zk::printable(o.script) << "\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();

    zk::draw::RunOptions run;
    // --data goes in front of the usual places, so a user's fonts need no copies of ours.
    run.dataDirs = zk::dataSearchPath(std::nullopt, argv[0]);
    if (o.dataDir) run.dataDirs.insert(run.dataDirs.begin(), *o.dataDir);
    // The count runs from the front of dataDirs, so the directory just inserted there pushes the
    // others back by one and the count has to grow with it.
    run.writableDataDirs = zk::kUserDataDirs + (o.dataDir ? 1 : 0);
    if (o.haveKeys) {
        // The list is created even if the script turns out empty: runScript() looks at whether
        // keys is set, not at how many there are.
        run.keys.emplace();
        if (!zk::parseKeyScript(o.keys, *run.keys, error)) return usageError(error);
    }
    run.shots = o.shots;
    // Without --shots, the files of the shot command go beside the output: -o pics/a.png gives
    // pics, and the default out.png gives an empty path.
    run.shotDir = o.shots ? *o.shots : std::filesystem::path(o.out).parent_path();
    run.name = zk::printable(o.script);

    const zk::draw::RunResult result = zk::draw::runScript(text.str(), run, std::cout);
    for (const auto& bad : result.errors)
        std::cerr << run.name << ":" << bad.line << ": " << bad.message << "\n";
    // An empty png means that a bad line stopped the run, so the output file is left alone. A
    // platform error does fill png, and the screen is written as far as the script got.
    if (result.png.empty()) return result.status;
    // Named by the line that failed, as a bad line is.
    if (!result.platformError.empty())
        std::cerr << (result.platformErrorLine
                          ? run.name + ":" + std::to_string(result.platformErrorLine)
                          : std::string("zelkor-draw"))
                  << ": " << result.platformError << "\n";
    // A failed write gives 1 whatever status the run had.
    if (!zk::writeFileAtomically(o.out, result.png, error)) {
        std::cerr << "zelkor-draw: " << error << "\n";
        return 1;
    }
    return result.status;
}

} // namespace

// Running out of memory is the one exception handled here; a platform error raised by a script
// line comes back in the RunResult instead.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "zelkor-draw: " << zk::errorLine(zk::PlatformError(zk::err::kOutOfMemory))
                  << "\n";
        return 1;
    }
}
