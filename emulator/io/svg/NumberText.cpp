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
    if (!std::isfinite(v) || v == 0) return "0";
    char buffer[kBytes];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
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

double FlipHeight(float height) { return ReadBack(Shortest(height)); }

Number X(float x) {
    Number n{Shortest(x)};
    n.exact = std::isfinite(x) && static_cast<float>(ReadBack(n.text)) == x;
    return n;
}

Number Y(float y, double height) {
    if (!std::isfinite(y)) return {"0", false};
    const auto back = [&](const std::string& text) { return static_cast<float>(height - ReadBack(text)) == y; };
    if (static_cast<float>(height) == y) return {"0"};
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
    n.exact = back(n.text);
    return n;
}

std::string PathData(const std::vector<host::PathSegment>& segments, bool closed, float height) {
    constexpr std::size_t kBytesPerAnchor = 24;  // a guess that spares most reallocations
    const double h = FlipHeight(height);
    std::string d;
    d.reserve(segments.size() * kBytesPerAnchor);
    const auto point = [&](host::RealPoint p) {
        d += X(p.x).text;
        d += ' ';
        d += Y(p.y, h).text;
    };
    const auto piece = [&](const host::PathSegment& from, const host::PathSegment& to) {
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
        if (!straight && segments.size() > 1) piece(last, first);
        d += " Z";
    }
    return d;
}

}  // namespace emu::svg
