// Where the hosts, command line and desktop, look for their plug-in modules when the command line
// names no folder: so that a build folder, an installed copy and a moved one each find their own.
#pragma once

#include <filesystem>

namespace emu {

// The environment variable that names the plug-ins folder.
inline constexpr const char* kPluginsVariable = "ZIDEDE_PLUGINS";
// The installed plug-ins folder from the installed program's folder ("../lib/zidede-host/plugins").
inline constexpr const char* kInstalledPluginsFolder = ZIDEDE_PLUGINS_FROM_PROGRAM;

// The plug-ins folder for a program at `program` (an absolute path to the executable):
// $ZIDEDE_PLUGINS when it is set and not empty; else `plugins` beside the program when that is a
// folder (a build folder); else the installed folder, found from the program's own folder
// (kInstalledPluginsFolder). Never empty; the folder
// answered may not exist, which the host then reports.
std::filesystem::path DefaultPluginsFolder(const std::filesystem::path& program);

// This process's executable, absolute; empty when the system does not say.
std::filesystem::path RunningProgram();

}  // namespace emu
