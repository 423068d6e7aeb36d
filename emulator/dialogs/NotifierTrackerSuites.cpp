// The Dialog Notifier Suite and the Tracker Suite over the records that live for the length of
// a notification or a tracked event.
#include "dialogs/SuiteAdaptors.h"
#include "dialogs/SuiteChecks.h"

namespace emu {

namespace {

using host::ErrCode;
using Impl = DialogManager::Impl;

// Answers from the record that NotifyItem or NotifyDialog keeps for the length of its call, so a
// handle kept by the plug-in beyond that is no longer found.
class NotifierSuiteImpl final : public host::DialogNotifierSuite {
public:
    explicit NotifierSuiteImpl(Impl& model) : m_(model) {}

    bool IsNotifierType(host::DialogNotifier notifier, const char* type) override {
        const NotifierRecord* n = m_.FindNotifier(notifier);
        // A bool leaves no room for an error code, so a stale handle and a null type both give
        // false.
        return n != nullptr && type != nullptr && n->kind == type;
    }
    // kNotFoundErr for a notification of the dialog itself, which concerns no item.
    ErrCode GetItem(host::DialogNotifier notifier, host::ItemHandle* item) override {
        const NotifierRecord* n = m_.FindNotifier(notifier);
        if (n == nullptr) return host::kStaleHandleErr;
        if (item == nullptr) return host::kBadParameterErr;
        // `*item` is left untouched in this case.
        if (n->item == 0) return host::kNotFoundErr;
        *item = HandleOfNumber<host::ItemHandle>(n->item);
        return host::kNoErr;
    }
    ErrCode GetDialog(host::DialogNotifier notifier, host::DialogHandle* dialog) override {
        // Needs no test for 0, since item and dialog notifications both record a dialog.
        return ReadRecord(m_.FindNotifier(notifier), dialog,
                          [](NotifierRecord& n) { return HandleOfNumber<host::DialogHandle>(n.dialog); });
    }

private:
    Impl& m_;
};

// Reads a snapshot of one mouse event made by TrackerFor; each event of a gesture has its own
// record and handle.
class TrackerSuiteImpl final : public host::TrackerSuite {
public:
    explicit TrackerSuiteImpl(Impl& model) : m_(model) {}

    ErrCode GetAction(host::Tracker tracker, host::TrackAction* action) override {
        return ReadRecord(m_.FindTracker(tracker), action, [](TrackerRecord& t) { return t.action; });
    }
    ErrCode GetMouseState(host::Tracker tracker, host::TrackMouseState* state) override {
        return ReadRecord(m_.FindTracker(tracker), state, [](TrackerRecord& t) { return t.state; });
    }
    ErrCode GetPoint(host::Tracker tracker, host::PixelPoint* point) override {
        // The default tracking compares this point with a local rectangle, so (0, 0) is the
        // top-left corner of the tracked item or dialog.
        return ReadRecord(m_.FindTracker(tracker), point, [](TrackerRecord& t) { return t.point; });
    }
    bool TestModifiers(host::Tracker tracker, std::uint32_t mask) override {
        const TrackerRecord* t = m_.FindTracker(tracker);
        // All bits of the mask must be set: mask 6 with modifiers 2 gives false. A mask of 0 gives
        // true for any live tracker.
        return t != nullptr && (t->modifiers & mask) == mask;
    }

private:
    Impl& m_;
};

}  // namespace

std::unique_ptr<host::DialogNotifierSuite> MakeNotifierSuite(Impl& model) {
    return std::make_unique<NotifierSuiteImpl>(model);
}

// The suite keeps a reference to `model`, which must outlive it.
std::unique_ptr<host::TrackerSuite> MakeTrackerSuite(Impl& model) { return std::make_unique<TrackerSuiteImpl>(model); }

}  // namespace emu
