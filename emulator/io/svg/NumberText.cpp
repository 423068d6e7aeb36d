/*
 * Turns floats and doubles into short decimal text and builds transforms and path data out of such
 * numbers. A text is judged by parsing it again through ReadBack and repeating the arithmetic that
 * undoes the flip or the scale; the first candidate that gives the same float wins. Document y is
 * measured from the page height, so PathData takes the height through FlipHeight before it hands
 * any point to Y. Nothing is kept between calls.
 */
#include "io/svg/NumberText.h"

#include <charconv>
#include <cmath>

#include "io/svg/Tokens.h"

namespace emu::svg {
namespace {

constexpr int kMaxDigits = 17;      // significant digits that tell every double apart
constexpr std::size_t kBytes = 40;  // room for any double in any format

}  // namespace

std::string Shortest(float v) {
    // to_chars would write "-0" for a negative zero and "inf" or "nan" for the others, so these
    // are caught first.
    if (!std::isfinite(v) || v == 0) return "0";
    char buffer[kBytes];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    // to_chars puts no terminating zero after the digits; the end it returns is the only measure
    // of the length.
    return std::string(buffer, result.ptr);
}

std::string Shortest(double v) {
    if (!std::isfinite(v) || v == 0) return "0";
    char buffer[kBytes];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

double ReadBack(std::string_view text) {
    double v = 0;
    ParseNumber(text, &v);
    return v;
}

std::string MatrixText(const host::RealMatrix& m) {
    return "matrix(" + Shortest(m.a) + " " + Shortest(m.b) + " " + Shortest(m.c) + " " + Shortest(m.d) + " " +
           Shortest(m.tx) + " " + Shortest(m.ty) + ")";
}

std::string MatrixText(const double (&m)[6]) {
    std::string text = "matrix(";
    for (std::size_t i = 0; i < std::size(m); ++i) text.append(i == 0 ? "" : " ").append(Shortest(m[i]));
    return text + ")";
}

// Works out value / scale in double, then tries ever more digits until the text times `scale`
// rounds to `value`. For value 1 and scale 3, "0.3333333" gives 0.9999999, which is another float,
// while "0.33333333" gives 0.99999999, which rounds to 1, so eight digits are written.
std::string ShortestScaled(float value, double scale) {
    constexpr int kFloatDigits = 9;  // significant digits that tell every float apart
    const double local = value / scale;
    // A zero value, or a quotient that is not finite, ends up as "0" here; no digit count could
    // make it match.
    if (!std::isfinite(local) || value == 0) return Shortest(static_cast<float>(local));
    char buffer[kBytes];
    for (int digits = 1; digits <= kFloatDigits; ++digits) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, local, std::chars_format::general, digits);
        const std::string text(buffer, result.ptr);
        if (static_cast<float>(ReadBack(text) * scale) == value) return text;
    }
    return Shortest(static_cast<float>(local));
}

// The height goes through its own text because that text is what a file holds: the float nearest
// 841.89 is really 841.8900146484375, but "841.89" reads back as the double 841.89. Flipping
// against the widened float instead would shift every y by that difference.
double FlipHeight(float height) { return ReadBack(Shortest(height)); }

Number X(float x) {
    Number n{Shortest(x)};
    n.exact = std::isfinite(x) && static_cast<float>(ReadBack(n.text)) == x;
    return n;
}

Number Y(float y, double height) {
    if (!std::isfinite(y)) return {"0", false};
    const auto back = [&](const std::string& text) { return static_cast<float>(height - ReadBack(text)) == y; };
    // Taken before the subtraction, which can leave a residue: with height 841.89 and y the float
    // nearest to it, height - y is about -0.0000146, though "0" flips back to the same float.
    if (static_cast<float>(height) == y) return {"0"};
    // The float of the difference is usually enough: height 100 and y 30 give "70". It is too
    // coarse when y is small beside the height, such as 0.001 on 1000, and then the digits of the
    // double are needed.
    Number n{Shortest(static_cast<float>(height - y))};
    if (back(n.text)) return n;
    // The fewest digits that still flip back to y.
    const double flipped = height - y;
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        char buffer[kBytes];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, flipped, std::chars_format::general, digits);
        n.text.assign(buffer, result.ptr);
        if (back(n.text)) return n;
    }
    n.text = Shortest(flipped);
    // Even the full double can fail: for height 100 and y 1e-20 the difference is 100 itself,
    // which flips back to 0, so the number is marked as not exact.
    n.exact = back(n.text);
    return n;
}

std::string PathData(const std::vector<host::PathSegment>& segments, bool closed, float height,
                     const host::RealMatrix* space) {
    constexpr std::size_t kBytesPerAnchor = 24;  // a guess that spares most reallocations
    const double h = FlipHeight(height);
    // Page points (y down) back into the space: the inverse of its map.
    double ia = 1, ib = 0, ic = 0, id = 1, ie = 0, iff = 0;
    if (space != nullptr) {
        const double a = space->a, b = space->b, c = space->c, dd = space->d, e = space->tx, f = space->ty;
        // A determinant of zero would make all six numbers below infinite or NaN, hence the
        // caller's duty to pass an invertible space. With a scale of 2 and a shift of 10 in x, ia
        // is 0.5 and ie is -5, so page x 30 goes back to 10.
        const double det = a * dd - b * c;
        ia = dd / det;
        ib = -b / det;
        ic = -c / det;
        id = a / det;
        ie = (c * f - dd * e) / det;
        iff = (b * e - a * f) / det;
    }
    std::string d;
    d.reserve(segments.size() * kBytesPerAnchor);
    const auto point = [&](host::RealPoint p) {
        if (space == nullptr) {
            d += X(p.x).text;
            d += ' ';
            d += Y(p.y, h).text;
            return;
        }
        // The flip comes before the inverse map, since the space maps onto page points with y
        // down.
        const double x = p.x, y = h - static_cast<double>(p.y);
        d += Shortest(static_cast<float>(ia * x + ic * y + ie));
        d += ' ';
        d += Shortest(static_cast<float>(ib * x + id * y + iff));
    };
    const auto piece = [&](const host::PathSegment& from, const host::PathSegment& to) {
        // A line is written only when both handles lie exactly on their anchors; the least offset
        // makes a curve.
        const bool straight =
            from.out.x == from.p.x && from.out.y == from.p.y && to.in.x == to.p.x && to.in.y == to.p.y;
        if (straight) {
            d += " L";
        } else {
            d += " C";
            point(from.out);
            d += ' ';
            point(to.in);
            d += ' ';
        }
        point(to.p);
    };
    if (segments.empty()) return d;
    d += 'M';
    point(segments[0].p);
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) piece(segments[i], segments[i + 1]);
    if (closed) {
        const host::PathSegment& last = segments.back();
        const host::PathSegment& first = segments.front();
        const bool straight =
            last.out.x == last.p.x && last.out.y == last.p.y && first.in.x == first.p.x && first.in.y == first.p.y;
        // A straight closing side is left to Z, which draws it; writing it too would repeat the
        // first anchor. A lone anchor gets no closing curve, whatever its handles.
        if (!straight && segments.size() > 1) piece(last, first);
        d += " Z";
    }
    return d;
}

}  // namespace emu::svg
