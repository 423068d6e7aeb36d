// The handlers of `menu`, `panel` and `dialog`.
#include "cli/CommandHandlers.h"

namespace emu::cmd {

bool ChooseMenuItem(const MenuText& command, Context& context) {
    const host::ErrCode code = context.Core().ChooseMenuItem(command.text);
    if (code == host::kNotFoundErr) return context.Fail("no menu item \"" + command.text + "\"");
    if (code == host::kBadParameterErr) return context.Fail("the menu item \"" + command.text + "\" is disabled");
    return context.HostCall(code, "the menu item");
}

bool ActOnPanel(const DialogLine& command, Context& context) {
    DialogManager& dialogs = context.Core().Dialogs();
    std::string panel;  // the last floating dialog
    for (host::DialogHandle dialog : dialogs.AllDialogs())
        if (auto state = dialogs.Inspect(dialog); state && !state->modal) panel = state->name;
    if (panel.empty()) return context.Fail("there is no panel");
    DialogAction action = command.action;
    const host::ErrCode code = dialogs.Perform(action.In(panel));
    if (code == kItemInactiveErr)
        return context.Fail("panel item " + std::to_string(command.item) + " is hidden or disabled");
    if (code == host::kNotFoundErr) return context.Fail("the panel has no such item or entry");
    return context.HostCall(code, "the panel action");
}

bool QueueForModalDialog(const DialogLine& command, Context& context) {
    context.Core().ModalActions().Queue(command.action);
    return true;
}

}  // namespace emu::cmd
