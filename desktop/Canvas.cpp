/*
 * Shows the current document's first view in a scroll area and turns mouse, wheel and keys into
 * pans, zooms or calls on the host. Zoom and centre live in the host's view; CentreOn and
 * UpdateScrollBars bring the scroll bars in line with it, and a scroll by the user is written back
 * by scrollContentsBy. A tool event goes to the host first, then Refresh passes what the document
 * reports as changed to the renderer and asks for a repaint. A paint puts down the document, then
 * the selection, then the annotation marks.
 */
#include "Canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "CairoImage.h"
#include "HostTools.h"
#include "Modifiers.h"
#include "io/SvgReader.h"
#include "pictures/AnnotationPicture.h"
#include "pictures/HostViewPicture.h"

namespace desk {
namespace {

// The time a paint spends drawing the document before it shows what it has (a frame at 25 Hz).
constexpr std::chrono::microseconds kFrameBudget{40'000};
// One notch of the wheel with Control zooms by this factor about the pointer.
constexpr double kWheelZoomFactor = 1.25;
// A wheel notch as Qt counts it (an eighth of a degree each).
constexpr double kWheelNotch = 120;
// The page fits in the view with this share of the view left around it.
constexpr double kFitMargin = 0.05;
// Scroll bars step by this many view pixels; a wheel notch with Shift scrolls sideways this far.
constexpr int kScrollStep = 20;
// 60 view pixels.
constexpr double kWheelScroll = 3 * kScrollStep;
// The smallest canvas, in view pixels, that a view is given.
constexpr int kMinViewSide = 1;

// The selection's colour and the side of its handles, in view pixels.
constexpr QRgb kSelectionColour = 0xFF2F6FE0;
constexpr double kHandleSide = 6;

}  // namespace

Canvas::Canvas(emu::Host& host, PluginCursors& cursors, QWidget* parent)
    : QAbstractScrollArea(parent), host_(host), cursors_(cursors) {
    // Moves must arrive with no button held too: PointerMoved and the host's cursor tracking
    // depend on them.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the viewport
    // itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setSingleStep(kScrollStep);
    // With both bars always shown, a zoom that changes their ranges cannot make one appear or
    // vanish and so resize the viewport.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Looked up at each use and not kept, so no pointer to a replaced document stays behind. Null
// without a document; a non-null view therefore implies a current document, which several methods
// below rely on.
emu::View* Canvas::HostView() const {
    emu::Document* document = host_.CurrentDocument();
    return document != nullptr ? &document->FirstView() : nullptr;
}

double Canvas::Zoom() const {
    const emu::View* view = HostView();
    return view != nullptr ? view->zoom : 1;
}

host::RealPoint Canvas::ToDocument(QPointF pixel) const {
    const emu::View* view = HostView();
    if (view == nullptr) return {};
    return emu::ViewToArtwork(*view, {pixel.x(), pixel.y()});
}

QPointF Canvas::ToPixel(host::RealPoint point) const {
    const emu::View* view = HostView();
    if (view == nullptr) return {};
    const emu::ViewPixel pixel = emu::ArtworkToView(*view, point);
    return {pixel.h, pixel.v};
}

// Copies the viewport's size into the host's view, at least 1 by 1 even when the viewport has
// collapsed.
void Canvas::SyncViewSize() {
    emu::View* view = HostView();
    if (view == nullptr) return;
    view->width = std::max(viewport()->width(), kMinViewSide);
    view->height = std::max(viewport()->height(), kMinViewSide);
}

void Canvas::DocumentReplaced() {
    // Dropped before ToolChanged below, which would otherwise put the old cursor back.
    pluginCursor_.reset();
    SyncViewSize();
    FitPage();
    // Until the canvas is shown at its size, its size is not the one to fit the page to.
    fitPending_ = !isVisible();
    DocumentChanged();
    ToolChanged();
}

// Hands the document's changes to the renderer. When `all` is set the renderer starts over and the
// list is not used. The repaint is asked for even when no art changed, since the selection or the
// annotations may have.
void Canvas::Refresh() {
    emu::Document* document = host_.CurrentDocument();
    if (document == nullptr) return;
    bool all = false;
    const std::vector<std::uint64_t> changed = document->TakeChangedTops(&all);
    if (all)
        renderer_.DocumentReplaced();
    else if (!changed.empty())
        renderer_.TopsChanged(*document, changed);
    viewport()->update();
}

void Canvas::LayersChanged() {
    // Pending art changes reach the renderer before it is told of the layers. The two update
    // requests merge into one paint.
    Refresh();
    renderer_.LayersChanged();
    viewport()->update();
}

void Canvas::DocumentChanged() {
    if (emu::Document* document = host_.CurrentDocument()) {
        bool all = false;
        // Called for its side effect alone: the renderer starts over below, so single changes no
        // longer matter.
        document->TakeChangedTops(&all);
    }
    renderer_.DocumentReplaced();
    viewport()->update();
}

void Canvas::OverlayChanged() { viewport()->update(); }

// An id without a cursor leaves the present one. While Space is held the cursor is only
// remembered; ToolChanged shows it when the key is released.
void Canvas::ShowPluginCursor(const emu::LoadedPlugin& plugin, std::int32_t id) {
    const std::optional<QCursor> cursor = cursors_.Cursor(plugin, id, devicePixelRatioF());
    if (!cursor) return;
    pluginCursor_ = *cursor;
    if (!spaceHeld_) viewport()->setCursor(*cursor);
}

void Canvas::ToolChanged() {
    const std::int32_t selected = host_.SelectedTool();
    const auto& tools = host_.Tools();
    // The number is an index only after the range check; a negative one, such as kNoTool, is no
    // plug-in's tool.
    const bool pluginTool =
        selected >= 0 && std::size_t(selected) < tools.size() && tools[std::size_t(selected)].plugin != nullptr;
    // Done before the Space check, so that releasing the key does not bring back the cursor of a
    // tool no longer selected. A plug-in tool keeps the last cursor set until another is shown.
    if (!pluginTool) pluginCursor_.reset();
    if (spaceHeld_) return;
    if (pluginCursor_) {
        viewport()->setCursor(*pluginCursor_);
    } else if (IsHostTool(host_, selected, kHandToolTitle)) {
        viewport()->setCursor(Qt::OpenHandCursor);
    } else if (IsHostTool(host_, selected, kZoomToolTitle)) {
        viewport()->setCursor(Qt::CrossCursor);
    } else {
        viewport()->setCursor(Qt::ArrowCursor);
    }
}

// ---------------------------------------------------------------------------------------------
// Zoom and scrolling

void Canvas::SetZoom(double zoom) {
    SetZoomAbout(zoom, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void Canvas::SetZoomAbout(double zoom, QPointF pixel) {
    emu::View* view = HostView();
    // Refuses NaN as well, which clamp would let through.
    if (view == nullptr || !std::isfinite(zoom)) return;
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // The point under `pixel` stays under it.
    const host::RealPoint fixed = ToDocument(pixel);
    view->zoom = static_cast<float>(zoom);
    const host::RealPoint moved = ToDocument(pixel);
    // Moves the centre by what the zoom displaced. In a view 800 wide centred on x 300, pixel 600
    // shows x 500 at zoom 1 but 400 at zoom 2; adding 100 to the centre brings 500 back under it.
    // CentreOn's rounding can shift this by up to half a view pixel on each axis.
    CentreOn({view->centre.x + (fixed.x - moved.x), view->centre.y + (fixed.y - moved.y)});
    Q_EMIT ZoomChanged(view->zoom);
}

void Canvas::ZoomIn() {
    // Takes the first step above the present zoom, so the steps must ascend; past the last one
    // nothing happens. The margin is for the zoom being stored as a float: a step of 0.7 would
    // read back as about 0.69999999 and, without it, be chosen again.
    for (double step : kZoomSteps)
        if (step > Zoom() * (1 + 1e-6)) return SetZoom(step);
}

void Canvas::ZoomOut() {
    // The same search from the top down, with the margin on the other side for a stored zoom
    // slightly above its step.
    for (auto step = std::rbegin(kZoomSteps); step != std::rend(kZoomSteps); ++step)
        if (*step < Zoom() * (1 - 1e-6)) return SetZoom(*step);
}

void Canvas::ActualSize() { SetZoom(1); }

void Canvas::FitPage() {
    emu::View* view = HostView();
    emu::Document* document = host_.CurrentDocument();
    // Covers `document` too, as a view comes only from a current document.
    if (view == nullptr) return;
    SyncViewSize();
    // A page side that is not finite or not positive counts as 1, which keeps the divisions below
    // defined.
    const double width = std::isfinite(document->width) && document->width > 0 ? document->width : 1;
    const double height = std::isfinite(document->height) && document->height > 0 ? document->height : 1;
    // The tighter side decides. A page of 500 by 800 in a view of 1000 by 800 gives min(2, 1) *
    // 0.9 = 0.9: the page is then 720 pixels high, with 40 left above and below.
    const double zoom = std::min(view->width / width, view->height / height) * (1 - 2 * kFitMargin);
    view->zoom = static_cast<float>(std::clamp(zoom, kMinZoom, kMaxZoom));
    CentreOn({static_cast<float>(width / 2), static_cast<float>(height / 2)});
    Q_EMIT ZoomChanged(view->zoom);
}

// The centre lands on a whole view pixel of the zoomed page, so that scrolling moves the picture
// by whole pixels and the backing image is kept.
void Canvas::CentreOn(host::RealPoint centre) {
    emu::View* view = HostView();
    if (view == nullptr) return;
    const double zoom = view->zoom;
    // At zoom 3 an x of 10.1 is pixel 30.3, rounded to 30, so the centre becomes 10.
    view->centre = {static_cast<float>(std::round(centre.x * zoom) / zoom),
                    static_cast<float>(std::round(centre.y * zoom) / zoom)};
    UpdateScrollBars();
    viewport()->update();
}

// The scroll bars range over the page: the view's centre can be anywhere on it. Values are view
// pixels of the zoomed page from its left (its top), the view's left (top) edge.
void Canvas::UpdateScrollBars() {
    emu::View* view = HostView();
    emu::Document* document = host_.CurrentDocument();
    if (view == nullptr) return;
    // Setting a range or value makes Qt call scrollContentsBy, which would overwrite the centre
    // from bars that are only partly set.
    updatingScrollBars_ = true;
    const double zoom = view->zoom;
    // Halved as integers, just as scrollContentsBy does when it adds the half back; the two must
    // agree or an odd size would shift the centre.
    const int halfWidth = view->width / 2, halfHeight = view->height / 2;
    const double pageWidth = std::isfinite(document->width) ? document->width : 0;
    const double pageHeight = std::isfinite(document->height) ? document->height : 0;
    const int centreH = static_cast<int>(std::lround(view->centre.x * zoom));
    // Artwork y rises while the bar counts down from the page's top: on a page 800 high at zoom 2,
    // a centre at y 600 is pixel 400.
    const int centreV = static_cast<int>(std::lround((pageHeight - view->centre.y) * zoom));
    const int extentH = static_cast<int>(std::lround(pageWidth * zoom));
    const int extentV = static_cast<int>(std::lround(pageHeight * zoom));
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // A view 400 wide on a page 1000 pixels wide ranges from -200 to 800, its centre going from
    // one page edge to the other. A centre beyond the page widens the range, since setValue would
    // otherwise clamp it.
    h->setRange(std::min(-halfWidth, centreH - halfWidth), std::max(extentH - halfWidth, centreH - halfWidth));
    h->setPageStep(view->width);
    h->setValue(centreH - halfWidth);
    v->setRange(std::min(-halfHeight, centreV - halfHeight), std::max(extentV - halfHeight, centreV - halfHeight));
    v->setPageStep(view->height);
    v->setValue(centreV - halfHeight);
    updatingScrollBars_ = false;
}

// Reached when the user moves a bar, and from the wheel with Shift. The centre is worked out from
// the bars and the viewport repainted; no existing pixels are shifted. A horizontal value of 0 in
// a view 400 wide at zoom 2 gives a centre x of 100.
void Canvas::scrollContentsBy(int, int) {
    if (updatingScrollBars_) return;
    emu::View* view = HostView();
    emu::Document* document = host_.CurrentDocument();
    if (view == nullptr) return;
    const double zoom = view->zoom;
    const double pageHeight = std::isfinite(document->height) ? document->height : 0;
    view->centre = {static_cast<float>((horizontalScrollBar()->value() + view->width / 2) / zoom),
                    static_cast<float>(pageHeight - (verticalScrollBar()->value() + view->height / 2) / zoom)};
    viewport()->update();
}

// Positive amounts move the view right and down; down lowers the artwork's y, hence the minus.
void Canvas::ScrollBy(QPointF pixels) {
    emu::View* view = HostView();
    if (view == nullptr) return;
    const double zoom = view->zoom;
    CentreOn({static_cast<float>(view->centre.x + pixels.x() / zoom),
              static_cast<float>(view->centre.y - pixels.y() / zoom)});
}

void Canvas::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    SyncViewSize();
    // Each resize before the canvas is visible fits the page again, and the fit stays pending
    // until one happens while it is shown.
    if (fitPending_) {
        FitPage();
        fitPending_ = !isVisible();
    }
    // Needed without a fit too: range, page step and value all depend on the view's size.
    UpdateScrollBars();
}

void Canvas::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // The last fit, for a canvas that was hidden when its document arrived; later showings keep
    // the user's zoom.
    if (!fitPending_) return;
    FitPage();
    fitPending_ = false;
}

// ---------------------------------------------------------------------------------------------
// Painting

void Canvas::paintEvent(QPaintEvent*) {
    ++paints_;
    QPainter painter(viewport());
    emu::Document* document = host_.CurrentDocument();
    emu::View* view = HostView();
    if (document == nullptr || view == nullptr) {
        painter.fillRect(viewport()->rect(),
                         QColor::fromRgbF(emu::kPasteboardGray, emu::kPasteboardGray, emu::kPasteboardGray));
        return;
    }
    // The renderer is given the view and not the widget, so the view's size has to match the
    // viewport first.
    SyncViewSize();
    const bool drawn = renderer_.Update(*document, *view, devicePixelRatioF(), kFrameBudget);
    painter.drawImage(QPointF(0, 0), renderer_.Image());
    DrawOverlay(painter);
    // What is left is drawn at the next turn of the event loop, after the events waiting.
    if (!drawn) QTimer::singleShot(0, viewport(), qOverload<>(&QWidget::update));
}

void Canvas::DrawOverlay(QPainter& painter) {
    DrawSelection(painter);
    if (host_.Annotations().empty()) return;
    // One image of the marks, kept from paint to paint while the canvas keeps its size.
    const double ratio = devicePixelRatioF();
    // Device pixels: 800 view pixels at a ratio of 1.5 make 1200.
    const QSize pixels(int(std::lround(viewport()->width() * ratio)), int(std::lround(viewport()->height() * ratio)));
    if (marks_.size() != pixels || marks_.devicePixelRatio() != ratio)
        marks_ = NewCairoImage(pixels.width(), pixels.height(), ratio);
    else
        marks_.fill(Qt::transparent);
    DrawInto(marks_, [&](cairo_t* cr) {
        // The context starts in device pixels; scaled, the marks are drawn in view pixels like the
        // rest.
        cairo_scale(cr, ratio, ratio);
        emu::DrawAnnotationOps(host_.Annotations(), host_.Layout(), cr);
    });
    painter.drawImage(QPointF(0, 0), marks_);
}

// The selected art's boxes, handles at the corners and sides of the selection's box, and the
// rubber band while one is dragged.
void Canvas::DrawSelection(QPainter& painter) {
    const emu::Document* document = host_.CurrentDocument();
    if (document == nullptr) return;
    // Artwork y runs opposite to pixel y, so the converted corners can come out swapped;
    // normalized() makes width and height positive again.
    const auto rectOf = [this](const host::RealRect& r) {
        return QRectF(ToPixel({r.left, r.top}), ToPixel({r.right, r.bottom})).normalized();
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor colour(kSelectionColour);
    // A pen of width 0 is cosmetic: one device pixel wide at any scale.
    painter.setPen(QPen(colour, 0));
    painter.setBrush(Qt::NoBrush);
    for (const emu::SelectedArt& member : host_.Selected().MemberBounds(*document))
        painter.drawRect(rectOf(member.bounds));
    if (const std::optional<host::RealRect> bounds = host_.Selected().Bounds(*document)) {
        const QRectF box = rectOf(*bounds);
        painter.drawRect(box);
        painter.setBrush(Qt::white);
        const double half = kHandleSide / 2.0;
        // Three columns by three rows without the middle one, eight handles in all. Each is
        // centred on its point: at x 100 it runs from 97 to 103.
        for (double x : {box.left(), box.center().x(), box.right()})
            for (double y : {box.top(), box.center().y(), box.bottom()})
                if (x != box.center().x() || y != box.center().y())
                    painter.drawRect(QRectF(x - half, y - half, kHandleSide, kHandleSide));
    }
    if (const std::optional<host::RealRect> band = host_.SelectionGesture().Band()) {
        painter.setPen(QPen(colour, 0, Qt::DashLine));
        // The handles leave a white brush behind, which would fill the band and hide the art under
        // it.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rectOf(*band));
    }
    painter.restore();
}

// ---------------------------------------------------------------------------------------------
// Mouse and keys

bool Canvas::SelectionToolSelected() const { return IsHostTool(host_, host_.SelectedTool(), emu::kSelectionToolTitle); }

void Canvas::AfterToolEvent() { Refresh(); }

void Canvas::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // The canvas takes the focus in any case, but a press while the host is in a message is
    // dropped, so no tool event starts inside another.
    if (event->button() != Qt::LeftButton || host_.InMessage()) return;
    const std::int32_t selected = host_.SelectedTool();
    // Space borrows the hand whatever tool is selected, and the tool hears nothing of the pan.
    if (spaceHeld_ || IsHostTool(host_, selected, kHandToolTitle)) {
        panFrom_ = event->position();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (IsHostTool(host_, selected, kZoomToolTitle)) {
        const double factor = (event->modifiers() & Qt::AltModifier) ? 1 / kWheelZoomFactor : kWheelZoomFactor;
        // A click counts as two wheel notches: 1.25 squared is 1.5625, or 0.64 with Alt.
        SetZoomAbout(Zoom() * factor * factor, event->position());
        return;
    }
    // Marks the press as the tool's: moves from now on are drags, and only a marked press gets a
    // MouseUp.
    toolButtonDown_ = true;
    host_.MouseDown(ToDocument(event->position()), ToolModifiers(event->modifiers()));
    AfterToolEvent();
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    const host::RealPoint point = ToDocument(event->position());
    // Sent before any of the returns below, so listeners also hear of moves during a pan or a host
    // message.
    Q_EMIT PointerMoved(QPointF(point.x, point.y));
    if (panFrom_) {
        // Old position minus new: a pointer going from 100 to 110 scrolls by -10, and the page
        // follows it to the right. The start then advances, so each move counts once.
        const QPointF delta = *panFrom_ - event->position();
        panFrom_ = event->position();
        ScrollBy(delta);
        return;
    }
    if (host_.InMessage()) return;
    if (toolButtonDown_) {
        host_.MouseDrag(point, ToolModifiers(event->modifiers()));
        AfterToolEvent();
        return;
    }
    // Cursor tracking, then the annotations, as the core does them.
    host_.MouseMove(point, ToolModifiers(event->modifiers()));
    Refresh();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (panFrom_) {
        panFrom_.reset();
        // The key may outlast the button; the hand then stays open, ready for another pan.
        if (spaceHeld_)
            viewport()->setCursor(Qt::OpenHandCursor);
        else
            ToolChanged();
        return;
    }
    // The press was not given to the tool (a zoom click, or one dropped during a message), so its
    // release is not either.
    if (!toolButtonDown_) return;
    toolButtonDown_ = false;
    host_.MouseUp(ToDocument(event->position()), ToolModifiers(event->modifiers()));
    AfterToolEvent();
    // Sent once for each finished gesture, not for each drag, and whether or not the tool changed
    // anything.
    Q_EMIT Edited();
}

// Qt sends this in place of the second press; without it that press would be lost to the tool, and
// its release ignored.
void Canvas::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void Canvas::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // Fine-grained wheels send parts of a notch: a turn of 60 is half a notch and zooms by
        // about 1.118.
        const double notches = event->angleDelta().y() / kWheelNotch;
        SetZoomAbout(Zoom() * std::pow(kWheelZoomFactor, notches), event->position());
        event->accept();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        const QPoint turn = event->angleDelta();
        // Some platforms already report a turn with Shift as horizontal, so the x part serves when
        // y is 0.
        const double notches = (turn.y() != 0 ? turn.y() : turn.x()) / kWheelNotch;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() -
                                        static_cast<int>(std::lround(notches * kWheelScroll)));
        event->accept();
        return;
    }
    // A plain turn moves the bars, which leads back to scrollContentsBy.
    QAbstractScrollArea::wheelEvent(event);
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = true;
        // While the key is held, ToolChanged and ShowPluginCursor leave this cursor alone.
        viewport()->setCursor(Qt::OpenHandCursor);
        return;
    }
    if (SelectionToolSelected() && !host_.InMessage()) {
        const float step = (event->modifiers() & Qt::ShiftModifier) ? emu::kShiftNudgeStep : emu::kNudgeStep;
        float dx = 0, dy = 0;
        switch (event->key()) {
            case Qt::Key_Left:
                dx = -step;
                break;
            case Qt::Key_Right:
                dx = step;
                break;
            case Qt::Key_Up:
                // Up is positive in artwork coordinates.
                dy = step;
                break;
            case Qt::Key_Down:
                dy = -step;
                break;
            default:
                break;
        }
        if (dx != 0 || dy != 0) {
            // Edited is sent only when the host reports a nudge of something.
            if (host_.NudgeSelection(dx, dy) > 0) {
                AfterToolEvent();
                Q_EMIT Edited();
            }
            // The arrow is used up even when nothing moved; passed on, it would scroll the canvas,
            // as it does with other tools.
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void Canvas::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = false;
        // A pan under way goes on after Space is released, and the release of the button then
        // restores the tool's cursor.
        if (!panFrom_) ToolChanged();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

bool Canvas::viewportEvent(QEvent* event) {
    // Leaving the canvas ends a pan the release of which it did not see.
    if (event->type() == QEvent::Leave && panFrom_ && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        panFrom_.reset();
    return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace desk
