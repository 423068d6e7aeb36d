// The handlers of `smart-guides`, `screen`, `restart` and `snapshot`.
#include "cli/CommandHandlers.h"
#include "cli/Session.h"

namespace emu::cmd {

bool SetSmartGuides(const SmartGuides& command, Context& context) {
    context.Core().SetSmartGuides(command.on);
    return true;
}

bool SetScreen(const ScreenSize& command, Context& context) {
    context.Core().SetScreenRect({0, 0, command.height, command.width});
    return true;
}

bool Restart(const NoArguments&, Context& context) {
    context.Owner().Restart();
    return true;
}

bool TakeSnapshot(const Snapshot&, Context& context) {
    context.Core().Warn("line " + std::to_string(context.Line()) + ": snapshot not available without a display");
    return true;
}

}  // namespace emu::cmd
