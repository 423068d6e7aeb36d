// Characters as SVG's XML can hold them: in attributes, in texts as they show, escaped for the
// markup the writer makes, and in names such as ids.
#pragma once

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

// Appends `text` escaped for markup: inside an attribute quoted with `quote` (' or "), or as
// element content when `quote` is 0, where tabs and line feeds stay as they are.
void AppendXmlEscaped(std::string& out, std::string_view text, char quote);

// Appends ` name="value"`, the value escaped for a double-quoted attribute.
void AppendAttribute(std::string& out, std::string_view name, std::string_view value);
// Appends ` name="value"`, or ` name='value'` when the value holds a double quote and no single
// one, the value escaped for its quote: what the writer writes every attribute as.
void AppendAttributeQuoted(std::string& out, std::string_view name, std::string_view value);

}  // namespace emu::svg
