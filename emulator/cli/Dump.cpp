/*
 * Turns the state of a running Host into one JSON text, either as a string or as a file written
 * piece by piece. DumpSession and WriteDump differ just in the sink they give JsonOut; both run
 * WriteSession, which fixes the order of the top-level members. The document part, which can be
 * large, is appended straight to JsonOut by the Write... functions, with commas and brackets
 * placed by hand, so the order of calls is the syntax of the output. The other parts are built as
 * ordered_json trees by the ...Json functions and printed with Pretty. A failed write is
 * remembered inside JsonOut and comes back from the last Flush, so the functions in between return
 * nothing about it.
 */
#include "cli/Dump.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_set>

#include "cli/JsonOut.h"
#include "core/Host.h"
#include "dialogs/ItemKinds.h"
#include "document/TextCodec.h"
#include "io/AtomicFile.h"

namespace emu {

namespace {

using nlohmann::ordered_json;

constexpr double kChannelMax = 255;  // of a gradient stop's 8-bit channels

// JSON has no non-finite numbers: they are written "nan", "inf" and "-inf", as in the preference file.
ordered_json Real(double value) {
    // The library would print a non-finite number as null, which could not be told from a missing
    // value, so those go out as strings below.
    if (std::isfinite(value)) return value;
    // NaN has to be tested before the sign: NaN > 0 is false, so it would otherwise come out as
    // "-inf".
    return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
}

// Any model other than the CMYK and gray constants is reported as "rgb".
const char* ModelName(std::int32_t model) {
    return model == host::kDocumentCmyk ? "cmyk" : model == host::kDocumentGray ? "gray" : "rgb";
}

// Writes an object with the colour's kind and its channels as an array whose length depends on the
// kind: one for gray, four for cmyk, three for rgb. A kind without a case is written as null.
void WriteColour(JsonOut& out, const host::Colour& c) {
    const auto values = [&](const char* kind, std::initializer_list<float> channels) {
        out.Raw(R"({"kind":)");
        out.String(kind);
        out.Raw(R"(,"values":[)");
        bool first = true;
        for (const float channel : channels) {
            if (!first) out.Raw(",");
            first = false;
            // The float widens to double before it is printed, so 0.1f appears as
            // 0.10000000149011612 and not as 0.1.
            out.Number(channel);
        }
        out.Raw("]}");
    };
    // Each case returns, so the null after the switch is reached just by a kind that is not
    // listed.
    switch (c.kind) {
        case host::ColourKind::Gray:
            return values("gray", {c.gray});
        case host::ColourKind::FourColour:
            return values("cmyk", {c.cyan, c.magenta, c.yellow, c.black});
        case host::ColourKind::Rgb:
            return values("rgb", {c.red, c.green, c.blue});
    }
    out.Raw("null");
}

// A matrix as [a, b, c, d, tx, ty].
void WriteMatrix(JsonOut& out, const host::RealMatrix& m) {
    // The order of this array is the order in the output; readers find the values by position, as
    // there are no names beside them.
    const float values[] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    out.Raw("[");
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (i > 0) out.Raw(",");
        out.Number(values[i]);
    }
    out.Raw("]");
}

// A gradient with its fields; its coordinates and matrix as the document keeps them (docs/dump.md).
void WriteGradient(JsonOut& out, const Gradient& g) {
    // Chooses both the type name and, further down, which set of coordinate fields is written; a
    // reader should look at "type" before it looks for coordinates.
    const bool radial = g.kind == Gradient::Kind::Radial;
    out.Raw(R"({"type":)");
    out.String(radial ? "radial" : "linear");
    out.Raw(R"(,"id":)");
    out.String(g.fileId);
    out.Raw(R"(,"units":)");
    out.String(g.boundingBox ? "objectBoundingBox" : "userSpaceOnUse");
    out.Raw(R"(,"spread":)");
    // Pad is the fallback for any spread that is neither reflect nor repeat.
    out.String(g.spread == Gradient::Spread::Reflect  ? "reflect"
               : g.spread == Gradient::Spread::Repeat ? "repeat"
                                                      : "pad");
    out.Raw(R"(,"matrix":)");
    WriteMatrix(out, g.matrix);
    // Puts its comma first, which is right because "matrix" has already been written whenever it
    // is called.
    const auto field = [&](const char* name, float v) {
        out.Raw(",");
        out.String(name);
        out.Raw(":");
        out.Number(v);
    };
    if (radial) {
        field("cx", g.cx);
        field("cy", g.cy);
        field("r", g.r);
        field("fx", g.fx);
        field("fy", g.fy);
    } else {
        field("x1", g.x1);
        field("y1", g.y1);
        field("x2", g.x2);
        field("y2", g.y2);
    }
    out.Raw(R"(,"stops":[)");
    for (std::size_t i = 0; i < g.stops.size(); ++i) {
        const GradientStop& stop = g.stops[i];
        // The comma between stops is part of the opening text, so the first stop must take the
        // form without it. With no stops the array is just [].
        out.Raw(i == 0 ? R"({"offset":)" : R"(,{"offset":)");
        out.Number(stop.offset);
        out.Raw(R"(,"colour":[)");
        // The shift binds tighter than the mask, so this takes bits 16 to 23 and ignores anything
        // above them. For 0x336699 the three channels are 51, 102 and 153, written as 0.2, 0.4 and
        // 0.6. Dividing by a double keeps this from being an integer division.
        out.Number((stop.rgb >> 16 & 0xFF) / kChannelMax);
        out.Raw(",");
        out.Number((stop.rgb >> 8 & 0xFF) / kChannelMax);
        out.Raw(",");
        out.Number((stop.rgb & 0xFF) / kChannelMax);
        out.Raw(R"(],"opacity":)");
        out.Number(stop.opacity);
        out.Raw("}");
    }
    out.Raw("]}");
}

// The kind of a fill or stroke, its opacity, its gradient (null when none) and the id of the paint
// it refers to that the document does not model (null when none).
void WritePaintKind(JsonOut& out, bool painted, float opacity, const Gradient* gradient, const std::string& ref) {
    // Starts with a comma: the caller must have opened the fill or stroke object and written at
    // least one member in it, and must close it afterwards.
    out.Raw(R"(,"kind":)");
    // An unpainted fill or stroke is "none" even if a gradient is still attached to it.
    out.String(!painted ? "none" : gradient != nullptr ? "gradient" : "colour");
    out.Raw(R"(,"opacity":)");
    out.Number(opacity);
    out.Raw(R"(,"gradient":)");
    // The same two conditions as for "kind", so "gradient" is an object exactly when the kind says
    // "gradient". Change both together.
    if (painted && gradient != nullptr)
        WriteGradient(out, *gradient);
    else
        out.Raw("null");
    out.Raw(R"(,"ref":)");
    // The reference does not depend on `painted`: it is written for kind "none" too.
    if (ref.empty())
        out.Raw("null");
    else
        out.String(ref);
}

// Gives the names used both for art in the document and for entries of the selection. Text leaves
// the switch by break, so the last return serves it and gives the function a result on every path.
const char* KindName(host::ArtKind kind) {
    switch (kind) {
        case host::ArtKind::Group:
            return "group";
        case host::ArtKind::Path:
            return "path";
        case host::ArtKind::CompoundPath:
            return "compound";
        case host::ArtKind::Unknown:
            return "opaque";
        case host::ArtKind::Text:
            break;
    }
    return "text";
}

// Adds members to the object that WriteArt has opened, so it begins with a comma and leaves that
// object open.
void WritePath(JsonOut& out, const emu::Art& art) {
    out.Raw(R"(,"closed":)");
    out.Bool(art.closed);
    out.Raw(R"(,"segments":[)");
    for (std::size_t i = 0; i < art.segments.size(); ++i) {
        const host::PathSegment& s = art.segments[i];
        out.Raw(i == 0 ? R"({"p":)" : R"(,{"p":)");
        out.Point(s.p);
        out.Raw(R"(,"in":)");
        out.Point(s.in);
        out.Raw(R"(,"out":)");
        out.Point(s.out);
        out.Raw(R"(,"corner":)");
        out.Bool(s.corner);
        out.Raw("}");
        // One path can have very many segments, so the buffer is offered here as well as at the
        // end of an art. The call does nothing until the buffer holds kFlushBytes.
        out.Flush();
    }
    const host::PathStyle& style = art.style;
    out.Raw(R"(],"style":{"fill":{"paint":)");
    out.Bool(style.fillPaint);
    out.Raw(R"(,"colour":)");
    WriteColour(out, style.fill.colour);
    // Stands in when the art has no extra paint data, so the code below can read `more` without
    // testing for it. It must be declared before the reference and live as long as it.
    const PathPaint plain;
    const PathPaint& more = art.paint ? *art.paint : plain;
    WritePaintKind(out, style.fillPaint, more.fillOpacity, more.fill.get(), more.fillRef);
    out.Raw(R"(},"stroke":{"paint":)");
    out.Bool(style.strokePaint);
    out.Raw(R"(,"colour":)");
    WriteColour(out, style.stroke.colour);
    WritePaintKind(out, style.strokePaint, more.strokeOpacity, more.stroke.get(), more.strokeRef);
    out.Raw(R"(,"dash":{"offset":)");
    out.Number(style.stroke.dash.offset);
    out.Raw(R"(,"lengths":[)");
    // The stored count is bounded on both sides before it becomes unsigned: -1 turns into 0
    // instead of a huge loop limit, and a count above kMaxDashes is cut to it.
    const std::int32_t count = std::clamp(style.stroke.dash.count, 0, host::kMaxDashes);
    // A non-empty list in the extra paint data replaces the style's own dashes altogether,
    // including their number. The loop repeats the same test for each length, so count and source
    // agree.
    const std::size_t dashes = more.dashes.empty() ? static_cast<std::size_t>(count) : more.dashes.size();
    for (std::size_t i = 0; i < dashes; ++i) {
        if (i > 0) out.Raw(",");
        out.Number(more.dashes.empty() ? style.stroke.dash.lengths[i] : more.dashes[i]);
    }
    out.Raw("]}");
    out.Raw(R"(,"width":)");
    out.Number(style.stroke.width);
    out.Raw(R"(,"cap":)");
    out.Integer(style.stroke.cap);
    out.Raw(R"(,"join":)");
    out.Integer(style.stroke.join);
    out.Raw(R"(,"miter":)");
    out.Number(style.stroke.miterLimit);
    out.Raw(R"(},"space":)");
    if (more.userSpace)
        WriteMatrix(out, *more.userSpace);
    else
        out.Raw("null");
    // Closes "style" alone; the fill and stroke objects were closed by the text that opened the
    // member after them, and the art's own object is closed by WriteArt.
    out.Raw("}");
}

// Adds a text's members to the object opened by WriteArt. The contents cover the whole frame, but
// font, size, baseline shift, tracking and fill are those of the first run, so differences in
// later runs do not show in the dump.
void WriteText(JsonOut& out, const Document& document, const emu::Art& art) {
    const TextFrame& text = *art.text;
    // The text must have at least one run, since front() on an empty vector is undefined.
    const TextRun& first = text.runs.front();
    // The face may be null, when the font number has no face; the name is then written as an empty
    // string.
    const FontFace* face = document.Layout().Fonts().Face(first.style.font);
    const host::RealRect bounds = document.Bounds(art);
    out.Raw(R"(,"contents":)");
    out.String(document.Contents(text));
    out.Raw(R"(,"anchor":)");
    out.Point({text.matrix.tx, text.matrix.ty});
    out.Raw(R"(,"font":)");
    out.String(face ? face->fullName : "");
    out.Raw(R"(,"size":)");
    out.Number(first.style.size);
    out.Raw(R"(,"baselineShift":)");
    out.Number(first.style.baselineShift);
    out.Raw(R"(,"tracking":)");
    out.Number(first.style.tracking);
    out.Raw(R"(,"fill":)");
    // An unpainted fill is null here, unlike in a path, where the colour is written beside a
    // "paint" flag. The opacity follows in either case.
    if (first.fillPaint)
        WriteColour(out, first.fill);
    else
        out.Raw("null");
    out.Raw(R"(,"fillOpacity":)");
    out.Number(first.fillOpacity);
    const std::int32_t justification = text.paragraph.justification;
    out.Raw(R"(,"justification":)");
    out.String(justification == host::kJustifyCentre  ? "centre"
               : justification == host::kJustifyRight ? "right"
                                                      : "left");
    // The order is left, bottom, right, top, the same as in SelectionJson but not as in
    // PixelRectJson, which begins with the top.
    out.Raw(R"(,"bounds":[)");
    out.Number(bounds.left);
    out.Raw(",");
    out.Number(bounds.bottom);
    out.Raw(",");
    out.Number(bounds.right);
    out.Raw(",");
    out.Number(bounds.top);
    out.Raw("]");
}

// One art and what it holds, on one line without spaces.
void WriteArt(JsonOut& out, const Document& document, const emu::Art& art) {
    // Opens the object that WritePath or WriteText continues. Groups and compound paths call
    // WriteArt again for each child, so the call depth follows the nesting of the art.
    out.Raw(R"({"kind":)");
    out.String(KindName(art.kind));
    out.Raw(R"(,"name":)");
    out.String(art.name);
    out.Raw(R"(,"tags":{)");
    bool firstTag = true;
    for (const auto& [name, value] : art.tags) {
        if (!firstTag) out.Raw(",");
        firstTag = false;
        out.String(name);
        out.Raw(":");
        out.String(value);
    }
    out.Raw(R"(},"locked":)");
    out.Bool(art.locked);
    out.Raw(R"(,"opacity":)");
    out.Number(art.opacity);
    switch (art.kind) {
        case host::ArtKind::CompoundPath:
            // A compound path is written like a group with a fill rule in front, hence the fall
            // through to the children. Its other style values are not written at this level.
            out.Raw(R"(,"fillRule":)");
            out.String(art.style.evenOdd ? "evenodd" : "nonzero");
            [[fallthrough]];
        case host::ArtKind::Group:
            out.Raw(R"(,"children":[)");
            // Children go from the top of the stack downwards along `below`. A container without
            // children has a null top and gives [].
            for (const emu::Art* child = art.top; child != nullptr; child = child->below) {
                if (child != art.top) out.Raw(",");
                WriteArt(out, document, *child);
            }
            out.Raw("]");
            break;
        case host::ArtKind::Path:
            WritePath(out, art);
            break;
        case host::ArtKind::Text:
            WriteText(out, document, art);
            break;
        case host::ArtKind::Unknown:
            out.Raw(R"(,"element":)");
            // Without a kept element the member is still present, as an empty string.
            out.String(art.kept ? std::string(ElementName(*art.kept)) : std::string());
            break;
    }
    out.Raw("}");
    // The result can be ignored: JsonOut remembers a failure and hands nothing more to the sink,
    // and the last Flush in WriteSession reports it. A nested art may hand over text while its
    // parents are still open, which is fine because the text is only ever appended.
    out.Flush();
}

// The document as the value of a top-level member: indented down to the layers' art lists,
// each art of a list on a line of its own.
void WriteDocument(JsonOut& out, const Document& document) {
    // Line breaks and indents are typed out to match what Pretty prints for the other members, at
    // two spaces a level. A change of JsonOut::kIndent would have to be repeated in these strings.
    out.Raw("{\n    \"colourModel\": ");
    out.String(ModelName(document.colourModel));
    out.Raw(",\n    \"width\": ");
    out.Number(document.width);
    out.Raw(",\n    \"height\": ");
    out.Number(document.height);
    out.Raw(",\n    \"layers\": [");
    bool firstLayer = true;
    for (const auto& layer : document.Layers()) {
        out.Raw(firstLayer ? "\n      {\n        \"title\": " : ",\n      {\n        \"title\": ");
        firstLayer = false;
        out.String(layer->title);
        out.Raw(",\n        \"editable\": ");
        out.Bool(layer->editable);
        out.Raw(",\n        \"visible\": ");
        out.Bool(layer->visible);
        out.Raw(",\n        \"current\": ");
        // Compared by address, so layers with equal titles are still told apart.
        out.Bool(layer.get() == document.CurrentLayer());
        out.Raw(",\n        \"art\": [");
        for (const emu::Art* child = layer->group->top; child != nullptr; child = child->below) {
            out.Raw(child == layer->group->top ? "\n          " : ",\n          ");
            WriteArt(out, document, *child);
        }
        // An empty art list closes on the line it was opened on, as "art": [], the way the library
        // prints an empty array. The list of layers below does the same.
        out.Raw(layer->group->top ? "\n        ]\n      }" : "]\n      }");
    }
    out.Raw(document.Layers().empty() ? "]\n  }" : "\n    ]\n  }");
}

// The selected art in paint order from the top, each by its layer's place in "layers" and its own
// in that layer's "art", with its kind, name and bounds.
ordered_json SelectionJson(Host& host) {
    // Made an array explicitly, so that an empty selection prints as [] and not as null.
    ordered_json out = ordered_json::array();
    const Document* document = host.CurrentDocument();
    // Without a document the list is empty, and the early return below then keeps `document` from
    // being used while null.
    const std::vector<Art*> members = document != nullptr ? host.Selected().Members(*document) : std::vector<Art*>{};
    if (members.empty()) return out;
    // Turns the members into a set, so the walk over the layers needs one lookup per art and the
    // result follows the stacking order, whatever order Members gives.
    const std::unordered_set<const Art*> selected(members.begin(), members.end());
    const auto& layers = document->Layers();
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        std::size_t position = 0;
        // The position advances in the loop header, so `continue` counts unselected art too. If
        // just the second art of the first layer is selected, the entry has layer 0 and art 1. The
        // walk is the one WriteDocument makes, which is what lets these numbers index its arrays;
        // it visits the direct children of the layer's group and does not go into them.
        for (const Art* art = layers[layer]->group->top; art != nullptr; art = art->below, ++position) {
            if (!selected.contains(art)) continue;
            const host::RealRect b = document->Bounds(*art);
            out.push_back({{"layer", layer},
                           {"art", position},
                           {"kind", KindName(art->kind)},
                           {"name", art->name},
                           {"bounds", {Real(b.left), Real(b.bottom), Real(b.right), Real(b.top)}}});
        }
    }
    return out;
}

// Gathers the host's own state and what its journal has recorded. It reads the journal and does
// not empty it, so a second dump shows the same records again.
ordered_json HostJson(Host& host) {
    Journal& journal = host.Recorded();
    ordered_json info = ordered_json::array();
    // The value is a JSON string or a number depending on isText. Both branches of the conditional
    // are made ordered_json because they need a common type.
    for (const InfoValue& value : host.Info())
        info.push_back(
            {{"variable", value.variable}, {"value", value.isText ? ordered_json(value.text) : Real(value.number)}});
    ordered_json alerts = ordered_json::array();
    for (const Journal::Alert& alert : journal.alerts) alerts.push_back({{"kind", alert.kind}, {"text", alert.text}});
    // Stays null if no tool has the selected number, and the title is then an empty string.
    const Tool* selected = nullptr;
    for (const Tool& tool : host.Tools())
        if (tool.number == host.SelectedTool()) selected = &tool;
    // The library reads a braced list as an object if each element is a pair starting with a
    // string. ordered_json keeps the members in the order given here.
    return {{"cursor", {{"plugin", host.CurrentCursor().plugin}, {"id", host.CurrentCursor().id}}},
            {"selectedTool", selected ? selected->title : ""},
            {"smartGuides", host.SmartGuides()},
            {"undo", host.History().UndoSteps()},
            {"redo", host.History().RedoSteps()},
            {"modified", host.DocumentModified()},
            {"info", std::move(info)},
            {"alerts", std::move(alerts)},
            {"beeps", journal.beeps},
            {"sounds", journal.sounds},
            {"urls", journal.urls},
            {"warnings", journal.warnings}};
}

// Four plain numbers in braces become an array, in the order top, left, bottom, right.
ordered_json PixelRectJson(const host::PixelRect& r) { return {r.top, r.left, r.bottom, r.right}; }

ordered_json PixelPointsJson(const std::vector<host::PixelPoint>& points) {
    ordered_json out = ordered_json::array();
    // As `out` is an array, the braced pair is appended as one inner array [h, v], not as two
    // numbers.
    for (const host::PixelPoint& p : points) out.push_back({p.h, p.v});
    return out;
}

// Separate from the choice in WriteText because it compares with the kJustifyText... constants,
// while that one uses the document's own set.
const char* JustificationName(std::int32_t justification) {
    return justification == host::kJustifyTextCentre  ? "centre"
           : justification == host::kJustifyTextRight ? "right"
                                                      : "left";
}

// One record of a display list, with the fields its kind uses.
ordered_json DrawRecordJson(const DrawRecord& record) {
    ordered_json out = {{"kind", DrawOpName(record.op)}};
    // Holds `out` by reference and adds the colour as an array. Members keep the order in which
    // they are assigned, so each case calls it last.
    const auto colour = [&] { out["colour"] = {record.colour.red, record.colour.green, record.colour.blue}; };
    // Each op lists the fields that have meaning for it, so readers must expect members to be
    // absent. An op added to DrawOp needs a case here, or its records carry just the kind.
    switch (record.op) {
        case DrawOp::Clear:
        case DrawOp::FrameRect:
        case DrawOp::FillRect:
        case DrawOp::FrameOval:
        case DrawOp::FillOval:
            out["rectangle"] = PixelRectJson(record.rect);
            colour();
            break;
        case DrawOp::Line:
        case DrawOp::FramePolygon:
        case DrawOp::FillPolygon:
            out["points"] = PixelPointsJson(record.points);
            colour();
            break;
        case DrawOp::Text:
            out["points"] = PixelPointsJson(record.points);
            out["text"] = record.text;
            out["font"] = record.font;
            colour();
            break;
        case DrawOp::TextInBox:
            out["rectangle"] = PixelRectJson(record.rect);
            out["text"] = record.text;
            out["font"] = record.font;
            out["justification"] = JustificationName(record.justification);
            colour();
            break;
        case DrawOp::Picture:
            out["points"] = PixelPointsJson(record.points);
            out["id"] = record.resourceId;
            // Any variant but the recoloured one is called "plain".
            out["variant"] = record.variant == host::kRecolouredPicture ? "recoloured" : "plain";
            break;
        case DrawOp::Icon:
            out["points"] = PixelPointsJson(record.points);
            out["id"] = record.resourceId;
            break;
        case DrawOp::SunkenRect:
        case DrawOp::RaisedRect:
        case DrawOp::InvertRect:
            out["rectangle"] = PixelRectJson(record.rect);
            break;
    }
    return out;
}

// The records of `list` made by item `number` (0 for the dialog's own).
ordered_json DrawingJson(const DisplayList& list, std::int32_t number) {
    ordered_json out = ordered_json::array();
    // Keeps the order of the list, which is the order of drawing. No match gives [].
    for (const DrawRecord& record : list)
        if (record.item == number) out.push_back(DrawRecordJson(record));
    return out;
}

// Called by DialogJson for items whose kind has a list; an empty list still gives [].
ordered_json EntriesJson(const std::vector<EntryState>& entries) {
    ordered_json out = ordered_json::array();
    for (const EntryState& entry : entries)
        out.push_back({{"number", entry.number},
                       {"text", entry.text},
                       {"checked", entry.checked},
                       {"selected", entry.selected},
                       {"enabled", entry.enabled},
                       {"separator", entry.separator}});
    return out;
}

// A dialog as a person sees it: name, visibility, screen rectangle, its own records of a fresh
// draw pass (dialog pixels) and its items by number, each drawn item's records from a pass of
// that item alone (item pixels). Null when `handle` is null or no live dialog's.
ordered_json DialogJson(DialogManager& dialogs, host::DialogHandle handle) {
    // A null pointer converts to JSON null, so "panel" and "dialog" are present in the dump even
    // when there is nothing to show.
    if (handle == nullptr) return nullptr;
    const std::optional<DialogState> dialog = dialogs.Inspect(handle);
    if (!dialog) return nullptr;
    // This pass supplies just the records numbered 0, picked out at the end. The items' own
    // drawing comes from RenderItem, so the two use different coordinate origins.
    const DisplayList background = dialogs.Render(handle);
    ordered_json items = ordered_json::object();
    for (const ItemState& item : dialog->items) {
        ordered_json out = {{"value", Real(item.value)},
                            {"text", item.text},
                            {"visible", item.visible},
                            {"enabled", item.enabled},
                            {"tooltip", item.tooltip},
                            {"type", item.type},
                            {"rectangle", PixelRectJson(item.rect)}};
        // The && matters: `kind` is set by a successful ItemKindFromType and must not be read
        // otherwise. "entries" is missing for kinds without a list, which differs from a list that
        // is empty.
        if (ItemKind kind; ItemKindFromType(item.type.c_str(), &kind) && HasList(kind))
            out["entries"] = EntriesJson(item.entries);
        host::ItemHandle itemHandle = nullptr;
        // RenderItem needs a handle, while the inspected state has just the number, so GetItem
        // finds it first. If the item has no draw procedure or the lookup fails, "drawing" is left
        // out.
        if (item.drawProcedure && dialogs.Dialogs().GetItem(handle, item.number, &itemHandle) == host::kNoErr)
            out["drawing"] = DrawingJson(dialogs.RenderItem(itemHandle), item.number);
        // JSON keys are strings, so item 12 is found under "12". `out` is moved from here and must
        // not be used afterwards.
        items[std::to_string(item.number)] = std::move(out);
    }
    return {{"name", dialog->name},
            {"visible", dialog->visible},
            {"rectangle", PixelRectJson(dialog->bounds)},
            {"drawing", DrawingJson(background, 0)},
            {"items", std::move(items)}};
}

// Lists the stored preferences as an array of entries, not as an object, because a key is a pair
// of prefix and name.
ordered_json PreferencesJson(const PreferenceStore& store) {
    ordered_json entries = ordered_json::array();
    for (const auto& [key, value] : store.Entries()) {
        ordered_json entry = {{"prefix", key.first}, {"key", key.second}};
        // The visitor is compiled once for each type the value can hold, and `if constexpr` keeps
        // the one branch that fits. The last branch takes every other type as "string", so a new
        // type in the store needs its own test before it.
        std::visit(
            [&entry](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    entry["kind"] = "boolean";
                else if constexpr (std::is_same_v<T, std::int32_t>)
                    entry["kind"] = "integer";
                else if constexpr (std::is_same_v<T, double>)
                    entry["kind"] = "real";
                else
                    entry["kind"] = "string";
                // Reals take the way through Real so that nan and the infinities survive; "kind"
                // still says "real" when the value is then a string.
                if constexpr (std::is_same_v<T, double>)
                    entry["value"] = Real(v);
                else
                    entry["value"] = v;
            },
            value);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The whole dump: the document streamed, the other members (small) printed as nlohmann prints them.
bool WriteSession(Host& host, JsonOut& out) {
    constexpr unsigned kMember = JsonOut::kIndent;  // the top-level members' depth
    out.Raw("{\n  \"format\": ");
    out.String(kDumpFormat);
    out.Raw(",\n  \"version\": ");
    out.Integer(kDumpVersion);
    out.Raw(",\n  \"document\": ");
    // With no document open the member is null and the dump goes on with the rest.
    if (host.CurrentDocument())
        WriteDocument(out, *host.CurrentDocument());
    else
        out.Raw("null");
    out.Raw(",\n  \"selection\": ");
    // Pretty adds kMember spaces after each line break, so a line the library indents by 2 ends up
    // at 4, under its top-level member.
    out.Pretty(SelectionJson(host), kMember);
    out.Raw(",\n  \"host\": ");
    out.Pretty(HostJson(host), kMember);
    out.Raw(",\n  \"panel\": ");
    out.Pretty(DialogJson(host.Dialogs(), host.Dialogs().LastFloating()), kMember);
    out.Raw(",\n  \"dialog\": ");
    out.Pretty(DialogJson(host.Dialogs(), host.Dialogs().FrontModal()), kMember);
    out.Raw(",\n  \"preferences\": ");
    out.Pretty(PreferencesJson(host.Preferences()), kMember);
    out.Raw("\n}\n");
    // Hands over what is left, however little, and returns false if this or any earlier hand-over
    // failed.
    return out.Flush(true);
}

}  // namespace

std::string DumpSession(Host& host) {
    std::string dump;
    // The sink appends to a string and returns true each time, so the result of WriteSession
    // carries no news and is ignored.
    JsonOut out([&dump](std::string_view text) {
        dump += text;
        return true;
    });
    WriteSession(host, out);
    return dump;
}

bool WriteDump(Host& host, const std::filesystem::path& file, std::string* error) {
    return ReplaceFile(
        file,
        [&](int fd, std::string* why) {
            // Filled by the sink and read after WriteSession has returned, so it lives outside the
            // sink.
            int failure = 0;
            JsonOut out([&](std::string_view text) {
                if (WriteAll(fd, text.data(), text.size())) return true;
                // errno is saved at once, because the rest of the dump is still built after the
                // failure and later calls may change it. JsonOut does not call the sink again once
                // it has failed, so the first error is the one kept.
                failure = errno;
                return false;
            });
            if (WriteSession(host, out)) return true;
            *why = "cannot write " + file.string() + " (" + std::strerror(failure) + ")";
            // Returning false tells ReplaceFile that the contents are incomplete; the reason goes
            // through `why`, which has to be set before this.
            return false;
        },
        error);
}

}  // namespace emu
