// Characters as SVG's XML can hold them: in attributes, in texts as they show, and escaped for
// the markup the writer makes.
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

// Appends `text` escaped for markup: inside an attribute quoted with `quote` (' or "), or as
// element content when `quote` is 0, where tabs and line feeds stay as they are.
void AppendXmlEscaped(std::string& out, std::string_view text, char quote);

}  // namespace emu::svg
