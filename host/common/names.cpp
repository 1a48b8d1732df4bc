/*
 * Compares names without regard to case and finds the candidate nearest to a misspelt one.
 * Equality, ordering and edit distance all fold letters through the same helper, so they agree on
 * which letters are equal. The functions that return views copy no text: a view lasts only as long
 * as the names or usage text passed in.
 */
#include "host/common/names.h"

#include <algorithm>
#include <cctype>

namespace zk {

namespace {

char lower(char c) {
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be.
    return char(std::tolower(static_cast<unsigned char>(c)));
}

// Edits from a to b, a swap of neighbours counting as one (case ignored).
std::size_t editDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i letters of a and the first j of b; row and
    // column 0 are pure insertions or deletions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // "wiat" against "wait" costs 1 here, where two changes would cost 2.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

} // namespace

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

bool NameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}

std::string lowerCase(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = lower(c);
    return out;
}

std::string_view nearestName(std::string_view typed, const std::vector<std::string_view>& names) {
    const std::size_t allowed = typed.size() <= 4 ? 1 : 2;
    std::string_view best;
    // Starts one past the limit, so the strict comparison rejects anything further; on a tie the
    // earlier name stays.
    std::size_t bestDistance = allowed + 1;
    for (std::string_view name : names) {
        const std::size_t d = editDistance(typed, name);
        if (d < bestDistance) best = name, bestDistance = d;
    }
    return best;
}

std::string didYouMean(std::string_view typed, const std::vector<std::string_view>& names) {
    const std::string_view nearest = nearestName(typed, names);
    if (nearest.empty()) return {};
    std::string s = " (did you mean ";
    s += nearest;
    return s + "?)";
}

std::vector<std::string_view> optionsIn(std::string_view usage) {
    std::vector<std::string_view> options;
    for (std::size_t i = 0; i < usage.size(); ++i) {
        // A hyphen inside a word, as in key-script, starts no option.
        const bool starts = usage[i] == '-' && (i == 0 || usage[i - 1] == ' ' ||
                                                usage[i - 1] == '[' || usage[i - 1] == '\n');
        if (!starts) continue;
        std::size_t end = i + 1;
        while (end < usage.size() &&
               (std::isalnum(static_cast<unsigned char>(usage[end])) || usage[end] == '-'))
            ++end;
        if (end > i + 1 && usage[i + 1] != ' ') options.push_back(usage.substr(i, end - i));
        // The loop's ++i then steps over the character at `end`, which cannot start an option as
        // it is no hyphen.
        i = end;
    }
    return options;
}

} // namespace zk
