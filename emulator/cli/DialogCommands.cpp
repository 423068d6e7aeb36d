// The handlers of `menu`, `panel` and `dialog`.
#include "base/SafeText.h"
#include "cli/CommandHandlers.h"

namespace emu::cmd {

// Two host codes get messages that quote the item's text; the others, success included, go to
// HostCall.
bool ChooseMenuItem(const MenuText& command, Context& context) {
    const host::ErrCode code = context.Core().ChooseMenuItem(command.text);
    if (code == host::kNotFoundErr) return context.Fail("no menu item " + Quoted(command.text));
    if (code == host::kBadParameterErr) return context.Fail("the menu item " + Quoted(command.text) + " is disabled");
    return context.HostCall(code, "the menu item");
}

bool ActOnPanel(const DialogLine& command, Context& context) {
    DialogManager& dialogs = context.Core().Dialogs();
    const host::DialogHandle panel = dialogs.LastFloating();
    if (panel == nullptr) return context.Fail("there is no panel");
    // The parsed command is const, so In is applied to a copy of its action.
    DialogAction action = command.action;
    const host::ErrCode code = dialogs.Perform(action.In(dialogs.Inspect(panel)->name));
    // Must come before the general test below, which would report the menu as a numbered item. The
    // index counts from 0, hence the 1 added.
    if (code == kItemInactiveErr && command.item == host::kDialogMenuItem)
        return context.Fail("the panel's menu entry " + std::to_string(command.action.index + 1) +
                            " is disabled, or the panel is hidden or inactive");
    if (code == kItemInactiveErr)
        return context.Fail("panel item " + std::to_string(command.item) + " is hidden or disabled");
    if (code == host::kNotFoundErr) return context.Fail("the panel has no such item or entry");
    return context.HostCall(code, "the panel action");
}

// Nothing is performed yet, so true means only that the action is queued; an item the dialog lacks
// is not noticed here.
bool QueueForModalDialog(const DialogLine& command, Context& context) {
    context.Core().ModalActions().Queue(command.action);
    return true;
}

}  // namespace emu::cmd
