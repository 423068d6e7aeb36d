// The handlers of `select`, `nudge` and `delete`.
#include "cli/CommandHandlers.h"

namespace emu::cmd {

// Like the other handlers here, it hands the work to the host core and reports success whatever
// the selection holds.
bool SelectAll(const NoArguments&, Context& context) {
    context.Core().SelectAll();
    return true;
}

bool SelectNone(const NoArguments&, Context& context) {
    context.Core().DeselectAll();
    return true;
}

// The offsets go to the host as parsed, with no range check here.
bool NudgeSelection(const Nudge& command, Context& context) {
    context.Core().NudgeSelection(command.dx, command.dy);
    return true;
}

bool DeleteSelection(const NoArguments&, Context& context) {
    context.Core().DeleteSelection();
    return true;
}

}  // namespace emu::cmd
