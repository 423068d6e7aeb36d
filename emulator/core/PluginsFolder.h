// Where the hosts, command line and desktop, look for their plug-in modules when the command line
// names no folder: so that a build folder, an installed copy and a moved one each find their own.
#pragma once

#include <filesystem>
#include <string>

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

// Why `folder` cannot be the plug-ins folder, as "FOLDER: why" (it is missing, not a folder, or
// cannot be read); empty when it can. A host run on such a folder would run without plug-ins.
std::string PluginsFolderError(const std::filesystem::path& folder);

// True when `folder` holds no file named like a plug-in module (*.so); false when it cannot be read.
bool HoldsNoPlugin(const std::filesystem::path& folder);

// This process's executable, absolute; empty when the system does not say.
std::filesystem::path RunningProgram();

}  // namespace emu
