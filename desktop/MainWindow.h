// The document window: the canvas, the toolbox, the layers, the status bar with the Info values
// and the cursor's position, and the menus (File, Edit, View, Document, Window, Help) with the
// plug-ins' items in the host's groups. It keeps the document's file and its unsaved state.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <map>

#include "Canvas.h"
#include "DesktopFrontEnd.h"
#include "DialogWindows.h"
#include "LayersPanel.h"
#include "PluginCursors.h"
#include "ToolBox.h"
#include "core/Host.h"

namespace desk {

// The most recent files kept in File › Open Recent.
inline constexpr int kRecentFiles = 8;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `front` is the host's front end; the window takes its cursor and redraw calls.
    MainWindow(emu::Host& host, DesktopFrontEnd& front, DesktopModalDriver& modal);

    // Opens `file` as the document (after asking about unsaved changes); false, with a message
    // box saying why, when it cannot be read: the document in front is then kept as it was.
    bool Open(const QString& file);
    // Saves to the document's file, or asks for one; false when it was not saved (cancelled, or a
    // message box said why: the file on disk is then as it was).
    bool Save();
    bool SaveAs(const QString& file);
    // A new document of that colour model (after asking about unsaved changes).
    void NewDocument(std::int32_t colourModel);
    // Asks Save, Discard or Cancel when the document has unsaved changes; true when it may go.
    bool MayDiscard();

    Canvas& CanvasView() { return *canvas_; }
    ToolBox& Tools() { return *toolBox_; }
    PanelWindow& Panel() { return *panel_; }
    LayersPanel& Layers() { return *layers_; }
    const QString& FileName() const { return file_; }
    // File › Open Recent's files, the most recent first, kept in the preference store.
    const QStringList& RecentFiles() const { return recent_; }
    // The menu entry of the plug-in's item at `index` in the host's list; null when none.
    QAction* PluginAction(std::size_t index) const;
    // Everything shown follows the host: menus' texts, toolbox, layers, panel, title, status.
    void SyncWithHost();
    // Answers the unsaved-changes question with this button instead of asking (tests); NoButton asks.
    void AnswerUnsavedWith(int button) { unsavedAnswer_ = button; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void UpdateScreen();
    void BuildPluginMenus();
    void UpdatePluginMenus();
    void UpdateTitle();
    void UpdateEditActions();
    void UpdateStatus(QPointF point);
    void AddRecent(const QString& file);
    // The recent files and the smart guides as the preference store keeps them.
    void LoadSettings();
    void RebuildRecent();
    void ExportPng();
    void ExportPdf();
    void AfterEdit();
    void AfterUndo();
    void DocumentReplaced();
    void SetColourModel(std::int32_t model);
    void ShowError(const QString& what, const std::string& why);

    emu::Host& host_;
    DesktopFrontEnd& front_;
    PluginCursors cursors_;
    Canvas* canvas_ = nullptr;
    ToolBox* toolBox_ = nullptr;
    LayersPanel* layers_ = nullptr;
    PanelWindow* panel_ = nullptr;
    QLabel* info_ = nullptr;
    QLabel* position_ = nullptr;
    QLabel* zoom_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* smartGuides_ = nullptr;
    QAction* rgb_ = nullptr;
    QAction* cmyk_ = nullptr;
    std::map<std::size_t, QAction*> pluginActions_;  // by index in the host's menu items
    std::vector<QPointer<QAction>> pluginMade_;      // every entry and submenu made for plug-ins
    std::size_t builtItems_ = 0, builtGroups_ = 0;   // the host's menus as they were built
    QString file_;
    QStringList recent_;
    int unsavedAnswer_ = 0;
    bool screenWatched_ = false;
};

}  // namespace desk
