#include "io/svg/NonFinite.h"

#include <charconv>
#include <system_error>

#include "io/svg/Tokens.h"

namespace emu::svg {
namespace {

// A word that begins so is NaN or an infinity, maybe with a unit after ("NaNpt", "Infinity").
constexpr std::string_view kNonFiniteWords[] = {"nan", "inf"};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The end of the run of letters from s[i].
std::size_t WordEnd(std::string_view s, std::size_t i) {
    while (i < s.size() && IsLetter(s[i])) ++i;
    return i;
}

bool NonFiniteWord(std::string_view word) {
    for (const std::string_view name : kNonFiniteWords)
        if (word.size() >= name.size() && IEquals(word.substr(0, name.size()), name)) return true;
    return false;
}

// Whether the numeral from s[i] (no sign) overflows a double; *end is past what was read.
bool Overflows(std::string_view s, std::size_t i, std::size_t* end) {
    double value = 0;
    const char* first = s.data() + i;
    const auto result = std::from_chars(first, s.data() + s.size(), value, std::chars_format::general);
    *end = result.ptr == first ? i + 1 : static_cast<std::size_t>(result.ptr - s.data());
    if (result.ec != std::errc::result_out_of_range) return false;
    // Out of range below (a negative exponent) is a number too small to matter.
    const std::string_view numeral = s.substr(i, *end - i);
    const std::size_t exponent = numeral.find_first_of("eE");
    return exponent == std::string_view::npos || exponent + 1 >= numeral.size() || numeral[exponent + 1] != '-';
}

}  // namespace

bool NonFiniteAt(std::string_view s, std::size_t at) {
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
    if (at >= s.size()) return false;
    if (IsLetter(s[at])) return NonFiniteWord(s.substr(at, WordEnd(s, at) - at));
    std::size_t end = 0;
    return (IsDigit(s[at]) || s[at] == '.') && Overflows(s, at, &end);
}

bool HoldsNonFinite(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (IsLetter(s[i])) {
            const std::size_t end = WordEnd(s, i);
            if (NonFiniteWord(s.substr(i, end - i))) return true;
            i = end;
        } else if (IsDigit(s[i]) || s[i] == '.') {
            std::size_t end = 0;
            if (Overflows(s, i, &end)) return true;
            i = end;
        } else {
            ++i;
        }
    }
    return false;
}

}  // namespace emu::svg
