// The handlers of `smart-guides`, `screen`, `restart` and `snapshot`.
#include "cli/CommandHandlers.h"
#include "cli/Session.h"

namespace emu::cmd {

bool SetSmartGuides(const SmartGuides& command, Context& context) {
    context.host().SetSmartGuides(command.on);
    return true;
}

bool SetScreen(const ScreenSize& command, Context& context) {
    context.host().SetScreenRect({0, 0, command.height, command.width});
    return true;
}

bool Restart(const NoArguments&, Context& context) {
    context.session().Restart();
    return true;
}

bool TakeSnapshot(const Snapshot&, Context& context) {
    context.host().Warn("line " + std::to_string(context.line()) + ": snapshot not available without a display");
    return true;
}

}  // namespace emu::cmd
