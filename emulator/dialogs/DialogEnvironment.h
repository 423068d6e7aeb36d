// What the dialog manager asks of the rest of the host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostTypes.h"

namespace emu {

class DialogEnvironment {
public:
    virtual ~DialogEnvironment() = default;
    // The size of the plug-in's dialog window resource; false when it has none.
    virtual bool DialogWindowSize(host::PluginRef plugin, std::int32_t resourceId, std::int32_t* width,
                                  std::int32_t* height) = 0;
    // The texts of the plug-in's menu resource, in order; "-" is a separator.
    virtual bool MenuResource(host::PluginRef plugin, std::int32_t menuId, std::vector<std::string>* entries) = 0;
    // The width in pixels of `text` in a dialog font (host::DialogFont).
    virtual std::int32_t TextWidth(std::int32_t font, std::string_view text) = 0;
    // The main screen, on which new dialogs are centred.
    virtual host::PixelRect ScreenRect() = 0;
};

}  // namespace emu
