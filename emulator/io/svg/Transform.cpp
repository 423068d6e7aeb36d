/*
 * Turns SVG's coordinate attributes into affine maps. A transform list is read in one pass, each
 * function becoming a map that is folded into a running product; a viewBox is read as four numbers
 * and then fitted to a viewport. Both parsers refuse the whole attribute on a fault and return no
 * partial result. ViewBoxMap divides by the box's sides, so it relies on the positive width and
 * height that ParseViewBox insists on.
 */
#include "io/svg/Transform.h"

#include <algorithm>
#include <numbers>
#include <vector>

#include "io/svg/Tokens.h"

namespace emu::svg {
namespace {

constexpr std::size_t kMaxArguments = 6;  // matrix(a b c d e f)
constexpr double kDegrees = 180;          // a half turn

double Radians(double degrees) { return degrees * std::numbers::pi / kDegrees; }

}  // namespace

std::optional<Affine> ParseTransform(std::string_view s) {
    Affine result;
    std::size_t i = 0;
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
        if (i >= s.size() || s[i] != '(') return std::nullopt;
        ++i;
        double v[kMaxArguments] = {};
        std::size_t count = 0;
        while (i < s.size() && IsSpace(s[i])) ++i;
        while (i < s.size() && s[i] != ')') {
            // The count is tested first, so a seventh argument is refused before it could be
            // stored past the end of v.
            if (count == kMaxArguments || ScanNumber(s, i, &v[count]) != Scan::Ok) return std::nullopt;
            ++count;
            SkipCommaSpace(s, i);
        }
        if (i >= s.size()) return std::nullopt;
        ++i;
        Affine t;
        if (name == "matrix" && count == 6) {
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && (count == 1 || count == 2)) {
            t.e = v[0];
            t.f = count == 2 ? v[1] : 0;
        } else if (name == "scale" && (count == 1 || count == 2)) {
            t.a = v[0];
            t.d = count == 2 ? v[1] : v[0];
        } else if (name == "rotate" && (count == 1 || count == 3)) {
            const double r = Radians(v[0]);
            const double cs = std::cos(r), sn = std::sin(r);
            t = {cs, sn, -sn, cs, 0, 0};
            // The rightmost factor acts first: rotate(90 10 0) takes the point (10, 0) to the
            // origin, turns it there and moves it back to (10, 0).
            if (count == 3) t = Multiply(Multiply({1, 0, 0, 1, v[1], v[2]}, t), {1, 0, 0, 1, -v[1], -v[2]});
        } else if (name == "skewX" && count == 1) {
            t.c = std::tan(Radians(v[0]));
        } else if (name == "skewY" && count == 1) {
            t.b = std::tan(Radians(v[0]));
        } else {
            return std::nullopt;
        }
        // The new map goes on the right, so "translate(10) scale(2)" takes x = 1 to 2 and then to
        // 12.
        result = Multiply(result, t);
    }
    return result;
}

std::optional<ViewBox> ParseViewBox(std::string_view value) {
    std::vector<double> v;
    if (!ParseNumberList(value, &v, 4) || v.size() != 4 || !(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    return ViewBox{v[0], v[1], v[2], v[3]};
}

Affine ViewBoxMap(const ViewBox& box, std::string_view aspect, double width, double height) {
    double sx = width / box.width, sy = height / box.height;
    aspect = Trim(aspect);
    if (aspect.starts_with("defer")) aspect = Trim(aspect.substr(5));
    double tx = 0, ty = 0;
    if (!aspect.starts_with("none")) {
        const bool slice = aspect.find("slice") != std::string_view::npos;
        // A box of 100 by 50 in a viewport of 200 by 200 has ratios 2 and 4. Fitting takes 2 and
        // leaves freeY = 100, so YMid shifts by 50; slice takes 4 and makes freeX = -200, so xMid
        // shifts by -100 and the overflow is shared by both sides.
        const double s = slice ? std::max(sx, sy) : std::min(sx, sy);
        sx = sy = s;
        const std::string_view align = aspect.empty() ? std::string_view("xMidYMid") : aspect.substr(0, 8);
        const double freeX = width - box.width * s, freeY = height - box.height * s;
        if (align.starts_with("xMid")) tx = freeX / 2;
        if (align.starts_with("xMax")) tx = freeX;
        if (align.ends_with("YMid")) ty = freeY / 2;
        if (align.ends_with("YMax")) ty = freeY;
    }
    return {sx, 0, 0, sy, tx - box.x * sx, ty - box.y * sy};
}

}  // namespace emu::svg
