// Lists of entries (popups, menus) and their entries.
#pragma once

#include "HostTypes.h"

namespace host {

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

}  // namespace host
