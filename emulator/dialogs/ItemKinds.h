// The kinds of dialog items, from the boundary's item type names, and what each kind can do.
#pragma once

namespace emu {

enum class ItemKind {
    SpinEdit,
    SpinEditPopup,
    PicturePushButton,
    PictureRadioButton,
    PictureStatic,
    PopupList,
    PopupMenu,
    TextEdit,
    TextEditScrollingPopup,
    TextStatic,
    TextStaticMultiLine,
    TextCheckBox,
    TextPushButton,
    TextRadioButton,
    Slider,
    Frame,
    DialogMenu,  // the dialog's own menu, item host::kDialogMenuItem
};

// The kind of an item type name; false for null or a name that is not one of the host's item
// types (`kind` is then left as it was).
bool ItemKindFromType(const char* type, ItemKind* kind);

// Has a list of entries: popups, spin-edit popups, scrolling popups, the dialog's menu.
bool HasList(ItemKind kind);
// Takes the keyboard: typing, selection.
bool IsTextField(ItemKind kind);
bool IsRadio(ItemKind kind);
// Text items whose text can show their value once a value, bounds, units or decimals are set.
bool CanShowNumber(ItemKind kind);
// Lists whose item value is the position of the selected entry.
bool IndexValued(ItemKind kind);

}  // namespace emu
