// The JSON that data- attributes carry: one string (the exact characters beside what XML shows)
// or one flat object of strings (the tags), for the writer and the reader alike. nlohmann-json
// encodes and decodes; the few forms in which it differs from what saved files have always held
// are mended here, so files stay byte for byte as they were and read as they did.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace emu::svg {

// `chars` as one JSON string. Characters that are not Unicode scalar values become U+FFFD; the
// quote, the backslash and control characters are escaped (\n, \r and \t short, the others as
// \u00xx), U+FFFE and U+FFFF too, since XML cannot hold them; everything else is UTF-8 as it is.
std::string JsonString(std::u32string_view chars);

// The members as one JSON object without spaces, in the map's order, names and values encoded as
// JsonString does; a bad UTF-8 sequence in them becomes U+FFFD. Names that are the same once so
// mended stay two members (reading keeps the last).
std::string JsonObject(const std::map<std::string, std::string>& members);

// The whole text as one JSON string, JSON white space around it allowed; null when it is anything
// else. A bad UTF-8 sequence, or an escaped surrogate that is not half of a pair, reads as U+FFFD.
std::optional<std::u32string> ReadJsonString(std::string_view json);

// The whole text as one JSON object whose values are all strings, read as ReadJsonString reads
// strings and kept as UTF-8; of a name given twice the last value wins. Null when it is anything
// else (an empty object is an empty map).
std::optional<std::map<std::string, std::string>> ReadJsonObject(std::string_view json);

}  // namespace emu::svg
