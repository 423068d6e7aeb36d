// Icons: the plug-in's icon resources.
#pragma once

#include "HostTypes.h"

namespace host {

enum IconType : std::int32_t {
    kPictureIcon = 1,
    kUnknownIcon = 7,  // the resource could not be loaded
};

class IconSuite {
public:
    static constexpr const char* kName = "Icon Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~IconSuite() = default;

    // Always answers a handle; an icon whose resource is missing has the type kUnknownIcon.
    virtual ErrCode GetFromResource(PluginRef plugin, std::int32_t iconId, IconHandle* icon) = 0;
    virtual ErrCode GetType(IconHandle icon, IconType* type) = 0;
    virtual ErrCode GetSize(IconHandle icon, std::int32_t* width, std::int32_t* height) = 0;
};

}  // namespace host
