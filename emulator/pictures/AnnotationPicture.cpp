#include "pictures/AnnotationPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace emu {
namespace {

// A pixel's centre from its top left corner.
constexpr double kHalfPixel = 0.5;
// The width a line width of 0 draws: the thinnest line.
constexpr double kThinnestLine = 1;
constexpr double kColourScale = 65535;
// Cairo keeps device coordinates in 24.8 fixed point, about ±8.4 million pixels; marks are cut to
// this square, far beyond any picture (kMaxImageSide) and inside that range.
constexpr double kSafePixels = 1 << 22;
// How far a flattened curve may stray from the curve, in pixels, and how often a curve is halved.
constexpr double kFlatness = 0.05;
constexpr int kMaxHalvings = 48;

struct Point {
    double x = 0, y = 0;
};
using Cubic = std::array<Point, 4>;

Point Centre(const host::PixelPoint& p) { return {p.h + kHalfPixel, p.v + kHalfPixel}; }
Point Mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
Point Lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
bool Safe(Point p) { return std::fabs(p.x) <= kSafePixels && std::fabs(p.y) <= kSafePixels; }

// The curves of a chain: the start point, then three points a curve (any left over are ignored).
std::vector<Cubic> Curves(const std::vector<host::PixelPoint>& points) {
    std::vector<Cubic> curves;
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
        curves.push_back({Centre(points[i - 1]), Centre(points[i]), Centre(points[i + 1]), Centre(points[i + 2])});
    return curves;
}

// How far `p` lies from the chord from a to b, where it projects within the chord; infinitely far
// beyond its ends.
double Stray(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, squared = dx * dx + dy * dy;
    if (squared == 0) return std::hypot(p.x - a.x, p.y - a.y);
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / squared;
    if (t < 0 || t > 1) return std::numeric_limits<double>::infinity();
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::sqrt(squared);
}

// Appends the points after c[0] of a polyline within kFlatness of the curve where it comes near the
// safe square; pieces wholly outside it are replaced by their chords, which stay outside too.
void Flatten(const Cubic& c, int halvings, std::vector<Point>* out) {
    const double left = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const double top = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), bottom = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    const bool outside = right < -kSafePixels || left > kSafePixels || bottom < -kSafePixels || top > kSafePixels;
    // The curve lies in the hull of its points: near the chord when both controls are.
    const bool flat = Stray(c[1], c[0], c[3]) <= kFlatness && Stray(c[2], c[0], c[3]) <= kFlatness;
    if (outside || flat || halvings == kMaxHalvings) {
        out->push_back(c[3]);
        return;
    }
    const Point a = Mid(c[0], c[1]), b = Mid(c[1], c[2]), d = Mid(c[2], c[3]);
    const Point ab = Mid(a, b), bd = Mid(b, d), middle = Mid(ab, bd);
    Flatten({c[0], a, ab, middle}, halvings + 1, out);
    Flatten({middle, bd, d, c[3]}, halvings + 1, out);
}

// Cuts the segment to the safe square (Liang-Barsky); false when none of it is inside.
bool CutSegment(Point* from, Point* to) {
    double enter = 0, leave = 1;
    const double dx = to->x - from->x, dy = to->y - from->y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {from->x + kSafePixels, kSafePixels - from->x, from->y + kSafePixels, kSafePixels - from->y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    if (enter > leave) return false;
    const Point start = *from;
    *from = Lerp(start, *to, enter);
    *to = Lerp(start, *to, leave);
    return true;
}

// The polygon cut to the safe square (Sutherland-Hodgman, one edge of the square at a time).
std::vector<Point> CutPolygon(std::vector<Point> polygon) {
    struct Edge {
        bool vertical;  // x = ±kSafePixels, else y
        double sign;    // inside where sign * coordinate <= kSafePixels
    };
    for (const Edge edge : {Edge{true, 1}, Edge{true, -1}, Edge{false, 1}, Edge{false, -1}}) {
        const auto inside = [&](Point p) { return edge.sign * (edge.vertical ? p.x : p.y) <= kSafePixels; };
        const auto crossing = [&](Point a, Point b) {
            const double from = edge.vertical ? a.x : a.y, to = edge.vertical ? b.x : b.y;
            return Lerp(a, b, (edge.sign * kSafePixels - from) / (to - from));
        };
        std::vector<Point> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            if (inside(a)) kept.push_back(a);
            if (inside(a) != inside(b)) kept.push_back(crossing(a, b));
        }
        polygon = std::move(kept);
    }
    return polygon;
}

// The path of a chain of curves; closed for a fill. Within the safe square the curves go to cairo
// as they are; otherwise flattened and cut to the square. False when nothing of it is left.
bool ChainPath(cairo_t* cr, const Point& start, const std::vector<Cubic>& curves, bool closed) {
    const bool safe = Safe(start) && std::all_of(curves.begin(), curves.end(),
                                                 [](const Cubic& c) { return Safe(c[1]) && Safe(c[2]) && Safe(c[3]); });
    if (safe) {
        cairo_move_to(cr, start.x, start.y);
        for (const Cubic& c : curves) cairo_curve_to(cr, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
        if (closed) cairo_close_path(cr);
        return true;
    }
    std::vector<Point> line{start};
    for (const Cubic& c : curves) Flatten(c, 0, &line);
    if (closed) {
        const std::vector<Point> polygon = CutPolygon(std::move(line));
        if (polygon.size() < 3) return false;
        cairo_move_to(cr, polygon[0].x, polygon[0].y);
        for (std::size_t i = 1; i < polygon.size(); ++i) cairo_line_to(cr, polygon[i].x, polygon[i].y);
        cairo_close_path(cr);
        return true;
    }
    bool any = false, joined = false;
    for (std::size_t i = 1; i < line.size(); ++i) {
        Point from = line[i - 1], to = line[i];
        if (!CutSegment(&from, &to)) {
            joined = false;
            continue;
        }
        if (!joined) cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, to.x, to.y);
        any = true;
        joined = Safe(line[i]);  // uncut: the next segment goes on from it
    }
    return any;
}

// The line; beyond the safe square as a straight curve, which is flat at once.
bool LinePath(cairo_t* cr, const host::PixelPoint& from, const host::PixelPoint& to) {
    const Point a = Centre(from), b = Centre(to);
    if (!Safe(a) || !Safe(b)) return ChainPath(cr, a, {Cubic{a, a, b, b}}, false);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    return true;
}

bool HasPixels(const host::PixelRect& r) { return r.right > r.left && r.bottom > r.top; }

// The rectangle's edges held to the safe square.
struct Box {
    double left, top, right, bottom;
};
Box SafeBox(const host::PixelRect& r) {
    const auto hold = [](std::int32_t value) { return std::clamp<double>(value, -kSafePixels, kSafePixels); };
    return {hold(r.left), hold(r.top), hold(r.right), hold(r.bottom)};
}

void DrawFrame(cairo_t* cr, const Box& r, double width) {
    const double across = r.right - r.left, high = r.bottom - r.top;
    if (across <= 2 * width || high <= 2 * width) {  // all edge: the frame fills it
        cairo_rectangle(cr, r.left, r.top, across, high);
        cairo_fill(cr);
        return;
    }
    cairo_rectangle(cr, r.left + width / 2, r.top + width / 2, across - width, high - width);
    cairo_stroke(cr);
}

void DrawBoxedText(cairo_t* cr, const Box& box, const std::string& text, const TextLayout& layout) {
    TextStyle style;
    style.font = layout.Fonts().DefaultFace();
    style.size = kAnnotationFontSize;
    const TextSpan span{text, style};
    const LineMetrics metrics = layout.Measure({&span, 1});
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_clip(cr);
    cairo_move_to(cr, box.left, box.top + metrics.ascent);
    layout.Draw(cr, {&span, 1});
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace

void DrawAnnotationOps(const std::vector<AnnotationOp>& ops, const TextLayout& layout, cairo_t* cr) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, kThinnestLine);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);  // a line covers its end pixels
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    for (const AnnotationOp& op : ops) {
        cairo_new_path(cr);
        switch (op.kind) {
            case AnnotationOp::Kind::Colour:
                cairo_set_source_rgb(cr, op.colour.red / kColourScale, op.colour.green / kColourScale,
                                     op.colour.blue / kColourScale);
                break;
            case AnnotationOp::Kind::LineWidth:
                cairo_set_line_width(cr, op.width > 0 ? double(op.width) : kThinnestLine);
                break;
            case AnnotationOp::Kind::Line:
                if (op.points.size() >= 2 && LinePath(cr, op.points[0], op.points[1])) cairo_stroke(cr);
                break;
            case AnnotationOp::Kind::Rect:
                if (HasPixels(op.rect)) DrawFrame(cr, SafeBox(op.rect), cairo_get_line_width(cr));
                break;
            case AnnotationOp::Kind::FilledRect:
                if (!HasPixels(op.rect)) break;
                {
                    const Box box = SafeBox(op.rect);
                    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
                    cairo_fill(cr);
                }
                break;
            case AnnotationOp::Kind::Beziers:
            case AnnotationOp::Kind::FilledBeziers: {
                const bool fill = op.kind == AnnotationOp::Kind::FilledBeziers;
                if (op.points.empty() || !ChainPath(cr, Centre(op.points[0]), Curves(op.points), fill)) break;
                fill ? cairo_fill(cr) : cairo_stroke(cr);
                break;
            }
            case AnnotationOp::Kind::Font:  // one font: the default
                break;
            case AnnotationOp::Kind::Text:
                if (HasPixels(op.rect) && !op.text.empty()) DrawBoxedText(cr, SafeBox(op.rect), op.text, layout);
                break;
        }
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace emu
