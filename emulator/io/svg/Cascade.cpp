/*
 * Works out the style of one SVG element from its parent's finished style and the element's own
 * declarations. ComputeStyle gathers, as text, one winning value for each property from the
 * attributes, the sheet and the style attribute, then hands them to ApplyProperty, which holds the
 * grammar of each property and writes into the Style. ApplyProperty also serves as the test of
 * whether a value parses, run on a scratch style. Values are resolved as they are applied (em,
 * percentages, currentColor), so parents must be computed before children, and properties are
 * applied in the order of the Property enum.
 */
#include "io/svg/Cascade.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "io/svg/Colours.h"
#include "io/svg/Elements.h"

namespace emu::svg {
namespace {

constexpr double kFontSizeStep = 1.2;     // "smaller" and "larger"
constexpr double kSubSuperDivisor = 3;    // "sub" and "super" shift by a third of the size
// A longer list is refused whole, not cut short, so the weaker declaration or the inherited dashes
// hold.
constexpr std::size_t kMaxDashList = 64;  // lengths a dash array may hold
constexpr double kPercent = 100;

// The order is the order of application in ComputeStyle, and the values index kPropertyNames and
// the arrays there, so a new property needs its place in both lists and a case in ApplyProperty.
enum Property {
    // Before fill, stroke and stop-color, whose currentColor copies s.colour at the moment they
    // are applied.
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

// Entry for entry in the order of the enum: PropertyOf returns the index found here as the
// property.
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

// Gives -1 for a name that is no style property. ComputeStyle passes every attribute of a node
// through here, so names like "d" or "id" are expected and simply skipped. The match is
// case-sensitive.
int PropertyOf(std::string_view name) {
    for (int p = 0; p < kPropertyCount; ++p)
        if (kPropertyNames[p] == name) return p;
    return -1;
}

// Whether `value` is one word or more of letters, digits and '-', as a keyword of display is.
bool Keywords(std::string_view value) {
    // The text comes trimmed, so whatever is not empty holds at least one character of a word;
    // spaces inside let a display of two words through.
    if (value.empty()) return false;
    for (const char c : value)
        if (!(IsSpace(c) || c == '-' || IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'z'))) return false;
    return true;
}

// Applies one declaration and returns true; a value that does not parse changes nothing and is
// false, so that CSS's rule holds: an invalid declaration is dropped.
bool ApplyProperty(int property, std::string_view value, Style& s, const Style& parent, const Viewport& viewport) {
    // Here s is the style being built, in which the properties earlier in the enum are already
    // settled, while parent supplies inherit, the base of font-size, the relative weights and the
    // baseline that shifts start from.
    value = Trim(value);
    // Handled ahead of each property's own grammar, as it is valid for all of them. For properties
    // that inherit anyway it leaves s as ComputeStyle copied it, yet it still overrides a weaker
    // declaration; for opacity, display and the stop properties, which ComputeStyle resets, it is
    // what brings the parent's value in.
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
        return true;
    }
    // An alpha: a number or a percentage, held to 0..1.
    const auto alpha = [&](double* target) {
        double a = 0;
        const bool percent = value.ends_with('%');
        // A value that is not finite is refused here because clamping would let NaN through. "50%"
        // gives 0.5, "1.7" gives 1 and "-5%" gives 0.
        if (!ParseNumber(percent ? value.substr(0, value.size() - 1) : value, &a) || !std::isfinite(a)) return false;
        if (percent) a /= kPercent;
        *target = std::clamp(a, 0.0, 1.0);
        return true;
    };
    // Parses a fill or stroke. The target is assigned only once the whole value has parsed, so a
    // bad one leaves the earlier paint in place.
    const auto paint = [&](Paint* target) {
        if (value == "none" || IEquals(value, "transparent")) {
            *target = {};
            return true;
        }
        if (IEquals(value, "currentColor")) {
            *target = {Paint::Colour, s.colour};
            return true;
        }
        // For "url(#g) red", close is 6, the reference is the two characters from 4, "#g", and
        // what follows the bracket, "red", is the fallback.
        if (value.starts_with("url(")) {
            // A reference to a paint server, with its fallback colour, else none.
            const std::size_t close = value.find(')');
            if (close == std::string_view::npos) return false;
            std::string_view ref = Trim(value.substr(4, close - 4));
            // The length test keeps a lone quote from matching itself as both ends, which would
            // make size() - 2 wrap around.
            if (ref.size() >= 2 && (ref.front() == '"' || ref.front() == '\'') && ref.back() == ref.front())
                ref = ref.substr(1, ref.size() - 2);
            // Only a reference into the same document is taken; the '#' is dropped, so server.url
            // holds the bare id.
            if (!ref.starts_with('#')) return false;
            const std::string_view fallback = Trim(value.substr(close + 1));
            // Without a fallback, or with "none", the fallback members stay as the constructor set
            // them.
            Paint server(Paint::Url, 0);
            server.url = ref.substr(1);
            if (IEquals(fallback, "currentColor")) {
                server.fallback = Paint::Colour;
                server.rgb = s.colour;
            } else if (!fallback.empty() && fallback != "none") {
                const auto rgb = ParseColour(fallback);
                // An unreadable fallback spoils the whole declaration, even though the reference
                // itself is well formed.
                if (!rgb) return false;
                server.fallback = Paint::Colour;
                server.rgb = *rgb;
            }
            *target = server;
            return true;
        }
        const auto rgb = ParseColour(value);
        if (rgb) *target = {Paint::Colour, *rgb};
        return rgb.has_value();
    };
    // The first of `keywords` that is `value`: its setting made, true; false when none is.
    const auto keyword = [&]<typename T>(T* target, std::initializer_list<std::pair<std::string_view, T>> keywords) {
        for (const auto& [name, setting] : keywords)
            if (value == name) {
                *target = setting;
                return true;
            }
        return false;
    };
    // Lengths are parsed into this local and copied to s only after the checks, because
    // ParseLength may write its result and still return false.
    double v = 0;
    switch (property) {
        case kColor:
            if (const auto rgb = ParseColour(value)) {
                s.colour = *rgb;
                return true;
            }
            return false;
        case kFontSize: {
            static constexpr std::pair<std::string_view, double> kKeywords[] = {
                {"xx-small", 9}, {"x-small", 10}, {"small", 13},   {"medium", 16},
                {"large", 18},   {"x-large", 24}, {"xx-large", 32}};
            for (const auto& [name, px] : kKeywords)
                if (value == name) {
                    s.fontSize = px;
                    return true;
                }
            if (value == "smaller" || value == "larger") {
                // From a parent size of 12, "smaller" gives 10 and "larger" 14.4.
                s.fontSize = value == "smaller" ? parent.fontSize / kFontSizeStep : parent.fontSize * kFontSizeStep;
                return true;
            }
            // Both em and % measure the parent's size, since the element's own is the one being
            // set: under a parent of 20, "1.5em" and "150%" both give 30.
            if (!ParseLength(value, parent.fontSize, parent.fontSize, &v) || v < 0) return false;
            s.fontSize = v;
            return true;
        }
        case kFill:
            return paint(&s.fill);
        case kStroke:
            return paint(&s.stroke);
        case kFillRule:
            return keyword(&s.evenOdd, {{"evenodd", true}, {"nonzero", false}});
        case kStrokeWidth:
            // By now s.fontSize is the element's own size, so em refers to that and not to the
            // parent's; percentages are of viewport.Diagonal(). Zero is allowed, a negative width
            // is not.
            if (!ParseLength(value, s.fontSize, viewport.Diagonal(), &v) || v < 0) return false;
            s.strokeWidth = v;
            return true;
        case kLinecap:
            return keyword(&s.cap,
                           {{"butt", host::kButtCap}, {"round", host::kRoundCap}, {"square", host::kProjectingCap}});
        case kLinejoin:
            // The newer joins "miter-clip" and "arcs" are taken as a plain miter rather than
            // dropped.
            return keyword(&s.join, {{"miter", host::kMiterJoin},
                                     {"miter-clip", host::kMiterJoin},
                                     {"arcs", host::kMiterJoin},
                                     {"round", host::kRoundJoin},
                                     {"bevel", host::kBevelJoin}});
        case kMiterlimit: {
            double limit = 0;
            // The limit is a ratio of miter length to stroke width, which cannot be below 1.
            if (!ParseNumber(value, &limit) || limit < 1) return false;
            s.miterLimit = limit;
            return true;
        }
        case kDasharray: {
            if (value == "none") {
                s.dashes.clear();
                return true;
            }
            std::vector<double> dashes;
            std::string_view rest = value;
            bool ok = !rest.empty();
            // Each round takes one length up to a comma or space, then skips the spaces and at
            // most one comma behind it: "5, 3 2" yields 5, 3 and 2. The first bad or negative
            // length ends the loop with ok false. An odd count is stored as given, not doubled
            // here.
            while (ok && !(rest = Trim(rest)).empty()) {
                std::size_t end = 0;
                while (end < rest.size() && rest[end] != ',' && !IsSpace(rest[end])) ++end;
                double length = 0;
                ok = dashes.size() < kMaxDashList &&
                     ParseLength(rest.substr(0, end), s.fontSize, viewport.Diagonal(), &length) && length >= 0;
                dashes.push_back(length);
                rest.remove_prefix(end);
                rest = Trim(rest);
                if (!rest.empty() && rest[0] == ',') rest.remove_prefix(1);
            }
            // The list is built aside and moved in only when every length was good, so a failure
            // halfway leaves s.dashes untouched.
            if (ok) s.dashes = std::move(dashes);
            return ok;
        }
        case kDashoffset:
            // Unlike the width, the offset may be negative.
            if (!ParseLength(value, s.fontSize, viewport.Diagonal(), &v)) return false;
            s.dashOffset = v;
            return true;
        case kVisibility:
            // "collapse" counts as hidden. The flag is inherited, and a child can set "visible"
            // again under a hidden parent.
            return keyword(&s.hidden, {{"visible", false}, {"hidden", true}, {"collapse", true}});
        case kDisplay:
            if (!Keywords(value)) return false;
            // Every keyword but "none" means shown, so "block" or "inline" overrides a weaker
            // "none".
            s.displayNone = value == "none";
            return true;
        case kFontFamily:
            if (value.empty()) return false;
            s.fontFamily = value;
            return true;
        // The relative words step from the parent's weight: under 400, "bolder" gives 700 and
        // "lighter" 100; under 700 they give 900 and 400. A number must lie in 1..1000 and loses
        // its fraction.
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
            else
                return false;
            return true;
        case kFontStyle:
            // The angle is neither checked nor kept.
            if (value == "oblique" || value.starts_with("oblique ")) {  // with its angle
                s.fontSlant = FontSlant::Oblique;
                return true;
            }
            return keyword(&s.fontSlant, {{"normal", FontSlant::Normal}, {"italic", FontSlant::Italic}});
        case kFontStretch: {
            static constexpr std::pair<std::string_view, double> kKeywords[] = {
                {"ultra-condensed", 50},  {"extra-condensed", 62.5}, {"condensed", 75},
                {"semi-condensed", 87.5}, {"normal", 100},           {"semi-expanded", 112.5},
                {"expanded", 125},        {"extra-expanded", 150},   {"ultra-expanded", 200}};
            for (const auto& [name, percent] : kKeywords)
                if (value == name) {
                    s.fontStretch = percent;
                    return true;
                }
            // Apart from the keywords only a percentage is valid, and it is stored as such: 100 is
            // the normal width.
            if (!value.ends_with('%') || !ParseNumber(value.substr(0, value.size() - 1), &v) || v <= 0) return false;
            s.fontStretch = v;
            return true;
        }
        case kLetterSpacing:
            if (value == "normal")
                s.letterSpacing = 0;
            else if (ParseLength(value, s.fontSize, s.fontSize, &v))
                s.letterSpacing = v;
            else
                return false;
            return true;
        case kTextAnchor:
            return keyword(
                &s.anchor,
                {{"start", host::kJustifyLeft}, {"middle", host::kJustifyCentre}, {"end", host::kJustifyRight}});
        case kOpacity:
            return alpha(&s.opacity);
        case kFillOpacity:
            return alpha(&s.fillOpacity);
        case kStrokeOpacity:
            return alpha(&s.strokeOpacity);
        case kStopColour:
            if (IEquals(value, "currentColor")) {
                s.stopColour = s.colour;
                return true;
            }
            if (const auto rgb = ParseColour(value)) {
                s.stopColour = *rgb;
                return true;
            }
            return false;
        case kStopOpacity:
            return alpha(&s.stopOpacity);
        // Shifts add up through nesting, and a positive one raises the text. With size 12 under a
        // parent at 0, "super" gives 4; another "super" of size 12 inside it gives 8, while
        // "baseline" there stays at 4. The fraction is of the element's own size, which font-size
        // has already settled.
        case kBaselineShift:
            if (value == "baseline")
                s.baselineShift = parent.baselineShift;
            else if (value == "sub")
                s.baselineShift = parent.baselineShift - s.fontSize / kSubSuperDivisor;
            else if (value == "super")
                s.baselineShift = parent.baselineShift + s.fontSize / kSubSuperDivisor;
            else if (ParseLength(value, s.fontSize, s.fontSize, &v))
                s.baselineShift = parent.baselineShift + v;
            else
                return false;
            return true;
    }
    return false;
}

}  // namespace

// Turns a length into user units, where 1px is 1 and an inch is 96: "72pt" gives 96, "2em" at font
// size 10 gives 20, and "50%" of a base of 200 gives 100. The caller chooses what a percentage
// refers to. *out must not be used when the result is false, as it may already hold a value that
// is not finite.
bool ParseLength(std::string_view s, double fontSize, double percentBase, double* out) {
    s = Trim(s);
    std::size_t i = 0;
    double v = 0;
    if (ScanNumber(s, i, &v) != Scan::Ok) return false;
    // All that follows the number is taken as the unit, in either case, so "12 px" with a space
    // inside or any trailing text is refused.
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

// The parent's style must be finished, since sizes, weights and shifts are worked out from it.
// Sources are read from weakest to strongest: with a fill attribute of red, a sheet rule of blue
// and a style attribute whose fill does not parse, red is stored, blue passes its trial and
// replaces it, the last fails its trial, and blue is applied.
Style ComputeStyle(const pugi::xml_node& node, const Style& parent, const Viewport& viewport, StyleSheet& sheet) {
    std::array<std::string_view, kPropertyCount> values{};
    std::array<bool, kPropertyCount> given{};
    // A declaration whose value does not parse is dropped: the weaker one it would override holds.
    // So a value that overrides another is tried first, on a scratch style (the validity of a
    // value does not depend on the style's state); the first of a property needs no trial, as it
    // changes nothing when it does not parse.
    Style scratch;
    const auto set = [&](std::string_view name, std::string_view value) {
        const int p = PropertyOf(name);
        if (p < 0) return;
        const auto at = static_cast<std::size_t>(p);
        if (given[at] && !ApplyProperty(p, value, scratch, parent, viewport)) return;
        // Only a view is kept, so the text behind each value, the sheet's included, must stay
        // alive until the loop at the end has applied it.
        values[at] = value;
        given[at] = true;
    };
    // The order of these three steps is the precedence, as a later value that parses replaces an
    // earlier one.
    for (pugi::xml_attribute attribute : node.attributes()) set(attribute.name(), attribute.value());
    sheet.Apply(node, set);
    if (HasAttribute(node, "style")) ForEachDeclaration(Attribute(node, "style"), set);

    // Starting from a copy makes every property inherit unless it is reset below or declared on
    // the element.
    Style s = parent;
    // These four do not inherit, so they go back to their initial values. Without this a group's
    // opacity would be carried into each child as well.
    s.displayNone = false;
    s.opacity = 1;
    s.stopColour = 0;
    s.stopOpacity = 1;
    // Any other value, or none, keeps the setting copied from the parent.
    const std::string_view space = Attribute(node, "xml:space");
    if (space == "preserve") s.preserveSpace = true;
    if (space == "default") s.preserveSpace = false;
    // Applied in enum order, not in the order declared, so that colour and font size are settled
    // before what depends on them. The result is ignored on purpose: a sole value that does not
    // parse leaves the inherited or initial one.
    for (int p = 0; p < kPropertyCount; ++p)
        if (given[static_cast<std::size_t>(p)])
            ApplyProperty(p, values[static_cast<std::size_t>(p)], s, parent, viewport);
    return s;
}

}  // namespace emu::svg
