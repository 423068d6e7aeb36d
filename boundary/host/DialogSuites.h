// Dialogs: floating and modal windows of the dialog manager, their procedures and their docking.
// Dialog and item pixels grow downwards; rectangles are top, left, bottom, right.
#pragma once

#include "HostTypes.h"
#include "IconSuite.h"

namespace host {

using DialogInitProc = ErrCode (*)(DialogHandle dialog);
using DialogDrawProc = void (*)(DialogHandle dialog, Drawer drawer);
// The dialog's own notifications (kCloseHitNotifier, and a click on the dialog outside its items).
using DialogNotifyProc = void (*)(DialogHandle dialog, DialogNotifier notifier);
// Mouse actions on the dialog outside its items; true ends the tracking.
using DialogTrackProc = bool (*)(DialogHandle dialog, Tracker tracker);
using ItemNotifyProc = void (*)(ItemHandle item, DialogNotifier notifier);
using ItemDrawProc = void (*)(ItemHandle item, Drawer drawer);
// Answers true when the tracking is over and the click should reach the notify procedure.
using ItemTrackProc = bool (*)(ItemHandle item, Tracker tracker);

// Dialogs

enum DialogStyle : std::int32_t {
    kModalDialogStyle = 0,
    kFloatingDialogStyle = 1,
    kPopupDialogStyle = 2,
    kTabbedFloatingDialogStyle = 3,
};

// The standard items of a modal dialog.
inline constexpr std::int32_t kDialogOkItem = 1;
inline constexpr std::int32_t kDialogCancelItem = 2;
// The dialog's own menu (the palette's fly-out menu).
inline constexpr std::int32_t kDialogMenuItem = -5;

// Preference keys under which a floating dialog's docking is kept.
inline constexpr const char* kDockGroupKey = "kADM_DPDockGroupStr";
inline constexpr const char* kDockCodeKey = "kADM_DPDockCodeStr";

class DialogSuite {
public:
    static constexpr const char* kName = "Dialog Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~DialogSuite() = default;

    // Creates a floating dialog; its window (size) comes from the plug-in's dialog resource
    // `resourceId`. `init` runs before Create returns; a non-zero answer destroys the dialog.
    virtual ErrCode Create(PluginRef plugin, const char* name, std::int32_t resourceId, DialogStyle style,
                           DialogInitProc init, void* userData, std::int32_t options, DialogHandle* dialog) = 0;
    // Runs a modal dialog; returns when it is ended, with the item that ended it.
    virtual ErrCode Modal(PluginRef plugin, const char* name, std::int32_t resourceId, DialogStyle style,
                          DialogInitProc init, void* userData, std::int32_t options, std::int32_t* itemHit) = 0;
    virtual ErrCode EndModal(DialogHandle dialog, std::int32_t itemHit, bool cancelled) = 0;
    virtual ErrCode Destroy(DialogHandle dialog) = 0;

    virtual ErrCode SetDrawProc(DialogHandle dialog, DialogDrawProc draw) = 0;
    virtual ErrCode DefaultDraw(DialogHandle dialog, Drawer drawer) = 0;
    // Default handling of kCloseHitNotifier: a floating dialog hides, a modal one ends with
    // kDialogCancelItem. Other notifications: nothing.
    virtual ErrCode SetNotifyProc(DialogHandle dialog, DialogNotifyProc notify) = 0;
    virtual ErrCode DefaultNotify(DialogHandle dialog, DialogNotifier notifier) = 0;
    virtual ErrCode SetTrackProc(DialogHandle dialog, DialogTrackProc track) = 0;
    virtual ErrCode DefaultTrack(DialogHandle dialog, Tracker tracker, bool* done) = 0;
    virtual ErrCode GetItem(DialogHandle dialog, std::int32_t itemId, ItemHandle* item) = 0;
    virtual ErrCode GetPluginRef(DialogHandle dialog, PluginRef* plugin) = 0;
    virtual ErrCode GetUserData(DialogHandle dialog, void** userData) = 0;
    virtual ErrCode SetUserData(DialogHandle dialog, void* userData) = 0;

    virtual ErrCode SetText(DialogHandle dialog, const char* title) = 0;
    virtual ErrCode GetText(DialogHandle dialog, char* title, std::size_t size) = 0;
    // The dialog's rectangle on the screen.
    virtual ErrCode GetBoundsRect(DialogHandle dialog, PixelRect* rect) = 0;
    virtual ErrCode SetBoundsRect(DialogHandle dialog, const PixelRect& rect) = 0;
    virtual ErrCode Show(DialogHandle dialog, bool show) = 0;
    virtual ErrCode IsVisible(DialogHandle dialog, bool* visible) = 0;
    // Asks for the whole dialog to be drawn again.
    virtual ErrCode Invalidate(DialogHandle dialog) = 0;
    // The icons of a tabbed palette's tab, normal and selected.
    virtual ErrCode SetTabIcons(DialogHandle dialog, IconHandle normal, IconHandle selected) = 0;
};

// Docking of floating dialogs into palette groups.
class DialogGroupSuite {
public:
    static constexpr const char* kName = "Dialog Group Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~DialogGroupSuite() = default;

    virtual ErrCode SetDialogGroupInfo(DialogHandle dialog, const char* group, std::int32_t dockCode) = 0;
    virtual ErrCode GetDialogGroupInfo(DialogHandle dialog, char* group, std::size_t size, std::int32_t* dockCode) = 0;
};

}  // namespace host
