// The framework's wrapper of one dialog of the host's dialog manager. A subclass builds its
// items in Init; the dialog's draw, track and notify procedures reach the virtual Draw, Track
// and Notify until the subclass installs procedures of its own.
#pragma once

#include "host/DialogSuites.h"

namespace host {

class BaseADMDialog {
public:
    BaseADMDialog(PluginRef plugin, DialogSuite* dialogs);
    BaseADMDialog(const BaseADMDialog&) = delete;
    BaseADMDialog& operator=(const BaseADMDialog&) = delete;

    // The virtual operations, in the order of their slots.
    // Runs while the host creates the dialog; GetDialog() is already valid. A non-zero answer
    // makes the host destroy the dialog. The base does nothing and answers kNoErr.
    virtual ErrCode Init();
    // The host's default drawing.
    virtual void Draw(Drawer drawer);
    // Mouse actions on the dialog outside its items: the host's default tracking.
    virtual bool Track(Tracker tracker);
    // The dialog's own notifications: the host's default handling.
    virtual void Notify(DialogNotifier notifier);
    // Destroys the host dialog, if there is one.
    virtual void Destroy();
    // Destroys the host dialog.
    virtual ~BaseADMDialog();
    // Creates a floating dialog (style 1, 2 or 3); Init runs before it returns.
    virtual ErrCode Create(const char* name, std::int32_t resourceId, DialogStyle style, std::int32_t options);
    // Runs a modal dialog (style 0); returns when it has been ended, with the item that ended it.
    virtual ErrCode Modal(const char* name, std::int32_t resourceId, std::int32_t options, std::int32_t* itemHit);
    // The same with the popup style (2).
    virtual ErrCode PopupModal(const char* name, std::int32_t resourceId, std::int32_t options, std::int32_t* itemHit);

    // Forgets every wrapper (the process-wide registry back to its load state). The dialogs
    // themselves are the host's.
    static void ForgetAll();

    DialogHandle GetDialog() const { return dialog_; }
    PluginRef GetPluginRef() const { return plugin_; }
    DialogSuite* GetDialogSuite() const { return dialogs_; }

private:
    static ErrCode InitProc(DialogHandle dialog);
    static void DrawProc(DialogHandle dialog, Drawer drawer);
    static bool TrackProc(DialogHandle dialog, Tracker tracker);
    static void NotifyProc(DialogHandle dialog, DialogNotifier notifier);
    ErrCode RunModal(const char* name, std::int32_t resourceId, DialogStyle style, std::int32_t options,
                     std::int32_t* itemHit);

    PluginRef plugin_;
    DialogSuite* dialogs_;
    DialogHandle dialog_ = nullptr;
};

}  // namespace host
