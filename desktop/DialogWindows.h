// The plug-in's dialogs in windows: the panel as a floating tool window over the document window,
// and modal dialogs run inside the plug-in's call that opened them (the desktop's modal driver),
// each showing its dialog's view (DialogView.h).
#pragma once

#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <optional>

#include "DialogView.h"
#include "core/Host.h"

namespace desk {

// Runs a modal dialog as a modal Qt dialog at the dialog's bounds until the plug-in ends it;
// Return presses its OK item, Escape its Cancel item, the window's close box the dialog's.
class DesktopModalDriver final : public emu::ModalDriver {
public:
    explicit DesktopModalDriver(emu::Host& host) : host_(host) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Run(emu::DialogManager& manager, host::DialogHandle dialog) override;

private:
    emu::Host& host_;
    QPointer<QWidget> parent_;
};

// The plug-in's floating panel: a tool window that stays above its parent, shown while the panel
// is visible in the model, titled, sized and placed as the model says, always on the screen; where
// a person moves it is the model's place too, and is kept in the preferences for the next launch.
// Its menu button opens the panel's own menu (the dialog's menu item), as the model has it.
class PanelWindow : public QWidget {
    Q_OBJECT
public:
    PanelWindow(emu::Host& host, QWidget* parent);
    // Follows the model: shown or hidden, title, size, picture; a panel made or destroyed since.
    void Sync();
    DialogView* View() const { return view_; }
    // The button that opens the panel's own menu.
    QToolButton* MenuButton() const { return menuButton_; }

Q_SIGNALS:
    // A person acted on the panel (the pending label may have changed).
    void Acted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    emu::Host& host_;
    // Follows the panel's model: title, view, place, shown or hidden.
    void Follow();
    // The panel's menu made again from the model, just before it opens.
    void FillMenu();

    DialogView* view_ = nullptr;
    QToolButton* menuButton_ = nullptr;
    QMenu* menu_ = nullptr;
    std::optional<QPoint> placed_;  // the model's place last followed
    QPoint put_;                    // where the window last put itself
};

}  // namespace desk
