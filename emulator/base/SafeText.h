// Outside text (script words, file names, what a document holds) made safe to show in one line
// of a terminal: bounded, control characters and broken UTF-8 escaped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace emu {

// The characters of a quoted excerpt, and the bytes of a line the host writes on a terminal.
inline constexpr std::size_t kQuotedCharacters = 60;
inline constexpr std::size_t kLongestLine = 1000;

// `text` as a message quotes it: between double quotes, its first `characters` characters
// followed by "…" when there are more, with control characters, broken UTF-8 bytes, `"` and `\`
// escaped (\t, \n, \r, \e, \xNN, \", \\).
std::string Quoted(std::string_view text, std::size_t characters = kQuotedCharacters);

// As Quoted, without the quotes and leaving `"` and `\` as they are: a bounded excerpt.
std::string Excerpt(std::string_view text, std::size_t characters = kQuotedCharacters);

// `line` as the host writes it on a terminal: control characters and broken UTF-8 bytes escaped
// as Quoted does (quotes and backslashes left as they are), and cut on a character boundary to
// at most kLongestLine bytes, "…" ending a cut line.
std::string TerminalSafe(std::string_view line);

}  // namespace emu
