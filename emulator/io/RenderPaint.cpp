/*
 * Turns a path's paint data into cairo state: its source, dashes, pen space and opacity groups.
 * Gradients and user spaces are given with y down while the document has y up, so both pass
 * through a flip by the page height. Singular matrices, negative dashes and the like are caught
 * before they reach the context, because a cairo context in an error state ignores all later
 * drawing.
 */
#include "io/RenderPaint.h"

#include <algorithm>
#include <cmath>

#include "document/Colour.h"
#include "document/UserSpace.h"

namespace emu {
namespace {

constexpr double kByte = 255;

// NaN is tested apart because clamp would pass it through; it counts as opaque. 1.5 gives 1 and
// -0.2 gives 0.
double Alpha(float alpha) { return std::isnan(alpha) ? 1.0 : std::clamp(static_cast<double>(alpha), 0.0, 1.0); }

cairo_extend_t Extend(Gradient::Spread spread) {
    switch (spread) {
        case Gradient::Spread::Reflect:
            return CAIRO_EXTEND_REFLECT;
        case Gradient::Spread::Repeat:
            return CAIRO_EXTEND_REPEAT;
        case Gradient::Spread::Pad:
            break;
    }
    return CAIRO_EXTEND_PAD;
}

bool Finite(const cairo_matrix_t& m) {
    for (const double value : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0})
        if (!std::isfinite(value)) return false;
    return true;
}

// The gradient as a cairo pattern whose matrix maps document space to gradient space; null when
// it paints nothing.
cairo_pattern_t* Pattern(cairo_t* cr, const Gradient& g, double alpha, double pageHeight) {
    // Gradient space to page space (y down), then page space to the document (y up).
    cairo_matrix_t toPage;
    cairo_matrix_init(&toPage, g.matrix.a, g.matrix.b, g.matrix.c, g.matrix.d, g.matrix.tx, g.matrix.ty);
    // The gradient is given in fractions of the shape's box, so the shape must already be cairo's
    // current path. A box without width or height, as of a straight horizontal line, paints
    // nothing.
    if (g.boundingBox) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        if (!(x2 > x1) || !(y2 > y1)) return nullptr;
        cairo_matrix_t box;  // the unit square onto the box in page space
        // The box's top edge in the page is its highest y in the document. On a page 800 high, a
        // box from y 100 to 300 starts at 500 and is 200 high, ending at 700.
        cairo_matrix_init(&box, x2 - x1, 0, 0, y2 - y1, x1, pageHeight - y2);
        cairo_matrix_multiply(&toPage, &toPage, &box);
    }
    cairo_matrix_t flip;
    cairo_matrix_init(&flip, 1, 0, 0, -1, 0, pageHeight);
    cairo_matrix_t toDocument;
    // cairo applies the first operand first, so the order of these products matters.
    cairo_matrix_multiply(&toDocument, &toPage, &flip);
    if (!Finite(toDocument) || cairo_matrix_invert(&toDocument) != CAIRO_STATUS_SUCCESS) return nullptr;

    cairo_pattern_t* pattern = nullptr;
    if (g.kind == Gradient::Kind::Linear) {
        pattern = cairo_pattern_create_linear(g.x1, g.y1, g.x2, g.y2);
    } else {
        // A focus outside the circle is brought onto it.
        double fx = g.fx, fy = g.fy;
        const double dx = fx - g.cx, dy = fy - g.cy, distance = std::hypot(dx, dy);
        // With centre 50, 50 and radius 10, a focus at 80, 50 lies 30 away and moves to 50 + 30 *
        // 10 / 30 = 60.
        if (distance > g.r && distance > 0) {
            fx = g.cx + dx * g.r / distance;
            fy = g.cy + dy * g.r / distance;
        }
        pattern = cairo_pattern_create_radial(fx, fy, 0, g.cx, g.cy, g.r);
    }
    // A stop of 0x3366CC becomes 0.2, 0.4, 0.8; a stop opacity of 0.5 under a paint opacity of 0.5
    // gives 0.25.
    for (const GradientStop& stop : g.stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, (stop.rgb >> 16 & 0xFF) / kByte,
                                          (stop.rgb >> 8 & 0xFF) / kByte, (stop.rgb & 0xFF) / kByte,
                                          Alpha(stop.opacity) * alpha);
    cairo_pattern_set_extend(pattern, Extend(g.spread));
    cairo_pattern_set_matrix(pattern, &toDocument);
    // Setting a failed pattern as the source would put the context itself into an error state.
    if (cairo_pattern_status(pattern) != CAIRO_STATUS_SUCCESS) {
        cairo_pattern_destroy(pattern);
        return nullptr;
    }
    return pattern;
}

}  // namespace

// On false the previous source is still set, so the caller must skip its fill or stroke.
bool SetPaintSource(cairo_t* cr, const host::Colour& colour, float alpha, const Gradient* gradient, double pageHeight) {
    if (gradient == nullptr) {
        const Rgb rgb = ToRgb(colour);
        cairo_set_source_rgba(cr, rgb.red, rgb.green, rgb.blue, Alpha(alpha));
        return true;
    }
    cairo_pattern_t* pattern = Pattern(cr, *gradient, Alpha(alpha), pageHeight);
    if (pattern == nullptr) return false;
    cairo_set_source(cr, pattern);
    // The context holds its own reference; this drops only the one from creation.
    cairo_pattern_destroy(pattern);
    return true;
}

void SetDashes(cairo_t* cr, const host::DashStyle& dash, const std::vector<float>& whole, double scale) {
    // Solid is set first, so each early return below leaves a plain line and not the dashes of an
    // earlier path.
    cairo_set_dash(cr, nullptr, 0, 0);
    const std::int32_t count = dash.count > 0 && dash.count <= host::kMaxDashes ? dash.count : 0;
    // A non-empty list replaces the record's lengths, but the offset still comes from the record.
    const float* first = whole.empty() ? dash.lengths : whole.data();
    const std::size_t size = whole.empty() ? static_cast<std::size_t>(count) : whole.size();
    std::vector<double> lengths;
    double total = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // At a scale of 2, dashes of 6 and 4 are set as 3 and 2.
        const double length = first[i] / scale;
        if (!std::isfinite(length) || length < 0) return;
        lengths.push_back(length);
        total += length;
    }
    // cairo rejects a pattern whose lengths are all zero.
    if (lengths.empty() || !(total > 0) || !std::isfinite(total)) return;
    const double offset = std::isfinite(dash.offset) ? dash.offset / scale : 0;
    cairo_set_dash(cr, lengths.data(), static_cast<int>(lengths.size()), offset);
}

// Changes the context's matrix, so callers save and restore around it. When it answers 1 the
// matrix is untouched and lengths stay in document units.
double EnterUserSpace(cairo_t* cr, const PathPaint& paint, double pageHeight) {
    if (!paint.userSpace) return 1;
    const host::RealMatrix& s = *paint.userSpace;
    const double scale = StrokeScale(s);
    cairo_matrix_t space, flip, toDocument;
    cairo_matrix_init(&space, s.a, s.b, s.c, s.d, s.tx, s.ty);
    cairo_matrix_init(&flip, 1, 0, 0, -1, 0, pageHeight);
    cairo_matrix_multiply(&toDocument, &space, &flip);  // the space onto the page, then the page onto the document
    // Inverting overwrites its argument, so the test runs on a copy.
    cairo_matrix_t inverse = toDocument;
    if (!(scale > 0) || !std::isfinite(scale) || !Finite(toDocument) ||
        cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS)
        return 1;
    cairo_transform(cr, &toDocument);
    return scale;
}

float DrawnOpacity(float opacity) { return static_cast<float>(Alpha(opacity)); }

// Must be paired with EndOpacity at the same opacity, as both decide from it whether a group
// exists. Grouping lets overlapping parts fade as one picture instead of showing through each
// other.
void BeginOpacity(cairo_t* cr, float opacity) {
    if (DrawnOpacity(opacity) < 1) cairo_push_group(cr);
}

void EndOpacity(cairo_t* cr, float opacity) {
    if (DrawnOpacity(opacity) >= 1) return;
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, DrawnOpacity(opacity));
}

}  // namespace emu
