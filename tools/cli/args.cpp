#include "cli/args.h"

#include <charconv>
#include <cstdio>
#include <exception>

namespace zk::cli {

Args::Args(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) args_.emplace_back(argv[i]);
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

int run(std::string_view program, std::string_view usage, int argc, char** argv,
        const std::function<int(Args&)>& body) {
    const std::string name(program);
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-h" || a == "--help") {
            std::fwrite(usage.data(), 1, usage.size(), stdout);
            return kExitOk;
        }
    }
    try {
        Args args(argc, argv);
        return body(args);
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
