#pragma once
#include <cstdint>
#include <string>

namespace zk {

// The Unicode character that code page 437 code `code` shows (0 shows as a space).
char32_t cp437ToUnicode(std::uint8_t code);
// The code page 437 code of a Unicode character, or -1 when it has none.
int unicodeToCp437(char32_t ch);
void appendUtf8(std::string& out, char32_t ch);

} // namespace zk
