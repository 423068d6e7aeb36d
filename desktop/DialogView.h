// A dialog of the dialog manager as a person works with it: each item of a kind Qt has a widget
// for as that widget at its rectangle (ItemWidget.h), and what the plug-in draws (the dialog's
// background, the items it draws, pictures) as `snapshot` pictures it, from the same replay. The
// model stays the one truth: everything follows it after each action, and the mouse on the
// pictured parts acts through the user-action API as it happens (the press on an item, the moves
// with the button held and the release to that item, a move with the button up a hover).
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ItemWidget.h"
#include "core/Host.h"
#include "dialogs/ResourcePictures.h"

namespace desk {

class PicturedItem;

class DialogView : public QWidget, public ItemWidgetOwner {
    Q_OBJECT
public:
    // `dialog` is a live dialog of `host`'s manager; a floating one is aimed at by its name.
    DialogView(emu::Host& host, host::DialogHandle dialog, QWidget* parent = nullptr);
    ~DialogView() override;

    host::DialogHandle Dialog() const { return dialog_; }
    // Makes everything follow the model again: the widgets (made or removed as items come and
    // go), their states, the picture, the keyboard focus and the view's size.
    void Refresh();
    QSize sizeHint() const override;
    // The widget showing item `number`; null when the view pictures that item or has none.
    QWidget* WidgetOf(std::int32_t number) const;

    // Called after each action the person took, with its result.
    std::function<void(host::ErrCode)> onAction;
    // The view whose action the dialog manager is carrying out now (the cursors its trackers set
    // are its own); null between actions.
    static DialogView* Acting();

    // Refused while this view is already acting, and for a floating dialog while a modal one runs
    // (which takes every action), so that no widget acts in the middle of a plug-in's call.
    void Act(emu::DialogAction action) override;
    QImage PictureImage(std::int32_t id, QSize size) override;
    bool Following() const override { return following_; }

    // The mouse on a pictured part, at a pixel of the dialog (from the view or a pictured item
    // lying over a widget).
    void PressAt(QPoint pixel, Qt::KeyboardModifiers keys);
    void MoveAt(QPoint pixel, Qt::KeyboardModifiers keys);
    void ReleaseAt(QPoint pixel, Qt::KeyboardModifiers keys);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    // The keyboard goes where the model's focus is as the dialog shows.
    void showEvent(QShowEvent* event) override;

private:
    struct Shown {
        std::string type;
        bool drawn = false;               // the plug-in draws it
        ItemWidget* widget = nullptr;     // null: pictured
        PicturedItem* overlay = nullptr;  // pictured over an earlier item's widget
    };

    // The topmost visible item under a dialog pixel, and that pixel in the item's own pixels;
    // the dialog itself (emu::kDialogBackground) when no item is there.
    std::int32_t ItemAt(const emu::DialogState& state, QPoint pixel, host::PixelPoint* inItem) const;
    host::PixelPoint InPressed(QPoint pixel) const;
    // True when the view takes the mouse for item `number` (or the dialog itself): the items it
    // pictures, and those whose widgets let the mouse through.
    bool Pictured(std::int32_t number) const;
    // Items made or removed to match the model.
    void MatchItems(const emu::DialogState& state);
    void Paint(const emu::DialogState& state);
    void FollowFocus(const emu::DialogState& state);

    emu::Host& host_;
    host::DialogHandle dialog_;
    std::unique_ptr<emu::ResourcePictures> pictures_;
    std::map<std::int32_t, Shown> shown_;
    QImage picture_;
    QSize size_;
    bool following_ = false;
    bool pressed_ = false;
    QPoint pressOrigin_;                 // the pressed item's top left corner, in dialog pixels
    std::optional<std::int32_t> focus_;  // the model's focus item last followed
};

}  // namespace desk
