#include "cli/Session.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "document/TextCodec.h"
#include "host/Utf8.h"
#include "io/SvgReader.h"
#include "io/SvgWriter.h"

namespace emu {

namespace {

// The words of one command after its verbs, read in order.
class Args {
public:
    Args(const ScriptLine& line, std::size_t first) : words_(line.words), next_(first) {}

    bool Number(float* value) {
        if (next_ >= words_.size()) return Fail("a number is missing");
        const std::string& word = words_[next_];
        double parsed = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), parsed);
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(parsed) ||
            std::fabs(parsed) > 1e7)
            return Fail("\"" + word + "\" is not a number");
        *value = static_cast<float>(parsed);
        ++next_;
        return true;
    }
    bool Integer(std::int32_t* value, std::int32_t minimum, std::int32_t maximum) {
        if (next_ >= words_.size()) return Fail("a whole number is missing");
        const std::string& word = words_[next_];
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), *value);
        if (error != std::errc() || end != word.data() + word.size() || *value < minimum || *value > maximum)
            return Fail("\"" + word + "\" is not a whole number from " + std::to_string(minimum) + " to " +
                        std::to_string(maximum));
        ++next_;
        return true;
    }
    bool Point(host::RealPoint* point) { return Number(&point->x) && Number(&point->y); }
    bool Word(std::string* word, const char* what) {
        if (next_ >= words_.size()) return Fail(std::string(what) + " is missing");
        *word = words_[next_++];
        return true;
    }
    // One of `choices`; its position.
    bool Choice(std::initializer_list<const char*> choices, std::size_t* chosen) {
        std::string list;
        for (const char* choice : choices) list += std::string(list.empty() ? "" : "|") + choice;
        if (next_ >= words_.size()) return Fail("expected " + list);
        std::size_t i = 0;
        for (const char* choice : choices) {
            if (words_[next_] == choice) {
                *chosen = i;
                ++next_;
                return true;
            }
            ++i;
        }
        return Fail("expected " + list + ", not \"" + words_[next_] + "\"");
    }
    bool Optional(const char* word) {
        if (next_ < words_.size() && words_[next_] == word) {
            ++next_;
            return true;
        }
        return false;
    }
    bool AtNumber() const {
        if (next_ >= words_.size()) return false;
        double ignored;
        const std::string& word = words_[next_];
        return std::from_chars(word.data(), word.data() + word.size(), ignored).ec == std::errc();
    }
    // The modifier words that end mouse commands, as tool modifiers and as dialog masks.
    bool Modifiers(std::uint32_t* tool, std::uint32_t* dialog) {
        *tool = *dialog = 0;
        static const std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> kWords = {
            {"shift", {host::kModifierShift, host::kTrackShiftModifier}},
            {"alt", {host::kModifierAlt, host::kTrackAltModifier}},
            {"ctrl", {host::kModifierControl, host::kTrackControlModifier}},
            {"cmd", {host::kModifierCommand, host::kTrackCommandModifier}},
        };
        for (; next_ < words_.size(); ++next_) {
            auto found = kWords.find(words_[next_]);
            if (found == kWords.end())
                return Fail("\"" + words_[next_] + "\" is not a modifier (shift, alt, ctrl, cmd)");
            *tool |= found->second.first;
            *dialog |= found->second.second;
        }
        return true;
    }
    bool Done() {
        if (next_ < words_.size()) return Fail("unexpected \"" + words_[next_] + "\"");
        return true;
    }
    const std::string& error() const { return error_; }

private:
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }
    const std::vector<std::string>& words_;
    std::size_t next_;
    std::string error_;
};

host::PathSegment Corner(float x, float y) { return {{x, y}, {x, y}, {x, y}, true}; }

// The style of drawn artwork: a black stroke of 1 point.
host::PathStyle DrawnStyle() {
    host::PathStyle style;
    style.strokePaint = true;
    style.stroke.colour.kind = host::ColourKind::Gray;
    style.stroke.colour.gray = 1;
    style.stroke.width = 1;
    style.stroke.miterLimit = 10;
    return style;
}

std::vector<host::PathSegment> Ellipse(host::RealPoint c, float rx, float ry) {
    constexpr float k = 0.5522847f;  // control distance of a quarter circle
    return {{{c.x + rx, c.y}, {c.x + rx, c.y - k * ry}, {c.x + rx, c.y + k * ry}, false},
            {{c.x, c.y + ry}, {c.x + k * rx, c.y + ry}, {c.x - k * rx, c.y + ry}, false},
            {{c.x - rx, c.y}, {c.x - rx, c.y + k * ry}, {c.x - rx, c.y - k * ry}, false},
            {{c.x, c.y - ry}, {c.x - k * rx, c.y - ry}, {c.x + k * rx, c.y - ry}, false}};
}

// A straight drag in `steps` moves from `from` to `to`, ends included.
std::vector<host::RealPoint> Steps(host::RealPoint from, host::RealPoint to, std::int32_t steps) {
    std::vector<host::RealPoint> points;
    for (std::int32_t i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        points.push_back({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    return points;
}

}  // namespace

Session::Session(HostOptions options) : options_(std::move(options)) {}

Session::~Session() {
    if (host_) host_->Quit();
}

void Session::Launch() {
    host_ = std::make_unique<Host>(options_);
    host_->Launch();
    ++launches_;
}

void Session::Restart() {
    std::unique_ptr<Document> document = host_->TakeDocument();
    host_->Quit();
    host_.reset();
    host_ = std::make_unique<Host>(options_);
    host_->SetDocument(std::move(document));
    host_->Launch();
    ++launches_;
}

bool Session::Check(const std::vector<ScriptLine>& lines, ScriptError* error) {
    std::string message;
    for (const ScriptLine& line : lines) {
        if (!Execute(line, false, &message)) {
            *error = {line.number, message};
            return false;
        }
    }
    return true;
}

bool Session::Run(const std::vector<ScriptLine>& lines, const std::filesystem::path& folder, ScriptError* error) {
    folder_ = folder;
    if (!Check(lines, error)) return false;
    std::string message;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ScriptLine& line = lines[i];
        if (line.words[0] == "dialog") {
            *error = {line.number, "no command before this line opened a modal dialog"};
            return false;
        }
        // The dialog lines that follow drive the modal dialog this command may open.
        std::size_t last = i;
        while (last + 1 < lines.size() && lines[last + 1].words[0] == "dialog") ++last;
        host_->ModalActions().Clear();
        host_->Dialogs().ClearErrors();
        for (std::size_t d = i + 1; d <= last; ++d) Execute(lines[d], true, &message);
        const int launches = launches_;
        if (!Execute(line, true, &message)) {
            *error = {line.number, message};
            return false;
        }
        if (!host_->Dialogs().Errors().empty()) {
            *error = {line.number, host_->Dialogs().Errors().front()};
            return false;
        }
        // A restart leaves the queued lines with the host that quit.
        const std::size_t pending = launches_ == launches ? host_->ModalActions().Pending() : last - i;
        if (pending > 0) {
            const std::size_t unused = last + 1 - pending;
            *error = {lines[unused].number, "no modal dialog was open for this line"};
            return false;
        }
        i = last;
    }
    return true;
}

// Checks a line's words and, when `run`, carries it out. A `dialog` line run here is queued for
// the modal dialog that the command before it opens.
bool Session::Execute(const ScriptLine& line, bool run, std::string* error) {
    const std::vector<std::string>& w = line.words;
    const std::string& verb = w[0];
    Args args(line, 1);
    auto fail = [&](std::string message) {
        *error = std::move(message);
        return false;
    };
    auto bad = [&] { return fail(args.error()); };
    auto path = [&](const std::string& name) {
        const std::filesystem::path file(name);
        return file.is_absolute() ? file : folder_ / file;
    };
    auto hostCall = [&](host::ErrCode code, const std::string& what) {
        if (code == host::kNoErr || code == host::kUnhandledMsgErr) return true;
        return fail(what + " failed (" + QuotedCode(code) + ")");
    };
    Document* document = run ? host_->CurrentDocument() : nullptr;
    auto findLayer = [&](const std::string& title) -> Layer* {
        for (const auto& layer : document->Layers())
            if (layer->title == title) return layer.get();
        return nullptr;
    };

    if (verb == "document") {
        std::size_t sub = 0;
        if (!args.Choice({"new", "open", "save", "colour-model"}, &sub)) return bad();
        if (sub == 0) {
            std::size_t model = 0;
            float width = 595, height = 842;
            if (!args.AtNumber() && args.Optional("cmyk"))
                model = 1;
            else
                args.Optional("rgb");
            if (args.AtNumber() && !(args.Number(&width) && args.Number(&height))) return bad();
            if (!args.Done()) return bad();
            if (!(width > 0 && height > 0)) return fail("the page size must be positive");
            if (run) host_->NewDocument(model == 1 ? host::kDocumentCmyk : host::kDocumentRgb, width, height);
            return true;
        }
        if (sub == 3) {
            std::size_t model = 0;
            if (!args.Choice({"rgb", "cmyk"}, &model) || !args.Done()) return bad();
            if (run) document->colourModel = model == 1 ? host::kDocumentCmyk : host::kDocumentRgb;
            return true;
        }
        std::string file;
        if (!args.Word(&file, "a file name") || !args.Done()) return bad();
        if (!run) return true;
        SvgError svgError;
        if (sub == 1) {
            std::unique_ptr<Document> opened = OpenSvg(path(file), host_->Layout(), &svgError);
            if (!opened) return fail(file + ": " + svgError.message);
            host_->SetDocument(std::move(opened));
        } else if (!SaveSvg(*document, path(file), &svgError)) {
            return fail(file + ": " + svgError.message);
        }
        return true;
    }

    if (verb == "layer") {
        std::size_t sub = 0;
        std::string title;
        if (!args.Choice({"new", "current", "lock", "unlock"}, &sub) || !args.Word(&title, "a layer title") ||
            !args.Done())
            return bad();
        if (!host::IsValidUtf8(title)) return fail("the title is not UTF-8");
        if (!run) return true;
        if (sub == 0) {
            Layer* layer = document->InsertLayer(nullptr, host::PaintOrder::Above);
            layer->title = title;
            return true;
        }
        Layer* layer = findLayer(title);
        if (layer == nullptr) return fail("no layer titled \"" + title + "\"");
        if (sub == 1)
            document->SetCurrentLayer(layer);
        else
            layer->editable = sub == 3;
        return true;
    }

    if (verb == "draw") {
        std::size_t shape = 0;
        if (!args.Choice({"line", "polyline", "rect", "ellipse", "curve", "text"}, &shape)) return bad();
        std::vector<host::PathSegment> segments;
        bool closed = false;
        std::string text;
        host::RealPoint a, b, c, d;
        float width = 0, height = 0;
        switch (shape) {
            case 0:
                if (!args.Point(&a) || !args.Point(&b)) return bad();
                segments = {Corner(a.x, a.y), Corner(b.x, b.y)};
                break;
            case 1:
                while (args.AtNumber()) {
                    if (!args.Point(&a)) return bad();
                    segments.push_back(Corner(a.x, a.y));
                }
                closed = args.Optional("closed");
                if (segments.size() < 2) return fail("a polyline needs two points at least");
                break;
            case 2:
                if (!args.Point(&a) || !args.Number(&width) || !args.Number(&height)) return bad();
                segments = {Corner(a.x, a.y), Corner(a.x + width, a.y), Corner(a.x + width, a.y + height),
                            Corner(a.x, a.y + height)};
                closed = true;
                break;
            case 3:
                if (!args.Point(&a) || !args.Number(&width) || !args.Number(&height)) return bad();
                segments = Ellipse(a, width, height);
                closed = true;
                break;
            case 4:
                if (!args.Point(&a) || !args.Point(&b) || !args.Point(&c) || !args.Point(&d)) return bad();
                segments = {{a, a, b, false}, {d, c, d, false}};
                break;
            case 5:
                if (!args.Point(&a) || !args.Word(&text, "a text")) return bad();
                if (!host::IsValidUtf8(text)) return fail("the text is not UTF-8");
                break;
        }
        if (!args.Done()) return bad();
        if (!run) return true;
        Layer* layer = document->CurrentLayer();
        if (!layer->editable) return fail("the current layer \"" + layer->title + "\" is locked");
        if (shape == 5) {
            Art* art = document->NewArt(host::ArtKind::Text, host::PaintOrder::InsideOnTop, layer->group);
            art->text->matrix.tx = a.x;
            art->text->matrix.ty = a.y;
            art->text->runs.front().chars = DecodeUtf8(text);
            art->text->runs.front().style.font = std::max(host_->Fonts().DefaultFace(), 0);
            document->TextChanged(*art);
        } else {
            Art* art = document->NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, layer->group);
            art->style = DrawnStyle();
            document->SetSegments(*art, std::move(segments));
            document->SetClosed(*art, closed);
        }
        return true;
    }

    if (verb == "tool") {
        std::size_t sub = 0;
        std::string title;
        if (!args.Choice({"select", "deselect", "options"}, &sub)) return bad();
        if (sub == 0 && !args.Word(&title, "a tool title")) return bad();
        if (!args.Done()) return bad();
        if (!run) return true;
        if (sub == 0) {
            const host::ErrCode code = host_->SelectTool(title);
            if (code == host::kNotFoundErr) return fail("no tool titled \"" + title + "\"");
            return hostCall(code, "selecting the tool");
        }
        if (sub == 1) return hostCall(host_->SelectToolNumber(0), "deselecting the tool");
        return hostCall(host_->EditToolOptions(), "the tool's options");
    }

    if (verb == "mouse" || verb == "click" || verb == "drag") {
        std::size_t sub = 0;
        if (verb == "mouse" && !args.Choice({"move", "down", "drag", "up"}, &sub)) return bad();
        host::RealPoint from, to;
        std::int32_t steps = 4;
        std::uint32_t modifiers = 0, ignored = 0;
        if (!args.Point(&from)) return bad();
        if (verb == "drag" && !args.Point(&to)) return bad();
        if (verb == "drag" && args.Optional("steps") && !args.Integer(&steps, 1, 10000)) return bad();
        if (!args.Modifiers(&modifiers, &ignored)) return bad();
        if (!run) return true;
        if (verb == "click") {
            return hostCall(host_->MouseDown(from, modifiers), "the press") &&
                   hostCall(host_->MouseUp(from, modifiers), "the release");
        }
        if (verb == "drag") {
            if (!hostCall(host_->MouseMove(from, modifiers), "the move") ||
                !hostCall(host_->MouseDown(from, modifiers), "the press"))
                return false;
            for (const host::RealPoint& point : Steps(from, to, steps))
                if (!hostCall(host_->MouseDrag(point, modifiers), "the drag")) return false;
            return hostCall(host_->MouseUp(to, modifiers), "the release");
        }
        const host::ErrCode code = sub == 0   ? host_->MouseMove(from, modifiers)
                                   : sub == 1 ? host_->MouseDown(from, modifiers)
                                   : sub == 2 ? host_->MouseDrag(from, modifiers)
                                              : host_->MouseUp(from, modifiers);
        return hostCall(code, "mouse " + w[1]);
    }

    if (verb == "menu") {
        std::string text;
        if (!args.Word(&text, "a menu item's text") || !args.Done()) return bad();
        if (!run) return true;
        const host::ErrCode code = host_->ChooseMenuItem(text);
        if (code == host::kNotFoundErr) return fail("no menu item \"" + text + "\"");
        if (code == host::kBadParameterErr) return fail("the menu item \"" + text + "\" is disabled");
        return hostCall(code, "the menu item");
    }

    if (verb == "panel" || verb == "dialog") {
        std::size_t sub = 0;
        const bool modal = verb == "dialog";
        if (!args.Choice({"set", "text", "click", "choose", "menu", "drag"}, &sub)) return bad();
        if ((sub == 4 && modal) || (sub == 5 && !modal)) return fail(verb + " " + w[1] + " is not a command");
        std::int32_t item = 0, number = 0, steps = 4;
        float value = 0;
        std::string text;
        std::uint32_t toolModifiers = 0, modifiers = 0;
        host::RealPoint from, to;
        DialogAction action;
        if (sub != 4 && !args.Integer(&item, host::kDialogMenuItem, 1 << 20)) return bad();
        switch (sub) {
            case 0:
                if (!args.Number(&value)) return bad();
                action = DialogAction::SetValue(item, value);
                break;
            case 1:
                if (!args.Word(&text, "a text")) return bad();
                action = DialogAction::TypeText(item, text);
                break;
            case 2:
                if (!args.Modifiers(&toolModifiers, &modifiers)) return bad();
                action = DialogAction::Click(item, modifiers);
                break;
            case 3:
                if (!args.Integer(&number, 0, 1 << 20)) return bad();
                action = DialogAction::ChooseEntry(item, number);
                break;
            case 4:
                if (!args.Integer(&number, 1, 15)) return bad();
                action = DialogAction::ChooseMenuEntry(number - 1);
                break;
            case 5: {
                if (!args.Point(&from) || !args.Point(&to)) return bad();
                if (args.Optional("steps") && !args.Integer(&steps, 1, 10000)) return bad();
                if (!args.Modifiers(&toolModifiers, &modifiers)) return bad();
                std::vector<host::PixelPoint> points{
                    {static_cast<std::int32_t>(std::lround(from.x)), static_cast<std::int32_t>(std::lround(from.y))}};
                for (const host::RealPoint& p : Steps(from, to, steps))
                    points.push_back(
                        {static_cast<std::int32_t>(std::lround(p.x)), static_cast<std::int32_t>(std::lround(p.y))});
                action = DialogAction::Drag(item, std::move(points), modifiers);
                break;
            }
        }
        if (!args.Done()) return bad();
        if (!run) return true;
        if (modal) {
            host_->ModalActions().Queue(std::move(action));
            return true;
        }
        std::string panel;
        for (host::DialogHandle dialog : host_->Dialogs().AllDialogs())
            if (auto state = host_->Dialogs().Inspect(dialog); state && !state->modal) panel = state->name;
        if (panel.empty()) return fail("there is no panel");
        const host::ErrCode code = host_->Dialogs().Perform(action.In(panel));
        if (code == kItemInactiveErr) return fail("panel item " + std::to_string(item) + " is hidden or disabled");
        if (code == host::kNotFoundErr) return fail("the panel has no such item or entry");
        return hostCall(code, "the panel action");
    }

    if (verb == "smart-guides") {
        std::size_t on = 0;
        if (!args.Choice({"off", "on"}, &on) || !args.Done()) return bad();
        if (run) host_->SetSmartGuides(on == 1);
        return true;
    }
    if (verb == "screen") {
        std::int32_t width = 0, height = 0;
        if (!args.Integer(&width, 320, 16384) || !args.Integer(&height, 240, 16384) || !args.Done()) return bad();
        if (run) host_->SetScreenRect({0, 0, height, width});
        return true;
    }
    if (verb == "restart") {
        if (!args.Done()) return bad();
        if (run) Restart();
        return true;
    }
    if (verb == "snapshot") {
        std::size_t what = 0;
        std::string file;
        if (!args.Choice({"panel", "dialog", "view"}, &what) || !args.Word(&file, "a file name") || !args.Done())
            return bad();
        if (run) host_->Warn("line " + std::to_string(line.number) + ": snapshot not available without a display");
        return true;
    }
    return fail("unknown command \"" + verb + "\"");
}

}  // namespace emu
