#include "io/svg/JsonText.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "document/TextCodec.h"
#include "io/svg/Tokens.h"

namespace emu::svg {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kNonCharacterFFFE = "\xEF\xBF\xBE", kNonCharacterFFFF = "\xEF\xBF\xBF";
constexpr std::size_t kEscapedUnit = 6;  // \uXXXX
constexpr std::uint32_t kHighSurrogates = 0xD800, kLowSurrogates = 0xDC00, kSurrogatesEnd = 0xE000;

// nlohmann writes U+0008 and U+000C as \b and \f, and U+FFFE and U+FFFF as they are; files have
// always held \u0008, \u000c, \ufffe and \uffff (XML cannot hold the last two at all).
std::string Mended(const std::string& dumped) {
    std::string out;
    out.reserve(dumped.size());
    for (std::size_t i = 0; i < dumped.size(); ++i) {
        const std::string_view rest = std::string_view(dumped).substr(i);
        if (rest.starts_with("\\b")) {
            out += "\\u0008";
            ++i;
        } else if (rest.starts_with("\\f")) {
            out += "\\u000c";
            ++i;
        } else if (rest.starts_with('\\') && rest.size() > 1) {
            out += rest.substr(0, 2);  // any other escape, "\\" among them, stays whole
            ++i;
        } else if (rest.starts_with(kNonCharacterFFFE)) {
            out += "\\ufffe";
            i += kNonCharacterFFFE.size() - 1;
        } else if (rest.starts_with(kNonCharacterFFFF)) {
            out += "\\uffff";
            i += kNonCharacterFFFF.size() - 1;
        } else {
            out += dumped[i];
        }
    }
    return out;
}

// The code unit of an escape "\uXXXX" at json[at], if there is one.
bool EscapedUnit(std::string_view json, std::size_t at, std::uint32_t* unit) {
    if (at + kEscapedUnit > json.size() || json[at] != '\\' || json[at + 1] != 'u') return false;
    *unit = 0;
    for (std::size_t k = 2; k < kEscapedUnit; ++k) {
        const int digit = HexDigit(json[at + k]);
        if (digit < 0) return false;
        *unit = *unit << 4 | static_cast<std::uint32_t>(digit);
    }
    return true;
}

// nlohmann refuses an escaped surrogate that is not half of a pair; other programs write them
// (JavaScript does), and they have always read as U+FFFD.
std::string PairedSurrogates(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size();) {
        std::uint32_t unit = 0, low = 0;
        if (!EscapedUnit(json, i, &unit)) {
            const std::size_t length = json[i] == '\\' && i + 1 < json.size() ? 2 : 1;  // "\\" stays whole
            out += json.substr(i, length);
            i += length;
        } else if (unit >= kHighSurrogates && unit < kLowSurrogates && EscapedUnit(json, i + kEscapedUnit, &low) &&
                   low >= kLowSurrogates && low < kSurrogatesEnd) {
            out += json.substr(i, 2 * kEscapedUnit);
            i += 2 * kEscapedUnit;
        } else {
            out += unit >= kHighSurrogates && unit < kSurrogatesEnd ? std::string_view("\\ufffd")
                                                                    : json.substr(i, kEscapedUnit);
            i += kEscapedUnit;
        }
    }
    return out;
}

// The text as nlohmann is to read it: valid UTF-8, lone surrogates mended. Null for a text that
// begins with a byte order mark, which JSON does not allow and nlohmann would skip.
std::optional<std::string> Readable(std::string_view json) {
    const std::string valid = Valid(json);
    if (std::string_view(valid).starts_with(kByteOrderMark)) return std::nullopt;
    return PairedSurrogates(valid);
}

// Takes one flat object of strings and stops at anything else: a value that is not a string is
// refused even where a later member of the same name would replace it.
class FlatObject final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit FlatObject(std::map<std::string, std::string>* members) : members_(members) {}

    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t) override { return false; }
    bool number_unsigned(number_unsigned_t) override { return false; }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool start_object(std::size_t) override { return !std::exchange(open_, true); }
    bool end_object() override { return true; }
    bool key(string_t& name) override {
        name_ = std::move(name);
        return true;
    }
    bool string(string_t& value) override {
        if (!open_) return false;  // a lone string is no object
        (*members_)[name_] = std::move(value);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    std::map<std::string, std::string>* members_;
    std::string name_;
    bool open_ = false;
};

}  // namespace

std::string JsonString(std::u32string_view chars) { return Mended(nlohmann::json(EncodeUtf8(chars)).dump()); }

std::string JsonObject(const std::map<std::string, std::string>& members) {
    // Member by member, so that names a bad sequence makes alike stay apart, as files hold them.
    std::string json = "{";
    for (const auto& [name, value] : members) {
        if (json.size() > 1) json += ',';
        json += JsonString(DecodeUtf8(name));
        json += ':';
        json += JsonString(DecodeUtf8(value));
    }
    return json + '}';
}

std::optional<std::u32string> ReadJsonString(std::string_view json) {
    const std::optional<std::string> readable = Readable(json);
    if (!readable) return std::nullopt;
    const nlohmann::json parsed = nlohmann::json::parse(*readable, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_string()) return std::nullopt;
    return DecodeUtf8(parsed.get_ref<const std::string&>());
}

std::optional<std::map<std::string, std::string>> ReadJsonObject(std::string_view json) {
    const std::optional<std::string> readable = Readable(json);
    if (!readable) return std::nullopt;
    std::map<std::string, std::string> members;
    FlatObject sax(&members);
    if (!nlohmann::json::sax_parse(*readable, &sax)) return std::nullopt;
    return members;
}

}  // namespace emu::svg
