// Push buttons, check boxes, radio buttons, picture buttons and frames. A click is the model's
// click on the item, with the keys held; what the button shows (ticked, set, its picture) is
// always the model's.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>

#include "ItemWidgetKinds.h"
#include "dialogs/DisplayList.h"
#include "host/DialogSuites.h"
#include "host/DrawerSuite.h"

namespace desk {
namespace {

using emu::DialogAction;

// A model colour (16 bits a channel) as Qt's.
QColor StandardColour(std::int32_t standard) {
    host::RGBColour16 colour;
    emu::StandardColourRGB(standard, &colour);
    return QColor::fromRgba64(colour.red, colour.green, colour.blue);
}

// A click on the button is the model's click on item `number`.
void ClickThrough(QAbstractButton& button, std::int32_t number, ItemWidgetOwner& owner) {
    QObject::connect(&button, &QAbstractButton::clicked, &button, [number, &owner] {
        if (!owner.Following()) owner.Act(DialogAction::Click(number, HeldModifiers()));
    });
}

class PushButton final : public QPushButton, public ItemWidget {
public:
    PushButton(std::int32_t number, ItemWidgetOwner& owner, QWidget* parent) : QPushButton(parent) {
        ClickThrough(*this, number, owner);
        // In a modal dialog OK is the default button (Return); elsewhere no button is.
        const bool inDialog = qobject_cast<QDialog*>(parent != nullptr ? parent->window() : nullptr) != nullptr;
        setAutoDefault(inDialog);
        setDefault(inDialog && number == host::kDialogOkItem);
    }
    QWidget* Widget() override { return this; }
    void Follow(const emu::ItemState& item) override {
        const QString text = OneLine(item.text);
        if (this->text() != text) setText(text);
    }
};

class CheckBox final : public QCheckBox, public ItemWidget {
public:
    CheckBox(std::int32_t number, ItemWidgetOwner& owner, QWidget* parent) : QCheckBox(parent) {
        ClickThrough(*this, number, owner);
    }
    QWidget* Widget() override { return this; }
    void Follow(const emu::ItemState& item) override {
        const QSignalBlocker block(this);
        setText(OneLine(item.text));
        setChecked(item.value != 0);
    }
};

// The model keeps radio groups (runs of consecutive numbers): Qt's own exclusivity is off.
class RadioButton final : public QRadioButton, public ItemWidget {
public:
    RadioButton(std::int32_t number, ItemWidgetOwner& owner, QWidget* parent) : QRadioButton(parent) {
        setAutoExclusive(false);
        ClickThrough(*this, number, owner);
    }
    QWidget* Widget() override { return this; }
    void Follow(const emu::ItemState& item) override {
        const QSignalBlocker block(this);
        setText(OneLine(item.text));
        setChecked(item.value != 0);
    }
};

// A picture button (a radio button when `radio`): its picture drawn at its top-left corner as the
// dialog draws it, the selected picture while it is pressed or set, greyed when disabled.
class PictureButton final : public QAbstractButton, public ItemWidget {
public:
    PictureButton(std::int32_t number, bool radio, ItemWidgetOwner& owner, QWidget* parent)
        : QAbstractButton(parent), owner_(owner) {
        setCheckable(radio);
        setAutoExclusive(false);
        setFocusPolicy(Qt::NoFocus);
        ClickThrough(*this, number, owner);
    }
    QWidget* Widget() override { return this; }
    void Follow(const emu::ItemState& item) override {
        const QSize size(item.rect.right - item.rect.left, item.rect.bottom - item.rect.top);
        if (item.pictureId != picture_ || item.selectedPictureId != selectedPicture_ || size != size_) {
            picture_ = item.pictureId;
            selectedPicture_ = item.selectedPictureId;
            size_ = size;
            normal_ = owner_.PictureImage(picture_, size);
            selected_ = selectedPicture_ != 0 ? owner_.PictureImage(selectedPicture_, size) : normal_;
        }
        const QSignalBlocker block(this);
        if (isCheckable()) setChecked(item.value != 0);
        set_ = item.value != 0;
        update();
    }
    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QImage& shown = isDown() || set_ ? selected_ : normal_;
        if (isEnabled()) {
            painter.drawImage(QPoint(0, 0), shown);
        } else {
            QStyleOption option;
            option.initFrom(this);
            painter.drawPixmap(QPoint(0, 0),
                               style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(shown), &option));
        }
    }

private:
    ItemWidgetOwner& owner_;
    std::int32_t picture_ = -1, selectedPicture_ = -1;
    QSize size_;
    QImage normal_, selected_;
    bool set_ = false;
};

// A frame, one pixel of the shadow colour; the mouse goes through it.
class FrameItem final : public QFrame, public ItemWidget {
public:
    explicit FrameItem(QWidget* parent) : QFrame(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, StandardColour(host::kShadowColour));
        setPalette(colours);
    }
    QWidget* Widget() override { return this; }
    void Follow(const emu::ItemState&) override {}
};

}  // namespace

ItemWidget* MakeButtonItemWidget(const emu::ItemState& item, emu::ItemKind kind, ItemWidgetOwner& owner,
                                 QWidget* parent) {
    using emu::ItemKind;
    switch (kind) {
        case ItemKind::TextPushButton:
            return new PushButton(item.number, owner, parent);
        case ItemKind::TextCheckBox:
            return new CheckBox(item.number, owner, parent);
        case ItemKind::TextRadioButton:
            return new RadioButton(item.number, owner, parent);
        case ItemKind::PicturePushButton:
        case ItemKind::PictureRadioButton:
            return new PictureButton(item.number, kind == ItemKind::PictureRadioButton, owner, parent);
        case ItemKind::Frame:
            return new FrameItem(parent);
        default:
            return nullptr;
    }
}

}  // namespace desk
