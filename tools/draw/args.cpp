#include <cctype>
#include <charconv>

#include "tools/draw/commands.h"

namespace zk::draw {

namespace {
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
long long parseLong(const std::string& digits) {
    long long v = 0;
    const char* begin = digits.data() + (digits[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(begin, digits.data() + digits.size(), v);
    if (ec != std::errc() || end != digits.data() + digits.size())
        throw BadLine("number out of range: " + digits);
    return v;
}
} // namespace

const Token& Args::take(const char* what) {
    if (!more()) throw BadLine(name_ + ": missing " + what);
    return t_[i_++];
}

std::int16_t Args::i16() {
    const Token& t = take("integer");
    if (t.kind != Token::Kind::Number)
        throw BadLine(name_ + ": expected an integer, got " + t.text);
    long long v = parseLong(t.text);
    if (v < -32768 || v > 32767) throw BadLine(name_ + ": " + t.text + " is not a 16-bit integer");
    return std::int16_t(v);
}

std::int32_t Args::i32() {
    const Token& t = take("integer");
    if (t.kind != Token::Kind::Number)
        throw BadLine(name_ + ": expected an integer, got " + t.text);
    long long v = parseLong(t.text);
    if (v < INT32_MIN || v > INT32_MAX) throw BadLine(name_ + ": " + t.text + " is out of range");
    return std::int32_t(v);
}

std::string Args::str() {
    const Token& t = take("string");
    if (t.kind != Token::Kind::String) throw BadLine(name_ + ": expected a quoted string");
    return t.text;
}

std::string Args::word() {
    const Token& t = take("word");
    if (t.kind != Token::Kind::Word) throw BadLine(name_ + ": expected a word, got " + t.text);
    return t.text;
}

std::int16_t Args::fontSegment(const Context& c) {
    std::string name = word();
    for (std::size_t i = 0; i < kFontFileNames.size(); ++i)
        if (sameName(name, kFontFileNames[i])) return std::int16_t(c.s.fontBuffer[i]);
    throw BadLine(name_ + ": unknown font " + name);
}

FontSource Args::source(const Context& c) {
    if (more() && t_[i_].kind == Token::Kind::Word && sameName(t_[i_].text, "rom8x16")) {
        ++i_;
        std::int16_t off = i16();
        return {c.romSeg16, std::int16_t(c.romOff16 + off)};
    }
    std::int16_t seg = fontSegment(c);
    return {seg, i16()};
}

void Args::done() const {
    if (more()) throw BadLine(name_ + ": unexpected " + t_[i_].text);
}

} // namespace zk::draw
