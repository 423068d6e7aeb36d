// The layers list: one row a layer, topmost first, with its visibility and lock as check boxes and
// its title editable; the current layer is the selected row. New Layer adds one above the others;
// Up and Down move the current layer one place.
#pragma once

#include <QDockWidget>
#include <QTreeWidget>

#include "core/Host.h"

namespace desk {

class LayersPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit LayersPanel(emu::Host& host, QWidget* parent = nullptr);
    // Shows the document's layers as they are now.
    void Sync();
    QTreeWidget* List() const { return list_; }

Q_SIGNALS:
    // The person changed a layer (visibility and lock redraw the canvas).
    void LayersEdited();

private:
    enum Column { kVisibleColumn, kLockedColumn, kTitleColumn };
    emu::Layer* LayerOf(QTreeWidgetItem* row) const;
    void RowChanged(QTreeWidgetItem* row, int column);
    void NewLayer();
    // Moves the current layer `by` places (negative: up).
    void MoveCurrent(int by);

    emu::Host& host_;
    QTreeWidget* list_ = nullptr;
    bool syncing_ = false;
};

}  // namespace desk
