// The JSON dump of a session: the document, the host's journal, the panel and the preferences.
// Its fields are documented in docs/dump.md.
#pragma once

#include <string>

namespace emu {

class Host;

std::string DumpSession(Host& host);

}  // namespace emu
