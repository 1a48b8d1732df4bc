/*
 * Cuts a script line into words, numbers and strings in one pass from left to right. On a
 * malformed string tokenize() returns false, and the tokens before it are still in out. isNumber()
 * looks only at the form, so the range of a number is not checked here.
 */
#include "tools/draw/script.h"

#include <cctype>

namespace zk::draw {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool isNumber(std::string_view w) {
    // A sign needs a digit after it: -12 is a number, while - alone and 1.5 are words.
    std::size_t i = (!w.empty() && (w[0] == '-' || w[0] == '+')) ? 1 : 0;
    if (i >= w.size()) return false;
    for (; i < w.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(w[i]))) return false;
    return true;
}
} // namespace

bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            std::string s;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    s.push_back(d);
                    continue;
                }
                // A backslash at the very end leaves closed false and is reported as an
                // unterminated string.
                if (i >= line.size()) break;
                char e = line[i++];
                if (e == '\\' || e == '"') {
                    s.push_back(e);
                } else if (e == 'x' && i + 1 < line.size() && hexValue(line[i]) >= 0 &&
                           hexValue(line[i + 1]) >= 0) {
                    // Takes exactly two digits: \x41 gives 4 * 16 + 1 = 65, and in \x414 the last
                    // 4 is an ordinary character.
                    s.push_back(char(hexValue(line[i]) * 16 + hexValue(line[i + 1])));
                    i += 2;
                } else {
                    error = std::string("bad escape \\") + e;
                    return false;
                }
            }
            if (!closed) {
                error = "unterminated string";
                return false;
            }
            out.push_back({Token::Kind::String, std::move(s)});
            continue;
        }
        // A quote or # ends a word without a blank: ab"cd" gives the word ab and the string cd.
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
               line[i] != '"' && line[i] != '#')
            ++i;
        std::string word(line.substr(start, i - start));
        // The braces fix the order, so isNumber() reads word before it is moved away.
        out.push_back({isNumber(word) ? Token::Kind::Number : Token::Kind::Word, std::move(word)});
    }
    return true;
}

} // namespace zk::draw
