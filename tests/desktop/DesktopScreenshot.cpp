// Takes the README's pictures of the desktop host, offscreen: a drawing opened, labelled with mouse
// events on the canvas as a person labels it, the labels tool hovering over a segment, the panel
// beside the window; with a folder, the panel alone and each of the plug-in's modal dialogs as its
// window shows it, there. Usage: desktop_screenshot DRAWING.svg OUT.png [FOLDER]
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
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

// The plug-in's modal dialogs, each opened as a person opens it.
struct DialogShot {
    const char* file;
    std::function<void(emu::Host&, const std::string& panel)> open;
};

// The panel's menu entries (from 1) and the free texts' pop-up, its "Modify…" entry.
constexpr std::int32_t kColoursEntry = 9, kArrowsEditorEntry = 10, kShapeEditorEntry = 11, kPreferencesEntry = 13;
constexpr std::int32_t kFreeTextsItem = 47, kModifyFreeTexts = 11, kFreeText = 1;

std::function<void(emu::Host&, const std::string&)> PanelMenu(std::int32_t entry) {
    return [entry](emu::Host& host, const std::string& panel) {
        host.Dialogs().Perform(emu::DialogAction::ChooseMenuEntry(entry - 1).In(panel));
    };
}

const DialogShot kDialogShots[] = {
    {"dialog-preferences.png", PanelMenu(kPreferencesEntry)},
    {"dialog-colours.png", PanelMenu(kColoursEntry)},
    {"dialog-arrows-editor.png", PanelMenu(kArrowsEditorEntry)},
    {"dialog-shape-editor.png", PanelMenu(kShapeEditorEntry)},
    {"dialog-free-texts.png",
     [](emu::Host& host, const std::string& panel) {
         host.Dialogs().Perform(emu::DialogAction::ChooseEntry(kTextKindItem, kFreeText).In(panel));
         host.Dialogs().Perform(emu::DialogAction::ChooseEntry(kFreeTextsItem, kModifyFreeTexts).In(panel));
     }},
    {"dialog-about.png", [](emu::Host& host, const std::string&) { host.ChooseMenuItem("QEV•Zidede…"); }},
};

// Writes the modal dialog `shot` opens, as its window shows it, into `folder`; false when it did
// not open or could not be written.
bool ShootDialog(desk::DesktopApp& desktop, const DialogShot& shot, const QString& folder) {
    bool written = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        written = modal->grab().toImage().save(folder + "/" + QString::fromLatin1(shot.file));
        modal->close();
        if (QApplication::activeModalWidget() == modal) QMetaObject::invokeMethod(modal, "reject");
    });
    const host::DialogHandle panel = desktop.Core().Dialogs().LastFloating();
    shot.open(desktop.Core(), panel != nullptr ? desktop.Core().Dialogs().Inspect(panel)->name : std::string());
    desktop.Window().SyncWithHost();
    return written;
}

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
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: desktop_screenshot DRAWING.svg OUT.png [FOLDER]\n";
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
    if (argc == 4) {
        const QString pictures = QString::fromLocal8Bit(argv[3]);
        if (!panel->grab().toImage().save(pictures + "/panel.png")) {
            std::cerr << "desktop_screenshot: cannot write the panel's picture in " << argv[3] << "\n";
            return 1;
        }
        for (const DialogShot& dialog : kDialogShots) {
            if (!ShootDialog(desktop, dialog, pictures)) {
                std::cerr << "desktop_screenshot: no picture of " << dialog.file << "\n";
                return 1;
            }
        }
    }
    window.AnswerUnsavedWith(QMessageBox::Discard);
    return 0;
}
