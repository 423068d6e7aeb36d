// The host application's core: loads plug-in modules (or attaches plug-ins linked in), sends
// them messages, keeps the registries they add to (menus, tools, notifiers, annotators), the
// document, the preference store and the journal; what it shows goes to its front end, what it
// has to tell about itself to its diagnostics sink.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Diagnostics.h"
#include "base/StreamDiagnostics.h"
#include "base/SuiteRegistry.h"
#include "core/FrontEnd.h"
#include "core/Journal.h"
#include "core/Resources.h"
#include "core/SelectionTool.h"
#include "core/UndoHistory.h"
#include "dialogs/DialogManager.h"
#include "document/Document.h"
#include "host/Suites.h"
#include "prefs/PreferenceStore.h"
#include "text/FontCatalogue.h"
#include "text/TextLayout.h"

namespace emu {

class DocumentSuites;
class AppSuites;

// A host's options are copied into it; the streams, the front end and the sink they point to
// must outlive every host made with them.
struct HostOptions {
    // The folder of plug-in modules; empty loads none.
    std::filesystem::path pluginsDir;
    std::filesystem::path preferencesFile = PreferenceStore::DefaultPath();
    // The record of the installed fonts' names kept between runs (FontNamesFile.h); empty keeps
    // none, so the fonts are listed from fontconfig whenever a plug-in asks.
    std::filesystem::path fontNamesFile;
    // Where the standard sink writes "zidede-host: <line>" lines; null is standard error.
    std::ostream* errors = &std::cerr;
    // Where the host's, its preferences' and its resources' reports go; null is the standard
    // sink over `errors`, which also keeps the warnings and errors in the journal.
    Diagnostics* diagnostics = nullptr;
    // What shows the user alerts, sounds, pages and the rest; null records them in the journal.
    FrontEnd* frontEnd = nullptr;
};

// An error code for messages: 'CANT' for a four-character code, the number otherwise.
inline std::string QuotedCode(host::ErrCode code) {
    const std::string text = host::ErrorCodeText(code);
    return text == std::to_string(code) ? text : "'" + text + "'";
}

// The installed fonts and the text layout over them, made once per process: documents keep
// using them across a restart of the host. Getting them loads nothing: the fonts are listed on
// the first question about them and the font map is built on the first text laid out.
const TextLayout& SharedTextLayout();

struct LoadedPlugin {
    std::string name;            // the module's file name without extension, or the name attached
    std::filesystem::path file;  // the module; empty for a plug-in attached in process
    void* library = nullptr;
    host::PluginMainFunction* main = nullptr;
    void* globals = nullptr;
    Resources resources;
    bool started = false;
};

struct MenuGroup {
    std::string name;
    std::uint32_t options = 0;
    std::int32_t parentItem = -1;  // the item it hangs from; -1 for the host's own groups
};

struct MenuItem {
    std::string name;
    std::string group;
    std::string text;
    std::uint32_t options = 0;
    LoadedPlugin* plugin = nullptr;
    bool enabled = true;
    bool checked = false;
};

struct Tool {
    std::int32_t number = 0;
    std::string name;
    std::string title;
    std::string tooltip;
    LoadedPlugin* plugin = nullptr;  // null for the host's own tools
    std::int32_t icon = -1;          // icon resource numbers
    std::int32_t rolloverIcon = -1;
    std::uint32_t options = 0;
    std::vector<std::int32_t> infoVariables;
};

struct Notifier {
    std::string name;
    std::string type;
    LoadedPlugin* plugin = nullptr;
    bool active = true;
};

struct Annotator {
    std::string name;
    LoadedPlugin* plugin = nullptr;
    bool active = true;
};

struct Icon {
    LoadedPlugin* plugin = nullptr;
    std::int32_t id = 0;
    bool loaded = false;
};

// One step of what the host drew for the annotators, in view pixels.
struct AnnotationOp {
    enum class Kind { Colour, LineWidth, Line, Rect, FilledRect, Beziers, FilledBeziers, Font, Text };
    explicit AnnotationOp(Kind k) : kind(k) {}
    Kind kind;
    host::RGBColour16 colour{};
    float width = 0;
    std::vector<host::PixelPoint> points;
    host::PixelRect rect{};
    std::string text;
};

struct InfoValue {
    std::int32_t variable = 0;
    bool isText = false;
    float number = 0;
    std::string text;
};

class Host {
public:
    explicit Host(HostOptions options = {});
    ~Host();  // quits first when plug-ins are still running
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Lifecycle: load and start every module of the plug-ins folder, then announce that the
    // application started; at quit announce the shutdown, shut every plug-in down, unload, write
    // the preferences, and report an error when changes stay unsaved (Preferences().Unsaved()):
    // Quit is then false.
    void Launch();
    bool Quit();

    // Makes `main`, code linked into this process, the plug-in `name` as a module of the
    // plug-ins folder would be, with the resources of the folder `resources` (none when it is
    // missing; a damaged manifest is reported and gives none). It is not started: the caller
    // sends it "Startup" (SendInterface) and sets `started` on kNoErr; Launch starts only the
    // modules it loads, and Quit stops it like them. The record lives as long as the host.
    // Throws std::invalid_argument for an empty name or a null `main`.
    LoadedPlugin& AttachInProcess(std::string name, host::PluginMainFunction* main, std::filesystem::path resources);

    // The document in front; a host starts with one new RGB document of A4 size. A document
    // coming to the front, or taken away, starts without selection.
    Document* CurrentDocument() { return document_.get(); }
    void NewDocument(std::int32_t colourModel = host::kDocumentRgb, float width = 595, float height = 842);
    void SetDocument(std::unique_ptr<Document> document);
    std::unique_ptr<Document> TakeDocument();

    // What a user does.
    host::ErrCode SelectTool(const std::string& title);
    host::ErrCode SelectToolNumber(std::int32_t number);
    host::ErrCode EditToolOptions();  // a double-click on the selected tool's button
    // The mouse at a document point with the keys held (host::ModifierKeys bits), sent to the
    // selected tool; a move also redraws the annotations.
    host::ErrCode MouseMove(host::RealPoint point, std::uint16_t modifiers);
    host::ErrCode MouseDown(host::RealPoint point, std::uint16_t modifiers);
    host::ErrCode MouseDrag(host::RealPoint point, std::uint16_t modifiers);
    host::ErrCode MouseUp(host::RealPoint point, std::uint16_t modifiers);
    // While the host's own "Selection Tool" is selected, the mouse's down, drag and up go to it
    // (SelectionTool.h), not to a plug-in; its rubber band is SelectionGesture().Band().
    // Selected() is the selection of the document in front; the four calls after it are what the
    // menus and keys do to it, each asking the front end to redraw the view. Nudge and delete
    // answer the number of art moved or removed (0 without a document).
    Selection& Selected() { return selection_; }
    const SelectionTool& SelectionGesture() const { return selectionTool_; }
    std::size_t NudgeSelection(float dx, float dy);  // in points; kNudgeStep, kShiftNudgeStep
    std::size_t DeleteSelection();
    void SelectAll();
    void DeselectAll();
    // Undo (UndoHistory.h), the history of the document in front, started again by NewDocument,
    // SetDocument and TakeDocument (a new document is unmodified). CommitStep: the user's action
    // is complete, and what it changed in the document becomes one step (the steps to redo go);
    // it does nothing while the mouse button is down (MouseUp commits: a gesture is one step) or
    // while a plug-in handles a message. Undo and Redo commit first, then take the document a
    // step back or forward (asking the front end to redraw the view); false when there is no
    // step, mid-gesture and during a message, and so are CanUndo and CanRedo then.
    void CommitStep();
    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    const UndoHistory& History() const { return history_; }
    // True when the document differs from what was last saved (MarkDocumentSaved), or opened.
    bool DocumentModified() const { return history_.Modified(); }
    void MarkDocumentSaved() { history_.MarkSaved(); }
    // Opens the menus as a person does: updates every item that asks for updates, then chooses
    // the item whose text is `text` now. kNotFoundErr when no item reads so, kBadParameterErr
    // when it is disabled.
    host::ErrCode ChooseMenuItem(const std::string& text);
    // Sends the update request to every item that asks for updates.
    void UpdateMenus();
    void SetSmartGuides(bool on) { smartGuides_ = on; }
    void SetScreenRect(const host::PixelRect& rect) { screen_ = rect; }

    // Every message a plug-in can receive.
    host::ErrCode Broadcast(const char* notifierType);
    host::ErrCode SendInterface(LoadedPlugin& plugin, const char* caller, const char* selector);
    host::ErrCode SendMenu(std::int32_t item, const char* selector);
    host::ErrCode SendTool(const char* selector, host::RealPoint point, std::uint16_t modifiers);
    host::ErrCode DrawAnnotations();

    // State, for the suites, the dump and tests.
    // Loaded modules and attached plug-ins, in order; unloaded ones stay, without `main`.
    const std::vector<std::unique_ptr<LoadedPlugin>>& Plugins() const { return plugins_; }
    LoadedPlugin* FindPlugin(host::PluginRef ref) const;
    static host::PluginRef Ref(const LoadedPlugin* plugin) {
        return reinterpret_cast<host::PluginRef>(const_cast<LoadedPlugin*>(plugin));
    }

    std::vector<MenuGroup>& MenuGroups() { return menuGroups_; }
    std::vector<MenuItem>& MenuItems() { return menuItems_; }
    std::vector<Tool>& Tools() { return tools_; }
    std::vector<Notifier>& Notifiers() { return notifiers_; }
    std::vector<Annotator>& Annotators() { return annotators_; }
    std::vector<Icon>& Icons() { return icons_; }
    // The tool palette: slots of tools, each slot a set in order, by tool number.
    std::vector<std::vector<std::int32_t>>& ToolGroups() { return toolGroups_; }
    std::int32_t SelectedTool() const { return selectedTool_; }

    // What the host recorded for the front end: alerts, sounds, pages, cursor, warnings.
    Journal& Recorded() { return journal_; }
    std::vector<InfoValue>& Info() { return info_; }
    std::vector<AnnotationOp>& Annotations() { return annotations_; }
    // The drawer of the annotator drawing now; null outside a draw pass.
    host::AnnotationDrawer DrawingAnnotator() const { return drawingAnnotator_; }
    // The cursor set last, as the journal recorded it.
    using Cursor = Journal::Cursor;
    Cursor& CurrentCursor() { return journal_.cursor; }
    // True while a plug-in handles a message (a modal dialog it runs included): a front end then
    // sends none of its own.
    bool InMessage() const { return messageDepth_ > 0; }
    // The document point of the last mouse event (move, down, drag or up); none before the first.
    std::optional<host::RealPoint> MousePoint() const { return mouse_; }
    // True between MouseDown and MouseUp.
    bool MousePressed() const { return mousePressed_; }
    bool SmartGuides() const { return smartGuides_; }
    const host::PixelRect& ScreenRect() const { return screen_; }
    PreferenceStore& Preferences() { return *preferences_; }
    DialogManager& Dialogs() { return *dialogs_; }
    // Runs the modal dialogs of scripts and tests: queue the actions before the call that opens one.
    ScriptedModalDriver& ModalActions() { return modalDriver_; }
    const FontCatalogue& Fonts() const { return layout_.Fonts(); }
    const TextLayout& Layout() const { return layout_; }

    // The suites offered to plug-ins; a test may replace or withdraw (null) one.
    SuiteRegistry& Suites() { return suites_; }

    // What the core shows the user, and where its reports go (HostOptions).
    FrontEnd& Front() { return frontEnd_; }
    Diagnostics& Sink() { return diagnostics_; }

    // Reports `line` as a warning: with the standard sink, on the errors stream and in the journal.
    void Warn(const std::string& line);

    // The basic suite handed to plug-ins in every message.
    host::BasicSuite& Basic();

private:
    class BasicSuiteImpl;
    class DialogEnvironmentImpl;

    host::ErrCode Send(LoadedPlugin& plugin, const char* caller, const char* selector, host::MessageData& data,
                       const std::string& detail = {});
    // Calls the plug-in's main, named in the crash report while it runs; what it throws is
    // reported in one line and answered kCantHappenErr.
    host::ErrCode CallMain(LoadedPlugin& plugin, const char* caller, const char* selector, host::MessageData& data);
    // Loads a module after ModuleCheck and a PluginMain that is a function; false, with one line
    // naming the file and why, when it is skipped.
    bool Load(const std::filesystem::path& file);
    void Unload(LoadedPlugin& plugin);
    // Installs the crash report (CrashReport.h) once per host, before its first plug-in code runs.
    void WatchForCrashes();
    Tool* FindTool(std::int32_t number);
    void AddHostTools();
    // True while the host's own "Selection Tool" is the selected tool.
    bool SelectionToolSelected();
    // The view of the document in front is to be drawn again.
    void RedrawDocument();

    HostOptions options_;
    Journal journal_;
    StreamDiagnostics standardDiagnostics_;
    Diagnostics& diagnostics_;
    JournalFrontEnd journalFrontEnd_;
    FrontEnd& frontEnd_;
    const TextLayout& layout_;
    std::unique_ptr<PreferenceStore> preferences_;
    // The names offered to the fonts from options_.fontNamesFile at the start; nullopt when none.
    std::optional<std::vector<std::string>> recordedFontNames_;
    std::unique_ptr<Document> document_;
    std::vector<std::unique_ptr<LoadedPlugin>> plugins_;

    std::vector<MenuGroup> menuGroups_;
    std::vector<MenuItem> menuItems_;
    std::vector<Tool> tools_;
    std::vector<std::vector<std::int32_t>> toolGroups_;
    std::int32_t selectedTool_ = 0;
    std::vector<Notifier> notifiers_;
    std::vector<Annotator> annotators_;
    std::vector<Icon> icons_;
    std::vector<InfoValue> info_;
    std::vector<AnnotationOp> annotations_;
    host::AnnotationDrawer drawingAnnotator_ = nullptr;
    std::optional<host::RealPoint> mouse_;
    Selection selection_;
    SelectionTool selectionTool_{selection_};
    bool smartGuides_ = true;
    host::PixelRect screen_{0, 0, 900, 1440};
    std::uint32_t clock_ = 0;
    int messageDepth_ = 0;
    bool crashReportInstalled_ = false;
    UndoHistory history_;
    bool mousePressed_ = false;  // between MouseDown and MouseUp

    std::unique_ptr<DialogEnvironmentImpl> dialogEnvironment_;
    std::unique_ptr<DialogManager> dialogs_;
    ScriptedModalDriver modalDriver_;
    SuiteRegistry suites_;
    std::unique_ptr<BasicSuiteImpl> basic_;
    std::unique_ptr<DocumentSuites> documentSuites_;
    std::unique_ptr<AppSuites> appSuites_;
    std::unique_ptr<host::PreferenceSuite> preferenceSuite_;
};

}  // namespace emu
