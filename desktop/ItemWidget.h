// Dialog items as Qt widgets: each kind of the dialog manager's items as its natural widget, made
// to follow the item's state and sending what a person does to it as the manager's user actions.
#pragma once

#include <QImage>
#include <QMenu>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/DialogManager.h"
#include "dialogs/ItemKinds.h"

namespace desk {

// What an item's widget asks of the view of its dialog.
class ItemWidgetOwner {
public:
    virtual ~ItemWidgetOwner() = default;
    // Performs a person's action on the dialog; everything then follows the model again. Refused
    // (nothing happens) while the view is not the one a person can act on.
    virtual void Act(emu::DialogAction action) = 0;
    // The plug-in's picture resource `id` drawn as the dialog draws it at an item's top-left
    // corner, on a transparent image of `size`; a transparent image when there is no such picture.
    virtual QImage PictureImage(std::int32_t id, QSize size) = 0;
    // True while the widgets are being made to follow the model: what they signal then is not a
    // person's doing.
    virtual bool Following() const = 0;
};

// The widget of one item. The view places it, shows or hides it, enables it and gives it the
// item's font and tooltip; the widget follows the rest of the item's state.
class ItemWidget {
public:
    virtual ~ItemWidget() = default;
    virtual QWidget* Widget() = 0;
    // Takes the item's value, text, entries and pictures.
    virtual void Follow(const emu::ItemState& item) = 0;
    // The widget that takes the keyboard for the item, its text selected as the model has it
    // (bytes of the item's text); null for items that take no typing.
    virtual QWidget* TakeKeyboard(const emu::ItemState& item) {
        (void)item;
        return nullptr;
    }
};

// The widget of an item of kind `kind`, a child of `parent` (which owns it); null for the items
// the view draws itself: those the plug-in draws, pictures and the dialog's own menu.
ItemWidget* MakeItemWidget(const emu::ItemState& item, emu::ItemKind kind, ItemWidgetOwner& owner, QWidget* parent);

// Fills `menu` again with the entries of `item`'s list, as the model has them: separators,
// disabled entries (all of them when the item is disabled), check marks. Choosing an entry calls
// `choose` with its position in the list.
void FillEntriesMenu(QMenu& menu, const emu::ItemState& item, const std::function<void(int position)>& choose);

// Texts between the model (UTF-8, positions in bytes) and Qt.
QString FromModel(const std::string& text);
int QtIndex(const std::string& text, std::size_t byte);
std::int32_t ByteIndex(const QString& text, int index);
// A text shown on one line of a widget: tabs and line breaks as spaces.
QString OneLine(const std::string& text);

}  // namespace desk
