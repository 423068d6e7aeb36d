// The checks every dialog suite makes, in the order of boundary/host/Conventions.h: the
// arguments (these predicates), then the handle, then the output, and a state fault last.
// Internal to emulator/dialogs.
#pragma once

#include "dialogs/DisplayList.h"
#include "dialogs/Units.h"
#include "host/DialogSuites.h"
#include "host/DrawerSuite.h"
#include "host/Utf8.h"

namespace emu {

// An input text: not null and valid UTF-8.
inline bool IsInputText(const char* text) { return text != nullptr && host::IsValidUtf8(text); }

// The styles DialogSuite::Create takes: floating, popup, tabbed floating.
inline bool IsFloatingStyle(host::DialogStyle style) {
    return style == host::kFloatingDialogStyle || style == host::kPopupDialogStyle ||
           style == host::kTabbedFloatingDialogStyle;
}

// The styles DialogSuite::Modal takes: modal, popup.
inline bool IsModalStyle(host::DialogStyle style) {
    return style == host::kModalDialogStyle || style == host::kPopupDialogStyle;
}

inline bool IsDialogFont(host::DialogFont font) {
    return font >= host::kDefaultFont && font <= host::kSmallPaletteFont;
}

inline bool IsTextJustification(host::TextJustification justification) {
    return justification >= host::kJustifyTextLeft && justification <= host::kJustifyTextRight;
}

inline bool IsStandardColour(host::StandardColour colour) { return StandardColourRGB(colour, nullptr); }

inline bool IsDecimals(std::int32_t decimals) { return decimals >= 0 && decimals <= kMaxDecimals; }

// A setter's answer: kBadParameterErr when the arguments are not `valid`, else kStaleHandleErr
// without a record, else kNoErr once `change` has run on it.
template <typename Record, typename Change>
host::ErrCode ChangeRecord(bool valid, Record* record, Change&& change) {
    if (!valid) return host::kBadParameterErr;
    if (record == nullptr) return host::kStaleHandleErr;
    change(*record);
    return host::kNoErr;
}

// A getter's answer: kStaleHandleErr without a record, else kBadParameterErr without an output,
// else kNoErr with what `get` answers for the record written to *out.
template <typename Record, typename T, typename Get>
host::ErrCode ReadRecord(Record* record, T* out, Get&& get) {
    if (record == nullptr) return host::kStaleHandleErr;
    if (out == nullptr) return host::kBadParameterErr;
    *out = get(*record);
    return host::kNoErr;
}

}  // namespace emu
