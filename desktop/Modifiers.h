// The keys a person holds, as the host's tools and trackers hear them. Shift, Alt (the option
// key) and Control are themselves; the command key is the Meta key (the "Windows" or "Super" key).
#pragma once

#include <QtCore/qnamespace.h>

#include <cstdint>

namespace desk {

// host::ModifierKeys bits, for tool messages.
std::uint16_t ToolModifiers(Qt::KeyboardModifiers keys);
// host::TrackModifier bits, for dialog trackers.
std::uint32_t TrackModifiers(Qt::KeyboardModifiers keys);

}  // namespace desk
