// The reader's shapes: path, rect, circle, ellipse, line, polyline and polygon, with their styles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "document/UserSpace.h"
#include "io/SvgReader.h"
#include "io/svg/Colours.h"
#include "io/svg/Elements.h"
#include "io/svg/NonFinite.h"
#include "io/svg/NumberText.h"
#include "io/svg/PathData.h"
#include "io/svg/Reader.h"
#include "io/svg/Subpaths.h"
#include "io/svg/Tokens.h"
#include "io/svg/WritePaths.h"

namespace emu::svg {
namespace {

constexpr std::size_t kAnchorValues = 6;                           // p, in and out of an anchor in data-d
constexpr std::size_t kMaxPathDataAnchors = std::size_t{1} << 30;  // anchors one `d` may hold
constexpr double kMaxEnumValue = 1e9;                              // cap and join numbers in data-stroke-style
constexpr double kExactWidthSlack = 1e-5;  // how far data-stroke-width may be from the width shown, relatively
// NaN cannot be mistaken for a length and fails the test for a negative radius, so a radius left
// out causes no warning.
constexpr double kAuto = std::numeric_limits<double>::quiet_NaN();  // a rect's rx or ry not given

// True when the space-separated list holds `word`.
bool HasWord(std::string_view list, std::string_view word) {
    // Compares whole words, so "stroke" is not found in "strokes". Each turn removes at least one
    // character, which ends the loop on blank lists as well.
    while (!list.empty()) {
        std::size_t start = 0;
        while (start < list.size() && IsSpace(list[start])) ++start;
        std::size_t end = start;
        while (end < list.size() && !IsSpace(list[end])) ++end;
        if (list.substr(start, end - start) == word) return true;
        list.remove_prefix(end);
    }
    return false;
}

// The host's data- attributes of a path's style, found in one pass over the element's attributes
// (the first of a name counts, as pugixml's lookup has it); empty when missing.
struct StyleAttributes {
    // Views into the attribute values of the parsed tree, so they hold only while the tree lives
    // unchanged.
    std::string_view fill, stroke, miterLimit, strokeStyle, overprint, clip, resolution, strokeWidth;

    explicit StyleAttributes(const pugi::xml_node& node) {
        constexpr std::string_view kPrefix = "data-";
        // One bit for each target. It marks a name as met even if its value is empty, which an
        // empty view could not tell from a missing attribute.
        std::uint32_t seen = 0;
        const std::pair<std::string_view, std::string_view*> targets[] = {{"fill", &fill},
                                                                          {"stroke", &stroke},
                                                                          {"miterlimit", &miterLimit},
                                                                          {"stroke-style", &strokeStyle},
                                                                          {"overprint", &overprint},
                                                                          {"clip", &clip},
                                                                          {"resolution", &resolution},
                                                                          {"stroke-width", &strokeWidth}};
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (!name.starts_with(kPrefix)) continue;
            // The whole rest of the name must match, so data-stroke does not take the value of
            // data-stroke-width.
            for (std::size_t k = 0; k < std::size(targets); ++k)
                if (!(seen & (1u << k)) && name.substr(kPrefix.size()) == targets[k].first) {
                    seen |= 1u << k;
                    *targets[k].second = attribute.value();
                }
        }
    }
};

// One subpath's exact anchors as data-d holds them: six numbers an anchor, then "z" when it is
// closed. False when they are not that, or a value does not fit a float.
bool ExactPiece(std::string_view data, std::vector<host::PathSegment>* segments, bool* closed) {
    data = Trim(data);
    *closed = data.ends_with('z');
    // The "z" goes before the numbers are parsed: "0 0 0 0 0 0 9 0 9 0 9 0 z" leaves twelve
    // values, which make two anchors of a closed subpath.
    if (*closed) data = Trim(data.substr(0, data.size() - 1));
    std::vector<double> v;
    if (!ParseNumberList(data, &v, kAnchorValues * static_cast<std::size_t>(host::kMaxPathSegments)) ||
        v.size() % kAnchorValues != 0)
        return false;
    segments->resize(v.size() / kAnchorValues);
    for (std::size_t i = 0; i < segments->size(); ++i) {
        float f[kAnchorValues];
        for (std::size_t k = 0; k < kAnchorValues; ++k) {
            f[k] = static_cast<float>(v[kAnchorValues * i + k]);
            if (!std::isfinite(f[k])) return false;
        }
        (*segments)[i] = {{f[0], f[1]}, {f[2], f[3]}, {f[4], f[5]}, true};
    }
    return true;
}

// data-corners parted into one word for each of `count` subpaths; none when it holds another number.
std::vector<std::string_view> CornerWords(std::string_view flags, std::size_t count) {
    // The words are views into the attribute, in the order of the subpaths. When their number is
    // wrong none is kept, since it would be unclear which subpath each belongs to; Corners then
    // judges the anchors by their shape. A list that is returned filled can be indexed by subpath.
    std::vector<std::string_view> words;
    if (flags.empty()) return words;
    while (true) {
        const std::size_t end = flags.find(kCornersSeparator);
        words.push_back(flags.substr(0, end));
        if (end == std::string_view::npos) break;
        flags.remove_prefix(end + 1);
    }
    if (words.size() != count) words.clear();
    return words;
}

}  // namespace

void Reader::ReadShape(const pugi::xml_node& node, std::string_view name, const Context& context, Art* group) {
    const Viewport& vp = context.viewport;
    const double em = context.style->fontSize;
    const double diagonal = vp.Diagonal();
    std::vector<Subpath> subpaths;
    // A negative size is left out, as browsers have it: the shape is not drawn, a radius is auto.
    const auto negative = [&](const char* what, const char* outcome) {
        Warn(std::string("negative ") + what + " in <" + std::string(name) + ">, " + outcome, node);
    };
    if (name == "path") {
        // A path saved by the host keeps its exact anchors beside the path data shown.
        if (HasAttribute(node, "data-d")) {
            // Exact anchors are tried only when there is no transform or its user space can be
            // kept. ExactPath returns false before it has counted or made anything, so the plain d
            // can then be read from a clean start.
            const std::optional<host::RealMatrix> space = UserSpaceOf(context);
            if ((IsIdentity(context.ctm) || space) && ExactPath(node, context, group, space ? &*space : nullptr))
                return;
        }
        std::string error;
        const std::string_view d = Attribute(node, "d");
        // The limit is what the file may still hold. The subtraction is unsigned and relies on
        // Count having refused any total above kSvgMaxSegments.
        if (!ParsePathData(d, std::min(kSvgMaxSegments - segmentCount_, kMaxPathDataAnchors), &subpaths, &error)) {
            // Drawn up to a fault of the data, as SVG has it; not past the anchors' limit (the
            // data itself then reads on), nor with NaN or an infinity.
            const PathDataResult fault = CheckPathData(d);
            // The second reading has no anchor limit. If it gives the same error, the data itself
            // is malformed and the part before the fault is kept; a different or empty error means
            // the first reading stopped for another reason, which fails.
            if (fault.error != error || fault.nonFinite) Fail(error, node);
            Warn(error + "; drawn up to it", node);
        }
    } else if (name == "rect") {
        const double x = GeometryLength(node, "x", vp.width, em, 0), y = GeometryLength(node, "y", vp.height, em, 0);
        const double w = GeometryLength(node, "width", vp.width, em, 0),
                     h = GeometryLength(node, "height", vp.height, em, 0);
        if (w < 0) negative("width", "not drawn");
        if (h < 0) negative("height", "not drawn");
        // Written as a negated test so that a NaN size returns here too. A size of zero draws
        // nothing and gives no warning.
        if (!(w > 0 && h > 0)) return;
        double rx = GeometryLength(node, "rx", vp.width, em, kAuto),
               ry = GeometryLength(node, "ry", vp.height, em, kAuto);
        if (rx < 0) {
            negative("rx", "ignored");
            rx = kAuto;
        }
        if (ry < 0) {
            negative("ry", "ignored");
            ry = kAuto;
        }
        // One radius given stands for both, and it is copied before clamping, so each is cut by
        // its own side. With w = 10, h = 20 and only rx = 8, ry becomes 8, then rx is cut to 5
        // while ry stays 8. No NaN may be left at the clamps, which would let it through.
        if (std::isnan(rx)) rx = ry;
        if (std::isnan(ry)) ry = rx;
        if (std::isnan(rx)) rx = ry = 0;
        rx = std::clamp(rx, 0.0, w / 2);
        ry = std::clamp(ry, 0.0, h / 2);
        subpaths.push_back(RectSubpath(x, y, w, h, rx, ry));
    } else if (name == "circle" || name == "ellipse") {
        const double cx = GeometryLength(node, "cx", vp.width, em, 0),
                     cy = GeometryLength(node, "cy", vp.height, em, 0);
        double rx = 0, ry = 0;
        if (name == "circle") {
            rx = ry = GeometryLength(node, "r", diagonal, em, 0);
            if (rx < 0) {
                negative("r", "not drawn");
                return;
            }
        } else {
            // The -1 stands for a radius not given, so a negative one in the file is treated the
            // same way, without a warning. With one radius missing the other serves for both; with
            // both missing nothing is drawn.
            rx = GeometryLength(node, "rx", vp.width, em, -1);
            ry = GeometryLength(node, "ry", vp.height, em, -1);
            if (rx < 0 && ry < 0) return;
            if (rx < 0) rx = ry;  // "auto"
            if (ry < 0) ry = rx;
        }
        if (rx == 0 || ry == 0) return;
        subpaths.push_back(EllipseSubpath(cx, cy, rx, ry));
    } else if (name == "line") {
        Subpath line;
        line.anchors = {
            Corner(GeometryLength(node, "x1", vp.width, em, 0), GeometryLength(node, "y1", vp.height, em, 0)),
            Corner(GeometryLength(node, "x2", vp.width, em, 0), GeometryLength(node, "y2", vp.height, em, 0))};
        subpaths.push_back(std::move(line));
    } else if (name == "polyline" || name == "polygon") {
        std::vector<double> v;
        const std::string_view points = Attribute(node, "points");
        // Room for one point more than the file may still hold. A list of just that length parses
        // and is then refused by Count; a longer one fails with v filled to the limit, which is
        // how it is told from a bad number below.
        const std::size_t limit = 2 * (kSvgMaxSegments - segmentCount_) + 2;
        // Drawn up to a fault, as path data is, and without a last lone coordinate.
        if (!ParseNumberList(points, &v, limit)) {
            if (v.size() == limit) Fail("too many points in <" + std::string(name) + ">", node);
            const std::string bad = "bad points list in <" + std::string(name) + ">";
            if (HoldsNonFinite(points)) Fail(bad, node);
            Warn(bad + "; drawn up to it", node);
        } else if (v.size() % 2 != 0) {
            Warn("odd number of coordinates in <" + std::string(name) + "> points; the last left out", node);
        }
        // Needed after a fault as well, which may come between an x and its y: "0 0 10 0 10"
        // leaves four values, so two anchors.
        v.resize(v.size() - v.size() % 2);
        Subpath poly;
        poly.closed = name == "polygon";
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) poly.anchors.push_back(Corner(v[i], v[i + 1]));
        subpaths.push_back(std::move(poly));
    }

    std::vector<Piece> pieces;
    pieces.reserve(subpaths.size());
    for (const Subpath& subpath : subpaths) {
        // This also drops an empty points list and one with a single point.
        if (subpath.anchors.size() < 2) continue;  // a lone move draws nothing
        Piece piece{{}, subpath.closed};
        if (!ToDocument(subpath, context.ctm, height_, &piece.segments))
            Fail("coordinates out of range in <" + std::string(name) + ">", node);
        // Counted before the next piece is mapped, so that a file over the limit fails early.
        Count(piece.segments.size(), node);
        pieces.push_back(std::move(piece));
    }
    // The attribute keeps a compound path compound even when it has a single subpath, which would
    // otherwise come back as a plain path.
    PutPaths(node, context, group, std::move(pieces), Attribute(node, kCompoundAttribute) == "true");
}

void Reader::PutPaths(const pugi::xml_node& node, const Context& context, Art* group, std::vector<Piece> pieces,
                      bool compound) {
    // Two or more pieces always make a compound: "M0 0H9V9ZM2 2H5V5Z" gives one CompoundPath with
    // two Path children. With no pieces nothing is made, unless the element is marked as compound;
    // then the group is made empty.
    compound = compound || pieces.size() > 1;
    if (pieces.empty() && !compound) return;
    Art* owner = NewArt(compound ? host::ArtKind::CompoundPath : host::ArtKind::Path, group, node);
    // The element's attributes are read onto the owner alone, not repeated on the children. The
    // style is worked out once and copied to each child.
    ReadArtAttributes(node, owner, false);
    owner->style = PathStyleOf(node, context);
    const std::vector<std::string_view> flags = CornerWords(Attribute(node, "data-corners"), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Art* path = owner;
        if (compound) {
            // Each subpath goes on top of those before it, so that a file's first is the bottom child.
            path = NewArt(host::ArtKind::Path, owner, node);
            path->style = owner->style;
        }
        // The corner flags must be settled here, while the segments are still at hand; SetSegments
        // takes them over below.
        Corners(flags.empty() ? std::string_view() : flags[i], &pieces[i].segments);
        document_->SetClosed(*path, pieces[i].closed);
        document_->SetSegments(*path, std::move(pieces[i].segments));
    }
}

// Checks one path's anchors against the host's limit, then adds them to the running total for the
// file. ReadShape derives its parsing limits from that total, so each path must be counted exactly
// once.
void Reader::Count(std::size_t segments, const pugi::xml_node& node) {
    if (segments > static_cast<std::size_t>(host::kMaxPathSegments))
        Fail("a path with more than " + std::to_string(host::kMaxPathSegments) + " anchors", node);
    segmentCount_ += segments;
    if (segmentCount_ > kSvgMaxSegments)
        Fail("more than " + std::to_string(kSvgMaxSegments) + " path anchors in all", node);
}

void Reader::Corners(std::string_view flags, std::vector<host::PathSegment>* segments) {
    // The flags count only if there is one 0 or 1 for each anchor: "101" on three anchors gives
    // corner, smooth, corner. Otherwise, also when they are missing, each anchor is judged by its
    // handles. Either way every corner value set earlier is overwritten.
    const bool given = flags.size() == segments->size() && flags.find_first_not_of("01") == std::string_view::npos;
    for (std::size_t i = 0; i < segments->size(); ++i)
        (*segments)[i].corner = given ? flags[i] == '1' : !LooksSmooth((*segments)[i]);
}

// Accepts data-d only while it still agrees with d. The path data is written anew from the exact
// anchors, with the same height and space, and must equal the d attribute character for character.
// If d was edited elsewhere the texts differ, and the caller reads the edited d instead.
bool Reader::ExactPath(const pugi::xml_node& node, const Context& context, Art* group, const host::RealMatrix* space) {
    std::vector<Piece> pieces;
    std::string_view data = Attribute(node, "data-d");
    std::string d;
    while (true) {
        const std::size_t end = data.find(kSubpathSeparator);
        Piece piece;
        if (!ExactPiece(data.substr(0, end), &piece.segments, &piece.closed)) return false;
        std::string shown = PathData(piece.segments, piece.closed, static_cast<float>(height_), space);
        // The pieces must be joined just as they are in d, with one space and none beside an empty
        // piece, or the comparison below fails.
        if (!d.empty() && !shown.empty()) d += ' ';
        d += shown;
        pieces.push_back(std::move(piece));
        if (end == std::string_view::npos) break;
        data.remove_prefix(end + 1);
    }
    if (d != Attribute(node, "d")) return false;
    // Counting waits until the texts agree; a path that falls back to d is counted by ReadShape,
    // and would otherwise count twice.
    for (const Piece& piece : pieces) Count(piece.segments.size(), node);
    PutPaths(node, context, group, std::move(pieces), Attribute(node, kCompoundAttribute) == "true");
    return true;
}

// The exact colour wins only if it displays as the very RGB the file shows, so a fill changed in
// another editor is not undone by a stale data- attribute. With no paint there is nothing to
// compare, and the exact colour is kept for when the paint is turned on again. Without a usable
// exact colour, no paint gives a default colour.
host::Colour Reader::ColourOf(const Paint& paint, std::string_view exact) {
    if (!exact.empty())
        if (const auto colour = ParseExactColour(exact))
            if (paint.kind == Paint::None || DisplayRgb(*colour) == paint.rgb) return *colour;
    return paint.kind == Paint::None ? host::Colour{} : RgbColour(paint.rgb);
}

// Starts from the cascaded style, then lets the data- attributes refine what SVG cannot say
// exactly. Lengths are scaled into document units, so a width of 2 under a scale of 3 is stored as
// 6. The order matters: an unpainted stroke is reset after the painted values are set, and the
// limits at the end apply to both cases.
host::PathStyle Reader::PathStyleOf(const pugi::xml_node& node, const Context& context) {
    const Style& s = *context.style;
    const StyleAttributes data(node);
    // A stroke that keeps its own space is that space's width times its scale.
    const std::optional<host::RealMatrix> space = UserSpaceOf(context);
    const double scale = space ? StrokeScale(*space) : Scale(context.ctm);
    host::PathStyle style;
    const Paint fill = Followed(s.fill, context, nullptr), stroke = Followed(s.stroke, context, nullptr);
    style.fillPaint = fill.kind != Paint::None;
    style.fill.colour = ColourOf(fill, data.fill);
    style.evenOdd = s.evenOdd;
    style.strokePaint = stroke.kind != Paint::None;
    style.stroke.colour = ColourOf(stroke, data.stroke);
    style.stroke.width = static_cast<float>(s.strokeWidth * scale);
    // The writer's exact width, while it still is what the file's width gives.
    double exactWidth = 0;
    // The tolerance is relative: an exact width of 12 is taken if the computed one is within
    // 0.00012 of it. Beyond that the file's own width stands.
    if (space && ParseNumber(data.strokeWidth, &exactWidth) &&
        std::fabs(exactWidth - style.stroke.width) <= kExactWidthSlack * std::fabs(exactWidth))
        style.stroke.width = static_cast<float>(exactWidth);
    style.stroke.cap = s.cap;
    style.stroke.join = s.join;
    style.stroke.miterLimit = static_cast<float>(s.miterLimit);
    double exactLimit = 0;
    // SVG allows no miter limit below 1, so a smaller one can only come from the data- attribute.
    // It is taken only while the file still says 1; any other limit there wins.
    if (s.miterLimit == 1 && ParseNumber(data.miterLimit, &exactLimit) && exactLimit >= 0 && exactLimit < 1)
        style.stroke.miterLimit = static_cast<float>(exactLimit);
    // A longer dash list is cut to what the fixed array holds.
    const std::size_t count = std::min(s.dashes.size(), static_cast<std::size_t>(host::kMaxDashes));
    style.stroke.dash.count = static_cast<std::int32_t>(count);
    for (std::size_t i = 0; i < count; ++i) style.stroke.dash.lengths[i] = static_cast<float>(s.dashes[i] * scale);
    style.stroke.dash.offset = static_cast<float>(s.dashOffset * scale);
    if (!style.strokePaint) {
        // Not painted: a new path's stroke, with what the writer kept of the file's own.
        const host::Colour colour = style.stroke.colour;
        // The reset drops the width, caps and dashes that came from the cascade, as they describe
        // a stroke that is not drawn. The colour is saved first because the reset would clear it.
        style.stroke = host::StrokeStyle{};
        style.stroke.colour = colour;
        ForEachDeclaration(data.strokeStyle, [&](const std::string& name, std::string_view value) {
            double v = 0;
            std::vector<double> list;
            const bool number = ParseNumber(value, &v) && std::isfinite(static_cast<float>(v));
            // Cap and join are cast to enums, so only whole numbers of modest size get through: 2
            // is cast, while 2.5 or 1e12 leaves the default.
            const bool whole = number && v == std::floor(v) && std::fabs(v) < kMaxEnumValue;
            if (name == "width" && number) style.stroke.width = static_cast<float>(v);
            if (name == "cap" && whole) style.stroke.cap = static_cast<host::LineCap>(v);
            if (name == "join" && whole) style.stroke.join = static_cast<host::LineJoin>(v);
            if (name == "miter" && number) style.stroke.miterLimit = static_cast<float>(v);
            if (name == "dash-offset" && number) style.stroke.dash.offset = static_cast<float>(v);
            // Unlike the file's own dashes, a list that does not parse within the limit is ignored
            // as a whole, not cut.
            if (name == "dash" && ParseNumberList(value, &list, host::kMaxDashes)) {
                style.stroke.dash.count = static_cast<std::int32_t>(list.size());
                for (std::size_t i = 0; i < list.size(); ++i)
                    style.stroke.dash.lengths[i] = static_cast<float>(list[i]);
            }
        });
    }
    // Both words may stand in one attribute: "fill stroke" sets both flags, and a missing
    // attribute clears both.
    style.fill.overprint = HasWord(data.overprint, "fill");
    style.stroke.overprint = HasWord(data.overprint, "stroke");
    style.clip = HasWord(data.clip, "clip");
    style.lockClip = HasWord(data.clip, "lock");
    double resolution = 0;
    if (ParseNumber(data.resolution, &resolution) && std::isfinite(static_cast<float>(resolution)))
        style.resolution = static_cast<float>(resolution);
    // Widths that overflow a float are held to the largest.
    constexpr float kMax = std::numeric_limits<float>::max();
    style.stroke.width = std::min(style.stroke.width, kMax);
    // The offset may be negative, so it is held on both sides, while the width and the dashes need
    // only the upper bound.
    style.stroke.dash.offset = std::clamp(style.stroke.dash.offset, -kMax, kMax);
    for (float& length : style.stroke.dash.lengths) length = std::min(length, kMax);
    return style;
}

}  // namespace emu::svg
