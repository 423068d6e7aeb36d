// Text fields, number fields with their arrows and pop-ups, font fields and static texts. A field
// tells the model each keystroke as it happens (EditText) and commits at Return, Tab or when the
// keyboard leaves it; a person's click or Tab into it gives it the model's focus.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWheelEvent>

#include "ItemWidgetKinds.h"
#include "host/DrawerSuite.h"

namespace desk {
namespace {

using emu::DialogAction;

// The pop-up button beside a number field.
constexpr int kPopupButtonWidth = 14;
// One notch of a mouse wheel (eighths of a degree).
constexpr int kWheelNotch = 120;
// A number field narrower than this has no arrows (its keys and the wheel still step it): they
// would leave no room for its text.
constexpr int kArrowsMinimumWidth = 64;

Qt::Alignment AlignmentOf(std::int32_t justification) {
    switch (justification) {
        case host::kJustifyTextCentre:
            return Qt::AlignHCenter;
        case host::kJustifyTextRight:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

// What a person does in a line editor of item `number`, told to the model. `focused` is the widget
// that holds the keyboard for it (the editor, or the spin box or combo box it is part of).
class EditorLink final : public QObject {
public:
    EditorLink(QLineEdit& editor, QWidget& focused, std::int32_t number, ItemWidgetOwner& owner)
        : QObject(&editor), editor_(editor), focused_(focused), number_(number), owner_(owner) {
        focused.installEventFilter(this);
        if (&focused != &editor) editor.installEventFilter(this);
        connect(&editor, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (owner_.Following()) return;
            owner_.Act(DialogAction::EditText(number_, text.toStdString(), ByteIndex(text, editor_.cursorPosition())));
        });
        connect(&editor, &QLineEdit::editingFinished, this, [this] {
            if (!owner_.Following()) owner_.Act(DialogAction::Commit(number_));
        });
    }

    // The model's text, unless the editor already shows it (its caret then stays).
    void Follow(const emu::ItemState& item) {
        const QString text = FromModel(item.text);
        if (editor_.text() != text) editor_.setText(text);
        // A field not being typed in shows the start of its text.
        if (!focused_.hasFocus()) editor_.setCursorPosition(0);
        editor_.setAlignment(AlignmentOf(item.justification) | Qt::AlignVCenter);
        text_ = item.text;
        selection_ = {item.selectionStart, item.selectionEnd};
    }

    QWidget* TakeKeyboard(const emu::ItemState& item) {
        focused_.setFocus(Qt::OtherFocusReason);
        Select(item.text, item.selectionStart, item.selectionEnd);
        return &editor_;
    }

protected:
    // A click into the field is a click on the item, which leaves the text selected as the model
    // says once the button is up. (The keyboard reaching it otherwise, by Tab or as a window
    // opens, tells the model nothing: its first keystroke gives the field the focus.)
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && !owner_.Following() &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            clicked_ = true;
            owner_.Act(DialogAction::Click(number_, HeldModifiers()));
        } else if (event->type() == QEvent::MouseButtonRelease && clicked_) {
            clicked_ = false;
            Select(text_, selection_.first, selection_.second);
        }
        return false;
    }

private:
    // Selects bytes [start, end) of `text` (the model's), when the editor shows that text.
    void Select(const std::string& text, std::size_t start, std::size_t end) {
        if (editor_.text() != FromModel(text)) return;
        const int from = QtIndex(text, start), to = QtIndex(text, end);
        if (to > from)
            editor_.setSelection(from, to - from);
        else
            editor_.setCursorPosition(from);
    }

    QLineEdit& editor_;
    QWidget& focused_;
    std::string text_;  // the model's text and selection, as last followed
    std::pair<std::size_t, std::size_t> selection_;
    bool clicked_ = false;
    std::int32_t number_;
    ItemWidgetOwner& owner_;
};

class TextField final : public QLineEdit, public ItemWidget {
public:
    TextField(std::int32_t number, ItemWidgetOwner& owner, QWidget* parent)
        : QLineEdit(parent), link_(new EditorLink(*this, *this, number, owner)) {}
    QWidget* Widget() override { return this; }
    void Follow(const emu::ItemState& item) override { link_->Follow(item); }
    QWidget* TakeKeyboard(const emu::ItemState& item) override { return link_->TakeKeyboard(item); }

private:
    EditorLink* link_;
};

// A number field: its text is the model's (the value in its units), typed as any text field; the
// arrows, Up and Down, and the wheel step it by its small step, Page Up and Page Down, Shift with
// the arrow keys and Control with the wheel by its large step.
class SpinField final : public QAbstractSpinBox, public ItemWidget {
public:
    // `popup`: the field shares its item's width with a pop-up button.
    SpinField(std::int32_t number, bool popup, ItemWidgetOwner& owner, QWidget* parent)
        : QAbstractSpinBox(parent),
          popup_(popup),
          number_(number),
          owner_(owner),
          link_(new EditorLink(*lineEdit(), *this, number, owner)) {
        connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
            if (!owner_.Following()) owner_.Act(DialogAction::Commit(number_));
        });
    }
    QWidget* Widget() override { return this; }
    void Follow(const emu::ItemState& item) override {
        const bool arrows = item.rect.right - item.rect.left - (popup_ ? kPopupButtonWidth : 0) >= kArrowsMinimumWidth;
        setButtonSymbols(arrows ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
        link_->Follow(item);
        value_ = item.value;
        minimum_ = item.minimum;
        maximum_ = item.maximum;
    }
    QWidget* TakeKeyboard(const emu::ItemState& item) override { return link_->TakeKeyboard(item); }

    void stepBy(int steps) override { Step(steps, false); }

protected:
    StepEnabled stepEnabled() const override {
        StepEnabled enabled = StepNone;
        if (value_ < maximum_) enabled |= StepUpEnabled;
        if (value_ > minimum_) enabled |= StepDownEnabled;
        return enabled;
    }
    void keyPressEvent(QKeyEvent* event) override {
        const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
        switch (event->key()) {
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                Step(event->key() == Qt::Key_PageUp ? 1 : -1, true);
                event->accept();
                return;
            case Qt::Key_Up:
            case Qt::Key_Down:
                if (shift) {
                    Step(event->key() == Qt::Key_Up ? 1 : -1, true);
                    event->accept();
                    return;
                }
                break;
            default:
                break;
        }
        QAbstractSpinBox::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        const QPoint delta = event->angleDelta();
        const int notches = (delta.y() != 0 ? delta.y() : delta.x()) / kWheelNotch;
        if (notches != 0) Step(notches, event->modifiers().testFlag(Qt::ControlModifier));
        event->accept();
    }

private:
    void Step(int steps, bool large) {
        if (owner_.Following() || steps == 0) return;
        if ((steps > 0 && value_ >= maximum_) || (steps < 0 && value_ <= minimum_)) return;
        owner_.Act(DialogAction::Step(number_, steps, large));
    }

    bool popup_;
    std::int32_t number_;
    ItemWidgetOwner& owner_;
    EditorLink* link_;
    float value_ = 0, minimum_ = 0, maximum_ = 0;
};

// A number field with the pop-up of its values beside it.
class SpinPopupField final : public QWidget, public ItemWidget {
public:
    SpinPopupField(std::int32_t number, ItemWidgetOwner& owner, QWidget* parent)
        : QWidget(parent), number_(number), owner_(owner) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        field_ = new SpinField(number, true, owner, this);
        layout->addWidget(field_, 1);
        button_ = new QToolButton(this);
        button_->setArrowType(Qt::DownArrow);
        button_->setPopupMode(QToolButton::InstantPopup);
        button_->setFixedWidth(kPopupButtonWidth);
        button_->setFocusPolicy(Qt::NoFocus);
        button_->setMenu(new QMenu(button_));
        // Filled as it opens: an entry's action must outlive its own choice.
        connect(button_->menu(), &QMenu::aboutToShow, this, [this] {
            FillEntriesMenu(*button_->menu(), last_, [this](int index) {
                if (!owner_.Following()) owner_.Act(DialogAction::ChooseEntry(number_, index));
            });
        });
        layout->addWidget(button_);
    }
    QWidget* Widget() override { return this; }
    void Follow(const emu::ItemState& item) override {
        field_->Follow(item);
        last_ = item;
    }
    QWidget* TakeKeyboard(const emu::ItemState& item) override { return field_->TakeKeyboard(item); }

private:
    std::int32_t number_;
    ItemWidgetOwner& owner_;
    SpinField* field_ = nullptr;
    QToolButton* button_ = nullptr;
    emu::ItemState last_;
};

// A text field with the list of its choices (the installed fonts).
class ChoiceField final : public QComboBox, public ItemWidget {
public:
    ChoiceField(std::int32_t number, ItemWidgetOwner& owner, QWidget* parent)
        : QComboBox(parent), number_(number), owner_(owner) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);  // what is typed is what the model is told
        link_ = new EditorLink(*lineEdit(), *this, number, owner);
        connect(this, &QComboBox::activated, this, [this](int index) {
            if (!owner_.Following()) owner_.Act(DialogAction::ChooseEntry(number_, index));
        });
    }
    QWidget* Widget() override { return this; }
    void Follow(const emu::ItemState& item) override {
        std::vector<std::string> texts;
        int selected = -1;
        for (const emu::EntryState& entry : item.entries) {
            if (entry.selected) selected = int(texts.size());
            texts.push_back(entry.text);
        }
        const QSignalBlocker block(this);
        if (texts != texts_) {
            clear();
            for (const std::string& text : texts) addItem(OneLine(text));
            texts_ = std::move(texts);
        }
        setCurrentIndex(selected);
        link_->Follow(item);
    }
    QWidget* TakeKeyboard(const emu::ItemState& item) override { return link_->TakeKeyboard(item); }

private:
    std::int32_t number_;
    ItemWidgetOwner& owner_;
    EditorLink* link_ = nullptr;
    std::vector<std::string> texts_;
};

// A static text: the mouse goes through it to the dialog, which tells its tracker.
class StaticText final : public QLabel, public ItemWidget {
public:
    StaticText(bool multiLine, QWidget* parent) : QLabel(parent), multiLine_(multiLine) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setWordWrap(multiLine);
        setTextFormat(Qt::PlainText);
    }
    QWidget* Widget() override { return this; }
    void Follow(const emu::ItemState& item) override {
        QString text = FromModel(item.text);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QChar('\r'), QChar('\n'));
        if (!multiLine_) text.replace(QChar('\n'), QChar(' '));
        if (this->text() != text) setText(text);
        setAlignment(AlignmentOf(item.justification) | (multiLine_ ? Qt::AlignTop : Qt::AlignVCenter));
    }

private:
    bool multiLine_;
};

}  // namespace

ItemWidget* MakeTextItemWidget(const emu::ItemState& item, emu::ItemKind kind, ItemWidgetOwner& owner,
                               QWidget* parent) {
    using emu::ItemKind;
    switch (kind) {
        case ItemKind::TextEdit:
            return new TextField(item.number, owner, parent);
        case ItemKind::SpinEdit:
            return new SpinField(item.number, false, owner, parent);
        case ItemKind::SpinEditPopup:
            return new SpinPopupField(item.number, owner, parent);
        case ItemKind::TextEditScrollingPopup:
            return new ChoiceField(item.number, owner, parent);
        case ItemKind::TextStatic:
        case ItemKind::TextStaticMultiLine:
            return new StaticText(kind == ItemKind::TextStaticMultiLine, parent);
        default:
            return nullptr;
    }
}

}  // namespace desk
