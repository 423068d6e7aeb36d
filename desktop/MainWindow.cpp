/*
 * Ties the host's current document to the window: menus, canvas, tool box, layers list, plug-in
 * panel and status bar. Changes made through the tool box, the layers list, the panel or a
 * plug-in's menu item follow one path: the host commits the step, the canvas is brought up to
 * date, and AfterEdit refreshes the lists, title and status. Undo and redo go through AfterUndo,
 * and a new or opened document through DocumentReplaced. Whatever would drop the document asks
 * MayDiscard first. Plug-in menus mirror the host's item list by index and are made again when its
 * size changes.
 */
#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>
#include <variant>

#include "DesktopPreferences.h"
#include "io/Render.h"
#include "io/SvgReader.h"
#include "io/SvgWriter.h"

namespace desk {
namespace {

// A4 in points, the page of a new document.
constexpr float kA4Width = 595, kA4Height = 842;
// Pixels a point of an exported PNG.
constexpr double kPngScale = 2;
const char* const kSvgFilter = "SVG drawings (*.svg)";
// The layers list's width at the start, in view pixels.
constexpr int kLayersWidth = 220;
// The window's size at the start, in view pixels.
constexpr int kWindowWidth = 1100, kWindowHeight = 800;
// How long the status bar says that a file opened with warnings.
constexpr int kWarningsShownMs = 15000;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

MainWindow::MainWindow(emu::Host& host, DesktopFrontEnd& front, DesktopModalDriver& modal)
    : host_(host), front_(front), cursors_(host) {
    setObjectName(QStringLiteral("document"));
    canvas_ = new Canvas(host_, cursors_, this);
    setCentralWidget(canvas_);
    toolBox_ = new ToolBox(host_, this);
    addToolBar(Qt::LeftToolBarArea, toolBox_);
    layers_ = new LayersPanel(host_, this);
    addDockWidget(Qt::RightDockWidgetArea, layers_);
    resizeDocks({layers_}, {kLayersWidth}, Qt::Horizontal);
    panel_ = new PanelWindow(host_, this);

    info_ = new QLabel(this);
    position_ = new QLabel(this);
    zoom_ = new QLabel(this);
    statusBar()->addWidget(info_, 1);
    statusBar()->addPermanentWidget(position_);
    statusBar()->addPermanentWidget(zoom_);

    // The callbacks set below capture this window, so the front end must not call them once the
    // window is gone.
    front_.SetWindow(this);
    modal.SetParent(this);
    // A cursor set while a dialog is acted on (its trackers') is that dialog's; else the canvas's.
    front_.onCursor = [this](const emu::LoadedPlugin& plugin, std::int32_t id) {
        if (DialogView* view = DialogView::Acting()) {
            // When the plug-in's cursor cannot be had, the dialog keeps the one it has. The return
            // stands outside this test, so the canvas never takes over a dialog's cursor.
            if (const std::optional<QCursor> cursor = cursors_.Cursor(plugin, id, view->devicePixelRatioF()))
                view->setCursor(*cursor);
            return;
        }
        canvas_->ShowPluginCursor(plugin, id);
    };
    front_.onRedrawView = [this] { canvas_->OverlayChanged(); };
    front_.onRedraw = [this](emu::Surface surface) {
        switch (surface) {
            case emu::Surface::Menus:
                UpdatePluginMenus();
                break;
            case emu::Surface::ToolPalette:
                toolBox_->ShowSelection();
                break;
            case emu::Surface::InfoPanel:
                // An empty point makes UpdateStatus fall back on the host's own mouse position.
                UpdateStatus({});
                break;
        }
    };

    connect(canvas_, &Canvas::PointerMoved, this, &MainWindow::UpdateStatus);
    connect(canvas_, &Canvas::Edited, this, &MainWindow::AfterEdit);
    // Below full size one decimal is shown, from there on none: 0.125 reads 12.5 % and 1.5 reads
    // 150 %.
    connect(canvas_, &Canvas::ZoomChanged, this,
            [this](double zoom) { zoom_->setText(tr("%1 %").arg(zoom * 100, 0, 'f', zoom < 1 ? 1 : 0)); });
    connect(toolBox_, &ToolBox::ToolChosen, this, [this] {
        // The step is committed before anything is redrawn, so what the tool change did to the
        // document is in the history by the time AfterEdit asks whether the document is modified.
        host_.CommitStep();
        canvas_->ToolChanged();
        canvas_->Refresh();
        AfterEdit();
    });
    connect(layers_, &LayersPanel::LayersEdited, this, [this] {
        host_.CommitStep();
        canvas_->LayersChanged();
        AfterEdit();
    });
    connect(panel_, &PanelWindow::Acted, this, [this] {
        host_.CommitStep();
        canvas_->Refresh();
        AfterEdit();
    });

    // Comes before BuildMenus, which fills Open Recent from recent_ and sets the Smart Guides mark
    // from the host.
    LoadSettings();
    BuildMenus();
    resize(kWindowWidth, kWindowHeight);
    // Comes last, because it reaches the tool box, the panels, the labels and the plug-in menus,
    // which must all exist by then.
    DocumentReplaced();
}

// ---------------------------------------------------------------------------------------------
// Menus

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("New RGB Document"), QKeySequence::New, this, [this] { NewDocument(host::kDocumentRgb); });
    file->addAction(tr("New CMYK Document"), this, [this] { NewDocument(host::kDocumentCmyk); });
    file->addAction(tr("&Open…"), QKeySequence::Open, this, [this] {
        // The dialog's starting folder is taken from the current file.
        const QString chosen = QFileDialog::getOpenFileName(this, tr("Open"), QFileInfo(file_).path(), tr(kSvgFilter));
        if (!chosen.isEmpty()) Open(chosen);
    });
    recentMenu_ = file->addMenu(tr("Open &Recent"));
    file->addSeparator();
    file->addAction(tr("&Save"), QKeySequence::Save, this, [this] { Save(); });
    file->addAction(tr("Save &As…"), QKeySequence::SaveAs, this, [this] {
        const QString chosen = QFileDialog::getSaveFileName(this, tr("Save As"), file_, tr(kSvgFilter));
        if (!chosen.isEmpty()) SaveAs(chosen);
    });
    file->addSeparator();
    file->addAction(tr("Export PNG…"), this, &MainWindow::ExportPng);
    file->addAction(tr("Export PDF…"), this, &MainWindow::ExportPdf);
    file->addSeparator();
    // Quitting closes the window, so closeEvent asks about unsaved changes here too.
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    RebuildRecent();

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    undo_ = edit->addAction(tr("&Undo"), QKeySequence::Undo, this, [this] {
        if (host_.Undo()) AfterUndo();
    });
    redo_ = edit->addAction(tr("&Redo"), QKeySequence::Redo, this, [this] {
        if (host_.Redo()) AfterUndo();
    });
    edit->addSeparator();
    delete_ = edit->addAction(tr("&Delete"), QKeySequence::Delete, this, [this] {
        // With nothing deleted there is nothing to redraw or follow.
        if (host_.DeleteSelection() > 0) {
            canvas_->Refresh();
            AfterEdit();
        }
    });
    edit->addAction(tr("Select &All"), QKeySequence::SelectAll, this, [this] {
        host_.SelectAll();
        // Selecting changes no artwork, so the overlay alone is told, without the Refresh and
        // AfterEdit that an edit needs.
        canvas_->OverlayChanged();
    });
    edit->addAction(tr("Deselect"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), this, [this] {
        host_.DeselectAll();
        canvas_->OverlayChanged();
    });
    connect(edit, &QMenu::aboutToShow, this, &MainWindow::UpdateEditActions);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->addAction(tr("Zoom &In"), QKeySequence::ZoomIn, canvas_, &Canvas::ZoomIn);
    view->addAction(tr("Zoom &Out"), QKeySequence::ZoomOut, canvas_, &Canvas::ZoomOut);
    view->addAction(tr("&Fit Page"), QKeySequence(Qt::CTRL | Qt::Key_0), canvas_, &Canvas::FitPage);
    view->addAction(tr("&Actual Size"), QKeySequence(Qt::CTRL | Qt::Key_1), canvas_, &Canvas::ActualSize);
    view->addSeparator();
    smartGuides_ = view->addAction(tr("&Smart Guides"));
    smartGuides_->setCheckable(true);
    // Set before toggled is connected, so that showing the starting state does not write it to the
    // preferences.
    smartGuides_->setChecked(host_.SmartGuides());
    smartGuides_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    connect(smartGuides_, &QAction::toggled, this, [this](bool on) {
        host_.SetSmartGuides(on);
        host_.Preferences().PutBoolean(kDesktopPrefix, kSmartGuidesKey, on);
    });

    QMenu* document = menuBar()->addMenu(tr("&Document"));
    QMenu* model = document->addMenu(tr("&Colour Model"));
    rgb_ = model->addAction(tr("RGB"), this, [this] { SetColourModel(host::kDocumentRgb); });
    cmyk_ = model->addAction(tr("CMYK"), this, [this] { SetColourModel(host::kDocumentCmyk); });
    for (QAction* action : {rgb_, cmyk_}) action->setCheckable(true);
    // Qt flips a checkable action when it is clicked, even if its model was already the current
    // one. Reading both marks from the document at each opening puts that right, and leaves both
    // clear when there is no document.
    connect(model, &QMenu::aboutToShow, this, [this] {
        const emu::Document* doc = host_.CurrentDocument();
        rgb_->setChecked(doc != nullptr && doc->colourModel == host::kDocumentRgb);
        cmyk_->setChecked(doc != nullptr && doc->colourModel == host::kDocumentCmyk);
    });

    windowMenu_ = menuBar()->addMenu(tr("&Window"));
    windowMenu_->addAction(toolBox_->toggleViewAction());
    windowMenu_->addAction(layers_->toggleViewAction());
    windowMenu_->addSeparator();
    helpMenu_ = menuBar()->addMenu(tr("&Help"));
    for (QMenu* menu : {windowMenu_, helpMenu_})
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdatePluginMenus);
    // Needs windowMenu_ and helpMenu_, the two places where plug-in items are hung.
    BuildPluginMenus();
}

// The plug-ins' items: those of the host's "Tool Palettes" group in Window, those of its About
// group in Help; an item that has items hanging from it is a submenu.
void MainWindow::BuildPluginMenus() {
    // A submenu takes its own entries with it; the pointers of those gone read null.
    for (const QPointer<QAction>& made : pluginMade_) {
        if (made.isNull()) continue;
        // Deleting the submenu deletes its menu action as well, which is the pointer held here;
        // deleting only the action would leave the submenu behind.
        if (QMenu* submenu = made->menu())
            delete submenu;
        else
            delete made.data();
    }
    pluginMade_.clear();
    // These are plain pointers to actions just deleted, so they have to go before anything looks
    // them up.
    pluginActions_.clear();
    auto& items = host_.MenuItems();
    // Taken before the closing call to UpdatePluginMenus, which compares it with the host's count
    // and would otherwise start another rebuild.
    builtItems_ = items.size();
    auto& groups = host_.MenuGroups();
    // Doubles as the list of groups that have a place: it starts with the two fixed ones and grows
    // by a submenu whenever an item with a hanging group is reached.
    std::map<std::string, QMenu*> menuOfGroup = {{host::kToolPalettesMenuGroup, windowMenu_},
                                                 {host::kAboutMenuGroup, helpMenu_}};
    // Groups hanging from an item become that item's submenu, made when the item is reached.
    std::map<std::int32_t, std::string> groupOfItem;
    // A negative parent marks a group that hangs from no item. If two groups name the same parent,
    // the later one is kept.
    for (const emu::MenuGroup& group : groups)
        if (group.parentItem >= 0) groupOfItem[group.parentItem] = group.name;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const emu::MenuItem& item = items[i];
        auto menu = menuOfGroup.find(item.group);
        // The group has no menu at this point, so the item is not shown. For a hanging group this
        // means that its parent item has to come earlier in the host's list than its own items.
        if (menu == menuOfGroup.end()) continue;
        auto hanging = groupOfItem.find(static_cast<std::int32_t>(i));
        if (hanging != groupOfItem.end()) {
            QMenu* submenu = menu->second->addMenu(Text(item.text));
            pluginMade_.push_back(submenu->menuAction());
            // From here on, items of the hanging group go into this submenu. If item 3 carries
            // group G, a later item 5 of group G lands under item 3, and may carry a submenu in
            // turn.
            menuOfGroup[hanging->second] = submenu;
            // The parent entry only opens its submenu: it sends nothing to the plug-in and gets no
            // place in pluginActions_.
            continue;
        }
        QAction* action = menu->second->addAction(Text(item.text));
        pluginMade_.push_back(action);
        connect(action, &QAction::triggered, this, [this, i] {
            // A plug-in is still handling an earlier message, so the choice is dropped rather than
            // sent into the middle of it.
            if (host_.InMessage()) return;
            // The index names the item to the host. It is captured by value and relies on the
            // menus being made again whenever the number of items changes.
            host_.SendMenu(static_cast<std::int32_t>(i), host::kSelectorGoMenuItem);
            host_.CommitStep();
            canvas_->Refresh();
            AfterEdit();
        });
        pluginActions_[i] = action;
    }
    // Sets the text, enabled state and check mark of the new actions. After the very first build
    // the group count is still out of step, which leads to one more rebuild.
    UpdatePluginMenus();
}

// Brings the plug-in actions up to date, first making them again if the host has gained or lost
// items or groups. It runs when Window or Help opens, when the host asks for its menus to be
// redrawn, and after a document is replaced.
void MainWindow::UpdatePluginMenus() {
    if (host_.MenuItems().size() != builtItems_ || host_.MenuGroups().size() != builtGroups_) {
        // Stored before the rebuild because BuildPluginMenus ends by calling back here. It records
        // the item count itself, so on that second pass both counts agree and the recursion ends.
        builtGroups_ = host_.MenuGroups().size();
        BuildPluginMenus();
        return;
    }
    // Skipped while a plug-in is handling a message; the actions then show the state the host
    // already has.
    if (!host_.InMessage()) host_.UpdateMenus();
    auto& items = host_.MenuItems();
    for (auto& [index, action] : pluginActions_) {
        // Guards against an index past the end, should the host's list be shorter after the update
        // above.
        if (index >= items.size()) continue;
        action->setText(Text(items[index].text));
        action->setEnabled(items[index].enabled);
        // An item without a mark is not checkable, so it shows no empty box. Any mark Qt flipped
        // when the item was chosen is overwritten here.
        action->setCheckable(items[index].checked);
        action->setChecked(items[index].checked);
    }
}

QAction* MainWindow::PluginAction(std::size_t index) const {
    auto found = pluginActions_.find(index);
    // Null for an index that is out of range, whose group has no menu, or that became a submenu.
    return found == pluginActions_.end() ? nullptr : found->second;
}

void MainWindow::UpdateEditActions() {
    undo_->setEnabled(host_.CanUndo());
    redo_->setEnabled(host_.CanRedo());
    const emu::Document* document = host_.CurrentDocument();
    delete_->setEnabled(document != nullptr && !host_.Selected().Empty(*document));
}

// ---------------------------------------------------------------------------------------------
// Files

bool MainWindow::MayDiscard() {
    // Work not yet committed has to count as a change, so the step is closed before asking whether
    // the document is modified.
    host_.CommitStep();
    if (!host_.DocumentModified()) return true;
    int answer = unsavedAnswer_;
    // A nonzero unsavedAnswer_ stands in for the person's answer, and no question is shown.
    if (answer == 0) {
        const QString name = file_.isEmpty() ? tr("Untitled") : QFileInfo(file_).fileName();
        answer = QMessageBox::question(
            this, QApplication::applicationDisplayName(), tr("Save the changes to “%1” before closing?").arg(name),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    }
    // Choosing Save lets the document go only if the save succeeds; a cancelled file dialog or a
    // failed write keeps it, and so does Cancel.
    if (answer == QMessageBox::Save) return Save();
    return answer == QMessageBox::Discard;
}

void MainWindow::ShowError(const QString& what, const std::string& why) {
    QMessageBox::critical(this, QApplication::applicationDisplayName(), what + "\n" + Text(why));
}

bool MainWindow::Open(const QString& file) {
    if (!MayDiscard()) return false;
    emu::SvgError error;
    std::vector<emu::SvgError> warnings;
    // The file is read into a document of its own, so if that fails the one on screen stays in
    // place.
    std::unique_ptr<emu::Document> document = emu::OpenSvg(file.toStdString(), host_.Layout(), &error, &warnings);
    if (document == nullptr) {
        const std::string where = error.line > 0 ? " (line " + std::to_string(error.line) + ")" : "";
        ShowError(tr("“%1” cannot be opened.").arg(file), error.message + where);
        return false;
    }
    host_.SetDocument(std::move(document));
    // The path is made absolute, so the recent list still finds the file from another working
    // folder and holds it once.
    file_ = QFileInfo(file).absoluteFilePath();
    AddRecent(file_);
    DocumentReplaced();
    // Each warning goes to the journal; the status bar says how many, and the first.
    for (const emu::SvgError& warning : warnings)
        host_.Warn(emu::SvgPlace(file.toStdString(), warning) + ": warning: " + warning.message);
    if (!warnings.empty()) {
        const emu::SvgError& first = warnings.front();
        const QString text = (first.line > 0 ? tr("line %1: ").arg(first.line) : QString()) + Text(first.message);
        statusBar()->showMessage(warnings.size() == 1
                                     ? tr("Opened with a warning: %1").arg(text)
                                     : tr("Opened with %1 warnings, the first: %2").arg(warnings.size()).arg(text),
                                 kWarningsShownMs);
    }
    return true;
}

bool MainWindow::Save() {
    if (file_.isEmpty()) {
        const QString chosen = QFileDialog::getSaveFileName(this, tr("Save"), QString(), tr(kSvgFilter));
        // False when the dialog is cancelled, which MayDiscard takes as a reason to keep the
        // document.
        return !chosen.isEmpty() && SaveAs(chosen);
    }
    return SaveAs(file_);
}

bool MainWindow::SaveAs(const QString& file) {
    const emu::Document* document = host_.CurrentDocument();
    if (document == nullptr) return false;
    // Committed before writing and before MarkDocumentSaved, so that no open step is left to make
    // the document look modified right after the save.
    host_.CommitStep();
    emu::SvgError error;
    if (!emu::SaveSvg(*document, file.toStdString(), &error)) {
        ShowError(tr("“%1” could not be saved; the file is as it was.").arg(file), error.message);
        return false;
    }
    // The name, the saved mark and the recent list change only after a successful write; a failed
    // Save As leaves the window on its former file.
    file_ = QFileInfo(file).absoluteFilePath();
    host_.MarkDocumentSaved();
    AddRecent(file_);
    UpdateTitle();
    return true;
}

void MainWindow::NewDocument(std::int32_t colourModel) {
    if (!MayDiscard()) return;
    host_.NewDocument(colourModel, kA4Width, kA4Height);
    // A new document has no file yet: the title reads Untitled and Save asks for a name.
    file_.clear();
    DocumentReplaced();
}

void MainWindow::ExportPng() {
    const emu::Document* document = host_.CurrentDocument();
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Export PNG"), QString(), tr("PNG images (*.png)"));
    if (document == nullptr || chosen.isEmpty()) return;
    std::string error;
    emu::RenderOptions options;
    options.scale = kPngScale;
    if (!emu::ExportPng(*document, chosen.toStdString(), options, &error))
        ShowError(tr("“%1” could not be written.").arg(chosen), error);
}

void MainWindow::ExportPdf() {
    const emu::Document* document = host_.CurrentDocument();
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Export PDF"), QString(), tr("PDF documents (*.pdf)"));
    if (document == nullptr || chosen.isEmpty()) return;
    std::string error;
    if (!emu::ExportPdf(*document, chosen.toStdString(), &error))
        ShowError(tr("“%1” could not be written.").arg(chosen), error);
}

void MainWindow::AddRecent(const QString& file) {
    // Removing the file first moves a repeated one to the front: with A, B, C, opening C gives C,
    // A, B.
    recent_.removeAll(file);
    recent_.prepend(file);
    while (recent_.size() > kRecentFiles) recent_.removeLast();
    // Stored as one string with a line break between paths, the form LoadSettings splits again.
    host_.Preferences().PutString(kDesktopPrefix, kRecentFilesKey, recent_.join('\n').toStdString());
    RebuildRecent();
}

void MainWindow::LoadSettings() {
    const auto& entries = host_.Preferences().Entries();
    const auto recent = entries.find({kDesktopPrefix, kRecentFilesKey});
    // A missing entry, or one that is not text, leaves the list empty.
    if (recent != entries.end())
        if (const auto* text = std::get_if<std::string>(&recent->second))
            for (const QString& file : QString::fromStdString(*text).split('\n', Qt::SkipEmptyParts))
                if (recent_.size() < kRecentFiles) recent_ << file;
    bool smartGuides = true;
    // When the preference is absent or cannot be read, the host keeps its own setting.
    if (host_.Preferences().GetBoolean(kDesktopPrefix, kSmartGuidesKey, &smartGuides) == host::kNoErr)
        host_.SetSmartGuides(smartGuides);
}

void MainWindow::RebuildRecent() {
    recentMenu_->clear();
    for (const QString& file : recent_)
        recentMenu_->addAction(QFileInfo(file).fileName(), this, [this, file] { Open(file); })->setToolTip(file);
    recentMenu_->setEnabled(!recent_.isEmpty());
}

void MainWindow::SetColourModel(std::int32_t model) {
    emu::Document* document = host_.CurrentDocument();
    // Choosing the model already in use must not add a step to the history.
    if (document == nullptr || document->colourModel == model) return;
    document->colourModel = model;
    host_.CommitStep();
    AfterEdit();
}

// ---------------------------------------------------------------------------------------------
// Following the host

void MainWindow::DocumentReplaced() {
    canvas_->DocumentReplaced();
    SyncWithHost();
}

void MainWindow::AfterUndo() {
    // Undo and redo are not followed by CommitStep, since they move through steps already made.
    canvas_->DocumentChanged();
    AfterEdit();
}

void MainWindow::AfterEdit() {
    layers_->Sync();
    panel_->Sync();
    UpdateTitle();
    UpdateStatus({});
}

void MainWindow::SyncWithHost() {
    toolBox_->ShowSelection();
    UpdatePluginMenus();
    AfterEdit();
}

void MainWindow::UpdateTitle() {
    const QString name = file_.isEmpty() ? tr("Untitled") : QFileInfo(file_).fileName();
    setWindowFilePath(file_);
    // Qt shows the [*] as a modified mark, or hides it, according to setWindowModified.
    setWindowTitle(name + QStringLiteral("[*]"));
    setWindowModified(host_.DocumentModified());
}

void MainWindow::UpdateStatus(QPointF point) {
    QStringList values;
    for (const emu::InfoValue& value : host_.Info()) {
        if (value.isText)
            values << Text(value.text);
        else if (value.variable == host::kInfoCursorX)
            values << tr("X: %1 pt").arg(value.number, 0, 'f', 2);
        else if (value.variable == host::kInfoCursorY)
            values << tr("Y: %1 pt").arg(value.number, 0, 'f', 2);
        else
            values << QString::number(value.number, 'f', 2);
    }
    info_->setText(values.join(QStringLiteral("   ")));
    // Callers without a position pass an empty point, and the host's last one is used if it has
    // any. The page point 0, 0 counts as empty as well.
    if (point.isNull() && host_.MousePoint()) point = QPointF(host_.MousePoint()->x, host_.MousePoint()->y);
    position_->setText(tr("%1, %2 pt").arg(point.x(), 0, 'f', 1).arg(point.y(), 0, 'f', 1));
}

// The host's main screen, on which plug-ins place their dialogs, is the screen the window is on.
void MainWindow::UpdateScreen() {
    if (const QScreen* shown = screen()) {
        const QRect r = shown->geometry();
        // The host takes top, left, bottom, right, with the last two just past the edge, whereas
        // QRect's are the last pixel inside: a 1920 by 1080 screen at the origin gives 0, 0, 1080,
        // 1920.
        host_.SetScreenRect({r.top(), r.left(), r.bottom() + 1, r.right() + 1});
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    UpdateScreen();
    // The native window may not exist before the first show, so its screen changes can be watched
    // only from here. The flag keeps later shows from connecting again.
    if (windowHandle() != nullptr && !screenWatched_) {
        connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::UpdateScreen);
        screenWatched_ = true;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The message test comes first, so no question is asked while a plug-in is still at work; the
    // window simply stays open.
    if (host_.InMessage() || !MayDiscard()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace desk
