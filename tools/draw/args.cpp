/*
 * Checks the tokens of one script line against a command's parameters, then hands them out as
 * typed values. The constructor matches the whole line by kind, so a missing, misplaced or extra
 * argument throws BadLine before the command's code runs. The getters then move one cursor over
 * the same tokens and check number ranges, so a command has to call them in the order of its
 * signature and finish with done().
 */
#include <charconv>

#include "platform/printable.h"
#include "tools/draw/commands.h"
#include "tools/draw/font_files.h"

namespace zk::draw {

namespace {

// Needs at least one character, as digits[0] is read. from_chars takes a minus but no plus, so
// "+12" is parsed from its "1"; the end check refuses text with anything left after the number.
long long parseLong(const std::string& digits) {
    long long v = 0;
    const char* begin = digits.data() + (digits[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(begin, digits.data() + digits.size(), v);
    if (ec != std::errc() || end != digits.data() + digits.size())
        throw BadLine("number out of range: " + digits);
    return v;
}

// Keyword and Source have no name here because signature() prints their parameter name alone.
std::string_view kindName(Kind k) {
    switch (k) {
    case Kind::Int16:
        return "int16";
    case Kind::Int32:
        return "int32";
    case Kind::Text:
        return "text";
    case Kind::Word:
        return "word";
    case Kind::Font:
        return "font";
    case Kind::Keyword:
    case Kind::Source:
        break;
    }
    return "";
}

// Walks the choices between bars: for "bf" in "b|bf" it compares "b", drops two characters, then
// compares "bf". The last choice has no bar, and substr with npos takes all that remains.
bool listed(std::string_view word, std::string_view choices) {
    while (!choices.empty()) {
        const auto bar = choices.find('|');
        if (sameName(choices.substr(0, bar), word)) return true;
        if (bar == std::string_view::npos) break;
        choices.remove_prefix(bar + 1);
    }
    return false;
}

// How many tokens from `at` the parameter takes: 0 when they do not fit it.
std::size_t fits(const Param& p, const std::vector<Token>& t, std::size_t at) {
    auto is = [&](std::size_t i, Token::Kind k) { return i < t.size() && t[i].kind == k; };
    switch (p.kind) {
    case Kind::Int16:
    case Kind::Int32:
        return is(at, Token::Kind::Number) ? 1 : 0;
    case Kind::Text:
        return is(at, Token::Kind::String) ? 1 : 0;
    case Kind::Word:
    case Kind::Font:
        return is(at, Token::Kind::Word) ? 1 : 0;
    case Kind::Keyword:
        return is(at, Token::Kind::Word) && listed(t[at].text, p.name) ? 1 : 0;
    case Kind::Source:
        // The one kind that spans two tokens: "rom8x16 0" gives 2, and a name without its number
        // gives 0.
        return is(at, Token::Kind::Word) && is(at + 1, Token::Kind::Number) ? 2 : 0;
    }
    return 0;
}

std::string shown(const Token& t) {
    if (t.kind != Token::Kind::String) return printable(t.text);
    std::string s = "\""; // appended: see saying()
    s += printable(t.text);
    s += '"';
    return s;
}

// `what` and the token as written. Appending, not `"..." + shown(t)`: GCC 12 at -O3 warns
// falsely (-Wrestrict) on a literal plus a temporary string.
std::string saying(const char* what, const Token& t) {
    std::string s = what;
    s += shown(t);
    return s;
}

} // namespace

std::string signature(std::string_view name, const Command& command) {
    std::string s(name);
    for (const Param& p : command.params) {
        std::string one;
        if (p.kind == Kind::Source || p.kind == Kind::Keyword)
            one = p.name;
        else
            one = std::string(p.name) + ":" + std::string(kindName(p.kind));
        // An optional parameter is bracketed: OFF of kind Int16 becomes " [OFF:int16]", while a
        // keyword shows just its choices, " [b|bf]".
        s += p.optional ? " [" + one + "]" : " " + one;
    }
    return s;
}

Args::Args(const Command& command, std::vector<Token> tokens) : t_(std::move(tokens)) {
    std::size_t at = 0;
    for (const Param& p : command.params) {
        if (const std::size_t n = fits(p, t_, at)) {
            at += n;
        } else if (!p.optional) {
            const std::string want(p.name);
            if (at >= t_.size()) throw BadLine("missing " + want);
            std::string got = shown(t_[at]);
            // Either half of a FONT OFF pair may be the wrong one, so both tokens are shown.
            if (p.kind == Kind::Source && at + 1 < t_.size()) got += saying(" ", t_[at + 1]);
            throw BadLine("expected " + want + ", got " + got);
        }
    }
    if (at < t_.size()) throw BadLine(saying("unexpected ", t_[at]));
}

// The reference points into t_, so it lasts as long as this Args. The cursor has moved on even if
// the getter then refuses the token.
const Token& Args::take(const char* what) {
    if (!more()) throw BadLine(std::string("missing ") + what);
    return t_[i_++];
}

std::int16_t Args::i16() {
    const Token& t = take("integer");
    if (t.kind != Token::Kind::Number) throw BadLine(saying("expected an integer, got ", t));
    long long v = parseLong(t.text);
    // Checked while still wide: 40000 is refused here, where a bare cast would turn it into
    // -25536.
    if (v < -32768 || v > 32767) throw BadLine(t.text + " is not a 16-bit integer");
    return std::int16_t(v);
}

std::int32_t Args::i32() {
    const Token& t = take("integer");
    if (t.kind != Token::Kind::Number) throw BadLine(saying("expected an integer, got ", t));
    long long v = parseLong(t.text);
    if (v < INT32_MIN || v > INT32_MAX) throw BadLine(t.text + " is out of range");
    return std::int32_t(v);
}

std::string Args::str() {
    const Token& t = take("string");
    if (t.kind != Token::Kind::String) throw BadLine("expected a quoted string");
    return t.text;
}

std::string Args::word() {
    const Token& t = take("word");
    if (t.kind != Token::Kind::Word) throw BadLine(saying("expected a word, got ", t));
    return t.text;
}

std::int16_t Args::fontSegment(Context& c) {
    return std::int16_t(c.fonts.segment(word()));
}

FontSource resolveSource(Context& c, const std::string& font, std::int16_t off) {
    // The ROM name is tested before the font files, so a file called rom8x16 cannot be reached.
    // The sum is cut back to 16 bits: 32760 + 10 becomes -32766.
    if (sameName(font, "rom8x16")) return {c.romSeg16, std::int16_t(c.romOff16 + off)};
    return {std::int16_t(c.fonts.segment(font)), off};
}

FontSource Args::source(Context& c) {
    // Taken in its own statement because C++ does not fix the order in which call arguments are
    // evaluated, and the name must leave the cursor before the offset.
    const std::string font = word();
    return resolveSource(c, font, i16());
}

void Args::done() const {
    if (more()) throw BadLine(saying("unexpected ", t_[i_]));
}

} // namespace zk::draw
