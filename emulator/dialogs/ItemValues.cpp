// An item's value, its text and its list: a value held to the bounds, the text and the selected
// entry that follow it, and the entries themselves.
#include <algorithm>
#include <cmath>

#include "dialogs/DialogModel.h"
#include "dialogs/Units.h"

namespace emu {

namespace {

// How near an entry's number must be to a spin-edit popup's value to be the selected one, relative
// to the value (and absolute below 1).
constexpr float kEntryValueTolerance = 1e-4f;

}  // namespace

// The flag is set only for kinds that can show a number; for other kinds the call changes nothing.
void MakeNumeric(Item& item) {
    if (CanShowNumber(item.kind)) item.numeric = true;
}

// Both spin-edit kinds count as numeric without the flag; other kinds need it. The answer decides
// whether SyncFromValue rewrites the text and whether SetText tries to parse it.
bool ShowsValueAsText(const Item& item) {
    return item.kind == ItemKind::SpinEdit || item.kind == ItemKind::SpinEditPopup ||
           (item.numeric && CanShowNumber(item.kind));
}

void DialogManager::Impl::MarkDirty(Item& item) { item.dirty = true; }

void DialogManager::Impl::SetValue(Item& item, float value) {
    // NaN passes through std::clamp unchanged and has no defined result in std::lround, so it is
    // dropped while the old value still stands.
    if (std::isnan(value)) return;
    // std::clamp requires minimum <= maximum. With bounds 0 to 100, a value of 250 is stored as
    // 100, and the text made from it shows the stored number.
    item.value = std::clamp(value, item.minimum, item.maximum);
    item.editing = false;
    SyncFromValue(item);
    MarkDirty(item);
}

void DialogManager::Impl::SyncFromValue(Item& item) {
    if (ShowsValueAsText(item)) {
        item.text = ValueToText(item.value, item.units, item.decimals);
        item.selectionStart = item.selectionEnd = item.text.size();
    }
    if (item.kind == ItemKind::SpinEditPopup) {
        // For a value of 500 the tolerance is 0.05, and for 0.2 it is 0.0001. It lets an entry
        // reading 33.333 match a value of 33.33333.
        const float tolerance = kEntryValueTolerance * std::max(1.0f, std::fabs(item.value));
        bool found = false;  // single choice: the first match only
        for (Entry& entry : item.entries) {
            float entryValue = 0;
            // The assignment also clears earlier selections, so the loop must visit every entry
            // even after a match.
            entry.selected = !found && !entry.separator && TextToValue(entry.text, item.units, &entryValue) &&
                             std::fabs(entryValue - item.value) <= tolerance;
            found = found || entry.selected;
        }
    } else if (IndexValued(item.kind)) {
        // Rounds to the nearest index, so 1.6 selects entry 2. A negative index or one past the
        // end leaves no entry selected.
        const long index = std::lround(item.value);
        for (std::size_t i = 0; i < item.entries.size(); ++i)
            item.entries[i].selected = index >= 0 && static_cast<std::size_t>(index) == i;
    }
}

void DialogManager::Impl::SetText(Item& item, std::string text) {
    float value = 0;
    // Text that parses goes through SetValue, so it comes back clamped and reformatted. Text that
    // does not parse is kept as typed, and the value stays as it was.
    if (ShowsValueAsText(item) && TextToValue(text, item.units, &value)) {
        SetValue(item, value);
        return;
    }
    item.text = std::move(text);
    item.selectionStart = item.selectionEnd = item.text.size();
    item.editing = false;
    MarkDirty(item);
}

std::string DialogManager::Impl::TextOf(const Item& item) const {
    if (IndexValued(item.kind)) {
        const std::size_t active = ActiveEntry(item);
        if (active != kNoEntry) return item.entries[active].text;
    }
    return item.text;
}

// `index` may equal the list's size, which appends; the caller checks the range. The returned
// reference points into the item's list, so use it before the next insertion or removal.
Entry& DialogManager::Impl::InsertEntry(Item& item, std::size_t index) {
    Entry entry;
    entry.id = NewId();
    entries.emplace(entry.id, item.id);
    MarkDirty(item);
    return *item.entries.insert(item.entries.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
}

void DialogManager::Impl::RemoveEntry(Item& item, std::size_t index) {
    // The id is read from the entry, so this must come before the entry itself is erased.
    entries.erase(item.entries[index].id);
    item.entries.erase(item.entries.begin() + static_cast<std::ptrdiff_t>(index));
    MarkDirty(item);
}

void DialogManager::Impl::ClearEntries(Item& item) {
    for (const Entry& entry : item.entries) entries.erase(entry.id);
    item.entries.clear();
    MarkDirty(item);
}

// Selecting clears the other entries first and, for index-valued kinds, moves the value along.
// Deselecting touches only this entry and leaves the value alone.
void DialogManager::Impl::SelectEntry(Item& item, std::size_t index, bool selected) {
    if (selected)
        for (Entry& other : item.entries) other.selected = false;
    item.entries[index].selected = selected;
    if (selected && IndexValued(item.kind)) item.value = static_cast<float>(index);
    MarkDirty(item);
}

std::size_t DialogManager::Impl::ActiveEntry(const Item& item) const {
    for (std::size_t i = 0; i < item.entries.size(); ++i)
        if (item.entries[i].selected) return i;
    return kNoEntry;
}

}  // namespace emu
