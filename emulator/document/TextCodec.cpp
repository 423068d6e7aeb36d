/*
 * Converts text between UTF-8 bytes and code points, one character at a time. Neither direction
 * fails: what cannot be represented becomes kReplacement, and conversion goes on after it. Text
 * that held such input therefore does not come back unchanged from a round trip.
 */
#include "document/TextCodec.h"

namespace emu {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at text[i], advancing i; returns kReplacement on a bad sequence.
char32_t DecodeOne(std::string_view text, std::size_t& i, bool& valid) {
    // At least this byte is consumed whatever follows, which guarantees that DecodeUtf8's loop
    // ends.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    // The lead byte tells how many bytes follow and gives the top bits. E2 82 AC starts with 2,
    // becomes 0x82 and ends as 0x20AC.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        valid = false;
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it starts the next character: E2 41 gives U+FFFD
        // and then A.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            valid = false;
            return kReplacement;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // `minimum` refuses forms longer than needed, such as C0 80 for zero.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        valid = false;
        return kReplacement;
    }
    return code;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string chars;
    // No character takes less than one byte, so this is always enough.
    chars.reserve(utf8.size());
    bool valid = true;
    for (std::size_t i = 0; i < utf8.size();) chars.push_back(DecodeOne(utf8, i, valid));
    return chars;
}

std::string EncodeUtf8(std::u32string_view chars) {
    std::string utf8;
    utf8.reserve(chars.size());
    for (char32_t c : chars) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9: 3 in the lead byte, 0x29 in the next.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

}  // namespace emu
