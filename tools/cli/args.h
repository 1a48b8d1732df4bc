#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printable.h"

namespace zk::cli {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitBadArguments = 2;

// Bad command line: reported with a pointer to --help, exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// An option no parser knows: run() adds the nearest option its usage lists.
struct UnknownOption : UsageError {
    explicit UnknownOption(const std::string& typed)
        : UsageError("unknown option '" + printable(typed) + "'"), option(typed) {}
    std::string option;
};
// The work failed (unreadable input, unwritable output): exit status 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The arguments after the program name; "--option=value" is taken as "--option" "value".
class Args {
  public:
    Args(int argc, char** argv);
    explicit Args(std::vector<std::string> args) : args_(std::move(args)) {}

    bool done() const { return pos_ >= args_.size(); }
    const std::string& peek() const { return args_.at(pos_); }
    std::string next(std::string_view what);
    // The value that follows `option`.
    std::string value(std::string_view option);
    int intValue(std::string_view option, int min, int max);
    // `count` comma-separated integers, e.g. "2,2,1"; `minCount` of them at least.
    std::vector<int> intList(std::string_view option, std::size_t minCount, std::size_t count);

  private:
    std::vector<std::string> args_;
    std::size_t pos_ = 0;
};

int parseInt(std::string_view text, std::string_view what, int min, int max);

// -o, --out or --output: every tool names the file (or folder) it writes so.
bool isOutputOption(std::string_view arg);

// What a command reads and writes: "IN OUT", "IN -o OUT" or "-o OUT IN".
struct Files {
    std::string input, output;
};
// Takes `arg` (and the value of -o) as one of the files; the output only after -o unless
// `outputInOrder`. An option it does not know is an UnknownOption, a file too many a
// UsageError.
void takeFile(Args& args, const std::string& arg, Files& files, bool outputInOrder = true);

// The next argument as one of `commands`, without regard to case; a UsageError naming the
// nearest one otherwise.
std::string command(Args& args, const std::vector<std::string_view>& commands);

// "4.5": what --version prints after the program's name.
std::string_view version();

// Runs `body` with the arguments after the program name: prints `usage` for -h/--help and
// the version for --version, and turns the two error kinds into messages and exit statuses
// (a bad command line: one line, then a pointer to --help).
int run(std::string_view program, std::string_view usage, int argc, char** argv,
        const std::function<int(Args&)>& body);

} // namespace zk::cli
