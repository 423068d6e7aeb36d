// The plug-in's panel and modal dialogs driven through their widgets as a person drives them, on
// the offscreen platform: each row acts with mouse and key events, then a headless session runs
// the script commands of the same actions, and the panel, the preferences and the document agree.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>
#include <cmath>
#include <functional>
#include <sstream>

#include "DesktopSupport.h"
#include "cli/Dump.h"
#include "host/DialogSuites.h"

namespace {

using nlohmann::json;

constexpr const char* kLabelsTool = "Zidede Tool";
// The panel's menu entries, from 1.
constexpr std::int32_t kHideOptionsEntry = 1, kColoursEntry = 9, kArrowsEditorEntry = 10, kPreferencesEntry = 13;
// Where a person drags the panel's window, and a modal dialog's.
constexpr QPoint kPanelPlace(140, 90), kDialogPlace(220, 130);

std::string Exact(float value) {
    std::ostringstream text;
    text.precision(9);
    text << value;
    return text.str();
}

// A failure of the row that called it, when `done` is false.
void Expect(bool done) {
    if (!done) QTest::qFail("the dialog did not open, or was left open", __FILE__, __LINE__);
}

}  // namespace

class DialogWidgetsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void WidgetsReachTheStatesTheScriptsReach_data();
    void WidgetsReachTheStatesTheScriptsReach();
    void FieldsFollowThePluginAndTheKeyboardFocus();
    void ThePanelStaysWhereAPersonPutsIt();
    void AModalDialogOpensWhereAPersonLeftIt();

public:
    // What the table's rows act with.
    desk::DialogView& Panel() { return *app_->Window().Panel().View(); }
    emu::ItemState Item(desk::DialogView& view, std::int32_t number);
    QWidget* WidgetOf(desk::DialogView& view, std::int32_t number);
    // A click at the centre of the item's widget, or of the item where the view pictures it.
    void ClickWidget(desk::DialogView& view, std::int32_t number);
    void ClickPictured(desk::DialogView& view, std::int32_t number);
    // A click into the field, all of its text selected, the text typed key by key, then `finish`
    // (Return: in a modal dialog that is OK).
    void Type(desk::DialogView& view, std::int32_t number, const QString& text, Qt::Key finish = Qt::Key_Return);
    void Key(desk::DialogView& view, std::int32_t number, Qt::Key key);
    // The entry at `position` of a number field's pop-up, chosen from its menu.
    void ChooseInPopup(desk::DialogView& view, std::int32_t number, int position);
    // Pressed at `from` in the item's pixels, dragged in `steps` moves to `to` and released.
    void Drag(desk::DialogView& view, std::int32_t number, QPoint from, QPoint to, int steps);
    // Opens the dialog of the panel's menu entry `entry` and runs `act` on it while it runs;
    // false when it did not open or `act` left it open.
    bool InDialog(std::int32_t entry, const std::function<void(desk::DialogView&)>& act);
    void ChooseMenuEntry(std::int32_t entry);

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<desk::DesktopApp> app_;
};

void DialogWidgetsTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    app_ = zidede::testing::StartDesktop(folder_->path() + "/preferences.json");
    QVERIFY(zidede::testing::ClickTool(*app_, kLabelsTool));
    app_->Window().SyncWithHost();
    QVERIFY(app_->Window().Panel().View() != nullptr);
}

void DialogWidgetsTest::cleanup() {
    if (app_) app_->Window().AnswerUnsavedWith(QMessageBox::Discard);
    app_.reset();
    folder_.reset();
}

emu::ItemState DialogWidgetsTest::Item(desk::DialogView& view, std::int32_t number) {
    const std::optional<emu::DialogState> state = app_->Core().Dialogs().Inspect(view.Dialog());
    if (state)
        for (const emu::ItemState& item : state->items)
            if (item.number == number) return item;
    qWarning("no item %d", int(number));
    return {};
}

QWidget* DialogWidgetsTest::WidgetOf(desk::DialogView& view, std::int32_t number) {
    QWidget* widget = view.WidgetOf(number);
    if (widget == nullptr) qWarning("item %d has no widget", int(number));
    return widget;
}

namespace {

// A person's click first brings the window forward, where it takes the keyboard.
void Activate(QWidget& widget) {
    QWidget* window = widget.window();
    if (QApplication::activeWindow() == window) return;
    window->activateWindow();
    // (A tool window counts as active while its parent is: wait for the application's own.)
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        qWarning("the window is not active");
}

}  // namespace

void DialogWidgetsTest::ClickWidget(desk::DialogView& view, std::int32_t number) {
    QWidget* widget = WidgetOf(view, number);
    if (widget == nullptr) return;
    Activate(*widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

void DialogWidgetsTest::ClickPictured(desk::DialogView& view, std::int32_t number) {
    const emu::ItemState item = Item(view, number);
    QVERIFY(view.WidgetOf(number) == nullptr);
    const QPoint centre((item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2);
    Activate(view);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, centre);
}

void DialogWidgetsTest::Type(desk::DialogView& view, std::int32_t number, const QString& text, Qt::Key finish) {
    ClickWidget(view, number);
    QWidget* widget = WidgetOf(view, number);
    if (widget == nullptr) return;
    // Into the part that takes the keys: a number field of a field with a pop-up.
    if (auto* spin = widget->findChild<QAbstractSpinBox*>()) widget = spin;
    // All of it replaced, as the script's typing does (the field may have had the keyboard).
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, finish);
}

void DialogWidgetsTest::Key(desk::DialogView& view, std::int32_t number, Qt::Key key) {
    if (QWidget* widget = WidgetOf(view, number)) QTest::keyClick(widget, key);
}

void DialogWidgetsTest::ChooseInPopup(desk::DialogView& view, std::int32_t number, int position) {
    QWidget* widget = WidgetOf(view, number);
    auto* button = widget != nullptr ? widget->findChild<QToolButton*>() : nullptr;
    QVERIFY(button != nullptr && button->menu() != nullptr);
    QMetaObject::invokeMethod(button->menu(), "aboutToShow");
    QAction* entry = button->menu()->actions().value(position);
    QVERIFY(entry != nullptr && !entry->isSeparator());
    entry->trigger();
}

void DialogWidgetsTest::Drag(desk::DialogView& view, std::int32_t number, QPoint from, QPoint to, int steps) {
    QWidget* widget = WidgetOf(view, number);
    if (widget == nullptr) return;
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= steps; ++i) {
        const double f = double(i) / steps;
        QTest::mouseMove(widget, QPoint(int(std::lround(from.x() + (to.x() - from.x()) * f)),
                                        int(std::lround(from.y() + (to.y() - from.y()) * f))));
    }
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

void DialogWidgetsTest::ChooseMenuEntry(std::int32_t entry) {
    QMenu* menu = app_->Window().Panel().MenuButton()->menu();
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QAction* action = menu->actions().value(entry - 1);
    QVERIFY(action != nullptr && action->isEnabled());
    action->trigger();
}

bool DialogWidgetsTest::InDialog(std::int32_t entry, const std::function<void(desk::DialogView&)>& act) {
    bool acted = false, leftOpen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* view = modal != nullptr ? modal->findChild<desk::DialogView*>() : nullptr;
        if (view == nullptr) return;
        act(*view);
        acted = true;
        // What did not end it fails below, not hang here.
        leftOpen = app_->Core().Dialogs().IsRunningModal(view->Dialog());
        if (leftOpen) modal->close();
    });
    ChooseMenuEntry(entry);
    return acted && !leftOpen && app_->Core().Dialogs().FrontModal() == nullptr;
}

namespace {

// A row: what a person does with the widgets (the test's helpers), answering the script lines of
// the same actions (after the tool's selection).
struct WidgetCase {
    const char* name;
    std::function<std::string(DialogWidgetsTest&)> drive;
};

// The script of a dialog opened by the panel's menu entry `entry`, its lines, then OK.
std::string DialogScript(std::int32_t entry, const std::string& lines) {
    return "panel menu " + std::to_string(entry) + "\n" + lines + "dialog click 1\n";
}

const std::vector<WidgetCase>& Cases() {
    using T = DialogWidgetsTest;
    static const std::vector<WidgetCase> cases = {
        {"panel: a number typed, then Return",
         [](T& t) {
             t.Type(t.Panel(), 24, "14");
             return std::string("panel text 24 \"14\"\n");
         }},
        {"panel: a number field's Up key",
         [](T& t) {
             const emu::ItemState item = t.Item(t.Panel(), 28);
             t.Key(t.Panel(), 28, Qt::Key_Up);
             return "panel set 28 " + Exact(item.value + item.smallStep) + "\n";
         }},
        {"panel: a number field's Page Down key",
         [](T& t) {
             const emu::ItemState item = t.Item(t.Panel(), 26);
             t.Key(t.Panel(), 26, Qt::Key_PageDown);
             return "panel set 26 " + Exact(item.value - item.largeStep) + "\n";
         }},
        {"panel: a slider's Right key",
         [](T& t) {
             const emu::ItemState item = t.Item(t.Panel(), 4);
             t.Key(t.Panel(), 4, Qt::Key_Right);
             return "panel set 4 " + Exact(item.value + item.smallStep) + "\n";
         }},
        {"panel: a pop-up list by the keyboard",
         [](T& t) {
             t.Key(t.Panel(), 37, Qt::Key_Up);
             return std::string("panel choose 37 0\n");
         }},
        {"panel: a number field's pop-up",
         [](T& t) {
             t.ChooseInPopup(t.Panel(), 16, 4);
             return std::string("panel choose 16 4\n");
         }},
        {"panel: a radio button the plug-in draws",
         [](T& t) {
             t.ClickPictured(t.Panel(), 8);
             return std::string("panel click 8\n");
         }},
        {"panel: a picture button",
         [](T& t) {
             t.ClickWidget(t.Panel(), 51);
             return std::string("panel click 51\n");
         }},
        {"panel: the free text typed",
         [](T& t) {
             t.Type(t.Panel(), 48, "Fig");
             return std::string("panel text 48 \"Fig\"\n");
         }},
        {"preferences: a check box, then OK",
         [](T& t) {
             Expect(t.InDialog(kPreferencesEntry, [&](desk::DialogView& view) {
                 t.ClickWidget(view, 97);
                 t.ClickWidget(view, 1);
             }));
             return DialogScript(kPreferencesEntry, "dialog click 97\n");
         }},
        {"preferences: a text field typed, then Return",
         [](T& t) {
             Expect(t.InDialog(kPreferencesEntry, [&](desk::DialogView& view) { t.Type(view, 106, "Fig. "); }));
             return DialogScript(kPreferencesEntry, "dialog click 106\ndialog text 106 \"Fig. \"\n");
         }},
        {"preferences: a number field's pop-up",
         [](T& t) {
             Expect(t.InDialog(kPreferencesEntry, [&](desk::DialogView& view) {
                 t.ChooseInPopup(view, 80, 5);
                 t.ClickWidget(view, 1);
             }));
             return DialogScript(kPreferencesEntry, "dialog choose 80 5\n");
         }},
        {"colours: a slider dragged",
         [](T& t) {
             Expect(t.InDialog(kColoursEntry, [&](desk::DialogView& view) {
                 t.Drag(view, 120, {10, 6}, {120, 6}, 6);
                 t.ClickWidget(view, 1);
             }));
             return DialogScript(kColoursEntry, "dialog drag 120 10 6 120 6 steps 6\n");
         }},
        {"colours: a radio button",
         [](T& t) {
             Expect(t.InDialog(kColoursEntry, [&](desk::DialogView& view) {
                 t.ClickWidget(view, 116);
                 t.ClickWidget(view, 1);
             }));
             return DialogScript(kColoursEntry, "dialog click 116\n");
         }},
        {"colours: a level typed, then Return",
         [](T& t) {
             Expect(t.InDialog(kColoursEntry, [&](desk::DialogView& view) { t.Type(view, 130, "200"); }));
             return DialogScript(kColoursEntry, "dialog text 130 \"200\"\n");
         }},
        {"arrows editor: a predefined arrow",
         [](T& t) {
             Expect(t.InDialog(kArrowsEditorEntry, [&](desk::DialogView& view) {
                 t.ClickWidget(view, 19);
                 t.ClickWidget(view, 1);
             }));
             return DialogScript(kArrowsEditorEntry, "dialog click 19\n");
         }},
        {"arrows editor: a point's X typed, then Tab",
         [](T& t) {
             Expect(t.InDialog(kArrowsEditorEntry, [&](desk::DialogView& view) {
                 t.Type(view, 10, "-3", Qt::Key_Tab);
                 t.ClickWidget(view, 1);
             }));
             return DialogScript(kArrowsEditorEntry, "dialog text 10 \"-3\"\n");
         }},
        {"arrows editor: the grid's pop-up list by the keyboard",
         [](T& t) {
             std::size_t last = 0;
             Expect(t.InDialog(kArrowsEditorEntry, [&](desk::DialogView& view) {
                 last = t.Item(view, 17).entries.size() - 1;
                 t.Key(view, 17, Qt::Key_End);
                 t.ClickWidget(view, 1);
             }));
             return DialogScript(kArrowsEditorEntry, "dialog choose 17 " + std::to_string(last) + "\n");
         }},
    };
    return cases;
}

}  // namespace

void DialogWidgetsTest::WidgetsReachTheStatesTheScriptsReach_data() {
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < Cases().size(); ++i) QTest::newRow(Cases()[i].name) << int(i);
}

void DialogWidgetsTest::WidgetsReachTheStatesTheScriptsReach() {
    QFETCH(int, row);
    const std::string lines = Cases()[std::size_t(row)].drive(*this);
    if (QTest::currentTestFailed()) return;
    app_->Window().SyncWithHost();
    json desktop = json::parse(emu::DumpSession(app_->Core()));
    app_->Window().AnswerUnsavedWith(QMessageBox::Discard);
    app_.reset();  // a plug-in module serves one host at a time
    json scripted = zidede::testing::ScriptedDump("tool select \"Zidede Tool\"\n" + lines, folder_->path());
    QVERIFY2(!scripted.is_null(), lines.c_str());
    // The panel's place follows the screens, which differ; the view is the window's.
    for (json* dump : {&desktop, &scripted}) {
        (*dump)["panel"].erase("rectangle");
        (*dump)["document"].erase("view");
    }
    for (const char* part : {"panel", "preferences", "document"})
        QVERIFY2(desktop[part] == scripted[part],
                 qPrintable(QString("%1 differs after:\n%2(from the script's to the desktop's: %3)")
                                .arg(part, QString::fromStdString(lines),
                                     QString::fromStdString(json::diff(scripted[part], desktop[part]).dump()))));
}

// What the plug-in changes reaches the widgets (values, texts, enabled, visible, the focus), and
// a field a person is typing in keeps the caret where the person put it.
void DialogWidgetsTest::FieldsFollowThePluginAndTheKeyboardFocus() {
    desk::DialogView& panel = Panel();
    // The zone left of the line weight field gives that field the focus (a pictured item).
    ClickPictured(panel, 17);
    QWidget* weight = panel.WidgetOf(16);
    QVERIFY(weight != nullptr);
    QVERIFY(weight->isAncestorOf(QApplication::focusWidget()) || weight == QApplication::focusWidget());
    // Automatic text: the free text's fields hide, the automatic ones show.
    Key(panel, 37, Qt::Key_Up);
    QVERIFY(!panel.WidgetOf(48)->isVisible());
    QVERIFY(panel.WidgetOf(40)->isVisible());
    // Typing in the middle of the increment keeps the caret after what was typed.
    auto* increment = qobject_cast<QLineEdit*>(panel.WidgetOf(45));
    QVERIFY(increment != nullptr);
    QTest::mouseClick(increment, Qt::LeftButton);
    increment->setCursorPosition(1);
    QTest::keyClicks(increment, "0");
    QCOMPARE(increment->text(), QStringLiteral("10"));
    QCOMPARE(increment->cursorPosition(), 2);
    QCOMPARE(QString::fromStdString(Item(panel, 45).text), QStringLiteral("10"));
    // Vertical poles disable the angle's slider.
    QVERIFY(panel.WidgetOf(30)->isEnabled());
    ChooseMenuEntry(4);
    QVERIFY(!panel.WidgetOf(30)->isEnabled());
    QVERIFY(!Item(panel, 30).enabled);
    // The tooltip is the model's.
    QCOMPARE(panel.WidgetOf(24)->toolTip().toStdString(), Item(panel, 24).tooltip);
}

// The panel's window moved by a person is where the model's panel is, stays there when the panel
// changes size (Hide options), and is where the panel opens at the next launch; the plug-in's
// docking code is kept in the preferences.
void DialogWidgetsTest::ThePanelStaysWhereAPersonPutsIt() {
    desk::PanelWindow& window = app_->Window().Panel();
    const std::string name = app_->Core().Dialogs().Inspect(Panel().Dialog())->name;
    window.move(kPanelPlace);
    QTRY_COMPARE(window.pos(), kPanelPlace);
    const auto modelPlace = [&] {
        const host::PixelRect bounds = app_->Core().Dialogs().Inspect(Panel().Dialog())->bounds;
        return QPoint(bounds.left, bounds.top);
    };
    QCOMPARE(modelPlace(), kPanelPlace);
    const int tall = window.height();
    ChooseMenuEntry(kHideOptionsEntry);
    QTRY_VERIFY(window.height() < tall);
    QCOMPARE(window.pos(), kPanelPlace);
    QCOMPARE(modelPlace(), kPanelPlace);

    app_->Window().AnswerUnsavedWith(QMessageBox::Discard);
    app_.reset();
    const QString preferences = folder_->path() + "/preferences.json";
    QFile file(preferences);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const json stored = json::parse(file.readAll().toStdString());
    const std::string dump = stored.dump();
    QVERIFY2(dump.find(host::kDockCodeKey) != std::string::npos, dump.c_str());

    app_ = zidede::testing::StartDesktop(preferences);
    QVERIFY(zidede::testing::ClickTool(*app_, kLabelsTool));
    app_->Window().SyncWithHost();
    QCOMPARE(modelPlace(), kPanelPlace);
    QCOMPARE(app_->Window().Panel().pos(), kPanelPlace);
}

// The preferences dialog moved by a person, then cancelled, opens there again: the plug-in keeps
// where its dialog was, and the window's move is the dialog's.
void DialogWidgetsTest::AModalDialogOpensWhereAPersonLeftIt() {
    QPoint opened;
    QVERIFY(InDialog(kPreferencesEntry, [&](desk::DialogView& view) {
        view.window()->move(kDialogPlace);
        QTRY_COMPARE(view.window()->pos(), kDialogPlace);
        QTest::keyClick(view.window(), Qt::Key_Escape);
    }));
    QVERIFY(InDialog(kPreferencesEntry, [&](desk::DialogView& view) {
        opened = view.window()->pos();
        QTest::keyClick(view.window(), Qt::Key_Escape);
    }));
    QCOMPARE(opened, kDialogPlace);
}

QTEST_MAIN(DialogWidgetsTest)
#include "DialogWidgetsTest.moc"
