#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace zk {

// `text` for a message on a terminal: control characters (a NUL above all, or an escape
// sequence) shown as \xHH, so that a name from a program, a script or a file can neither cut
// a message short nor forge text after it.
inline std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out.push_back(c);
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        out += escaped;
    }
    return out;
}

} // namespace zk
