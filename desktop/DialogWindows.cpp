#include "DialogWindows.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "DesktopPreferences.h"

namespace desk {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// `at`, moved the least so that a window of `size` (its frame's, once known) there lies on the
// screen of `near` (else the primary screen), as much of it as fits.
QPoint OnScreen(QPoint at, QSize size, const QWidget* near) {
    const QScreen* screen = near != nullptr ? near->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return at;
    const QRect area = screen->availableGeometry();
    const int x = std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    const int y = std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    return {x, y};
}

// The modal dialog's window: Escape and the close box are the model's close action.
class ModalWindow final : public QDialog {
public:
    ModalWindow(emu::Host& host, host::DialogHandle dialog, QWidget* parent)
        : QDialog(parent), host_(host), dialog_(dialog) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        view_ = new DialogView(host, dialog, this);
        layout->addWidget(view_);
        view_->onAction = [this](host::ErrCode) { EndWhenDone(); };
        setModal(true);
    }
    void EndWhenDone() {
        if (!host_.Dialogs().IsRunningModal(dialog_)) accept();
    }
    // Where the window opens; a move elsewhere is the person's.
    void Place(QPoint at) {
        put_ = at;
        move(at);
    }

protected:
    // The person's move is the dialog's (the plug-in may keep where its dialog was).
    void moveEvent(QMoveEvent* event) override {
        QDialog::moveEvent(event);
        if (!isVisible() || pos() == put_ || !host_.Dialogs().IsRunningModal(dialog_)) return;
        put_ = pos();
        view_->Act(emu::DialogAction::Move({put_.x(), put_.y()}));
    }
    // Return is the OK button, Escape the Cancel button (the close box when there is none).
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            Press(host::kDialogOkItem);
            return;
        }
        QDialog::keyPressEvent(event);
    }
    void reject() override {
        if (!Press(host::kDialogCancelItem)) CloseBox();
    }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        CloseBox();
    }

private:
    // Clicks the standard item `number` when the dialog shows it enabled; false when it has none.
    bool Press(std::int32_t number) {
        const std::optional<emu::DialogState> state = host_.Dialogs().Inspect(dialog_);
        if (!state) return false;
        for (const emu::ItemState& item : state->items) {
            if (item.number != number) continue;
            if (!item.visible || !item.enabled) return true;  // there, but not to be pressed now
            host_.Dialogs().Perform(emu::DialogAction::Click(number));
            EndWhenDone();
            if (host_.Dialogs().IsRunningModal(dialog_)) view_->Refresh();
            return true;
        }
        return false;
    }
    void CloseBox() {
        if (host_.Dialogs().IsRunningModal(dialog_)) host_.Dialogs().Perform(emu::DialogAction::Close());
        if (!host_.Dialogs().IsRunningModal(dialog_))
            QDialog::accept();
        else
            view_->Refresh();
    }
    emu::Host& host_;
    host::DialogHandle dialog_;
    DialogView* view_ = nullptr;
    QPoint put_;
};

}  // namespace

void DesktopModalDriver::Run(emu::DialogManager& manager, host::DialogHandle dialog) {
    const std::optional<emu::DialogState> state = manager.Inspect(dialog);
    if (!state) return;
    ModalWindow window(host_, dialog, parent_);
    window.setWindowTitle(Text(state->title));
    window.adjustSize();
    window.Place(OnScreen(QPoint(state->bounds.left, state->bounds.top), window.size(), parent_));
    if (manager.IsRunningModal(dialog)) window.exec();
}

PanelWindow::PanelWindow(emu::Host& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), host_(host) {
    setObjectName(QStringLiteral("panel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    menuButton_ = new QToolButton(this);
    menuButton_->setObjectName(QStringLiteral("panelMenu"));
    menuButton_->setText(QStringLiteral("≡"));
    menuButton_->setToolTip(tr("The panel's menu"));
    menuButton_->setAutoRaise(true);
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menu_ = new QMenu(menuButton_);
    menuButton_->setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, &PanelWindow::FillMenu);
    layout->addWidget(menuButton_, 0, Qt::AlignRight);
}

void PanelWindow::FillMenu() {
    const std::optional<emu::DialogState> state =
        view_ != nullptr ? host_.Dialogs().Inspect(view_->Dialog()) : std::nullopt;
    menu_->clear();
    if (!state) return;
    for (const emu::ItemState& item : state->items) {
        if (item.number != host::kDialogMenuItem) continue;
        const std::string name = state->name;
        FillEntriesMenu(*menu_, item, [this, name](int position) {
            host_.Dialogs().Perform(emu::DialogAction::ChooseMenuEntry(position).In(name));
            Sync();
            Q_EMIT Acted();
        });
    }
}

void PanelWindow::Sync() {
    const host::DialogHandle panel = host_.Dialogs().LastFloating();
    if (view_ != nullptr && view_->Dialog() != panel) {
        // Later: this may run inside the view's own handling of a press.
        view_->hide();
        view_->deleteLater();
        view_ = nullptr;
    }
    const std::optional<emu::DialogState> state = panel != nullptr ? host_.Dialogs().Inspect(panel) : std::nullopt;
    if (!state) {
        hide();
        return;
    }
    if (view_ == nullptr) {
        view_ = new DialogView(host_, panel, this);
        view_->onAction = [this](host::ErrCode) { Q_EMIT Acted(); };
        layout()->addWidget(view_);
        placed_.reset();
        // Where the person last put it.
        std::int32_t left = 0, top = 0;
        if (host_.Preferences().GetInteger(kDesktopPrefix, kPanelLeftKey, &left) == host::kNoErr &&
            host_.Preferences().GetInteger(kDesktopPrefix, kPanelTopKey, &top) == host::kNoErr &&
            host_.Dialogs().FrontModal() == nullptr)
            host_.Dialogs().Perform(emu::DialogAction::Move({left, top}).In(state->name));
    }
    Follow();
}

void PanelWindow::Follow() {
    const std::optional<emu::DialogState> state =
        view_ != nullptr ? host_.Dialogs().Inspect(view_->Dialog()) : std::nullopt;
    if (!state) return;
    setWindowTitle(Text(state->title));
    view_->Refresh();
    // Where the plug-in puts the panel, each time it does; where the person moves it, otherwise.
    const QPoint asked(state->bounds.left, state->bounds.top);
    if (placed_ != asked) {
        adjustSize();
        put_ = OnScreen(asked, frameGeometry().size(), parentWidget());
        move(put_);
        placed_ = asked;
    }
    setVisible(state->visible);
}

// A move that is not the window's own following of the model is the person's: the model's panel
// moves with it (while no modal dialog takes the actions), and the place is kept for next time.
void PanelWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!isVisible() || pos() == put_ || view_ == nullptr) return;
    const std::optional<emu::DialogState> state = host_.Dialogs().Inspect(view_->Dialog());
    if (!state || host_.Dialogs().FrontModal() != nullptr) return;
    const QPoint at = pos();
    put_ = at;
    host_.Dialogs().Perform(emu::DialogAction::Move({at.x(), at.y()}).In(state->name));
    placed_ = at;
    host_.Preferences().PutInteger(kDesktopPrefix, kPanelLeftKey, at.x());
    host_.Preferences().PutInteger(kDesktopPrefix, kPanelTopKey, at.y());
}

// The close box hides the panel as the model's close action does.
void PanelWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    const std::optional<emu::DialogState> state =
        view_ != nullptr ? host_.Dialogs().Inspect(view_->Dialog()) : std::nullopt;
    if (state) host_.Dialogs().Perform(emu::DialogAction::Close().In(state->name));
    Sync();
    Q_EMIT Acted();
}

}  // namespace desk
