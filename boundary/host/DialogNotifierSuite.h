// The notifications sent to items and dialogs, and what they concern.
#pragma once

#include "HostTypes.h"

namespace host {

// Notifications sent to an item's notify procedure

inline constexpr const char* kUserChangedNotifier = "ADM User Changed Notifier";
inline constexpr const char* kIntermediateChangedNotifier = "ADM Intermediate Changed Notifier";
inline constexpr const char* kTextSelectionChangeNotifier = "ADM Text Selection Change Notification";
// Sent to a dialog's notify procedure when the user closes its window.
inline constexpr const char* kCloseHitNotifier = "ADM Close Hit Notifier";

class DialogNotifierSuite {
public:
    static constexpr const char* kName = "Dialog Notifier Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~DialogNotifierSuite() = default;

    virtual bool IsNotifierType(DialogNotifier notifier, const char* type) = 0;
    virtual ErrCode GetItem(DialogNotifier notifier, ItemHandle* item) = 0;
    virtual ErrCode GetDialog(DialogNotifier notifier, DialogHandle* dialog) = 0;
};

}  // namespace host
