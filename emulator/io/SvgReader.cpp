#include "io/SvgReader.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <fstream>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <pugixml.hpp>
#include <system_error>
#include <unordered_map>

#include "document/TextCodec.h"
#include "io/SvgWriter.h"

namespace emu {
namespace {

using svg::ParseNumber;

constexpr double kPi = 3.14159265358979323846;
constexpr double kPxToPt = 0.75;         // a CSS pixel is 1/96 inch
constexpr double kDefaultWidthPx = 300;  // the size of an SVG that gives none
constexpr double kDefaultHeightPx = 150;
constexpr std::size_t kMaxStyleRules = 10'000;
constexpr std::size_t kMaxStyleWork = 20'000'000;  // selector checks over the whole file
constexpr std::size_t kMaxMarkup = 4'000'000;      // tags (and so elements) in a file

// A failure while reading: thrown inside, reported as one line.
struct Failure {
    std::string message;
    std::ptrdiff_t offset = -1;  // into the text, when known
};

[[noreturn]] void Fail(std::string message, std::ptrdiff_t offset = -1) { throw Failure{std::move(message), offset}; }
[[noreturn]] void Fail(std::string message, const pugi::xml_node& at) { Fail(std::move(message), at.offset_debug()); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// A piece of the input for a message: quoted, at most 40 bytes, control characters shown as '?'.
std::string Quote(std::string_view token) {
    std::string out = "\"";
    std::size_t i = 0;
    for (; i < token.size() && i < 40; ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    // Do not cut a UTF-8 sequence in two.
    while (i < token.size() && out.size() > 1 && (static_cast<unsigned char>(token[i]) & 0xC0) == 0x80) {
        out += token[i];
        ++i;
    }
    if (i < token.size()) out += "...";
    return out + "\"";
}

// The text from `at` to the next separator, for a message.
std::string TokenAt(std::string_view s, std::size_t at) {
    std::size_t end = at;
    while (end < s.size() && !IsSpace(s[end]) && s[end] != ',') ++end;
    if (end == at && at < s.size()) ++end;
    return Quote(s.substr(at, end - at));
}

std::string Valid(std::string_view utf8) { return EncodeUtf8(DecodeUtf8(utf8)); }

// ---------------------------------------------------------------------------------------------
// Numbers

enum class Scan { Ok, None, Bad };

// An SVG number at s[i] (sign, digits, fraction, exponent), advancing i past it. An exponent is
// taken only when digits follow, so "2em" is 2 and a unit.
Scan ScanNumber(std::string_view s, std::size_t& i, double* value) {
    const std::size_t start = i;
    std::size_t j = i;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t digits = j;
    while (j < s.size() && IsDigit(s[j])) ++j;
    bool any = j > digits;
    if (j < s.size() && s[j] == '.') {
        std::size_t k = j + 1;
        while (k < s.size() && IsDigit(s[k])) ++k;
        if (k > j + 1 || any) {
            any = true;
            j = k;
        }
    }
    if (!any) return j > start ? Scan::Bad : Scan::None;
    bool negativeExponent = false;
    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
        std::size_t k = j + 1;
        bool negative = false;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) negative = s[k++] == '-';
        if (k < s.size() && IsDigit(s[k])) {
            while (k < s.size() && IsDigit(s[k])) ++k;
            j = k;
            negativeExponent = negative;
        }
    }
    const char* first = s.data() + start + (s[start] == '+' ? 1 : 0);
    const char* last = s.data() + j;
    double parsed = 0;
    const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    if (result.ptr != last) return Scan::Bad;
    if (result.ec == std::errc::result_out_of_range) {
        if (!negativeExponent) return Scan::Bad;
        parsed = 0;  // too small to matter
    } else if (result.ec != std::errc() || !std::isfinite(parsed)) {
        return Scan::Bad;
    }
    *value = parsed;
    i = j;
    return Scan::Ok;
}

// Skips spaces and at most one comma.
void SkipCommaSpace(std::string_view s, std::size_t& i) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    if (i < s.size() && s[i] == ',') {
        ++i;
        while (i < s.size() && IsSpace(s[i])) ++i;
    }
}

// A list of numbers separated by spaces or commas; false when malformed.
bool ParseNumberList(std::string_view s, std::vector<double>* values, std::size_t maxCount) {
    std::size_t i = 0;
    while (i < s.size() && IsSpace(s[i])) ++i;
    while (i < s.size()) {
        double v = 0;
        if (ScanNumber(s, i, &v) != Scan::Ok) return false;
        if (values->size() >= maxCount) return false;
        values->push_back(v);
        const std::size_t before = i;
        SkipCommaSpace(s, i);
        if (i == s.size() && before < s.size() && s[before] == ',') return false;  // a trailing comma
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Affine maps

svg::Affine Multiply(const svg::Affine& m, const svg::Affine& n) {  // n first, then m
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,       m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.e + m.c * n.f + m.e, m.b * n.e + m.d * n.f + m.f};
}

svg::Point Apply(const svg::Affine& m, svg::Point p) {
    return {m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f};
}

bool IsIdentity(const svg::Affine& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.e == 0 && m.f == 0; }

double Scale(const svg::Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// A transform list: matrix, translate, scale, rotate, skewX, skewY.
svg::Affine ParseTransform(std::string_view s, const pugi::xml_node& at) {
    svg::Affine result;
    std::size_t i = 0;
    const auto bad = [&] { Fail("bad transform " + Quote(s), at); };
    while (true) {
        while (i < s.size() && (IsSpace(s[i]) || s[i] == ',')) ++i;
        if (i >= s.size()) break;
        std::size_t nameEnd = i;
        while (nameEnd < s.size() &&
               ((s[nameEnd] >= 'a' && s[nameEnd] <= 'z') || (s[nameEnd] >= 'A' && s[nameEnd] <= 'Z')))
            ++nameEnd;
        const std::string_view name = s.substr(i, nameEnd - i);
        i = nameEnd;
        while (i < s.size() && IsSpace(s[i])) ++i;
        if (i >= s.size() || s[i] != '(') bad();
        ++i;
        double v[6] = {};
        std::size_t count = 0;
        while (i < s.size() && IsSpace(s[i])) ++i;
        while (i < s.size() && s[i] != ')') {
            if (count == 6 || ScanNumber(s, i, &v[count]) != Scan::Ok) bad();
            ++count;
            SkipCommaSpace(s, i);
        }
        if (i >= s.size()) bad();
        ++i;
        svg::Affine t;
        if (name == "matrix" && count == 6) {
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && (count == 1 || count == 2)) {
            t.e = v[0];
            t.f = count == 2 ? v[1] : 0;
        } else if (name == "scale" && (count == 1 || count == 2)) {
            t.a = v[0];
            t.d = count == 2 ? v[1] : v[0];
        } else if (name == "rotate" && (count == 1 || count == 3)) {
            const double r = v[0] * kPi / 180;
            const double cs = std::cos(r), sn = std::sin(r);
            t = {cs, sn, -sn, cs, 0, 0};
            if (count == 3) t = Multiply(Multiply({1, 0, 0, 1, v[1], v[2]}, t), {1, 0, 0, 1, -v[1], -v[2]});
        } else if (name == "skewX" && count == 1) {
            t.c = std::tan(v[0] * kPi / 180);
        } else if (name == "skewY" && count == 1) {
            t.b = std::tan(v[0] * kPi / 180);
        } else {
            bad();
        }
        result = Multiply(result, t);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Colours

struct NamedColour {
    const char* name;
    std::uint32_t rgb;
};

// The CSS colour keywords, sorted.
constexpr NamedColour kNamedColours[] = {
    {"aliceblue", 0xf0f8ff},
    {"antiquewhite", 0xfaebd7},
    {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff},
    {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},
    {"black", 0x000000},
    {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},
    {"blueviolet", 0x8a2be2},
    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},
    {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},
    {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c},
    {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc},
    {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},
    {"goldenrod", 0xdaa520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xadff2f},
    {"grey", 0x808080},
    {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},
    {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},
    {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3},
    {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00},
    {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a},
    {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},
    {"navajowhite", 0xffdead},
    {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},
    {"olive", 0x808000},
    {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},
    {"orangered", 0xff4500},
    {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},
    {"pink", 0xffc0cb},
    {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f},
    {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c},
    {"teal", 0x008080},
    {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},
    {"wheat", 0xf5deb3},
    {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},
    {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
};

int Hex(char c) {
    if (IsDigit(c)) return c - '0';
    c = Lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

// The arguments of rgb(), rgba(), hsl() and hsla(): numbers or percentages, by commas, spaces
// or a slash before the alpha.
bool ColourArguments(std::string_view s, double* v, bool* percent, int* count) {
    std::size_t i = 0;
    *count = 0;
    while (i < s.size() && IsSpace(s[i])) ++i;
    while (i < s.size()) {
        if (*count == 4) return false;
        if (ScanNumber(s, i, &v[*count]) != Scan::Ok) return false;
        percent[*count] = i < s.size() && s[i] == '%';
        if (percent[*count]) ++i;
        if (i < s.size() && s[i] == 'd' && s.substr(i, 3) == "deg") i += 3;
        ++*count;
        while (i < s.size() && IsSpace(s[i])) ++i;
        if (i < s.size() && (s[i] == ',' || s[i] == '/')) ++i;
        while (i < s.size() && IsSpace(s[i])) ++i;
    }
    return *count >= 3;
}

std::optional<std::uint32_t> ParseColour(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    if (s[0] == '#') {
        const std::string_view h = s.substr(1);
        int d[8];
        for (std::size_t i = 0; i < h.size() && i < 8; ++i)
            if ((d[i] = Hex(h[i])) < 0) return std::nullopt;
        if (h.size() == 3 || h.size() == 4)
            return static_cast<std::uint32_t>((d[0] * 17) << 16 | (d[1] * 17) << 8 | d[2] * 17);
        if (h.size() == 6 || h.size() == 8)
            return static_cast<std::uint32_t>((d[0] * 16 + d[1]) << 16 | (d[2] * 16 + d[3]) << 8 | (d[4] * 16 + d[5]));
        return std::nullopt;
    }
    const std::size_t open = s.find('(');
    if (open != std::string_view::npos) {
        if (s.back() != ')') return std::nullopt;
        const std::string function = LowerCopy(Trim(s.substr(0, open)));
        double v[4];
        bool percent[4];
        int count = 0;
        if (!ColourArguments(s.substr(open + 1, s.size() - open - 2), v, percent, &count)) return std::nullopt;
        if (function == "rgb" || function == "rgba") {
            std::uint8_t c[3];
            for (int k = 0; k < 3; ++k) c[k] = Channel(percent[k] ? v[k] * 2.55 : v[k]);
            return static_cast<std::uint32_t>(c[0] << 16 | c[1] << 8 | c[2]);
        }
        if (function == "hsl" || function == "hsla") {
            const double hue = std::fmod(std::fmod(v[0], 360) + 360, 360) / 60;
            const double sat = std::clamp(v[1] / 100, 0.0, 1.0), light = std::clamp(v[2] / 100, 0.0, 1.0);
            const double chroma = (1 - std::fabs(2 * light - 1)) * sat;
            const double x = chroma * (1 - std::fabs(std::fmod(hue, 2) - 1));
            double r = 0, g = 0, b = 0;
            if (hue < 1)
                r = chroma, g = x;
            else if (hue < 2)
                r = x, g = chroma;
            else if (hue < 3)
                g = chroma, b = x;
            else if (hue < 4)
                g = x, b = chroma;
            else if (hue < 5)
                r = x, b = chroma;
            else
                r = chroma, b = x;
            const double m = light - chroma / 2;
            return static_cast<std::uint32_t>(Channel((r + m) * 255) << 16 | Channel((g + m) * 255) << 8 |
                                              Channel((b + m) * 255));
        }
        return std::nullopt;
    }
    const std::string name = LowerCopy(s);
    const auto found = std::lower_bound(std::begin(kNamedColours), std::end(kNamedColours), name,
                                        [](const NamedColour& c, const std::string& n) { return c.name < n; });
    if (found != std::end(kNamedColours) && found->name == name) return found->rgb;
    return std::nullopt;
}

// A document colour as the writer keeps it: "gray v", "cmyk c m y k" or "rgb r g b".
std::optional<host::Colour> ParseExactColour(std::string_view s) {
    s = Trim(s);
    const std::size_t space = s.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view kind = s.substr(0, space);
    std::vector<double> v;
    if (!ParseNumberList(s.substr(space + 1), &v, 4)) return std::nullopt;
    host::Colour colour;
    const auto f = [&](std::size_t k) { return static_cast<float>(v[k]); };
    for (double x : v)
        if (!std::isfinite(static_cast<float>(x))) return std::nullopt;
    if (kind == "gray" && v.size() == 1) {
        colour.kind = host::ColourKind::Gray;
        colour.gray = f(0);
    } else if (kind == "cmyk" && v.size() == 4) {
        colour.kind = host::ColourKind::FourColour;
        colour.cyan = f(0), colour.magenta = f(1), colour.yellow = f(2), colour.black = f(3);
    } else if (kind == "rgb" && v.size() == 3) {
        colour.kind = host::ColourKind::Rgb;
        colour.red = f(0), colour.green = f(1), colour.blue = f(2);
    } else {
        return std::nullopt;
    }
    return colour;
}

// ---------------------------------------------------------------------------------------------
// JSON strings and flat objects, as the writer keeps tags and exact texts

void SkipJsonSpace(std::string_view s, std::size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
}

bool ParseJsonString(std::string_view s, std::size_t& i, std::u32string* out) {
    if (i >= s.size() || s[i] != '"') return false;
    ++i;
    const auto hex4 = [&](std::uint32_t* code) {
        if (i + 4 > s.size()) return false;
        *code = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = Hex(s[i++]);
            if (d < 0) return false;
            *code = *code << 4 | static_cast<std::uint32_t>(d);
        }
        return true;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '"') {
            ++i;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20) return false;
        if (c != '\\') {
            std::size_t end = i;
            while (end < s.size() && s[end] != '"' && s[end] != '\\' && static_cast<unsigned char>(s[end]) >= 0x20)
                ++end;
            *out += DecodeUtf8(s.substr(i, end - i));
            i = end;
            continue;
        }
        if (++i >= s.size()) return false;
        const char e = s[i++];
        switch (e) {
            case '"':
                *out += U'"';
                break;
            case '\\':
                *out += U'\\';
                break;
            case '/':
                *out += U'/';
                break;
            case 'b':
                *out += U'\b';
                break;
            case 'f':
                *out += U'\f';
                break;
            case 'n':
                *out += U'\n';
                break;
            case 'r':
                *out += U'\r';
                break;
            case 't':
                *out += U'\t';
                break;
            case 'u': {
                std::uint32_t code = 0;
                if (!hex4(&code)) return false;
                if (code >= 0xD800 && code < 0xDC00 && i + 1 < s.size() && s[i] == '\\' && s[i + 1] == 'u') {
                    const std::size_t back = i;
                    i += 2;
                    std::uint32_t low = 0;
                    if (!hex4(&low)) return false;
                    if (low >= 0xDC00 && low < 0xE000) {
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else {
                        i = back;
                    }
                }
                *out += (code >= 0xD800 && code < 0xE000) ? U'\uFFFD' : static_cast<char32_t>(code);
                break;
            }
            default:
                return false;
        }
    }
    return false;
}

std::optional<std::u32string> ParseJsonStringValue(std::string_view s) {
    std::size_t i = 0;
    std::u32string out;
    SkipJsonSpace(s, i);
    if (!ParseJsonString(s, i, &out)) return std::nullopt;
    SkipJsonSpace(s, i);
    if (i != s.size()) return std::nullopt;
    return out;
}

std::optional<std::map<std::string, std::string>> ParseJsonObject(std::string_view s) {
    std::map<std::string, std::string> object;
    std::size_t i = 0;
    SkipJsonSpace(s, i);
    if (i >= s.size() || s[i++] != '{') return std::nullopt;
    SkipJsonSpace(s, i);
    if (i < s.size() && s[i] == '}') {
        ++i;
    } else {
        while (true) {
            std::u32string key, value;
            SkipJsonSpace(s, i);
            if (!ParseJsonString(s, i, &key)) return std::nullopt;
            SkipJsonSpace(s, i);
            if (i >= s.size() || s[i++] != ':') return std::nullopt;
            SkipJsonSpace(s, i);
            if (!ParseJsonString(s, i, &value)) return std::nullopt;
            object[EncodeUtf8(key)] = EncodeUtf8(value);
            SkipJsonSpace(s, i);
            if (i < s.size() && s[i] == ',') {
                ++i;
                continue;
            }
            if (i < s.size() && s[i] == '}') {
                ++i;
                break;
            }
            return std::nullopt;
        }
    }
    SkipJsonSpace(s, i);
    if (i != s.size()) return std::nullopt;
    return object;
}

// ---------------------------------------------------------------------------------------------
// Elements and attributes

// The element's name without an "svg:" prefix; other prefixes are kept, so foreign elements
// match nothing.
std::string_view LocalName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    if (name.starts_with("svg:")) name.remove_prefix(4);
    return name;
}

std::string_view Attribute(const pugi::xml_node& node, const char* name) { return node.attribute(name).value(); }
bool HasAttribute(const pugi::xml_node& node, const char* name) { return !node.attribute(name).empty(); }

// ---------------------------------------------------------------------------------------------
// Style sheets: the simple selectors (type, class, id, universal, and their compounds) of the
// <style> elements. Other selectors and at-rules are skipped.

// Calls f(name, value) for each "name: value" of a declaration block, names in lower case,
// "!important" dropped.
template <typename F>
void ForEachDeclaration(std::string_view block, F&& f) {
    std::size_t i = 0;
    while (i < block.size()) {
        std::size_t end = i;
        char quote = 0;
        int depth = 0;
        for (; end < block.size(); ++end) {
            const char c = block[end];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                depth = std::max(depth - 1, 0);
            } else if (c == ';' && depth == 0) {
                break;
            }
        }
        const std::string_view declaration = block.substr(i, end - i);
        i = end + 1;
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = LowerCopy(Trim(declaration.substr(0, colon)));
        std::string_view value = Trim(declaration.substr(colon + 1));
        if (value.size() >= 10 && IEquals(Trim(value.substr(value.size() - 10)), "!important"))
            value = Trim(value.substr(0, value.size() - 10));
        const std::size_t bang = value.rfind('!');
        if (bang != std::string_view::npos && IEquals(Trim(value.substr(bang + 1)), "important"))
            value = Trim(value.substr(0, bang));
        if (!name.empty()) f(name, value);
    }
}

class StyleSheet {
public:
    bool Empty() const { return rules_.empty(); }

    void Add(std::string css, const pugi::xml_node& at) {
        texts_.push_back(std::move(css));
        const std::string_view s = texts_.back();
        std::size_t i = 0;
        while (i < s.size()) {
            while (i < s.size() && IsSpace(s[i])) ++i;
            if (i >= s.size()) break;
            if (s.compare(i, 2, "/*") == 0) {
                const std::size_t end = s.find("*/", i + 2);
                i = end == std::string_view::npos ? s.size() : end + 2;
                continue;
            }
            if (s.compare(i, 4, "<!--") == 0 || s.compare(i, 3, "-->") == 0) {
                i += s[i] == '<' ? 4 : 3;
                continue;
            }
            // The prelude up to '{' or, for statements like @import, ';'.
            std::size_t end = i;
            while (end < s.size() && s[end] != '{' && s[end] != ';') {
                if (s.compare(end, 2, "/*") == 0) {
                    const std::size_t close = s.find("*/", end + 2);
                    end = close == std::string_view::npos ? s.size() : close + 2;
                } else {
                    ++end;
                }
            }
            const std::string_view prelude = Trim(s.substr(i, end - i));
            if (end >= s.size()) break;
            if (s[end] == ';') {
                i = end + 1;
                continue;
            }
            // The block, nested blocks (of at-rules) included.
            std::size_t close = end + 1;
            int depth = 1;
            for (; close < s.size() && depth > 0; ++close) {
                if (s[close] == '{') ++depth;
                if (s[close] == '}') --depth;
            }
            const std::string_view block = s.substr(end + 1, (depth == 0 ? close - 1 : close) - end - 1);
            i = close;
            if (prelude.starts_with('@')) continue;
            AddRule(prelude, block, at);
        }
    }

    // Calls f(name, value) for the declarations that apply to the element, least specific first.
    template <typename F>
    void Apply(const pugi::xml_node& node, F&& f) {
        if (rules_.empty()) return;
        const std::string_view tag = LocalName(node);
        const std::string_view id = Attribute(node, "id");
        classes_.clear();
        std::string_view classList = Attribute(node, "class");
        while (!classList.empty()) {
            std::size_t start = 0;
            while (start < classList.size() && IsSpace(classList[start])) ++start;
            std::size_t end = start;
            while (end < classList.size() && !IsSpace(classList[end])) ++end;
            if (end > start) classes_.push_back(classList.substr(start, end - start));
            classList.remove_prefix(end);
        }
        matched_.clear();
        const auto consider = [&](const std::vector<std::size_t>& candidates) {
            for (std::size_t index : candidates) {
                if (++work_ > kMaxStyleWork) Fail("style sheet too complex for the document's size", node);
                if (Matches(rules_[index], tag, id)) matched_.push_back(index);
            }
        };
        const auto lookup = [&](const std::unordered_map<std::string, std::vector<std::size_t>>& map,
                                std::string_view key) {
            if (++work_ > kMaxStyleWork) Fail("style sheet too complex for the document's size", node);
            const auto found = map.find(std::string(key));
            if (found != map.end()) consider(found->second);
        };
        if (!id.empty()) lookup(byId_, id);
        for (std::size_t k = 0; k < classes_.size(); ++k)
            if (std::find(classes_.begin(), classes_.begin() + static_cast<std::ptrdiff_t>(k), classes_[k]) ==
                classes_.begin() + static_cast<std::ptrdiff_t>(k))
                lookup(byClass_, classes_[k]);
        lookup(byTag_, tag);
        consider(universal_);
        std::sort(matched_.begin(), matched_.end(), [this](std::size_t a, std::size_t b) {
            return rules_[a].specificity != rules_[b].specificity ? rules_[a].specificity < rules_[b].specificity
                                                                  : a < b;
        });
        for (std::size_t index : matched_)
            for (const auto& [name, value] : rules_[index].declarations) f(name, value);
    }

private:
    struct Rule {
        std::string tag;  // empty: any
        std::string id;
        std::vector<std::string> classes;
        int specificity = 0;
        std::vector<std::pair<std::string, std::string_view>> declarations;
    };

    void AddRule(std::string_view selectors, std::string_view block, const pugi::xml_node& at) {
        std::vector<std::pair<std::string, std::string_view>> declarations;
        ForEachDeclaration(
            block, [&](const std::string& name, std::string_view value) { declarations.emplace_back(name, value); });
        if (declarations.empty()) return;
        while (!selectors.empty()) {
            const std::size_t comma = selectors.find(',');
            const std::string_view one = Trim(selectors.substr(0, comma));
            selectors = comma == std::string_view::npos ? std::string_view{} : selectors.substr(comma + 1);
            Rule rule;
            if (!ParseSelector(one, &rule)) continue;
            if (rules_.size() >= kMaxStyleRules)
                Fail("style sheet has more than " + std::to_string(kMaxStyleRules) + " rules", at);
            rule.declarations = declarations;
            const std::size_t index = rules_.size();
            rules_.push_back(std::move(rule));
            const Rule& added = rules_.back();
            if (!added.id.empty())
                byId_[added.id].push_back(index);
            else if (!added.classes.empty())
                byClass_[added.classes.front()].push_back(index);
            else if (!added.tag.empty())
                byTag_[added.tag].push_back(index);
            else
                universal_.push_back(index);
        }
    }

    static bool NameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-' || c == '_' ||
               static_cast<unsigned char>(c) >= 0x80;
    }

    static bool ParseSelector(std::string_view s, Rule* rule) {
        if (s.empty()) return false;
        std::size_t i = 0;
        if (s[0] == '*') {
            i = 1;
        } else {
            while (i < s.size() && NameChar(s[i])) ++i;
            rule->tag = std::string(s.substr(0, i));
            if (rule->tag.starts_with("svg|")) rule->tag.erase(0, 4);
        }
        int ids = 0;
        while (i < s.size()) {
            const char kind = s[i++];
            std::size_t end = i;
            while (end < s.size() && NameChar(s[end])) ++end;
            if (end == i) return false;
            const std::string name(s.substr(i, end - i));
            i = end;
            if (kind == '.') {
                rule->classes.push_back(name);
            } else if (kind == '#' && ids == 0) {
                rule->id = name;
                ++ids;
            } else {
                return false;  // combinators, attributes, pseudo-classes
            }
        }
        rule->specificity = ids * 10000 + static_cast<int>(rule->classes.size()) * 100 + (rule->tag.empty() ? 0 : 1);
        return true;
    }

    bool Matches(const Rule& rule, std::string_view tag, std::string_view id) const {
        if (!rule.tag.empty() && rule.tag != tag) return false;
        if (!rule.id.empty() && rule.id != id) return false;
        for (const std::string& c : rule.classes)
            if (std::find(classes_.begin(), classes_.end(), c) == classes_.end()) return false;
        return true;
    }

    std::deque<std::string> texts_;  // the rules' values point into these
    std::vector<Rule> rules_;
    std::unordered_map<std::string, std::vector<std::size_t>> byId_, byClass_, byTag_;
    std::vector<std::size_t> universal_;
    std::vector<std::string_view> classes_;
    std::vector<std::size_t> matched_;
    std::size_t work_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Computed style

struct Paint {
    enum Kind : std::uint8_t { None, Colour } kind = None;
    std::uint32_t rgb = 0;
};

enum Property {
    kColor,
    kFontSize,  // before every property that may use em
    kFill,
    kFillRule,
    kStroke,
    kStrokeWidth,
    kLinecap,
    kLinejoin,
    kMiterlimit,
    kDasharray,
    kDashoffset,
    kVisibility,
    kDisplay,
    kFontFamily,
    kFontWeight,
    kFontStyle,
    kFontStretch,
    kLetterSpacing,
    kTextAnchor,
    kBaselineShift,
    kPropertyCount
};

constexpr std::string_view kPropertyNames[kPropertyCount] = {"color",
                                                             "font-size",
                                                             "fill",
                                                             "fill-rule",
                                                             "stroke",
                                                             "stroke-width",
                                                             "stroke-linecap",
                                                             "stroke-linejoin",
                                                             "stroke-miterlimit",
                                                             "stroke-dasharray",
                                                             "stroke-dashoffset",
                                                             "visibility",
                                                             "display",
                                                             "font-family",
                                                             "font-weight",
                                                             "font-style",
                                                             "font-stretch",
                                                             "letter-spacing",
                                                             "text-anchor",
                                                             "baseline-shift"};

int PropertyOf(std::string_view name) {
    for (int p = 0; p < kPropertyCount; ++p)
        if (kPropertyNames[p] == name) return p;
    return -1;
}

struct Style {
    std::uint32_t colour = 0;
    Paint fill{Paint::Colour, 0};
    bool evenOdd = false;
    Paint stroke;
    double strokeWidth = 1;  // user units
    host::LineCap cap = host::kButtCap;
    host::LineJoin join = host::kMiterJoin;
    double miterLimit = 4;
    std::vector<double> dashes;  // user units; empty: solid
    double dashOffset = 0;
    bool hidden = false;       // visibility, inherited
    bool displayNone = false;  // not inherited
    std::string_view fontFamily;
    double fontSize = 16;  // user units
    int fontWeight = 400;
    int fontStyle = 0;  // 0 normal, 1 italic, 2 oblique
    double fontStretch = 100;
    double letterSpacing = 0;  // user units
    host::Justification anchor = host::kJustifyLeft;
    double baselineShift = 0;  // user units, upwards; the sum over the element and its text ancestors
    bool preserveSpace = false;
};

struct Viewport {
    double width = kDefaultWidthPx, height = kDefaultHeightPx;  // user units
    double Diagonal() const { return std::sqrt((width * width + height * height) / 2); }
};

// A length of a property: a number with an optional unit, in user units.
bool ParseLength(std::string_view s, double fontSize, double percentBase, double* out) {
    s = Trim(s);
    std::size_t i = 0;
    double v = 0;
    if (ScanNumber(s, i, &v) != Scan::Ok) return false;
    const std::string unit = LowerCopy(s.substr(i));
    double factor = 0;
    if (unit.empty() || unit == "px")
        factor = 1;
    else if (unit == "pt")
        factor = 4.0 / 3;
    else if (unit == "pc")
        factor = 16;
    else if (unit == "mm")
        factor = 96 / 25.4;
    else if (unit == "cm")
        factor = 96 / 2.54;
    else if (unit == "in")
        factor = 96;
    else if (unit == "em")
        factor = fontSize;
    else if (unit == "ex")
        factor = fontSize / 2;
    else if (unit == "%")
        factor = percentBase / 100;
    else
        return false;
    *out = v * factor;
    return std::isfinite(*out);
}

// Applies one declaration; values that do not parse are ignored, as CSS does.
void ApplyProperty(int property, std::string_view value, Style& s, const Style& parent, const Viewport& viewport) {
    value = Trim(value);
    if (value == "inherit") {
        switch (property) {
            case kColor:
                s.colour = parent.colour;
                break;
            case kFontSize:
                s.fontSize = parent.fontSize;
                break;
            case kFill:
                s.fill = parent.fill;
                break;
            case kFillRule:
                s.evenOdd = parent.evenOdd;
                break;
            case kStroke:
                s.stroke = parent.stroke;
                break;
            case kStrokeWidth:
                s.strokeWidth = parent.strokeWidth;
                break;
            case kLinecap:
                s.cap = parent.cap;
                break;
            case kLinejoin:
                s.join = parent.join;
                break;
            case kMiterlimit:
                s.miterLimit = parent.miterLimit;
                break;
            case kDasharray:
                s.dashes = parent.dashes;
                break;
            case kDashoffset:
                s.dashOffset = parent.dashOffset;
                break;
            case kVisibility:
                s.hidden = parent.hidden;
                break;
            case kDisplay:
                s.displayNone = parent.displayNone;
                break;
            case kFontFamily:
                s.fontFamily = parent.fontFamily;
                break;
            case kFontWeight:
                s.fontWeight = parent.fontWeight;
                break;
            case kFontStyle:
                s.fontStyle = parent.fontStyle;
                break;
            case kFontStretch:
                s.fontStretch = parent.fontStretch;
                break;
            case kLetterSpacing:
                s.letterSpacing = parent.letterSpacing;
                break;
            case kTextAnchor:
                s.anchor = parent.anchor;
                break;
            case kBaselineShift:
                break;
        }
        return;
    }
    const auto paint = [&](Paint* target) {
        if (value == "none" || IEquals(value, "transparent")) {
            *target = {};
            return;
        }
        if (IEquals(value, "currentColor")) {
            *target = {Paint::Colour, s.colour};
            return;
        }
        if (value.starts_with("url(")) {
            // Gradients and patterns are not read: their fallback colour, else none.
            const std::size_t close = value.find(')');
            const std::string_view fallback =
                close == std::string_view::npos ? std::string_view{} : Trim(value.substr(close + 1));
            if (fallback.empty() || fallback == "none") {
                *target = {};
            } else if (IEquals(fallback, "currentColor")) {
                *target = {Paint::Colour, s.colour};
            } else if (const auto rgb = ParseColour(fallback)) {
                *target = {Paint::Colour, *rgb};
            }
            return;
        }
        if (const auto rgb = ParseColour(value)) *target = {Paint::Colour, *rgb};
    };
    double v = 0;
    switch (property) {
        case kColor:
            if (const auto rgb = ParseColour(value)) s.colour = *rgb;
            break;
        case kFontSize: {
            static constexpr std::pair<std::string_view, double> kKeywords[] = {
                {"xx-small", 9}, {"x-small", 10}, {"small", 13},   {"medium", 16},
                {"large", 18},   {"x-large", 24}, {"xx-large", 32}};
            for (const auto& [name, px] : kKeywords)
                if (value == name) s.fontSize = px;
            if (value == "smaller") s.fontSize = parent.fontSize / 1.2;
            if (value == "larger") s.fontSize = parent.fontSize * 1.2;
            if (ParseLength(value, parent.fontSize, parent.fontSize, &v) && v >= 0) s.fontSize = v;
            break;
        }
        case kFill:
            paint(&s.fill);
            break;
        case kStroke:
            paint(&s.stroke);
            break;
        case kFillRule:
            if (value == "evenodd") s.evenOdd = true;
            if (value == "nonzero") s.evenOdd = false;
            break;
        case kStrokeWidth:
            if (ParseLength(value, s.fontSize, viewport.Diagonal(), &v) && v >= 0) s.strokeWidth = v;
            break;
        case kLinecap:
            if (value == "butt") s.cap = host::kButtCap;
            if (value == "round") s.cap = host::kRoundCap;
            if (value == "square") s.cap = host::kProjectingCap;
            break;
        case kLinejoin:
            if (value == "miter" || value == "miter-clip" || value == "arcs") s.join = host::kMiterJoin;
            if (value == "round") s.join = host::kRoundJoin;
            if (value == "bevel") s.join = host::kBevelJoin;
            break;
        case kMiterlimit: {
            double limit = 0;
            if (ParseNumber(value, &limit) && limit >= 1) s.miterLimit = limit;
            break;
        }
        case kDasharray: {
            if (value == "none") {
                s.dashes.clear();
                break;
            }
            std::vector<double> dashes;
            std::string_view rest = value;
            bool ok = true;
            while (ok && !(rest = Trim(rest)).empty()) {
                std::size_t end = 0;
                while (end < rest.size() && rest[end] != ',' && !IsSpace(rest[end])) ++end;
                double length = 0;
                ok = dashes.size() < 64 && ParseLength(rest.substr(0, end), s.fontSize, viewport.Diagonal(), &length) &&
                     length >= 0;
                dashes.push_back(length);
                rest.remove_prefix(end);
                rest = Trim(rest);
                if (!rest.empty() && rest[0] == ',') rest.remove_prefix(1);
            }
            if (ok) s.dashes = std::move(dashes);
            break;
        }
        case kDashoffset:
            if (ParseLength(value, s.fontSize, viewport.Diagonal(), &v)) s.dashOffset = v;
            break;
        case kVisibility:
            if (value == "visible") s.hidden = false;
            if (value == "hidden" || value == "collapse") s.hidden = true;
            break;
        case kDisplay:
            s.displayNone = value == "none";
            break;
        case kFontFamily:
            if (!value.empty()) s.fontFamily = value;
            break;
        case kFontWeight:
            if (value == "normal")
                s.fontWeight = 400;
            else if (value == "bold")
                s.fontWeight = 700;
            else if (value == "bolder")
                s.fontWeight = parent.fontWeight < 350 ? 400 : parent.fontWeight < 550 ? 700 : 900;
            else if (value == "lighter")
                s.fontWeight = parent.fontWeight < 550 ? 100 : parent.fontWeight < 750 ? 400 : 700;
            else if (ParseNumber(value, &v) && v >= 1 && v <= 1000)
                s.fontWeight = static_cast<int>(v);
            break;
        case kFontStyle:
            if (value == "normal") s.fontStyle = 0;
            if (value == "italic") s.fontStyle = 1;
            if (value.starts_with("oblique")) s.fontStyle = 2;
            break;
        case kFontStretch: {
            static constexpr std::pair<std::string_view, double> kKeywords[] = {
                {"ultra-condensed", 50},  {"extra-condensed", 62.5}, {"condensed", 75},
                {"semi-condensed", 87.5}, {"normal", 100},           {"semi-expanded", 112.5},
                {"expanded", 125},        {"extra-expanded", 150},   {"ultra-expanded", 200}};
            for (const auto& [name, percent] : kKeywords)
                if (value == name) s.fontStretch = percent;
            if (value.ends_with('%') && ParseNumber(value.substr(0, value.size() - 1), &v) && v > 0) s.fontStretch = v;
            break;
        }
        case kLetterSpacing:
            if (value == "normal")
                s.letterSpacing = 0;
            else if (ParseLength(value, s.fontSize, s.fontSize, &v))
                s.letterSpacing = v;
            break;
        case kTextAnchor:
            if (value == "start") s.anchor = host::kJustifyLeft;
            if (value == "middle") s.anchor = host::kJustifyCentre;
            if (value == "end") s.anchor = host::kJustifyRight;
            break;
        case kBaselineShift:
            if (value == "baseline")
                s.baselineShift = parent.baselineShift;
            else if (value == "sub")
                s.baselineShift = parent.baselineShift - s.fontSize / 3;
            else if (value == "super")
                s.baselineShift = parent.baselineShift + s.fontSize / 3;
            else if (ParseLength(value, s.fontSize, s.fontSize, &v))
                s.baselineShift = parent.baselineShift + v;
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Fonts: the face a text names, by its exact name, else by family, weight, style and width.

class FontMatcher {
public:
    explicit FontMatcher(const FontCatalogue& fonts) : fonts_(fonts) {}

    std::int32_t Find(std::string_view exact, std::string_view families, int weight, int style, double stretch) {
        std::string key;
        key.append(exact).append(1, '\0').append(families).append(1, '\0');
        key += std::to_string(weight) + "/" + std::to_string(style) + "/" + std::to_string(stretch);
        if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
        const std::int32_t face = Match(exact, families, weight, style, stretch);
        if (cache_.size() > 10'000) cache_.clear();
        cache_.emplace(std::move(key), face);
        return face;
    }

private:
    struct Info {
        std::vector<std::string> families;  // lower case
        double weight = 400;
        int style = 0;
        double stretch = 100;
    };

    void Load() {
        if (!info_.empty() || fonts_.Count() == 0) return;
        info_.resize(static_cast<std::size_t>(fonts_.Count()));
        for (std::int32_t i = 0; i < fonts_.Count(); ++i) {
            Info& info = info_[static_cast<std::size_t>(i)];
            info.families.push_back(LowerCopy(fonts_.Face(i)->family));
            const FcPattern* pattern = fonts_.Pattern(i);
            if (pattern == nullptr) continue;
            FcPattern* p = const_cast<FcPattern*>(pattern);
            FcChar8* family = nullptr;
            for (int k = 0; FcPatternGetString(p, FC_FAMILY, k, &family) == FcResultMatch; ++k)
                info.families.push_back(LowerCopy(reinterpret_cast<const char*>(family)));
            double value = 0;
            if (FcPatternGetDouble(p, FC_WEIGHT, 0, &value) == FcResultMatch)
                info.weight = FcWeightToOpenTypeDouble(value);
            int integer = 0;
            if (FcPatternGetInteger(p, FC_SLANT, 0, &integer) == FcResultMatch)
                info.style = integer >= FC_SLANT_OBLIQUE ? 2 : integer >= FC_SLANT_ITALIC ? 1 : 0;
            if (FcPatternGetInteger(p, FC_WIDTH, 0, &integer) == FcResultMatch) info.stretch = integer;
        }
    }

    static std::vector<std::string> Families(std::string_view list) {
        std::vector<std::string> names;
        while (!list.empty()) {
            std::size_t end = 0;
            char quote = 0;
            for (; end < list.size(); ++end) {
                if (quote) {
                    if (list[end] == quote) quote = 0;
                } else if (list[end] == '"' || list[end] == '\'') {
                    quote = list[end];
                } else if (list[end] == ',') {
                    break;
                }
            }
            std::string_view name = Trim(list.substr(0, end));
            list.remove_prefix(std::min(end + 1, list.size()));
            if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
                name = name.substr(1, name.size() - 2);
            std::string unescaped;
            for (std::size_t i = 0; i < name.size(); ++i) {
                if (name[i] == '\\' && i + 1 < name.size()) ++i;
                unescaped += Lower(name[i]);
            }
            // Runs of spaces in an unquoted name count as one.
            std::string collapsed;
            for (char c : unescaped)
                if (!(IsSpace(c) && (collapsed.empty() || collapsed.back() == ' '))) collapsed += IsSpace(c) ? ' ' : c;
            if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
            if (!collapsed.empty()) names.push_back(std::move(collapsed));
        }
        return names;
    }

    std::int32_t Match(std::string_view exact, std::string_view familyList, int weight, int style, double stretch) {
        Load();
        const std::vector<std::string> families = Families(familyList);
        const auto hasFamily = [&](const Info& info, const std::string& family) {
            return std::find(info.families.begin(), info.families.end(), family) != info.families.end();
        };
        if (!exact.empty()) {
            const std::int32_t face = fonts_.Find(exact);
            if (face >= 0) {
                const Info& info = info_[static_cast<std::size_t>(face)];
                if (families.empty() || std::any_of(families.begin(), families.end(),
                                                    [&](const std::string& f) { return hasFamily(info, f); }))
                    return face;
            }
        }
        // CSS matching, simplified: style first, then width, then weight.
        const auto best = [&](const std::string& family) {
            std::int32_t found = -1;
            double bestScore = 0;
            for (std::size_t i = 0; i < info_.size(); ++i) {
                const Info& info = info_[i];
                if (!hasFamily(info, family)) continue;
                double stylePenalty = 0;
                if (info.style != style) stylePenalty = (style != 0 && info.style != 0) ? 1 : style != 0 ? 2 : 3;
                const double score =
                    stylePenalty * 1e6 + std::fabs(info.stretch - stretch) * 1e3 + std::fabs(info.weight - weight);
                if (found < 0 || score < bestScore) {
                    found = static_cast<std::int32_t>(i);
                    bestScore = score;
                }
            }
            return found;
        };
        for (const std::string& family : families)
            if (const std::int32_t face = best(family); face >= 0) return face;
        // No family is installed: the default face's family, in the weight and style asked for.
        const std::int32_t fallback = std::max(fonts_.DefaultFace(), 0);
        const std::int32_t styled = best(info_[static_cast<std::size_t>(fallback)].families.front());
        return styled >= 0 ? styled : fallback;
    }

    const FontCatalogue& fonts_;
    std::vector<Info> info_;
    std::unordered_map<std::string, std::int32_t> cache_;
};

// ---------------------------------------------------------------------------------------------
// The reader

// A piece of a text's characters with the style of the element that holds it.
struct Chunk {
    std::u32string chars;
    Style style;
    pugi::xml_node owner;  // the text or tspan the characters belong to
    double rise = 0;       // user units, upwards, from dy
    bool exact = false;    // from data-text-json: no white space processing
};

struct TextLine {
    double x = 0, y = 0;
    host::Justification anchor = host::kJustifyLeft;
    std::vector<Chunk> chunks;
    std::size_t length = 0;
};

struct Context {
    svg::Affine ctm;  // user units to SVG points (y down)
    const Style* style = nullptr;
    Viewport viewport;
};

class Reader {
public:
    Reader(std::string_view text, const TextLayout& layout) : text_(text), layout_(layout), fonts_(layout.Fonts()) {}

    std::unique_ptr<Document> Read() {
        pugi::xml_document xml;
        // The document type is kept as a node only so that entity declarations can be refused;
        // pugixml never expands entities.
        const unsigned options = (pugi::parse_default | pugi::parse_doctype) & ~pugi::parse_wnorm_attribute;
        const pugi::xml_parse_result parsed = xml.load_buffer(text_.data(), text_.size(), options, pugi::encoding_auto);
        if (!parsed) {
            // An error in the last construct, with no tag end after it, is where the file stops.
            const std::size_t at =
                std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)), text_.size());
            if (parsed.status != pugi::status_no_document_element && text_.find('>', at) == std::string_view::npos)
                Fail("the file ends in the middle of its elements (truncated?)", parsed.offset);
            std::string description = parsed.description();
            if (!description.empty()) description[0] = Lower(description[0]);
            Fail("not well-formed XML: " + description, parsed.offset);
        }
        pugi::xml_node root;
        for (pugi::xml_node node : xml.children()) {
            if (node.type() == pugi::node_doctype &&
                std::string_view(node.value()).find("<!ENTITY") != std::string_view::npos)
                Fail("entity declarations are not supported", node);
            if (node.type() == pugi::node_element && root.empty()) root = node;
        }
        if (root.empty()) Fail("no root element");
        if (LocalName(root) != "svg") Fail("not an SVG file: the root element is " + Valid(Quote(root.name())), root);

        CollectStyleSheets(root);

        // The page and the map from user units to points.
        Style rootStyle;
        Viewport viewport;
        svg::Affine ctm;
        double width = 0, height = 0;
        PageGeometry(root, &width, &height, &ctm, &viewport);
        height_ = height;
        std::int32_t model = host::kDocumentRgb;
        const std::string_view modelName = Attribute(root, "data-colour-model");
        if (modelName == "gray") model = host::kDocumentGray;
        if (modelName == "cmyk") model = host::kDocumentCmyk;
        document_ = std::make_unique<Document>(layout_, model, static_cast<float>(width), static_cast<float>(height));

        const Style style = ComputeStyle(root, rootStyle, viewport);
        Context context{ctm, &style, viewport};
        if (HasAttribute(root, "transform"))
            context.ctm = Multiply(ctm, ParseTransform(Attribute(root, "transform"), root));

        // Layers from the bottom up; art outside layers goes into layers of its own.
        Layer* loose = nullptr;
        Layer* current = nullptr;
        for (pugi::xml_node child : root.children()) {
            if (child.type() != pugi::node_element) continue;
            if (IsLayer(child)) {
                Layer* layer = NextLayer();
                loose = nullptr;
                if (ReadLayer(child, context, layer)) current = layer;
            } else if (Renders(child)) {
                if (loose == nullptr) loose = NextLayer();
                Walk(child, context, loose->group, 1);
            }
        }
        if (current != nullptr) document_->SetCurrentLayer(current);
        return std::move(document_);
    }

    int LineOf(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        const std::size_t end = std::min(static_cast<std::size_t>(offset), text_.size());
        return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    }

private:
    // ----- Page

    // A size of the outermost svg in points; *given is false when it is missing and *percent when
    // it is a share of a container there is none of.
    double RootLength(const pugi::xml_node& root, const char* name, bool* given, bool* percent) {
        *given = false;
        const std::string_view value = Trim(Attribute(root, name));
        *percent = value.ends_with('%');
        if (value.empty() || value == "auto" || *percent) return 0;
        std::size_t i = 0;
        double v = 0;
        if (ScanNumber(value, i, &v) != Scan::Ok) Fail(std::string("bad ") + name + " " + Quote(value), root);
        const std::string unit = LowerCopy(value.substr(i));
        double points = 0;
        if (unit.empty() || unit == "px")
            points = v * kPxToPt;
        else if (unit == "pt")
            points = v;
        else if (unit == "pc")
            points = v * 12;
        else if (unit == "mm")
            points = v * 72 / 25.4;
        else if (unit == "cm")
            points = v * 72 / 2.54;
        else if (unit == "in")
            points = v * 72;
        else if (unit == "em")
            points = v * 12;
        else if (unit == "ex")
            points = v * 6;
        else
            Fail(std::string("bad ") + name + " " + Quote(value), root);
        if (!(points >= 0) || !std::isfinite(static_cast<float>(points)))
            Fail(std::string("bad ") + name + " " + Quote(value), root);
        *given = static_cast<float>(points) > 0;  // a page without area takes the size it would have without one
        return points;
    }

    // The map from a viewBox onto a viewport of `width` by `height` (any units).
    static svg::Affine ViewBoxMap(const double box[4], std::string_view aspect, double width, double height) {
        double sx = width / box[2], sy = height / box[3];
        aspect = Trim(aspect);
        if (aspect.starts_with("defer")) aspect = Trim(aspect.substr(5));
        double tx = 0, ty = 0;
        if (!aspect.starts_with("none")) {
            const bool slice = aspect.find("slice") != std::string_view::npos;
            const double s = slice ? std::max(sx, sy) : std::min(sx, sy);
            sx = sy = s;
            const std::string_view align = aspect.empty() ? std::string_view("xMidYMid") : aspect.substr(0, 8);
            const double freeX = width - box[2] * s, freeY = height - box[3] * s;
            if (align.starts_with("xMid")) tx = freeX / 2;
            if (align.starts_with("xMax")) tx = freeX;
            if (align.ends_with("YMid")) ty = freeY / 2;
            if (align.ends_with("YMax")) ty = freeY;
        }
        return {sx, 0, 0, sy, tx - box[0] * sx, ty - box[1] * sy};
    }

    bool ViewBox(const pugi::xml_node& node, double box[4]) {
        const std::string_view value = Attribute(node, "viewBox");
        if (Trim(value).empty()) return false;
        std::vector<double> v;
        if (!ParseNumberList(value, &v, 4) || v.size() != 4 || !(v[2] > 0) || !(v[3] > 0))
            Fail("bad viewBox " + Quote(value), node);
        std::copy(v.begin(), v.end(), box);
        return true;
    }

    void PageGeometry(const pugi::xml_node& root, double* width, double* height, svg::Affine* ctm, Viewport* viewport) {
        bool hasWidth = false, hasHeight = false, widthPercent = false, heightPercent = false;
        double w = RootLength(root, "width", &hasWidth, &widthPercent);
        double h = RootLength(root, "height", &hasHeight, &heightPercent);
        double box[4];
        const bool hasBox = ViewBox(root, box);
        if (hasBox) {
            // A missing size keeps the view box's proportions; a percentage takes its size.
            if (!hasWidth && hasHeight && !widthPercent)
                w = h * box[2] / box[3];
            else if (!hasWidth)
                w = box[2] * kPxToPt;
            if (!hasHeight && hasWidth && !heightPercent)
                h = w * box[3] / box[2];
            else if (!hasHeight)
                h = box[3] * kPxToPt;
            *ctm = ViewBoxMap(box, Attribute(root, "preserveAspectRatio"), w, h);
            *viewport = {box[2], box[3]};
        } else {
            if (!hasWidth) w = kDefaultWidthPx * kPxToPt;
            if (!hasHeight) h = kDefaultHeightPx * kPxToPt;
            *ctm = {kPxToPt, 0, 0, kPxToPt, 0, 0};
            *viewport = {w / kPxToPt, h / kPxToPt};
        }
        if (!std::isfinite(static_cast<float>(w)) || !std::isfinite(static_cast<float>(h)))
            Fail("page size out of range", root);
        *width = w;
        *height = h;
    }

    // ----- Style

    void CollectStyleSheets(const pugi::xml_node& root) {
        std::vector<pugi::xml_node> stack{root};
        while (!stack.empty()) {
            const pugi::xml_node node = stack.back();
            stack.pop_back();
            if (LocalName(node) == "style") {
                const std::string_view type = Attribute(node, "type");
                if (!type.empty() && type != "text/css") continue;
                std::string css;
                for (pugi::xml_node part : node.children())
                    if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) css += part.value();
                sheet_.Add(std::move(css), node);
                continue;
            }
            for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
                if (child.type() == pugi::node_element) stack.push_back(child);
        }
    }

    Style ComputeStyle(const pugi::xml_node& node, const Style& parent, const Viewport& viewport) {
        std::array<std::string_view, kPropertyCount> values{};
        std::array<bool, kPropertyCount> given{};
        const auto set = [&](std::string_view name, std::string_view value) {
            const int p = PropertyOf(name);
            if (p >= 0) {
                values[static_cast<std::size_t>(p)] = value;
                given[static_cast<std::size_t>(p)] = true;
            }
        };
        for (pugi::xml_attribute attribute : node.attributes()) set(attribute.name(), attribute.value());
        sheet_.Apply(node, set);
        if (HasAttribute(node, "style")) ForEachDeclaration(Attribute(node, "style"), set);

        Style s = parent;
        s.displayNone = false;
        const std::string_view space = Attribute(node, "xml:space");
        if (space == "preserve") s.preserveSpace = true;
        if (space == "default") s.preserveSpace = false;
        for (int p = 0; p < kPropertyCount; ++p)
            if (given[static_cast<std::size_t>(p)])
                ApplyProperty(p, values[static_cast<std::size_t>(p)], s, parent, viewport);
        return s;
    }

    // ----- Structure

    static bool IsLayer(const pugi::xml_node& node) {
        return LocalName(node) == "g" &&
               (HasAttribute(node, "data-layer") || Attribute(node, "inkscape:groupmode") == "layer");
    }

    static bool Renders(const pugi::xml_node& node) {
        static constexpr std::string_view kRendered[] = {"g",      "a",       "svg",  "switch",   "path",    "rect",
                                                         "circle", "ellipse", "line", "polyline", "polygon", "text"};
        const std::string_view name = LocalName(node);
        return std::find(std::begin(kRendered), std::end(kRendered), name) != std::end(kRendered);
    }

    Layer* NextLayer() {
        if (!usedFirstLayer_) {
            usedFirstLayer_ = true;
            return document_->Layers().front().get();
        }
        return document_->InsertLayer(nullptr, host::PaintOrder::Above);
    }

    Art* NewArt(host::ArtKind kind, Art* parent, const pugi::xml_node& node) {
        if (++artCount_ > kSvgMaxArt) Fail("more than " + std::to_string(kSvgMaxArt) + " objects", node);
        return document_->NewArt(kind, host::PaintOrder::InsideOnTop, parent);
    }

    // A string a data- attribute holds, exact from its "-json" twin while that still matches.
    static std::string ExactString(const pugi::xml_node& node, const std::string& name) {
        const std::string_view shown = Attribute(node, name.c_str());
        const std::string twin = name + "-json";
        if (HasAttribute(node, twin.c_str())) {
            if (const auto exact = ParseJsonStringValue(Attribute(node, twin.c_str())))
                if (svg::AttributeText(*exact) == shown) return EncodeUtf8(*exact);
        }
        return Valid(shown);
    }

    static void ReadArtAttributes(const pugi::xml_node& node, Art* art, bool layerGroup) {
        if (HasAttribute(node, "data-name")) {
            art->name = ExactString(node, "data-name");
            art->named = true;
        } else if (!layerGroup && HasAttribute(node, "inkscape:label")) {
            art->name = Valid(Attribute(node, "inkscape:label"));
            art->named = true;
        }
        if (HasAttribute(node, "data-tags"))
            if (auto tags = ParseJsonObject(Attribute(node, "data-tags"))) art->tags = std::move(*tags);
        art->locked = Attribute(node, "data-locked") == "true" ||
                      (!layerGroup && Attribute(node, "sodipodi:insensitive") == "true");
    }

    // Returns true when the layer is the current one.
    bool ReadLayer(const pugi::xml_node& node, const Context& parent, Layer* layer) {
        Style style = ComputeStyle(node, *parent.style, parent.viewport);
        layer->visible = !style.displayNone && !style.hidden;
        style.hidden = false;  // the layer hides its art, the art itself is shown
        if (HasAttribute(node, "data-layer")) {
            layer->title = ExactString(node, "data-layer");
            const std::string_view label = Attribute(node, "inkscape:label");
            if (HasAttribute(node, "inkscape:label") && label != Attribute(node, "data-layer"))
                layer->title = Valid(label);
        } else if (HasAttribute(node, "inkscape:label")) {
            layer->title = Valid(Attribute(node, "inkscape:label"));
        }
        layer->editable =
            !(Attribute(node, "data-layer-locked") == "true" || Attribute(node, "sodipodi:insensitive") == "true");
        if (HasAttribute(node, "data-layer-colour")) {
            std::vector<double> v;
            if (ParseNumberList(Attribute(node, "data-layer-colour"), &v, 3) && v.size() == 3 &&
                std::all_of(v.begin(), v.end(), [](double x) { return x >= 0 && x <= 65535 && x == std::floor(x); }))
                layer->colour = {static_cast<std::uint16_t>(v[0]), static_cast<std::uint16_t>(v[1]),
                                 static_cast<std::uint16_t>(v[2])};
        }
        ReadArtAttributes(node, layer->group, true);
        Context context{parent.ctm, &style, parent.viewport};
        if (HasAttribute(node, "transform"))
            context.ctm = Multiply(parent.ctm, ParseTransform(Attribute(node, "transform"), node));
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element) Walk(child, context, layer->group, 2);
        return Attribute(node, "data-current") == "true";
    }

    void Walk(const pugi::xml_node& node, const Context& parent, Art* group, int depth) {
        if (depth > kSvgMaxDepth) Fail("elements nested more than " + std::to_string(kSvgMaxDepth) + " deep", node);
        if (!Renders(node)) return;
        const std::string_view name = LocalName(node);
        const Style style = ComputeStyle(node, *parent.style, parent.viewport);
        if (style.displayNone) return;
        Context context{parent.ctm, &style, parent.viewport};
        if (HasAttribute(node, "transform"))
            context.ctm = Multiply(parent.ctm, ParseTransform(Attribute(node, "transform"), node));

        if (name == "g" || name == "a" || name == "svg" || name == "switch") {
            if (name == "svg") NestedViewport(node, &context);
            Art* inner = NewArt(host::ArtKind::Group, group, node);
            ReadArtAttributes(node, inner, false);
            for (pugi::xml_node child : node.children()) {
                if (child.type() != pugi::node_element) continue;
                if (name == "switch" && !Chosen(child)) continue;
                Walk(child, context, inner, depth + 1);
                if (name == "switch") break;
            }
            return;
        }
        if (style.hidden) return;
        if (name == "text") {
            ReadText(node, context, group, depth);
            return;
        }
        ReadShape(node, name, context, group);
    }

    // The child of a <switch> that is shown: the first whose conditions hold. No extension is
    // supported; every language is taken.
    static bool Chosen(const pugi::xml_node& node) {
        return Renders(node) && Trim(Attribute(node, "requiredExtensions")).empty();
    }

    void NestedViewport(const pugi::xml_node& node, Context* context) {
        const double x = GeometryLength(node, "x", context->viewport.width, context->style->fontSize, 0);
        const double y = GeometryLength(node, "y", context->viewport.height, context->style->fontSize, 0);
        const double w =
            GeometryLength(node, "width", context->viewport.width, context->style->fontSize, context->viewport.width);
        const double h = GeometryLength(node, "height", context->viewport.height, context->style->fontSize,
                                        context->viewport.height);
        svg::Affine map{1, 0, 0, 1, x, y};
        double box[4];
        if (ViewBox(node, box) && w > 0 && h > 0) {
            map = Multiply(map, ViewBoxMap(box, Attribute(node, "preserveAspectRatio"), w, h));
            context->viewport = {box[2], box[3]};
        } else {
            context->viewport = {w, h};
        }
        context->ctm = Multiply(context->ctm, map);
    }

    // ----- Geometry attributes: malformed values are errors.

    double GeometryLength(const pugi::xml_node& node, const char* name, double percentBase, double fontSize,
                          double fallback) {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (attribute.empty()) return fallback;
        const std::string_view value = attribute.value();
        if (Trim(value) == "auto") return fallback;
        double v = 0;
        if (!ParseLength(value, fontSize, percentBase, &v))
            Fail(std::string("bad number ") + Quote(value) + " in " + name, node);
        return v;
    }

    // The first of a list of lengths (text x and y), if any.
    std::optional<double> FirstLength(const pugi::xml_node& node, const char* name, double percentBase,
                                      double fontSize) {
        std::string_view value = Trim(Attribute(node, name));
        if (value.empty()) return std::nullopt;
        std::size_t end = 0;
        while (end < value.size() && value[end] != ',' && !IsSpace(value[end])) ++end;
        value = value.substr(0, end);
        double v = 0;
        if (!ParseLength(value, fontSize, percentBase, &v))
            Fail(std::string("bad number ") + Quote(value) + " in " + name, node);
        return v;
    }

    // ----- Shapes

    static svg::Anchor Corner(double x, double y) { return {{x, y}, {x, y}, {x, y}}; }

    // The four anchors of an ellipse, with the controls of its quarters.
    static void Ellipse(double cx, double cy, double rx, double ry, std::vector<svg::Anchor>* anchors) {
        constexpr double k = 0.5522847498307936;  // 4/3·(√2 − 1)
        // Right, bottom, left, top: clockwise on the screen, as SVG draws circles.
        anchors->push_back({{cx + rx, cy}, {cx + rx, cy - k * ry}, {cx + rx, cy + k * ry}});
        anchors->push_back({{cx, cy + ry}, {cx + k * rx, cy + ry}, {cx - k * rx, cy + ry}});
        anchors->push_back({{cx - rx, cy}, {cx - rx, cy + k * ry}, {cx - rx, cy - k * ry}});
        anchors->push_back({{cx, cy - ry}, {cx - k * rx, cy - ry}, {cx + k * rx, cy - ry}});
    }

    void ReadShape(const pugi::xml_node& node, std::string_view name, const Context& context, Art* group) {
        const Viewport& vp = context.viewport;
        const double em = context.style->fontSize;
        const double diagonal = vp.Diagonal();
        std::vector<svg::Subpath> subpaths;
        const auto negative = [&](const char* what) {
            Fail(std::string("negative ") + what + " in <" + std::string(name) + ">", node);
        };
        if (name == "path") {
            // A path saved by the host keeps its exact anchors beside the path data shown.
            if (HasAttribute(node, "data-d") && IsIdentity(context.ctm) && ExactPath(node, context, group)) return;
            std::string error;
            if (!svg::ParsePathData(Attribute(node, "d"),
                                    std::min(kSvgMaxSegments - segmentCount_, std::size_t{1} << 30), &subpaths, &error))
                Fail(error, node);
        } else if (name == "rect") {
            const double x = GeometryLength(node, "x", vp.width, em, 0),
                         y = GeometryLength(node, "y", vp.height, em, 0);
            const double w = GeometryLength(node, "width", vp.width, em, 0),
                         h = GeometryLength(node, "height", vp.height, em, 0);
            if (w < 0) negative("width");
            if (h < 0) negative("height");
            if (w == 0 || h == 0) return;
            double rx = GeometryLength(node, "rx", vp.width, em, -1),
                   ry = GeometryLength(node, "ry", vp.height, em, -1);
            if (rx < 0 && HasAttribute(node, "rx") && Trim(Attribute(node, "rx")) != "auto") negative("rx");
            if (ry < 0 && HasAttribute(node, "ry") && Trim(Attribute(node, "ry")) != "auto") negative("ry");
            if (rx < 0) rx = ry;
            if (ry < 0) ry = rx;
            rx = std::clamp(rx, 0.0, w / 2);
            ry = std::clamp(ry, 0.0, h / 2);
            svg::Subpath rect;
            rect.closed = true;
            if (rx == 0 || ry == 0) {
                rect.anchors = {Corner(x, y), Corner(x + w, y), Corner(x + w, y + h), Corner(x, y + h)};
            } else {
                constexpr double k = 0.5522847498307936;
                const double kx = k * rx, ky = k * ry;
                auto& a = rect.anchors;
                a.push_back({{x + rx, y}, {x + rx - kx, y}, {x + rx, y}});
                a.push_back({{x + w - rx, y}, {x + w - rx, y}, {x + w - rx + kx, y}});
                a.push_back({{x + w, y + ry}, {x + w, y + ry - ky}, {x + w, y + ry}});
                a.push_back({{x + w, y + h - ry}, {x + w, y + h - ry}, {x + w, y + h - ry + ky}});
                a.push_back({{x + w - rx, y + h}, {x + w - rx + kx, y + h}, {x + w - rx, y + h}});
                a.push_back({{x + rx, y + h}, {x + rx, y + h}, {x + rx - kx, y + h}});
                a.push_back({{x, y + h - ry}, {x, y + h - ry + ky}, {x, y + h - ry}});
                a.push_back({{x, y + ry}, {x, y + ry}, {x, y + ry - ky}});
                // Where a side has no straight part, its two anchors are one.
                std::vector<svg::Anchor> merged;
                for (const svg::Anchor& anchor : a) {
                    if (!merged.empty() && merged.back().p.x == anchor.p.x && merged.back().p.y == anchor.p.y) {
                        merged.back().out = anchor.out;
                    } else {
                        merged.push_back(anchor);
                    }
                }
                if (merged.size() > 1 && merged.front().p.x == merged.back().p.x &&
                    merged.front().p.y == merged.back().p.y) {
                    merged.front().in = merged.back().in;
                    merged.pop_back();
                }
                a = std::move(merged);
            }
            subpaths.push_back(std::move(rect));
        } else if (name == "circle" || name == "ellipse") {
            const double cx = GeometryLength(node, "cx", vp.width, em, 0),
                         cy = GeometryLength(node, "cy", vp.height, em, 0);
            double rx = 0, ry = 0;
            if (name == "circle") {
                rx = ry = GeometryLength(node, "r", diagonal, em, 0);
                if (rx < 0) negative("r");
            } else {
                rx = GeometryLength(node, "rx", vp.width, em, -1);
                ry = GeometryLength(node, "ry", vp.height, em, -1);
                if (rx < 0 && ry < 0) return;
                if (rx < 0) rx = ry;  // "auto"
                if (ry < 0) ry = rx;
            }
            if (rx == 0 || ry == 0) return;
            svg::Subpath ellipse;
            ellipse.closed = true;
            Ellipse(cx, cy, rx, ry, &ellipse.anchors);
            subpaths.push_back(std::move(ellipse));
        } else if (name == "line") {
            svg::Subpath line;
            line.anchors = {
                Corner(GeometryLength(node, "x1", vp.width, em, 0), GeometryLength(node, "y1", vp.height, em, 0)),
                Corner(GeometryLength(node, "x2", vp.width, em, 0), GeometryLength(node, "y2", vp.height, em, 0))};
            subpaths.push_back(std::move(line));
        } else if (name == "polyline" || name == "polygon") {
            std::vector<double> v;
            const std::string_view points = Attribute(node, "points");
            const std::size_t limit = 2 * (kSvgMaxSegments - segmentCount_) + 2;
            if (!ParseNumberList(points, &v, limit))
                Fail((v.size() == limit ? "too many points in <" : "bad points list in <") + std::string(name) + ">",
                     node);
            if (v.size() % 2 != 0) Fail("odd number of coordinates in <" + std::string(name) + "> points", node);
            svg::Subpath poly;
            poly.closed = name == "polygon";
            for (std::size_t i = 0; i + 1 < v.size(); i += 2) poly.anchors.push_back(Corner(v[i], v[i + 1]));
            subpaths.push_back(std::move(poly));
        }

        std::vector<std::vector<host::PathSegment>> paths;
        std::vector<bool> closed;
        for (const svg::Subpath& subpath : subpaths) {
            if (subpath.anchors.size() < 2) continue;  // a lone move draws nothing
            std::vector<host::PathSegment> segments;
            if (!svg::ToDocument(subpath, context.ctm, height_, &segments))
                Fail("coordinates out of range in <" + std::string(name) + ">", node);
            Count(segments.size(), node);
            paths.push_back(std::move(segments));
            closed.push_back(subpath.closed);
        }
        if (paths.empty()) return;
        const host::PathStyle style = PathStyleOf(node, context);
        Art* holder = group;
        if (paths.size() > 1) {
            holder = NewArt(host::ArtKind::Group, group, node);
            ReadArtAttributes(node, holder, false);
        }
        for (std::size_t i = 0; i < paths.size(); ++i) {
            Art* path = NewArt(host::ArtKind::Path, holder, node);
            if (paths.size() == 1) ReadArtAttributes(node, path, false);
            path->style = style;
            Corners(node, paths.size() == 1, &paths[i]);
            document_->SetClosed(*path, closed[i]);
            document_->SetSegments(*path, std::move(paths[i]));
        }
    }

    void Count(std::size_t segments, const pugi::xml_node& node) {
        if (segments > static_cast<std::size_t>(host::kMaxPathSegments))
            Fail("a path with more than " + std::to_string(host::kMaxPathSegments) + " anchors", node);
        segmentCount_ += segments;
        if (segmentCount_ > kSvgMaxSegments)
            Fail("more than " + std::to_string(kSvgMaxSegments) + " path anchors in all", node);
    }

    // Smooth points as the file says (data-corners), else as the controls look.
    static void Corners(const pugi::xml_node& node, bool single, std::vector<host::PathSegment>* segments) {
        const std::string_view flags = Attribute(node, "data-corners");
        const bool given =
            single && flags.size() == segments->size() && flags.find_first_not_of("01") == std::string_view::npos;
        for (std::size_t i = 0; i < segments->size(); ++i)
            (*segments)[i].corner = given ? flags[i] == '1' : !svg::LooksSmooth((*segments)[i]);
    }

    // The exact anchors of a path saved by the host (data-d): six numbers per anchor in document
    // coordinates, "z" at the end when closed. Used only while the path data shown is still what
    // the writer made of them.
    bool ExactPath(const pugi::xml_node& node, const Context& context, Art* group) {
        std::string_view data = Trim(Attribute(node, "data-d"));
        bool closed = false;
        if (data.ends_with('z')) {
            closed = true;
            data = Trim(data.substr(0, data.size() - 1));
        }
        std::vector<double> v;
        if (!ParseNumberList(data, &v, 6 * static_cast<std::size_t>(host::kMaxPathSegments)) || v.size() % 6 != 0)
            return false;
        std::vector<host::PathSegment> segments(v.size() / 6);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            float f[6];
            for (int k = 0; k < 6; ++k) {
                f[k] = static_cast<float>(v[6 * i + static_cast<std::size_t>(k)]);
                if (!std::isfinite(f[k])) return false;
            }
            segments[i] = {{f[0], f[1]}, {f[2], f[3]}, {f[4], f[5]}, true};
        }
        if (svg::PathData(segments, closed, static_cast<float>(height_)) != Attribute(node, "d")) return false;
        Count(segments.size(), node);
        Art* path = NewArt(host::ArtKind::Path, group, node);
        ReadArtAttributes(node, path, false);
        path->style = PathStyleOf(node, context);
        Corners(node, true, &segments);
        document_->SetClosed(*path, closed);
        document_->SetSegments(*path, std::move(segments));
        return true;
    }

    // The document colour for a paint: exact from the data- attribute while it still shows as
    // the paint does.
    static host::Colour ColourOf(const Paint& paint, std::string_view exact) {
        if (!exact.empty())
            if (const auto colour = ParseExactColour(exact))
                if (paint.kind == Paint::None || svg::DisplayRgb(*colour) == paint.rgb) return *colour;
        return paint.kind == Paint::None ? host::Colour{} : svg::RgbColour(paint.rgb);
    }

    static bool HasWord(std::string_view list, std::string_view word) {
        while (!list.empty()) {
            std::size_t start = 0;
            while (start < list.size() && IsSpace(list[start])) ++start;
            std::size_t end = start;
            while (end < list.size() && !IsSpace(list[end])) ++end;
            if (list.substr(start, end - start) == word) return true;
            list.remove_prefix(end);
        }
        return false;
    }

    static host::PathStyle PathStyleOf(const pugi::xml_node& node, const Context& context) {
        const Style& s = *context.style;
        const double scale = Scale(context.ctm);
        host::PathStyle style;
        style.fillPaint = s.fill.kind != Paint::None;
        style.fill.colour = ColourOf(s.fill, Attribute(node, "data-fill"));
        style.evenOdd = s.evenOdd;
        style.strokePaint = s.stroke.kind != Paint::None;
        style.stroke.colour = ColourOf(s.stroke, Attribute(node, "data-stroke"));
        style.stroke.width = static_cast<float>(s.strokeWidth * scale);
        style.stroke.cap = s.cap;
        style.stroke.join = s.join;
        style.stroke.miterLimit = static_cast<float>(s.miterLimit);
        double exactLimit = 0;
        if (s.miterLimit == 1 && ParseNumber(Attribute(node, "data-miterlimit"), &exactLimit) && exactLimit >= 0 &&
            exactLimit < 1)
            style.stroke.miterLimit = static_cast<float>(exactLimit);
        const std::size_t count = std::min(s.dashes.size(), static_cast<std::size_t>(host::kMaxDashes));
        style.stroke.dash.count = static_cast<std::int32_t>(count);
        for (std::size_t i = 0; i < count; ++i) style.stroke.dash.lengths[i] = static_cast<float>(s.dashes[i] * scale);
        style.stroke.dash.offset = static_cast<float>(s.dashOffset * scale);
        if (!style.strokePaint) {
            // Not painted: a new path's stroke, with what the writer kept of the file's own.
            const host::Colour colour = style.stroke.colour;
            style.stroke = host::StrokeStyle{};
            style.stroke.colour = colour;
            ForEachDeclaration(Attribute(node, "data-stroke-style"),
                               [&](const std::string& name, std::string_view value) {
                                   double v = 0;
                                   std::vector<double> list;
                                   const bool number = ParseNumber(value, &v) && std::isfinite(static_cast<float>(v));
                                   if (name == "width" && number) style.stroke.width = static_cast<float>(v);
                                   if (name == "cap" && number && v == std::floor(v) && std::fabs(v) < 1e9)
                                       style.stroke.cap = static_cast<host::LineCap>(v);
                                   if (name == "join" && number && v == std::floor(v) && std::fabs(v) < 1e9)
                                       style.stroke.join = static_cast<host::LineJoin>(v);
                                   if (name == "miter" && number) style.stroke.miterLimit = static_cast<float>(v);
                                   if (name == "dash-offset" && number)
                                       style.stroke.dash.offset = static_cast<float>(v);
                                   if (name == "dash" && ParseNumberList(value, &list, host::kMaxDashes)) {
                                       style.stroke.dash.count = static_cast<std::int32_t>(list.size());
                                       for (std::size_t i = 0; i < list.size(); ++i)
                                           style.stroke.dash.lengths[i] = static_cast<float>(list[i]);
                                   }
                               });
        }
        const std::string_view overprint = Attribute(node, "data-overprint");
        style.fill.overprint = HasWord(overprint, "fill");
        style.stroke.overprint = HasWord(overprint, "stroke");
        const std::string_view clip = Attribute(node, "data-clip");
        style.clip = HasWord(clip, "clip");
        style.lockClip = HasWord(clip, "lock");
        double resolution = 0;
        if (ParseNumber(Attribute(node, "data-resolution"), &resolution) &&
            std::isfinite(static_cast<float>(resolution)))
            style.resolution = static_cast<float>(resolution);
        // Widths that overflow a float are held to the largest.
        constexpr float kMax = std::numeric_limits<float>::max();
        style.stroke.width = std::min(style.stroke.width, kMax);
        style.stroke.dash.offset = std::clamp(style.stroke.dash.offset, -kMax, kMax);
        for (float& length : style.stroke.dash.lengths) length = std::min(length, kMax);
        return style;
    }

    // ----- Texts

    void ReadText(const pugi::xml_node& node, const Context& context, Art* group, int depth) {
        const Style& style = *context.style;
        std::vector<TextLine> lines(1);
        lines[0].x = FirstLength(node, "x", context.viewport.width, style.fontSize).value_or(0);
        lines[0].y = FirstLength(node, "y", context.viewport.height, style.fontSize).value_or(0);
        lines[0].anchor = style.anchor;
        double dy = FirstLength(node, "dy", context.viewport.height, style.fontSize).value_or(0);
        lines[0].x += FirstLength(node, "dx", context.viewport.width, style.fontSize).value_or(0);
        lines[0].y += dy;
        dy = 0;
        Collect(node, style, context, lines, dy, depth + 1);

        std::vector<TextLine*> shown;
        for (TextLine& line : lines) {
            Spaces(line);
            if (line.length > 0 || lines.size() == 1) shown.push_back(&line);
        }
        if (shown.empty()) return;
        Art* holder = group;
        if (shown.size() > 1) {
            // The lines of one text element stay together, in a group that carries its name.
            holder = NewArt(host::ArtKind::Group, group, node);
            ReadArtAttributes(node, holder, false);
        }
        for (TextLine* line : shown) {
            Art* text = MakeText(node, *line, context, shown.size() == 1, holder);
            if (shown.size() == 1) ReadArtAttributes(node, text, false);
            document_->TextChanged(*text);
        }
    }

    void Collect(const pugi::xml_node& element, const Style& style, const Context& context,
                 std::vector<TextLine>& lines, double& dy, int depth) {
        if (depth > kSvgMaxDepth) Fail("elements nested more than " + std::to_string(kSvgMaxDepth) + " deep", element);
        // Exact characters saved beside the ones shown, for an element with a single text child.
        std::optional<std::u32string> exact;
        if (HasAttribute(element, "data-text-json")) {
            std::size_t texts = 0;
            pugi::xml_node only;
            for (pugi::xml_node child : element.children())
                if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) ++texts, only = child;
            const std::string_view shown = only ? only.value() : "";
            if (texts <= 1)
                if (auto chars = ParseJsonStringValue(Attribute(element, "data-text-json")))
                    if (svg::DisplayText(*chars) == shown) exact = std::move(chars);
        }
        bool any = false;
        for (pugi::xml_node child : element.children()) {
            TextLine& line = lines.back();
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                any = true;
                Chunk chunk;
                chunk.chars = exact ? *exact : DecodeUtf8(child.value());
                chunk.exact = exact.has_value();
                chunk.style = style;
                chunk.owner = element;
                chunk.rise = -dy;
                Append(line, std::move(chunk), element);
                continue;
            }
            if (child.type() != pugi::node_element) continue;
            const std::string_view name = LocalName(child);
            if (name != "tspan" && name != "a") continue;  // textPath, tref and the like are not read
            const Style inner = ComputeStyle(child, style, context.viewport);
            if (inner.displayNone) continue;
            const std::optional<double> x = FirstLength(child, "x", context.viewport.width, inner.fontSize);
            const std::optional<double> y = FirstLength(child, "y", context.viewport.height, inner.fontSize);
            if (x || y) {
                // A positioned span starts a new line of its own.
                if (line.length > 0 || !line.chunks.empty()) {
                    TextLine next;
                    next.x = line.x;
                    next.y = line.y;
                    next.anchor = inner.anchor;
                    lines.push_back(std::move(next));
                    if (lines.size() > kSvgMaxTexts)
                        Fail("more than " + std::to_string(kSvgMaxTexts) + " texts", child);
                }
                TextLine& target = lines.back();
                if (x) target.x = *x;
                if (y) target.y = *y;
                target.anchor = inner.anchor;
                dy = 0;
            }
            // dx moves what follows; it is kept only where it moves the whole line.
            const double dx = FirstLength(child, "dx", context.viewport.width, inner.fontSize).value_or(0);
            if (lines.back().length == 0) lines.back().x += dx;
            dy += FirstLength(child, "dy", context.viewport.height, inner.fontSize).value_or(0);
            Collect(child, inner, context, lines, dy, depth + 1);
        }
        // An empty element still gives its features to an empty text.
        if (!any && lines.back().chunks.empty()) {
            Chunk chunk;
            chunk.style = style;
            chunk.owner = element;
            chunk.rise = -dy;
            lines.back().chunks.push_back(std::move(chunk));
        }
    }

    static void Append(TextLine& line, Chunk chunk, const pugi::xml_node& at) {
        line.length += chunk.chars.size();
        if (line.length > kSvgMaxTextChars)
            Fail("a text of more than " + std::to_string(kSvgMaxTextChars) + " characters", at);
        // A placeholder left by an empty element gives way to characters.
        if (line.chunks.size() == 1 && line.chunks[0].chars.empty() && !line.chunks[0].exact) line.chunks.clear();
        line.chunks.push_back(std::move(chunk));
    }

    // SVG white space: without xml:space="preserve" line breaks go, tabs become spaces, runs of
    // spaces become one and the line loses its leading and trailing spaces; with it, tabs and
    // line breaks become spaces.
    static void Spaces(TextLine& line) {
        bool afterSpace = true;
        for (Chunk& chunk : line.chunks) {
            if (chunk.exact) {
                if (!chunk.chars.empty()) afterSpace = chunk.chars.back() == U' ';
                continue;
            }
            std::u32string out;
            out.reserve(chunk.chars.size());
            for (char32_t c : chunk.chars) {
                if (chunk.style.preserveSpace) {
                    out += (c == U'\n' || c == U'\t' || c == U'\r') ? U' ' : c;
                    continue;
                }
                if (c == U'\n' || c == U'\r') continue;
                if (c == U'\t') c = U' ';
                if (c == U' ' && afterSpace) continue;
                afterSpace = c == U' ';
                out += c;
            }
            if (chunk.style.preserveSpace && !out.empty()) afterSpace = out.back() == U' ';
            chunk.chars = std::move(out);
        }
        for (auto chunk = line.chunks.rbegin(); chunk != line.chunks.rend(); ++chunk) {
            if (chunk->exact || chunk->style.preserveSpace) break;
            while (!chunk->chars.empty() && chunk->chars.back() == U' ') chunk->chars.pop_back();
            if (!chunk->chars.empty()) break;
        }
        line.length = 0;
        for (const Chunk& chunk : line.chunks) line.length += chunk.chars.size();
    }

    Art* MakeText(const pugi::xml_node& node, const TextLine& line, const Context& context, bool single, Art* group) {
        if (++textCount_ > kSvgMaxTexts) Fail("more than " + std::to_string(kSvgMaxTexts) + " texts", node);
        Art* art = NewArt(host::ArtKind::Text, group, node);
        TextFrame& frame = *art->text;

        // Text space to document: y flips on both sides.
        const svg::Affine t = Multiply(context.ctm, {1, 0, 0, 1, line.x, line.y});
        double m[6] = {t.a, -t.b, -t.c, t.d, t.e, height_ - t.f};
        double scale = 1;
        bool exactMatrix = false;
        if (single && HasAttribute(node, "data-matrix")) {
            std::vector<double> v;
            if (ParseNumberList(Attribute(node, "data-matrix"), &v, 6) && v.size() == 6) {
                bool near = true;
                for (int k = 0; k < 6; ++k)
                    near = near &&
                           std::fabs(v[static_cast<std::size_t>(k)] - m[k]) <= 1e-4 * std::max(1.0, std::fabs(m[k]));
                if (near) {
                    std::copy(v.begin(), v.end(), m);
                    exactMatrix = true;
                }
            }
        }
        if (!exactMatrix) {
            // Sizes carry the scale of the text, the matrix only its turn and slant.
            scale = Scale(t);
            if (scale > 0 && std::isfinite(scale) && std::fabs(scale - 1) > 1e-9)
                for (int k = 0; k < 4; ++k) m[k] /= scale;
            else
                scale = 1;
        }
        float f[6];
        for (int k = 0; k < 6; ++k) {
            f[k] = static_cast<float>(m[k]);
            if (!std::isfinite(f[k])) Fail("text position out of range", node);
        }
        frame.matrix = {f[0], f[1], f[2], f[3], f[4], f[5]};
        frame.paragraph.justification = line.anchor;
        if (HasAttribute(node, "data-paragraph")) {
            std::string_view data = Attribute(node, "data-paragraph");
            std::vector<double> v;
            const std::size_t automatic = data.find("auto");
            const std::size_t fixed = data.find("fixed");
            const std::size_t word = std::min(automatic, fixed);
            if (word != std::string_view::npos) {
                const std::string numbers = std::string(data.substr(0, word)) + " " +
                                            std::string(data.substr(word + (word == automatic ? 4 : 5)));
                if (ParseNumberList(numbers, &v, 3) && v.size() == 3) {
                    frame.paragraph.startIndent = static_cast<float>(v[0]);
                    frame.paragraph.firstLineIndent = static_cast<float>(v[1]);
                    frame.paragraph.autoLeading = word == automatic;
                    frame.paragraph.leading = static_cast<float>(v[2]);
                }
            }
        }

        frame.runs.clear();
        for (const Chunk& chunk : line.chunks) {
            if (chunk.chars.empty() && line.length > 0) continue;
            TextRun run = RunOf(chunk, scale);
            if (!frame.runs.empty() && SameFeatures(frame.runs.back(), run)) {
                frame.runs.back().chars += run.chars;
            } else {
                frame.runs.push_back(std::move(run));
            }
            if (line.length == 0) break;
        }
        if (frame.runs.empty()) {
            Chunk empty;
            empty.style = *context.style;
            empty.owner = node;
            frame.runs.push_back(RunOf(empty, scale));
        }
        return art;
    }

    static bool SameFeatures(const TextRun& a, const TextRun& b) {
        return a.style.font == b.style.font && a.style.size == b.style.size && a.style.tracking == b.style.tracking &&
               a.style.baselineShift == b.style.baselineShift && a.fillPaint == b.fillPaint &&
               std::memcmp(&a.fill, &b.fill, sizeof a.fill) == 0;
    }

    TextRun RunOf(const Chunk& chunk, double scale) {
        const Style& s = chunk.style;
        const pugi::xml_node& owner = chunk.owner;
        TextRun run;
        run.chars = chunk.chars;
        for (char32_t& c : run.chars)
            if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = U'\uFFFD';
        run.style.font = fonts_.Count() == 0 ? 0
                                             : matcher_.Find(Attribute(owner, "data-font"), s.fontFamily, s.fontWeight,
                                                             s.fontStyle, s.fontStretch);
        constexpr float kMax = std::numeric_limits<float>::max();
        run.style.size = std::min(static_cast<float>(s.fontSize * scale), kMax);
        double tracking = s.fontSize > 0 ? s.letterSpacing / s.fontSize * 1000 : 0;
        double exact = 0;
        if (ParseNumber(Attribute(owner, "data-tracking"), &exact) &&
            std::fabs(exact * s.fontSize / 1000 - s.letterSpacing) <= 1e-4 * std::max(1.0, std::fabs(s.letterSpacing)))
            tracking = exact;
        run.style.tracking = std::clamp(static_cast<float>(tracking), -kMax, kMax);
        run.style.baselineShift = std::clamp(static_cast<float>((s.baselineShift + chunk.rise) * scale), -kMax, kMax);
        run.fillPaint = s.fill.kind != Paint::None;
        run.fill = ColourOf(s.fill, Attribute(owner, "data-fill"));
        if (!run.fillPaint && !ParseExactColour(Attribute(owner, "data-fill")))
            run.fill.gray = 1;  // a new text's black
        return run;
    }

    std::string_view text_;
    const TextLayout& layout_;
    const FontCatalogue& fonts_;
    FontMatcher matcher_{fonts_};
    StyleSheet sheet_;
    std::unique_ptr<Document> document_;
    double height_ = 0;  // the page height in points, for flipping
    bool usedFirstLayer_ = false;
    std::size_t artCount_ = 0;
    std::size_t segmentCount_ = 0;
    std::size_t textCount_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared with the writer

namespace svg {

bool ParseNumber(std::string_view text, double* value) {
    std::size_t i = 0;
    double v = 0;
    if (text.empty() || ScanNumber(text, i, &v) != Scan::Ok || i != text.size()) return false;
    *value = v;
    return true;
}

bool ParsePathData(std::string_view d, std::size_t maxAnchors, std::vector<Subpath>* subpaths, std::string* error) {
    subpaths->clear();
    std::size_t i = 0;
    std::size_t anchors = 0;
    Point current, start, lastCubic, lastQuad;
    char previous = 0;  // the last command drawn, upper case
    Subpath* sub = nullptr;
    const auto fail = [&](std::string message) {
        *error = std::move(message);
        return false;
    };
    const auto add = [&](const Anchor& anchor) {
        if (++anchors > maxAnchors) return false;
        sub->anchors.push_back(anchor);
        return true;
    };
    const auto moveTo = [&](Point p) {
        subpaths->emplace_back();
        sub = &subpaths->back();
        current = start = p;
        return add({p, p, p});
    };
    const auto begin = [&] {  // drawing after a close starts a new subpath at the same point
        if (sub == nullptr || sub->closed) return moveTo(current);
        return true;
    };
    const auto curveTo = [&](Point c1, Point c2, Point p) {
        if (!begin()) return false;
        sub->anchors.back().out = c1;
        current = p;
        return add({p, c2, p});
    };
    const auto lineTo = [&](Point p) { return curveTo(current, p, p); };
    const auto arcTo = [&](double rx, double ry, double angle, bool large, bool sweep, Point p) {
        const Point p0 = current;
        if (p0.x == p.x && p0.y == p.y) return true;
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        if (rx == 0 || ry == 0) return lineTo(p);
        const double phi = std::fmod(angle, 360) * kPi / 180;
        const double cs = std::cos(phi), sn = std::sin(phi);
        const double dx = (p0.x - p.x) / 2, dy = (p0.y - p.y) / 2;
        const double x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
        const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
        if (large == sweep) coef = -coef;
        const double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
        const double cx = cs * cxp - sn * cyp + (p0.x + p.x) / 2, cy = sn * cxp + cs * cyp + (p0.y + p.y) / 2;
        const double theta = std::atan2((y1 - cyp) / ry, (x1 - cxp) / rx);
        double delta = std::atan2((-y1 - cyp) / ry, (-x1 - cxp) / rx) - theta;
        if (sweep && delta < 0) delta += 2 * kPi;
        if (!sweep && delta > 0) delta -= 2 * kPi;
        if (!std::isfinite(delta) || !std::isfinite(cx) || !std::isfinite(cy)) return lineTo(p);
        const int pieces = std::clamp(static_cast<int>(std::ceil(std::fabs(delta) / (kPi / 2) - 1e-9)), 1, 4);
        const double step = delta / pieces;
        const double k = 4.0 / 3 * std::tan(step / 4);
        const auto at = [&](double a) {
            const double ex = rx * std::cos(a), ey = ry * std::sin(a);
            return Point{cx + cs * ex - sn * ey, cy + sn * ex + cs * ey};
        };
        const auto tangent = [&](double a) {
            const double ex = -rx * std::sin(a), ey = ry * std::cos(a);
            return Point{cs * ex - sn * ey, sn * ex + cs * ey};
        };
        for (int n = 0; n < pieces; ++n) {
            const double a1 = theta + n * step, a2 = a1 + step;
            const Point q1 = at(a1), q2 = n + 1 == pieces ? p : at(a2);
            const Point d1 = tangent(a1), d2 = tangent(a2);
            if (!curveTo({q1.x + k * d1.x, q1.y + k * d1.y}, {q2.x - k * d2.x, q2.y - k * d2.y}, q2)) return false;
        }
        return true;
    };

    const auto skipSpace = [&] {
        while (i < d.size() && IsSpace(d[i])) ++i;
    };
    const auto number = [&](double* v) {
        skipSpace();
        const std::size_t at = i;
        if (at == d.size()) return fail("path data ends in the middle of a command");
        if (ScanNumber(d, i, v) != Scan::Ok) return fail("bad number " + TokenAt(d, at) + " in path data");
        SkipCommaSpace(d, i);
        return true;
    };
    const auto flag = [&](bool* v) {
        skipSpace();
        if (i == d.size()) return fail("path data ends in the middle of a command");
        if (d[i] != '0' && d[i] != '1') return fail("bad arc flag " + TokenAt(d, i) + " in path data");
        *v = d[i++] == '1';
        SkipCommaSpace(d, i);
        return true;
    };
    const auto tooMany = [&] { return fail("too many anchors in path data"); };

    char command = 0;
    skipSpace();
    while (i < d.size()) {
        const char c = d[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            if (std::string_view("MmLlHhVvCcSsQqTtAaZz").find(c) == std::string_view::npos)
                return fail("bad path data near " + TokenAt(d, i));
            if (command == 0 && c != 'M' && c != 'm') return fail("path data must begin with a move (M)");
            command = c;
            ++i;
            if (c == 'Z' || c == 'z') {
                if (sub != nullptr && !sub->closed) {
                    sub->closed = true;
                    current = start;
                }
                previous = 'Z';
                skipSpace();
                continue;
            }
        } else if (command == 0) {
            return fail("path data must begin with a move (M)");
        } else if (command == 'Z' || command == 'z') {
            return fail("bad path data near " + TokenAt(d, i));
        }
        // One set of arguments for the command.
        const bool relative = command >= 'a';
        const Point origin = relative ? current : Point{};
        const auto point = [&](Point* p) {
            if (!number(&p->x) || !number(&p->y)) return false;
            p->x += origin.x;
            p->y += origin.y;
            return true;
        };
        Point p, c1, c2;
        bool ok = true;
        switch (command) {
            case 'M':
            case 'm':
                if (!point(&p)) return false;
                ok = moveTo(p);
                command = relative ? 'l' : 'L';
                previous = 'M';
                break;
            case 'L':
            case 'l':
                if (!point(&p)) return false;
                ok = lineTo(p);
                previous = 'L';
                break;
            case 'H':
            case 'h':
                if (!number(&p.x)) return false;
                p.x += origin.x;
                p.y = current.y;
                ok = lineTo(p);
                previous = 'L';
                break;
            case 'V':
            case 'v':
                if (!number(&p.y)) return false;
                p.y += origin.y;
                p.x = current.x;
                ok = lineTo(p);
                previous = 'L';
                break;
            case 'C':
            case 'c':
                if (!point(&c1) || !point(&c2) || !point(&p)) return false;
                ok = curveTo(c1, c2, p);
                lastCubic = c2;
                previous = 'C';
                break;
            case 'S':
            case 's':
                if (!point(&c2) || !point(&p)) return false;
                c1 = previous == 'C' ? Point{2 * current.x - lastCubic.x, 2 * current.y - lastCubic.y} : current;
                ok = curveTo(c1, c2, p);
                lastCubic = c2;
                previous = 'C';
                break;
            case 'Q':
            case 'q':
            case 'T':
            case 't': {
                Point q;
                if (command == 'Q' || command == 'q') {
                    if (!point(&q)) return false;
                } else {
                    q = previous == 'Q' ? Point{2 * current.x - lastQuad.x, 2 * current.y - lastQuad.y} : current;
                }
                if (!point(&p)) return false;
                const Point from = current;
                ok = curveTo({from.x + 2.0 / 3 * (q.x - from.x), from.y + 2.0 / 3 * (q.y - from.y)},
                             {p.x + 2.0 / 3 * (q.x - p.x), p.y + 2.0 / 3 * (q.y - p.y)}, p);
                lastQuad = q;
                previous = 'Q';
                break;
            }
            case 'A':
            case 'a': {
                double rx = 0, ry = 0, angle = 0;
                bool large = false, sweep = false;
                if (!number(&rx) || !number(&ry) || !number(&angle) || !flag(&large) || !flag(&sweep) || !point(&p))
                    return false;
                ok = arcTo(rx, ry, angle, large, sweep, p);
                previous = 'A';
                break;
            }
            default:
                return fail("bad path data near " + TokenAt(d, i));
        }
        if (!ok) return tooMany();
        skipSpace();
    }
    return true;
}

bool ToDocument(const Subpath& subpath, const Affine& m, double height, std::vector<host::PathSegment>* segments) {
    segments->clear();
    segments->reserve(subpath.anchors.size());
    bool finite = true;
    // Scaled and turned coordinates that miss zero by rounding alone are zero, so that the page's
    // edges and axes stay where they were drawn.
    const double nearZero = IsIdentity(m) ? 0 : 1e-9 * (std::fabs(height) + 1);
    const auto snap = [&](double v) { return std::fabs(v) < nearZero ? 0.0 : v; };
    const auto map = [&](Point p) {
        const Point q = Apply(m, p);
        const host::RealPoint r{static_cast<float>(snap(q.x)), static_cast<float>(snap(height - q.y))};
        finite = finite && std::isfinite(r.x) && std::isfinite(r.y);
        return r;
    };
    for (const Anchor& anchor : subpath.anchors)
        segments->push_back({map(anchor.p), map(anchor.in), map(anchor.out), true});
    if (!finite) return false;
    if (subpath.closed && segments->size() > 2) {
        const host::PathSegment& first = segments->front();
        const host::PathSegment& last = segments->back();
        if (std::fabs(first.p.x - last.p.x) <= 1e-4f && std::fabs(first.p.y - last.p.y) <= 1e-4f) {
            segments->front().in = last.in;
            segments->pop_back();
        }
    }
    return true;
}

host::Colour RgbColour(std::uint32_t rgb) {
    host::Colour colour;
    colour.kind = host::ColourKind::Rgb;
    colour.red = static_cast<float>(((rgb >> 16) & 0xFF) / 255.0);
    colour.green = static_cast<float>(((rgb >> 8) & 0xFF) / 255.0);
    colour.blue = static_cast<float>((rgb & 0xFF) / 255.0);
    return colour;
}

bool LooksSmooth(const host::PathSegment& s) {
    const double ax = double(s.p.x) - s.in.x, ay = double(s.p.y) - s.in.y;
    const double bx = double(s.out.x) - s.p.x, by = double(s.out.y) - s.p.y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (!(la > 0) || !(lb > 0) || !std::isfinite(la * lb)) return false;
    return ax * bx + ay * by > 0 && std::fabs(ax * by - ay * bx) <= 1e-3 * la * lb;
}

}  // namespace svg

// ---------------------------------------------------------------------------------------------

std::unique_ptr<Document> ParseSvg(std::string_view text, const TextLayout& layout, SvgError* error) {
    SvgError failure;
    if (text.size() > kSvgMaxFileSize) {
        failure.message = "the file is larger than " + std::to_string(kSvgMaxFileSize >> 20) + " MiB";
    } else if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0x1F &&
               static_cast<unsigned char>(text[1]) == 0x8B) {
        failure.message = "compressed SVG (svgz) is not supported";
    } else if (Trim(text).empty()) {
        failure.message = "the file is empty";
    } else if (std::count(text.begin(), text.end(), '<') > static_cast<std::ptrdiff_t>(kMaxMarkup)) {
        // Refused before parsing: the parsed tree of millions of tiny elements would take far
        // more memory than the file.
        failure.message = "more than " + std::to_string(kMaxMarkup) + " elements";
    } else if (std::count(text.begin(), text.end(), '=') > static_cast<std::ptrdiff_t>(2 * kMaxMarkup)) {
        failure.message = "more than " + std::to_string(2 * kMaxMarkup) + " attributes";
    } else {
        Reader reader(text, layout);
        try {
            return reader.Read();
        } catch (const Failure& f) {
            failure.message = f.message;
            failure.line = reader.LineOf(f.offset);
        } catch (const std::bad_alloc&) {
            failure.message = "out of memory";
        } catch (const std::length_error&) {
            failure.message = "out of memory";
        }
    }
    if (error != nullptr) *error = std::move(failure);
    return nullptr;
}

std::unique_ptr<Document> OpenSvg(const std::filesystem::path& file, const TextLayout& layout, SvgError* error) {
    const auto fail = [&](std::string message) -> std::unique_ptr<Document> {
        if (error != nullptr) *error = {std::move(message), 0};
        return nullptr;
    };
    std::error_code code;
    if (std::filesystem::is_directory(file, code)) return fail("cannot read it: it is a folder");
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read it (" + std::generic_category().message(errno ? errno : ENOENT) + ")");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return fail("cannot read it");
    if (static_cast<std::uintmax_t>(size) > kSvgMaxFileSize)
        return fail("the file is larger than " + std::to_string(kSvgMaxFileSize >> 20) + " MiB");
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), size)) return fail("cannot read it");
    return ParseSvg(text, layout, error);
}

}  // namespace emu
