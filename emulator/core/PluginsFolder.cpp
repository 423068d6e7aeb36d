/*
 * Settles the plug-ins folder by trying candidates in order, and probes a folder through error
 * codes, so a missing or unreadable one becomes an answer instead of a filesystem exception.
 */
#include "core/PluginsFolder.h"

#include <cstdlib>
#include <system_error>

namespace emu {

namespace {

// The build folder's plug-ins, beside the host.
constexpr const char* kBuildPlugins = "plugins";
// What a plug-in module's file name ends in, as the host loads them.
constexpr const char* kModuleExtension = ".so";

}  // namespace

std::filesystem::path DefaultPluginsFolder(const std::filesystem::path& program) {
    const char* named = std::getenv(kPluginsVariable);
    if (named != nullptr && *named != '\0') return named;
    const std::filesystem::path folder = program.parent_path();
    std::error_code ignored;
    // A failed lookup counts as "not a folder" and falls through to the installed one.
    if (std::filesystem::is_directory(folder / kBuildPlugins, ignored)) return folder / kBuildPlugins;
    // Folds the ".." by text alone: /opt/bin with ../lib/x gives /opt/lib/x, whether or not it
    // exists.
    return (folder / kInstalledPluginsFolder).lexically_normal();
}

std::string PluginsFolderError(const std::filesystem::path& folder) {
    std::error_code failed;
    // Opening the folder is the whole test; its entries don't matter.
    std::filesystem::directory_iterator entries(folder, failed);
    if (!failed) return {};
    return folder.string() + ": cannot read the plug-ins folder (" + failed.message() + ")";
}

bool HoldsNoPlugin(const std::filesystem::path& folder) {
    std::error_code failed;
    for (std::filesystem::directory_iterator entry(folder, failed), end; !failed && entry != end;
         entry.increment(failed))
        if (entry->path().extension() == kModuleExtension) return false;
    // An empty folder gives true, a listing that broke off false.
    return !failed;
}

std::filesystem::path RunningProgram() {
    std::error_code failed;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : program;
}

}  // namespace emu
