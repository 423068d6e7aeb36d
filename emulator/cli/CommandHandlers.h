// The handlers of script commands, by family: each runs one parsed command on the session of
// its context. Every handler answers true when the command ran, or false with the context's
// error set, leaving the session as the failing step left it.
#pragma once

#include "cli/CommandContext.h"
#include "cli/CommandRecords.h"

namespace emu::cmd {

// The document, its layers and what is drawn on them (DocumentCommands.cpp). Drawing fails on
// a locked current layer; the layer commands fail on a title no layer has; open and save fail
// with the file's name and the SVG error.
bool NewDocument(const DocumentNew& command, Context& context);
bool OpenDocument(const FileName& command, Context& context);
bool SaveDocument(const FileName& command, Context& context);
bool SetColourModel(const ColourModel& command, Context& context);
bool NewLayer(const Title& command, Context& context);  // above all others
bool MakeLayerCurrent(const Title& command, Context& context);
bool LockLayer(const Title& command, Context& context);
bool UnlockLayer(const Title& command, Context& context);
bool DrawLinePath(const DrawLine& command, Context& context);
bool DrawPolylinePath(const DrawPolyline& command, Context& context);
bool DrawRectPath(const DrawRect& command, Context& context);
bool DrawEllipsePath(const DrawEllipse& command, Context& context);
bool DrawCurvePath(const DrawCurve& command, Context& context);
bool DrawPointText(const DrawText& command, Context& context);
// Undo and redo of one step of the document's history; they fail when there is none and while
// the mouse button is down.
bool UndoStep(const NoArguments& command, Context& context);
bool RedoStep(const NoArguments& command, Context& context);

// The tools and the mouse (ToolCommands.cpp): events go to the selected tool; a host answer
// other than kNoErr and kUnhandledMsgErr fails the command.
bool SelectTool(const Title& command, Context& context);  // fails on a title no tool has
bool DeselectTool(const NoArguments& command, Context& context);
bool EditToolOptions(const NoArguments& command, Context& context);
bool MouseMove(const MouseAt& command, Context& context);
bool MouseDown(const MouseAt& command, Context& context);
bool MouseDrag(const MouseAt& command, Context& context);
bool MouseUp(const MouseAt& command, Context& context);
bool Click(const MouseAt& command, Context& context);
bool Drag(const DragLine& command, Context& context);

// The host's selection (SelectionCommands.cpp), as its menus and keys change it; none fails, and
// with nothing selected nudge and delete do nothing.
bool SelectAll(const NoArguments& command, Context& context);
bool SelectNone(const NoArguments& command, Context& context);
bool NudgeSelection(const Nudge& command, Context& context);
bool DeleteSelection(const NoArguments& command, Context& context);

// The menus, the panel and modal dialogs (DialogCommands.cpp).
bool ChooseMenuItem(const MenuText& command, Context& context);  // fails on a missing or disabled item
// Performs the action on the host's floating panel; fails when there is none or the item or
// entry is missing, hidden or disabled.
bool ActOnPanel(const DialogLine& command, Context& context);
// Queues the action for the modal dialog that the command before it opens; never fails.
bool QueueForModalDialog(const DialogLine& command, Context& context);

// The host's own state (HostCommands.cpp).
bool SetSmartGuides(const SmartGuides& command, Context& context);
bool SetScreen(const ScreenSize& command, Context& context);
bool Restart(const NoArguments& command, Context& context);  // the session's whole restart
// `snapshot view`, `snapshot panel` and `snapshot dialog` write their pictures (Snapshot.h);
// a dialog's picture is queued as a dialog line and taken while that dialog is in front. A
// picture that cannot be made or written fails the line with why.
bool TakeSnapshot(const Snapshot& command, Context& context);
// `dialog dump`: a dialog line that writes the session's JSON dump (Dump.h) while the dialog is
// in front, its "dialog" member that dialog. A file that cannot be written fails the line with why.
bool DumpWithDialog(const FileName& command, Context& context);

}  // namespace emu::cmd
