// The dialog manager's model: records behind the handles, and the operations that the suites
// and the user-action API share. Internal to emulator/dialogs.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Handles.h"
#include "dialogs/DialogManager.h"
#include "dialogs/ItemKinds.h"

namespace emu {

// The number of a record behind a handle (base/Handles.h). Numbers are never reused, and
// one count serves every kind of record, so a handle of one kind never designates another's.
using DialogId = std::uint64_t;

// Small numbers are never handed out: a small integer passed as a handle is stale.
inline constexpr DialogId kFirstRecordNumber = 0x100;

inline constexpr std::uint32_t kDefaultTrackMask =
    host::kTrackButtonDown | host::kTrackButtonUp | host::kTrackMouseDragged;

// A new slider's bounds; other items are unbounded.
inline constexpr float kSliderMinimum = 0;
inline constexpr float kSliderMaximum = 100;

struct Entry {
    DialogId id = 0;
    std::string text;
    std::int32_t number = 0;
    bool selected = false, checked = false, enabled = true, separator = false;
};

struct Item {
    DialogId id = 0;
    DialogId dialog = 0;
    DialogId list = 0;  // 0 when the item has no list
    std::int32_t number = 0;
    ItemKind kind = ItemKind::Frame;
    std::string type;
    host::PixelRect rect;  // dialog pixels

    host::ItemNotifyProc notify = nullptr;
    host::ItemDrawProc draw = nullptr;
    host::ItemTrackProc track = nullptr;
    std::uint32_t mask = kDefaultTrackMask;
    void* userData = nullptr;

    std::int32_t style = 0;
    std::string tip;
    std::int32_t picture = 0, selectedPicture = 0;
    bool visible = true, enabled = true;

    std::string text;
    std::size_t selectionStart = 0, selectionEnd = 0;  // bytes
    bool editing = false;                              // typed text not committed yet
    std::string textBeforeEdit;
    host::DialogFont font = host::kDefaultFont;
    host::TextJustification justification = host::kJustifyTextLeft;
    host::Units units = host::kNoUnits;
    std::int32_t decimals = 2;
    bool numeric = false;  // text items: the text shows the value

    float value = 0;
    float minimum = std::numeric_limits<float>::lowest();
    float maximum = std::numeric_limits<float>::max();
    float smallStep = 1, largeStep = 10;

    std::vector<Entry> entries;
    std::int32_t redrawRequests = 0;
    bool dirty = true;
};

struct Dialog {
    DialogId id = 0;
    host::PluginRef plugin = nullptr;
    std::string name;
    std::int32_t resourceId = 0, options = 0;
    host::DialogStyle style = host::kModalDialogStyle;
    void* userData = nullptr;
    host::DialogDrawProc draw = nullptr;
    host::DialogNotifyProc notify = nullptr;
    host::DialogTrackProc track = nullptr;
    std::string title;
    host::PixelRect bounds;  // screen pixels
    bool visible = true;
    bool modal = false;
    bool ended = false, cancelled = false;
    std::int32_t itemHit = 0;
    std::vector<DialogId> items;  // creation order
    DialogId focus = 0;
    std::string dockGroup;
    std::int32_t dockCode = 0;
    host::IconHandle tabIcon = nullptr, tabIconSelected = nullptr;
    std::int32_t redrawRequests = 0;
    bool dirty = true;
};

struct NotifierRecord {
    std::string kind;
    DialogId item = 0;  // 0 for the dialog's own notifications
    DialogId dialog = 0;
};

struct TrackerRecord {
    host::TrackAction action = host::kTrackNoAction;
    host::TrackMouseState state = host::kMouseButtonUp;
    host::PixelPoint point;
    std::uint32_t modifiers = 0;
};

struct DrawerRecord {
    DisplayList* out = nullptr;
    host::PixelPoint origin;  // where the drawer's (0, 0) lies in the list's coordinates
    host::PixelRect bounds;   // the drawer's own pixels
    host::RGBColour16 colour;
    host::DialogFont font = host::kDefaultFont;
    std::int32_t item = 0;
};

// One mouse event of a gesture.
struct MouseEvent {
    host::TrackAction action;
    host::PixelPoint point;
};

// Registers a transient record (notifier, tracker, drawer) for the length of a call.
template <typename Record>
class ScopedRecord {
public:
    ScopedRecord(std::unordered_map<DialogId, Record>& map, DialogId id, Record record) : map_(map), id_(id) {
        map_.emplace(id, std::move(record));
    }
    ~ScopedRecord() { map_.erase(id_); }
    ScopedRecord(const ScopedRecord&) = delete;
    ScopedRecord& operator=(const ScopedRecord&) = delete;
    Record& Get() { return map_.at(id_); }
    template <typename Handle>
    Handle AsHandle() const {
        return HandleOfNumber<Handle>(id_);
    }

private:
    std::unordered_map<DialogId, Record>& map_;
    DialogId id_;
};

struct DialogManager::Impl {
    Impl(DialogManager& owner, DialogEnvironment& environment);

    DialogManager& owner;
    DialogEnvironment& env;
    ModalDriver* driver = nullptr;
    DialogId nextId = kFirstRecordNumber;

    std::map<DialogId, std::unique_ptr<Dialog>> dialogs;  // by id: creation order
    std::unordered_map<DialogId, std::unique_ptr<Item>> items;
    std::unordered_map<DialogId, DialogId> lists;    // list id -> item id
    std::unordered_map<DialogId, DialogId> entries;  // entry id -> item id
    std::unordered_map<DialogId, NotifierRecord> notifiers;
    std::unordered_map<DialogId, TrackerRecord> trackers;
    std::unordered_map<DialogId, DrawerRecord> drawers;
    std::vector<DialogId> modalStack;
    std::vector<std::string> errors;

    std::unique_ptr<host::DialogSuite> dialogSuite;
    std::unique_ptr<host::DialogGroupSuite> groupSuite;
    std::unique_ptr<host::ItemSuite> itemSuite;
    std::unique_ptr<host::ListSuite> listSuite;
    std::unique_ptr<host::EntrySuite> entrySuite;
    std::unique_ptr<host::DialogNotifierSuite> notifierSuite;
    std::unique_ptr<host::TrackerSuite> trackerSuite;
    std::unique_ptr<host::DrawerSuite> drawerSuite;

    DialogId NewId() { return nextId++; }

    // Handles to records; null when stale or foreign.
    Dialog* FindDialog(DialogId id) const;
    Dialog* FindDialog(host::DialogHandle dialog) const { return FindDialog(NumberOfHandle(dialog)); }
    Item* FindItem(DialogId id) const;
    Item* FindItem(host::ItemHandle item) const { return FindItem(NumberOfHandle(item)); }
    Item* FindList(host::ListHandle list) const;
    // The entry and the item whose list holds it.
    Entry* FindEntry(host::EntryHandle entry, Item** item = nullptr, std::size_t* index = nullptr) const;
    NotifierRecord* FindNotifier(host::DialogNotifier notifier);
    TrackerRecord* FindTracker(host::Tracker tracker);
    DrawerRecord* FindDrawer(host::Drawer drawer);
    Item* ItemByNumber(const Dialog& dialog, std::int32_t number) const;

    // Dialogs and items (DialogRecords.cpp). NewDialog answers kNotFoundErr without the window
    // resource; NewItem kAlreadyExistsErr when the dialog has an item of that number.
    host::ErrCode NewDialog(host::PluginRef plugin, const char* name, std::int32_t resourceId, host::DialogStyle style,
                            void* userData, std::int32_t options, bool modal, DialogId* id);
    void DestroyDialog(DialogId id);  // a running modal dialog is ended instead; Modal destroys it
    host::ErrCode NewItem(Dialog& dialog, std::int32_t number, ItemKind kind, const std::string& type,
                          const host::PixelRect& rect, DialogId* id);
    void DestroyItem(DialogId id);
    std::optional<DialogState> Inspect(DialogId id) const;

    // Modal running (ModalRunning.cpp). Modal takes checked arguments and a non-null itemHit,
    // written only on success; kCantHappenErr when too many modal dialogs are nested.
    host::ErrCode Modal(host::PluginRef plugin, const char* name, std::int32_t resourceId, host::DialogStyle style,
                        host::DialogInitProc init, void* userData, std::int32_t options, std::int32_t* itemHit);
    void EndModal(Dialog& dialog, std::int32_t itemHit, bool cancelled);
    bool IsRunningModal(DialogId id) const;
    bool IsOnModalStack(DialogId id) const;  // running or ended, until Modal returns
    // Keeps a line for DialogManager::Errors().
    void ReportError(std::string line);

    // Values, texts, lists and entries (ItemValues.cpp).
    void SetValue(Item& item, float value);  // held to the bounds; the text and list follow
    void SyncFromValue(Item& item);
    void SetText(Item& item, std::string text);
    std::string TextOf(const Item& item) const;
    void MarkDirty(Item& item);
    Entry& InsertEntry(Item& item, std::size_t index);
    void RemoveEntry(Item& item, std::size_t index);
    void SelectEntry(Item& item, std::size_t index, bool selected);  // single choice
    void ClearEntries(Item& item);
    std::size_t ActiveEntry(const Item& item) const;  // kNoEntry when none

    // Notifications and tracking (Notifications.cpp). Each re-resolves its records afterwards:
    // procedures may destroy anything.
    void NotifyItem(DialogId item, const char* kind);
    void DefaultNotifyItem(Item& item, const NotifierRecord& notifier);
    void NotifyDialog(DialogId dialog, const char* kind);
    void DefaultNotifyDialog(Dialog& dialog, const NotifierRecord& notifier);
    bool DefaultTrackItem(Item& item, const TrackerRecord& tracker);
    bool DefaultTrackDialog(Dialog& dialog, const TrackerRecord& tracker);
    // Each answers true when a tracker ended the tracking (the rest of the events are not sent).
    bool ItemGesture(DialogId item, const std::vector<MouseEvent>& events, std::uint32_t modifiers);
    bool DialogGesture(DialogId dialog, const std::vector<MouseEvent>& events, std::uint32_t modifiers);
    // The gesture under way between a Press action and its Release: what was pressed (an item, or
    // the dialog itself when `item` is 0) and whether its tracking has ended.
    struct PendingGesture {
        DialogId dialog = 0;
        DialogId item = 0;
        bool ended = false;
    };
    std::optional<PendingGesture> gesture;
    host::ErrCode ContinueGesture(const DialogAction& action);
    void ClickDefault(DialogId item);

    // The user-action engine (UserActions.cpp).
    Dialog* Target(const std::string& name) const;
    host::ErrCode Perform(const DialogAction& action);
    host::ErrCode ActionSetValue(DialogId item, float value);
    host::ErrCode ActionTypeText(DialogId item, const std::string& text, bool commit);
    host::ErrCode ActionEditText(DialogId item, const std::string& text, std::int32_t caret);
    host::ErrCode ActionSelectText(DialogId item, std::int32_t start, std::int32_t end);
    host::ErrCode ActionChooseEntry(DialogId item, std::int32_t index, const std::string& text);
    void CommitEdit(DialogId item);
    void CommitPendingEdit(Dialog& dialog, DialogId except);
    void Focus(Dialog& dialog, DialogId item);  // selects all of a text field; notifies a change

    // Drawing (ItemDrawing.cpp).
    void Record(DrawerRecord& drawer, DrawRecord record);
    void DefaultDrawDialog(Dialog& dialog, DrawerRecord& drawer);
    void DefaultDrawItem(Item& item, DrawerRecord& drawer);
    void DrawDialogInto(DialogId dialog, DisplayList* out);
    void DrawItemInto(DialogId item, DisplayList* out, host::PixelPoint origin);
};

// The position ActiveEntry answers when no entry is selected.
inline constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

// Text items start to show their value once it, its bounds, units or decimals are set.
void MakeNumeric(Item& item);
// The item's text is the number-to-text of its value: spin fields, and numeric text items.
bool ShowsValueAsText(const Item& item);

}  // namespace emu
