#include "io/svg/XmlText.h"

#include "document/TextCodec.h"

namespace emu::svg {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';

void AppendUtf8(std::string& out, char32_t c) { out += EncodeUtf8(std::u32string_view(&c, 1)); }

}  // namespace

bool XmlCannotHold(char32_t c) {
    return (c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || c == 0xFFFE || c == 0xFFFF ||
           (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF;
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
        if (c == U'\t' || c == U'\n' || c == U'\r') c = U' ';
        AppendUtf8(out, XmlCannotHold(c) ? kReplacement : c);
    }
    return out;
}

void AppendXmlEscaped(std::string& out, std::string_view text, char quote) {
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
                out += quote ? "&#9;" : "\t";
                break;
            case '\n':
                out += quote ? "&#10;" : "\n";
                break;
            case '\r':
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

}  // namespace emu::svg
