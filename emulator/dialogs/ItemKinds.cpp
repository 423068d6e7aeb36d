/*
 * Turns item type names into kinds by a table search and answers what a kind can do by plain
 * comparisons. ItemSuite's Create uses the search to refuse unknown types; the predicates hold no
 * state and may be called in any order. A new kind needs an entry in the table to be creatable by
 * name, and a place in each predicate that should cover it.
 */
#include "dialogs/ItemKinds.h"

#include <cstring>

#include "host/ItemSuite.h"

namespace emu {

namespace {

struct TypeName {
    const char* name;
    ItemKind kind;
};

// The dialog's own menu has no entry, so no type name yields ItemKind::DialogMenu.
constexpr TypeName kTypeNames[] = {
    {host::kSpinEditType, ItemKind::SpinEdit},
    {host::kSpinEditPopupType, ItemKind::SpinEditPopup},
    {host::kPicturePushButtonType, ItemKind::PicturePushButton},
    {host::kPictureRadioButtonType, ItemKind::PictureRadioButton},
    {host::kPictureStaticType, ItemKind::PictureStatic},
    {host::kPopupListType, ItemKind::PopupList},
    {host::kPopupMenuType, ItemKind::PopupMenu},
    {host::kTextEditType, ItemKind::TextEdit},
    {host::kTextEditScrollingPopupType, ItemKind::TextEditScrollingPopup},
    {host::kTextStaticType, ItemKind::TextStatic},
    {host::kTextStaticMultiLineType, ItemKind::TextStaticMultiLine},
    {host::kTextCheckBoxType, ItemKind::TextCheckBox},
    {host::kTextPushButtonType, ItemKind::TextPushButton},
    {host::kTextRadioButtonType, ItemKind::TextRadioButton},
    {host::kSliderType, ItemKind::Slider},
    {host::kFrameType, ItemKind::Frame},
};

}  // namespace

bool ItemKindFromType(const char* type, ItemKind* kind) {
    if (type == nullptr) return false;
    for (const TypeName& entry : kTypeNames) {
        // The match is exact, including case.
        if (std::strcmp(entry.name, type) == 0) {
            *kind = entry.kind;
            return true;
        }
    }
    return false;
}

bool HasList(ItemKind kind) {
    // Having a list does not exclude being a text field: both SpinEditPopup and
    // TextEditScrollingPopup are in both groups.
    return kind == ItemKind::SpinEditPopup || kind == ItemKind::PopupList || kind == ItemKind::PopupMenu ||
           kind == ItemKind::TextEditScrollingPopup || kind == ItemKind::DialogMenu;
}

bool IsTextField(ItemKind kind) {
    return kind == ItemKind::TextEdit || kind == ItemKind::SpinEdit || kind == ItemKind::SpinEditPopup ||
           kind == ItemKind::TextEditScrollingPopup;
}

bool IsRadio(ItemKind kind) { return kind == ItemKind::TextRadioButton || kind == ItemKind::PictureRadioButton; }

bool CanShowNumber(ItemKind kind) {
    // The two spin-edit kinds are text fields but not in this group.
    return kind == ItemKind::TextEdit || kind == ItemKind::TextStatic || kind == ItemKind::TextStaticMultiLine ||
           kind == ItemKind::TextEditScrollingPopup;
}

bool IndexValued(ItemKind kind) {
    // Narrower than HasList: the two editable popups have entries, but their value is not a
    // position.
    return kind == ItemKind::PopupList || kind == ItemKind::PopupMenu || kind == ItemKind::DialogMenu;
}

}  // namespace emu
