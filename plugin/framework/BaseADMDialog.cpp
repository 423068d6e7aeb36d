/*
 * Ties a C++ wrapper object to a host dialog whose callbacks receive only a handle. Create and
 * RunModal note the wrapper as the one being opened, then the host calls InitProc, which takes it,
 * records the handle in the registry, installs the callbacks and runs Init. Later draw, track and
 * notify calls look the wrapper up by handle and reach its virtual methods. The registry and the
 * opening slot are shared by the whole process, so an entry must go when its dialog does.
 */
#include "framework/BaseADMDialog.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace host {

namespace {

// The framework's process-wide state: the wrapper objects of live dialogs, and the one whose
// dialog is being created.
struct Wrappers {
    // The pointers are not owned: Destroy, a failed Create and the end of a modal run remove the
    // entries.
    std::vector<std::pair<DialogHandle, BaseADMDialog*>> registry;
    BaseADMDialog* opening = nullptr;
};
Wrappers wrappers;

std::vector<std::pair<DialogHandle, BaseADMDialog*>>& Registry() { return wrappers.registry; }
BaseADMDialog*& Opening() { return wrappers.opening; }

// Null for a handle not registered or already forgotten; the callbacks then do nothing, and
// TrackProc answers false.
BaseADMDialog* Find(DialogHandle dialog) {
    for (const auto& [handle, wrapper] : Registry())
        if (handle == dialog) return wrapper;
    return nullptr;
}

void Forget(DialogHandle dialog) {
    auto& registry = Registry();
    registry.erase(
        std::remove_if(registry.begin(), registry.end(), [dialog](const auto& entry) { return entry.first == dialog; }),
        registry.end());
}

// Sets the wrapper being opened for the length of a Create or Modal call.
class OpeningScope {
public:
    // Saving the previous value lets openings nest. If the Init of A creates B, B's scope saves
    // the null left by A's InitProc, sets B and puts null back; A's scope then restores what
    // preceded A.
    explicit OpeningScope(BaseADMDialog* wrapper) : previous_(Opening()) { Opening() = wrapper; }
    ~OpeningScope() { Opening() = previous_; }
    OpeningScope(const OpeningScope&) = delete;
    OpeningScope& operator=(const OpeningScope&) = delete;

private:
    BaseADMDialog* previous_;
};

}  // namespace

BaseADMDialog::BaseADMDialog(PluginRef plugin, DialogSuite* dialogs) : plugin_(plugin), dialogs_(dialogs) {}

ErrCode BaseADMDialog::Init() { return kNoErr; }

void BaseADMDialog::Draw(Drawer drawer) {
    if (dialogs_ != nullptr) dialogs_->DefaultDraw(dialog_, drawer);
}

bool BaseADMDialog::Track(Tracker tracker) {
    bool done = false;
    if (dialogs_ != nullptr) dialogs_->DefaultTrack(dialog_, tracker, &done);
    return done;
}

void BaseADMDialog::Notify(DialogNotifier notifier) {
    if (dialogs_ != nullptr) dialogs_->DefaultNotify(dialog_, notifier);
}

void BaseADMDialog::Destroy() {
    if (dialog_ == nullptr) return;
    DialogHandle dialog = dialog_;
    // The handle is cleared and forgotten before the host destroys the dialog, so a callback
    // arriving meanwhile finds no wrapper and a repeated Destroy returns at once.
    dialog_ = nullptr;
    Forget(dialog);
    if (dialogs_ != nullptr) dialogs_->Destroy(dialog);
}

// The subclass part is already gone here, so an override of Destroy is not run; a subclass that
// needs its own must call it from its own destructor.
BaseADMDialog::~BaseADMDialog() { BaseADMDialog::Destroy(); }

void BaseADMDialog::ForgetAll() { wrappers = Wrappers{}; }

ErrCode BaseADMDialog::Create(const char* name, std::int32_t resourceId, DialogStyle style, std::int32_t options) {
    if (dialogs_ == nullptr) return kSuiteNotFoundErr;
    // A wrapper holds one dialog at a time; it can be used again once dialog_ is null.
    if (dialog_ != nullptr) return kAlreadyExistsErr;
    OpeningScope scope(this);
    DialogHandle created = nullptr;
    ErrCode error = dialogs_->Create(plugin_, name, resourceId, style, InitProc, this, options, &created);
    if (error != kNoErr) {
        // InitProc may have registered the dialog before Init failed. The host destroys it in that
        // case, so it is only forgotten here, not destroyed again.
        if (dialog_ != nullptr) Forget(dialog_);
        dialog_ = nullptr;
    } else if (dialog_ == nullptr) {
        // Takes the handle the host answered when InitProc left none, so that GetDialog and
        // Destroy can work with it.
        dialog_ = created;
        Registry().emplace_back(created, this);
    }
    return error;
}

ErrCode BaseADMDialog::Modal(const char* name, std::int32_t resourceId, std::int32_t options, std::int32_t* itemHit) {
    return RunModal(name, resourceId, kModalDialogStyle, options, itemHit);
}

ErrCode BaseADMDialog::PopupModal(const char* name, std::int32_t resourceId, std::int32_t options,
                                  std::int32_t* itemHit) {
    return RunModal(name, resourceId, kPopupDialogStyle, options, itemHit);
}

ErrCode BaseADMDialog::RunModal(const char* name, std::int32_t resourceId, DialogStyle style, std::int32_t options,
                                std::int32_t* itemHit) {
    if (dialogs_ == nullptr) return kSuiteNotFoundErr;
    if (dialog_ != nullptr) return kAlreadyExistsErr;
    OpeningScope scope(this);
    // Blocks until the dialog ends; the draw, track and notify callbacks arrive during this call.
    ErrCode error = dialogs_->Modal(plugin_, name, resourceId, style, InitProc, this, options, itemHit);
    // The host has destroyed the dialog by now.
    if (dialog_ != nullptr) Forget(dialog_);
    dialog_ = nullptr;
    return error;
}

ErrCode BaseADMDialog::InitProc(DialogHandle dialog) {
    BaseADMDialog* self = Opening();
    // Refuses a dialog that was not opened through Create or RunModal, as no wrapper is waiting
    // for it.
    if (self == nullptr) return kCantHappenErr;
    Opening() = nullptr;  // a dialog that Init opens in turn has its own wrapper
    self->dialog_ = dialog;
    Registry().emplace_back(dialog, self);
    // Installed before Init runs, so that a subclass can replace them there with its own.
    self->dialogs_->SetDrawProc(dialog, DrawProc);
    self->dialogs_->SetTrackProc(dialog, TrackProc);
    self->dialogs_->SetNotifyProc(dialog, NotifyProc);
    return self->Init();
}

void BaseADMDialog::DrawProc(DialogHandle dialog, Drawer drawer) {
    if (BaseADMDialog* self = Find(dialog)) self->Draw(drawer);
}

bool BaseADMDialog::TrackProc(DialogHandle dialog, Tracker tracker) {
    BaseADMDialog* self = Find(dialog);
    return self != nullptr && self->Track(tracker);
}

void BaseADMDialog::NotifyProc(DialogHandle dialog, DialogNotifier notifier) {
    if (BaseADMDialog* self = Find(dialog)) self->Notify(notifier);
}

}  // namespace host
