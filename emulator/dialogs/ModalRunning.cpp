// Modal running: a modal dialog lives while the plug-in's call that opened it is on the stack;
// the modal driver acts on it, and what is left open is cancelled and reported.
#include <algorithm>

#include "dialogs/DialogModel.h"

namespace emu {

using host::ErrCode;
using host::kNoErr;

namespace {

// Deeper nesting is taken for a plug-in that opens modal dialogs without end.
constexpr std::size_t kMaxModalDepth = 32;

}  // namespace

// Looks through the whole stack and not just its top, because an outer dialog stays on it while a
// nested one runs.
bool DialogManager::Impl::IsOnModalStack(DialogId id) const {
    return std::find(modalStack.begin(), modalStack.end(), id) != modalStack.end();
}

// A dialog that has ended stays on the stack until Modal leaves it, so being on the stack is not
// enough. Modeless dialogs are not pushed by Modal.
bool DialogManager::Impl::IsRunningModal(DialogId id) const {
    const Dialog* dialog = FindDialog(id);
    return dialog != nullptr && !dialog->ended && IsOnModalStack(id);
}

// Only records the outcome. The dialog lives on until Modal has read `itemHit` and destroys it.
void DialogManager::Impl::EndModal(Dialog& dialog, std::int32_t itemHit, bool cancelled) {
    dialog.ended = true;
    dialog.itemHit = itemHit;
    dialog.cancelled = cancelled;
}

void DialogManager::Impl::ReportError(std::string line) { errors.push_back(std::move(line)); }

ErrCode DialogManager::Impl::Modal(host::PluginRef plugin, const char* name, std::int32_t resourceId,
                                   host::DialogStyle style, host::DialogInitProc init, void* userData,
                                   std::int32_t options, std::int32_t* itemHit) {
    // Tested before the dialog is created, so there is nothing to undo: with 32 dialogs open, the
    // next one is refused.
    if (modalStack.size() >= kMaxModalDepth) return host::kCantHappenErr;
    DialogId id = 0;
    ErrCode error = NewDialog(plugin, name, resourceId, style, userData, options, true, &id);
    if (error != kNoErr) return error;
    // Pushed before `init` runs, so the dialog already counts as running and can be ended from
    // there.
    modalStack.push_back(id);
    auto leave = [&] {
        // Searched by id and not simply popped, since plug-in code has run in between and the
        // stack may have changed.
        auto onStack = std::find(modalStack.begin(), modalStack.end(), id);
        if (onStack != modalStack.end()) modalStack.erase(onStack);
        DestroyDialog(id);
    };
    const auto handle = HandleOfNumber<host::DialogHandle>(id);
    if (init != nullptr) {
        error = init(handle);
        if (error != kNoErr) {
            leave();
            return error;
        }
    }
    // `init` may already have ended or destroyed the dialog; the driver is skipped then.
    if (IsRunningModal(id) && driver != nullptr) driver->Run(owner, handle);
    Dialog* dialog = FindDialog(id);
    if (dialog != nullptr && !dialog->ended) {
        ReportError("modal dialog \"" + dialog->name + "\" (resource " + std::to_string(dialog->resourceId) +
                    ") was still open when its actions ran out: cancelled");
        // As a person pressing Cancel: the plug-in's Cancel handling runs.
        if (Item* cancel = ItemByNumber(*dialog, host::kDialogCancelItem))
            NotifyItem(cancel->id, host::kUserChangedNotifier);
        // Looked up again because the notification runs plug-in code that may destroy the dialog.
        // An outcome set by that code is kept; otherwise the dialog is ended here.
        dialog = FindDialog(id);
        if (dialog != nullptr && !dialog->ended) EndModal(*dialog, host::kDialogCancelItem, true);
    }
    // Must be read before leave() destroys the dialog. One that is already gone counts as
    // cancelled.
    const std::int32_t hit = dialog != nullptr ? dialog->itemHit : host::kDialogCancelItem;
    leave();
    *itemHit = hit;
    return kNoErr;
}

void ScriptedModalDriver::Queue(DialogAction action) { queue_.push_back({std::move(action), nullptr}); }

void ScriptedModalDriver::QueueObserver(ModalObserver observer) { queue_.push_back({{}, std::move(observer)}); }

// Takes steps in order until the dialog stops running or the queue is empty. Steps left over stay
// queued for the next dialog this driver runs.
void ScriptedModalDriver::Run(DialogManager& manager, host::DialogHandle dialog) {
    const auto report = [&](const std::string& what) {
        std::string name;
        if (auto state = manager.Inspect(dialog)) name = state->name;
        manager.ReportError("modal dialog \"" + name + "\": " + what);
    };
    while (manager.IsRunningModal(dialog) && !queue_.empty()) {
        // Taken off the queue before it is carried out, because an action may open a nested modal
        // dialog whose Run uses this same queue.
        Step step = std::move(queue_.front());
        queue_.pop_front();
        if (step.observer) {
            std::string why;
            if (!step.observer(manager, dialog, &why)) report(why);
            continue;
        }
        const ErrCode error = manager.Perform(step.action);
        // A failed action is reported, and the loop goes on with the next step.
        if (error != kNoErr)
            report("action \"" + step.action.Describe() + "\" failed (" + host::ErrorCodeText(error) + ")");
    }
}

}  // namespace emu
