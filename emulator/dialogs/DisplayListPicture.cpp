/*
 * Draws recorded display lists with cairo, one record at a time. ReplayDisplayList gives a record
 * its own saved state, clip and pen, then Replay checks its geometry and picks the shape, text or
 * picture routine. The shape routines rely on that setup: an empty path, a one-pixel pen with
 * square caps and a rectangle that has pixels. Text in a box is first split and wrapped by
 * LinesInBox, which callers can also use alone to learn the lines. Whatever a routine changes in
 * the context is undone when its record ends.
 */
#include "dialogs/DisplayListPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/DialogFonts.h"
#include "dialogs/PixelGeometry.h"
#include "host/DrawerSuite.h"

namespace emu {
namespace {

// A pixel's centre from its top left corner, and the one-pixel pen.
constexpr double kHalfPixel = 0.5;
constexpr double kPen = 1;
constexpr double kColourScale = 65535;

void SetColour(cairo_t* cr, const host::RGBColour16& colour) {
    cairo_set_source_rgb(cr, colour.red / kColourScale, colour.green / kColourScale, colour.blue / kColourScale);
}

void SetStandardColour(cairo_t* cr, std::int32_t standard) {
    host::RGBColour16 colour;
    StandardColourRGB(standard, &colour);
    SetColour(cr, colour);
}

// Points are refused and not clamped, since moving one end of a line would change its slope.
bool Near(const host::PixelPoint& p) { return std::abs(p.h) <= kFarthestPixel && std::abs(p.v) <= kFarthestPixel; }

// True for an empty list too, so callers check the number of points separately.
bool AllNear(const std::vector<host::PixelPoint>& points) { return std::all_of(points.begin(), points.end(), Near); }

// The rectangle cut to kFarthestPixel about the origin: the same pixels in any picture.
host::PixelRect Held(const host::PixelRect& r) {
    const auto hold = [](std::int32_t value) { return std::clamp(value, -kFarthestPixel, kFarthestPixel); };
    return {hold(r.top), hold(r.left), hold(r.bottom), hold(r.right)};
}

// Has to be asked after Held, which can flatten a rectangle: edges at 5000000 and 5000010 both
// become 4194304, leaving no width.
bool HasPixels(const host::PixelRect& r) { return r.right > r.left && r.bottom > r.top; }

void FillPixels(cairo_t* cr, double left, double top, double right, double bottom) {
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
}

void FillRect(cairo_t* cr, const host::PixelRect& r) { FillPixels(cr, r.left, r.top, r.right, r.bottom); }

// One pixel inside the rectangle; a rectangle of two pixels or less across is all edge.
void FrameRect(cairo_t* cr, const host::PixelRect& r) {
    if (Width(r) <= 2 * kPen || Height(r) <= 2 * kPen) return FillRect(cr, r);
    // Strokes lie centred on their path, so it runs half a pixel inside. For edges 10 and 20 the
    // path goes from 10.5 to 19.5 and the pen covers exactly the pixels 10 and 19.
    cairo_rectangle(cr, r.left + kHalfPixel, r.top + kHalfPixel, Width(r) - kPen, Height(r) - kPen);
    cairo_stroke(cr);
}

// The ellipse inscribed in the rectangle shrunk by `inset` on each side.
void OvalPath(cairo_t* cr, const host::PixelRect& r, double inset) {
    // The path outlives cairo_restore but the scale does not. Stroking after the restore therefore
    // keeps the pen one pixel wide all round; under the scale it would be stretched with the oval.
    cairo_save(cr);
    cairo_translate(cr, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    cairo_scale(cr, Width(r) / 2.0 - inset, Height(r) / 2.0 - inset);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
}

void FillOval(cairo_t* cr, const host::PixelRect& r) {
    OvalPath(cr, r, 0);
    cairo_fill(cr);
}

void FrameOval(cairo_t* cr, const host::PixelRect& r) {
    // Also keeps the scale in OvalPath above zero: a width of 1 less the inset would give 0.5 -
    // 0.5 = 0, and cairo goes into an error state on a scale of zero.
    if (Width(r) <= 2 * kPen || Height(r) <= 2 * kPen) return FillOval(cr, r);
    OvalPath(cr, r, kHalfPixel);
    cairo_stroke(cr);
}

void Line(cairo_t* cr, const host::PixelPoint& from, const host::PixelPoint& to) {
    // Through pixel centres, a level line from 2 to 5 runs from 2.5 to 5.5, and the square caps
    // lengthen it to cover 2 up to 6, which is the pixels 2 to 5.
    cairo_move_to(cr, from.h + kHalfPixel, from.v + kHalfPixel);
    cairo_line_to(cr, to.h + kHalfPixel, to.v + kHalfPixel);
    cairo_stroke(cr);
}

// Filled, it covers its frame's pixels too, as a filled rectangle does.
void Polygon(cairo_t* cr, const std::vector<host::PixelPoint>& points, bool fill) {
    // With no current point, the first cairo_line_to acts as a move. That holds only while the
    // path is empty, which ReplayDisplayList sees to before each record.
    for (const host::PixelPoint& p : points) cairo_line_to(cr, p.h + kHalfPixel, p.v + kHalfPixel);
    cairo_close_path(cr);
    // Preserves the path for the stroke below, which adds the outer half of the outline's pixels
    // that the fill alone leaves out.
    if (fill) cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// The edges of a button: `first` on the top and left, `second` on the bottom and right.
void Edges(cairo_t* cr, const host::PixelRect& r, std::int32_t first, std::int32_t second) {
    SetStandardColour(cr, first);
    // The first two strips stop one pixel short, leaving the top-right and bottom-left corners to
    // the second colour. In a box from 0 to 10 the top strip covers 0 to 9 and the bottom one 0 to
    // 10.
    FillPixels(cr, r.left, r.top, r.right - kPen, r.top + kPen);
    FillPixels(cr, r.left, r.top, r.left + kPen, r.bottom - kPen);
    SetStandardColour(cr, second);
    FillPixels(cr, r.left, r.bottom - kPen, r.right, r.bottom);
    FillPixels(cr, r.right - kPen, r.top, r.right, r.bottom);
}

void Invert(cairo_t* cr, const host::PixelRect& r) {
    // The difference from white is one minus what is there, so on an opaque surface a channel of
    // 0.2 becomes 0.8 and a second inversion brings it back.
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    FillRect(cr, r);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// One line of text in a dialog font, the left end of its baseline at (x, baseline).
void DrawLineOfText(cairo_t* cr, const TextLayout& layout, const TextStyle& style, std::string_view text, double x,
                    double baseline) {
    const TextSpan span{text, style};
    cairo_move_to(cr, x, baseline);
    layout.Draw(cr, {&span, 1});
    cairo_new_path(cr);
}

double TextWidth(const TextLayout& layout, const TextStyle& style, std::string_view text) {
    const TextSpan span{text, style};
    return layout.Measure({&span, 1}).width;
}

// The text's lines: broken at CR, LF and CR LF.
std::vector<std::string_view> BrokenLines(std::string_view text) {
    // The pieces are views into `text` and must not outlive it. "a\r\nb\n" gives "a", "b" and an
    // empty last line; an empty text gives one empty line.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The line wrapped at spaces so that each piece fits `width`; a word wider than that stands alone.
void Wrap(std::string_view line, double width, const TextLayout& layout, const TextStyle& style,
          std::vector<std::string>* out) {
    std::string current;
    std::size_t start = 0;
    // Uses <= so that an empty line still makes one pass and yields one empty piece, keeping blank
    // lines in the box.
    while (start <= line.size()) {
        // When no space is left, find returns npos, which min turns into the end of the line. The
        // last word is then taken like the others, and start = space + 1 ends the loop.
        const std::size_t space = std::min(line.find(' ', start), line.size());
        const std::string_view word = line.substr(start, space - start);
        std::string longer = current.empty() ? std::string(word) : current + " " + std::string(word);
        // Adds words while they fit: if "one two" fits but "one two three" does not, the pieces
        // are "one two" and "three". The test on `current` lets a word that is too wide start a
        // piece without pushing an empty one before it.
        if (!current.empty() && TextWidth(layout, style, longer) > width) {
            out->push_back(std::move(current));
            longer = std::string(word);
        }
        current = std::move(longer);
        start = space + 1;
    }
    out->push_back(std::move(current));
}

}  // namespace

BoxLines LinesInBox(std::string_view text, const host::PixelRect& box, std::int32_t font, const TextLayout& layout) {
    const TextStyle style = DialogFontStyle(layout.Fonts(), font);
    // An empty span in the font's style is measured for the ascent and descent alone, so the line
    // height does not depend on the text.
    const TextSpan none{{}, style};
    const LineMetrics metrics = layout.Measure({&none, 1});
    BoxLines out;
    out.lineHeight = metrics.ascent + metrics.descent;
    out.wrapped = out.lineHeight > 0 && Height(box) >= 2 * out.lineHeight;
    for (std::string_view line : BrokenLines(text)) {
        if (out.wrapped)
            Wrap(line, Width(box), layout, style, &out.lines);
        else
            out.lines.emplace_back(line);
    }
    return out;
}

namespace {

void TextInBox(cairo_t* cr, const DrawRecord& record, const host::PixelRect& box, const TextLayout& layout) {
    const TextStyle style = DialogFontStyle(layout.Fonts(), record.font);
    const TextSpan none{{}, style};
    const LineMetrics metrics = layout.Measure({&none, 1});
    const BoxLines laid = LinesInBox(record.text, box, record.font, layout);
    const double lineHeight = laid.lineHeight;
    const bool tall = laid.wrapped;
    const std::vector<std::string>& lines = laid.lines;
    // Narrows the record's clip further to the box. It is not undone here but by the cairo_restore
    // in ReplayDisplayList.
    cairo_rectangle(cr, box.left, box.top, Width(box), Height(box));
    cairo_clip(cr);
    cairo_new_path(cr);
    // For a single line the spare height is halved: a box from 10 with height 20, ascent 12 and
    // descent 4 gives 10 + 2 + 12 = 24.
    double baseline = tall ? box.top + metrics.ascent : box.top + (Height(box) - lineHeight) / 2 + metrics.ascent;
    for (const std::string& line : lines) {
        // Stops at the first line whose top is at or below the box's bottom. A line that is only
        // partly inside is still drawn and cut by the clip.
        if (baseline - metrics.ascent >= box.bottom) break;
        const double width = TextWidth(layout, style, line);
        const double x = record.justification == host::kJustifyTextCentre  ? box.left + (Width(box) - width) / 2
                         : record.justification == host::kJustifyTextRight ? box.right - width
                                                                           : box.left;
        // Only the drawn position is rounded, to set the baseline on a whole pixel. The running
        // value keeps its fraction, so rounding errors do not add up over many lines.
        DrawLineOfText(cr, layout, style, line, x, std::round(baseline));
        // An unwrapped box may still hold several broken lines, of which only the first is shown.
        if (!tall) break;
        baseline += lineHeight;
    }
}

void Replay(const DrawRecord& record, ResourcePictures& pictures, const TextLayout& layout, cairo_t* cr) {
    const host::PixelRect rect = Held(record.rect);
    const bool rectangle = HasPixels(rect);
    const bool points = AllNear(record.points);
    // Set for every record, though the edges and the inversion replace it with colours of their
    // own.
    SetColour(cr, record.colour);
    switch (record.op) {
        case DrawOp::Clear:
        case DrawOp::FillRect:
            if (rectangle) FillRect(cr, rect);
            break;
        case DrawOp::FrameRect:
            if (rectangle) FrameRect(cr, rect);
            break;
        case DrawOp::FillOval:
            if (rectangle) FillOval(cr, rect);
            break;
        case DrawOp::FrameOval:
            if (rectangle) FrameOval(cr, rect);
            break;
        case DrawOp::Line:
            if (points && record.points.size() >= 2) Line(cr, record.points[0], record.points[1]);
            break;
        case DrawOp::FramePolygon:
        case DrawOp::FillPolygon:
            if (points && record.points.size() >= 2) Polygon(cr, record.points, record.op == DrawOp::FillPolygon);
            break;
        case DrawOp::Text:
            if (points && !record.points.empty() && !record.text.empty())
                DrawLineOfText(cr, layout, DialogFontStyle(layout.Fonts(), record.font), record.text,
                               record.points[0].h, record.points[0].v);
            break;
        case DrawOp::TextInBox:
            if (rectangle && !record.text.empty()) TextInBox(cr, record, rect, layout);
            break;
        case DrawOp::Picture:
        case DrawOp::Icon: {
            if (!points || record.points.empty()) break;
            const Document* picture =
                record.op == DrawOp::Picture ? pictures.Picture(record.resourceId) : pictures.Icon(record.resourceId);
            if (picture != nullptr) DrawResourcePicture(*picture, record.points[0], cr);
            break;
        }
        case DrawOp::SunkenRect:
            if (rectangle) Edges(cr, rect, host::kShadowColour, host::kLightColour);
            break;
        case DrawOp::RaisedRect:
            if (rectangle) Edges(cr, rect, host::kLightColour, host::kShadowColour);
            break;
        case DrawOp::InvertRect:
            if (rectangle) Invert(cr, rect);
            break;
    }
}

}  // namespace

void ReplayDisplayList(std::span<const DrawRecord> records, ResourcePictures& pictures, const TextLayout& layout,
                       cairo_t* cr) {
    // Cairo contexts stay in error once they fail, so drawing on would have no effect.
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    for (const DrawRecord& record : records) {
        const host::PixelRect clip = Held(record.clip);
        if (!HasPixels(clip)) continue;
        // A cairo clip can only shrink, so each record needs its own save and restore; otherwise
        // one item's clip would also cut the records after it.
        cairo_save(cr);
        // The path is not part of what cairo_save keeps. One left by the caller would be joined to
        // the clip rectangle and let the record draw outside it.
        cairo_new_path(cr);
        cairo_rectangle(cr, clip.left, clip.top, Width(clip), Height(clip));
        cairo_clip(cr);
        cairo_set_line_width(cr, kPen);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);  // a line covers its end pixels
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        Replay(record, pictures, layout, cr);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
}

}  // namespace emu
