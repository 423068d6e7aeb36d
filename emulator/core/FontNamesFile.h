// The record of the installed fonts' names a host keeps between runs in its cache folder
// (text/FontNamesRecord.h): read at its start, written when it listed the fonts anew.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "text/FontCatalogue.h"

namespace emu {

// Offers `fonts` the names of the record in `file` while its sources are as they were, and
// answers them. Nullopt, offering nothing, for an empty path, fonts already listed or offered
// names, or a missing, unreadable, oversized or stale record; for the last `fonts` keep the record
// of their listing (KeepRecord) for RecordFontNames.
std::optional<std::vector<std::string>> OfferRecordedFontNames(const FontCatalogue& fonts,
                                                               const std::filesystem::path& file);

// Writes the record `fonts` kept of their listing to `file` (its folder made) when they listed the
// fonts and none was `offered`; removes the record when names were offered and the listing gave
// others. Nothing for an empty path. A record that cannot be written is left as it was: the next
// run lists the fonts again.
void RecordFontNames(const FontCatalogue& fonts, const std::filesystem::path& file,
                     const std::optional<std::vector<std::string>>& offered);

}  // namespace emu
