#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zk::draw {

struct Token {
    enum class Kind { Word, Number, String } kind;
    std::string text; // the word, the digits as written, or the decoded string
};

// Splits one script line into tokens: blank-separated words and decimal integers, strings
// in double quotes with \\, \" and \xHH escapes, '#' starting a comment outside a string.
// Returns false with a message for a malformed line.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error);

} // namespace zk::draw
