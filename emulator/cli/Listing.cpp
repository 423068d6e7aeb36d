#include "cli/Listing.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "core/Host.h"
#include "prefs/PreferenceSuiteImpl.h"

namespace emu {

namespace {

// An item type as a person names it: "ADM Picture Push Button Type" is "picture push button".
std::string KindOfType(std::string_view type) {
    constexpr std::string_view kPrefix = "ADM ", kSuffix = " Type";
    if (type.starts_with(kPrefix)) type.remove_prefix(kPrefix.size());
    if (type.ends_with(kSuffix)) type.remove_suffix(kSuffix.size());
    std::string kind(type);
    // The cast matters because tolower is undefined for a negative char other than EOF.
    for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return kind;
}

void PrintMenus(Host& host, std::ostream& out) {
    // Comes before the loop, so that the texts and enabled states are read after the update.
    host.UpdateMenus();
    for (const MenuItem& item : host.MenuItems()) out << item.text << (item.enabled ? "" : "\t(disabled)") << '\n';
}

void PrintTools(Host& host, std::ostream& out) {
    for (const Tool& tool : host.Tools()) out << tool.title << '\t' << tool.tooltip << '\n';
}

void PrintPanel(Host& host, std::ostream& out) {
    const host::DialogHandle panel = host.Dialogs().LastFloating();
    if (panel == nullptr) return;
    std::vector<ItemState> items = host.Dialogs().Inspect(panel)->items;
    std::sort(items.begin(), items.end(), [](const ItemState& a, const ItemState& b) { return a.number < b.number; });
    const ItemState* menu = nullptr;
    for (const ItemState& item : items) {
        // Set aside so its entries come after the numbered items; the pointer stays good because
        // the sort is already done.
        if (item.number == host::kDialogMenuItem) {
            menu = &item;
            continue;
        }
        out << item.number << '\t' << KindOfType(item.type) << '\t' << (item.tooltip.empty() ? item.text : item.tooltip)
            << '\n';
    }
    if (menu == nullptr) return;
    for (const EntryState& entry : menu->entries)
        if (!entry.separator) out << "menu " << entry.number << '\t' << entry.text << '\n';
}

}  // namespace

bool PrintListing(Host& host, std::string_view what, std::ostream& out) {
    // The positions in kListings are tied to these printers, so reordering that list would change
    // what each name prints.
    if (what == kListings[0])
        PrintMenus(host, out);
    else if (what == kListings[1])
        PrintTools(host, out);
    else if (what == kListings[2])
        PrintPanel(host, out);
    else
        return false;
    return true;
}

bool ListWithoutWriting(const HostOptions& options, std::string_view what, std::ostream& out) {
    if (std::find(std::begin(kListings), std::end(kListings), what) == std::end(kListings)) return false;
    // The plug-ins' preferences go to a copy of the host's store, never written; the host's own
    // store stays unchanged, so it writes nothing either. Both outlive the host, which they serve.
    std::optional<PreferenceStore> inMemory;
    std::optional<PreferenceSuiteImpl> suite;
    // Nor does it keep a record of the font names.
    HostOptions reading = options;
    reading.fontNamesFile.clear();
    auto core = std::make_unique<Host>(reading);
    inMemory.emplace(core->Preferences());
    suite.emplace(*inMemory);
    core->Suites().Offer<host::PreferenceSuite>(&*suite);
    core->Launch();
    PrintListing(*core, what, out);
    core->Quit();
    return true;
}

}  // namespace emu
