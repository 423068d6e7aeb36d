/*
 * Both functions translate Qt's held-key flags one bit at a time, so keys held together add up:
 * Shift with Alt gives both bits, and no listed key gives 0. Tools and trackers have separate
 * constants, so the results are not interchangeable.
 */
#include "Modifiers.h"

#include "host/Suites.h"

namespace desk {

std::uint16_t ToolModifiers(Qt::KeyboardModifiers keys) {
    std::uint16_t bits = host::kModifierNone;
    if (keys & Qt::ShiftModifier) bits |= host::kModifierShift;
    if (keys & Qt::AltModifier) bits |= host::kModifierAlt;
    if (keys & Qt::ControlModifier) bits |= host::kModifierControl;
    if (keys & Qt::MetaModifier) bits |= host::kModifierCommand;
    return bits;
}

std::uint32_t TrackModifiers(Qt::KeyboardModifiers keys) {
    std::uint32_t bits = 0;
    if (keys & Qt::ShiftModifier) bits |= host::kTrackShiftModifier;
    if (keys & Qt::AltModifier) bits |= host::kTrackAltModifier;
    if (keys & Qt::ControlModifier) bits |= host::kTrackControlModifier;
    if (keys & Qt::MetaModifier) bits |= host::kTrackCommandModifier;
    return bits;
}

}  // namespace desk
