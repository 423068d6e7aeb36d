#include "io/RenderKept.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "io/RenderOpaque.h"
#include "io/svg/Colours.h"
#include "io/svg/Fonts.h"
#include "io/svg/NumberText.h"
#include "io/svg/WriteStyles.h"
#include "io/svg/XmlText.h"

namespace emu {
namespace {

// The kept properties that make librsvg draw the art, and the one more it reads on what it draws.
constexpr std::array<std::string_view, 7> kEffects = {"clip-path",    "mask",       "filter",    "marker",
                                                      "marker-start", "marker-mid", "marker-end"};
constexpr std::string_view kClipRule = "clip-rule";
constexpr std::string_view kNone = "none";
// The ids of the gradients written for one art: this, its number, then what it paints.
constexpr std::string_view kPaintIdPrefix = "host-paint-";
constexpr double kTrackingUnits = 1000;  // tracking is in thousandths of an em
constexpr float kLeastMiterLimit = 1;    // a miter limit below SVG's least draws as it
constexpr float kDefaultMiterLimit = 4;  // SVG's

using Matrix = cairo_matrix_t;

Matrix Identity() {
    Matrix m;
    cairo_matrix_init_identity(&m);
    return m;
}

Matrix Of(const double (&m)[6]) {
    Matrix r;
    cairo_matrix_init(&r, m[0], m[1], m[2], m[3], m[4], m[5]);
    return r;
}

bool Same(const Matrix& a, const Matrix& b) {
    return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 && a.y0 == b.y0;
}

// `first`, then `then`.
Matrix Then(const Matrix& first, const Matrix& then) {
    Matrix r;
    cairo_matrix_multiply(&r, &first, &then);
    return r;
}

// Nullopt when `m` is not finite or not invertible.
std::optional<Matrix> Inverse(Matrix m) {
    for (const double value : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0})
        if (!std::isfinite(value)) return std::nullopt;
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return m;
}

std::string MatrixText(const Matrix& m) {
    const double values[6] = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    return svg::MatrixText(values);
}

// The map from the user space `art`'s coordinates and references are in to SVG points (y down):
// the space it was placed in times its own transform; the page's (identity) for art without a record.
Matrix SpaceOf(const Art& art) { return art.kept ? Then(Of(art.kept->transform), Of(art.kept->ctm)) : Identity(); }

bool IsEffect(std::string_view name) { return std::find(kEffects.begin(), kEffects.end(), name) != kEffects.end(); }

std::string_view Trimmed(std::string_view value) {
    const std::size_t first = value.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

bool SamePoint(const host::RealPoint& a, const host::RealPoint& b) { return a.x == b.x && a.y == b.y; }

// The subpaths a path draws: its own, or a compound's children's, bottom first.
std::vector<const Art*> Subpaths(const Art& shape) {
    if (shape.kind != host::ArtKind::CompoundPath) return {&shape};
    std::vector<const Art*> paths;
    for (const Art* child = shape.bottom; child != nullptr; child = child->above)
        if (child->kind == host::ArtKind::Path) paths.push_back(child);
    return paths;
}

// Writes modelled art, each element in its own user space, into `body`, and the gradients it paints
// with into `defs`.
class Writer {
public:
    explicit Writer(const Document& document)
        : fonts_(document.Layout().Fonts()), flip_{1, 0, 0, -1, 0, svg::FlipHeight(document.height)} {}

    // `top` and all it holds (its children only when `keep` accepts them, if set), placed in
    // `placed` (a map to SVG points). `id` (when not empty) and the top's opacity (when `opacity`)
    // are written on its element. False, writing nothing, when its space cannot be mapped back.
    bool Write(const Art& top, const Matrix& placed, const std::function<bool(const Art&)>& keep, std::string_view id,
               bool opacity) {
        if (!Inverse(SpaceOf(top))) return false;
        struct Step {
            const Art* art = nullptr;  // null: the end of a group
            Matrix parent;
        };
        std::vector<Step> steps{{&top, placed}};
        while (!steps.empty()) {
            const Step step = steps.back();
            steps.pop_back();
            if (step.art == nullptr) {
                body += "</g>";
                continue;
            }
            const Art& art = *step.art;
            const bool isTop = &art == &top;
            if (art.kind == host::ArtKind::Unknown) {
                Opaque(art, step.parent);
                continue;
            }
            const Matrix space = SpaceOf(art);
            const std::optional<Matrix> fromSvg = Inverse(space);
            const std::optional<Matrix> fromParent = Inverse(step.parent);
            if (!fromSvg || !fromParent) continue;
            // The element's transform: its own when it was placed where its parent's space is.
            const Matrix own =
                art.kept && Same(Of(art.kept->ctm), step.parent) ? Of(art.kept->transform) : Then(space, *fromParent);
            const Element element{art, own, isTop ? id : std::string_view{}, !isTop || opacity};
            if (art.kind == host::ArtKind::Path || art.kind == host::ArtKind::CompoundPath) {
                Path(element, space, *fromSvg);
            } else if (art.kind == host::ArtKind::Text && art.text) {
                Text(element, *fromSvg);
            } else if (art.kind == host::ArtKind::Group) {
                body += "<g";
                Common(element);
                body += '>';
                steps.push_back({nullptr, space});
                // The top child pushed first: the bottom one is written first, as it is painted.
                for (const Art* child = art.top; child != nullptr; child = child->below)
                    if (!isTop || !keep || keep(*child)) steps.push_back({child, space});
            }
        }
        return true;
    }

    std::string defs;
    std::string body;

private:
    struct Element {
        const Art& art;
        const Matrix& transform;
        std::string_view id;
        bool opacity;
    };

    // What every element carries: id, transform, opacity, and the kept properties librsvg reads.
    void Common(const Element& e) {
        if (!e.id.empty()) svg::AppendAttribute(body, "id", e.id);
        if (!Same(e.transform, Identity())) svg::AppendAttribute(body, "transform", MatrixText(e.transform));
        if (e.opacity)
            if (const std::string alpha = svg::AlphaText(e.art.opacity); !alpha.empty())
                svg::AppendAttribute(body, "opacity", alpha);
        if (!e.art.kept) return;
        std::string style;
        for (const auto& [name, value] : e.art.kept->attributes)
            if (IsEffect(name) || name == kClipRule) style.append(name).append(1, ':').append(value).append(1, ';');
        if (!style.empty()) svg::AppendAttribute(body, "style", style);
    }

    // Opaque art that draws on its own, as it was read, in the space it was placed in.
    void Opaque(const Art& art, const Matrix& parent) {
        if (!art.kept || !DrawsOnItsOwn(*art.kept)) return;
        const Matrix placed = Of(art.kept->ctm);
        const std::optional<Matrix> fromParent = Inverse(parent);
        if (!fromParent) return;
        const Matrix own = Then(placed, *fromParent);
        const bool wrapped = !Same(placed, parent);
        if (wrapped) {
            body += "<g";
            svg::AppendAttribute(body, "transform", MatrixText(own));
            body += '>';
        }
        body += art.kept->xml;
        if (wrapped) body += "</g>";
    }

    void Point(std::string& d, const Matrix& toOwn, const host::RealPoint& p) {
        double x = p.x, y = p.y;
        cairo_matrix_transform_point(&toOwn, &x, &y);
        d.append(1, ' ').append(svg::Shortest(static_cast<float>(x)));
        d.append(1, ' ').append(svg::Shortest(static_cast<float>(y)));
    }

    // A subpath's data in the space `toOwn` maps document points to: lines where the controls lie
    // on the anchors, so that markers are turned as the file's lines turned them, and a closed
    // path's straight closing line as Z alone.
    void Subpath(std::string& d, const Art& path, const Matrix& toOwn) {
        const auto& segments = path.segments;
        if (segments.empty()) return;
        for (const host::PathSegment& s : segments)
            for (const host::RealPoint& p : {s.p, s.in, s.out})
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        if (!d.empty()) d += ' ';
        d += 'M';
        Point(d, toOwn, segments[0].p);
        const std::size_t curves = path.closed ? segments.size() : segments.size() - 1;
        for (std::size_t i = 0; i < curves; ++i) {
            const host::PathSegment& from = segments[i];
            const host::PathSegment& to = segments[(i + 1) % segments.size()];
            const bool line = SamePoint(from.out, from.p) && SamePoint(to.in, to.p);
            if (line && path.closed && i + 1 == curves) break;  // Z draws it
            if (line) {
                d += " L";
            } else {
                d += " C";
                Point(d, toOwn, from.out);
                Point(d, toOwn, to.in);
            }
            Point(d, toOwn, to.p);
        }
        if (path.closed) d += " Z";
    }

    // A fill or stroke: a reference kept from the file with its fallback, a gradient (in the
    // element's space), a colour or none.
    std::string PaintValue(const Art& art, bool painted, const host::Colour& colour, const Gradient* gradient,
                           const std::string& ref, std::string_view what, const Matrix& fromSvg) {
        const std::string shown = painted ? svg::HexColour(svg::DisplayRgb(colour)) : std::string(kNone);
        if (!ref.empty()) return "url(#" + ref + ") " + shown;
        if (!painted || gradient == nullptr) return shown;
        Gradient local = *gradient;
        if (!local.boundingBox) {
            const host::RealMatrix& g = gradient->matrix;
            Matrix m;
            cairo_matrix_init(&m, g.a, g.b, g.c, g.d, g.tx, g.ty);
            m = Then(m, fromSvg);
            local.matrix = {float(m.xx), float(m.yx), float(m.xy), float(m.yy), float(m.x0), float(m.y0)};
        }
        const std::string id = std::string(kPaintIdPrefix) + std::to_string(art.id) + "-" + std::string(what);
        svg::AppendGradient(defs, local, id, 0);
        return "url(#" + id + ")";
    }

    void Path(const Element& e, const Matrix& space, const Matrix& fromSvg) {
        const Art& art = e.art;
        const Matrix toOwn = Then(flip_, fromSvg);
        std::string d;
        for (const Art* path : Subpaths(art)) Subpath(d, *path, toOwn);
        const host::PathStyle& style = art.style;
        const PathPaint plain;
        const PathPaint& paint = art.paint ? *art.paint : plain;
        body += "<path";
        Common(e);
        svg::AppendAttribute(body, "d", d);
        svg::AppendAttribute(
            body, "fill",
            PaintValue(art, style.fillPaint, style.fill.colour, paint.fill.get(), paint.fillRef, "fill", fromSvg));
        if (const std::string alpha = svg::AlphaText(paint.fillOpacity); !alpha.empty())
            svg::AppendAttribute(body, "fill-opacity", alpha);
        if (style.evenOdd) svg::AppendAttribute(body, "fill-rule", "evenodd");
        const host::StrokeStyle& stroke = style.stroke;
        const double scale = std::sqrt(std::fabs(space.xx * space.yy - space.yx * space.xy));
        if (!(style.strokePaint && std::isfinite(stroke.width) && stroke.width > 0 && scale > 0)) {
            svg::AppendAttribute(body, "stroke", kNone);
            body += "/>";
            return;
        }
        svg::AppendAttribute(
            body, "stroke",
            PaintValue(art, true, stroke.colour, paint.stroke.get(), paint.strokeRef, "stroke", fromSvg));
        if (const std::string alpha = svg::AlphaText(paint.strokeOpacity); !alpha.empty())
            svg::AppendAttribute(body, "stroke-opacity", alpha);
        const auto length = [scale](float value) { return static_cast<float>(value / scale); };
        svg::AppendAttribute(body, "stroke-width", svg::Shortest(length(stroke.width)));
        if (stroke.cap == host::kRoundCap) svg::AppendAttribute(body, "stroke-linecap", "round");
        if (stroke.cap == host::kProjectingCap) svg::AppendAttribute(body, "stroke-linecap", "square");
        if (stroke.join == host::kRoundJoin) svg::AppendAttribute(body, "stroke-linejoin", "round");
        if (stroke.join == host::kBevelJoin) svg::AppendAttribute(body, "stroke-linejoin", "bevel");
        const float limit =
            std::isfinite(stroke.miterLimit) ? std::max(stroke.miterLimit, kLeastMiterLimit) : kDefaultMiterLimit;
        if (limit != kDefaultMiterLimit) svg::AppendAttribute(body, "stroke-miterlimit", svg::Shortest(limit));
        std::vector<float> dashes = paint.dashes;
        if (dashes.empty())
            dashes.assign(stroke.dash.lengths,
                          stroke.dash.lengths + std::clamp(stroke.dash.count, 0, host::kMaxDashes));
        for (float& dash : dashes) dash = length(dash);
        if (!dashes.empty()) {
            svg::AppendAttribute(body, "stroke-dasharray", svg::DashListText(dashes.data(), dashes.size()));
            if (stroke.dash.offset != 0)
                svg::AppendAttribute(body, "stroke-dashoffset", svg::Shortest(length(stroke.dash.offset)));
        }
        body += "/>";
    }

    // A text inside a group that carries its element's transform and properties, so that its own
    // matrix may turn and scale it: the text lies in the group's space as its glyphs do on the page.
    void Text(const Element& e, const Matrix& fromSvg) {
        const TextFrame& frame = *e.art.text;
        const host::RealMatrix& t = frame.matrix;
        Matrix textToDocument, yDown;
        cairo_matrix_init(&textToDocument, t.a, t.b, t.c, t.d, t.tx, t.ty);
        cairo_matrix_init_scale(&yDown, 1, -1);  // the layout draws y down
        const Matrix placed = Then(Then(Then(yDown, textToDocument), flip_), fromSvg);
        if (!Inverse(placed)) return;
        body += "<g";
        Common(e);
        body += "><text";
        svg::AppendAttribute(body, "transform", MatrixText(placed));
        svg::AppendAttribute(body, "xml:space", "preserve");
        if (frame.paragraph.justification == host::kJustifyCentre) svg::AppendAttribute(body, "text-anchor", "middle");
        if (frame.paragraph.justification == host::kJustifyRight) svg::AppendAttribute(body, "text-anchor", "end");
        body += '>';
        for (const TextRun& run : frame.runs) {
            body += "<tspan";
            std::int32_t face = run.style.font;
            if (fonts_.Face(face) == nullptr) face = fonts_.DefaultFace();
            if (fonts_.Face(face) != nullptr) {
                const svg::FontCss css = svg::CssOf(fonts_, face);
                svg::AppendAttribute(body, "font-family", svg::FamilyValue(css.family));
                svg::AppendAttribute(body, "font-weight", std::to_string(css.weight));
                if (css.style) svg::AppendAttribute(body, "font-style", css.style);
                if (css.stretch) svg::AppendAttribute(body, "font-stretch", css.stretch);
            }
            svg::AppendAttribute(body, "font-size", svg::Shortest(run.style.size));
            if (run.style.tracking != 0)
                svg::AppendAttribute(body, "letter-spacing",
                                     svg::Shortest(double(run.style.tracking) * run.style.size / kTrackingUnits));
            if (run.style.baselineShift != 0)
                svg::AppendAttribute(body, "baseline-shift", svg::Shortest(run.style.baselineShift));
            svg::AppendAttribute(body, "fill",
                                 run.fillPaint ? svg::HexColour(svg::DisplayRgb(run.fill)) : std::string(kNone));
            if (const std::string alpha = svg::AlphaText(run.fillOpacity); !alpha.empty())
                svg::AppendAttribute(body, "fill-opacity", alpha);
            body += '>';
            svg::AppendXmlEscaped(body, svg::DisplayText(run.chars), 0);
            body += "</tspan>";
        }
        body += "</text></g>";
    }

    const FontCatalogue& fonts_;
    const Matrix flip_;  // document points (y up) to SVG points (y down)
};

}  // namespace

bool DrawnThroughLibrsvg(const Art& art) {
    if (art.kind == host::ArtKind::Unknown || !art.kept) return false;
    for (const auto& [name, value] : art.kept->attributes)
        if (IsEffect(name) && !Trimmed(value).empty() && Trimmed(value) != kNone) return true;
    return false;
}

bool UnderLibrsvg(const Art& art) {
    for (const Art* at = &art; at != nullptr; at = at->parent)
        if (DrawnThroughLibrsvg(*at)) return true;
    return false;
}

std::string PlacedSvg(const Document& document, const Art& art, const std::function<bool(const Art&)>& keep) {
    Writer writer(document);
    const Matrix placed = art.kept ? Of(art.kept->ctm) : Identity();
    if (!writer.Write(art, placed, keep, {}, false)) return {};
    std::string out;
    if (!writer.defs.empty()) out += "<defs>" + writer.defs + "</defs>";
    out += "<g";
    svg::AppendAttribute(out, "transform", MatrixText(placed));
    out += '>';
    out += writer.body;
    out += "</g>";
    return out;
}

std::string ReferredSvg(const Document& document, const Art& art, std::string_view id) {
    Writer writer(document);
    if (!writer.Write(art, art.kept ? Of(art.kept->ctm) : Identity(), {}, id, true)) return {};
    return writer.defs + writer.body;
}

}  // namespace emu
