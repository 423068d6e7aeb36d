// The boundary's rule for texts in buffers, kept by both sides: UTF-8, copied into fixed buffers
// without splitting a character, and checked for well-formedness.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "HostTypes.h"

namespace host {

// The longest prefix of `text` that fits in `maxBytes` bytes and ends on a character boundary.
inline std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    std::size_t length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return length;
}

// The first `maxChars` characters (code points) of `text`, all of it when it holds no more; a
// text that is not valid UTF-8 is counted by its lead bytes.
inline std::string_view Utf8FirstChars(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == maxChars) return text.substr(0, i);
    return text;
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

// A text getter's answer: kBadParameterErr without a buffer, else the text copied in, cut on a
// character boundary when the buffer is short.
inline ErrCode CopyTextOut(std::string_view text, char* out, std::size_t size) {
    if (out == nullptr || size == 0) return kBadParameterErr;
    CopyUtf8(out, size, text);
    return kNoErr;
}

// The length in bytes of the well-formed UTF-8 character (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF) that starts `text`; 0 when none does (or `text` is empty).
inline std::size_t Utf8CharLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(k) & 0xC0) != 0x80) return 0;
    return length;
}

// Well-formed UTF-8 throughout (Utf8CharLength's rule).
inline bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = Utf8CharLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace host
