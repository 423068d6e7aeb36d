#include "core/PluginsFolder.h"

#include <cstdlib>
#include <system_error>

namespace emu {

namespace {

// The build folder's plug-ins, beside the host.
constexpr const char* kBuildPlugins = "plugins";

}  // namespace

std::filesystem::path DefaultPluginsFolder(const std::filesystem::path& program) {
    const char* named = std::getenv(kPluginsVariable);
    if (named != nullptr && *named != '\0') return named;
    const std::filesystem::path folder = program.parent_path();
    std::error_code ignored;
    if (std::filesystem::is_directory(folder / kBuildPlugins, ignored)) return folder / kBuildPlugins;
    return (folder / kInstalledPluginsFolder).lexically_normal();
}

std::filesystem::path RunningProgram() {
    std::error_code failed;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : program;
}

}  // namespace emu
