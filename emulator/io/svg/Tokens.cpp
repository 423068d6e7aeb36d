/*
 * Small scanning helpers shared by the SVG text parsers: character tests, trimming, quoting for
 * messages, and numbers. ScanNumber is the core; it reads one number at an index and moves the
 * index only on success, so ParseNumber can insist on the whole text and ParseNumberList can step
 * along with SkipCommaSpace. Character tests and case folding know ASCII only and ignore the
 * locale, which leaves UTF-8 bytes untouched.
 */
#include "io/svg/Tokens.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "document/TextCodec.h"

namespace emu::svg {
namespace {

constexpr std::size_t kMaxQuoted = 40;  // bytes of the input a message shows

}  // namespace

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Gives -1 for anything but a hex digit; 'F' becomes 'f' and then 5 + 10 = 15.
int HexDigit(char c) {
    constexpr int kTen = 10;  // the value of 'a'
    if (IsDigit(c)) return c - '0';
    c = Lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + kTen : -1;
}

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The result is a view into the caller's text and lives no longer than that text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string Quote(std::string_view token) {
    std::string out = "\"";
    std::size_t i = 0;
    for (; i < token.size() && i < kMaxQuoted; ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        // Control characters become '?', so a line break in the input cannot split a message.
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    // Do not cut a UTF-8 sequence in two.
    while (i < token.size() && out.size() > 1 && (static_cast<unsigned char>(token[i]) & 0xC0) == 0x80) {
        // Bytes of the form 10xxxxxx continue a character. If the 40th byte starts a two-byte
        // letter, its second byte is still copied.
        out += token[i];
        ++i;
    }
    if (i < token.size()) out += "...";
    return out + "\"";
}

std::string TokenAt(std::string_view s, std::size_t at) {
    std::size_t end = at;
    while (end < s.size() && !IsSpace(s[end]) && s[end] != ',') ++end;
    // A separator at `at` is shown itself instead of an empty token. At the end of the text the
    // result is an empty pair of quotes; `at` must not lie beyond it.
    if (end == at && at < s.size()) ++end;
    return Quote(s.substr(at, end - at));
}

std::string Valid(std::string_view utf8) { return EncodeUtf8(DecodeUtf8(utf8)); }

// None means that no number starts here, Bad that one starts but cannot be used: "-" alone is Bad,
// "x" is None. Both leave i and *value as they were.
Scan ScanNumber(std::string_view s, std::size_t& i, double* value) {
    const std::size_t start = i;
    std::size_t j = i;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t digits = j;
    while (j < s.size() && IsDigit(s[j])) ++j;
    bool any = j > digits;
    if (j < s.size() && s[j] == '.') {
        std::size_t k = j + 1;
        while (k < s.size() && IsDigit(s[k])) ++k;
        // Digits on either side of the point are enough, so "1." and ".5" both pass while "." does
        // not.
        if (k > j + 1 || any) {
            any = true;
            j = k;
        }
    }
    if (!any) return j > start ? Scan::Bad : Scan::None;
    bool negativeExponent = false;
    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
        std::size_t k = j + 1;
        bool negative = false;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) negative = s[k++] == '-';
        // An 'e' without digits is not an exponent: "2em" scans as 2 and leaves "em" for the
        // caller.
        if (k < s.size() && IsDigit(s[k])) {
            while (k < s.size() && IsDigit(s[k])) ++k;
            j = k;
            negativeExponent = negative;
        }
    }
    // from_chars accepts a leading minus but no plus, so a plus is stepped over.
    const char* first = s.data() + start + (s[start] == '+' ? 1 : 0);
    const char* last = s.data() + j;
    double parsed = 0;
    const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    if (result.ptr != last) return Scan::Bad;
    // The error code does not tell too large from too small, so the exponent's sign does: 1e-400
    // reads as 0, 1e400 is Bad.
    if (result.ec == std::errc::result_out_of_range) {
        if (!negativeExponent) return Scan::Bad;
        parsed = 0;  // too small to matter
    } else if (result.ec != std::errc() || !std::isfinite(parsed)) {
        return Scan::Bad;
    }
    *value = parsed;
    i = j;
    return Scan::Ok;
}

void SkipCommaSpace(std::string_view s, std::size_t& i) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    // Takes one comma at most, so the second one in "1,,2" makes the next scan fail.
    if (i < s.size() && s[i] == ',') {
        ++i;
        while (i < s.size() && IsSpace(s[i])) ++i;
    }
}

// Appends without clearing, so values already there count towards maxCount, and a failure leaves
// the numbers read so far. Blank text succeeds with nothing added. Separators are optional: "1-2"
// gives 1 and -2.
bool ParseNumberList(std::string_view s, std::vector<double>* values, std::size_t maxCount) {
    std::size_t i = 0;
    while (i < s.size() && IsSpace(s[i])) ++i;
    while (i < s.size()) {
        double v = 0;
        if (ScanNumber(s, i, &v) != Scan::Ok) return false;
        if (values->size() >= maxCount) return false;
        values->push_back(v);
        const std::size_t before = i;
        SkipCommaSpace(s, i);
        if (i == s.size() && before < s.size() && s[before] == ',') return false;  // a trailing comma
    }
    return true;
}

bool ParseNumber(std::string_view text, double* value) {
    std::size_t i = 0;
    double v = 0;
    // The number must fill the text: "5px" and " 5" fail, and *value is then left alone.
    if (text.empty() || ScanNumber(text, i, &v) != Scan::Ok || i != text.size()) return false;
    *value = v;
    return true;
}

}  // namespace emu::svg
