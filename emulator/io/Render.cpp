#include "io/Render.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <sstream>
#include <vector>

#include "document/Colour.h"
#include "io/AtomicFile.h"
#include "io/RenderBands.h"
#include "io/RenderKept.h"
#include "io/RenderOpaque.h"
#include "io/RenderPaint.h"
#include "io/svg/Colours.h"
#include "io/svg/NumberText.h"
#include "io/svg/XmlText.h"

namespace emu {
namespace {

// What InkBounds adds around what art paints, in points: a margin for antialiasing, and the share
// of a text's line height its glyphs may reach beyond the line (accents, italics).
constexpr double kInkMargin = 1;
constexpr double kGlyphOvershoot = 0.25;

// The lock held, or none when there is none.
std::unique_lock<std::mutex> Hold(std::mutex* lock) {
    return lock != nullptr ? std::unique_lock<std::mutex>(*lock) : std::unique_lock<std::mutex>();
}

// ---------------------------------------------------------------------------------------------
// Paths

bool Finite(const host::RealPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

cairo_line_cap_t Cap(std::int32_t cap) {
    switch (cap) {
        case host::kRoundCap:
            return CAIRO_LINE_CAP_ROUND;
        case host::kProjectingCap:
            return CAIRO_LINE_CAP_SQUARE;
        default:
            return CAIRO_LINE_CAP_BUTT;
    }
}

cairo_line_join_t Join(std::int32_t join) {
    switch (join) {
        case host::kRoundJoin:
            return CAIRO_LINE_JOIN_ROUND;
        case host::kBevelJoin:
            return CAIRO_LINE_JOIN_BEVEL;
        default:
            return CAIRO_LINE_JOIN_MITER;
    }
}

// Adds a path to cairo's current path as one subpath; false, adding nothing, when it has fewer
// than two anchors or a coordinate that is not finite.
bool AddSubpath(const Art& path, cairo_t* cr) {
    const auto& segments = path.segments;
    if (segments.size() < 2) return false;
    for (const host::PathSegment& s : segments)
        if (!Finite(s.p) || !Finite(s.in) || !Finite(s.out)) return false;
    cairo_move_to(cr, segments[0].p.x, segments[0].p.y);
    const std::size_t curves = path.closed ? segments.size() : segments.size() - 1;
    for (std::size_t i = 0; i < curves; ++i) {
        const host::PathSegment& from = segments[i];
        const host::PathSegment& to = segments[(i + 1) % segments.size()];
        cairo_curve_to(cr, from.out.x, from.out.y, to.in.x, to.in.y, to.p.x, to.p.y);
    }
    if (path.closed) cairo_close_path(cr);
    return true;
}

// How far a stroke of `style` may paint from its curves: half its width, or a miter's or a square
// cap's reach, with the antialiasing margin.
double StrokeReach(const host::StrokeStyle& stroke) {
    const double half = std::fabs(stroke.width) / 2;
    double reach = half;
    if (stroke.join == host::kMiterJoin && std::isfinite(stroke.miterLimit))
        reach = half * std::max(1.0, double(stroke.miterLimit));
    if (stroke.cap == host::kProjectingCap) reach = std::max(reach, half * M_SQRT2);
    return reach + kInkMargin;
}

// Adds the curves of `path` whose control polygon lies within `reach` of `area`, each run of
// them a subpath of its own; false when none is. Where a curve is left out its neighbours end in
// caps or lose a join, all farther than `reach` from the area, so what the stroke paints in the
// area is what the whole path's stroke paints there.
bool AddCurvesMeeting(const Art& path, const host::RealRect& area, double reach, cairo_t* cr) {
    const auto& segments = path.segments;
    if (segments.size() < 2) return false;
    for (const host::PathSegment& s : segments)
        if (!Finite(s.p) || !Finite(s.in) || !Finite(s.out)) return false;
    const double left = area.left - reach, right = area.right + reach;
    const double bottom = area.bottom - reach, top = area.top + reach;
    const std::size_t curves = path.closed ? segments.size() : segments.size() - 1;
    const auto meets = [&](std::size_t i) {
        const host::PathSegment& from = segments[i];
        const host::PathSegment& to = segments[(i + 1) % segments.size()];
        const float xs[4] = {from.p.x, from.out.x, to.in.x, to.p.x}, ys[4] = {from.p.y, from.out.y, to.in.y, to.p.y};
        return *std::max_element(xs, xs + 4) >= left && *std::min_element(xs, xs + 4) <= right &&
               *std::max_element(ys, ys + 4) >= bottom && *std::min_element(ys, ys + 4) <= top;
    };
    std::size_t kept = 0;
    for (std::size_t i = 0; i < curves; ++i) kept += meets(i) ? 1 : 0;
    if (kept == 0) return false;
    if (kept == curves) return AddSubpath(path, cr);  // whole, its joins all there
    // A closed path's runs start after a curve left out, so that none is cut where it closes.
    std::size_t first = 0;
    if (path.closed)
        while (meets(first)) ++first;
    bool open = false;
    for (std::size_t n = 0; n < curves; ++n) {
        const std::size_t i = (first + n) % curves;
        if (!meets(i)) {
            open = false;
            continue;
        }
        const host::PathSegment& from = segments[i];
        const host::PathSegment& to = segments[(i + 1) % segments.size()];
        if (!open) cairo_move_to(cr, from.p.x, from.p.y);
        open = true;
        cairo_curve_to(cr, from.out.x, from.out.y, to.in.x, to.in.y, to.p.x, to.p.y);
    }
    return true;
}

// The subpaths a path draws: its own, or a compound's children's, bottom first.
std::vector<const Art*> Subpaths(const Art& shape) {
    if (shape.kind != host::ArtKind::CompoundPath) return {&shape};
    std::vector<const Art*> paths;
    for (const Art* child = shape.bottom; child != nullptr; child = child->above)
        if (child->kind == host::ArtKind::Path) paths.push_back(child);
    return paths;
}

// A fill of a paint the document does not model (a pattern), drawn through librsvg with the
// file's definitions: the shape as a path element of that fill alone, in its user space. Nothing
// when librsvg cannot draw it.
void DrawReferredFill(const Art& shape, const PathPaint& more, OpaquePainter& opaque, cairo_t* cr, double pageHeight) {
    const host::PathStyle& style = shape.style;
    ArtKept kept;
    std::string d;
    for (const Art* path : Subpaths(shape)) {
        const std::string piece = svg::PathData(path->segments, path->closed, static_cast<float>(pageHeight),
                                                more.userSpace ? &*more.userSpace : nullptr);
        d.append(d.empty() || piece.empty() ? "" : " ").append(piece);
    }
    kept.xml = "<path";
    svg::AppendAttribute(kept.xml, "d", d);
    if (more.userSpace) svg::AppendAttribute(kept.xml, "transform", svg::MatrixText(*more.userSpace));
    svg::AppendAttribute(kept.xml, "fill",
                         "url(#" + more.fillRef + ") " +
                             (style.fillPaint ? svg::HexColour(svg::DisplayRgb(style.fill.colour)) : "none"));
    if (style.evenOdd) svg::AppendAttribute(kept.xml, "fill-rule", "evenodd");
    svg::AppendAttribute(kept.xml, "fill-opacity", svg::Shortest(DrawnOpacity(more.fillOpacity)));
    kept.xml += "/>";
    opaque.Draw(kept, cr);
}

// A path, or a compound path: all its children's subpaths as one shape, filled by the style's
// fill rule (a paint not modelled through `opaque`), then stroked.
void DrawPath(const Art& shape, cairo_t* cr, double pageHeight, OpaquePainter& opaque, const host::RealRect* area) {
    const host::PathStyle& style = shape.style;
    const float width = style.stroke.width;
    const PathPaint plain;
    const PathPaint& more = shape.paint ? *shape.paint : plain;
    const bool referred = !more.fillRef.empty();
    const bool fill = style.fillPaint && !referred;
    const bool stroke = style.strokePaint && std::isfinite(width) && width > 0;
    if (referred) DrawReferredFill(shape, more, opaque, cr, pageHeight);
    if (!fill && !stroke) return;

    cairo_new_path(cr);
    bool any = false;
    // A plain stroke (no fill, no dashes, the document's space) is drawn only where it reaches
    // the area asked for; anything else whole.
    // (A gradient is laid over the path's extents, which must stay the whole path's.)
    const bool cut = area != nullptr && !fill && !more.stroke && !more.userSpace && more.dashes.empty() &&
                     style.stroke.dash.count == 0;
    const double reach = cut ? StrokeReach(style.stroke) : 0;
    const auto add = [&](const Art& path) {
        return cut ? AddCurvesMeeting(path, *area, reach, cr) : AddSubpath(path, cr);
    };
    if (shape.kind == host::ArtKind::CompoundPath) {
        for (const Art* child = shape.bottom; child != nullptr; child = child->above)
            if (child->kind == host::ArtKind::Path) any = add(*child) || any;
    } else {
        any = add(shape);
    }
    if (!any) return;

    if (fill && SetPaintSource(cr, style.fill.colour, more.fillOpacity, more.fill.get(), pageHeight)) {
        cairo_set_fill_rule(cr, style.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill_preserve(cr);
    }
    if (stroke && SetPaintSource(cr, style.stroke.colour, more.strokeOpacity, more.stroke.get(), pageHeight)) {
        // A stroke with a space of its own is drawn in it, its lengths that space's; the source
        // stays locked to the document's space it was set in.
        cairo_save(cr);
        const double scale = EnterUserSpace(cr, more, pageHeight);
        cairo_set_line_width(cr, width / scale);
        cairo_set_line_cap(cr, Cap(style.stroke.cap));
        cairo_set_line_join(cr, Join(style.stroke.join));
        // A miter limit below 1 (the default record holds 0) acts as 1: every miter is bevelled.
        const float limit = style.stroke.miterLimit;
        cairo_set_miter_limit(cr, std::isfinite(limit) && limit > 1 ? limit : 1.0);
        SetDashes(cr, style.stroke.dash, more.dashes, scale);
        cairo_stroke_preserve(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
}

// ---------------------------------------------------------------------------------------------
// Texts

// Runs are drawn in stretches of one fill. A stretch from run i to run j starts where the line
// laid out up to run j is longer than the stretch alone: spans are shaped apart and tracking only
// follows characters, so the stretch's glyphs fall exactly where the whole line puts them.
void DrawText(const Document& document, const TextFrame& text, cairo_t* cr) {
    const host::RealMatrix& m = text.matrix;
    for (const float value : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        if (!std::isfinite(value)) return;
    const double determinant = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
    if (!(std::fabs(determinant) > 1e-9)) return;

    const TextSpans texts = SpansOf(text);
    const std::vector<TextSpan>& spans = texts.spans;
    const LineMetrics line = document.Measure(text);
    const double left = LineStart(text, line.width);

    cairo_save(cr);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr, &matrix);
    cairo_scale(cr, 1, -1);  // the layout draws y down
    const TextLayout& layout = document.Layout();
    const std::span<const TextSpan> all(spans);
    for (std::size_t first = 0; first < text.runs.size();) {
        const TextRun& run = text.runs[first];
        const Rgb colour = ToRgb(run.fill);
        std::size_t end = first + 1;
        bool empty = texts.utf8[first].empty();
        for (; end < text.runs.size(); ++end) {
            const TextRun& next = text.runs[end];
            const Rgb other = ToRgb(next.fill);
            if (next.fillPaint != run.fillPaint || other.red != colour.red || other.green != colour.green ||
                other.blue != colour.blue || next.fillOpacity != run.fillOpacity)
                break;
            empty = empty && texts.utf8[end].empty();
        }
        if (run.fillPaint && !empty) {
            const std::span<const TextSpan> stretch = all.subspan(first, end - first);
            const double offset =
                first == 0 ? 0.0 : double(layout.Measure(all.first(end)).width) - layout.Measure(stretch).width;
            cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, DrawnOpacity(run.fillOpacity));
            cairo_move_to(cr, left + offset, 0);
            layout.Draw(cr, stretch);
            cairo_new_path(cr);
        }
        first = end;
    }
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Files

// Writes cairo's output to a file descriptor, keeping the first error.
struct Sink {
    int fd = -1;
    int error = 0;
};

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<Sink*>(closure);
    if (WriteAll(sink->fd, data, length)) return CAIRO_STATUS_SUCCESS;
    sink->error = errno;
    return CAIRO_STATUS_WRITE_ERROR;
}

std::string Reason(int error) { return std::strerror(error); }

// Writes `target` whole or not at all through a sink over the temporary file's descriptor.
bool Replace(const std::filesystem::path& target, const std::function<bool(Sink&, std::string*)>& write,
             std::string* error) {
    return ReplaceFile(
        target,
        [&](int fd, std::string* why) {
            Sink sink;
            sink.fd = fd;
            return write(sink, why);
        },
        error);
}

// Why cairo failed to write `file`.
std::string WriteFailure(const std::filesystem::path& file, const Sink& sink, cairo_status_t status) {
    return "cannot write " + file.string() + " (" +
           (sink.error != 0 ? Reason(sink.error) : std::string(cairo_status_to_string(status))) + ")";
}

bool PageSized(const Document& document) {
    const double width = document.width, height = document.height;
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

bool CheckPage(const Document& document, std::string* error) {
    if (PageSized(document)) return true;
    std::ostringstream message;
    message << "cannot export a page of " << document.width << " by " << document.height << " points";
    *error = message.str();
    return false;
}

// `seconds` since 1970-01-01 UTC as cairo takes a PDF's dates (ISO 8601, "Z" for UTC); empty
// when the time cannot be told as a date.
std::string PdfDate(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (time != seconds || ::gmtime_r(&time, &utc) == nullptr) return {};
    char text[sizeof "YYYY-MM-DDThh:mm:ssZ" + 1];
    return std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) != 0 ? text : std::string();
}

// Finite, with an inverse cairo can compute.
bool Invertible(const cairo_matrix_t& m) {
    for (const double value : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0})
        if (!std::isfinite(value)) return false;
    cairo_matrix_t inverse = m;
    return cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
}

// Writes the picture `paint` draws into an image surface of `width` by `height` pixels, with alpha
// or opaque, whole as PNG over `file`; `paint` answers the first error of its drawing.
bool WriteImagePng(int width, int height, bool alpha, const std::filesystem::path& file, std::string* error,
                   const std::function<cairo_status_t(cairo_surface_t*)>& paint) {
    cairo_surface_t* surface =
        cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = paint(surface);
    cairo_surface_flush(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    bool done = false;
    if (status != CAIRO_STATUS_SUCCESS) {
        *error = "cannot draw " + file.string() + " (" + cairo_status_to_string(status) + ")";
    } else {
        done = Replace(
            file,
            [&](Sink& sink, std::string* why) {
                const cairo_status_t written = cairo_surface_write_to_png_stream(surface, WriteToSink, &sink);
                if (written == CAIRO_STATUS_SUCCESS) return true;
                *why = WriteFailure(file, sink, written);
                return false;
            },
            error);
    }
    cairo_surface_destroy(surface);
    return done;
}

}  // namespace

bool WritePng(int width, int height, const std::filesystem::path& file, std::string* error,
              const std::function<void(cairo_t*)>& draw, bool alpha) {
    return WriteImagePng(width, height, alpha, file, error, [&](cairo_surface_t* surface) {
        return DrawInBands(surface, 1, [&](cairo_t* cr, const Band&) { draw(cr); });
    });
}

std::optional<host::RealRect> InkBounds(const Document& document, const Art& art) {
    host::RealRect ink{1, 0, -1, 0};  // empty: left > right
    bool empty = true;
    const auto add = [&](host::RealRect r, double reach) {
        const auto grow = static_cast<float>(reach);
        r = {std::min(r.left, r.right) - grow, std::max(r.top, r.bottom) + grow, std::max(r.left, r.right) + grow,
             std::min(r.top, r.bottom) - grow};
        if (empty) {
            ink = r;
            empty = false;
            return;
        }
        ink = {std::min(ink.left, r.left), std::max(ink.top, r.top), std::max(ink.right, r.right),
               std::min(ink.bottom, r.bottom)};
    };
    // What librsvg draws of art with a filter, markers, a clip or a mask is not told by its geometry.
    if (UnderLibrsvg(art)) return std::nullopt;
    std::vector<const Art*> pending = {&art};
    while (!pending.empty()) {
        const Art* at = pending.back();
        pending.pop_back();
        if (at->kind == host::ArtKind::Unknown || DrawnThroughLibrsvg(*at)) return std::nullopt;
        if (at->paint && (at->paint->userSpace || !at->paint->fillRef.empty() || !at->paint->strokeRef.empty()))
            return std::nullopt;
        if (at->kind == host::ArtKind::Path) {
            const host::RealRect bounds = document.Bounds(*at);
            if (at->segments.empty()) continue;
            const bool stroked = at->style.strokePaint && std::isfinite(at->style.stroke.width);
            add(bounds, stroked ? StrokeReach(at->style.stroke) : kInkMargin);
        } else if (at->kind == host::ArtKind::Text && at->text) {
            const host::RealRect bounds = document.Bounds(*at);
            add(bounds, std::fabs(bounds.top - bounds.bottom) * kGlyphOvershoot + kInkMargin);
        }
        for (const Art* child = at->top; child != nullptr; child = child->below) pending.push_back(child);
    }
    return ink;
}

void DrawDocument(const Document& document, cairo_t* cr, const DrawScope& scope) {
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    const double height = std::isfinite(document.height) ? document.height : 0;
    cairo_save(cr);
    cairo_translate(cr, 0, height);
    cairo_scale(cr, 1, -1);  // document space: y up from the bottom left
    OpaquePainter opaque(document);
    const auto& layers = document.Layers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const Art* group = (*layer)->group;
        if (!(*layer)->visible || group == nullptr) continue;
        // Bottom child first, into each group as it comes, without recursion: documents read from
        // files may nest deeply.
        // Art under an opacity below 1 is drawn into a group of its own, painted at that opacity
        // once the art (a group: all it holds) is drawn.
        BeginOpacity(cr, group->opacity);
        // Art with a clip path, a mask, a filter or markers is drawn whole through librsvg (a
        // layer with only the top-level art the scope draws); as the rest when it cannot be.
        const auto throughLibrsvg = [&](const Art& art, const std::function<bool(const Art&)>& keep) {
            if (!DrawnThroughLibrsvg(art)) return false;
            const std::unique_lock<std::mutex> held = Hold(scope.sharedLock);
            return opaque.Draw(art, cr, keep);
        };
        const Art* art = throughLibrsvg(*group, scope.drawTop) ? nullptr : group->bottom;
        while (art != nullptr) {
            if (scope.drawTop && art->parent == group && !scope.drawTop(*art)) {
                art = art->above;
                continue;
            }
            BeginOpacity(cr, art->opacity);
            const bool drawn = throughLibrsvg(*art, {});
            if (!drawn && art->kind == host::ArtKind::Group && art->bottom != nullptr) {
                art = art->bottom;
                continue;
            }
            const host::ArtKind kind = art->kind;
            if (!drawn && (kind == host::ArtKind::Path || kind == host::ArtKind::CompoundPath)) {
                // A paint kept from the file is drawn as opaque art.
                const bool kept = art->paint && (!art->paint->fillRef.empty() || !art->paint->strokeRef.empty());
                const std::unique_lock<std::mutex> held = Hold(kept ? scope.sharedLock : nullptr);
                DrawPath(*art, cr, height, opaque, scope.area ? &*scope.area : nullptr);
            }
            if (!drawn && kind == host::ArtKind::Text && art->text) {
                const std::unique_lock<std::mutex> held = Hold(scope.sharedLock);
                DrawText(document, *art->text, cr);
            }
            if (art->kind == host::ArtKind::Unknown && art->kept) {
                const std::unique_lock<std::mutex> held = Hold(scope.sharedLock);
                opaque.Draw(*art->kept, cr);
            }
            EndOpacity(cr, art->opacity);
            while (art != nullptr && art != group && art->above == nullptr) {
                art = art->parent;
                if (art != nullptr && art != group) EndOpacity(cr, art->opacity);
            }
            art = art == nullptr || art == group ? nullptr : art->above;
        }
        EndOpacity(cr, group->opacity);
    }
    cairo_restore(cr);
}

bool ExportPng(const Document& document, const std::filesystem::path& file, const RenderOptions& options,
               std::string* error) {
    const double scale = options.scale;
    if (!std::isfinite(scale) || scale <= 0) {
        std::ostringstream message;
        message << "cannot export a PNG at a scale of " << scale << " (a positive number is needed)";
        *error = message.str();
        return false;
    }
    if (!CheckPage(document, error)) return false;
    const double width = std::ceil(document.width * scale), height = std::ceil(document.height * scale);
    if (!(width <= kMaxImageSide && height <= kMaxImageSide)) {
        std::ostringstream message;
        message << "cannot export a PNG of " << width << " by " << height << " pixels (at most " << kMaxImageSide
                << " a side)";
        *error = message.str();
        return false;
    }

    const std::optional<std::uint32_t> background = options.background;
    const auto under = [&](cairo_t* cr) {
        if (background) {  // 0xRRGGBB: a byte each
            constexpr int kRedShift = 16, kGreenShift = 8;
            constexpr std::uint32_t kByteMask = 0xff;
            constexpr double kByteLevels = 255;
            cairo_set_source_rgb(cr, (*background >> kRedShift & kByteMask) / kByteLevels,
                                 (*background >> kGreenShift & kByteMask) / kByteLevels,
                                 (*background & kByteMask) / kByteLevels);
            cairo_paint(cr);
        }
    };
    // In bands on the machine's cores, or whole on one thread (RenderBands.h).
    return WriteImagePng(
        static_cast<int>(width), static_cast<int>(height), !background, file, error,
        [&](cairo_surface_t* surface) { return DrawPageInBands(document, surface, scale, options.threads, under); });
}

void DrawView(const Document& document, const ViewPicture& view, cairo_t* cr) {
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS || !Invertible(view.documentToView)) return;
    cairo_save(cr);
    cairo_set_source_rgb(cr, kPasteboardGray, kPasteboardGray, kPasteboardGray);
    cairo_paint(cr);
    cairo_transform(cr, &view.documentToView);
    cairo_translate(cr, 0, std::isfinite(document.height) ? document.height : 0);
    cairo_scale(cr, 1, -1);  // the page as DrawDocument takes it: y down from the top left
    if (PageSized(document)) {
        cairo_rectangle(cr, 0, 0, document.width, document.height);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
    DrawDocument(document, cr, view.scope);
    cairo_restore(cr);
    if (view.overlay) {
        cairo_save(cr);
        view.overlay(cr);
        cairo_restore(cr);
    }
}

bool ExportViewPng(const Document& document, const ViewPicture& view, const std::filesystem::path& file,
                   std::string* error) {
    if (!(view.width >= 1 && view.width <= kMaxImageSide && view.height >= 1 && view.height <= kMaxImageSide)) {
        std::ostringstream message;
        message << "cannot export a view of " << view.width << " by " << view.height << " pixels (1 to "
                << kMaxImageSide << " a side)";
        *error = message.str();
        return false;
    }
    if (!Invertible(view.documentToView)) {
        *error = "cannot export a view whose mapping of the document is not invertible";
        return false;
    }
    return WritePng(view.width, view.height, file, error, [&](cairo_t* cr) { DrawView(document, view, cr); });
}

bool ExportPdf(const Document& document, const std::filesystem::path& file, std::string* error) {
    return ExportPdf(document, file, PdfInfo{}, error);
}

bool ExportPdf(const Document& document, const std::filesystem::path& file, const PdfInfo& info, std::string* error) {
    if (!CheckPage(document, error)) return false;
    return Replace(
        file,
        [&](Sink& sink, std::string* why) {
            cairo_surface_t* surface =
                cairo_pdf_surface_create_for_stream(WriteToSink, &sink, document.width, document.height);
            if (!info.title.empty())
                cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
            if (!info.creator.empty())
                cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
            if (info.created) {
                const std::string date = PdfDate(*info.created);
                if (!date.empty())
                    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
            }
            cairo_t* cr = cairo_create(surface);
            DrawDocument(document, cr);
            cairo_show_page(cr);
            cairo_status_t status = cairo_status(cr);
            cairo_destroy(cr);
            cairo_surface_finish(surface);
            if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
            cairo_surface_destroy(surface);
            if (status == CAIRO_STATUS_SUCCESS && sink.error == 0) return true;
            *why = WriteFailure(file, sink, status);
            return false;
        },
        error);
}

}  // namespace emu
