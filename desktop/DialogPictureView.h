// A dialog of the dialog manager shown as the picture `snapshot` draws of it (the same replay of
// its display lists), with the mouse acting on its items through the user-action API as it
// happens: the press on an item, the moves with the button held and the release going to that
// item (a click when the mouse did not move), a move with the button up a hover.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/Host.h"

namespace desk {

class DialogPictureView : public QWidget {
    Q_OBJECT
public:
    // `dialog` is a live dialog of `host`'s manager; a floating one is aimed at by its name.
    DialogPictureView(emu::Host& host, host::DialogHandle dialog, QWidget* parent = nullptr);

    host::DialogHandle Dialog() const { return dialog_; }
    // Draws the picture again from the model and fits the widget to the dialog's size.
    void Refresh();
    QSize sizeHint() const override;

    // Called after each action the person took, with its result.
    std::function<void(host::ErrCode)> onAction;
    // The view whose action the dialog manager is carrying out now (the cursors its trackers set
    // are its own); null between actions.
    static DialogPictureView* Acting();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The topmost visible item under a dialog pixel, and that pixel in the item's own pixels;
    // the dialog itself (emu::kDialogBackground) when no item is there.
    std::int32_t ItemAt(QPoint pixel, host::PixelPoint* inItem) const;
    void Act(emu::DialogAction action);
    // A dialog pixel in the pixels of the item pressed.
    host::PixelPoint InPressed(QPoint pixel) const;

    emu::Host& host_;
    host::DialogHandle dialog_;
    QImage picture_;
    QSize size_;
    bool pressed_ = false;
    QPoint pressOrigin_;  // the pressed item's top left corner, in dialog pixels
};

}  // namespace desk
