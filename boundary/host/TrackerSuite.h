// Trackers: the mouse and keys while an item or a dialog is tracked.
#pragma once

#include "HostTypes.h"

namespace host {

enum TrackAction : std::int32_t {
    kTrackNoAction = 0,
    kTrackMouseMoveAction = 1,
    kTrackButtonPressedAction = 2,
    kTrackButtonReleasedAction = 3,
    kTrackMouseDragAction = 4,
    kTrackKeyAction = 5,
};

enum TrackMouseState : std::int32_t { kMouseButtonUp = 0, kMouseButtonDown = 1 };

// Modifier masks for TestModifiers.
enum TrackModifier : std::uint32_t {
    kTrackShiftModifier = 32,
    kTrackCommandModifier = 64,
    kTrackAltModifier = 128,
    kTrackControlModifier = 256,
};

class TrackerSuite {
public:
    static constexpr const char* kName = "Tracker Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~TrackerSuite() = default;

    virtual ErrCode GetAction(Tracker tracker, TrackAction* action) = 0;
    // kMouseButtonDown while the button pressed in the item is held.
    virtual ErrCode GetMouseState(Tracker tracker, TrackMouseState* state) = 0;
    // In item pixels.
    virtual ErrCode GetPoint(Tracker tracker, PixelPoint* point) = 0;
    // True when every modifier of the mask is held.
    virtual bool TestModifiers(Tracker tracker, std::uint32_t mask) = 0;
};

}  // namespace host
