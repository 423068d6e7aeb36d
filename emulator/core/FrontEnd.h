// What the host core shows the user, and the answers it waits for: alerts, the About box,
// beeps, sounds, web pages, the cursor and redraws. The core and its suites decide; the front
// end shows. The command line host records everything in its journal (Journal.h); a desktop
// front end shows it on screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/BasicServicesSuite.h"
#include "host/HostTypes.h"

namespace emu {

struct LoadedPlugin;

// What the core asks to draw again besides the document's views.
enum class Surface {
    Menus,        // an item was added, or its text, its enabling or its check mark changed
    ToolPalette,  // a tool was added, selected, or its icons changed
    InfoPanel,    // the Info panel's values changed
};

// Every operation is called with inputs the core has checked (valid UTF-8 texts, a plug-in
// that has the resource), only for what it decided to show.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Shows an alert of `kind` with `text`; returns once the user has answered it.
    virtual void Alert(host::AlertKind kind, std::string_view text) = 0;
    // Shows the About box of `plugin` with its two texts; returns once the user has closed it.
    virtual void AboutBox(const LoadedPlugin& plugin, std::string_view text1, std::string_view text2) = 0;
    // Sounds the system's beep.
    virtual void Beep() = 0;
    // Starts `plugin`'s sound resource `id` without waiting for its end.
    virtual void PlaySound(const LoadedPlugin& plugin, std::int32_t id) = 0;
    // Opens an http or https page in the user's browser.
    virtual void OpenUrl(std::string_view url) = 0;
    // `plugin`'s cursor resource `id` becomes the current cursor.
    virtual void SetCursor(const LoadedPlugin& plugin, std::int32_t id) = 0;
    // `view`, a live view of the document in front, is to be drawn again, annotations included.
    virtual void RedrawView(host::ViewHandle view) = 0;
    // `surface` is to be drawn again.
    virtual void Redraw(Surface surface) = 0;
};

}  // namespace emu
