/*
 * Translates between three forms of a colour: CSS text, a packed 0xRRGGBB and the document's
 * host::Colour. ParseColour tries hex first, then the functions by way of ColourArguments and
 * HslColour, and last the sorted name table; it rounds to eight bits a channel. ParseExactColour
 * and ExactColourText are a matched pair that keeps a document colour as float channels in text,
 * without that rounding. RgbColour and DisplayRgb cross between packed and document colours.
 * Nothing here keeps state between calls, and text that cannot be read comes back as nullopt.
 */
#include "io/svg/Colours.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "document/Colour.h"
#include "io/svg/NumberText.h"
#include "io/svg/Tokens.h"

namespace emu::svg {
namespace {

constexpr double kChannelMax = 255;  // a channel of 0xRRGGBB
// Scales a percentage to a channel, so 20% becomes 51 and 100% becomes 255.
constexpr double kPercentToChannel = 2.55;
// Three channels and an alpha. It sizes the arrays in ParseColour that ColourArguments writes
// into, so the two must agree.
constexpr int kMaxColourArguments = 4;
constexpr int kHexDigitsShort = 3, kHexDigitsShortAlpha = 4, kHexDigits = 6, kHexDigitsAlpha = 8;

// One row of the table that ParseColour searches by bisection. A new row must go in byte order of
// its lower-case name, or that row and its neighbours may no longer be found.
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

// Clamps before the cast, since a value beyond a byte would otherwise wrap: 300 gives 255 and -5
// gives 0. Halves round away from zero, so 127.5 gives 128.
std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, kChannelMax))); }

// The arguments of rgb(), rgba(), hsl() and hsla(): numbers or percentages, by commas, spaces
// or a slash before the alpha.
bool ColourArguments(std::string_view s, double* v, bool* percent, int* count) {
    std::size_t i = 0;
    *count = 0;
    while (i < s.size() && IsSpace(s[i])) ++i;
    while (i < s.size()) {
        // Tested before the write to v and percent, so a fifth argument is refused instead of
        // running past the caller's arrays.
        if (*count == kMaxColourArguments) return false;
        // The scan moves i past the number, and the tests for a percent sign and a unit below look
        // at what follows it.
        if (ScanNumber(s, i, &v[*count]) != Scan::Ok) return false;
        percent[*count] = i < s.size() && s[i] == '%';
        if (percent[*count]) ++i;
        // The unit is passed over and the value kept as it is, because HslColour takes its hue in
        // degrees.
        if (i < s.size() && s[i] == 'd' && s.substr(i, 3) == "deg") i += 3;
        ++*count;
        while (i < s.size() && IsSpace(s[i])) ++i;
        // The separator is optional, so "255 0 0" and "255,0,0" read alike. A slash is treated
        // just like a comma, and its place among the arguments is not checked.
        if (i < s.size() && (s[i] == ',' || s[i] == '/')) ++i;
        while (i < s.size() && IsSpace(s[i])) ++i;
    }
    // Callers read v[0] to v[2] without looking at the count, so fewer than three arguments must
    // fail here. A fourth is read for its syntax and then ignored.
    return *count >= 3;
}

// Hue in degrees, saturation and lightness in percent.
std::uint32_t HslColour(double hueDegrees, double saturation, double lightness) {
    constexpr double kFullTurn = 360, kSextant = 60, kPercent = 100;
    // fmod keeps the sign of its argument, so a turn is added and the remainder taken again: -30
    // becomes 330, which is 5.5 sextants.
    const double hue = std::fmod(std::fmod(hueDegrees, kFullTurn) + kFullTurn, kFullTurn) / kSextant;
    const double sat = std::clamp(saturation / kPercent, 0.0, 1.0), light = std::clamp(lightness / kPercent, 0.0, 1.0);
    // The spread between the largest and smallest channel: widest at half lightness, and zero for
    // black and white whatever the saturation.
    const double chroma = (1 - std::fabs(2 * light - 1)) * sat;
    // The middle channel, which climbs and falls in alternate sextants. For hsl(30, 100%, 50%) hue
    // is 0.5, chroma 1 and x 0.5, so r, g, b are 1, 0.5, 0; m is 0, and the result is 0xFF8000.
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
    // Added to all three channels, this centres them on the lightness: the largest ends at light +
    // chroma / 2, the smallest at light - chroma / 2.
    const double m = light - chroma / 2;
    return static_cast<std::uint32_t>(Channel((r + m) * kChannelMax) << 16 | Channel((g + m) * kChannelMax) << 8 |
                                      Channel((b + m) * kChannelMax));
}

}  // namespace

// The first character or a parenthesis settles which form is read. A text that fails in its form
// is refused and not tried as another.
std::optional<std::uint32_t> ParseColour(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    if (s[0] == '#') {
        const std::string_view h = s.substr(1);
        int d[kHexDigitsAlpha];
        // Only the first eight digits are stored, which keeps a longer text inside d. The exact
        // length tests below then refuse such a text, and also make sure that the digits they use
        // were filled in.
        for (std::size_t i = 0; i < h.size() && i < kHexDigitsAlpha; ++i)
            if ((d[i] = HexDigit(h[i])) < 0) return std::nullopt;
        // Multiplying by 17 doubles a hex digit, so #f80 gives 255, 136, 0, or 0xFF8800. The alpha
        // digit d[3] is left out.
        if (h.size() == kHexDigitsShort || h.size() == kHexDigitsShortAlpha)
            return static_cast<std::uint32_t>((d[0] * 17) << 16 | (d[1] * 17) << 8 | d[2] * 17);
        if (h.size() == kHexDigits || h.size() == kHexDigitsAlpha)
            return static_cast<std::uint32_t>((d[0] * 16 + d[1]) << 16 | (d[2] * 16 + d[3]) << 8 | (d[4] * 16 + d[5]));
        return std::nullopt;
    }
    const std::size_t open = s.find('(');
    if (open != std::string_view::npos) {
        // With '(' at open and ')' at the end, the text is at least open + 2 long, so the length
        // s.size() - open - 2 below cannot go under zero; "rgb()" gives an empty argument list.
        if (s.back() != ')') return std::nullopt;
        const std::string function = LowerCopy(Trim(s.substr(0, open)));
        double v[kMaxColourArguments];
        bool percent[kMaxColourArguments];
        int count = 0;
        if (!ColourArguments(s.substr(open + 1, s.size() - open - 2), v, percent, &count)) return std::nullopt;
        if (function == "rgb" || function == "rgba") {
            std::uint8_t c[3];
            // Each channel follows its own percent flag, so numbers and percentages may be mixed:
            // rgb(100%, 128, 0) gives 255, 128, 0.
            for (int k = 0; k < 3; ++k) c[k] = Channel(percent[k] ? v[k] * kPercentToChannel : v[k]);
            return static_cast<std::uint32_t>(c[0] << 16 | c[1] << 8 | c[2]);
        }
        // The percent flags are not consulted, so saturation and lightness mean the same with or
        // without the sign.
        if (function == "hsl" || function == "hsla") return HslColour(v[0], v[1], v[2]);
        return std::nullopt;
    }
    const std::string name = LowerCopy(s);
    // Comparing with a std::string compares the characters, not the pointers. lower_bound gives
    // the first name not less than the one sought, so "blu" lands on "blue" and the equality test
    // after it is needed.
    const auto found = std::lower_bound(std::begin(kNamedColours), std::end(kNamedColours), name,
                                        [](const NamedColour& c, const std::string& n) { return c.name < n; });
    if (found != std::end(kNamedColours) && found->name == name) return found->rgb;
    return std::nullopt;
}

// Unlike ParseColour this takes the kind word in lower case only, and does not limit channels to a
// range.
std::optional<host::Colour> ParseExactColour(std::string_view s) {
    constexpr std::size_t kMaxChannels = 4;
    s = Trim(s);
    const std::size_t space = s.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view kind = s.substr(0, space);
    std::vector<double> v;
    if (!ParseNumberList(s.substr(space + 1), &v, kMaxChannels)) return std::nullopt;
    host::Colour colour;
    // Reads v without a bounds check, so it is called only in branches that have tested v.size().
    const auto f = [&](std::size_t k) { return static_cast<float>(v[k]); };
    // A double can be finite and still too large for a float, as 1e39 is; it is refused here,
    // before it can reach a colour as infinity.
    for (double x : v)
        if (!std::isfinite(static_cast<float>(x))) return std::nullopt;
    // Word and count must agree, so "rgb 1 0" is refused. Channels of the other kinds stay as
    // host::Colour sets them up, which matters to SameColour because it compares them too.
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

// The words and the order of channels are those ParseExactColour reads, so a change to one needs
// the same change in the other.
std::string ExactColourText(const host::Colour& c) {
    switch (c.kind) {
        case host::ColourKind::Gray:
            return "gray " + Shortest(c.gray);
        case host::ColourKind::FourColour:
            return "cmyk " + Shortest(c.cyan) + " " + Shortest(c.magenta) + " " + Shortest(c.yellow) + " " +
                   Shortest(c.black);
        case host::ColourKind::Rgb:
            return "rgb " + Shortest(c.red) + " " + Shortest(c.green) + " " + Shortest(c.blue);
    }
    // Reached for a kind outside the three cases; the text is still one that ParseExactColour
    // accepts.
    return "gray 0";
}

// Divides each byte by 255, so 0xFF becomes exactly 1. Bits above the lowest 24 are masked away.
host::Colour RgbColour(std::uint32_t rgb) {
    host::Colour colour;
    colour.kind = host::ColourKind::Rgb;
    colour.red = static_cast<float>(((rgb >> 16) & 0xFF) / kChannelMax);
    colour.green = static_cast<float>(((rgb >> 8) & 0xFF) / kChannelMax);
    colour.blue = static_cast<float>((rgb & 0xFF) / kChannelMax);
    return colour;
}

std::uint32_t DisplayRgb(const host::Colour& colour) {
    const Rgb rgb = ToRgb(colour);
    // Takes 0 to 1 where Channel takes 0 to 255, and clamps so that no channel spills into its
    // neighbour's bits.
    const auto channel = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * kChannelMax));
    };
    return channel(rgb.red) << 16 | channel(rgb.green) << 8 | channel(rgb.blue);
}

std::string HexColour(std::uint32_t rgb) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "#";
    // Walks six hex digits from the highest down, so leading zeros stay: 0x0000ff gives "#0000ff".
    for (int shift = 20; shift >= 0; shift -= 4) out += kDigits[(rgb >> shift) & 0xF];
    return out;
}

// Compares floats exactly, with no tolerance, so two colours that DisplayRgb shows alike can still
// differ here.
bool SameColour(const host::Colour& a, const host::Colour& b) {
    return a.kind == b.kind && a.gray == b.gray && a.cyan == b.cyan && a.magenta == b.magenta && a.yellow == b.yellow &&
           a.black == b.black && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace emu::svg
