// The handlers of `document`, `layer`, `draw`, `undo` and `redo`.
#include <algorithm>

#include "base/SafeText.h"
#include "cli/CommandHandlers.h"
#include "document/TextCodec.h"
#include "io/StagedWrites.h"
#include "io/SvgReader.h"
#include "io/SvgWriter.h"
#include "text/TextLayout.h"

namespace emu::cmd {

namespace {

// The distance of a quarter circle's controls from its anchors, for a radius of 1.
constexpr float kQuarterCircleControl = 0.5522847f;

// Both controls lie on the anchor, so the path runs straight between two such points. The last
// value marks a corner; the curved shapes below pass false.
host::PathSegment Corner(host::RealPoint p) { return {p, p, p, true}; }

// The style of drawn artwork: a black stroke of 1 point.
host::PathStyle DrawnStyle() {
    host::PathStyle style;
    style.strokePaint = true;
    style.stroke.colour.kind = host::ColourKind::Gray;
    // Gray counts ink here: 1 is full black.
    style.stroke.colour.gray = 1;
    style.stroke.width = 1;
    style.stroke.miterLimit = 10;
    return style;
}

// Titles are compared exactly, and the first match in the order of Layers wins when several layers
// share one. The document keeps ownership of the layer.
Layer* FindLayer(Document& document, const std::string& title) {
    for (const auto& layer : document.Layers())
        if (layer->title == title) return layer.get();
    return nullptr;
}

// The current layer, when it takes new artwork; null with the context's error otherwise.
Layer* EditableLayer(Context& context) {
    // Every `draw` handler comes through here, by AddPath or directly, so this one test keeps new
    // artwork off a locked layer. The document must have a current layer.
    Layer* layer = context.CurrentDocument().CurrentLayer();
    if (!layer->editable) {
        context.Fail("the current layer " + Quoted(layer->title) + " is locked");
        return nullptr;
    }
    return layer;
}

// A drawn path on top of the current layer.
bool AddPath(Context& context, std::vector<host::PathSegment> segments, bool closed) {
    // Asked before any art is made, so a refused command leaves the document as it was.
    Layer* layer = EditableLayer(context);
    if (layer == nullptr) return false;
    Document& document = context.CurrentDocument();
    Art* art = document.NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, layer->group);
    art->style = DrawnStyle();
    document.SetSegments(*art, std::move(segments));
    document.SetClosed(*art, closed);
    return true;
}

// The shared body of LockLayer and UnlockLayer; the flag it sets is the one EditableLayer tests.
bool SetLayerEditable(const Title& command, Context& context, bool editable) {
    Layer* layer = FindLayer(context.CurrentDocument(), command.title);
    if (layer == nullptr) return context.Fail("no layer titled " + Quoted(command.title));
    layer->editable = editable;
    return true;
}

}  // namespace

bool NewDocument(const DocumentNew& command, Context& context) {
    context.Core().NewDocument(command.colourModel, command.width, command.height);
    return true;
}

bool OpenDocument(const FileName& command, Context& context) {
    SvgError error;
    std::vector<SvgError> warnings;
    // A file saved earlier in the run is read as saved, though its target is not replaced yet.
    std::unique_ptr<Document> opened =
        OpenSvg(CurrentContent(context.File(command.file)), context.Core().Layout(), &error, &warnings);
    // Returns before SetDocument, so a file that cannot be read leaves the current document in
    // place.
    if (!opened) return context.Fail(command.file + ": " + error.message);
    // Warnings do not stop the opening: each is reported with the script's place and the place in
    // the SVG, and the document is still taken.
    for (const SvgError& warning : warnings)
        context.Core().Warn(context.Where() + ": warning: " + SvgPlace(command.file, warning) + ": " + warning.message);
    context.Core().SetDocument(std::move(opened));
    return true;
}

bool SaveDocument(const FileName& command, Context& context) {
    SvgError error;
    if (!SaveSvg(context.CurrentDocument(), context.File(command.file), &error))
        return context.Fail(command.file + ": " + error.message);
    // Reached only when the write succeeded, so a failed save does not mark the document as saved.
    context.Core().MarkDocumentSaved();
    return true;
}

bool SetColourModel(const ColourModel& command, Context& context) {
    // Only the document's setting changes here; no colour of existing artwork is touched.
    context.CurrentDocument().colourModel = command.colourModel;
    return true;
}

bool NewLayer(const Title& command, Context& context) {
    Layer* layer = context.CurrentDocument().InsertLayer(nullptr, host::PaintOrder::Above);
    layer->title = command.title;
    return true;
}

bool MakeLayerCurrent(const Title& command, Context& context) {
    Layer* layer = FindLayer(context.CurrentDocument(), command.title);
    if (layer == nullptr) return context.Fail("no layer titled " + Quoted(command.title));
    context.CurrentDocument().SetCurrentLayer(layer);
    return true;
}

bool LockLayer(const Title& command, Context& context) { return SetLayerEditable(command, context, false); }

bool UnlockLayer(const Title& command, Context& context) { return SetLayerEditable(command, context, true); }

bool DrawLinePath(const DrawLine& command, Context& context) {
    return AddPath(context, {Corner(command.from), Corner(command.to)}, false);
}

bool DrawPolylinePath(const DrawPolyline& command, Context& context) {
    std::vector<host::PathSegment> segments;
    // The first point is not repeated at the end of a closed polyline; the closed flag adds the
    // last side.
    for (const host::RealPoint& point : command.points) segments.push_back(Corner(point));
    return AddPath(context, std::move(segments), command.closed);
}

bool DrawRectPath(const DrawRect& command, Context& context) {
    const host::RealPoint a = command.corner;
    // The corner is the lower left one and y grows upwards. `draw rect 60 600 160 110` gives right
    // 220 and top 710, and the path goes round counter-clockwise from 60, 600.
    const float right = a.x + command.width, top = a.y + command.height;
    return AddPath(context, {Corner(a), Corner({right, a.y}), Corner({right, top}), Corner({a.x, top})}, true);
}

bool DrawEllipsePath(const DrawEllipse& command, Context& context) {
    const host::RealPoint c = command.centre;
    const float rx = command.rx, ry = command.ry;
    // Each control lies on the tangent at its anchor, this far from it. `draw ellipse 400 655 80
    // 55` gives kx about 44.18 and ky about 30.38, so the right anchor 480, 655 has its controls
    // at y 624.62 and 685.38.
    const float kx = kQuarterCircleControl * rx, ky = kQuarterCircleControl * ry;
    // Anchors go right, top, left, bottom. Each lists the control arriving from the previous
    // anchor, then the one leaving for the next; swapping them would twist the curve.
    return AddPath(context,
                   {{{c.x + rx, c.y}, {c.x + rx, c.y - ky}, {c.x + rx, c.y + ky}, false},
                    {{c.x, c.y + ry}, {c.x + kx, c.y + ry}, {c.x - kx, c.y + ry}, false},
                    {{c.x - rx, c.y}, {c.x - rx, c.y + ky}, {c.x - rx, c.y - ky}, false},
                    {{c.x, c.y - ry}, {c.x - kx, c.y - ry}, {c.x + kx, c.y - ry}, false}},
                   true);
}

bool DrawCurvePath(const DrawCurve& command, Context& context) {
    // An open path of two anchors uses only the controls between them. The outer ones, before
    // `from` and after `to`, are set to the anchors themselves.
    return AddPath(
        context,
        {{command.from, command.from, command.control1, false}, {command.to, command.control2, command.to, false}},
        false);
}

bool DrawPointText(const DrawText& command, Context& context) {
    Layer* layer = EditableLayer(context);
    if (layer == nullptr) return false;
    // ParseDrawText has already refused text that is not valid UTF-8.
    std::u32string chars = DecodeUtf8(command.text);
    const std::u32string_view pieces[] = {chars};
    // Tested before the art is made, so that a refusal leaves no empty text behind, and before
    // `chars` is moved away below, since `pieces` only views it.
    if (!MarksWithinLimit(pieces))
        return context.Fail("a character with more than " + std::to_string(kMaxCombiningMarks) + " combining marks");
    Document& document = context.CurrentDocument();
    Art* art = document.NewArt(host::ArtKind::Text, host::PaintOrder::InsideOnTop, layer->group);
    art->text->matrix.tx = command.baseline.x;
    art->text->matrix.ty = command.baseline.y;
    art->text->runs.front().chars = std::move(chars);
    // A negative answer from DefaultFace becomes 0, so the style never holds a negative face
    // number.
    art->text->runs.front().style.font = std::max(context.Core().Fonts().DefaultFace(), 0);
    // The position, characters and font were written straight into the art, so the document is
    // told once, after the last of them.
    document.TextChanged(*art);
    return true;
}

bool UndoStep(const NoArguments&, Context& context) {
    // An undo in the middle of a press would change the document under a drag still going on.
    if (context.Core().MousePressed()) return context.Fail("undo while the mouse button is down");
    // Fail records the message and answers false, so the handler fails exactly when there was no
    // step to undo.
    return context.Core().Undo() || context.Fail("nothing to undo");
}

bool RedoStep(const NoArguments&, Context& context) {
    if (context.Core().MousePressed()) return context.Fail("redo while the mouse button is down");
    // Works as in UndoStep: the message is recorded only when Redo answers false.
    return context.Core().Redo() || context.Fail("nothing to redo");
}

}  // namespace emu::cmd
