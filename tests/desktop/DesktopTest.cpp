// The desktop host driven as a person drives it, on the offscreen platform: mouse events on the
// canvas, the toolbox, the menus and the window's close box.
#include <QAbstractButton>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QtTest>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DesktopApp.h"
#include "DesktopSupport.h"
#include "cli/Dump.h"
#include "cli/Snapshot.h"

namespace {

using nlohmann::json;

constexpr const char* kLabelsTool = "Zidede Tool";
// The most two drawings of one picture differ by at an antialiased edge (of 255), when one was
// drawn in other tiles than the other.
constexpr int kEdgeSlack = 16;
// The plug-in's cursor over a straight segment.
constexpr std::int32_t kOverSegmentCursor = 1217;

// The part of the dump a gesture changes: the document (its view aside: the canvas sizes it).
json DocumentOf(emu::Host& host) {
    json document = json::parse(emu::DumpSession(host))["document"];
    document.erase("view");
    return document;
}

// The first point text of the document, depth first; null when none.
const emu::Art* FirstText(const emu::Art& art) {
    if (art.kind == host::ArtKind::Text) return &art;
    for (const emu::Art* child = art.top; child != nullptr; child = child->below)
        if (const emu::Art* text = FirstText(*child)) return text;
    return nullptr;
}
const emu::Art* FirstText(const emu::Document& document) {
    for (const auto& layer : document.Layers())
        if (const emu::Art* text = FirstText(*layer->group)) return text;
    return nullptr;
}

// A number as the script reads it back exactly.
std::string Exact(float value) {
    std::ostringstream text;
    text.precision(9);
    text << value;
    return text.str();
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void LabelDrawnWithTheMouseIsTheScriptedLabel();
    void TheCursorFollowsAHover();
    void ZoomedAndScrolledViewsHitTheSameArt();
    void UndoAndRedoRestoreTheDocument();
    void ClosingWithUnsavedChangesAsks();
    void TheHideShowEntryFollowsThePanel();
    void WhatChangedIsDrawnAgainAndNothingElseIsStale();
    void TheLayersListEditsTheLayers();
    void AFileOpenedAtTheStartFitsTheWindow();
    void AFileThatOpensWithAWarningSaysSo();
    void DialogsShowThePicturesSnapshotsTake();
    void ThePanelsMenuChoosesAsTheScriptDoes();
    void ReturnAndEscapeAcceptAndCancelAModalDialog();
    void ADragInTheArrowsEditorMovesAPointAsTheScriptDoes();

private:
    QWidget* Viewport() { return app_->Window().CanvasView().viewport(); }
    // Mouse events on the canvas at view pixels; each returns the document point the canvas sent.
    host::RealPoint Send(QEvent::Type type, QPoint pixel, Qt::KeyboardModifiers keys = Qt::NoModifier);
    // Moves to `from`, presses, drags through `steps` pixels along the way and releases at `to`:
    // what a script's `drag` does, as script lines of the points the canvas sent.
    std::string Drag(QPoint from, QPoint to, int steps);
    void SelectTool(const char* title);
    // The desktop's host quits (its plug-ins shut down), before a session of the same plug-in
    // module starts in this process: a module serves one host at a time.
    void QuitDesktop();
    // A straight line of art drawn into the document by a script command's equivalent.
    void DrawLine(host::RealPoint from, host::RealPoint to);

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<desk::DesktopApp> app_;
    bool pressed_ = false;
};

void DesktopTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    app_ = zidede::testing::StartDesktop(folder_->path() + "/preferences.json");
    QVERIFY(app_->Window().isVisible());
    app_->Window().CanvasView().ActualSize();
}

void DesktopTest::cleanup() {
    if (app_) app_->Window().AnswerUnsavedWith(QMessageBox::Discard);
    app_.reset();
    folder_.reset();
}

host::RealPoint DesktopTest::Send(QEvent::Type type, QPoint pixel, Qt::KeyboardModifiers keys) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const bool down = type == QEvent::MouseButtonPress || (type == QEvent::MouseMove && pressed_);
    const Qt::MouseButtons held = down ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(pixel), Viewport()->mapToGlobal(QPointF(pixel)), button, held, keys);
    QApplication::sendEvent(Viewport(), &event);
    if (type == QEvent::MouseButtonPress) pressed_ = true;
    if (type == QEvent::MouseButtonRelease) pressed_ = false;
    return app_->Window().CanvasView().ToDocument(QPointF(pixel));
}

std::string DesktopTest::Drag(QPoint from, QPoint to, int steps) {
    const auto line = [](const char* what, host::RealPoint p) {
        return std::string("mouse ") + what + " " + Exact(p.x) + " " + Exact(p.y) + "\n";
    };
    std::string script = line("move", Send(QEvent::MouseMove, from));
    script += line("down", Send(QEvent::MouseButtonPress, from));
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        script += line("drag", Send(QEvent::MouseMove, at));
    }
    script += line("up", Send(QEvent::MouseButtonRelease, to));
    return script;
}

void DesktopTest::QuitDesktop() {
    app_->Window().AnswerUnsavedWith(QMessageBox::Discard);
    app_.reset();
}

void DesktopTest::SelectTool(const char* title) { QVERIFY2(zidede::testing::ClickTool(*app_, title), title); }

void DesktopTest::DrawLine(host::RealPoint from, host::RealPoint to) {
    emu::Document& document = *app_->Core().CurrentDocument();
    emu::Art* line =
        document.NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, document.CurrentLayer()->group);
    line->style.strokePaint = true;
    line->style.stroke.width = 1;
    line->style.stroke.colour.kind = host::ColourKind::Gray;
    line->style.stroke.colour.gray = 1;  // black
    document.SetSegments(*line, {{from, from, from, true}, {to, to, to, true}});
    app_->Core().CommitStep();
    app_->Window().CanvasView().DocumentChanged();
}

// The same gestures give the same label, whether a person makes them on the canvas or a script
// sends them.
void DesktopTest::LabelDrawnWithTheMouseIsTheScriptedLabel() {
    SelectTool(kLabelsTool);
    std::string script = "tool select \"Zidede Tool\"\n";
    script += Drag({300, 400}, {420, 330}, 4);
    script += Drag({520, 300}, {600, 250}, 6);
    const json drawn = DocumentOf(app_->Core());
    QVERIFY(drawn["layers"].dump().find("Poles") != std::string::npos);
    QuitDesktop();
    json scripted = zidede::testing::ScriptedDump(script, folder_->path())["document"];
    scripted.erase("view");
    QCOMPARE(QString::fromStdString(drawn.dump(1)), QString::fromStdString(scripted.dump(1)));
}

// Over a segment the plug-in sets its cursor and the canvas shows that cursor's picture.
void DesktopTest::TheCursorFollowsAHover() {
    DrawLine({100, 500}, {400, 500});
    SelectTool(kLabelsTool);
    desk::Canvas& canvas = app_->Window().CanvasView();
    Send(QEvent::MouseMove, canvas.ToPixel({250, 500}).toPoint());
    QCOMPARE(app_->Core().CurrentCursor().id, kOverSegmentCursor);
    const QCursor shown = canvas.CurrentCursor();
    QCOMPARE(shown.shape(), Qt::BitmapCursor);
    QVERIFY(!shown.pixmap().isNull());
    QCOMPARE(shown.hotSpot(), QPoint(9, 9));
    // Away from the art the cursor changes again.
    Send(QEvent::MouseMove, canvas.ToPixel({250, 700}).toPoint());
    QVERIFY(app_->Core().CurrentCursor().id != kOverSegmentCursor);
    QVERIFY(canvas.CurrentCursor().pixmap().toImage() != shown.pixmap().toImage());
}

// At every zoom and scroll the pixel of a point of the art is where the tool finds the art, and
// the annotations are drawn there.
void DesktopTest::ZoomedAndScrolledViewsHitTheSameArt() {
    DrawLine({100, 500}, {400, 500});
    SelectTool(kLabelsTool);
    desk::Canvas& canvas = app_->Window().CanvasView();
    const struct {
        double zoom;
        int scrollH, scrollV;
    } views[] = {{1, 0, 0}, {3, 120, -80}, {0.5, -30, 40}, {8, 15, 5}};
    for (const auto& v : views) {
        canvas.SetZoom(v.zoom);
        canvas.CentreOn({250, 500});
        canvas.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->value() + v.scrollH);
        canvas.verticalScrollBar()->setValue(canvas.verticalScrollBar()->value() + v.scrollV);
        const QPointF pixel = canvas.ToPixel({250, 500});
        QVERIFY(canvas.viewport()->rect().contains(pixel.toPoint()));
        const host::RealPoint back = Send(QEvent::MouseMove, pixel.toPoint());
        QVERIFY2(app_->Core().CurrentCursor().id == kOverSegmentCursor, qPrintable(QString::number(v.zoom)));
        QVERIFY(std::abs(back.y - 500) <= 0.5 / v.zoom + 1e-3);
        // The view suite the annotators use maps the point to the same pixel (a pixel's marks
        // are drawn at its centre, as the canvas draws the point).
        host::ViewSuite* suite = app_->Core().Suites().Find<host::ViewSuite>();
        host::ViewHandle view = nullptr;
        host::PixelPoint suitePixel{};
        QCOMPARE(suite->GetFirstView(&view), host::kNoErr);
        QCOMPARE(suite->ArtworkPointToViewPoint(view, {250, 500}, &suitePixel), host::kNoErr);
        QCOMPARE(QPoint(suitePixel.h, suitePixel.v), pixel.toPoint());
    }
}

// Undo and Redo of a label drawn and of a label deleted give back the document exactly.
void DesktopTest::UndoAndRedoRestoreTheDocument() {
    desk::MainWindow& window = app_->Window();
    const json empty = DocumentOf(app_->Core());
    SelectTool(kLabelsTool);
    Drag({300, 400}, {420, 330}, 4);
    const json labelled = DocumentOf(app_->Core());
    QVERIFY(labelled != empty);
    QVERIFY(app_->Core().Undo());
    QCOMPARE(DocumentOf(app_->Core()), empty);
    QVERIFY(app_->Core().Redo());
    QCOMPARE(DocumentOf(app_->Core()), labelled);

    // Selected with the Selection Tool and deleted with the Delete key.
    SelectTool("Selection Tool");
    const emu::Art* text = FirstText(*app_->Core().CurrentDocument());
    QVERIFY(text != nullptr);
    const host::RealRect box = app_->Core().CurrentDocument()->Bounds(*text);
    const QPoint onText =
        window.CanvasView().ToPixel({(box.left + box.right) / 2, (box.top + box.bottom) / 2}).toPoint();
    Send(QEvent::MouseButtonPress, onText);
    Send(QEvent::MouseButtonRelease, onText);
    QVERIFY(!app_->Core().Selected().Empty(*app_->Core().CurrentDocument()));
    QTest::keyClick(window.CanvasView().viewport(), Qt::Key_Delete);
    QVERIFY(DocumentOf(app_->Core()) != labelled);
    QVERIFY(app_->Core().Undo());
    QCOMPARE(DocumentOf(app_->Core()), labelled);
    QVERIFY(app_->Core().Redo());
    QVERIFY(DocumentOf(app_->Core()) != labelled);
}

// Closing with unsaved changes asks; Cancel keeps the window open, Discard closes it.
void DesktopTest::ClosingWithUnsavedChangesAsks() {
    desk::MainWindow& window = app_->Window();
    QVERIFY(!window.isWindowModified());
    SelectTool(kLabelsTool);
    Drag({300, 400}, {420, 330}, 4);
    QVERIFY(window.isWindowModified());
    window.AnswerUnsavedWith(QMessageBox::Cancel);
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    // Saved, the question is not asked and the title is clean.
    const QString file = folder_->path() + "/labelled.svg";
    QVERIFY(window.SaveAs(file));
    QVERIFY(!window.isWindowModified());
    QVERIFY(QFileInfo::exists(file));
    Drag({520, 300}, {600, 250}, 4);
    // The question itself, asked in a message box that names the file; Discard closes.
    window.AnswerUnsavedWith(0);
    QString asked;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        asked = box->text();
        box->button(QMessageBox::Discard)->click();
    });
    QVERIFY(window.close());
    QVERIFY2(asked.contains("labelled.svg"), qPrintable(asked));
}

// The plug-in's Hide/Show entry in the Window menu reads as its update request says; it and an
// Alt-click with the tool show and hide the panel's window.
void DesktopTest::TheHideShowEntryFollowsThePanel() {
    desk::MainWindow& window = app_->Window();
    QAction* entry = nullptr;
    std::size_t index = 0;
    for (std::size_t i = 0; i < app_->Core().MenuItems().size(); ++i)
        if (app_->Core().MenuItems()[i].text.rfind("Hide ", 0) == 0 ||
            app_->Core().MenuItems()[i].text.rfind("Show ", 0) == 0) {
            index = i;
            entry = window.PluginAction(i);
        }
    QVERIFY(entry != nullptr);
    SelectTool(kLabelsTool);
    window.SyncWithHost();
    const QString before = entry->text();
    entry->trigger();
    window.SyncWithHost();
    const QString after = entry->text();
    QVERIFY(before != after);
    QCOMPARE(QString::fromStdString(app_->Core().MenuItems()[index].text), after);
    QVERIFY((before.startsWith("Hide") && after.startsWith("Show")) ||
            (before.startsWith("Show") && after.startsWith("Hide")));
    QCOMPARE(window.Panel().isVisible(), after.startsWith("Hide"));
    // An Alt-click with the tool switches it back.
    Send(QEvent::MouseMove, {300, 300}, Qt::AltModifier);
    Send(QEvent::MouseButtonPress, {300, 300}, Qt::AltModifier);
    Send(QEvent::MouseButtonRelease, {300, 300}, Qt::AltModifier);
    window.SyncWithHost();
    QCOMPARE(entry->text(), before);
    QCOMPARE(window.Panel().isVisible(), before.startsWith("Hide"));
}

// The canvas's picture, drawn again only where art changed, is the picture a fresh drawing of the
// view gives, after labels are drawn, taken up, moved, nudged and deleted; a scroll keeps it so.
void DesktopTest::WhatChangedIsDrawnAgainAndNothingElseIsStale() {
    desk::Canvas& canvas = app_->Window().CanvasView();
    DrawLine({100, 500}, {400, 500});
    const auto expectFresh = [&](const char* after) {
        emu::Document& document = *app_->Core().CurrentDocument();
        const emu::View& view = document.FirstView();
        desk::ViewRenderer& kept = canvas.Renderer();
        while (!kept.Update(document, view, canvas.devicePixelRatioF(), std::chrono::seconds(1))) {
        }
        desk::ViewRenderer fresh;
        QVERIFY(fresh.Update(document, view, canvas.devicePixelRatioF(), std::chrono::seconds(10)));
        const QImage a = kept.Image(), b = fresh.Image();
        QCOMPARE(a.size(), b.size());
        int worst = 0, stale = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                const int gap = std::max(
                    {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
                worst = std::max(worst, gap);
                if (gap > kEdgeSlack) ++stale;
            }
        QVERIFY2(stale == 0, qPrintable(QString("%1: %2 pixels stale, worst %3").arg(after).arg(stale).arg(worst)));
    };
    expectFresh("the line");
    SelectTool(kLabelsTool);
    Drag(canvas.ToPixel({250, 500}).toPoint(), canvas.ToPixel({320, 600}).toPoint(), 5);
    canvas.viewport()->repaint();
    // The label being drawn, on top, is drawn over the picture of the rest.
    QVERIFY(!canvas.Renderer().Live().empty());
    expectFresh("a label drawn");
    // Taken up by its pole and drawn elsewhere.
    Drag(canvas.ToPixel({285, 550}).toPoint(), canvas.ToPixel({180, 640}).toPoint(), 5);
    canvas.viewport()->repaint();
    expectFresh("a label taken up");
    SelectTool("Selection Tool");
    Drag(canvas.ToPixel({200, 500}).toPoint(), canvas.ToPixel({230, 420}).toPoint(), 3);
    canvas.viewport()->repaint();
    expectFresh("a line moved");
    app_->Core().SelectAll();
    QTest::keyClick(canvas.viewport(), Qt::Key_Right, Qt::ShiftModifier);
    canvas.viewport()->repaint();
    expectFresh("a nudge");
    QTest::keyClick(canvas.viewport(), Qt::Key_Delete);
    canvas.viewport()->repaint();
    expectFresh("a deletion");
    QVERIFY(app_->Core().Undo());
    app_->Window().CanvasView().DocumentChanged();
    canvas.verticalScrollBar()->setValue(canvas.verticalScrollBar()->value() + 37);
    canvas.viewport()->repaint();
    expectFresh("an undo and a scroll");
}

// New Layer, a rename, Show, Lock, Up and Down act on the document's layers, each one undoable step.
void DesktopTest::TheLayersListEditsTheLayers() {
    desk::LayersPanel& panel = app_->Window().Layers();
    emu::Document& document = *app_->Core().CurrentDocument();
    QTest::mouseClick(panel.findChild<QPushButton*>("newLayer"), Qt::LeftButton);
    QCOMPARE(document.Layers().size(), std::size_t(2));
    QCOMPARE(document.CurrentLayer(), document.Layers()[0].get());
    QTreeWidget* list = panel.List();
    QCOMPARE(list->topLevelItemCount(), 2);
    list->topLevelItem(0)->setText(2, "Callouts");
    QCOMPARE(document.Layers()[0]->title, std::string("Callouts"));
    list->topLevelItem(1)->setCheckState(1, Qt::Checked);
    QVERIFY(!document.Layers()[1]->editable);
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    QVERIFY(!document.Layers()[1]->visible);
    QTest::mouseClick(panel.findChild<QPushButton*>("layerDown"), Qt::LeftButton);
    QCOMPARE(document.Layers()[1]->title, std::string("Callouts"));
    QCOMPARE(list->topLevelItem(1)->text(2), QString("Callouts"));
    QTest::mouseClick(panel.findChild<QPushButton*>("layerDown"), Qt::LeftButton);  // already at the bottom
    QCOMPARE(document.Layers()[1]->title, std::string("Callouts"));
    QVERIFY(app_->Core().Undo());
    QCOMPARE(document.Layers()[0]->title, std::string("Callouts"));
    QVERIFY(app_->Core().Undo());
    QVERIFY(document.Layers()[1]->visible);
}

// A drawing named on the command line is opened before the window shows; once it shows, the page
// fits the canvas as it is then. The file saved in the run before is among the recent files.
void DesktopTest::AFileOpenedAtTheStartFitsTheWindow() {
    const QString file = folder_->path() + "/drawing.svg";
    QVERIFY(app_->Window().SaveAs(file));
    app_.reset();
    desk::DesktopOptions options;
    options.pluginsDir = ZIDEDE_PLUGINS_DIR;
    options.preferencesFile = (folder_->path() + "/preferences.json").toStdString();
    options.file = file;
    app_ = std::make_unique<desk::DesktopApp>(options);
    app_->Window().resize(900, 700);
    app_->Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app_->Window()));
    desk::Canvas& canvas = app_->Window().CanvasView();
    const emu::Document& document = *app_->Core().CurrentDocument();
    const QRectF page = QRectF(canvas.ToPixel({0, document.height}), canvas.ToPixel({document.width, 0})).normalized();
    const QRectF inside = canvas.viewport()->rect();
    QVERIFY(inside.contains(page));
    QVERIFY(page.height() > 0.8 * inside.height() || page.width() > 0.8 * inside.width());
    QCOMPARE(app_->Window().FileName(), QFileInfo(file).absoluteFilePath());
    QCOMPARE(app_->Window().RecentFiles().value(0), QFileInfo(file).absoluteFilePath());
}

// A drawing with an attribute the reader cannot parse opens; the status bar says so, with the line.
void DesktopTest::AFileThatOpensWithAWarningSaysSo() {
    const QString file = folder_->path() + "/drawing.svg";
    QFile svg(file);
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg'>\n<rect width='5' height='5' transform='scale(2'/>\n</svg>\n");
    svg.close();
    desk::MainWindow& window = app_->Window();
    QVERIFY(window.Open(file));
    QCOMPARE(window.FileName(), QFileInfo(file).absoluteFilePath());
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("Opened with a warning: line 2: bad transform \"scale(2\", ignored"));
    QVERIFY(app_->Core().CurrentDocument()->Layers().front()->group->top != nullptr);
}

// The panel and a modal dialog are shown as `snapshot` pictures them, pixel for pixel, wherever the
// plug-in draws (its backgrounds and the items it draws; the rest are widgets), on the window's
// screen, which is the one the host tells plug-ins of.
void DesktopTest::DialogsShowThePicturesSnapshotsTake() {
    SelectTool(kLabelsTool);
    desk::MainWindow& window = app_->Window();
    window.SyncWithHost();
    const auto samePicture = [&](desk::DialogView& shown, host::DialogHandle dialog, const char* what) {
        const QString file = folder_->path() + "/snapshot.png";
        std::string error;
        QVERIFY2(emu::SnapshotDialog(app_->Core(), dialog, file.toStdString(), &error, nullptr), error.c_str());
        const QImage snapshot = QImage(file).convertToFormat(QImage::Format_RGB32);
        const QImage grabbed = shown.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(grabbed.size(), snapshot.size());
        const std::optional<emu::DialogState> state = app_->Core().Dialogs().Inspect(dialog);
        QVERIFY(state);
        std::vector<QRect> widgets;
        int drawnItems = 0;
        for (const emu::ItemState& item : state->items) {
            if (!item.visible) continue;
            const QRect rect(item.rect.left, item.rect.top, item.rect.right - item.rect.left,
                             item.rect.bottom - item.rect.top);
            if (shown.WidgetOf(item.number) != nullptr)
                widgets.push_back(rect);
            else
                drawnItems += item.drawProcedure;
        }
        QVERIFY2(drawnItems > 0 && !widgets.empty(), what);
        int compared = 0, differing = 0;
        for (int y = 0; y < snapshot.height(); ++y)
            for (int x = 0; x < snapshot.width(); ++x) {
                const QPoint at(x, y);
                if (std::any_of(widgets.begin(), widgets.end(), [&](const QRect& r) { return r.contains(at); }))
                    continue;
                ++compared;
                differing += snapshot.pixel(at) != grabbed.pixel(at);
            }
        QVERIFY2(compared > snapshot.width() * snapshot.height() / 4, what);
        QVERIFY2(differing == 0,
                 qPrintable(QString("%1: %2 of %3 pixels differ").arg(what).arg(differing).arg(compared)));
    };
    desk::DialogView* panel = window.Panel().View();
    QVERIFY(panel != nullptr);
    QVERIFY(window.Panel().isVisible());
    samePicture(*panel, panel->Dialog(), "the panel");
    // The host's screen is the window's; the panel lies on it.
    const QRect screen = window.screen()->geometry();
    const host::PixelRect told = app_->Core().ScreenRect();
    QCOMPARE(QRect(QPoint(told.left, told.top), QPoint(told.right - 1, told.bottom - 1)), screen);
    QVERIFY(window.screen()->availableGeometry().contains(window.Panel().frameGeometry()));
    // Placed by the plug-in far off the screen, it stays on it.
    host::PixelRect far{};
    QCOMPARE(app_->Core().Dialogs().Dialogs().GetBoundsRect(panel->Dialog(), &far), host::kNoErr);
    const std::int32_t away = screen.right() + 5000;
    far = {far.top + away, far.left + away, far.bottom + away, far.right + away};
    QCOMPARE(app_->Core().Dialogs().Dialogs().SetBoundsRect(panel->Dialog(), far), host::kNoErr);
    window.Panel().Sync();
    QVERIFY(window.screen()->availableGeometry().contains(window.Panel().frameGeometry()));

    // The preferences dialog, opened by a double-click on the tool, looked at while it runs.
    bool looked = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* view = modal != nullptr ? modal->findChild<desk::DialogView*>() : nullptr;
        if (view != nullptr) {
            samePicture(*view, app_->Core().Dialogs().FrontModal(), "the preferences dialog");
            QVERIFY(modal->screen()->availableGeometry().contains(modal->geometry()));
            looked = true;
        }
        if (modal != nullptr) QTest::keyClick(modal, Qt::Key_Escape);
    });
    for (const emu::Tool& tool : app_->Core().Tools())
        if (tool.title == kLabelsTool) QTest::mouseDClick(window.Tools().ButtonOf(tool.number), Qt::LeftButton);
    QVERIFY(looked);
    QVERIFY(app_->Core().Dialogs().FrontModal() == nullptr);
}

// An entry of the panel's menu chosen from its menu button leaves the panel, the document and the
// preferences as `panel menu` does.
void DesktopTest::ThePanelsMenuChoosesAsTheScriptDoes() {
    SelectTool(kLabelsTool);
    desk::MainWindow& window = app_->Window();
    window.SyncWithHost();
    QMenu* menu = window.Panel().MenuButton()->menu();
    QVERIFY(menu != nullptr);
    QMetaObject::invokeMethod(menu, "aboutToShow");
    const QList<QAction*> actions = menu->actions();
    QVERIFY(actions.size() > 4);
    QAction* vertical = actions.value(3);  // the fourth entry, a separator counted
    QVERIFY(!vertical->isSeparator());
    vertical->trigger();
    json desktop = json::parse(emu::DumpSession(app_->Core()));
    QuitDesktop();
    const json scripted = zidede::testing::ScriptedDump("tool select \"Zidede Tool\"\npanel menu 4\n", folder_->path());
    QVERIFY(!scripted.is_null());
    // The panel's place follows the screens, which differ.
    desktop["panel"].erase("rectangle");
    json scriptedPanel = scripted["panel"];
    scriptedPanel.erase("rectangle");
    QCOMPARE(QString::fromStdString(desktop["panel"].dump(1)), QString::fromStdString(scriptedPanel.dump(1)));
    QCOMPARE(QString::fromStdString(desktop["preferences"].dump(1)),
             QString::fromStdString(scripted["preferences"].dump(1)));
}

// In the preferences dialog (a double-click on the tool), the separate-layer box ticked then
// Return keeps it, as `dialog click 97` and `dialog click 1` do; ticked then Escape drops it.
void DesktopTest::ReturnAndEscapeAcceptAndCancelAModalDialog() {
    constexpr std::int32_t kSeparateLayerBox = 97;
    SelectTool(kLabelsTool);
    QToolButton* button = nullptr;
    for (const emu::Tool& tool : app_->Core().Tools())
        if (tool.title == kLabelsTool) button = app_->Window().Tools().ButtonOf(tool.number);
    QVERIFY(button != nullptr);
    const auto answer = [&](Qt::Key key) {
        QTimer::singleShot(0, [&, key] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            app_->Core().Dialogs().Perform(emu::DialogAction::Click(kSeparateLayerBox));
            QTest::keyClick(modal, key);
            // A key that did not end it fails below, not hang here.
            if (app_->Core().Dialogs().FrontModal() != nullptr) modal->close();
        });
        QTest::mouseDClick(button, Qt::LeftButton);
        QVERIFY(app_->Core().Dialogs().FrontModal() == nullptr);
    };
    const json before = json::parse(emu::DumpSession(app_->Core()))["preferences"];
    answer(Qt::Key_Escape);
    QCOMPARE(json::parse(emu::DumpSession(app_->Core()))["preferences"], before);
    answer(Qt::Key_Return);
    const json kept = json::parse(emu::DumpSession(app_->Core()))["preferences"];
    QVERIFY(kept != before);
    QuitDesktop();
    const json scripted = zidede::testing::ScriptedDump(
        "tool select \"Zidede Tool\"\ntool options\ndialog click 97\ndialog click 1\n", folder_->path());
    QCOMPARE(QString::fromStdString(scripted["preferences"].dump(1)), QString::fromStdString(kept.dump(1)));
}

// In the arrows editor (the panel's menu), a predefined arrow chosen, then a barb dragged through
// the drawing area with the mouse as it happens and OK by Return: the customised arrowhead is
// the one `dialog click 20`, `dialog drag 12 450 10 410 50 steps 10` and `dialog click 1` make. On
// the way, the add-or-delete tool's hover over the point shows its tracker's cursor on the dialog.
void DesktopTest::ADragInTheArrowsEditorMovesAPointAsTheScriptDoes() {
    constexpr std::int32_t kArrowsEditorEntry = 9, kPredefinedArrow = 20, kDrawingArea = 12, kSteps = 10;
    constexpr std::int32_t kMoveTool = 8, kAddOrDeleteTool = 9, kDeletePointCursor = 1201;
    const QPoint kMovedPoint(410, 50);
    const QPoint from(450, 10), to(410, 50);
    SelectTool(kLabelsTool);
    desk::MainWindow& window = app_->Window();
    window.SyncWithHost();
    bool dragged = false;
    std::int32_t hoverCursor = 0;
    Qt::CursorShape viewCursor = Qt::ArrowCursor, canvasCursor = Qt::ArrowCursor, canvasCursorAfter = Qt::ArrowCursor;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* view = modal != nullptr ? modal->findChild<desk::DialogView*>() : nullptr;
        const std::optional<emu::DialogState> state =
            app_->Core().Dialogs().Inspect(app_->Core().Dialogs().FrontModal());
        if (view != nullptr && state) {
            const auto originOf = [&](std::int32_t number) {
                for (const emu::ItemState& item : state->items)
                    if (item.number == number)
                        return QRect(QPoint(item.rect.left, item.rect.top),
                                     QPoint(item.rect.right - 1, item.rect.bottom - 1));
                return QRect();
            };
            QWidget* predefined = view->WidgetOf(kPredefinedArrow);  // a picture button's widget
            QVERIFY(predefined != nullptr);
            QTest::mouseClick(predefined, Qt::LeftButton);
            const QPoint origin = originOf(kDrawingArea).topLeft();
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, origin + from);
            for (int i = 1; i <= kSteps; ++i) {
                const double f = double(i) / kSteps;
                QTest::mouseMove(view, origin + QPoint(int(std::lround(from.x() + (to.x() - from.x()) * f)),
                                                       int(std::lround(from.y() + (to.y() - from.y()) * f))));
            }
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, origin + to);
            dragged = true;
            // The add-or-delete tool over the point moved: the tracker's delete cursor, on the dialog.
            canvasCursor = app_->Window().CanvasView().CurrentCursor().shape();
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, originOf(kAddOrDeleteTool).center());
            QMouseEvent hover(QEvent::MouseMove, QPointF(origin + kMovedPoint),
                              view->mapToGlobal(QPointF(origin + kMovedPoint)), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view, &hover);
            hoverCursor = app_->Core().CurrentCursor().id;
            viewCursor = view->cursor().shape();
            canvasCursorAfter = app_->Window().CanvasView().CurrentCursor().shape();
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, originOf(kMoveTool).center());
            QTest::keyClick(modal, Qt::Key_Return);
        }
        if (app_->Core().Dialogs().FrontModal() != nullptr && modal != nullptr) modal->close();
    });
    QMenu* menu = window.Panel().MenuButton()->menu();
    QMetaObject::invokeMethod(menu, "aboutToShow");
    menu->actions().value(kArrowsEditorEntry)->trigger();
    QVERIFY(dragged);
    QCOMPARE(hoverCursor, kDeletePointCursor);
    QCOMPARE(viewCursor, Qt::BitmapCursor);
    QCOMPARE(canvasCursorAfter, canvasCursor);
    const json desktop = json::parse(emu::DumpSession(app_->Core()))["preferences"];
    QuitDesktop();
    const std::string script =
        "tool select \"Zidede Tool\"\npanel menu 10\ndialog click 20\ndialog drag 12 450 10 410 50 steps 10\n"
        "dialog click 1\n";
    const json scripted = zidede::testing::ScriptedDump(script, folder_->path())["preferences"];
    QCOMPARE(QString::fromStdString(desktop.dump(1)), QString::fromStdString(scripted.dump(1)));
}

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
