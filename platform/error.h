#pragma once
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/printable.h"

namespace zk {

// A failure of the run-time that ends the run with "Error NN occurred". what() says more
// than the run-time did: its words for the number, the file, and `detail` when given (where a
// missing file was looked for), e.g. "Error 53 occurred (File not found: bold.fnt; looked in
// /home/me/fonts)".
class PlatformError : public std::runtime_error {
  public:
    PlatformError(int code, std::string file = {}, const std::string& detail = {});
    int code() const { return code_; }
    const std::string& file() const { return file_; }
    // What the run-time itself shows on the screen: "Error 53 occurred".
    std::string report() const { return "Error " + std::to_string(code_) + " occurred"; }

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

inline PlatformError::PlatformError(int code, std::string file, const std::string& detail)
    : std::runtime_error([&] {
          std::string line = "Error " + std::to_string(code) + " occurred (";
          line += err::describe(code);
          if (!file.empty()) line.append(": ").append(printable(file));
          if (!detail.empty()) line.append("; ").append(detail);
          return line + ")";
      }()),
      code_(code), file_(std::move(file)) {}

// The report for stderr, naming the file: what() itself.
inline std::string errorLine(const PlatformError& e) {
    return e.what();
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
