// The host's own tools the desktop carries out itself, by title, beside the Selection Tool that
// the core carries out (core/SelectionTool.h).
#pragma once

#include "core/Host.h"
#include "core/SelectionTool.h"

namespace desk {

inline constexpr const char* kHandToolTitle = "Hand Tool";  // drags scroll the view
inline constexpr const char* kZoomToolTitle = "Zoom Tool";  // a click zooms in, with Alt out

// True when `number` is the host's own tool of that title (a plug-in's tool of the same title is not).
inline bool IsHostTool(emu::Host& host, std::int32_t number, const char* title) {
    const auto& tools = host.Tools();
    return number >= 0 && static_cast<std::size_t>(number) < tools.size() &&
           tools[static_cast<std::size_t>(number)].plugin == nullptr &&
           tools[static_cast<std::size_t>(number)].title == title;
}

}  // namespace desk
