/*
 * Shows the current document's layers as tree rows and carries changes both ways. Sync copies the
 * model into the rows, while RowChanged, the selection handler, NewLayer and MoveCurrent carry a
 * person's changes into the document. A row holds its layer's id rather than a pointer, and
 * LayerOf looks the layer up again each time, so a row whose layer is gone finds nothing. Sync's
 * own writes raise the same Qt signals as a person's, so syncing_ is set meanwhile and the
 * handlers ignore them. Completed edits emit LayersEdited; selecting a row does not.
 */
#include "LayersPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace desk {
namespace {

constexpr int kLayerIdRole = Qt::UserRole;

}  // namespace

LayersPanel::LayersPanel(emu::Host& host, QWidget* parent) : QDockWidget(tr("Layers"), parent), host_(host) {
    setObjectName(QStringLiteral("layers"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    list_ = new QTreeWidget(body);
    list_->setColumnCount(3);
    list_->setHeaderLabels({tr("Show"), tr("Lock"), tr("Layer")});
    list_->header()->setStretchLastSection(true);
    list_->header()->setSectionResizeMode(kVisibleColumn, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(kLockedColumn, QHeaderView::ResizeToContents);
    list_->setRootIsDecorated(false);
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout();
    auto* add = new QPushButton(tr("New Layer"), body);
    add->setObjectName(QStringLiteral("newLayer"));
    auto* up = new QPushButton(tr("Up"), body);
    up->setObjectName(QStringLiteral("layerUp"));
    auto* down = new QPushButton(tr("Down"), body);
    down->setObjectName(QStringLiteral("layerDown"));
    for (QPushButton* button : {add, up, down}) buttons->addWidget(button);
    layout->addLayout(buttons);
    setWidget(body);

    connect(add, &QPushButton::clicked, this, &LayersPanel::NewLayer);
    connect(up, &QPushButton::clicked, this, [this] { MoveCurrent(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveCurrent(1); });
    connect(list_, &QTreeWidget::itemChanged, this, &LayersPanel::RowChanged);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* row) {
        // Clearing the list changes the current item too: inside Sync the flag stops this handler,
        // and when the document is gone the second test does.
        if (syncing_ || host_.CurrentDocument() == nullptr) return;
        if (emu::Layer* layer = LayerOf(row)) host_.CurrentDocument()->SetCurrentLayer(layer);
    });
}

emu::Layer* LayersPanel::LayerOf(QTreeWidgetItem* row) const {
    emu::Document* document = host_.CurrentDocument();
    if (row == nullptr || document == nullptr) return nullptr;
    const auto id = row->data(kTitleColumn, kLayerIdRole).toULongLong();
    for (const auto& layer : document->Layers())
        if (layer->id == id) return layer.get();
    return nullptr;
}

// The rows are kept while they are the document's layers in order (a row's own change may be
// what called), and made again when layers came, went or moved.
void LayersPanel::Sync() {
    emu::Document* document = host_.CurrentDocument();
    if (document == nullptr) {
        list_->clear();
        return;
    }
    // Writing to a row can emit itemChanged, which RowChanged would otherwise take for a person's
    // edit and announce with LayersEdited.
    syncing_ = true;
    const auto& layers = document->Layers();
    // Counts are compared first, then ids in order: with rows 1, 2, 3 and layers 2, 1, 3 the first
    // row already differs, so the list is made again.
    bool same = list_->topLevelItemCount() == static_cast<int>(layers.size());
    for (int i = 0; same && i < list_->topLevelItemCount(); ++i)
        same = list_->topLevelItem(i)->data(kTitleColumn, kLayerIdRole).toULongLong() == layers[std::size_t(i)]->id;
    if (!same) {
        list_->clear();
        for (const auto& layer : layers) {
            auto* row = new QTreeWidgetItem(list_);
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
            row->setData(kTitleColumn, kLayerIdRole, QVariant::fromValue<qulonglong>(layer->id));
        }
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const emu::Layer& layer = *layers[i];
        QTreeWidgetItem* row = list_->topLevelItem(static_cast<int>(i));
        row->setCheckState(kVisibleColumn, layer.visible ? Qt::Checked : Qt::Unchecked);
        // The column shows the lock, which is the opposite of the model's flag: an editable layer
        // is unchecked. RowChanged inverts it again on the way back.
        row->setCheckState(kLockedColumn, layer.editable ? Qt::Unchecked : Qt::Checked);
        row->setText(kTitleColumn, QString::fromStdString(layer.title));
        if (&layer == document->CurrentLayer() && list_->currentItem() != row) list_->setCurrentItem(row);
    }
    syncing_ = false;
}

void LayersPanel::RowChanged(QTreeWidgetItem* row, int column) {
    if (syncing_) return;
    emu::Layer* layer = LayerOf(row);
    if (layer == nullptr) return;
    switch (column) {
        case kVisibleColumn:
            layer->visible = row->checkState(kVisibleColumn) == Qt::Checked;
            break;
        case kLockedColumn:
            layer->editable = row->checkState(kLockedColumn) != Qt::Checked;
            break;
        case kTitleColumn: {
            const QString title = row->text(kTitleColumn).trimmed();
            if (title.isEmpty()) {
                // A title of blanks alone is refused. The ids still match, so Sync keeps this row,
                // which is in the middle of its own change, and writes the layer's title back into
                // it.
                Sync();
                return;
            }
            layer->title = title.toStdString();
            break;
        }
        default:
            return;
    }
    Q_EMIT LayersEdited();
}

void LayersPanel::NewLayer() {
    emu::Document* document = host_.CurrentDocument();
    if (document == nullptr) return;
    document->InsertLayer(nullptr, host::PaintOrder::Above);
    Sync();
    Q_EMIT LayersEdited();
}

}  // namespace desk

namespace desk {

void LayersPanel::MoveCurrent(int by) {
    emu::Document* document = host_.CurrentDocument();
    if (document == nullptr || document->CurrentLayer() == nullptr) return;
    const std::int32_t at = document->LayerIndex(document->CurrentLayer());
    const std::int64_t to = std::int64_t(at) + by;
    // A move stops at the ends instead of wrapping: of three layers, index 0 moved up gives -1 and
    // index 2 moved down gives 3, and both return here without an edit.
    if (at < 0 || to < 0 || to >= std::int64_t(document->Layers().size())) return;
    document->MoveLayer(document->CurrentLayer(), static_cast<std::size_t>(to));
    // The ids are now in another order, so Sync makes the rows again and selects the current
    // layer's new row.
    Sync();
    Q_EMIT LayersEdited();
}

}  // namespace desk
