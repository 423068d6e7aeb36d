/*
 * Keeps an image of one dialog and turns mouse events into dialog actions. A press finds the item
 * under the pointer and remembers its corner; drags and the release are then measured from that
 * corner, wherever the pointer is. Each action goes through Act, which performs it, reports the
 * result and redraws the image, so painting only copies the image kept.
 */
#include "DialogPictureView.h"

#include <QMouseEvent>
#include <QPainter>

#include "CairoImage.h"
#include "Modifiers.h"
#include "dialogs/DialogPicture.h"

namespace desk {

DialogPictureView::DialogPictureView(emu::Host& host, host::DialogHandle dialog, QWidget* parent)
    : QWidget(parent), host_(host), dialog_(dialog) {
    setMouseTracking(true);
    Refresh();
}

QSize DialogPictureView::sizeHint() const { return size_; }

void DialogPictureView::Refresh() {
    const std::optional<emu::DialogState> state = host_.Dialogs().Inspect(dialog_);
    // When the dialog no longer exists, the last picture and size stay as they are.
    if (!state) return;
    const emu::DialogPictureSize size = emu::PictureSizeOf(*state);
    const emu::LoadedPlugin* plugin = host_.FindPlugin(state->plugin);
    emu::ResourcePictures pictures(
        [plugin](std::int32_t id) { return plugin != nullptr ? plugin->resources.Picture(id) : nullptr; },
        [plugin](std::int32_t id) { return plugin != nullptr ? plugin->resources.Icon(id) : nullptr; }, host_.Layout());
    // The image is made in device pixels while the drawing keeps dialog pixels, hence the scale
    // below: a 300 by 200 dialog at ratio 1.5 gets a 450 by 300 image.
    const double ratio = devicePixelRatioF();
    picture_ = NewCairoImage(static_cast<int>(size.width * ratio), static_cast<int>(size.height * ratio), ratio);
    DrawInto(picture_, [&](cairo_t* cr) {
        cairo_scale(cr, ratio, ratio);
        emu::DrawDialogPicture(host_.Dialogs(), dialog_, pictures, host_.Layout(), cr);
    });
    // The layout is disturbed only when the dialog's size really changed, as this runs after every
    // action.
    if (size_ != QSize(size.width, size.height)) {
        size_ = QSize(size.width, size.height);
        setFixedSize(size_);
        updateGeometry();
    }
    update();
}

void DialogPictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) painter.drawImage(QPointF(0, 0), picture_);
}

std::int32_t DialogPictureView::ItemAt(QPoint pixel, host::PixelPoint* inItem) const {
    const std::optional<emu::DialogState> state = host_.Dialogs().Inspect(dialog_);
    *inItem = {static_cast<std::int32_t>(pixel.x()), static_cast<std::int32_t>(pixel.y())};
    if (!state) return emu::kDialogBackground;
    // Items made later lie over those made before.
    for (auto item = state->items.rbegin(); item != state->items.rend(); ++item) {
        const host::PixelRect& r = item->rect;
        // Right and bottom edges lie outside the item: one with left 10 and right 30 takes x from
        // 10 to 29, so neighbours sharing an edge never both match.
        if (!item->visible || pixel.x() < r.left || pixel.x() >= r.right || pixel.y() < r.top || pixel.y() >= r.bottom)
            continue;
        *inItem = {static_cast<std::int32_t>(pixel.x() - r.left), static_cast<std::int32_t>(pixel.y() - r.top)};
        return item->number;
    }
    return emu::kDialogBackground;
}

namespace {

// The views acting, innermost last: an action may open a modal dialog whose view acts inside it.
std::vector<DialogPictureView*>& ActingViews() {
    static std::vector<DialogPictureView*> views;
    return views;
}

}  // namespace

DialogPictureView* DialogPictureView::Acting() { return ActingViews().empty() ? nullptr : ActingViews().back(); }

void DialogPictureView::Act(emu::DialogAction action) {
    const std::optional<emu::DialogState> state = host_.Dialogs().Inspect(dialog_);
    if (!state) return;
    // A dialog that is not modal has to be named in the action; a modal one is left unnamed.
    if (!state->modal) action.In(state->name);
    ActingViews().push_back(this);
    const host::ErrCode result = host_.Dialogs().Perform(action);
    ActingViews().pop_back();
    if (onAction) onAction(result);
    // Drawn after onAction, so the picture also shows what the callback changed in the dialog.
    Refresh();
}

void DialogPictureView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    host::PixelPoint inItem;
    const std::int32_t item = ItemAt(at, &inItem);
    // Pointer minus position in the item gives the item's corner: a press at (50, 40) that is (20,
    // 15) inside the item gives (30, 25). On the background the two are equal and the origin is
    // (0, 0).
    pressOrigin_ = QPoint(at.x() - inItem.h, at.y() - inItem.v);
    pressed_ = true;
    Act(emu::DialogAction::Press(item, inItem, TrackModifiers(event->modifiers())));
}

// With the button held the moves go to what was pressed, in its pixels, as they happen.
void DialogPictureView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (pressed_) {
        Act(emu::DialogAction::DragTo(InPressed(at), TrackModifiers(event->modifiers())));
        return;
    }
    host::PixelPoint inItem;
    const std::int32_t item = ItemAt(at, &inItem);
    if (item != emu::kDialogBackground) Act(emu::DialogAction::Hover(item, inItem, TrackModifiers(event->modifiers())));
}

void DialogPictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    // Cleared before the action runs, so moves arriving while it is carried out are hovers and not
    // drags.
    pressed_ = false;
    Act(emu::DialogAction::Release(InPressed(event->position().toPoint()), TrackModifiers(event->modifiers())));
}

// The result is not clamped: with the origin at (30, 25), a pointer at (28, 45) gives (-2, 20),
// left of the item.
host::PixelPoint DialogPictureView::InPressed(QPoint pixel) const {
    return {static_cast<std::int32_t>(pixel.x() - pressOrigin_.x()),
            static_cast<std::int32_t>(pixel.y() - pressOrigin_.y())};
}

}  // namespace desk
