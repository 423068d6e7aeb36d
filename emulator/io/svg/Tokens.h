// The small pieces of SVG's attribute grammar that every part of the reader shares: white space,
// numbers and lists of them, case folding, and quoting a piece of the input in a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace emu::svg {

// XML white space, and the form feed CSS adds.
inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// ASCII letters only; other bytes are left as they are.
char Lower(char c);
// The value of a hexadecimal digit of either case; -1 when `c` is none.
int HexDigit(char c);
std::string LowerCopy(std::string_view s);
// Equal but for the case of ASCII letters.
bool IEquals(std::string_view a, std::string_view b);

// Without leading and trailing white space.
std::string_view Trim(std::string_view s);

// A piece of the input for a message: quoted, at most 40 bytes (UTF-8 sequences kept whole, then
// "..."), control characters shown as '?'.
std::string Quote(std::string_view token);

// The text from s[at] to the next space or comma (at least one byte), quoted for a message.
std::string TokenAt(std::string_view s, std::size_t at);

// How many bytes of `s` are `c`.
std::size_t CountOf(std::string_view s, char c);

// Any bytes as valid UTF-8: invalid sequences become U+FFFD.
std::string Valid(std::string_view utf8);

enum class Scan {
    Ok,    // a number was read
    None,  // no number starts here
    Bad,   // a number starts here but is malformed or out of range
};

// An SVG number at s[i] (sign, digits, fraction, exponent); on Ok, *value holds it and i is past
// it, else both are left as they were. An exponent is taken only when digits follow, so "2em" is
// 2 and a unit. The value is the double nearest the decimal (as std::from_chars reads it). Too
// large a number is Bad; one too small for a double is 0.
Scan ScanNumber(std::string_view s, std::size_t& i, double* value);

// Skips white space and at most one comma with the white space after it.
void SkipCommaSpace(std::string_view s, std::size_t& i);

// Numbers separated by white space or commas, appended to *values. False when a number is
// malformed, there are more than `maxCount` in all, or a comma ends the list; *values then holds
// what was read before the fault. An empty or blank list is true and adds nothing.
bool ParseNumberList(std::string_view s, std::vector<double>* values, std::size_t maxCount);

// A whole string as one SVG number (no units, no spaces); false when it is not one or is out of
// range, and *value is left as it was.
bool ParseNumber(std::string_view text, double* value);

}  // namespace emu::svg
