// A person's action on a dialog, as the user-action API and the scripted modal driver take it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostTypes.h"

namespace emu {

// Actions aimed at this item number go to the dialog itself (its track and notify procedures).
inline constexpr std::int32_t kDialogBackground = 0;

struct DialogAction {
    enum class Kind {
        SetValue,    // enter a value as a whole (a field, a slider, a check box, a popup position)
        Step,        // the little arrows of a spin field: `value` steps, small or `large`
        TypeText,    // replace the text keystroke by keystroke, then commit unless `commit` is false
        Commit,      // Tab in the field being edited
        SelectText,  // select bytes [index, end) of a text field
        Click,       // press and release, at points[0] or the item's centre
        Drag,        // press at points[0], drag through the others, release at the last
        Hover,       // the mouse over points[0], button up
        // A drag as it happens, one event an action: the press on an item (or the dialog) at
        // points[0], then the mouse at points[0] with the button held, then the release there;
        // the last two go to what the press was on, in its pixels. Press, DragTo... and Release
        // send what one Drag along the same points sends.
        Press,
        DragTo,
        Release,
        ChooseEntry,  // an entry of a popup's list, by position (`index`) or, if index < 0, by `text`
        Close,        // the close box of the dialog's window
        // One keystroke of a person in a text field: its text becomes `text` with the caret at
        // byte `index`, as one intermediate change; the commit comes later (Commit, or another
        // item acted on).
        EditText,
        // The person moved the dialog's window: its bounds' top-left corner is now points[0], in
        // screen pixels, its size kept. Nothing is notified.
        Move,
    };

    Kind kind = Kind::Click;
    std::string dialog;  // the floating dialog aimed at when no modal dialog runs
    std::int32_t item = 0;
    float value = 0;
    bool large = false;
    std::string text;
    bool commit = true;
    std::int32_t index = 0;
    std::int32_t end = 0;
    std::vector<host::PixelPoint> points;  // item pixels (dialog pixels for kDialogBackground)
    std::uint32_t modifiers = 0;           // host::TrackModifier bits

    static DialogAction SetValue(std::int32_t item, float value);
    static DialogAction Step(std::int32_t item, std::int32_t steps, bool large = false);
    static DialogAction TypeText(std::int32_t item, std::string text, bool commit = true);
    static DialogAction Commit(std::int32_t item);
    static DialogAction SelectText(std::int32_t item, std::int32_t start, std::int32_t end);
    static DialogAction Click(std::int32_t item, std::uint32_t modifiers = 0);
    static DialogAction ClickAt(std::int32_t item, host::PixelPoint point, std::uint32_t modifiers = 0);
    static DialogAction Drag(std::int32_t item, std::vector<host::PixelPoint> path, std::uint32_t modifiers = 0);
    static DialogAction Hover(std::int32_t item, host::PixelPoint point, std::uint32_t modifiers = 0);
    static DialogAction Press(std::int32_t item, host::PixelPoint point, std::uint32_t modifiers = 0);
    static DialogAction DragTo(host::PixelPoint point, std::uint32_t modifiers = 0);
    static DialogAction Release(host::PixelPoint point, std::uint32_t modifiers = 0);
    static DialogAction ChooseEntry(std::int32_t item, std::int32_t index);
    static DialogAction ChooseEntryNamed(std::int32_t item, std::string text);
    // An entry of the dialog's own menu (item host::kDialogMenuItem), by position.
    static DialogAction ChooseMenuEntry(std::int32_t index);
    static DialogAction Close();
    static DialogAction EditText(std::int32_t item, std::string text, std::int32_t caret);
    static DialogAction Move(host::PixelPoint topLeft);

    // Aims the action at the floating dialog `name` (used when no modal dialog runs).
    DialogAction& In(std::string name);

    // One line for reports: "click 16", "type 40 \"12\"".
    std::string Describe() const;
};

}  // namespace emu
