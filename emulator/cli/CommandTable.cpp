/*
 * Turns the words of a script line into a typed record, paired with the table row whose handler
 * will run it. ParseLine hands the words to ParseCommand, which finds the row by the first word,
 * or by the first two for a family, and lets the row's parser read the rest. Row wraps a parser
 * and a handler around one record type, so that what the parser stores in the variant is what the
 * handler takes out. A parser stops at the first reader that fails, and ParseCommand then fetches
 * the message from Args. Parsed commands point into the table, so it must stay unchanged once
 * built.
 */
#include "cli/CommandTable.h"

#include <cmath>

#include "base/SafeText.h"
#include "cli/CommandHandlers.h"
#include "host/DialogSuites.h"
#include "host/Utf8.h"

namespace emu::cmd {

namespace {

// DragPoints makes one point a step, so this also bounds the points one drag line can hold in
// memory.
constexpr std::int32_t kMostDragSteps = 10000;
// Item numbers and list positions a script may name.
constexpr std::int32_t kLargestItem = 1 << 20;
constexpr std::int32_t kLargestPosition = 1 << 20;
// The entries of a panel's own menu, numbered from 1.
constexpr std::int32_t kPanelMenuEntries = 15;
constexpr std::int32_t kSmallestScreenWidth = 320;
constexpr std::int32_t kSmallestScreenHeight = 240;
// Raising this also raises kLargestPixel: 16384 lets an item's pixels run from 0 to 16383.
constexpr std::int32_t kLargestScreenSide = 16384;
// Item pixels a script may name: whole numbers, from an item's top left corner, on the largest screen.
constexpr std::int32_t kLargestPixel = kLargestScreenSide - 1;

// The parsers: each reads the words after its command's name, in the order the language gives.

bool ParseNothing(Args& args, NoArguments*) { return args.Done(); }

bool ParseDocumentNew(Args& args, DocumentNew* command) {
    // RGB is already the record's default, so the word `rgb` is only read past; left unread, it
    // would stand where the width is looked for.
    if (args.Optional("cmyk"))
        command->colourModel = host::kDocumentCmyk;
    else
        args.Optional("rgb");
    // The size is optional as a whole: `document new` keeps 595 by 842, but once a width is there
    // the height must follow, so `document new 300` fails.
    if (args.AtNumber() && !(args.Number(&command->width) && args.Number(&command->height))) return false;
    if (!args.Done()) return false;
    // Tested after Done, so surplus words are reported before a bad size. The negated form also
    // refuses a NaN, which a test for `<= 0` would let through.
    if (!(command->width > 0 && command->height > 0)) return args.Fail("the page size must be positive");
    return true;
}

bool ParseFileName(Args& args, FileName* command) { return args.Word(&command->file, "a file name") && args.Done(); }

bool ParseColourModel(Args& args, ColourModel* command) {
    std::size_t model = 0;
    if (!args.Choice({"rgb", "cmyk"}, &model) || !args.Done()) return false;
    // Choice answers the position of the word in the list above, so the order of that list and
    // this test must change together.
    command->colourModel = model == 1 ? host::kDocumentCmyk : host::kDocumentRgb;
    return true;
}

bool ParseLayerTitle(Args& args, Title* command) {
    if (!args.Word(&command->title, "a layer title") || !args.Done()) return false;
    // Only layer titles are held to UTF-8; ParseToolTitle fills the same record without this test.
    if (!host::IsValidUtf8(command->title)) return args.Fail("the title is not UTF-8");
    return true;
}

bool ParseDrawLine(Args& args, DrawLine* command) {
    return args.Point(&command->from) && args.Point(&command->to) && args.Done();
}

bool ParseDrawPolyline(Args& args, DrawPolyline* command) {
    // The line gives no count of points: the loop ends at the first word that is not a number. `0
    // 0 10 0 10 10 closed` gives three points and a closed path.
    while (args.AtNumber()) {
        host::RealPoint point;
        if (!args.Point(&point)) return false;
        command->points.push_back(point);
    }
    command->closed = args.Optional("closed");
    // Tested before Done, so a line with one point and a stray word is told about the missing
    // point first.
    if (command->points.size() < 2) return args.Fail("a polyline needs two points at least");
    return args.Done();
}

bool ParseDrawRect(Args& args, DrawRect* command) {
    return args.Point(&command->corner) && args.Number(&command->width) && args.Number(&command->height) && args.Done();
}

bool ParseDrawEllipse(Args& args, DrawEllipse* command) {
    return args.Point(&command->centre) && args.Number(&command->rx) && args.Number(&command->ry) && args.Done();
}

bool ParseDrawCurve(Args& args, DrawCurve* command) {
    return args.Point(&command->from) && args.Point(&command->control1) && args.Point(&command->control2) &&
           args.Point(&command->to) && args.Done();
}

bool ParseDrawText(Args& args, DrawText* command) {
    if (!args.Point(&command->baseline) || !args.Word(&command->text, "a text")) return false;
    if (!host::IsValidUtf8(command->text)) return args.Fail("the text is not UTF-8");
    return args.Done();
}

bool ParseToolTitle(Args& args, Title* command) { return args.Word(&command->title, "a tool title") && args.Done(); }

bool ParseMouseAt(Args& args, MouseAt* command) {
    HeldModifiers modifiers;
    if (!args.Point(&command->point) || !args.Modifiers(&modifiers)) return false;
    // HeldModifiers carries the same keys in two forms: mouse events on the view take the tool
    // form, the panel and dialog actions below the track form.
    command->modifiers = modifiers.tool;
    return true;
}

// The words of a drag after its item, if any: X1 Y1 X2 Y2 [steps N] [mods].
bool ReadDrag(Args& args, DragLine* drag) {
    // Once the word `steps` is there, a count from 1 to 10000 must follow; without it the record
    // keeps its default of 4. The callers test for surplus words, since this reads only part of a
    // line.
    return args.Point(&drag->from) && args.Point(&drag->to) &&
           (!args.Optional("steps") || args.Integer(&drag->steps, 1, kMostDragSteps)) &&
           args.Modifiers(&drag->modifiers);
}

bool ParseDrag(Args& args, DragLine* command) { return ReadDrag(args, command) && args.Done(); }

bool ParseNudge(Args& args, Nudge* command) {
    return args.Number(&command->dx) && args.Number(&command->dy) && args.Done();
}

bool ParseMenuText(Args& args, MenuText* command) {
    return args.Word(&command->text, "a menu item's text") && args.Done();
}

// The `panel` and `dialog` actions: an item number first, but for the panel's menu.

bool ParseItem(Args& args, DialogLine* command) {
    // The number goes into the line's record, where messages find it, and each caller passes it on
    // to the action as well.
    return args.Integer(&command->item, host::kDialogMenuItem, kLargestItem);
}

bool ParseSetValue(Args& args, DialogLine* command) {
    float value = 0;
    if (!ParseItem(args, command) || !args.Number(&value) || !args.Done()) return false;
    command->action = DialogAction::SetValue(command->item, value);
    return true;
}

bool ParseTypeText(Args& args, DialogLine* command) {
    // Read into a local, since the action can be built only once the item and the text are both
    // known to be good.
    std::string text;
    if (!ParseItem(args, command) || !args.Word(&text, "a text") || !args.Done()) return false;
    if (!host::IsValidUtf8(text)) return args.Fail("the text is not UTF-8");
    command->action = DialogAction::TypeText(command->item, text);
    return true;
}

// An item pixel: X then Y, whole numbers.
bool ReadPixel(Args& args, host::PixelPoint* pixel) {
    return args.Integer(&pixel->h, 0, kLargestPixel) && args.Integer(&pixel->v, 0, kLargestPixel);
}

// ITEM [X Y] [mods]: at the pixel when one is given, else at the item's centre.
bool ParseItemClick(Args& args, DialogLine* command) {
    HeldModifiers modifiers;
    host::PixelPoint pixel;
    if (!ParseItem(args, command)) return false;
    // Asked before the pixel is read, because reading moves past it, and kept to choose the action
    // below. `panel click 15 alt` clicks the centre with ALT held; `panel click 15 3 4` clicks
    // pixel 3, 4. With an X given, Y is required.
    const bool at = args.AtNumber();
    if ((at && !ReadPixel(args, &pixel)) || !args.Modifiers(&modifiers) || !args.Done()) return false;
    command->action = at ? DialogAction::ClickAt(command->item, pixel, modifiers.track)
                         : DialogAction::Click(command->item, modifiers.track);
    return true;
}

// ITEM X Y [mods]: the mouse over the pixel, its button up.
bool ParseItemHover(Args& args, DialogLine* command) {
    HeldModifiers modifiers;
    host::PixelPoint pixel;
    // Unlike a click, a hover has no default place, so the pixel must be given.
    if (!ParseItem(args, command) || !ReadPixel(args, &pixel) || !args.Modifiers(&modifiers) || !args.Done())
        return false;
    command->action = DialogAction::Hover(command->item, pixel, modifiers.track);
    return true;
}

bool ParseChooseEntry(Args& args, DialogLine* command) {
    std::int32_t position = 0;
    // Positions in an item's list count from 0, while the entries of `panel menu` count from 1.
    if (!ParseItem(args, command) || !args.Integer(&position, 0, kLargestPosition) || !args.Done()) return false;
    command->action = DialogAction::ChooseEntry(command->item, position);
    return true;
}

bool ParsePanelMenu(Args& args, DialogLine* command) {
    std::int32_t entry = 0;
    if (!args.Integer(&entry, 1, kPanelMenuEntries) || !args.Done()) return false;
    // The line names no item, so the menu's own number is stored in its place.
    command->item = host::kDialogMenuItem;
    // Scripts count the entries from 1 and the action from 0: `panel menu 5` chooses entry 4, and
    // the range 1 to 15 becomes 0 to 14.
    command->action = DialogAction::ChooseMenuEntry(entry - 1);
    return true;
}

host::PixelPoint Pixel(host::RealPoint point) {
    // The points between the ends of a drag seldom fall on whole pixels. lround takes the nearest
    // and sends halves away from zero, so 2.5 becomes 3; a plain cast would cut it to 2.
    return {static_cast<std::int32_t>(std::lround(point.x)), static_cast<std::int32_t>(std::lround(point.y))};
}

bool ParseItemDrag(Args& args, DialogLine* command) {
    DragLine drag;
    if (!ParseItem(args, command) || !ReadDrag(args, &drag) || !args.Done()) return false;
    // DragPoints leaves out the start, so it is put in first and N steps give N + 1 points.
    // `dialog drag 12 450 10 410 50 steps 10` gives 11: 450, 10, then 446, 14, and so on to 410,
    // 50.
    std::vector<host::PixelPoint> points{Pixel(drag.from)};
    for (const host::RealPoint& point : DragPoints(drag)) points.push_back(Pixel(point));
    command->action = DialogAction::Drag(command->item, std::move(points), drag.modifiers.track);
    return true;
}

bool ParseSmartGuides(Args& args, SmartGuides* command) {
    std::size_t on = 0;
    if (!args.Choice({"off", "on"}, &on) || !args.Done()) return false;
    // The position in the list above: 0 is `off`, 1 is `on`.
    command->on = on == 1;
    return true;
}

bool ParseScreen(Args& args, ScreenSize* command) {
    // The sides have different minimums, so `screen 320 240` passes and `screen 240 320` fails on
    // its width.
    return args.Integer(&command->width, kSmallestScreenWidth, kLargestScreenSide) &&
           args.Integer(&command->height, kSmallestScreenHeight, kLargestScreenSide) && args.Done();
}

// The kind is told by the row's name, which is read before the parser starts, so it comes as a
// template argument. Each instance is then a plain function, as Row requires.
template <SnapshotKind kWhat>
bool ParseSnapshot(Args& args, Snapshot* command) {
    command->what = kWhat;
    return args.Word(&command->file, "a file name") && args.Done();
}

// A row whose parser and handler take the same record.
template <typename Record>
CommandRow Row(std::string_view name, bool (*parse)(Args&, Record*), bool (*run)(const Record&, Context&),
               bool modal = false) {
    // Record is deduced from both functions, so a row whose parser and handler disagree does not
    // compile. That is why std::get below finds the type it asks for; on another one it would
    // throw.
    return {name,
            [parse](Args& args, CommandArgs* parsed) {
                // A new record for each line starts from the defaults that optional words leave in
                // place. It reaches *parsed only when the whole parse succeeds.
                Record record;
                if (!parse(args, &record)) return false;
                *parsed = std::move(record);
                return true;
            },
            [run](const CommandArgs& parsed, Context& context) { return run(std::get<Record>(parsed), context); },
            modal};
}

// A word of a family that names no command.
CommandRow Reserved(std::string_view name) { return {name, nullptr, nullptr}; }

// Gives the bare `true` at the end of a row a name. The rows that carry it include `snapshot
// dialog`, which belongs to another family.
constexpr bool kModal = true;

// A new command needs a row here and a parser and a handler that share a record. Names must be
// literals or live as long as the table, since a row keeps only a view. A name is split at its
// first space into family and word.
std::vector<CommandRow> MakeTable() {
    return {
        Row("document new", ParseDocumentNew, NewDocument),
        Row("document open", ParseFileName, OpenDocument),
        Row("document save", ParseFileName, SaveDocument),
        Row("document colour-model", ParseColourModel, SetColourModel),
        Row("layer new", ParseLayerTitle, NewLayer),
        Row("layer current", ParseLayerTitle, MakeLayerCurrent),
        Row("layer lock", ParseLayerTitle, LockLayer),
        Row("layer unlock", ParseLayerTitle, UnlockLayer),
        Row("draw line", ParseDrawLine, DrawLinePath),
        Row("draw polyline", ParseDrawPolyline, DrawPolylinePath),
        Row("draw rect", ParseDrawRect, DrawRectPath),
        Row("draw ellipse", ParseDrawEllipse, DrawEllipsePath),
        Row("draw curve", ParseDrawCurve, DrawCurvePath),
        Row("draw text", ParseDrawText, DrawPointText),
        Row("undo", ParseNothing, UndoStep),
        Row("redo", ParseNothing, RedoStep),
        Row("tool select", ParseToolTitle, SelectTool),
        Row("tool deselect", ParseNothing, DeselectTool),
        Row("tool options", ParseNothing, EditToolOptions),
        Row("mouse move", ParseMouseAt, MouseMove),
        Row("mouse down", ParseMouseAt, MouseDown),
        Row("mouse drag", ParseMouseAt, MouseDrag),
        Row("mouse up", ParseMouseAt, MouseUp),
        Row("click", ParseMouseAt, Click),
        Row("drag", ParseDrag, Drag),
        Row("select all", ParseNothing, SelectAll),
        Row("select none", ParseNothing, SelectNone),
        Row("nudge", ParseNudge, NudgeSelection),
        Row("delete", ParseNothing, DeleteSelection),
        Row("menu", ParseMenuText, ChooseMenuItem),
        Row("panel set", ParseSetValue, ActOnPanel),
        Row("panel text", ParseTypeText, ActOnPanel),
        Row("panel click", ParseItemClick, ActOnPanel),
        Row("panel hover", ParseItemHover, ActOnPanel),
        Row("panel choose", ParseChooseEntry, ActOnPanel),
        Row("panel menu", ParsePanelMenu, ActOnPanel),
        Reserved("panel drag"),
        Row("dialog set", ParseSetValue, QueueForModalDialog, kModal),
        Row("dialog text", ParseTypeText, QueueForModalDialog, kModal),
        Row("dialog click", ParseItemClick, QueueForModalDialog, kModal),
        Row("dialog hover", ParseItemHover, QueueForModalDialog, kModal),
        Row("dialog choose", ParseChooseEntry, QueueForModalDialog, kModal),
        Reserved("dialog menu"),
        Row("dialog drag", ParseItemDrag, QueueForModalDialog, kModal),
        Row("dialog dump", ParseFileName, DumpWithDialog, kModal),
        Row("smart-guides", ParseSmartGuides, SetSmartGuides),
        Row("screen", ParseScreen, SetScreen),
        Row("restart", ParseNothing, Restart),
        Row("snapshot panel", ParseSnapshot<SnapshotKind::Panel>, TakeSnapshot),
        Row("snapshot dialog", ParseSnapshot<SnapshotKind::Dialog>, TakeSnapshot, kModal),
        Row("snapshot view", ParseSnapshot<SnapshotKind::View>, TakeSnapshot),
    };
}

// Without a space, find answers npos and substr keeps the whole name: "undo" stays "undo", while
// "draw rect" gives "draw".
std::string_view FirstWord(std::string_view name) { return name.substr(0, name.find(' ')); }

}  // namespace

const std::vector<CommandRow>& CommandTable() {
    // Built at the first call and kept for the rest of the run, so the row pointers held by parsed
    // commands stay valid.
    static const std::vector<CommandRow> table = MakeTable();
    return table;
}

bool ParseCommand(const LineWords& line, Command* command, std::string* error) {
    // Needs at least one word, which ParseLine makes sure of before it calls.
    const std::string& verb = line.words.front();
    const CommandRow* row = nullptr;
    std::vector<const CommandRow*> family;  // the rows named by `verb` and a second word
    for (const CommandRow& candidate : CommandTable()) {
        // A name equal to the first word wins over a family. `click` finds its row here, while
        // `draw` finds none and gathers the `draw` rows.
        if (candidate.name == verb)
            row = &candidate;
        else if (FirstWord(candidate.name) == verb)
            family.push_back(&candidate);
    }
    auto fail = [&](std::string message) {
        *error = std::move(message);
        return false;
    };
    if (row == nullptr && family.empty()) return fail("unknown command " + Quoted(verb));
    // Starts after the first word. For a family, Choice below reads the second word too, so in
    // both cases the parser begins at the command's first argument.
    Args args(line, 1);
    if (row == nullptr) {
        std::vector<std::string_view> words;
        // Cuts off the family's word and the space: "draw rect" leaves "rect". The words keep the
        // order of `family`, so the chosen position serves for both.
        for (const CommandRow* member : family) words.push_back(member->name.substr(verb.size() + 1));
        std::size_t chosen = 0;
        if (!args.Choice(words, &chosen)) return fail(args.Error());
        row = family[chosen];
    }
    // Reserved words are among the choices above, so `panel drag` gets this message and not that
    // of an unknown word. Calling the empty parser would throw.
    if (!row->parse) return fail(std::string(row->name) + " is not a command");
    CommandArgs parsed;
    // *command is written only after this succeeds, so a bad line leaves the caller's command as
    // it was.
    if (!row->parse(args, &parsed)) return fail(args.Error());
    *command = {row, line.number, std::move(parsed)};
    return true;
}

bool ParseLine(const ScriptLine& line, Command* command, ScriptError* error) {
    LineWords words{line.Number(), line.Words()};
    std::string message = "a line without words";
    // The test for words must come first, as ParseCommand reads the first one unasked. The message
    // set above stands only for an empty line; ParseCommand replaces it when it fails.
    if (!words.words.empty() && ParseCommand(words, command, &message)) return true;
    *error = {line.Number(), message};
    return false;
}

}  // namespace emu::cmd
