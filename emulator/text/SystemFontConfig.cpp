/*
 * Builds a fontconfig configuration step by step, dropping it if a step fails, and installs the
 * first result process-wide.
 */
#include "text/SystemFontConfig.h"

#include <mutex>

namespace emu {

namespace {

bool NamesACacheFolder(FcConfig* config) {
    FcStrList* folders = FcConfigGetCacheDirs(config);
    if (folders == nullptr) return false;
    const bool some = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return some;
}

}  // namespace

std::filesystem::path FontConfigFolder() { return ZIDEDE_FONTCONFIG_FOLDER; }

FcConfig* LoadFontConfig() {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return nullptr;
    // The order matters: the cache folders are known only once the files are parsed, and building
    // the fonts uses those caches.
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) != FcTrue || !NamesACacheFolder(config) ||
        FcConfigBuildFonts(config) != FcTrue) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

FcConfig* ReferenceSystemFontConfig() {
    static std::once_flag once;
    // Concurrent first callers wait here, so none reaches the reference below before the
    // configuration is installed.
    std::call_once(once, [] {
        if (FcConfig* config = LoadFontConfig()) {
            FcConfigSetCurrent(config);  // which takes its own reference
            FcConfigDestroy(config);
        }
    });
    // Null stands for the current configuration, which fontconfig initialises itself if none was
    // set above.
    return FcConfigReference(nullptr);
}

}  // namespace emu
