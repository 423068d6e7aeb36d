/*
 * Turns front-end calls into records in the journal: lists grow in call order, beeps are counted
 * and the cursor is overwritten.
 */
#include "core/Journal.h"

#include "core/Host.h"

namespace emu {

void JournalFrontEnd::Alert(host::AlertKind kind, std::string_view text) {
    // The text is copied, since the caller's may be gone by the time the journal is read.
    journal_.alerts.push_back({kind, std::string(text)});
}

void JournalFrontEnd::AboutBox(const LoadedPlugin& plugin, std::string_view text1, std::string_view text2) {
    journal_.aboutBoxes.push_back({plugin.name, std::string(text1), std::string(text2)});
}

void JournalFrontEnd::Beep() { ++journal_.beeps; }

void JournalFrontEnd::PlaySound(const LoadedPlugin&, std::int32_t id) { journal_.sounds.push_back(id); }

void JournalFrontEnd::OpenUrl(std::string_view url) { journal_.urls.emplace_back(url); }

void JournalFrontEnd::SetCursor(const LoadedPlugin& plugin, std::int32_t id) { journal_.cursor = {plugin.name, id}; }

}  // namespace emu
