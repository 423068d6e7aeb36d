// The handlers of `smart-guides`, `screen`, `restart`, `snapshot` and `dialog dump`.
#include "cli/CommandHandlers.h"
#include "cli/Dump.h"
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
    // Warnings name the snapshot's own line; so does a failed modal line, in the error of the
    // command that opened the dialog.
    const std::string warning = context.Where() + ": warning: ";
    const std::string line = "line " + std::to_string(context.Line()) + ": ";
    const std::filesystem::path file = context.File(command.file);
    Host& core = context.Core();
    if (command.what == SnapshotKind::Dialog) {
        // A modal line: the picture is taken when the driver comes to it, of the dialog in front.
        core.ModalActions().QueueObserver(
            [&core, file, line, warning](DialogManager&, host::DialogHandle dialog, std::string* error) {
                std::vector<std::string> warnings;
                const bool written = SnapshotDialog(core, dialog, file, error, &warnings);
                for (const std::string& text : warnings) core.Warn(warning + text);
                if (!written) *error = line + *error;
                return written;
            });
        return true;
    }
    std::string error;
    std::vector<std::string> warnings;
    const bool written = command.what == SnapshotKind::Panel ? SnapshotPanel(core, file, &error, &warnings)
                                                             : SnapshotView(core, file, &error, &warnings);
    for (const std::string& text : warnings) core.Warn(warning + text);
    return written || context.Fail(error);
}

bool DumpWithDialog(const FileName& command, Context& context) {
    const std::string line = "line " + std::to_string(context.Line()) + ": ";
    const std::filesystem::path file = context.File(command.file);
    Host& core = context.Core();
    // A modal line, as `snapshot dialog` is: the dump is written when the driver comes to it.
    core.ModalActions().QueueObserver([&core, file, line](DialogManager&, host::DialogHandle, std::string* error) {
        if (WriteDump(core, file, error)) return true;
        *error = line + *error;
        return false;
    });
    return true;
}

}  // namespace emu::cmd
