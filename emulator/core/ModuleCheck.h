// Whether a file may be handed to the dynamic loader as a plug-in module: a regular file (links
// followed) holding a complete ELF shared object of this host's kind. The loader maps a module
// without reading it whole, so a truncated one would fault at first touch (SIGBUS) instead of
// failing to load; the check reads the headers first.
#pragma once

#include <filesystem>
#include <string>

namespace emu {

// Why `file` cannot be a module of this host, in a few words for a report line ("a folder",
// "truncated: its section header table ends at byte 18230, the file at 9000"); empty when it is
// a regular file whose ELF header has the host's class, data encoding and machine, says shared
// object, and whose header tables and segments lie within the file. Reads the ELF header and the
// program header table only; never blocks on a FIFO. A file that cannot be read (missing, a link
// to nothing, no permission) gives its reason too.
std::string ModuleProblem(const std::filesystem::path& file);

}  // namespace emu
