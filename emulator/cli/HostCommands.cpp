// The handlers of `smart-guides`, `screen`, `restart` and `snapshot`.
#include "cli/CommandHandlers.h"
#include "cli/Session.h"
#include "cli/Snapshot.h"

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

bool TakeSnapshot(const Snapshot& command, Context& context) {
    const std::string line = "line " + std::to_string(context.Line()) + ": ";
    if (command.what != SnapshotKind::View) {
        context.Core().Warn(line + "snapshot not available without a display");
        return true;
    }
    std::string error;
    std::vector<std::string> warnings;
    const bool written = SnapshotView(context.Core(), context.File(command.file), &error, &warnings);
    for (const std::string& warning : warnings) context.Core().Warn(line + warning);
    return written || context.Fail(error);
}

}  // namespace emu::cmd
