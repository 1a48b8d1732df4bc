#include "cli/args.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <exception>

#include "host/common/names.h"

namespace zk::cli {

Args::Args(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const auto eq = a.find('=');
        if (a.starts_with("--") && eq != std::string_view::npos) {
            args_.emplace_back(a.substr(0, eq));
            args_.emplace_back(a.substr(eq + 1));
        } else {
            args_.emplace_back(a);
        }
    }
}

std::string Args::next(std::string_view what) {
    if (done()) throw UsageError("missing " + std::string(what));
    return args_[pos_++];
}

std::string Args::value(std::string_view option) {
    return next("value after " + std::string(option));
}

int Args::intValue(std::string_view option, int min, int max) {
    return parseInt(value(option), option, min, max);
}

std::vector<int> Args::intList(std::string_view option, std::size_t minCount, std::size_t count) {
    const auto text = value(option);
    std::vector<int> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        out.push_back(
            parseInt(std::string_view(text).substr(start, comma - start), option, -32768, 32767));
        start = comma + 1;
    }
    if (out.size() < minCount || out.size() > count)
        throw UsageError(std::string(option) + " takes " + std::to_string(minCount) + " to " +
                         std::to_string(count) + " comma-separated numbers");
    return out;
}

int parseInt(std::string_view text, std::string_view what, int min, int max) {
    int v = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || v < min || v > max)
        throw UsageError(std::string(what) + ": expected a number from " + std::to_string(min) +
                         " to " + std::to_string(max) + ", got '" + std::string(text) + "'");
    return v;
}

bool isOutputOption(std::string_view arg) {
    return arg == "-o" || arg == "--out" || arg == "--output";
}

void takeFile(Args& args, const std::string& arg, Files& files, bool outputInOrder) {
    if (isOutputOption(arg))
        files.output = args.value(arg);
    else if (arg.starts_with("-") && arg.size() > 1)
        throw UnknownOption(arg);
    else if (files.input.empty())
        files.input = arg;
    else if (outputInOrder && files.output.empty())
        files.output = arg;
    else
        throw UsageError("too many arguments");
}

std::string command(Args& args, const std::vector<std::string_view>& commands) {
    std::string list;
    for (std::size_t i = 0; i < commands.size(); ++i)
        list += std::string(i == 0                     ? ""
                            : i + 1 == commands.size() ? " or "
                                                       : ", ") +
                std::string(commands[i]);
    const auto typed = args.next("command (" + list + ")");
    for (std::string_view c : commands)
        if (sameName(typed, c)) return std::string(c);
    throw UsageError("unknown command '" + typed + "'" + didYouMean(typed, commands));
}

std::string_view version() {
    return ZK_VERSION;
}

int run(std::string_view program, std::string_view usage, int argc, char** argv,
        const std::function<int(Args&)>& body) {
    const std::string name(program);
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-h" || a == "--help") {
            std::fwrite(usage.data(), 1, usage.size(), stdout);
            return kExitOk;
        }
        if (a == "--version") {
            std::printf("%s %s\n", name.c_str(), std::string(version()).c_str());
            return kExitOk;
        }
    }
    // A file over the size limit is then a write that fails and is reported, its temporary
    // removed, not a kill that leaves it behind.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        Args args(argc, argv);
        return body(args);
    } catch (const UnknownOption& e) {
        const std::string hint = didYouMean(e.option, optionsIn(usage));
        std::fprintf(stderr, "%s: %s%s\nTry '%s --help'.\n", name.c_str(), e.what(), hint.c_str(),
                     name.c_str());
        return kExitBadArguments;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", name.c_str(), e.what(), name.c_str());
        return kExitBadArguments;
    } catch (const Failure& e) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
        return kExitFailure;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
        return kExitFailure;
    }
}

} // namespace zk::cli
