#include "cli/Dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Host.h"
#include "dialogs/ItemKinds.h"
#include "document/TextCodec.h"
#include "io/AtomicFile.h"

namespace emu {

namespace {

using nlohmann::ordered_json;

// JSON has no non-finite numbers: they are written "nan", "inf" and "-inf", as in the preference file.
ordered_json Real(double value) {
    if (std::isfinite(value)) return value;
    return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
}

ordered_json Point(host::RealPoint p) { return ordered_json::array({Real(p.x), Real(p.y)}); }

ordered_json Colour(const host::Colour& c) {
    switch (c.kind) {
        case host::ColourKind::Gray:
            return {{"kind", "gray"}, {"values", {Real(c.gray)}}};
        case host::ColourKind::FourColour:
            return {{"kind", "cmyk"}, {"values", {Real(c.cyan), Real(c.magenta), Real(c.yellow), Real(c.black)}}};
        case host::ColourKind::Rgb:
            return {{"kind", "rgb"}, {"values", {Real(c.red), Real(c.green), Real(c.blue)}}};
    }
    return nullptr;
}

const char* ModelName(std::int32_t model) {
    return model == host::kDocumentCmyk ? "cmyk" : model == host::kDocumentGray ? "gray" : "rgb";
}

ordered_json Art(const Document& document, const emu::Art& art) {
    ordered_json out;
    out["kind"] = art.kind == host::ArtKind::Group ? "group" : art.kind == host::ArtKind::Path ? "path" : "text";
    out["name"] = art.name;
    out["tags"] = ordered_json::object();
    for (const auto& [name, value] : art.tags) out["tags"][name] = value;
    out["locked"] = art.locked;
    switch (art.kind) {
        case host::ArtKind::Group: {
            ordered_json children = ordered_json::array();
            for (const emu::Art* child = art.top; child != nullptr; child = child->below)
                children.push_back(Art(document, *child));
            out["children"] = std::move(children);
            break;
        }
        case host::ArtKind::Path: {
            out["closed"] = art.closed;
            ordered_json segments = ordered_json::array();
            for (const host::PathSegment& s : art.segments)
                segments.push_back(
                    {{"p", Point(s.p)}, {"in", Point(s.in)}, {"out", Point(s.out)}, {"corner", s.corner}});
            out["segments"] = std::move(segments);
            const host::PathStyle& style = art.style;
            out["style"] = {
                {"fill", {{"paint", style.fillPaint}, {"colour", Colour(style.fill.colour)}}},
                {"stroke",
                 {{"paint", style.strokePaint},
                  {"colour", Colour(style.stroke.colour)},
                  {"width", Real(style.stroke.width)},
                  {"cap", style.stroke.cap},
                  {"join", style.stroke.join},
                  {"miter", Real(style.stroke.miterLimit)}}},
            };
            break;
        }
        case host::ArtKind::Text: {
            const TextFrame& text = *art.text;
            const TextRun& first = text.runs.front();
            const FontFace* face = document.Layout().Fonts().Face(first.style.font);
            const host::RealRect bounds = document.Bounds(art);
            out["contents"] = document.Contents(text);
            out["anchor"] = Point({text.matrix.tx, text.matrix.ty});
            out["font"] = face ? face->fullName : "";
            out["size"] = Real(first.style.size);
            out["baselineShift"] = Real(first.style.baselineShift);
            out["tracking"] = Real(first.style.tracking);
            out["fill"] = first.fillPaint ? Colour(first.fill) : ordered_json(nullptr);
            const std::int32_t justification = text.paragraph.justification;
            out["justification"] = justification == host::kJustifyCentre  ? "centre"
                                   : justification == host::kJustifyRight ? "right"
                                                                          : "left";
            out["bounds"] = {Real(bounds.left), Real(bounds.bottom), Real(bounds.right), Real(bounds.top)};
            break;
        }
        case host::ArtKind::Unknown:
            break;
    }
    return out;
}

ordered_json DocumentJson(const Document& document) {
    ordered_json layers = ordered_json::array();
    for (const auto& layer : document.Layers()) {
        ordered_json art = ordered_json::array();
        for (const emu::Art* child = layer->group->top; child != nullptr; child = child->below)
            art.push_back(Art(document, *child));
        layers.push_back({{"title", layer->title},
                          {"editable", layer->editable},
                          {"visible", layer->visible},
                          {"current", layer.get() == document.CurrentLayer()},
                          {"art", std::move(art)}});
    }
    return {{"colourModel", ModelName(document.colourModel)},
            {"width", Real(document.width)},
            {"height", Real(document.height)},
            {"layers", std::move(layers)}};
}

ordered_json HostJson(Host& host) {
    Journal& journal = host.Recorded();
    ordered_json info = ordered_json::array();
    for (const InfoValue& value : host.Info())
        info.push_back(
            {{"variable", value.variable}, {"value", value.isText ? ordered_json(value.text) : Real(value.number)}});
    ordered_json alerts = ordered_json::array();
    for (const Journal::Alert& alert : journal.alerts) alerts.push_back({{"kind", alert.kind}, {"text", alert.text}});
    const Tool* selected = nullptr;
    for (const Tool& tool : host.Tools())
        if (tool.number == host.SelectedTool()) selected = &tool;
    return {{"cursor", {{"plugin", host.CurrentCursor().plugin}, {"id", host.CurrentCursor().id}}},
            {"selectedTool", selected ? selected->title : ""},
            {"smartGuides", host.SmartGuides()},
            {"info", std::move(info)},
            {"alerts", std::move(alerts)},
            {"beeps", journal.beeps},
            {"sounds", journal.sounds},
            {"urls", journal.urls},
            {"warnings", journal.warnings}};
}

ordered_json PixelRectJson(const host::PixelRect& r) { return {r.top, r.left, r.bottom, r.right}; }

ordered_json PixelPointsJson(const std::vector<host::PixelPoint>& points) {
    ordered_json out = ordered_json::array();
    for (const host::PixelPoint& p : points) out.push_back({p.h, p.v});
    return out;
}

const char* JustificationName(std::int32_t justification) {
    return justification == host::kJustifyTextCentre  ? "centre"
           : justification == host::kJustifyTextRight ? "right"
                                                      : "left";
}

// One record of a display list, with the fields its kind uses.
ordered_json DrawRecordJson(const DrawRecord& record) {
    ordered_json out = {{"kind", DrawOpName(record.op)}};
    const auto colour = [&] { out["colour"] = {record.colour.red, record.colour.green, record.colour.blue}; };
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
    for (const DrawRecord& record : list)
        if (record.item == number) out.push_back(DrawRecordJson(record));
    return out;
}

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
    if (handle == nullptr) return nullptr;
    const std::optional<DialogState> dialog = dialogs.Inspect(handle);
    if (!dialog) return nullptr;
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
        if (ItemKind kind; ItemKindFromType(item.type.c_str(), &kind) && HasList(kind))
            out["entries"] = EntriesJson(item.entries);
        host::ItemHandle itemHandle = nullptr;
        if (item.drawProcedure && dialogs.Dialogs().GetItem(handle, item.number, &itemHandle) == host::kNoErr)
            out["drawing"] = DrawingJson(dialogs.RenderItem(itemHandle), item.number);
        items[std::to_string(item.number)] = std::move(out);
    }
    return {{"name", dialog->name},
            {"visible", dialog->visible},
            {"rectangle", PixelRectJson(dialog->bounds)},
            {"drawing", DrawingJson(background, 0)},
            {"items", std::move(items)}};
}

ordered_json PreferencesJson(const PreferenceStore& store) {
    ordered_json entries = ordered_json::array();
    for (const auto& [key, value] : store.Entries()) {
        ordered_json entry = {{"prefix", key.first}, {"key", key.second}};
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

}  // namespace

std::string DumpSession(Host& host) {
    ordered_json dump;
    dump["format"] = kDumpFormat;
    dump["version"] = kDumpVersion;
    dump["document"] = host.CurrentDocument() ? DocumentJson(*host.CurrentDocument()) : ordered_json(nullptr);
    dump["host"] = HostJson(host);
    dump["panel"] = DialogJson(host.Dialogs(), host.Dialogs().LastFloating());
    dump["dialog"] = DialogJson(host.Dialogs(), host.Dialogs().FrontModal());
    dump["preferences"] = PreferencesJson(host.Preferences());
    return dump.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

bool WriteDump(Host& host, const std::filesystem::path& file, std::string* error) {
    return WriteFileAtomically(file, DumpSession(host), error);
}

}  // namespace emu
