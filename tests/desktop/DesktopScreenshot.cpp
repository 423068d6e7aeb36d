// Takes the README's picture of the desktop host, offscreen: a drawing opened, labelled with mouse
// events on the canvas as a person labels it, the labels tool hovering over a segment, the panel
// beside the window. Usage: desktop_screenshot DRAWING.svg OUT.png
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <iostream>

#include "DesktopApp.h"

namespace {

constexpr int kWindowWidth = 1360, kWindowHeight = 980;
// The panel's text kind list and its automatic numbers entry.
constexpr std::int32_t kTextKindItem = 37, kAutomaticNumbers = 0;
constexpr double kZoom = 1;
// Where the labels are drawn: each a press on the drawing's art and a drag to the label's place.
struct Gesture {
    host::RealPoint from, to;
};
constexpr Gesture kGestures[] = {{{400, 110}, {470, 160}}, {{220, 655}, {300, 560}}};
constexpr host::RealPoint kHover{300, 110};
constexpr int kDragSteps = 8;
// The panel's distance from the canvas's top right corner, in pixels.
constexpr int kPanelMargin = 12;

void Mouse(QWidget* viewport, QEvent::Type type, QPointF pixel, bool held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pixel, viewport->mapToGlobal(pixel), button, held ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: desktop_screenshot DRAWING.svg OUT.png\n";
        return 2;
    }
    QTemporaryDir folder;
    desk::DesktopOptions options;
    options.pluginsDir = ZIDEDE_PLUGINS_DIR;
    options.preferencesFile = (folder.path() + "/preferences.json").toStdString();
    options.file = QString::fromLocal8Bit(argv[1]);
    desk::DesktopApp desktop(options);
    desk::MainWindow& window = desktop.Window();
    window.resize(kWindowWidth, kWindowHeight);
    window.show();
    desk::Canvas& canvas = window.CanvasView();
    canvas.SetZoom(kZoom);
    canvas.CentreOn({300, 420});
    desktop.Core().SelectTool("Zidede Tool");
    if (const host::DialogHandle panel = desktop.Core().Dialogs().LastFloating())
        desktop.Core().Dialogs().Perform(emu::DialogAction::ChooseEntry(kTextKindItem, kAutomaticNumbers)
                                             .In(desktop.Core().Dialogs().Inspect(panel)->name));
    window.SyncWithHost();
    canvas.ToolChanged();
    QWidget* viewport = canvas.viewport();
    for (const Gesture& gesture : kGestures) {
        const QPointF from = canvas.ToPixel(gesture.from), to = canvas.ToPixel(gesture.to);
        Mouse(viewport, QEvent::MouseMove, from, false);
        Mouse(viewport, QEvent::MouseButtonPress, from, true);
        for (int i = 1; i <= kDragSteps; ++i)
            Mouse(viewport, QEvent::MouseMove, from + (to - from) * i / kDragSteps, true);
        Mouse(viewport, QEvent::MouseButtonRelease, to, false);
    }
    Mouse(viewport, QEvent::MouseMove, canvas.ToPixel(kHover), false);
    window.SyncWithHost();
    QApplication::processEvents();

    // The window, and the panel where it floats over it.
    QImage shot = window.grab().toImage();
    desk::PanelWindow* panel = &window.Panel();
    if (panel->isVisible()) {
        QPainter painter(&shot);
        // At the top right of the canvas, over the pasteboard.
        const QPoint corner = viewport->mapTo(&window, QPoint(viewport->width(), 0));
        const QPoint at(corner.x() - panel->width() - kPanelMargin, corner.y() + kPanelMargin);
        painter.drawImage(at, panel->grab().toImage());
        painter.setPen(QColor(120, 120, 120));
        painter.drawRect(QRect(at, panel->size()).adjusted(0, 0, -1, -1));
    }
    if (!shot.save(QString::fromLocal8Bit(argv[2]))) {
        std::cerr << "desktop_screenshot: cannot write " << argv[2] << "\n";
        return 1;
    }
    window.AnswerUnsavedWith(QMessageBox::Discard);
    return 0;
}
