// Copying UTF-8 texts into fixed buffers without splitting a character.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace host {

// The longest prefix of `text` that fits in `maxBytes` bytes and ends on a character boundary.
inline std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    std::size_t length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return length;
}

// Copies `text` into `out` of `size` bytes, zero-terminated, cut on a character boundary.
// Returns false when the text had to be cut (or size is 0).
inline bool CopyUtf8(char* out, std::size_t size, std::string_view text) {
    if (out == nullptr || size == 0) return false;
    std::size_t length = Utf8PrefixLength(text, size - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
    return length == text.size();
}

}  // namespace host
