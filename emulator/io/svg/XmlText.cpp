/*
 * Makes UTF-8 text for XML and tells which names can serve as ids. AttributeText and DisplayText
 * replace what XML cannot hold while the text is still whole characters. The escaping functions
 * then work on the finished bytes and replace only markup characters, so text with forbidden
 * characters has to be converted before it reaches them.
 */
#include "io/svg/XmlText.h"

#include <algorithm>
#include <span>

#include "document/TextCodec.h"

namespace emu::svg {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';

void AppendUtf8(std::string& out, char32_t c) { out += EncodeUtf8(std::u32string_view(&c, 1)); }

struct Range {
    char32_t first, last;
};
// XML 1.0's name start characters beyond ASCII, then the further characters a name may hold.
constexpr Range kNameStart[] = {{0xC0, 0xD6},     {0xD8, 0xF6},     {0xF8, 0x2FF},    {0x370, 0x37D},
                                {0x37F, 0x1FFF},  {0x200C, 0x200D}, {0x2070, 0x218F}, {0x2C00, 0x2FEF},
                                {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF}};
// Allowed only after the first character, such as the combining marks from U+0300.
constexpr Range kNameMore[] = {{0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040}};

bool InRanges(char32_t c, std::span<const Range> ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [c](const Range& r) { return c >= r.first && c <= r.last; });
}

}  // namespace

bool XmlCannotHold(char32_t c) {
    return (c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || c == 0xFFFE || c == 0xFFFF ||
           (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF;
}

bool NameChar(char32_t c, bool first) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_') return true;
    // ASCII is settled here, so a colon or space is refused without a look at the ranges: "a1" is
    // a name, "1a" is not.
    if (c < 0x80) return !first && ((c >= U'0' && c <= U'9') || c == U'-' || c == U'.');
    return InRanges(c, kNameStart) || (!first && InRanges(c, kNameMore));
}

bool IsXmlId(std::string_view utf8) {
    const std::u32string chars = DecodeUtf8(utf8);
    // Encoding the decoded characters must give the same bytes back; input that decoding altered
    // is refused.
    if (chars.empty() || EncodeUtf8(chars) != utf8) return false;
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (!NameChar(chars[i], i == 0)) return false;
    return true;
}

std::string AttributeText(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) AppendUtf8(out, XmlCannotHold(c) ? kReplacement : c);
    return out;
}

std::string DisplayText(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) {
        // Each becomes its own space, so a carriage return with a line feed gives two.
        if (c == U'\t' || c == U'\n' || c == U'\r') c = U' ';
        AppendUtf8(out, XmlCannotHold(c) ? kReplacement : c);
    }
    return out;
}

void AppendXmlEscaped(std::string& out, std::string_view text, char quote) {
    // Going byte by byte is enough: in UTF-8 the bytes of characters beyond ASCII are all 0x80 or
    // more and match no case.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\t':
                // A parser turns a raw tab or line feed in an attribute into a space; a character
                // reference survives.
                out += quote ? "&#9;" : "\t";
                break;
            case '\n':
                out += quote ? "&#10;" : "\n";
                break;
            case '\r':
                // Escaped in content too, because parsers read a raw carriage return as a line
                // feed.
                out += "&#13;";
                break;
            case '"':
                out += quote == '"' ? "&quot;" : "\"";
                break;
            case '\'':
                out += quote == '\'' ? "&apos;" : "'";
                break;
            default:
                out += c;
        }
    }
}

void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendXmlEscaped(out, value, '"');
    out += '"';
}

void AppendAttributeQuoted(std::string& out, std::string_view name, std::string_view value) {
    // Single quotes are chosen only when they save escaping; a value holding both kinds gets
    // double quotes, with its own double quotes escaped.
    const char quote =
        value.find('"') != std::string_view::npos && value.find('\'') == std::string_view::npos ? '\'' : '"';
    out += ' ';
    out += name;
    out += '=';
    out += quote;
    AppendXmlEscaped(out, value, quote);
    out += quote;
}

}  // namespace emu::svg
