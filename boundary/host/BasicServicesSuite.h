// Basic services: alerts, beeps, the About box, number texts, the screen, cursors, sounds and
// string lists.
#pragma once

#include "HostTypes.h"

namespace host {

// How a number is shown and read in a text item and by ValueToText.
enum Units : std::int32_t {
    kNoUnits = 0,
    kPointUnits = 1,
    kInchUnits = 2,
    kMillimetreUnits = 3,
    kCentimetreUnits = 4,
    kPicaUnits = 5,
    kPercentUnits = 6,
};

enum AlertKind : std::int32_t { kErrorAlert = 0, kWarningAlert = 1, kMessageAlert = 2 };

class BasicServicesSuite {
public:
    static constexpr const char* kName = "Basic Services Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~BasicServicesSuite() = default;

    // Shows an alert and returns when the user has answered it.
    virtual ErrCode Alert(AlertKind kind, const char* text) = 0;
    virtual ErrCode Beep() = 0;
    // The host's About box with two texts.
    virtual ErrCode AboutBox(PluginRef plugin, const char* text1, const char* text2) = 0;
    // `value` in points for length units (it is shown converted), as is for the others.
    virtual ErrCode ValueToText(float value, Units units, std::int32_t decimals, char* text, std::size_t size) = 0;
    virtual ErrCode TextToValue(const char* text, Units units, float* value) = 0;
    virtual ErrCode GetScreenRect(PixelRect* rect) = 0;
    // The plug-in's cursor resource becomes the current cursor.
    virtual ErrCode SetCursor(PluginRef plugin, std::int32_t cursorId) = 0;
    // Plays the plug-in's sound resource without waiting for its end.
    virtual ErrCode PlaySound(PluginRef plugin, std::int32_t soundId) = 0;
    // String `index` (from 1) of the plug-in's string list resource `listId`.
    virtual ErrCode GetIndexString(PluginRef plugin, std::int32_t listId, std::int32_t index, char* text,
                                   std::size_t size) = 0;
};
}  // namespace host
