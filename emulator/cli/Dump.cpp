#include "cli/Dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Host.h"
#include "document/TextCodec.h"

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

// The plug-in's floating panel: the last floating dialog made.
ordered_json PanelJson(Host& host) {
    std::optional<DialogState> panel;
    for (host::DialogHandle dialog : host.Dialogs().AllDialogs())
        if (auto state = host.Dialogs().Inspect(dialog); state && !state->modal) panel = std::move(state);
    if (!panel) return nullptr;
    ordered_json items = ordered_json::object();
    for (const ItemState& item : panel->items)
        items[std::to_string(item.number)] = {{"value", Real(item.value)},
                                              {"text", item.text},
                                              {"visible", item.visible},
                                              {"enabled", item.enabled},
                                              {"tooltip", item.tooltip}};
    const host::PixelRect& r = panel->bounds;
    return {{"name", panel->name},
            {"visible", panel->visible},
            {"rectangle", {r.top, r.left, r.bottom, r.right}},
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
    dump["document"] = host.CurrentDocument() ? DocumentJson(*host.CurrentDocument()) : ordered_json(nullptr);
    dump["host"] = HostJson(host);
    dump["panel"] = PanelJson(host);
    dump["preferences"] = PreferencesJson(host.Preferences());
    return dump.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace emu
