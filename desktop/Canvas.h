// The document window's canvas: the document drawn in the host's view (its zoom, its centre and
// its size are the canvas's), the annotators' marks and the selection over it, the plug-in's
// cursor; mouse and keys go to the selected tool. Every conversion between the canvas's pixels
// and the document goes through the host view's own mapping, so hit tests and marks agree.
#pragma once

#include <QAbstractScrollArea>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <optional>

#include "PluginCursors.h"
#include "ViewRenderer.h"
#include "core/Host.h"

namespace desk {

// The zoom steps of Zoom In and Zoom Out, view pixels a point.
inline constexpr double kZoomSteps[] = {0.03125, 0.0625, 0.125, 0.25, 0.333333, 0.5, 0.666667, 1,  1.5,
                                        2,       3,      4,     6,    8,        12,  16,       32, 64};
inline constexpr double kMinZoom = kZoomSteps[0];
inline constexpr double kMaxZoom = kZoomSteps[std::size(kZoomSteps) - 1];

class Canvas : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The plug-ins' cursors come from `cursors`, which must outlive the canvas.
    Canvas(emu::Host& host, PluginCursors& cursors, QWidget* parent = nullptr);

    // The document in front was replaced: the view fits its page and everything is drawn again.
    void DocumentReplaced();
    // The document may have changed through its art: what the touched art painted before and
    // paints now is drawn again at the next paint.
    void Refresh();
    // The document changed in ways its art does not tell (an undo): it is all drawn and measured
    // again at the next paint.
    void DocumentChanged();
    // Layers were shown, hidden, locked, added or moved: everything is drawn again.
    void LayersChanged();
    // The annotations or the selection changed: the marks over the document are drawn again.
    void OverlayChanged();
    // The plug-in's cursor `id` of `plugin` is shown over the canvas from now on.
    void ShowPluginCursor(const emu::LoadedPlugin& plugin, std::int32_t id);
    // The host's own tools show the arrow; a plug-in tool shows its cursor once it sets one.
    void ToolChanged();

    // Zoom, about the view's centre or a point of the canvas (its pixels), within kMinZoom..kMaxZoom.
    double Zoom() const;
    void SetZoom(double zoom);
    void SetZoomAbout(double zoom, QPointF pixel);
    void ZoomIn();
    void ZoomOut();
    void ActualSize();
    void FitPage();
    // The view's centre on `centre` (rounded to a whole view pixel of the zoomed page).
    void CentreOn(host::RealPoint centre);

    // The document point under a canvas pixel, and back, through the host view's mapping.
    host::RealPoint ToDocument(QPointF pixel) const;
    QPointF ToPixel(host::RealPoint point) const;

    // The renderer that keeps the document's picture, for benchmarks and tests.
    ViewRenderer& Renderer() { return renderer_; }
    // How many times the canvas was painted, for benchmarks.
    std::int64_t Paints() const { return paints_; }
    // The cursor shown now.
    QCursor CurrentCursor() const { return viewport()->cursor(); }

Q_SIGNALS:
    // The mouse moved over the canvas, at a document point.
    void PointerMoved(QPointF point);
    // A gesture or key changed (or may have changed) the document: press to release, a nudge.
    void Edited();
    void ZoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    emu::View* HostView() const;
    void SyncViewSize();
    void UpdateScrollBars();
    void ScrollBy(QPointF pixels);
    void DrawOverlay(QPainter& painter);
    void DrawSelection(QPainter& painter);
    bool SelectionToolSelected() const;
    void AfterToolEvent();

    emu::Host& host_;
    ViewRenderer renderer_;
    bool updatingScrollBars_ = false;
    std::int64_t paints_ = 0;
    // Space held: the mouse pans the view instead of using the tool.
    bool spaceHeld_ = false;
    std::optional<QPointF> panFrom_;
    bool toolButtonDown_ = false;
    // The page is fitted again once the canvas shows at its size (a document opened before).
    bool fitPending_ = false;
    PluginCursors& cursors_;
    QImage marks_;  // the annotators' marks of the last paint
    std::optional<QCursor> pluginCursor_;
};

}  // namespace desk
