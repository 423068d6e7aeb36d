/*
 * Turns the values given to one element into a filled-in Style. ComputeStyle collects at most one
 * string for each property, from weakest source to strongest, then hands the collected strings to
 * ApplyProperty in the order of the Property enum. ApplyProperty changes a copy of the parent's
 * style, so a value it can't use leaves what the copy already holds. Lengths go through
 * ParseLength, which needs the em and the percentage base from its caller, and so the font size
 * has to be settled before other lengths are read.
 */
#include "io/svg/Cascade.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "io/svg/Colours.h"
#include "io/svg/Elements.h"

namespace emu::svg {
namespace {

constexpr double kFontSizeStep = 1.2;     // "smaller" and "larger"
constexpr double kSubSuperDivisor = 3;    // "sub" and "super" shift by a third of the size
constexpr std::size_t kMaxDashList = 64;  // lengths a dash array may hold
constexpr double kPercent = 100;

// The order is the order of application, not just a list of indices. kColor comes first because
// currentColor in fill, stroke and stop-color reads s.colour, which must by then be the element's
// own. kPropertyCount sizes the tables and has to stay last.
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
    kOpacity,
    kFillOpacity,
    kStrokeOpacity,
    kStopColour,
    kStopOpacity,
    kPropertyCount
};

// Indexed by Property, so the names must stand in the enum's order. A name left out would still
// compile: the later names would shift by one and the last entry would be empty.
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
                                                             "baseline-shift",
                                                             "opacity",
                                                             "fill-opacity",
                                                             "stroke-opacity",
                                                             "stop-color",
                                                             "stop-opacity"};

// Exact, case-sensitive match. ComputeStyle passes every attribute name of the element through
// here, so -1 is an ordinary result that means the name is no style property.
int PropertyOf(std::string_view name) {
    for (int p = 0; p < kPropertyCount; ++p)
        if (kPropertyNames[p] == name) return p;
    return -1;
}

// Applies one declaration; values that do not parse are ignored, as CSS does.
void ApplyProperty(int property, std::string_view value, Style& s, const Style& parent, const Viewport& viewport) {
    value = Trim(value);
    // s starts as a copy of parent, so this changes something just for the properties ComputeStyle
    // resets: display, opacity, stop-color and stop-opacity. For baseline-shift the parent's sum
    // is already in place.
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
                s.fontSlant = parent.fontSlant;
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
            case kOpacity:
                s.opacity = parent.opacity;
                break;
            case kFillOpacity:
                s.fillOpacity = parent.fillOpacity;
                break;
            case kStrokeOpacity:
                s.strokeOpacity = parent.strokeOpacity;
                break;
            case kStopColour:
                s.stopColour = parent.stopColour;
                break;
            case kStopOpacity:
                s.stopOpacity = parent.stopOpacity;
                break;
        }
        return;
    }
    // An alpha: a number or a percentage, held to 0..1.
    const auto alpha = [&](double* target) {
        double a = 0;
        const bool percent = value.ends_with('%');
        // The finiteness test has to come before the clamp, since std::clamp hands a NaN back
        // unchanged. "150%" becomes 1.5 and is then held to 1; "-0.2" becomes 0.
        if (!ParseNumber(percent ? value.substr(0, value.size() - 1) : value, &a) || !std::isfinite(a)) return;
        if (percent) a /= kPercent;
        *target = std::clamp(a, 0.0, 1.0);
    };
    // Shared by fill and stroke. An early return without an assignment keeps the paint the element
    // has inherited.
    const auto paint = [&](Paint* target) {
        if (value == "none" || IEquals(value, "transparent")) {
            *target = {};
            return;
        }
        // Resolved to a plain colour at once; kColor has been applied by now, so a color given on
        // this same element counts.
        if (IEquals(value, "currentColor")) {
            *target = {Paint::Colour, s.colour};
            return;
        }
        if (value.starts_with("url(")) {
            // A reference to a paint server, with its fallback colour, else none.
            const std::size_t close = value.find(')');
            if (close == std::string_view::npos) return;
            // The 4 is the length of "url(". For url("#a") red, ref is first "#a" with its quotes,
            // then #a without them, the stored id is a, and the fallback text is red.
            std::string_view ref = Trim(value.substr(4, close - 4));
            // The size test keeps a lone quote character from counting as both the opening and the
            // closing one.
            if (ref.size() >= 2 && (ref.front() == '"' || ref.front() == '\'') && ref.back() == ref.front())
                ref = ref.substr(1, ref.size() - 2);
            // Only references by id within the document are taken; with another kind of address
            // the whole value is ignored, its fallback included.
            if (!ref.starts_with('#')) return;
            const std::string_view fallback = Trim(value.substr(close + 1));
            // The fallback kind starts as None and stays so when the text after the bracket is
            // empty, "none" or not a colour. The id is a view into the value, not a copy.
            Paint server(Paint::Url, 0);
            server.url = ref.substr(1);
            if (IEquals(fallback, "currentColor")) {
                server.fallback = Paint::Colour;
                server.rgb = s.colour;
            } else if (const auto rgb = fallback.empty() || fallback == "none" ? std::nullopt : ParseColour(fallback)) {
                server.fallback = Paint::Colour;
                server.rgb = *rgb;
            }
            *target = server;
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
            if (value == "smaller") s.fontSize = parent.fontSize / kFontSizeStep;
            if (value == "larger") s.fontSize = parent.fontSize * kFontSizeStep;
            // Both the em and the percentage refer to the parent's size, since the element's own
            // is what is being worked out. Under a parent of 20, "2em" gives 40 and "150%" gives
            // 30.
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
            // A width is neither across nor down, so its percentages use the diagonal: in the
            // default 300 by 150 viewport that is about 237.2, and "10%" gives about 23.7.
            // Negative widths are ignored.
            if (ParseLength(value, s.fontSize, viewport.Diagonal(), &v) && v >= 0) s.strokeWidth = v;
            break;
        case kLinecap:
            if (value == "butt") s.cap = host::kButtCap;
            if (value == "round") s.cap = host::kRoundCap;
            if (value == "square") s.cap = host::kProjectingCap;
            break;
        case kLinejoin:
            // The two newer join styles are drawn as a plain miter.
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
            // Built aside and moved into the style only when the whole list is good, so one bad
            // entry leaves the inherited dashes untouched.
            std::vector<double> dashes;
            std::string_view rest = value;
            bool ok = true;
            // Each turn takes one entry and at most one comma after it: "5, 3 2" gives 5, 3 and 2.
            // An empty entry, as in "5,,3", yields an empty token that fails to parse, which
            // rejects the list and also ends the loop. A trailing comma is accepted, and an empty
            // value gives an empty list, a solid line.
            while (ok && !(rest = Trim(rest)).empty()) {
                std::size_t end = 0;
                while (end < rest.size() && rest[end] != ',' && !IsSpace(rest[end])) ++end;
                double length = 0;
                // The count is tested before the entry is added, so an entry beyond kMaxDashList
                // rejects the whole list instead of cutting it short. The failed entry is still
                // pushed, but that list is thrown away.
                ok = dashes.size() < kMaxDashList &&
                     ParseLength(rest.substr(0, end), s.fontSize, viewport.Diagonal(), &length) && length >= 0;
                dashes.push_back(length);
                rest.remove_prefix(end);
                rest = Trim(rest);
                if (!rest.empty() && rest[0] == ',') rest.remove_prefix(1);
            }
            if (ok) s.dashes = std::move(dashes);
            break;
        }
        case kDashoffset:
            // Unlike widths and dash lengths, an offset may be negative.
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
        // "bolder" and "lighter" step from the parent's weight, not from a value on this element:
        // under 400 they give 700 and 100, under 700 they give 900 and 400. A number from 1 to
        // 1000 is taken with its fraction cut off.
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
            if (value == "normal") s.fontSlant = FontSlant::Normal;
            if (value == "italic") s.fontSlant = FontSlant::Italic;
            // A prefix test, so that a value with an angle after the keyword is accepted; the
            // angle itself is dropped.
            if (value.starts_with("oblique")) s.fontSlant = FontSlant::Oblique;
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
        // Percentages refer to the element's own font size, and negative spacing is allowed.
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
        case kOpacity:
            alpha(&s.opacity);
            break;
        case kFillOpacity:
            alpha(&s.fillOpacity);
            break;
        case kStrokeOpacity:
            alpha(&s.strokeOpacity);
            break;
        case kStopColour:
            if (IEquals(value, "currentColor"))
                s.stopColour = s.colour;
            else if (const auto rgb = ParseColour(value))
                s.stopColour = *rgb;
            break;
        case kStopOpacity:
            alpha(&s.stopOpacity);
            break;
        // Shifts add up from the parent's sum, using this element's own font size, which is
        // already applied. A "super" of size 15 on an unshifted parent gives 5; another of size 9
        // inside it gives 5 + 3 = 8.
        case kBaselineShift:
            if (value == "baseline")
                s.baselineShift = parent.baselineShift;
            else if (value == "sub")
                s.baselineShift = parent.baselineShift - s.fontSize / kSubSuperDivisor;
            else if (value == "super")
                s.baselineShift = parent.baselineShift + s.fontSize / kSubSuperDivisor;
            else if (ParseLength(value, s.fontSize, s.fontSize, &v))
                s.baselineShift = parent.baselineShift + v;
            break;
    }
}

}  // namespace

// Absolute units are based on 96 user units to the inch, so "12pt" is 16 and "1in" equals
// "25.4mm". Units match in either case, and an ex is taken as half an em. *out is written before
// the final test, so after a false result it may hold an infinity; callers should pass a scratch
// variable, as ApplyProperty does, and copy it only on success.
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

Style ComputeStyle(const pugi::xml_node& node, const Style& parent, const Viewport& viewport, StyleSheet& sheet) {
    std::array<std::string_view, kPropertyCount> values{};
    // Kept apart from values because an empty string can be a given value, which is not the same
    // as a property that was never mentioned.
    std::array<bool, kPropertyCount> given{};
    const auto set = [&](std::string_view name, std::string_view value) {
        const int p = PropertyOf(name);
        if (p >= 0) {
            values[static_cast<std::size_t>(p)] = value;
            given[static_cast<std::size_t>(p)] = true;
        }
    };
    // The three sources run from weakest to strongest and each call to set overwrites the last, so
    // their order is the cascade. With fill="red" and style="fill:blue", blue is what remains.
    // Reordering these lines would change which source wins.
    for (pugi::xml_attribute attribute : node.attributes()) set(attribute.name(), attribute.value());
    sheet.Apply(node, set);
    if (HasAttribute(node, "style")) ForEachDeclaration(Attribute(node, "style"), set);

    Style s = parent;
    // The copy brings everything over from the parent, so the properties that don't inherit go
    // back to their initial values here, before the element's own values are applied. Without this
    // a group's opacity would be repeated on each child.
    s.displayNone = false;
    s.opacity = 1;
    s.stopColour = 0;
    s.stopOpacity = 1;
    // Read straight from the element, so a style sheet can't set it. Without the attribute, or
    // with another value, the parent's setting carries on.
    const std::string_view space = Attribute(node, "xml:space");
    if (space == "preserve") s.preserveSpace = true;
    if (space == "default") s.preserveSpace = false;
    // Goes by the enum, not by the order in the file: fill="currentColor" color="red" fills with
    // red, and stroke-width="0.1em" font-size="20" gives a width of 2, however the attributes are
    // arranged.
    for (int p = 0; p < kPropertyCount; ++p)
        if (given[static_cast<std::size_t>(p)])
            ApplyProperty(p, values[static_cast<std::size_t>(p)], s, parent, viewport);
    return s;
}

}  // namespace emu::svg
