/*
 * Shows one dialog as Qt widgets plus a picture of the rest, and turns mouse input into dialog
 * actions. Refresh takes a state from the manager and brings the widgets, the picture, the
 * stacking, the keyboard focus and the size in line with it. Mouse events of the view and of its
 * overlays meet in PressAt, MoveAt and ReleaseAt, which hand an action to Act; Act performs it and
 * then refreshes. The map shown_ ties item numbers to widgets and overlays, so it must be matched
 * to the state before anything else reads it.
 */
#include "DialogView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "CairoImage.h"
#include "Modifiers.h"
#include "dialogs/DialogFonts.h"
#include "dialogs/DialogPicture.h"

namespace desk {
namespace {

// The views acting, innermost last: an action may open a modal dialog whose view acts inside it.
std::vector<DialogView*>& ActingViews() {
    static std::vector<DialogView*> views;
    return views;
}

// The right and bottom edges lie just outside the rectangle: left 10 and right 30 give a width of
// 20, pixels 10 to 29. ItemAt tests the same bounds.
QRect RectOf(const host::PixelRect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// The Qt font of a dialog font: the face and pixel size the dialog's own drawing uses.
QFont QtFontOf(const emu::FontCatalogue& fonts, std::int32_t dialogFont) {
    const emu::TextStyle style = emu::DialogFontStyle(fonts, dialogFont);
    QFont font;
    if (const emu::FontFace* face = fonts.Face(style.font)) {
        font.setFamily(FromModel(face->family));
        font.setStyleName(FromModel(face->style));
    }
    // Qt wants a pixel size above zero, so a size of 0.3, which rounds to 0, becomes 1.
    font.setPixelSize(std::max(1, int(std::lround(style.size))));
    return font;
}

// Sets a flag for the length of a scope.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    // Puts back the value it found instead of false, so a scope nested in another leaves the flag
    // raised until the outer one ends.
    ~Raised() { flag_ = was_; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
    bool was_;
};

}  // namespace

// An item the view pictures that lies over the widget of an item made before it: its own drawing,
// transparent where it draws nothing, above that widget; the mouse on it is the view's.
class PicturedItem final : public QWidget {
public:
    // Without tracking Qt sends moves only while a button is held, and MoveAt would get no hovers
    // from here.
    PicturedItem(DialogView& view) : QWidget(&view), view_(view) { setMouseTracking(true); }
    void Show(QImage image) {
        image_ = std::move(image);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), image_);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) view_.PressAt(InView(event), event->modifiers());
    }
    void mouseMoveEvent(QMouseEvent* event) override { view_.MoveAt(InView(event), event->modifiers()); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) view_.ReleaseAt(InView(event), event->modifiers());
    }

private:
    // The overlay is a direct child of the view, so its parent's coordinates are dialog pixels:
    // (3, 5) in an overlay at (40, 20) becomes (43, 25).
    QPoint InView(const QMouseEvent* event) const { return mapToParent(event->position().toPoint()); }
    DialogView& view_;
    QImage image_;
};

DialogView::DialogView(emu::Host& host, host::DialogHandle dialog, QWidget* parent)
    : QWidget(parent), host_(host), dialog_(dialog) {
    setMouseTracking(true);
    const std::optional<emu::DialogState> state = host_.Dialogs().Inspect(dialog_);
    const emu::LoadedPlugin* plugin = state ? host_.FindPlugin(state->plugin) : nullptr;
    // Both lookups keep the plug-in pointer, which must stay valid for as long as pictures_ uses
    // them. With no plug-in they find nothing.
    pictures_ = std::make_unique<emu::ResourcePictures>(
        [plugin](std::int32_t id) { return plugin != nullptr ? plugin->resources.Picture(id) : nullptr; },
        [plugin](std::int32_t id) { return plugin != nullptr ? plugin->resources.Icon(id) : nullptr; }, host_.Layout());
    Refresh();
}

// Keeps Acting() from returning a destroyed view.
DialogView::~DialogView() { std::erase(ActingViews(), this); }

QSize DialogView::sizeHint() const { return size_; }

QWidget* DialogView::WidgetOf(std::int32_t number) const {
    const auto found = shown_.find(number);
    return found != shown_.end() && found->second.widget != nullptr ? found->second.widget->Widget() : nullptr;
}

// A dialog that can no longer be inspected leaves the view as it last looked.
void DialogView::Refresh() {
    const std::optional<emu::DialogState> state = host_.Dialogs().Inspect(dialog_);
    if (!state) return;
    // Following() answers true until this returns, which lets an item widget tell a change made
    // here from one a person made.
    const Raised following(following_);
    MatchItems(*state);
    for (const emu::ItemState& item : state->items) {
        const auto found = shown_.find(item.number);
        if (found == shown_.end() || found->second.widget == nullptr) continue;
        const Shown& shown = found->second;
        QWidget* widget = shown.widget->Widget();
        widget->setGeometry(RectOf(item.rect));
        widget->setFont(QtFontOf(host_.Fonts(), item.font));
        widget->setToolTip(FromModel(item.tooltip));
        widget->setEnabled(item.enabled);
        shown.widget->Follow(item);
        // Visibility comes last, so a new widget first appears in place and with its content set.
        widget->setVisible(item.visible);
    }
    // This may create overlays, so it must run before the loop that stacks them.
    Paint(*state);
    // Items made later lie over those made before.
    for (const emu::ItemState& item : state->items) {
        const auto found = shown_.find(item.number);
        if (found == shown_.end()) continue;
        // Each raise puts the widget on top of its siblings, so going through the items in order
        // leaves the last one topmost, the order ItemAt searches.
        if (found->second.widget != nullptr) found->second.widget->Widget()->raise();
        if (found->second.overlay != nullptr) found->second.overlay->raise();
    }
    // Follows the enabling and showing above, since Qt gives no keyboard focus to a hidden or
    // disabled widget.
    FollowFocus(*state);
    const emu::DialogPictureSize size = emu::PictureSizeOf(*state);
    // The size is fixed again only when it changed, which spares the surrounding layout a pass
    // after each action.
    if (size_ != QSize(size.width, size.height)) {
        size_ = QSize(size.width, size.height);
        setFixedSize(size_);
        updateGeometry();
    }
    update();
}

// Moves the entries that still fit from shown_ to a new map and makes the lacking ones; what then
// remains in shown_ is stale.
void DialogView::MatchItems(const emu::DialogState& state) {
    std::map<std::int32_t, Shown> kept;
    for (const emu::ItemState& item : state.items) {
        // The menu item gets no entry, so it has neither widget nor overlay here.
        if (item.number == host::kDialogMenuItem) continue;
        auto found = shown_.find(item.number);
        // An item 4 that gains a draw procedure fails this test though its number and type are
        // unchanged: its widget goes and it becomes pictured.
        if (found != shown_.end() && found->second.type == item.type && found->second.drawn == item.drawProcedure) {
            kept.emplace(item.number, found->second);
            shown_.erase(found);
            continue;
        }
        emu::ItemKind kind = emu::ItemKind::Frame;
        Shown shown{item.type, item.drawProcedure, nullptr, nullptr};
        // A type name without a known kind leaves the widget null, and the item is then pictured.
        if (emu::ItemKindFromType(item.type.c_str(), &kind)) shown.widget = MakeItemWidget(item, kind, *this, this);
        kept.emplace(item.number, shown);
    }
    // What is left went from the model (or changed kind). Later: this may run inside the handling
    // of one of these widgets' own signals.
    for (auto& [number, shown] : shown_) {
        if (shown.widget != nullptr) {
            // Hidden at once, because deleteLater waits for the event loop and the old widget
            // would stay in sight until then.
            shown.widget->Widget()->hide();
            shown.widget->Widget()->deleteLater();
        }
        if (shown.overlay != nullptr) {
            shown.overlay->hide();
            shown.overlay->deleteLater();
        }
    }
    shown_ = std::move(kept);
}

// Fetches the display list once and replays it for the view's picture and again for each overlay,
// so they show the same drawing.
void DialogView::Paint(const emu::DialogState& state) {
    const emu::DialogPictureSize size = emu::PictureSizeOf(state);
    const emu::DisplayList list = host_.Dialogs().Render(dialog_);
    const double ratio = devicePixelRatioF();
    // Numbers without an entry count as pictured too.
    const auto pictured = [this](std::int32_t number) {
        const auto found = shown_.find(number);
        return found == shown_.end() || found->second.widget == nullptr;
    };
    // The image is in device pixels while the drawing stays in dialog pixels: 200 by 100 at a
    // ratio of 1.5 makes a 300 by 150 image, and the scale below bridges the two.
    picture_ = NewCairoImage(int(size.width * ratio), int(size.height * ratio), ratio);
    DrawInto(picture_, [&](cairo_t* cr) {
        cairo_scale(cr, ratio, ratio);
        emu::PaintDialogBackground(cr);
        emu::ReplayDialogList(list, state, true, pictured, *pictures_, host_.Layout(), cr);
    });

    // A pictured item over a visible widget of an item made before it is drawn above that widget.
    std::vector<QRect> widgetsBelow;
    // The list grows in item order, so at each item it holds just the visible widgets made
    // earlier.
    for (const emu::ItemState& item : state.items) {
        auto found = shown_.find(item.number);
        if (found == shown_.end()) continue;
        Shown& shown = found->second;
        const QRect rect = RectOf(item.rect);
        if (shown.widget != nullptr) {
            if (item.visible) widgetsBelow.push_back(rect);
            continue;
        }
        // A widget spanning 10 to 30 and an item spanning 25 to 50 overlap on this axis; with the
        // item starting at 30 they only touch, and no overlay is needed.
        const bool over = item.visible && std::any_of(widgetsBelow.begin(), widgetsBelow.end(),
                                                      [&](const QRect& below) { return below.intersects(rect); });
        if (!over) {
            // The overlay is kept for a later overlap; the item still shows through picture_,
            // which holds it in either case.
            if (shown.overlay != nullptr) shown.overlay->hide();
            continue;
        }
        if (shown.overlay == nullptr) shown.overlay = new PicturedItem(*this);
        QImage image = NewCairoImage(int(rect.width() * ratio), int(rect.height() * ratio), ratio);
        DrawInto(image, [&](cairo_t* cr) {
            cairo_scale(cr, ratio, ratio);
            // Moves the item's corner to the image's origin: for an item at (40, 20), dialog pixel
            // (45, 22) lands on (5, 2).
            cairo_translate(cr, -rect.left(), -rect.top());
            emu::ReplayDialogList(
                list, state, false, [&](std::int32_t number) { return number == item.number; }, *pictures_,
                host_.Layout(), cr);
        });
        shown.overlay->setGeometry(rect);
        shown.overlay->setToolTip(FromModel(item.tooltip));
        shown.overlay->Show(std::move(image));
        // Needed for a new overlay, as a child added to a visible parent starts hidden, and for
        // one hidden by an earlier pass.
        shown.overlay->show();
    }
}

// Acts only when the model's focus differs from the one last followed; otherwise each Refresh
// would pull the keyboard back to that item.
void DialogView::FollowFocus(const emu::DialogState& state) {
    std::optional<std::int32_t> focus;
    for (const emu::ItemState& item : state.items)
        if (item.focus) focus = item.number;
    if (focus == focus_) return;
    focus_ = focus;
    if (!focus) return;
    for (const emu::ItemState& item : state.items) {
        if (item.number != *focus || !item.visible || !item.enabled) continue;
        const auto found = shown_.find(item.number);
        if (found != shown_.end() && found->second.widget != nullptr) found->second.widget->TakeKeyboard(item);
    }
}

void DialogView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const std::optional<emu::DialogState> state = host_.Dialogs().Inspect(dialog_);
    if (!state) return;
    const Raised following(following_);
    // Forgetting the last focus makes FollowFocus hand over the keyboard even when the model's
    // focus did not change.
    focus_.reset();
    FollowFocus(*state);
}

// An id of 0 or a picture that is not found gives the image with nothing drawn in it, still at the
// asked size.
QImage DialogView::PictureImage(std::int32_t id, QSize size) {
    const double ratio = devicePixelRatioF();
    QImage image = NewCairoImage(int(size.width() * ratio), int(size.height() * ratio), ratio);
    const emu::Document* picture = id != 0 ? pictures_->Picture(id) : nullptr;
    if (picture != nullptr)
        DrawInto(image, [&](cairo_t* cr) {
            cairo_scale(cr, ratio, ratio);
            emu::DrawResourcePicture(*picture, {0, 0}, cr);
        });
    return image;
}

void DialogView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture is null until a first Paint has run.
    if (!picture_.isNull()) painter.drawImage(QPointF(0, 0), picture_);
}

// Sets inItem whatever it finds: pixel (45, 22) over an item at (40, 20) gives (5, 2), and over no
// item the dialog pixel itself.
std::int32_t DialogView::ItemAt(const emu::DialogState& state, QPoint pixel, host::PixelPoint* inItem) const {
    *inItem = {static_cast<std::int32_t>(pixel.x()), static_cast<std::int32_t>(pixel.y())};
    // Items made later lie over those made before.
    for (auto item = state.items.rbegin(); item != state.items.rend(); ++item) {
        const host::PixelRect& r = item->rect;
        if (!item->visible || item->number == host::kDialogMenuItem || pixel.x() < r.left || pixel.x() >= r.right ||
            pixel.y() < r.top || pixel.y() >= r.bottom)
            continue;
        *inItem = {static_cast<std::int32_t>(pixel.x() - r.left), static_cast<std::int32_t>(pixel.y() - r.top)};
        return item->number;
    }
    return emu::kDialogBackground;
}

DialogView* DialogView::Acting() { return ActingViews().empty() ? nullptr : ActingViews().back(); }

// A refused action returns early, without onAction or Refresh.
void DialogView::Act(emu::DialogAction action) {
    const std::optional<emu::DialogState> state = host_.Dialogs().Inspect(dialog_);
    if (!state || std::find(ActingViews().begin(), ActingViews().end(), this) != ActingViews().end()) return;
    const host::DialogHandle front = host_.Dialogs().FrontModal();
    // A modal dialog must be the front one, so a modal dialog beneath another is refused as well.
    if (state->modal ? front != dialog_ : front != nullptr) return;
    if (!state->modal) action.In(state->name);
    ActingViews().push_back(this);
    const host::ErrCode result = host_.Dialogs().Perform(action);
    // Taken off before the callback and the refresh, so that an action started from either is not
    // refused as nested.
    std::erase(ActingViews(), this);
    if (onAction) onAction(result);
    Refresh();
}

bool DialogView::Pictured(std::int32_t number) const {
    const auto found = shown_.find(number);
    if (found == shown_.end() || found->second.widget == nullptr) return true;
    // Qt passes the mouse over such a widget to the view beneath, which must then handle it.
    return found->second.widget->Widget()->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void DialogView::PressAt(QPoint pixel, Qt::KeyboardModifiers keys) {
    const std::optional<emu::DialogState> state = host_.Dialogs().Inspect(dialog_);
    if (!state) return;
    host::PixelPoint inItem;
    const std::int32_t item = ItemAt(*state, pixel, &inItem);
    if (!Pictured(item)) return;  // a widget's press it let pass (a disabled one's, say)
    // Subtracting the position in the item leaves the item's corner: (45, 22) less (5, 2) is (40,
    // 20). For the background it is (0, 0).
    pressOrigin_ = QPoint(pixel.x() - inItem.h, pixel.y() - inItem.v);
    // Set before Act, so a release delivered while the press is still being carried out finds the
    // flag and clears it.
    pressed_ = true;
    Act(emu::DialogAction::Press(item, inItem, TrackModifiers(keys)));
}

// With the button held the moves go to what was pressed, in its pixels, as they happen.
void DialogView::MoveAt(QPoint pixel, Qt::KeyboardModifiers keys) {
    if (pressed_) {
        Act(emu::DialogAction::DragTo(InPressed(pixel), TrackModifiers(keys)));
        return;
    }
    const std::optional<emu::DialogState> state = host_.Dialogs().Inspect(dialog_);
    if (!state) return;
    host::PixelPoint inItem;
    const std::int32_t item = ItemAt(*state, pixel, &inItem);
    // The bare background gets no hover, though it does get presses.
    if (item != emu::kDialogBackground && Pictured(item))
        Act(emu::DialogAction::Hover(item, inItem, TrackModifiers(keys)));
}

void DialogView::ReleaseAt(QPoint pixel, Qt::KeyboardModifiers keys) {
    // A press that went to a working widget never set the flag, so its release sends nothing.
    if (!pressed_) return;
    pressed_ = false;
    Act(emu::DialogAction::Release(InPressed(pixel), TrackModifiers(keys)));
}

void DialogView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) PressAt(event->position().toPoint(), event->modifiers());
}

// The view's own coordinates are dialog pixels already, so nothing is mapped, unlike in an
// overlay.
void DialogView::mouseMoveEvent(QMouseEvent* event) { MoveAt(event->position().toPoint(), event->modifiers()); }

void DialogView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) ReleaseAt(event->position().toPoint(), event->modifiers());
}

// The tooltip of the pictured item under the mouse (widgets show their own).
bool DialogView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<emu::DialogState> state = host_.Dialogs().Inspect(dialog_);
    host::PixelPoint inItem;
    // With the dialog gone the tip stays empty, which hides a tooltip still on screen.
    const std::int32_t number = state ? ItemAt(*state, help->pos(), &inItem) : emu::kDialogBackground;
    QString tip;
    if (state)
        for (const emu::ItemState& item : state->items)
            if (item.number == number) tip = FromModel(item.tooltip);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

// Outside the pressed item the result may be negative or exceed its size: with the origin at (40,
// 20), pixel (35, 18) gives (-5, -2).
host::PixelPoint DialogView::InPressed(QPoint pixel) const {
    return {static_cast<std::int32_t>(pixel.x() - pressOrigin_.x()),
            static_cast<std::int32_t>(pixel.y() - pressOrigin_.y())};
}

}  // namespace desk
