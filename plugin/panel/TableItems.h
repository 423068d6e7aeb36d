// The floating panel's items as the panel creates them: each item's number, type, rectangle,
// procedures and tooltip, in groups, each group in its order of creation, and the creation of an
// item from its description.
#pragma once

#include <cstdint>
#include <span>

#include "host/DialogSuites.h"

// An item as the panel creates it: number, type, rectangle, procedures (null: the host's
// default) and tooltip (null: none).
struct DescriptionItem {
    std::int32_t numero;
    const char* type;
    host::PixelRect rect;
    host::ItemNotifyProc notify;
    host::ItemTrackProc track;
    host::ItemDrawProc draw;
    const char* bulle;
};

// The inert panel's cover (item 70), over the whole large panel.
extern const DescriptionItem kItemCouverture;
// The groups: the command and web buttons, the margins, the line weight and its colours, the
// arrowhead size, the tie line and the pole (1 to 5, 16 to 21, 26 to 32, 56 to 58); the label
// shapes (6 to 10); the arrowheads (12 to 15); the font, the text size and the text's colour
// (22 to 25); the text zone (33 to 48); the help strip (50 to 55).
extern const std::span<const DescriptionItem> kItemsReglages;
extern const std::span<const DescriptionItem> kItemsFormes;
extern const std::span<const DescriptionItem> kItemsPointes;
extern const std::span<const DescriptionItem> kItemsPolices;
extern const std::span<const DescriptionItem> kItemsTextes;
extern const std::span<const DescriptionItem> kItemsAide;

// Creates the item of `description` in `dialogue`, then gives it its procedures and tooltip;
// *item (not null) is the new item, null when the host refused it. The host's first failure.
host::ErrCode CreeItem(host::DialogHandle dialogue, const DescriptionItem& description, host::ItemHandle* item);
