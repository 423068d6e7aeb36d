// The item widgets by family, made by MakeItemWidget (ItemWidget.h); each answers null for a
// kind that is not of its family.
#pragma once

#include "ItemWidget.h"

namespace desk {

// Text fields, number fields (with their pop-ups) and font fields; static texts.
ItemWidget* MakeTextItemWidget(const emu::ItemState& item, emu::ItemKind kind, ItemWidgetOwner& owner, QWidget* parent);
// Push, check, radio and picture buttons; frames.
ItemWidget* MakeButtonItemWidget(const emu::ItemState& item, emu::ItemKind kind, ItemWidgetOwner& owner,
                                 QWidget* parent);
// Pop-up lists and menus; sliders.
ItemWidget* MakeListItemWidget(const emu::ItemState& item, emu::ItemKind kind, ItemWidgetOwner& owner, QWidget* parent);

// The keys held now, as trackers hear them.
std::uint32_t HeldModifiers();

}  // namespace desk
