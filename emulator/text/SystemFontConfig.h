// fontconfig's configuration of the system and the user, loaded once in a process as fontconfig's
// own initialisation loads it, without its read of every rule-set template it ships.
#pragma once

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace emu {

// fontconfig's own configuration folder, where it looks for a file named without a folder after
// FONTCONFIG_PATH's folders: the one the installed fontconfig declares (its pkg-config confdir,
// taken at build time). Never empty.
std::filesystem::path FontConfigFolder();

// A new configuration as fontconfig's initialisation loads it: the file FONTCONFIG_FILE names
// (else fonts.conf) under FONTCONFIG_PATH and the sysroot, with every file it includes (the
// system's conf.d, the user's own), its fonts built. That initialisation also parses each template
// of its template folder, whether included or not, only to describe the rule sets for listing
// tools: that costs more than the configuration itself, and is left out. Null when it cannot be
// loaded as such: the files fail (fontconfig's initialisation then falls back to a built-in
// configuration) or name no cache folder (it then adds its own). The caller owns it.
FcConfig* LoadFontConfig();

// The system's configuration: the first call loads it (LoadFontConfig) and makes it fontconfig's
// current configuration, else leaves it to fontconfig's own initialisation. A new reference each
// call (release it with FcConfigDestroy); null only when fontconfig has no configuration at all.
FcConfig* ReferenceSystemFontConfig();

}  // namespace emu
