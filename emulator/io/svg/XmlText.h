// Characters as SVG's XML can hold them: in attributes, in texts as they show, escaped for the
// markup the writer makes, and in names such as ids.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace emu::svg {

// Characters XML 1.0 cannot hold: control characters but tab and line breaks, U+FFFE, U+FFFF,
// surrogates and anything past U+10FFFF.
bool XmlCannotHold(char32_t c);

// Characters as an attribute holds them: only those XML cannot hold become U+FFFD. UTF-8.
std::string AttributeText(std::u32string_view chars);

// Characters as they can stand in XML and show in an SVG text: characters XML cannot hold become
// U+FFFD, tabs and line breaks spaces. UTF-8.
std::string DisplayText(std::u32string_view chars);

// True when `c` may stand in an XML name without a colon (an NCName), at its start when `first`.
bool NameChar(char32_t c, bool first);

// True when `utf8` is valid UTF-8 and a name without a colon, as an `id` must be; false when empty.
bool IsXmlId(std::string_view utf8);

// Calls `name` with each valid id (IsXmlId) that follows a '#' in `text` (an attribute's value, a
// style sheet): what url(#id) and href="#id" refer to, and names that refer to nothing (a colour
// "#abc"). For keeping made-up ids clear of every name a file gives, where one too many is harmless.
template <typename F>
void ForEachReferredName(std::string_view text, F&& name);

// Appends `text` escaped for markup: inside an attribute quoted with `quote` (' or "), or as
// element content when `quote` is 0, where tabs and line feeds stay as they are.
void AppendXmlEscaped(std::string& out, std::string_view text, char quote);

// Appends ` name="value"`, the value escaped for a double-quoted attribute.
void AppendAttribute(std::string& out, std::string_view name, std::string_view value);
// Appends ` name="value"`, or ` name='value'` when the value holds a double quote and no single
// one, the value escaped for its quote: what the writer writes every attribute as.
void AppendAttributeQuoted(std::string& out, std::string_view name, std::string_view value);

template <typename F>
void ForEachReferredName(std::string_view text, F&& name) {
    for (std::size_t hash = text.find('#'); hash != std::string_view::npos; hash = text.find('#', hash + 1)) {
        // The bytes of name characters (any beyond ASCII: IsXmlId checks them) after it.
        std::size_t end = hash + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) >= 0x80 ||
                                     NameChar(static_cast<unsigned char>(text[end]), false)))
            ++end;
        const std::string_view found = text.substr(hash + 1, end - hash - 1);
        if (IsXmlId(found)) name(found);
    }
}

}  // namespace emu::svg
