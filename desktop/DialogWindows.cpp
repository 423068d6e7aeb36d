#include "DialogWindows.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace desk {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The modal dialog's window: Escape and the close box are the model's close action.
class ModalWindow final : public QDialog {
public:
    ModalWindow(emu::Host& host, host::DialogHandle dialog, QWidget* parent)
        : QDialog(parent), host_(host), dialog_(dialog) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        view_ = new DialogPictureView(host, dialog, this);
        layout->addWidget(view_);
        view_->onAction = [this](host::ErrCode) { EndWhenDone(); };
        setModal(true);
    }
    void EndWhenDone() {
        if (!host_.Dialogs().IsRunningModal(dialog_)) accept();
    }

protected:
    void reject() override { CloseBox(); }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        CloseBox();
    }

private:
    void CloseBox() {
        if (host_.Dialogs().IsRunningModal(dialog_)) host_.Dialogs().Perform(emu::DialogAction::Close());
        if (!host_.Dialogs().IsRunningModal(dialog_))
            QDialog::accept();
        else
            view_->Refresh();
    }
    emu::Host& host_;
    host::DialogHandle dialog_;
    DialogPictureView* view_ = nullptr;
};

}  // namespace

void DesktopModalDriver::Run(emu::DialogManager& manager, host::DialogHandle dialog) {
    const std::optional<emu::DialogState> state = manager.Inspect(dialog);
    if (!state) return;
    ModalWindow window(host_, dialog, parent_);
    window.setWindowTitle(Text(state->title));
    window.move(state->bounds.left, state->bounds.top);
    if (manager.IsRunningModal(dialog)) window.exec();
}

PanelWindow::PanelWindow(emu::Host& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), host_(host) {
    setObjectName(QStringLiteral("panel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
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
        view_ = new DialogPictureView(host_, panel, this);
        view_->onAction = [this](host::ErrCode) { Q_EMIT Acted(); };
        layout()->addWidget(view_);
        move(state->bounds.left, state->bounds.top);
    }
    setWindowTitle(Text(state->title));
    view_->Refresh();
    setVisible(state->visible);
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
