// The host's dialog manager: dialogs, items, lists and entries, notifications, trackers,
// drawers, icons and the basic services (alerts, beeps, number texts, cursors, sounds).
// Conventions as in DocumentSuites.h. Dialog and item pixels grow downwards; rectangles are
// top, left, bottom, right.
#pragma once

#include "HostTypes.h"

namespace host {

// ---------------------------------------------------------------------------------------------
// Procedures a plug-in attaches to dialogs and items.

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

// ---------------------------------------------------------------------------------------------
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
    virtual ErrCode Create(PluginRef plugin, const char* name, std::int32_t resourceId, std::int32_t style,
                           DialogInitProc init, void* userData, std::int32_t options, DialogHandle* dialog) = 0;
    // Runs a modal dialog; returns when it is ended, with the item that ended it.
    virtual ErrCode Modal(PluginRef plugin, const char* name, std::int32_t resourceId, std::int32_t style,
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

// ---------------------------------------------------------------------------------------------
// Items

inline constexpr const char* kSpinEditType = "ADM Spin Edit Type";
inline constexpr const char* kSpinEditPopupType = "ADM Spin Edit Popup Type";
inline constexpr const char* kPicturePushButtonType = "ADM Picture Push Button Type";
inline constexpr const char* kPictureRadioButtonType = "ADM Picture Radio Button Type";
inline constexpr const char* kPictureStaticType = "ADM Picture Static Type";
inline constexpr const char* kPopupListType = "ADM Popup List Type";
inline constexpr const char* kPopupMenuType = "ADM Popup Menu Type";
inline constexpr const char* kTextEditType = "ADM Text Edit Type";
inline constexpr const char* kTextEditScrollingPopupType = "ADM Text Edit Scrolling Popup Type";
inline constexpr const char* kTextStaticType = "ADM Text Static Type";
inline constexpr const char* kTextStaticMultiLineType = "ADM Text Static Multi Line Type";
inline constexpr const char* kTextCheckBoxType = "ADM Text Check Box Type";
inline constexpr const char* kTextPushButtonType = "ADM Text Push Button Type";
inline constexpr const char* kTextRadioButtonType = "ADM Text Radio Button Type";
inline constexpr const char* kSliderType = "ADM Slider Type";
inline constexpr const char* kFrameType = "ADM Frame Type";

// How a number is shown and read in a text item.
enum Units : std::int32_t {
    kNoUnits = 0,
    kPointUnits = 1,
    kInchUnits = 2,
    kMillimetreUnits = 3,
    kCentimetreUnits = 4,
    kPicaUnits = 5,
    kPercentUnits = 6,
};

enum TextJustification : std::int32_t { kJustifyTextLeft = 0, kJustifyTextCentre = 1, kJustifyTextRight = 2 };

// Tracking-mask bits: which mouse and key actions reach the track procedure; the others get
// the default tracking. A new item's mask is press, release and drag; 0x20046 adds hover.
enum TrackMask : std::uint32_t {
    kTrackButtonDown = 1u << 1,
    kTrackButtonUp = 1u << 2,
    kTrackKeyDown = 1u << 3,
    kTrackMouseDragged = 1u << 6,
    kTrackMouseMoved = 1u << 17,
    kTrackAll = 0xffffffffu,
};

class ItemSuite {
public:
    static constexpr const char* kName = "Item Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~ItemSuite() = default;

    virtual ErrCode Create(DialogHandle dialog, std::int32_t itemId, const char* type, const PixelRect& rect,
                           ItemHandle* item) = 0;
    virtual ErrCode Destroy(ItemHandle item) = 0;

    virtual ErrCode SetNotifyProc(ItemHandle item, ItemNotifyProc notify) = 0;
    virtual ErrCode DefaultNotify(ItemHandle item, DialogNotifier notifier) = 0;
    virtual ErrCode SetDrawProc(ItemHandle item, ItemDrawProc draw) = 0;
    virtual ErrCode DefaultDraw(ItemHandle item, Drawer drawer) = 0;
    virtual ErrCode SetTrackProc(ItemHandle item, ItemTrackProc track) = 0;
    virtual ErrCode DefaultTrack(ItemHandle item, Tracker tracker, bool* done) = 0;
    virtual ErrCode SetMask(ItemHandle item, std::uint32_t mask) = 0;
    virtual ErrCode GetMask(ItemHandle item, std::uint32_t* mask) = 0;
    virtual ErrCode SetUserData(ItemHandle item, void* userData) = 0;
    virtual ErrCode GetUserData(ItemHandle item, void** userData) = 0;

    virtual ErrCode SetStyle(ItemHandle item, std::int32_t style) = 0;
    virtual ErrCode GetStyle(ItemHandle item, std::int32_t* style) = 0;
    virtual ErrCode SetTipString(ItemHandle item, const char* tip) = 0;
    virtual ErrCode GetTipString(ItemHandle item, char* tip, std::size_t size) = 0;
    virtual ErrCode SetPictureID(ItemHandle item, std::int32_t pictureId) = 0;
    virtual ErrCode GetPictureID(ItemHandle item, std::int32_t* pictureId) = 0;
    virtual ErrCode SetSelectedPictureID(ItemHandle item, std::int32_t pictureId) = 0;
    virtual ErrCode GetSelectedPictureID(ItemHandle item, std::int32_t* pictureId) = 0;

    virtual ErrCode Show(ItemHandle item, bool show) = 0;
    virtual ErrCode IsVisible(ItemHandle item, bool* visible) = 0;
    virtual ErrCode Enable(ItemHandle item, bool enable) = 0;
    virtual ErrCode IsEnabled(ItemHandle item, bool* enabled) = 0;
    virtual ErrCode SetFocus(ItemHandle item) = 0;
    virtual ErrCode HasFocus(ItemHandle item, bool* focus) = 0;
    // Moves the item's top-left corner to (h, v) in dialog pixels.
    virtual ErrCode Move(ItemHandle item, std::int32_t h, std::int32_t v) = 0;
    virtual ErrCode GetBoundsRect(ItemHandle item, PixelRect* rect) = 0;
    virtual ErrCode SetBoundsRect(ItemHandle item, const PixelRect& rect) = 0;
    virtual ErrCode Invalidate(ItemHandle item) = 0;

    virtual ErrCode SetText(ItemHandle item, const char* text) = 0;
    virtual ErrCode GetText(ItemHandle item, char* text, std::size_t size) = 0;
    virtual ErrCode GetTextLength(ItemHandle item, std::int32_t* length) = 0;
    // The width in pixels of `text` in the item's font.
    virtual ErrCode MeasureText(ItemHandle item, const char* text, std::int32_t* width) = 0;
    virtual ErrCode SetFont(ItemHandle item, std::int32_t font) = 0;
    virtual ErrCode GetFont(ItemHandle item, std::int32_t* font) = 0;
    virtual ErrCode SetJustify(ItemHandle item, std::int32_t justification) = 0;
    virtual ErrCode SetUnits(ItemHandle item, std::int32_t units) = 0;
    virtual ErrCode GetUnits(ItemHandle item, std::int32_t* units) = 0;
    virtual ErrCode SetPrecision(ItemHandle item, std::int32_t decimals) = 0;

    // A value set from outside is held to the item's bounds.
    virtual ErrCode SetBooleanValue(ItemHandle item, bool value) = 0;
    virtual ErrCode GetBooleanValue(ItemHandle item, bool* value) = 0;
    virtual ErrCode SetIntValue(ItemHandle item, std::int32_t value) = 0;
    virtual ErrCode GetIntValue(ItemHandle item, std::int32_t* value) = 0;
    virtual ErrCode SetFloatValue(ItemHandle item, float value) = 0;
    virtual ErrCode GetFloatValue(ItemHandle item, float* value) = 0;
    virtual ErrCode SetMinFloatValue(ItemHandle item, float value) = 0;
    virtual ErrCode GetMinFloatValue(ItemHandle item, float* value) = 0;
    virtual ErrCode SetMaxFloatValue(ItemHandle item, float value) = 0;
    virtual ErrCode GetMaxFloatValue(ItemHandle item, float* value) = 0;
    virtual ErrCode SetSmallIncrement(ItemHandle item, float step) = 0;
    virtual ErrCode GetSmallIncrement(ItemHandle item, float* step) = 0;
    virtual ErrCode SetLargeIncrement(ItemHandle item, float step) = 0;
    virtual ErrCode GetLargeIncrement(ItemHandle item, float* step) = 0;

    virtual ErrCode GetID(ItemHandle item, std::int32_t* itemId) = 0;
    virtual ErrCode GetDialog(ItemHandle item, DialogHandle* dialog) = 0;
    // Lists exist for popups, spin-edit popups, scrolling popups and the dialog's menu.
    virtual ErrCode GetList(ItemHandle item, ListHandle* list) = 0;
};

// ---------------------------------------------------------------------------------------------
// Lists and entries

class ListSuite {
public:
    static constexpr const char* kName = "List Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~ListSuite() = default;

    // Replaces the entries with those of the plug-in's menu resource, numbered from `firstId`.
    virtual ErrCode SetMenuID(ListHandle list, std::int32_t menuResourceId, std::int32_t firstId) = 0;
    virtual ErrCode NumberOfEntries(ListHandle list, std::int32_t* count) = 0;
    // The first entry with this number.
    virtual ErrCode GetEntry(ListHandle list, std::int32_t entryId, EntryHandle* entry) = 0;
    virtual ErrCode IndexEntry(ListHandle list, std::int32_t index, EntryHandle* entry) = 0;
    // The selected entry; null when none is.
    virtual ErrCode GetActiveEntry(ListHandle list, EntryHandle* entry) = 0;
    // Inserts a new empty entry before `index`; -1 appends.
    virtual ErrCode InsertEntry(ListHandle list, std::int32_t index, EntryHandle* entry) = 0;
    virtual ErrCode RemoveEntry(ListHandle list, std::int32_t index) = 0;
    virtual ErrCode GetItem(ListHandle list, ItemHandle* item) = 0;
};

class EntrySuite {
public:
    static constexpr const char* kName = "Entry Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~EntrySuite() = default;

    virtual ErrCode SetText(EntryHandle entry, const char* text) = 0;
    virtual ErrCode GetText(EntryHandle entry, char* text, std::size_t size) = 0;
    virtual ErrCode SetID(EntryHandle entry, std::int32_t entryId) = 0;
    virtual ErrCode GetID(EntryHandle entry, std::int32_t* entryId) = 0;
    // The entry's position in its list, from 0.
    virtual ErrCode GetIndex(EntryHandle entry, std::int32_t* index) = 0;
    // Selecting an entry of a single-choice list unselects the others.
    virtual ErrCode Select(EntryHandle entry, bool selected) = 0;
    virtual ErrCode IsSelected(EntryHandle entry, bool* selected) = 0;
    virtual ErrCode Check(EntryHandle entry, bool checked) = 0;
    virtual ErrCode IsChecked(EntryHandle entry, bool* checked) = 0;
    virtual ErrCode Enable(EntryHandle entry, bool enabled) = 0;
    virtual ErrCode IsEnabled(EntryHandle entry, bool* enabled) = 0;
    virtual ErrCode MakeSeparator(EntryHandle entry, bool separator) = 0;
    virtual ErrCode IsSeparator(EntryHandle entry, bool* separator) = 0;
    virtual ErrCode GetList(EntryHandle entry, ListHandle* list) = 0;
};

// ---------------------------------------------------------------------------------------------
// Notifications sent to an item's notify procedure

inline constexpr const char* kUserChangedNotifier = "ADM User Changed Notifier";
inline constexpr const char* kIntermediateChangedNotifier = "ADM Intermediate Changed Notifier";
inline constexpr const char* kTextSelectionChangeNotifier = "ADM Text Selection Change Notification";
// Sent to a dialog's notify procedure when the user closes its window.
inline constexpr const char* kCloseHitNotifier = "ADM Close Hit Notifier";

class DialogNotifierSuite {
public:
    static constexpr const char* kName = "Dialog Notifier Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~DialogNotifierSuite() = default;

    virtual bool IsNotifierType(DialogNotifier notifier, const char* type) = 0;
    virtual ErrCode GetItem(DialogNotifier notifier, ItemHandle* item) = 0;
    virtual ErrCode GetDialog(DialogNotifier notifier, DialogHandle* dialog) = 0;
};

// ---------------------------------------------------------------------------------------------
// Trackers: the mouse and keys while an item is tracked

enum TrackAction : std::int32_t {
    kTrackNoAction = 0,
    kTrackMouseMoveAction = 1,
    kTrackButtonPressedAction = 2,
    kTrackButtonReleasedAction = 3,
    kTrackMouseDragAction = 4,
    kTrackKeyAction = 5,
};

enum TrackMouseState : std::int32_t { kMouseButtonUp = 0, kMouseButtonDown = 1 };

// Modifier masks for TestModifiers.
enum TrackModifier : std::uint32_t {
    kTrackShiftModifier = 32,
    kTrackCommandModifier = 64,
    kTrackAltModifier = 128,
    kTrackControlModifier = 256,
};

class TrackerSuite {
public:
    static constexpr const char* kName = "Tracker Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~TrackerSuite() = default;

    virtual ErrCode GetAction(Tracker tracker, std::int32_t* action) = 0;
    // kMouseButtonDown while the button pressed in the item is held.
    virtual ErrCode GetMouseState(Tracker tracker, std::int32_t* state) = 0;
    // In item pixels.
    virtual ErrCode GetPoint(Tracker tracker, PixelPoint* point) = 0;
    // True when every modifier of the mask is held.
    virtual bool TestModifiers(Tracker tracker, std::uint32_t mask) = 0;
};

// ---------------------------------------------------------------------------------------------
// Drawers: drawing in item or dialog pixels

// The standard colours, by number.
enum StandardColour : std::int32_t {
    kBlackColour = 0,
    kWhiteColour = 1,
    kHiliteColour = 2,
    kHiliteTextColour = 3,
    kLightColour = 4,
    kBackgroundColour = 5,
    kShadowColour = 6,
    kDisabledColour = 7,
    kButtonUpColour = 8,
    kButtonDownColour = 9,
    kButtonDownShadowColour = 10,
    kToolTipBackgroundColour = 11,
    kToolTipForegroundColour = 12,
    kWindowColour = 13,
    kForegroundColour = 14,
    kTextEditBackgroundColour = 15,
    kRedColour = 16,
};

// Fonts by number.
enum DialogFont : std::int32_t {
    kDefaultFont = 0,
    kDialogFont = 1,
    kPaletteFont = 2,
    kItalicDialogFont = 3,
    kItalicPaletteFont = 4,
    kBoldDialogFont = 5,
    kBoldPaletteFont = 6,
    kBoldItalicDialogFont = 7,
    kBoldItalicPaletteFont = 8,
    kFixedWidthFont = 9,
    kItalicFixedWidthFont = 10,
    kBoldFixedWidthFont = 11,
    kBoldItalicFixedWidthFont = 12,
    kSmallPaletteFont = 13,
};

class DrawerSuite {
public:
    static constexpr const char* kName = "Drawer Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~DrawerSuite() = default;

    virtual ErrCode Clear(Drawer drawer) = 0;
    virtual ErrCode ClearRect(Drawer drawer, const PixelRect& rect) = 0;
    virtual ErrCode GetBoundsRect(Drawer drawer, PixelRect* rect) = 0;
    virtual ErrCode SetRGBColour(Drawer drawer, const RGBColour16& colour) = 0;
    virtual ErrCode SetColour(Drawer drawer, std::int32_t standardColour) = 0;
    virtual ErrCode DrawLine(Drawer drawer, const PixelPoint& from, const PixelPoint& to) = 0;
    virtual ErrCode FrameRect(Drawer drawer, const PixelRect& rect) = 0;
    virtual ErrCode FillRect(Drawer drawer, const PixelRect& rect) = 0;
    virtual ErrCode FrameOval(Drawer drawer, const PixelRect& rect) = 0;
    virtual ErrCode FillOval(Drawer drawer, const PixelRect& rect) = 0;
    virtual ErrCode FramePolygon(Drawer drawer, const PixelPoint* points, std::int32_t count) = 0;
    virtual ErrCode FillPolygon(Drawer drawer, const PixelPoint* points, std::int32_t count) = 0;
    virtual ErrCode SetFont(Drawer drawer, std::int32_t font) = 0;
    // `point` is the start of the text's baseline.
    virtual ErrCode DrawText(Drawer drawer, const char* text, const PixelPoint& point) = 0;
    virtual ErrCode DrawTextInBox(Drawer drawer, const PixelRect& box, const char* text,
                                  std::int32_t justification) = 0;
    virtual ErrCode GetTextWidth(Drawer drawer, const char* text, std::int32_t* width) = 0;
    // The plug-in's picture or icon resource with its top-left corner at `point`.
    virtual ErrCode DrawResourcePicture(Drawer drawer, std::int32_t pictureId, const PixelPoint& point) = 0;
    virtual ErrCode DrawResourceIcon(Drawer drawer, std::int32_t iconId, const PixelPoint& point) = 0;
};

// ---------------------------------------------------------------------------------------------
// Icons

enum IconType : std::int32_t {
    kPictureIcon = 1,
    kUnknownIcon = 7,  // the resource could not be loaded
};

class IconSuite {
public:
    static constexpr const char* kName = "Icon Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~IconSuite() = default;

    // Always answers a handle; an icon whose resource is missing has the type kUnknownIcon.
    virtual ErrCode GetFromResource(PluginRef plugin, std::int32_t iconId, IconHandle* icon) = 0;
    virtual ErrCode GetType(IconHandle icon, std::int32_t* type) = 0;
    virtual ErrCode GetSize(IconHandle icon, std::int32_t* width, std::int32_t* height) = 0;
};

// ---------------------------------------------------------------------------------------------
// Basic services

enum AlertKind : std::int32_t { kErrorAlert = 0, kWarningAlert = 1, kMessageAlert = 2 };

class BasicServicesSuite {
public:
    static constexpr const char* kName = "Basic Services Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~BasicServicesSuite() = default;

    // Shows an alert and returns when the user has answered it.
    virtual ErrCode Alert(std::int32_t kind, const char* text) = 0;
    virtual ErrCode Beep() = 0;
    // The host's About box with two texts.
    virtual ErrCode AboutBox(PluginRef plugin, const char* text1, const char* text2) = 0;
    // `value` in points for length units (it is shown converted), as is for the others.
    virtual ErrCode ValueToText(float value, std::int32_t units, std::int32_t decimals, char* text,
                                std::size_t size) = 0;
    virtual ErrCode TextToValue(const char* text, std::int32_t units, float* value) = 0;
    virtual ErrCode GetScreenRect(PixelRect* rect) = 0;
    // The plug-in's cursor resource becomes the current cursor.
    virtual ErrCode SetCursor(PluginRef plugin, std::int32_t cursorId) = 0;
    // Plays the plug-in's sound resource without waiting for its end.
    virtual ErrCode PlaySound(PluginRef plugin, std::int32_t soundId) = 0;
    // String `index` (from 1) of the plug-in's string list resource `listId`.
    virtual ErrCode GetIndexString(PluginRef plugin, std::int32_t listId, std::int32_t index, char* text,
                                   std::size_t size) = 0;
};

}  // namespace host
