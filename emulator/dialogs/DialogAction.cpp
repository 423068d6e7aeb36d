/*
 * Builds records of user actions in a dialog and renders them as short text lines. The factories
 * start from a common helper that sets kind and item, then reuse a few shared fields whose meaning
 * depends on the kind. Describe switches on the kind and reads back the fields its factory filled,
 * so a change to what a factory stores must be matched there.
 */
#include "dialogs/DialogAction.h"

#include <cstdio>

#include "host/DialogSuites.h"
#include "host/TrackerSuite.h"

namespace emu {

namespace {

// The remaining fields keep the defaults of DialogAction; each factory sets on top what its kind
// needs.
DialogAction Make(DialogAction::Kind kind, std::int32_t item) {
    DialogAction action;
    action.kind = kind;
    action.item = item;
    return action;
}

// A mouse action at one point of the item, with the keys held.
DialogAction AtPoint(DialogAction::Kind kind, std::int32_t item, host::PixelPoint point, std::uint32_t modifiers) {
    DialogAction action = Make(kind, item);
    // Exactly one point is stored, which Describe relies on when it takes the front of the list
    // for presses, drags to a point, releases and moves.
    action.points = {point};
    action.modifiers = modifiers;
    return action;
}

std::string Number(float value) {
    char text[64];
    // "%g" drops trailing zeros and keeps six significant digits: 3 prints as "3", 0.5 as "0.5"
    // and 1234567 as "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Point(host::PixelPoint point) { return std::to_string(point.h) + "," + std::to_string(point.v); }

// Each word brings its own leading space, so the result can be appended directly: Shift with Alt
// gives " shift alt", and no keys give nothing. The order is fixed, whatever the bits.
std::string Modifiers(std::uint32_t modifiers) {
    std::string text;
    if (modifiers & host::kTrackShiftModifier) text += " shift";
    if (modifiers & host::kTrackCommandModifier) text += " command";
    if (modifiers & host::kTrackAltModifier) text += " alt";
    if (modifiers & host::kTrackControlModifier) text += " control";
    return text;
}

}  // namespace

DialogAction DialogAction::SetValue(std::int32_t item, float value) {
    DialogAction action = Make(Kind::SetValue, item);
    action.value = value;
    return action;
}

DialogAction DialogAction::Step(std::int32_t item, std::int32_t steps, bool large) {
    DialogAction action = Make(Kind::Step, item);
    // The count shares the float field with SetValue and keeps its sign: -3 steps on item 5 read
    // "step 5 -3". A float holds whole numbers exactly up to 16777216.
    action.value = static_cast<float>(steps);
    action.large = large;
    return action;
}

DialogAction DialogAction::TypeText(std::int32_t item, std::string text, bool commit) {
    DialogAction action = Make(Kind::TypeText, item);
    action.text = std::move(text);
    action.commit = commit;
    return action;
}

DialogAction DialogAction::Commit(std::int32_t item) { return Make(Kind::Commit, item); }

DialogAction DialogAction::SelectText(std::int32_t item, std::int32_t start, std::int32_t end) {
    DialogAction action = Make(Kind::SelectText, item);
    // The start goes into the field that elsewhere holds an entry's index or a caret; 0 and 4 on
    // item 6 read "select 6 0-4".
    action.index = start;
    action.end = end;
    return action;
}

// Leaves the points empty, which is how Describe tells a click without a place from one made by
// ClickAt.
DialogAction DialogAction::Click(std::int32_t item, std::uint32_t modifiers) {
    DialogAction action = Make(Kind::Click, item);
    action.modifiers = modifiers;
    return action;
}

DialogAction DialogAction::ClickAt(std::int32_t item, host::PixelPoint point, std::uint32_t modifiers) {
    DialogAction action = Click(item, modifiers);
    action.points = {point};
    return action;
}

DialogAction DialogAction::Drag(std::int32_t item, std::vector<host::PixelPoint> path, std::uint32_t modifiers) {
    DialogAction action = Make(Kind::Drag, item);
    // The path is kept whole and in order, unlike DragTo, which carries one point of a drag in
    // progress.
    action.points = std::move(path);
    action.modifiers = modifiers;
    return action;
}

DialogAction DialogAction::Hover(std::int32_t item, host::PixelPoint point, std::uint32_t modifiers) {
    return AtPoint(Kind::Hover, item, point, modifiers);
}

DialogAction DialogAction::ChooseEntry(std::int32_t item, std::int32_t index) {
    DialogAction action = Make(Kind::ChooseEntry, item);
    action.index = index;
    return action;
}

DialogAction DialogAction::ChooseEntryNamed(std::int32_t item, std::string text) {
    DialogAction action = Make(Kind::ChooseEntry, item);
    // A negative index marks a choice by text. Describe tests the sign, so index 2 on item 7 reads
    // "choose 7 2" and the text Red reads choose 7 "Red".
    action.index = -1;
    action.text = std::move(text);
    return action;
}

DialogAction DialogAction::Press(std::int32_t item, host::PixelPoint point, std::uint32_t modifiers) {
    return AtPoint(Kind::Press, item, point, modifiers);
}

DialogAction DialogAction::DragTo(host::PixelPoint point, std::uint32_t modifiers) {
    // The action names no item of its own, so it carries the background's number, and Describe
    // leaves the target out. Release, Close and Move do the same.
    return AtPoint(Kind::DragTo, kDialogBackground, point, modifiers);
}

DialogAction DialogAction::Release(host::PixelPoint point, std::uint32_t modifiers) {
    return AtPoint(Kind::Release, kDialogBackground, point, modifiers);
}

// Has no kind of its own: it is an entry choice on the menu's item number, so code that handles
// ChooseEntry meets it too.
DialogAction DialogAction::ChooseMenuEntry(std::int32_t index) { return ChooseEntry(host::kDialogMenuItem, index); }

DialogAction DialogAction::Close() { return Make(Kind::Close, kDialogBackground); }

DialogAction DialogAction::EditText(std::int32_t item, std::string text, std::int32_t caret) {
    DialogAction action = Make(Kind::EditText, item);
    action.text = std::move(text);
    // The caret travels in the index field and is shown after the text by Describe.
    action.index = caret;
    action.commit = false;
    return action;
}

DialogAction DialogAction::Move(host::PixelPoint topLeft) { return AtPoint(Kind::Move, kDialogBackground, topLeft, 0); }

// Changes the action in place and returns it, so it can be chained onto a factory, as in
// Close().In(name). The reference then points to a temporary, so the result must be copied within
// the same statement or be used there.
DialogAction& DialogAction::In(std::string name) {
    dialog = std::move(name);
    return *this;
}

std::string DialogAction::Describe() const {
    const std::string target = std::to_string(item);
    std::string line;
    // There is no default case: a kind without a case here would give an empty line.
    switch (kind) {
        case Kind::SetValue:
            line = "set " + target + " " + Number(value);
            break;
        case Kind::Step:
            line = "step " + target + " " + Number(value) + (large ? " large" : "");
            break;
        case Kind::TypeText:
            // The suffix marks the unusual case, so a committed text shows no note: type 3 "12"
            // against type 3 "12" (not committed).
            line = "type " + target + " \"" + text + "\"" + (commit ? "" : " (not committed)");
            break;
        case Kind::Commit:
            line = "commit " + target;
            break;
        case Kind::SelectText:
            line = "select " + target + " " + std::to_string(index) + "-" + std::to_string(end);
            break;
        case Kind::Click:
            // The place appears when there is one: "click 4" or "click 4 at 10,12 shift".
            line = "click " + target + (points.empty() ? "" : " at " + Point(points.front())) + Modifiers(modifiers);
            break;
        case Kind::Drag: {
            line = "drag " + target;
            // The inner += yields the line itself, so a space and then the point are appended: two
            // points with Shift read "drag 4 10,10 30,10 shift".
            for (host::PixelPoint point : points) (line += ' ') += Point(point);
            line += Modifiers(modifiers);
            break;
        }
        case Kind::Hover:
            line = "hover " + target + (points.empty() ? "" : " at " + Point(points.front()));
            break;
        case Kind::Press:
            // The front of an empty list is undefined, so a press must carry its point; AtPoint
            // sees to that.
            line = "press " + target + " at " + Point(points.front()) + Modifiers(modifiers);
            break;
        case Kind::DragTo:
            line = "drag to " + Point(points.front()) + Modifiers(modifiers);
            break;
        case Kind::Release:
            line = "release at " + Point(points.front()) + Modifiers(modifiers);
            break;
        case Kind::ChooseEntry:
            line = "choose " + target + " " + (index >= 0 ? std::to_string(index) : "\"" + text + "\"");
            break;
        case Kind::Close:
            line = "close";
            break;
        case Kind::EditText:
            line = "edit " + target + " \"" + text + "\" caret " + std::to_string(index);
            break;
        case Kind::Move:
            line = "move to " + Point(points.front());
            break;
    }
    return line;
}

}  // namespace emu
