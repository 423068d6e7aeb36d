// The List Suite and the Entry Suite over the lists of the model's items. A negative index is a
// bad argument; an index past the end of the list is a fault of the list's state, checked last.
#include <vector>

#include "dialogs/SuiteAdaptors.h"
#include "dialogs/SuiteChecks.h"

namespace emu {

namespace {

using host::ErrCode;
using host::kBadParameterErr;
using host::kNoErr;
using host::kOutOfRangeErr;
using host::kStaleHandleErr;
using Impl = DialogManager::Impl;

// InsertEntry's index that appends.
constexpr std::int32_t kAppendIndex = -1;

// The cast turns a negative index into a huge number, so callers reject negative ones themselves
// before asking.
bool IsPast(std::int32_t index, std::size_t size) { return static_cast<std::size_t>(index) >= size; }

class ListSuiteImpl final : public host::ListSuite {
public:
    explicit ListSuiteImpl(Impl& model) : m_(model) {}

    ErrCode SetMenuID(host::ListHandle list, std::int32_t menuResourceId, std::int32_t firstId) override {
        Item* i = m_.FindList(list);
        if (i == nullptr) return kStaleHandleErr;
        const Dialog* d = m_.FindDialog(i->dialog);
        std::vector<std::string> texts;
        // The texts are fetched before the list is cleared, so a failed lookup leaves the old
        // entries in place. The menu is looked up in the plug-in that owns the item's dialog.
        if (d == nullptr || !m_.env.MenuResource(d->plugin, menuResourceId, &texts)) return host::kNotFoundErr;
        m_.ClearEntries(*i);
        for (std::size_t k = 0; k < texts.size(); ++k) {
            // The size is read again in each round, so every entry is appended. The reference is
            // used only until the next insertion.
            Entry& entry = m_.InsertEntry(*i, i->entries.size());
            // Separators use up a number too: with firstId 10 and the texts "A", "-", "B", the
            // entry "B" gets 12.
            entry.number = firstId + static_cast<std::int32_t>(k);
            entry.separator = texts[k] == "-";
            if (!entry.separator) entry.text = texts[k];
        }
        return kNoErr;
    }
    ErrCode NumberOfEntries(host::ListHandle list, std::int32_t* count) override {
        return ReadRecord(m_.FindList(list), count,
                          [](Item& i) { return static_cast<std::int32_t>(i.entries.size()); });
    }
    // Searches by the entry's number, not its position. Numbers need not be unique, as SetID
    // accepts any, and the first match in list order wins. Without a match `*entry` is left
    // untouched.
    ErrCode GetEntry(host::ListHandle list, std::int32_t entryId, host::EntryHandle* entry) override {
        const Item* i = m_.FindList(list);
        if (i == nullptr) return kStaleHandleErr;
        if (entry == nullptr) return kBadParameterErr;
        for (const Entry& e : i->entries) {
            if (e.number == entryId) {
                *entry = HandleOfNumber<host::EntryHandle>(e.id);
                return kNoErr;
            }
        }
        return host::kNotFoundErr;
    }
    ErrCode IndexEntry(host::ListHandle list, std::int32_t index, host::EntryHandle* entry) override {
        // Tested before the handle is looked up, so a negative index on a stale list gives
        // kOutOfRangeErr, not kStaleHandleErr.
        if (index < 0) return kOutOfRangeErr;
        const Item* i = m_.FindList(list);
        if (i == nullptr) return kStaleHandleErr;
        if (entry == nullptr) return kBadParameterErr;
        if (IsPast(index, i->entries.size())) return kOutOfRangeErr;
        *entry = HandleOfNumber<host::EntryHandle>(i->entries[static_cast<std::size_t>(index)].id);
        return kNoErr;
    }
    ErrCode GetActiveEntry(host::ListHandle list, host::EntryHandle* entry) override {
        return ReadRecord(m_.FindList(list), entry, [&](Item& i) {
            const std::size_t active = m_.ActiveEntry(i);
            // A list with nothing selected is answered with a null handle, not with an error code
            // of its own.
            return active != kNoEntry ? HandleOfNumber<host::EntryHandle>(i.entries[active].id) : nullptr;
        });
    }
    ErrCode InsertEntry(host::ListHandle list, std::int32_t index, host::EntryHandle* entry) override {
        if (index < kAppendIndex) return kOutOfRangeErr;
        Item* i = m_.FindList(list);
        if (i == nullptr) return kStaleHandleErr;
        if (entry == nullptr) return kBadParameterErr;
        // -1 is turned into the current size, so appending and inserting at the end take the same
        // path.
        const std::size_t at = index == kAppendIndex ? i->entries.size() : static_cast<std::size_t>(index);
        // Unlike IsPast, this accepts an index equal to the size: a list of three entries takes 0
        // to 3, where 3 appends.
        if (at > i->entries.size()) return kOutOfRangeErr;
        *entry = HandleOfNumber<host::EntryHandle>(m_.InsertEntry(*i, at).id);
        return kNoErr;
    }
    ErrCode RemoveEntry(host::ListHandle list, std::int32_t index) override {
        // -1 has no special meaning here, unlike in InsertEntry, and is refused with the other
        // negative indexes.
        if (index < 0) return kOutOfRangeErr;
        Item* i = m_.FindList(list);
        if (i == nullptr) return kStaleHandleErr;
        if (IsPast(index, i->entries.size())) return kOutOfRangeErr;
        // The model also drops the entry's id from its lookup, so handles to the removed entry no
        // longer lead to this list.
        m_.RemoveEntry(*i, static_cast<std::size_t>(index));
        return kNoErr;
    }
    // A list and its item share one Item record but carry separate ids, `list` and `id`. This call
    // goes from the first to the second, and the Entry Suite's GetList gives the first.
    ErrCode GetItem(host::ListHandle list, host::ItemHandle* item) override {
        return ReadRecord(m_.FindList(list), item, [](Item& i) { return HandleOfNumber<host::ItemHandle>(i.id); });
    }

private:
    // The suite holds the model by reference, so the model must outlive it.
    Impl& m_;
};

// An entry with the item whose list holds it and its position there.
struct EntryPlace {
    // Null means the handle was not found; `item` and `index` have no meaning then.
    Entry* entry = nullptr;
    Item* item = nullptr;
    std::size_t index = 0;
};

// Resolves the handle afresh on each call. Setters go through Change, which marks the item dirty,
// and most getters go through Read. No position is kept between calls, because entries may be
// inserted or removed in between.
class EntrySuiteImpl final : public host::EntrySuite {
public:
    explicit EntrySuiteImpl(Impl& model) : m_(model) {}

    ErrCode SetText(host::EntryHandle entry, const char* text) override {
        // The text is judged before Change runs and the verdict is passed as `valid`. Only the
        // entry's text changes: a spin-edit popup does not match its entries against its value
        // again until SyncFromValue next runs.
        return Change(entry, IsInputText(text), [&](EntryPlace& at) { at.entry->text = text; });
    }
    ErrCode GetText(host::EntryHandle entry, char* text, std::size_t size) override {
        // Does not use Read, since the result is copied into a caller's buffer of limited size and
        // not assigned through a pointer.
        const Entry* e = m_.FindEntry(entry);
        return e == nullptr ? kStaleHandleErr : host::CopyTextOut(e->text, text, size);
    }
    ErrCode SetID(host::EntryHandle entry, std::int32_t entryId) override {
        // No check for duplicates: if two entries share a number, the List Suite's GetEntry finds
        // only the first.
        return Change(entry, true, [&](EntryPlace& at) { at.entry->number = entryId; });
    }
    ErrCode GetID(host::EntryHandle entry, std::int32_t* entryId) override {
        return Read(entry, entryId, [](EntryPlace& at) { return at.entry->number; });
    }
    ErrCode GetIndex(host::EntryHandle entry, std::int32_t* index) override {
        // The position at the time of the call; inserting or removing an earlier entry shifts it.
        return Read(entry, index, [](EntryPlace& at) { return static_cast<std::int32_t>(at.index); });
    }
    ErrCode Select(host::EntryHandle entry, bool selected) override {
        // Goes through the model and does not set the flag directly, because selecting must also
        // clear the other entries and may move the item's value.
        return Change(entry, true, [&](EntryPlace& at) { m_.SelectEntry(*at.item, at.index, selected); });
    }
    ErrCode IsSelected(host::EntryHandle entry, bool* selected) override {
        return Read(entry, selected, [](EntryPlace& at) { return at.entry->selected; });
    }
    ErrCode Check(host::EntryHandle entry, bool checked) override {
        return Change(entry, true, [&](EntryPlace& at) { at.entry->checked = checked; });
    }
    ErrCode IsChecked(host::EntryHandle entry, bool* checked) override {
        return Read(entry, checked, [](EntryPlace& at) { return at.entry->checked; });
    }
    ErrCode Enable(host::EntryHandle entry, bool enabled) override {
        return Change(entry, true, [&](EntryPlace& at) { at.entry->enabled = enabled; });
    }
    ErrCode IsEnabled(host::EntryHandle entry, bool* enabled) override {
        return Read(entry, enabled, [](EntryPlace& at) { return at.entry->enabled; });
    }
    ErrCode MakeSeparator(host::EntryHandle entry, bool separator) override {
        // Only the flag changes. The entry keeps its text and number, so clearing the flag later
        // brings them back, and its selection is not touched either.
        return Change(entry, true, [&](EntryPlace& at) { at.entry->separator = separator; });
    }
    ErrCode IsSeparator(host::EntryHandle entry, bool* separator) override {
        return Read(entry, separator, [](EntryPlace& at) { return at.entry->separator; });
    }
    ErrCode GetList(host::EntryHandle entry, host::ListHandle* list) override {
        return Read(entry, list, [](EntryPlace& at) { return HandleOfNumber<host::ListHandle>(at.item->list); });
    }

private:
    // The entry's place; no entry when the handle is stale.
    EntryPlace Find(host::EntryHandle entry) {
        EntryPlace at;
        // FindEntry fills in the item and the index through the pointers. All three parts describe
        // the list as it is now and are meant for this one call.
        at.entry = m_.FindEntry(entry, &at.item, &at.index);
        return at;
    }
    // A change of the entry, when the arguments are `valid`: its item asks for a redraw.
    template <typename F>
    ErrCode Change(host::EntryHandle entry, bool valid, F&& f) {
        EntryPlace at = Find(entry);
        return ChangeRecord(valid, at.entry != nullptr ? &at : nullptr, [&](EntryPlace& place) {
            // The change runs first and the item is marked afterwards, so `f` must leave
            // `place.item` alive. Select marks it in the model as well, which merely sets the same
            // flag twice.
            f(place);
            m_.MarkDirty(*place.item);
        });
    }
    template <typename T, typename F>
    ErrCode Read(host::EntryHandle entry, T* out, F&& f) {
        EntryPlace at = Find(entry);
        // The place is a local, so `f` must return a value or a handle and nothing that points
        // into `at`.
        return ReadRecord(at.entry != nullptr ? &at : nullptr, out, f);
    }

    Impl& m_;
};

}  // namespace

std::unique_ptr<host::ListSuite> MakeListSuite(Impl& model) { return std::make_unique<ListSuiteImpl>(model); }
// Both suites work on the same model, so an entry inserted through the List Suite can be reached
// through the Entry Suite at once.
std::unique_ptr<host::EntrySuite> MakeEntrySuite(Impl& model) { return std::make_unique<EntrySuiteImpl>(model); }

}  // namespace emu
