#include "io/svg/Tokens.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "document/TextCodec.h"
#include "host/Utf8.h"

namespace emu::svg {
namespace {

constexpr std::size_t kMaxQuoted = 40;  // bytes of the input a message shows

// What a double holds exactly: whole numbers up to 2^53 and the powers of ten up to 10^22.
constexpr std::uint64_t kMaxExactMantissa = std::uint64_t{1} << 53;
constexpr int kMaxExactPower = 22;
constexpr std::array<double, kMaxExactPower + 1> kExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Digits (leading zeros too) a 64-bit whole number always holds.
constexpr int kMaxExactDigits = 19;
constexpr int kTen = 10;
// Past this, an exponent (or a count of fraction digits) is only told to be large.
constexpr int kMaxExponent = 100'000;

// The length of the run of digits at s[at]; *mantissa takes them (times ten for each) and *count
// counts them. Past kMaxExactDigits in all, *mantissa is no longer the digits' value.
std::size_t DigitRun(std::string_view s, std::size_t at, std::uint64_t* mantissa, int* count) {
    std::uint64_t value = *mantissa;
    std::size_t end = at;
    for (; end < s.size() && IsDigit(s[end]); ++end) value = value * kTen + static_cast<std::uint64_t>(s[end] - '0');
    *mantissa = value;
    *count += static_cast<int>(std::min<std::size_t>(end - at, kMaxExponent));
    return end - at;
}

}  // namespace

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

std::size_t CountOf(std::string_view s, char c) {
    std::size_t count = 0;
    const char* at = s.data();
    const char* const end = at + s.size();
    while (at < end) {
        at = static_cast<const char*>(std::memchr(at, c, static_cast<std::size_t>(end - at)));
        if (at == nullptr) break;
        ++count;
        ++at;
    }
    return count;
}

std::string Valid(std::string_view utf8) {
    // ASCII a word at a time, then the rest by UTF-8's rule.
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    constexpr std::size_t kWordBytes = sizeof(std::uint64_t);
    std::size_t ascii = 0;
    for (std::uint64_t word = 0; ascii + kWordBytes <= utf8.size(); ascii += kWordBytes) {
        std::memcpy(&word, utf8.data() + ascii, kWordBytes);
        if ((word & kHighBits) != 0) break;
    }
    return host::IsValidUtf8(utf8.substr(ascii)) ? std::string(utf8) : EncodeUtf8(DecodeUtf8(utf8));
}

Scan ScanNumber(std::string_view s, std::size_t& i, double* value) {
    const std::size_t start = i;
    std::size_t j = i;
    const bool negative = j < s.size() && s[j] == '-';
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    // The digits as a whole number and the power of ten that scales it, while they fit.
    std::uint64_t mantissa = 0;
    int digitCount = 0, scale = 0;
    const std::size_t integer = DigitRun(s, j, &mantissa, &digitCount);
    bool any = integer > 0;
    j += integer;
    if (j < s.size() && s[j] == '.') {
        std::uint64_t fraction = mantissa;
        int fractionCount = digitCount;
        const std::size_t digits = DigitRun(s, j + 1, &fraction, &fractionCount);
        if (digits > 0 || any) {
            any = true;
            mantissa = fraction;
            digitCount = fractionCount;
            scale -= static_cast<int>(std::min<std::size_t>(digits, kMaxExponent));
            j += 1 + digits;
        }
    }
    if (!any) return j > start ? Scan::Bad : Scan::None;
    bool negativeExponent = false;
    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
        std::size_t k = j + 1;
        bool minus = false;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) minus = s[k++] == '-';
        if (k < s.size() && IsDigit(s[k])) {
            int exponent = 0;
            for (; k < s.size() && IsDigit(s[k]); ++k)
                exponent = std::min(exponent * kTen + (s[k] - '0'), kMaxExponent);
            scale += minus ? -exponent : exponent;
            j = k;
            negativeExponent = minus;
        }
    }
    // Both the digits and the power of ten exact as doubles: one product or quotient, which IEEE
    // rounds to nearest, is the nearest double.
    if (digitCount <= kMaxExactDigits && mantissa <= kMaxExactMantissa && scale >= -kMaxExactPower &&
        scale <= kMaxExactPower) {
        const auto whole = static_cast<double>(mantissa);
        const double magnitude = scale < 0 ? whole / kExactPowers[-scale] : whole * kExactPowers[scale];
        *value = negative ? -magnitude : magnitude;
        i = j;
        return Scan::Ok;
    }
    const char* first = s.data() + start + (s[start] == '+' ? 1 : 0);
    const char* last = s.data() + j;
    double parsed = 0;
    const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    if (result.ptr != last) return Scan::Bad;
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
