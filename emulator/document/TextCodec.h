// UTF-8 and UTF-32 conversions for texts kept as code points.
#pragma once

#include <string>
#include <string_view>

namespace emu {

// Invalid or truncated sequences decode as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view chars);

}  // namespace emu
