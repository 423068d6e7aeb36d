// The Dialog Suite and the Dialog Group Suite over the model's dialogs.
#include "dialogs/SuiteAdaptors.h"
#include "dialogs/SuiteChecks.h"

namespace emu {

namespace {

using host::ErrCode;
using host::kBadParameterErr;
using host::kNoErr;
using host::kStaleHandleErr;
using Impl = DialogManager::Impl;

// Methods that take a dialog handle look it up in the model on each call and keep no record
// afterwards, so a handle whose dialog is gone is answered with kStaleHandleErr. The reference to
// the model is the only state held here.
class DialogSuiteImpl final : public host::DialogSuite {
public:
    explicit DialogSuiteImpl(Impl& model) : m_(model) {}

    // Arguments are checked before NewDialog runs, so a bad call leaves no dialog behind. The
    // caller's handle is written only on full success; on every error path *dialog keeps its old
    // value.
    ErrCode Create(host::PluginRef plugin, const char* name, std::int32_t resourceId, host::DialogStyle style,
                   host::DialogInitProc init, void* userData, std::int32_t options,
                   host::DialogHandle* dialog) override {
        if (!IsInputText(name) || !IsFloatingStyle(style)) return kBadParameterErr;
        if (dialog == nullptr) return kBadParameterErr;
        DialogId id = 0;
        ErrCode error = m_.NewDialog(plugin, name, resourceId, style, userData, options, false, &id);
        if (error != kNoErr) return error;
        // The handle is made before init runs because init receives it and may already use the
        // dialog through it.
        const auto handle = HandleOfNumber<host::DialogHandle>(id);
        if (init != nullptr && (error = init(handle)) != kNoErr) {
            // A failing init undoes the creation, and the caller gets the code that init returned,
            // not a general one.
            m_.DestroyDialog(id);
            return error;
        }
        if (m_.FindDialog(id) == nullptr) return kStaleHandleErr;  // its init destroyed it
        *dialog = handle;
        return kNoErr;
    }

    // Only the arguments are checked here; the model's Modal does the rest, including the use of
    // init. itemHit is required even from a caller that does not care which item was hit.
    ErrCode Modal(host::PluginRef plugin, const char* name, std::int32_t resourceId, host::DialogStyle style,
                  host::DialogInitProc init, void* userData, std::int32_t options, std::int32_t* itemHit) override {
        if (!IsInputText(name) || !IsModalStyle(style)) return kBadParameterErr;
        if (itemHit == nullptr) return kBadParameterErr;
        return m_.Modal(plugin, name, resourceId, style, init, userData, options, itemHit);
    }

    ErrCode EndModal(host::DialogHandle dialog, std::int32_t itemHit, bool cancelled) override {
        Dialog* d = m_.FindDialog(dialog);
        if (d == nullptr) return kStaleHandleErr;
        // The dialog exists but is not running modally, which is a different answer from a stale
        // handle.
        if (!m_.IsOnModalStack(d->id)) return host::kWrongKindErr;
        m_.EndModal(*d, itemHit, cancelled);
        return kNoErr;
    }

    ErrCode Destroy(host::DialogHandle dialog) override {
        // The id comes from the record that was found. Nothing may follow the call in this lambda,
        // because d refers to the record being destroyed.
        return Change(dialog, [&](Dialog& d) { m_.DestroyDialog(d.id); });
    }

    ErrCode SetDrawProc(host::DialogHandle dialog, host::DialogDrawProc draw) override {
        return Change(dialog, [&](Dialog& d) { d.draw = draw; });
    }
    ErrCode DefaultDraw(host::DialogHandle dialog, host::Drawer drawer) override {
        Dialog* d = m_.FindDialog(dialog);
        DrawerRecord* r = m_.FindDrawer(drawer);
        if (d == nullptr || r == nullptr) return kStaleHandleErr;
        m_.DefaultDrawDialog(*d, *r);
        return kNoErr;
    }
    ErrCode SetNotifyProc(host::DialogHandle dialog, host::DialogNotifyProc notify) override {
        return Change(dialog, [&](Dialog& d) { d.notify = notify; });
    }
    ErrCode DefaultNotify(host::DialogHandle dialog, host::DialogNotifier notifier) override {
        Dialog* d = m_.FindDialog(dialog);
        NotifierRecord* n = m_.FindNotifier(notifier);
        if (d == nullptr || n == nullptr) return kStaleHandleErr;
        // The default handling works on a copy, so it does not depend on the notifier's record
        // staying in place or unchanged while it runs.
        const NotifierRecord copy = *n;
        m_.DefaultNotifyDialog(*d, copy);
        return kNoErr;
    }
    ErrCode SetTrackProc(host::DialogHandle dialog, host::DialogTrackProc track) override {
        return Change(dialog, [&](Dialog& d) { d.track = track; });
    }
    ErrCode DefaultTrack(host::DialogHandle dialog, host::Tracker tracker, bool* done) override {
        Dialog* d = m_.FindDialog(dialog);
        TrackerRecord* t = m_.FindTracker(tracker);
        if (d == nullptr || t == nullptr) return kStaleHandleErr;
        // The output pointer is tested after both handles, so a call with a stale handle and a
        // null done reports the stale handle.
        if (done == nullptr) return kBadParameterErr;
        *done = m_.DefaultTrackDialog(*d, *t);
        return kNoErr;
    }

    ErrCode GetItem(host::DialogHandle dialog, std::int32_t itemId, host::ItemHandle* item) override {
        Dialog* d = m_.FindDialog(dialog);
        if (d == nullptr) return kStaleHandleErr;
        if (item == nullptr) return kBadParameterErr;
        // itemId is the number the plugin knows the item by, while the handle is built from
        // found->id, the model's own id. The two must not be mixed up.
        const Item* found = m_.ItemByNumber(*d, itemId);
        if (found == nullptr) return host::kNotFoundErr;
        *item = HandleOfNumber<host::ItemHandle>(found->id);
        return kNoErr;
    }
    ErrCode GetPluginRef(host::DialogHandle dialog, host::PluginRef* plugin) override {
        // The lookup result is passed on as it is, null included, together with the output
        // pointer; the lambda only picks the field.
        return ReadRecord(m_.FindDialog(dialog), plugin, [](Dialog& d) { return d.plugin; });
    }
    ErrCode GetUserData(host::DialogHandle dialog, void** userData) override {
        return ReadRecord(m_.FindDialog(dialog), userData, [](Dialog& d) { return d.userData; });
    }
    ErrCode SetUserData(host::DialogHandle dialog, void* userData) override {
        return Change(dialog, [&](Dialog& d) { d.userData = userData; });
    }

    ErrCode SetText(host::DialogHandle dialog, const char* title) override {
        // The result of the text check is handed over instead of being acted on here, so one
        // helper sees both it and the lookup. The assignment needs a title that is not null.
        return ChangeRecord(IsInputText(title), m_.FindDialog(dialog), [&](Dialog& d) { d.title = title; });
    }
    ErrCode GetText(host::DialogHandle dialog, char* title, std::size_t size) override {
        const Dialog* d = m_.FindDialog(dialog);
        return d == nullptr ? kStaleHandleErr : host::CopyTextOut(d->title, title, size);
    }
    ErrCode GetBoundsRect(host::DialogHandle dialog, host::PixelRect* rect) override {
        return ReadRecord(m_.FindDialog(dialog), rect, [](Dialog& d) { return d.bounds; });
    }
    ErrCode SetBoundsRect(host::DialogHandle dialog, const host::PixelRect& rect) override {
        return Change(dialog, [&](Dialog& d) {
            d.bounds = rect;
            d.dirty = true;
        });
    }
    ErrCode Show(host::DialogHandle dialog, bool show) override {
        return Change(dialog, [&](Dialog& d) {
            d.visible = show;
            d.dirty = true;
        });
    }
    ErrCode IsVisible(host::DialogHandle dialog, bool* visible) override {
        return ReadRecord(m_.FindDialog(dialog), visible, [](Dialog& d) { return d.visible; });
    }
    ErrCode Invalidate(host::DialogHandle dialog) override {
        return Change(dialog, [](Dialog& d) {
            // The counter adds up requests while the flag merges them: three calls add 3 to
            // redrawRequests but leave one set flag.
            ++d.redrawRequests;
            d.dirty = true;
        });
    }
    ErrCode SetTabIcons(host::DialogHandle dialog, host::IconHandle normal, host::IconHandle selected) override {
        return Change(dialog, [&](Dialog& d) {
            d.tabIcon = normal;
            d.tabIconSelected = selected;
        });
    }

private:
    // A change that takes no argument to check.
    template <typename F>
    ErrCode Change(host::DialogHandle dialog, F&& change) {
        return ChangeRecord(true, m_.FindDialog(dialog), change);
    }

    Impl& m_;
};

// Stores and reads back the docking group and code of a dialog. Both live in the dialog's record,
// so they last as long as the dialog does.
class GroupSuiteImpl final : public host::DialogGroupSuite {
public:
    explicit GroupSuiteImpl(Impl& model) : m_(model) {}

    ErrCode SetDialogGroupInfo(host::DialogHandle dialog, const char* group, std::int32_t dockCode) override {
        return ChangeRecord(IsInputText(group), m_.FindDialog(dialog), [&](Dialog& d) {
            d.dockGroup = group;
            d.dockCode = dockCode;
        });
    }
    // Either output may be null (a null group with size 0) to read only the other; not both.
    ErrCode GetDialogGroupInfo(host::DialogHandle dialog, char* group, std::size_t size,
                               std::int32_t* dockCode) override {
        const Dialog* d = m_.FindDialog(dialog);
        if (d == nullptr) return kStaleHandleErr;
        // A buffer of size 0 is refused because it has no room even for the terminator. Both
        // outputs are judged before either is written, so a refused call changes nothing.
        if ((group == nullptr && dockCode == nullptr) || (group != nullptr && size == 0)) return kBadParameterErr;
        if (group != nullptr) host::CopyUtf8(group, size, d->dockGroup);
        if (dockCode != nullptr) *dockCode = d->dockCode;
        return kNoErr;
    }

private:
    Impl& m_;
};

}  // namespace

// The caller owns the suite, but the suite only refers to the model, so the model must outlive it.
// The same holds for the group suite below.
std::unique_ptr<host::DialogSuite> MakeDialogSuite(Impl& model) { return std::make_unique<DialogSuiteImpl>(model); }

std::unique_ptr<host::DialogGroupSuite> MakeDialogGroupSuite(Impl& model) {
    return std::make_unique<GroupSuiteImpl>(model);
}

}  // namespace emu
