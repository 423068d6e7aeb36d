// The handlers of `tool`, `mouse`, `click` and `drag`.
#include "base/SafeText.h"
#include "cli/CommandHandlers.h"

namespace emu::cmd {

// An unknown title gets a message that quotes it; other codes go through the general report of
// host calls.
bool SelectTool(const Title& command, Context& context) {
    const host::ErrCode code = context.Core().SelectTool(command.title);
    if (code == host::kNotFoundErr) return context.Fail("no tool titled " + Quoted(command.title));
    return context.HostCall(code, "selecting the tool");
}

// Deselecting is selecting tool number 0, so it takes the same path through the host as choosing a
// tool by number.
bool DeselectTool(const NoArguments&, Context& context) {
    return context.HostCall(context.Core().SelectToolNumber(0), "deselecting the tool");
}

bool EditToolOptions(const NoArguments&, Context& context) {
    return context.HostCall(context.Core().EditToolOptions(), "the tool's options");
}

// This and the next three handlers send one event each and keep no state, so a gesture built from
// them depends on the order of the script's lines.
bool MouseMove(const MouseAt& command, Context& context) {
    return context.HostCall(context.Core().MouseMove(command.point, command.modifiers), "mouse move");
}

bool MouseDown(const MouseAt& command, Context& context) {
    return context.HostCall(context.Core().MouseDown(command.point, command.modifiers), "mouse down");
}

bool MouseDrag(const MouseAt& command, Context& context) {
    return context.HostCall(context.Core().MouseDrag(command.point, command.modifiers), "mouse drag");
}

bool MouseUp(const MouseAt& command, Context& context) {
    return context.HostCall(context.Core().MouseUp(command.point, command.modifiers), "mouse up");
}

// The press and the release share one point. The release is sent only if the press was accepted.
bool Click(const MouseAt& command, Context& context) {
    Host& host = context.Core();
    return context.HostCall(host.MouseDown(command.point, command.modifiers), "the press") &&
           context.HostCall(host.MouseUp(command.point, command.modifiers), "the release");
}

// Sends a whole gesture with the same modifiers throughout: a move and a press at the start, the
// points between, then the release at the end. The first event that fails ends it, and the later
// ones are not sent.
bool Drag(const DragLine& command, Context& context) {
    Host& host = context.Core();
    const std::uint16_t modifiers = command.modifiers.tool;
    if (!context.HostCall(host.MouseMove(command.from, modifiers), "the move") ||
        !context.HostCall(host.MouseDown(command.from, modifiers), "the press"))
        return false;
    for (const host::RealPoint& point : DragPoints(command))
        if (!context.HostCall(host.MouseDrag(point, modifiers), "the drag")) return false;
    return context.HostCall(host.MouseUp(command.to, modifiers), "the release");
}

}  // namespace emu::cmd
