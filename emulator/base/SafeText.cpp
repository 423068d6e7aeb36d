/*
 * Walks the text one character at a time: host::Utf8CharLength measures what comes next,
 * AppendEscaped writes it or its escape, and the loop then drops those bytes. A measured length of
 * 0 means a broken byte, which is escaped alone so that the walk always advances. Quoted and
 * Excerpt bound the characters taken from the input, while TerminalSafe bounds the bytes of the
 * escaped output.
 */
#include "base/SafeText.h"

#include <cstdio>

#include "host/Utf8.h"

namespace emu {

namespace {

constexpr std::string_view kEllipsis = "…";
constexpr unsigned char kDelete = 0x7F;

void AppendHex(std::string& out, unsigned char byte) {
    // Room for the backslash, the x, two digits and the terminating zero.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
}

// Appends the character of `length` bytes at the start of `text` (0: one broken byte), escaped.
void AppendEscaped(std::string& out, std::string_view text, std::size_t length, bool quoting) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (length == 0) return AppendHex(out, lead);
    if (length == 1) {
        switch (lead) {
            case '\t':
                out += "\\t";
                return;
            case '\n':
                out += "\\n";
                return;
            case '\r':
                out += "\\r";
                return;
            case 0x1B:
                out += "\\e";
                return;
            case '"':
                out += quoting ? "\\\"" : "\"";
                return;
            case '\\':
                out += quoting ? "\\\\" : "\\";
                return;
            default:
                break;
        }
        if (lead < 0x20 || lead == kDelete) return AppendHex(out, lead);
        out += static_cast<char>(lead);
        return;
    }
    // The C1 controls, U+0080 to U+009F, are two bytes C2 80 to C2 9F.
    const auto second = static_cast<unsigned char>(text[1]);
    if (length == 2 && lead == 0xC2 && second < 0xA0) {
        AppendHex(out, lead);
        return AppendHex(out, second);
    }
    out.append(text.substr(0, length));
}

// The first `characters` characters of `text`, escaped, "…" ending a cut text.
std::string Escaped(std::string_view text, std::size_t characters, bool quoting) {
    std::string out;
    for (std::size_t taken = 0; !text.empty(); ++taken) {
        // Tested only while text remains, so a text that just fits gets no ellipsis: with a limit
        // of 3, "abc" stays whole and "abcd" becomes "abc…".
        if (taken == characters) return out += kEllipsis;
        const std::size_t length = host::Utf8CharLength(text);
        AppendEscaped(out, text, length, quoting);
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

}  // namespace

std::string Quoted(std::string_view text, std::size_t characters) {
    std::string quoted(1, '"');
    (quoted += Escaped(text, characters, true)) += '"';
    return quoted;
}

std::string Excerpt(std::string_view text, std::size_t characters) { return Escaped(text, characters, false); }

std::string TerminalSafe(std::string_view line) {
    std::string out;
    for (std::size_t length = 0; !line.empty(); line.remove_prefix(length == 0 ? 1 : length)) {
        length = host::Utf8CharLength(line);
        AppendEscaped(out, line, length, false);
        // One byte over the limit already proves the cut, so a huge line is not escaped to its
        // end.
        if (out.size() > kLongestLine) break;  // enough to cut
    }
    if (out.size() <= kLongestLine) return out;
    // The ellipsis takes 3 bytes in UTF-8, so at most 997 bytes are kept and the result stays
    // within 1000.
    out.resize(host::Utf8PrefixLength(out, kLongestLine - kEllipsis.size()));
    return out += kEllipsis;
}

}  // namespace emu
