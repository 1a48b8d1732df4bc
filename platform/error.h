#pragma once
#include <stdexcept>
#include <string>

#include "platform/printable.h"

namespace zk {

// A failure of the run-time that ends the run with "Error NN occurred".
class PlatformError : public std::runtime_error {
  public:
    PlatformError(int code, std::string file = {})
        : std::runtime_error("Error " + std::to_string(code) + " occurred"), code_(code),
          file_(std::move(file)) {}
    int code() const { return code_; }
    const std::string& file() const { return file_; }

  private:
    int code_;
    std::string file_;
};

// Error numbers of the run-time, as its manual lists them.
namespace err {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;

// The run-time's wording for an error number.
inline const char* describe(int code) {
    switch (code) {
    case kIllegalFunctionCall:
        return "Illegal function call";
    case 6:
        return "Overflow";
    case kOutOfMemory:
        return "Out of memory";
    case kFileNotFound:
        return "File not found";
    case kBadFileMode:
        return "Bad file mode";
    case kInputPastEnd:
        return "Input past end of file";
    case kPermissionDenied:
        return "Permission denied";
    case kPathFileAccess:
        return "Path/File access error";
    default:
        return "Unprintable error";
    }
}
} // namespace err

// "Error 53 occurred (File not found: bold.fnt)": the report, and the file, for stderr.
inline std::string errorLine(const PlatformError& e) {
    std::string line = e.what();
    line.append(" (").append(err::describe(e.code()));
    if (!e.file().empty()) line.append(": ").append(printable(e.file()));
    return line.append(")");
}

// The program asked to end (its END statement, or the host was closed). Unwinds to main.
struct ProgramEnd {
    int status = 0;
};

// A wait for a key on a machine that nothing can type on (no host): a fault of the program
// that built the machine, raised instead of waiting for ever.
struct NoKeySource : std::logic_error {
    NoKeySource()
        : std::logic_error("a key wait on a machine without a host: no key can ever come "
                           "(give the machine a Host with Machine::setHost)") {}
};

// The exit status of a run ended from outside: SIGINT, SIGTERM or the window closed.
inline constexpr int kInterruptedStatus = 4;

} // namespace zk
