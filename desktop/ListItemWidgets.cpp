// Pop-up lists, pop-up menus and sliders. Choosing an entry is the model's choice of its position;
// a slider is dragged through the model's tracking (what `dialog drag` sends) and stepped by the
// keys and the wheel.
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

#include "ItemWidgetKinds.h"
#include "Modifiers.h"

namespace desk {
namespace {

using emu::DialogAction;

// A slider's positions between its minimum and maximum.
constexpr int kSliderPositions = 1000;
// One notch of a mouse wheel (eighths of a degree).
constexpr int kWheelNotch = 120;
// A pop-up menu narrower than this shows only its arrow.
constexpr int kArrowOnlyWidth = 32;

// What a list shows of its entries: enough to tell when it must be made again.
struct ListLook {
    std::vector<std::string> texts;
    // One byte an entry, adding 1 for a separator and 2 for an enabled entry: an ordinary entry is
    // 2, a disabled one 0, an enabled separator 3.
    std::vector<char> flags;  // separator, enabled
    bool operator==(const ListLook&) const = default;
};

// The selection is left out on purpose of the comparison: a new choice alone must not make the
// list again, only move the current index.
ListLook LookOf(const emu::ItemState& item) {
    ListLook look;
    for (const emu::EntryState& entry : item.entries) {
        look.texts.push_back(entry.text);
        look.flags.push_back(static_cast<char>((entry.separator ? 1 : 0) | (entry.enabled ? 2 : 0)));
    }
    return look;
}

// A combo box whose rows match the item's entries one for one, separators included, so a row's
// index is the entry's position in the model without any conversion.
class PopupList final : public QComboBox, public ItemWidget {
public:
    PopupList(std::int32_t number, ItemWidgetOwner& owner, QWidget* parent) : QComboBox(parent) {
        // Qt emits activated only when a person chooses, not when Follow sets the index, and it
        // does so even if the same entry is chosen again.
        connect(this, &QComboBox::activated, this, [number, &owner](int index) {
            if (!owner.Following()) owner.Act(DialogAction::ChooseEntry(number, index));
        });
    }
    QWidget* Widget() override { return this; }
    void Follow(const emu::ItemState& item) override {
        const QSignalBlocker block(this);
        ListLook look = LookOf(item);
        if (look != look_) {
            clear();
            auto* entries = qobject_cast<QStandardItemModel*>(model());
            for (const emu::EntryState& entry : item.entries) {
                if (entry.separator) {
                    insertSeparator(count());
                    continue;
                }
                addItem(OneLine(entry.text));
                // Addressed as the last row, which addItem has just appended. Only a standard item
                // model can disable single rows, hence the cast and the null test.
                if (!entry.enabled && entries != nullptr) entries->item(count() - 1)->setEnabled(false);
            }
            look_ = std::move(look);
        }
        // With entries A, separator, B and B selected this becomes 2. If several are selected the
        // last one wins; if none is, -1 leaves the box blank.
        int selected = -1;
        for (std::size_t i = 0; i < item.entries.size(); ++i)
            if (item.entries[i].selected) selected = int(i);
        // Done even when the entries are unchanged, since the box already shows what the person
        // picked while the model may hold something else. After a refill it also replaces the
        // first row, which Qt makes current by itself.
        setCurrentIndex(selected);
    }

private:
    ListLook look_;
};

// A pop-up menu: a button that opens the list's entries as a menu.
class PopupMenuButton final : public QToolButton, public ItemWidget {
public:
    PopupMenuButton(std::int32_t number, ItemWidgetOwner& owner, QWidget* parent)
        : QToolButton(parent), number_(number), owner_(owner) {
        setPopupMode(QToolButton::InstantPopup);
        setMenu(new QMenu(this));
        // Filled as it opens: an entry's action must outlive its own choice.
        connect(menu(), &QMenu::aboutToShow, this, [this] {
            // Uses the state kept by the last Follow, so a change that arrives while the menu is
            // open shows at the next opening.
            FillEntriesMenu(*menu(), last_, [this](int index) {
                if (!owner_.Following()) owner_.Act(DialogAction::ChooseEntry(number_, index));
            });
        });
    }
    QWidget* Widget() override { return this; }
    void Follow(const emu::ItemState& item) override {
        // An item 31 pixels wide shows just the arrow; at 32 it shows its text.
        const bool arrowOnly = item.rect.right - item.rect.left < kArrowOnlyWidth;
        setArrowType(arrowOnly ? Qt::DownArrow : Qt::NoArrow);
        setToolButtonStyle(arrowOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
        setText(OneLine(item.text));
        last_ = item;
    }

private:
    std::int32_t number_;
    ItemWidgetOwner& owner_;
    emu::ItemState last_;
};

// A slider: the mouse goes to the model's tracking in item pixels, as it happens; the arrow keys
// and the wheel step it by its small step, Page Up and Page Down by its large one.
class Slider final : public QSlider, public ItemWidget {
public:
    Slider(std::int32_t number, ItemWidgetOwner& owner, QWidget* parent)
        : QSlider(Qt::Horizontal, parent), number_(number), owner_(owner) {
        // The range is fixed whatever the item's own limits are; Follow scales the value into it,
        // and the actions sent to the model never read it back.
        setRange(0, kSliderPositions);
    }
    QWidget* Widget() override { return this; }
    void Follow(const emu::ItemState& item) override {
        setOrientation(item.rect.right - item.rect.left >= item.rect.bottom - item.rect.top ? Qt::Horizontal
                                                                                            : Qt::Vertical);
        const double span = double(item.maximum) - item.minimum;
        // A range from -50 to 50 with value 0 gives 0.5 and so position 500. An empty or reversed
        // range gives 0 instead of a division by zero, and the clamp below holds a value outside
        // the limits at an end.
        const double fraction = span > 0 ? (double(item.value) - item.minimum) / span : 0;
        const QSignalBlocker block(this);
        setValue(int(std::lround(std::clamp(fraction, 0.0, 1.0) * kSliderPositions)));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // QSlider's own handler is not called here or in the move and release handlers, so the
        // handle moves only when Follow brings back the value the model settled on.
        if (event->button() != Qt::LeftButton) return;
        setFocus(Qt::MouseFocusReason);
        pressed_ = true;
        Tell(DialogAction::Press(number_, Pixel(event), TrackModifiers(event->modifiers())));
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Unlike Press, DragTo and Release carry no item number, so they make sense only after a
        // press on this slider; pressed_ keeps that order.
        if (pressed_) Tell(DialogAction::DragTo(Pixel(event), TrackModifiers(event->modifiers())));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !pressed_) return;
        pressed_ = false;
        Tell(DialogAction::Release(Pixel(event), TrackModifiers(event->modifiers())));
    }
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Left:
            case Qt::Key_Down:
                Tell(DialogAction::Step(number_, -1));
                break;
            case Qt::Key_Right:
            case Qt::Key_Up:
                Tell(DialogAction::Step(number_, 1));
                break;
            case Qt::Key_PageDown:
                Tell(DialogAction::Step(number_, -1, true));
                break;
            case Qt::Key_PageUp:
                Tell(DialogAction::Step(number_, 1, true));
                break;
            default:
                // Goes past QSlider to QWidget, so keys such as Home and End cannot move the
                // handle behind the model's back. QWidget leaves the event ignored, and it travels
                // on to the parent.
                QWidget::keyPressEvent(event);
                return;
        }
        event->accept();
    }
    void wheelEvent(QWheelEvent* event) override {
        const QPoint delta = event->angleDelta();
        // The vertical turn counts first, the horizontal one only when there is none. A delta of
        // 240 gives 2 steps and -120 gives -1; Ctrl asks for the large step, as the Page keys do.
        const int notches = (delta.y() != 0 ? delta.y() : delta.x()) / kWheelNotch;
        if (notches != 0) Tell(DialogAction::Step(number_, notches, event->modifiers().testFlag(Qt::ControlModifier)));
        // Accepted even without a step, so that the parent does not scroll as well.
        event->accept();
    }

private:
    static host::PixelPoint Pixel(const QMouseEvent* event) {
        const QPoint at = event->position().toPoint();
        return {static_cast<std::int32_t>(at.x()), static_cast<std::int32_t>(at.y())};
    }
    // The single way out to the model for mouse, keys and wheel, so the test for changes made
    // while following stands in one place.
    void Tell(DialogAction action) {
        if (!owner_.Following()) owner_.Act(std::move(action));
    }

    std::int32_t number_;
    ItemWidgetOwner& owner_;
    bool pressed_ = false;
};

}  // namespace

void FillEntriesMenu(QMenu& menu, const emu::ItemState& item, const std::function<void(int position)>& choose) {
    menu.clear();
    for (std::size_t i = 0; i < item.entries.size(); ++i) {
        const emu::EntryState& entry = item.entries[i];
        if (entry.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(OneLine(entry.text));
        action->setEnabled(entry.enabled && item.enabled);
        // Only entries that are checked become checkable, so the others show no empty box. Qt
        // flips the mark when such an entry is chosen; the next filling sets it from the model
        // again.
        action->setCheckable(entry.checked);
        action->setChecked(entry.checked);
        // Separators count in the position, so it matches the index in the item's entries. It is
        // captured by value because the loop is long over when the entry is chosen.
        const int position = int(i);
        QObject::connect(action, &QAction::triggered, &menu, [choose, position] { choose(position); });
    }
}

ItemWidget* MakeListItemWidget(const emu::ItemState& item, emu::ItemKind kind, ItemWidgetOwner& owner,
                               QWidget* parent) {
    using emu::ItemKind;
    switch (kind) {
        case ItemKind::PopupList:
            return new PopupList(item.number, owner, parent);
        case ItemKind::PopupMenu:
            return new PopupMenuButton(item.number, owner, parent);
        case ItemKind::Slider:
            return new Slider(item.number, owner, parent);
        default:
            return nullptr;
    }
}

}  // namespace desk
