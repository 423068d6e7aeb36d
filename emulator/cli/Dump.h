// The JSON dump of a session: the document, the host's journal, the panel, the modal dialog in
// front and the preferences. Its fields are documented in docs/dump.md.
#pragma once

#include <filesystem>
#include <string>

namespace emu {

class Host;

// The dump's first two fields. The version rises when a field changes its meaning or type or goes
// away; new fields come without a new version.
inline constexpr const char* kDumpFormat = "zidede-host dump";
inline constexpr int kDumpVersion = 1;

// The dump of `host` as it is now; "dialog" is null unless a modal dialog runs.
std::string DumpSession(Host& host);

// Writes DumpSession(host) to `file` whole or not at all, streamed in pieces (the document is never
// held as one JSON tree, nor as one text); false with *error saying why, naming the file.
bool WriteDump(Host& host, const std::filesystem::path& file, std::string* error);

}  // namespace emu
