// The host's dialog manager: a model of dialogs and their items, not a widget set. It implements
// the dialog suites of the boundary, acts on the model as a person would (the user-action API),
// runs modal dialogs through a modal driver and renders dialogs into display lists.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/DialogAction.h"
#include "dialogs/DialogEnvironment.h"
#include "dialogs/DisplayList.h"
#include "host/Suites.h"

namespace emu {

// A user action aimed at a hidden or disabled item, entry or dialog: nothing was sent.
inline constexpr host::ErrCode kItemInactiveErr = host::FourCC("INAC");

class DialogManager;

// Runs a modal dialog while the plug-in's call that opened it is on the stack.
class ModalDriver {
public:
    virtual ~ModalDriver() = default;
    // Acts on `dialog` until it has been ended or the driver has nothing more to do.
    virtual void Run(DialogManager& manager, host::DialogHandle dialog) = 0;
};

// A look at the modal dialog in front taken in turn with the queued actions (a picture of it):
// false with a one-line *error when it failed.
using ModalObserver = std::function<bool(DialogManager& manager, host::DialogHandle dialog, std::string* error)>;

// Runs queued steps, one after the other, on the innermost modal dialog: actions, and observers
// that look at it between them. A modal dialog opened by an action takes the next queued steps.
class ScriptedModalDriver : public ModalDriver {
public:
    void Queue(DialogAction action);
    void QueueObserver(ModalObserver observer);
    std::size_t Pending() const { return queue_.size(); }
    void Clear() { queue_.clear(); }
    // A failed action or observer is reported on the manager's error lines; the next step runs.
    void Run(DialogManager& manager, host::DialogHandle dialog) override;

private:
    struct Step {
        DialogAction action;
        ModalObserver observer;  // when set, the step is this look and not the action
    };
    std::deque<Step> queue_;
};

// Snapshots for inspection (tests, the JSON dump).
struct EntryState {
    std::int32_t number = 0;
    std::string text;
    bool selected = false, checked = false, enabled = true, separator = false;
};

struct ItemState {
    std::int32_t number = 0;
    std::string type;
    host::PixelRect rect;  // dialog pixels
    bool visible = true, enabled = true, focus = false;
    float value = 0, minimum = 0, maximum = 0, smallStep = 0, largeStep = 0;
    std::string text;
    std::size_t selectionStart = 0, selectionEnd = 0;  // bytes of `text`; text fields
    std::string tooltip;
    std::int32_t units = 0, decimals = 0, font = 0, justification = 0, style = 0;
    std::int32_t pictureId = 0, selectedPictureId = 0;
    std::uint32_t mask = 0;
    std::int32_t redrawRequests = 0;
    std::vector<EntryState> entries;  // its list, if it has one
    bool drawProcedure = false;       // the plug-in draws it; otherwise the host's standard drawing
};

struct DialogState {
    std::string name;
    std::string title;
    std::int32_t resourceId = 0, style = 0, options = 0;
    bool modal = false, visible = false;
    host::PixelRect bounds;  // screen pixels
    std::string dockGroup;
    std::int32_t dockCode = 0;
    host::IconHandle tabIcon = nullptr, tabIconSelected = nullptr;
    std::int32_t redrawRequests = 0;
    std::vector<ItemState> items;      // in creation order
    bool drawProcedure = false;        // the plug-in draws its background; otherwise a clear
    host::PluginRef plugin = nullptr;  // the plug-in that made it, whose resources it shows
};

class DialogManager {
public:
    explicit DialogManager(DialogEnvironment& environment);
    ~DialogManager();
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    // Offers every suite it implements.
    void OfferSuites(host::SuiteOffers& offers);
    host::DialogSuite& Dialogs();
    host::DialogGroupSuite& Groups();
    host::ItemSuite& Items();
    host::ListSuite& Lists();
    host::EntrySuite& Entries();
    host::DialogNotifierSuite& Notifiers();
    host::TrackerSuite& Trackers();
    host::DrawerSuite& Drawers();

    // Not owned; null runs no modal dialog (each is cancelled at once, with an error line).
    void SetModalDriver(ModalDriver* driver);

    // The user-action API: acts on the dialog in front, the innermost running modal dialog, or
    // else the floating dialog named by the action. kNotFoundErr when there is no such dialog,
    // item or entry, kItemInactiveErr when it is hidden or disabled, kWrongKindErr when the
    // item does not take that action, kBadParameterErr for a text typed or edited that is not
    // UTF-8 (nothing typed).
    host::ErrCode Perform(const DialogAction& action);
    // Called when a user action returns that no other one is running (the modal dialogs it ran
    // are closed by then); none by default.
    void SetAfterAction(std::function<void()> after) { afterAction_ = std::move(after); }

    // The innermost running modal dialog; null when none runs.
    host::DialogHandle FrontModal() const;
    // The last created live dialog of that name; null when none.
    host::DialogHandle FindDialog(std::string_view name) const;
    // The last created live floating dialog (a plug-in's panel); null when none.
    host::DialogHandle LastFloating() const;
    std::vector<host::DialogHandle> AllDialogs() const;
    bool IsRunningModal(host::DialogHandle dialog) const;
    std::optional<DialogState> Inspect(host::DialogHandle dialog) const;

    // A fresh draw pass: the dialog's draw procedure (or default drawing), then each visible
    // item's, in item order, in dialog pixels. Clears the redraw requests.
    DisplayList Render(host::DialogHandle dialog);
    // One item's drawing, in item pixels.
    DisplayList RenderItem(host::ItemHandle item);
    // True while a redraw of the dialog or one of its items was asked for since the last Render.
    bool NeedsRedraw(host::DialogHandle dialog) const;

    // Error lines (a modal dialog left open, a queued action that failed), kept for the caller.
    const std::vector<std::string>& Errors() const;
    void ClearErrors();
    void ReportError(std::string line);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    std::function<void()> afterAction_;
    int performing_ = 0;  // user actions running, one inside another's modal dialog
};

}  // namespace emu
