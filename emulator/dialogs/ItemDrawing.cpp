// Drawing: the records a drawer makes, the standard drawing of dialogs and items, and the draw
// passes that Render and RenderItem run.
#include <cmath>

#include "dialogs/DialogModel.h"
#include "dialogs/PixelGeometry.h"

namespace emu {

namespace {

// A check box's square or a radio button's circle, and the mark inside it when on.
constexpr host::PixelRect kTickBox{0, 0, 12, 12};
// Leaves 3 pixels free on each side: the box spans 0 to 12, the mark 3 to 9, so a 6 by 6 mark sits
// in the middle of a 12 by 12 box.
constexpr host::PixelRect kTickMark{3, 3, 9, 9};
// Where the text of a check box or radio button starts.
constexpr std::int32_t kTickTextLeft = 16;
// Half the width of a slider's thumb.
constexpr std::int32_t kThumbHalfWidth = 2;

}  // namespace

// The one way into a display list, for the suite's calls and the standard drawing alike. It takes
// the record by value because it rewrites it from local to list coordinates before storing it.
void DialogManager::Impl::Record(DrawerRecord& drawer, DrawRecord record) {
    // A drawer without a list is allowed: draw procedures run as usual and their records are
    // dropped.
    if (drawer.out == nullptr) return;
    if (record.op == DrawOp::Clear)
        StandardColourRGB(host::kBackgroundColour, &record.colour);
    else
        record.colour = drawer.colour;
    record.font = drawer.font;
    // Both rectangle and points are shifted, whichever the operation uses. With the origin at h
    // 50, v 10, a point at h 3, v 4 becomes h 53, v 14.
    Translate(record.rect, drawer.origin);
    for (host::PixelPoint& point : record.points) {
        point.h += drawer.origin.h;
        point.v += drawer.origin.v;
    }
    record.item = drawer.item;
    // The clip is a copy of the local bounds, shifted afterwards, so the drawer's own bounds stay
    // local for the next record.
    record.clip = drawer.bounds;
    Translate(record.clip, drawer.origin);
    // Appending keeps the order of the calls, which is the order of painting: a later record
    // covers an earlier one.
    drawer.out->push_back(std::move(record));
}

void DialogManager::Impl::DefaultDrawDialog(Dialog&, DrawerRecord& drawer) {
    DrawRecord clear;
    clear.op = DrawOp::Clear;
    clear.rect = drawer.bounds;
    Record(drawer, std::move(clear));
}

// Draws the item in local coordinates through whatever drawer it is given. That may be a drawer a
// plug-in's draw procedure is still using, by way of ItemSuite's DefaultDraw, so colour and font
// are saved here and put back at the end.
void DialogManager::Impl::DefaultDrawItem(Item& item, DrawerRecord& drawer) {
    const host::RGBColour16 savedColour = drawer.colour;
    const host::DialogFont savedFont = drawer.font;
    const host::PixelRect box = LocalRect(item.rect);
    // Sets the drawer's colour, which Record reads when a record is made; each colour call must
    // therefore come before the shapes and texts it is meant for.
    auto colour = [&](std::int32_t standard) { StandardColourRGB(standard, &drawer.colour); };
    auto shape = [&](DrawOp op, host::PixelRect rect) {
        DrawRecord record;
        record.op = op;
        record.rect = rect;
        Record(drawer, std::move(record));
    };
    auto text = [&](host::PixelRect rect, const std::string& content, std::int32_t justification) {
        DrawRecord record;
        record.op = DrawOp::TextInBox;
        record.rect = rect;
        record.text = content;
        record.justification = justification;
        Record(drawer, std::move(record));
    };
    // Only the text and marks turn to the disabled colour; backgrounds and frames look the same
    // for enabled and disabled items.
    const std::int32_t ink = item.enabled ? host::kBlackColour : host::kDisabledColour;
    drawer.font = item.font;

    switch (item.kind) {
        case ItemKind::Frame:
            colour(host::kShadowColour);
            shape(DrawOp::FrameRect, box);
            break;
        case ItemKind::TextStatic:
        case ItemKind::TextStaticMultiLine:
            colour(ink);
            text(box, item.text, item.justification);
            break;
        case ItemKind::TextEdit:
        case ItemKind::SpinEdit:
        case ItemKind::SpinEditPopup:
        case ItemKind::TextEditScrollingPopup:
            colour(host::kTextEditBackgroundColour);
            // Fill, frame, text, in that order: the fill would hide the other two if it came
            // later.
            shape(DrawOp::FillRect, box);
            colour(host::kShadowColour);
            shape(DrawOp::FrameRect, box);
            colour(ink);
            text(box, item.text, item.justification);
            break;
        case ItemKind::TextPushButton:
            colour(host::kButtonUpColour);
            shape(DrawOp::FillRect, box);
            colour(host::kShadowColour);
            shape(DrawOp::FrameRect, box);
            colour(ink);
            text(box, item.text, host::kJustifyTextCentre);
            break;
        case ItemKind::TextCheckBox:
        case ItemKind::TextRadioButton: {
            bool round = item.kind == ItemKind::TextRadioButton;
            colour(ink);
            shape(round ? DrawOp::FrameOval : DrawOp::FrameRect, kTickBox);
            // Any value other than 0 counts as on. The mark and the box stay at the item's top
            // left, however tall the item is.
            if (item.value != 0) shape(round ? DrawOp::FillOval : DrawOp::FillRect, kTickMark);
            // The text gets what is left beside the box: in an item 100 pixels wide it runs from
            // 16 to 100, so 84 pixels.
            text({0, kTickTextLeft, box.bottom, box.right}, item.text, host::kJustifyTextLeft);
            break;
        }
        case ItemKind::PicturePushButton:
        case ItemKind::PictureRadioButton:
        case ItemKind::PictureStatic: {
            // The selected picture needs both a value other than 0 and an id other than 0. With
            // picture 10 and no selected picture, an item that is on still shows 10.
            std::int32_t picture = item.value != 0 && item.selectedPicture != 0 ? item.selectedPicture : item.picture;
            if (picture != 0) {
                DrawRecord record;
                record.op = DrawOp::Picture;
                record.resourceId = picture;
                record.points = {{0, 0}};
                Record(drawer, std::move(record));
            }
            break;
        }
        case ItemKind::PopupList:
        case ItemKind::PopupMenu:
            colour(host::kButtonUpColour);
            shape(DrawOp::FillRect, box);
            colour(host::kShadowColour);
            shape(DrawOp::FrameRect, box);
            colour(ink);
            // TextOf is also what ItemSuite's GetText returns, so the popup shows the same text a
            // plug-in reads back.
            text(box, TextOf(item), host::kJustifyTextLeft);
            break;
        case ItemKind::Slider: {
            double span = double(item.maximum) - item.minimum;
            // Equal bounds give a span of 0; the test avoids dividing by it and puts the thumb at
            // the left end.
            double fraction = span > 0 ? (double(item.value) - item.minimum) / span : 0.0;
            // With bounds 0 and 200, value 50 and a width of 100, the fraction is 0.25 and the
            // thumb's centre 25, so the fill below runs from 23 to 27. At the minimum the thumb
            // starts at -2 and the clip cuts its left half.
            auto thumb = static_cast<std::int32_t>(std::lround(fraction * box.right));
            colour(host::kShadowColour);
            DrawRecord track;
            track.op = DrawOp::Line;
            track.points = {{0, box.bottom / 2}, {box.right, box.bottom / 2}};
            Record(drawer, std::move(track));
            colour(ink);
            shape(DrawOp::FillRect, {0, thumb - kThumbHalfWidth, box.bottom, thumb + kThumbHalfWidth});
            break;
        }
        case ItemKind::DialogMenu:
            break;
    }
    drawer.colour = savedColour;
    drawer.font = savedFont;
}

void DialogManager::Impl::DrawItemInto(DialogId itemId, DisplayList* out, host::PixelPoint origin) {
    Item* item = FindItem(itemId);
    if (item == nullptr) return;
    // The bounds are local and start at zero, while `origin` places them in the list. The item's
    // number goes into each record, so that a record can be traced to its item.
    DrawerRecord record{out, origin, LocalRect(item->rect), {}, item->font, item->number};
    // The drawer is registered under a fresh id for this scope only; a handle that a draw
    // procedure keeps is stale after the pass.
    ScopedRecord<DrawerRecord> scope(drawers, NewId(), record);
    // A draw procedure replaces the standard drawing entirely. It may also destroy the item, so
    // `item` is not used after this call.
    if (item->draw != nullptr)
        item->draw(HandleOfNumber<host::ItemHandle>(itemId), scope.AsHandle<host::Drawer>());
    else
        DefaultDrawItem(*item, scope.Get());
}

// Paints the dialog's background first and then its items in list order, each with a drawer of its
// own. The block around the background ends the dialog's drawer before the first item is drawn.
void DialogManager::Impl::DrawDialogInto(DialogId dialogId, DisplayList* out) {
    Dialog* dialog = FindDialog(dialogId);
    if (dialog == nullptr) return;
    {
        DrawerRecord record{out, {0, 0}, LocalRect(dialog->bounds), {}, host::kDefaultFont, 0};
        ScopedRecord<DrawerRecord> scope(drawers, NewId(), record);
        if (dialog->draw != nullptr)
            dialog->draw(HandleOfNumber<host::DialogHandle>(dialogId), scope.AsHandle<host::Drawer>());
        else
            DefaultDrawDialog(*dialog, scope.Get());
    }
    // The dialog's draw procedure can destroy the dialog, so the pointer from before the call must
    // not be used again.
    if ((dialog = FindDialog(dialogId)) == nullptr) return;
    // A copy of the ids, because an item's draw procedure may create or destroy items and so
    // change the list being walked. Ids are looked up one by one, and those gone by then are
    // skipped.
    const std::vector<DialogId> order = dialog->items;
    for (DialogId itemId : order) {
        Item* item = FindItem(itemId);
        if (item == nullptr || !item->visible || item->kind == ItemKind::DialogMenu) continue;
        DrawItemInto(itemId, out, {item->rect.left, item->rect.top});
    }
    // Looked up once more for the same reason; if the dialog went away during the items' drawing,
    // there are no flags left to clear.
    if ((dialog = FindDialog(dialogId)) == nullptr) return;
    dialog->dirty = false;
    for (DialogId itemId : dialog->items)
        if (Item* item = FindItem(itemId)) item->dirty = false;
}

}  // namespace emu
