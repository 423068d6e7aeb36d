/*
 * Runs plug-ins against one document: loads their modules, turns user actions into messages to
 * their main functions, and keeps the tools, menus, notifiers and annotators they are reached
 * through. Messages go through Send, which fills in the common fields, logs the call and saves
 * changed preferences, and CallMain, which contains exceptions. Launch comes before user actions
 * and Quit after them; the destructor quits if a plug-in is still started. The message depth and
 * the pressed mouse button are shared state that decides when preferences are flushed and when an
 * undo step may be committed or taken back.
 */
#include "core/Host.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "base/Handles.h"
#include "core/AppSuites.h"
#include "core/CrashReport.h"
#include "core/FontNamesFile.h"
#include "core/ModuleCheck.h"
#include "dialogs/DialogFonts.h"
#include "document/DocumentSuites.h"
#include "prefs/PreferenceSuiteImpl.h"

namespace emu {

// One catalogue and one layout serve every host of the process, made at the first call. The
// catalogue is declared first because the layout is built on it, and statics are destroyed in
// reverse order.
const TextLayout& SharedTextLayout() {
    static const FontCatalogue fonts;
    static const TextLayout layout(fonts);
    return layout;
}

// Passes suite requests on to the host's registry. Send puts this object in each message as
// data.basic, which is how a plug-in gets at the suites.
class Host::BasicSuiteImpl final : public host::BasicSuite {
public:
    explicit BasicSuiteImpl(Host& host) : host_(host) {}

    host::ErrCode AcquireSuite(const char* name, std::int32_t version, void** suite) override {
        return host_.suites_.Acquire(name, version, suite);
    }
    host::ErrCode ReleaseSuite(const char* name, std::int32_t version) override {
        return host_.suites_.Release(name, version);
    }

private:
    Host& host_;
};

// Dialog windows and menus come from the plug-ins' resources; texts are measured in DejaVu faces
// at the dialog fonts' pixel sizes.
class Host::DialogEnvironmentImpl final : public DialogEnvironment {
public:
    explicit DialogEnvironmentImpl(Host& host) : host_(host) {}

    // An unknown plug-in and an unknown dialog both give false, with width and height left unset.
    bool DialogWindowSize(host::PluginRef ref, std::int32_t id, std::int32_t* width, std::int32_t* height) override {
        const LoadedPlugin* plugin = host_.FindPlugin(ref);
        const DialogResource* dialog = plugin ? plugin->resources.Dialog(id) : nullptr;
        if (dialog == nullptr) return false;
        *width = dialog->width;
        *height = dialog->height;
        return true;
    }
    bool MenuResource(host::PluginRef ref, std::int32_t id, std::vector<std::string>* entries) override {
        const LoadedPlugin* plugin = host_.FindPlugin(ref);
        const std::vector<std::string>* menu = plugin ? plugin->resources.Menu(id) : nullptr;
        if (menu == nullptr) return false;
        *entries = *menu;
        return true;
    }
    // Measures the text as a single span and rounds to the nearest whole pixel, halves away from
    // zero: 41.5 becomes 42 and 41.4 becomes 41.
    std::int32_t TextWidth(std::int32_t font, std::string_view text) override {
        const TextSpan span{text, DialogFontStyle(host_.Fonts(), font)};
        return static_cast<std::int32_t>(std::lround(host_.Layout().Measure({&span, 1}).width));
    }
    host::PixelRect ScreenRect() override { return host_.ScreenRect(); }

private:
    Host& host_;
};

// Diagnostics and front end given in the options replace the built-in ones, which are tied to
// journal_. The font names offered here are kept in recordedFontNames_, because Quit must know
// whether the record was used when it decides to write or remove it.
Host::Host(HostOptions options)
    : options_(std::move(options)),
      standardDiagnostics_(options_.errors != nullptr ? *options_.errors : std::cerr, &journal_.warnings),
      diagnostics_(options_.diagnostics != nullptr ? *options_.diagnostics : standardDiagnostics_),
      journalFrontEnd_(journal_),
      frontEnd_(options_.frontEnd != nullptr ? *options_.frontEnd : journalFrontEnd_),
      layout_(SharedTextLayout()),
      preferences_(std::make_unique<PreferenceStore>(options_.preferencesFile, diagnostics_)),
      recordedFontNames_(OfferRecordedFontNames(layout_.Fonts(), options_.fontNamesFile)),
      dialogEnvironment_(std::make_unique<DialogEnvironmentImpl>(*this)),
      dialogs_(std::make_unique<DialogManager>(*dialogEnvironment_)),
      basic_(std::make_unique<BasicSuiteImpl>(*this)) {
    dialogs_->SetModalDriver(&modalDriver_);
    // What a plug-in's dialog changed outside a message (a dialog opened from its panel) lands on
    // disk when the user's action ends, as after a message.
    dialogs_->SetAfterAction([this] {
        // Inside a message the flush is left to Send, which does it once the outermost message has
        // returned.
        if (messageDepth_ == 0 && preferences_->Dirty()) preferences_->Flush();
    });
    NewDocument();
    menuGroups_.push_back({host::kAboutMenuGroup, 0, -1});
    menuGroups_.push_back({host::kToolPalettesMenuGroup, 0, -1});
    // The host's tools are added before the suites are offered, so they take the first numbers,
    // and number 0 is the selection tool that starts out selected.
    AddHostTools();

    // The suites get a function, not a pointer, because SetDocument and TakeDocument change
    // document_ during the host's life.
    documentSuites_ = std::make_unique<DocumentSuites>([this] { return document_.get(); }, layout_.Fonts());
    appSuites_ = std::make_unique<AppSuites>(*this);
    documentSuites_->OfferSuites(suites_);
    appSuites_->OfferSuites(suites_);
    dialogs_->OfferSuites(suites_);
    preferenceSuite_ = std::make_unique<PreferenceSuiteImpl>(*preferences_);
    suites_.Offer(preferenceSuite_.get());
}

Host::~Host() {
    // Quit is skipped when no plug-in is started, as after an earlier Quit. The Unload loop still
    // runs for modules that were loaded but never started; for one already unloaded it finds no
    // library to close.
    const bool running = std::any_of(plugins_.begin(), plugins_.end(), [](const auto& p) { return p->started; });
    if (running) Quit();
    for (auto& plugin : plugins_) Unload(*plugin);
    preferences_->Flush();
}

host::BasicSuite& Host::Basic() { return *basic_; }

void Host::Warn(const std::string& line) { diagnostics_.Report(DiagnosticLevel::Warning, line); }

void Host::NewDocument(std::int32_t colourModel, float width, float height) {
    SetDocument(std::make_unique<Document>(layout_, colourModel, width, height));
}

// The selection and any gesture of the selection tool are dropped while the old document still
// exists. The history is reset last because it is handed the new document's pointer.
void Host::SetDocument(std::unique_ptr<Document> document) {
    selection_.Clear();
    selectionTool_.Cancel();
    document_ = std::move(document);
    history_.Reset(document_.get());
}

// Gives the document to the caller and leaves document_ null, which is why the editing and drawing
// methods test for it. The history is detached first so that it keeps no pointer to a document the
// host no longer owns.
std::unique_ptr<Document> Host::TakeDocument() {
    selection_.Clear();
    selectionTool_.Cancel();
    history_.Reset(nullptr);
    return std::move(document_);
}

// The host's own tools, a slot each except where a set shares one.
void Host::AddHostTools() {
    // Each inner list is one slot of the palette, while numbers run on across the slots: the first
    // two slots take 0, then 1 and 2, so the third slot holds tools 3, 4 and 5.
    const std::vector<std::vector<const char*>> palette = {
        {kSelectionToolTitle},
        {"Direct Selection Tool", "Group Selection Tool"},
        {"Pen Tool", "Add Anchor Point Tool", "Delete Anchor Point Tool"},
        {"Type Tool"},
        {"Line Segment Tool"},
        {"Rectangle Tool", "Rounded Rectangle Tool", "Ellipse Tool"},
        {"Rotate Tool"},
        {"Scale Tool"},
        {"Adobe Eyedropper Tool", "Measure Tool"},
        {"Hand Tool"},
        {"Zoom Tool"},
    };
    for (const auto& set : palette) {
        toolGroups_.emplace_back();
        for (const char* title : set) {
            Tool tool;
            // The number is the tool's position in tools_, which FindTool and the tool handles
            // rely on, so tools may not be reordered or removed from the middle.
            tool.number = static_cast<std::int32_t>(tools_.size());
            tool.name = tool.title = tool.tooltip = title;
            toolGroups_.back().push_back(tool.number);
            tools_.push_back(std::move(tool));
        }
    }
    selectedTool_ = 0;
}

Tool* Host::FindTool(std::int32_t number) {
    // Negative numbers are refused before the cast, which would turn them into huge positions.
    if (number < 0 || static_cast<std::size_t>(number) >= tools_.size()) return nullptr;
    return &tools_[static_cast<std::size_t>(number)];
}

// The reference is only compared with the addresses of the known plug-ins, never followed, so an
// unknown one gives null. Unload keeps the entry in the list, so a plug-in whose startup failed is
// still found.
LoadedPlugin* Host::FindPlugin(host::PluginRef ref) const {
    for (const auto& plugin : plugins_)
        if (Ref(plugin.get()) == ref) return plugin.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Loading and messages

namespace {

// What a plug-in's main answers for it when it throws.
constexpr host::ErrCode kThrownErr = host::kCantHappenErr;

// The module's file, or the name of a plug-in attached in process.
std::string Label(const LoadedPlugin& plugin) { return plugin.file.empty() ? plugin.name : plugin.file.string(); }

// Whether `address`, found for PluginMain, is a function's: a data symbol would be called as one.
// False too when no symbol of the module covers it.
bool IsFunctionSymbol(void* address) {
    Dl_info info{};
    void* entry = nullptr;
    // Besides the usual information, this asks for the ELF symbol entry that covers the address;
    // entry stays null when there is none.
    if (dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == nullptr) return false;
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
#if __ELF_NATIVE_CLASS == 64
    // The low four bits of st_info hold the type and the high four the binding: 0x12 is a global
    // symbol (1) of type STT_FUNC (2).
    const unsigned type = ELF64_ST_TYPE(symbol->st_info);
#else
    const unsigned type = ELF32_ST_TYPE(symbol->st_info);
#endif
    return type == STT_FUNC || type == STT_GNU_IFUNC;
}

// dlopen and dlclose run the module's constructors and destructors: plug-in code.
void* OpenModule(const std::filesystem::path& file, std::string_view name) {
    const PluginCallInProgress loading(name, "dlopen");
    // With RTLD_NOW a missing symbol fails the load here instead of at some later call, and
    // RTLD_LOCAL keeps one module's symbols from resolving another's.
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void CloseModule(void* library, std::string_view name) {
    const PluginCallInProgress unloading(name, "dlclose");
    dlclose(library);
}

}  // namespace

void Host::WatchForCrashes() {
    // The flag is set before the attempt, so a refusal is warned about once and not tried again.
    // CallMain calls this as well as Load, because a plug-in attached in process never passes
    // through Load.
    if (crashReportInstalled_) return;
    crashReportInstalled_ = true;
    if (!InstallCrashReport()) Warn("cannot install the crash report's signal handlers");
}

// Adds the module to plugins_ without sending it anything; Launch sends the startup message. On
// each failure the reason is a warning, nothing is added, and the other modules can still load.
bool Host::Load(const std::filesystem::path& file) {
    // The loader maps what it is given: a damaged module would fault at first touch, not fail.
    if (const std::string problem = ModuleProblem(file); !problem.empty()) {
        Warn(file.string() + ": " + problem + ", skipped");
        return false;
    }
    const std::string name = file.stem().string();
    // Must come before OpenModule, which already runs the module's constructors.
    WatchForCrashes();
    void* library = OpenModule(file, name);
    if (library == nullptr) {
        // Read right after the failed dlopen, since a later call of the dl family can replace or
        // clear the text. It may be null.
        const char* reason = dlerror();
        Warn(file.string() + ": cannot load (" + (reason ? reason : "unknown reason") + "), skipped");
        return false;
    }
    void* symbol = dlsym(library, host::kPluginMainSymbol);
    if (symbol == nullptr || !IsFunctionSymbol(symbol)) {
        Warn(file.string() + (symbol == nullptr ? ": no PluginMain" : ": PluginMain is not a function") + ", skipped");
        // The module is not in plugins_ yet, so Unload would never reach it and it has to be
        // closed here.
        CloseModule(library, name);
        return false;
    }
    auto plugin = std::make_unique<LoadedPlugin>();
    plugin->name = name;
    plugin->file = file;
    plugin->library = library;
    plugin->main = reinterpret_cast<host::PluginMainFunction*>(symbol);
    // The resources lie beside the module under the same stem: tool.so goes with tool.resources.
    std::filesystem::path resources = file;
    resources.replace_extension(".resources");
    plugin->resources = Resources::Load(resources, diagnostics_);
    plugins_.push_back(std::move(plugin));
    return true;
}

// Leaves library null and file empty, so Unload closes nothing and messages use the name. No
// startup is sent here, and Launch starts only the modules it loads itself. The returned reference
// stays good as plugins_ grows, because the list holds pointers.
LoadedPlugin& Host::AttachInProcess(std::string name, host::PluginMainFunction* main, std::filesystem::path resources) {
    if (name.empty() || main == nullptr)
        throw std::invalid_argument("a plug-in attached in process needs a name and a main");
    auto plugin = std::make_unique<LoadedPlugin>();
    plugin->name = std::move(name);
    plugin->main = main;
    plugin->resources = Resources::Load(resources, diagnostics_);
    plugins_.push_back(std::move(plugin));
    return *plugins_.back();
}

// The entry stays in plugins_ with main null and started false. Tools, menu items, notifiers and
// annotators that still point to it are then passed over, and Send answers kStaleHandleErr. A
// second call closes nothing.
void Host::Unload(LoadedPlugin& plugin) {
    // Its dialogs go first: their procedures live in the module.
    for (host::DialogHandle dialog : dialogs_->AllDialogs()) {
        host::PluginRef owner = nullptr;
        if (dialogs_->Dialogs().GetPluginRef(dialog, &owner) == host::kNoErr && owner == Ref(&plugin))
            dialogs_->Dialogs().Destroy(dialog);
    }
    if (plugin.library != nullptr) CloseModule(plugin.library, plugin.name);
    plugin.library = nullptr;
    plugin.main = nullptr;
    plugin.started = false;
}

void Host::Launch() {
    std::vector<std::filesystem::path> modules;
    std::error_code error;
    if (!options_.pluginsDir.empty())
        for (const auto& entry : std::filesystem::directory_iterator(options_.pluginsDir, error))
            // Whatever is named like a module is one to the user: Load tells why one cannot be.
            if (entry.path().extension() == ".so") modules.push_back(entry.path());
    // When the folder cannot be opened the loop above has no entries, so the host warns and goes
    // on without modules.
    if (error) Warn(options_.pluginsDir.string() + ": cannot read the plug-ins folder (" + error.message() + ")");
    // A folder is listed in no set order; sorting makes the loading and startup order the same on
    // each run.
    std::sort(modules.begin(), modules.end());
    const std::size_t first = plugins_.size();
    for (const auto& module : modules) Load(module);

    // Startup begins only after all modules are loaded, and from the first new entry, so plug-ins
    // already in the list get no startup from here.
    for (std::size_t i = first; i < plugins_.size(); ++i) {
        LoadedPlugin& plugin = *plugins_[i];
        const host::ErrCode result = SendInterface(plugin, host::kCallerInterface, host::kSelectorStartup);
        if (result == host::kNoErr) {
            plugin.started = true;
        } else {
            Warn(plugin.file.string() + ": startup failed (" + QuotedCode(result) + "), skipped");
            Unload(plugin);
        }
    }
    // Sent after the last startup, so a notifier registered by any plug-in that started hears it,
    // whatever the loading order.
    Broadcast(host::kApplicationStartedNotifier);
}

// All plug-ins get their shutdown before the first module is closed, so none is told to shut down
// after another's code is gone. The result speaks only of the preferences: a failed shutdown is
// warned about but does not make it false.
bool Host::Quit() {
    Broadcast(host::kApplicationShutdownNotifier);
    for (auto& plugin : plugins_)
        if (plugin->started) SendInterface(*plugin, host::kCallerInterface, host::kSelectorShutdown);
    for (auto& plugin : plugins_) Unload(*plugin);
    RecordFontNames(layout_.Fonts(), options_.fontNamesFile, recordedFontNames_);
    // The last try at what could not be written; what is still unsaved is lost with the host.
    preferences_->Flush();
    if (!preferences_->Unsaved()) return true;
    diagnostics_.Report(DiagnosticLevel::Error, "preferences not saved: this session's changes to \"" +
                                                    preferences_->File().string() + "\" are lost");
    return false;
}

host::ErrCode Host::Send(LoadedPlugin& plugin, const char* caller, const char* selector, host::MessageData& data,
                         const std::string& detail) {
    if (plugin.main == nullptr) return host::kStaleHandleErr;
    data.basic = basic_.get();
    data.self = Ref(&plugin);
    // The plug-in's globals travel in the message and are stored back after the call. A message
    // nested in this one starts from the stored value, and the outer call's value is stored last.
    data.globals = plugin.globals;
    // A long session keeps only its recent messages.
    if (messageDepth_ == 0 && journal_.messages.size() >= Journal::kMaxMessages)
        journal_.messages.erase(journal_.messages.begin(), journal_.messages.begin() + Journal::kMaxMessages / 2);
    // The entry is remembered by position because nested messages are appended behind it, so the
    // last entry may not be this one when the result arrives. Old entries are dropped only at
    // depth 0, which keeps the position valid.
    const std::size_t logged = journal_.messages.size();
    journal_.messages.push_back({plugin.name, caller, selector, detail, 0});
    ++messageDepth_;
    const host::ErrCode result = CallMain(plugin, caller, selector, data);
    --messageDepth_;
    plugin.globals = data.globals;
    journal_.messages[logged].result = result;
    // Preferences land on disk after each message that changed them. A write that fails is
    // reported by the store, retried after the next message and at quit.
    if (messageDepth_ == 0 && preferences_->Dirty()) preferences_->Flush();
    return result;
}

// No exception crosses into the host: it could not tell what the plug-in left undone. The report
// comes after the call's record is closed, so that a crash in it is not the plug-in's.
host::ErrCode Host::CallMain(LoadedPlugin& plugin, const char* caller, const char* selector, host::MessageData& data) {
    WatchForCrashes();
    // The text is copied out of the exception, which is gone once its handler ends, while the
    // warning is written after that.
    std::string thrown;
    {
        const PluginCallInProgress call(plugin.name, caller, selector);
        try {
            return plugin.main(caller, selector, &data);
        } catch (abi::__forced_unwind&) {
            throw;  // a thread's cancellation runs its course
        } catch (const std::exception& error) {
            const char* what = error.what();
            thrown = what != nullptr ? what : "";
        } catch (...) {
            thrown = "an exception of unknown type";
        }
    }
    Warn("the plug-in " + plugin.name + " threw in " + caller + "/" + selector + ": " + thrown + " (taken as " +
         QuotedCode(kThrownErr) + ")");
    return kThrownErr;
}

host::ErrCode Host::SendInterface(LoadedPlugin& plugin, const char* caller, const char* selector) {
    host::InterfaceMessage message;
    // A startup or shutdown carries no detail of its own, so only the common part of the message
    // is passed.
    const host::ErrCode result = Send(plugin, caller, selector, message.d);
    // Launch tells a failed startup with what it does about it; a failed shutdown is only told.
    if (result != host::kNoErr && std::strcmp(caller, host::kCallerInterface) == 0 &&
        std::strcmp(selector, host::kSelectorShutdown) == 0)
        Warn(Label(plugin) + ": shutdown failed (" + QuotedCode(result) + ")");
    return result;
}

// A failing notifier does not stop the others: each active one of this type is called and the
// first error is the answer. With results 0, 5, 7 the answer is 5.
host::ErrCode Host::Broadcast(const char* type) {
    host::ErrCode first = host::kNoErr;
    // Notifiers added while notifying are not called this time.
    const std::size_t count = notifiers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Notifier& notifier = notifiers_[i];
        if (!notifier.active || notifier.type != type || notifier.plugin == nullptr || !notifier.plugin->started)
            continue;
        const std::string typeText = notifier.type;  // the registry may grow during the call
        host::NotifierMessage message;
        message.notifier = HandleOfPosition<host::NotifierHandle>(i);
        message.type = typeText.c_str();
        // The type is copied and the notifier looked up by position again, so nothing after the
        // call depends on a reference into a list the plug-in may have grown.
        const host::ErrCode result =
            Send(*notifiers_[i].plugin, host::kCallerNotifier, host::kSelectorNotify, message.d, type);
        if (first == host::kNoErr && result != host::kNoErr) first = result;
    }
    return first;
}

// Items that no started plug-in owns answer kNotFoundErr, as a position outside the list does.
host::ErrCode Host::SendMenu(std::int32_t index, const char* selector) {
    if (index < 0 || static_cast<std::size_t>(index) >= menuItems_.size()) return host::kNotFoundErr;
    MenuItem& item = menuItems_[static_cast<std::size_t>(index)];
    if (item.plugin == nullptr || !item.plugin->started) return host::kNotFoundErr;
    host::MenuMessage message;
    message.menuItem = HandleOfPosition<host::MenuItemHandle>(static_cast<std::size_t>(index));
    // The item's text is logged before the plug-in runs, so the journal shows what was chosen even
    // if the plug-in renames the item during the call.
    return Send(*item.plugin, host::kCallerMenu, selector, message.d, item.text);
}

void Host::UpdateMenus() {
    // The size is read anew in each round, so an item added during an update is asked too. The
    // results are not looked at.
    for (std::size_t i = 0; i < menuItems_.size(); ++i)
        if (menuItems_[i].options & host::kMenuItemWantsUpdateOption)
            SendMenu(static_cast<std::int32_t>(i), host::kSelectorUpdateMenuItem);
}

host::ErrCode Host::ChooseMenuItem(const std::string& text) {
    // The menu opens: every item that asks is updated, then the person reads the texts.
    UpdateMenus();
    // The first item with exactly this text decides. If it is disabled the answer is
    // kBadParameterErr, even when a later item with the same text is enabled.
    for (std::size_t i = 0; i < menuItems_.size(); ++i) {
        if (menuItems_[i].text != text) continue;
        if (!menuItems_[i].enabled) return host::kBadParameterErr;
        return SendMenu(static_cast<std::int32_t>(i), host::kSelectorGoMenuItem);
    }
    return host::kNotFoundErr;
}

// ---------------------------------------------------------------------------------------------
// Tools and the mouse

host::ErrCode Host::SelectTool(const std::string& title) {
    // Titles need not be unique; the lowest number with this title wins.
    for (const Tool& tool : tools_)
        if (tool.title == title) return SelectToolNumber(tool.number);
    return host::kNotFoundErr;
}

host::ErrCode Host::SelectToolNumber(std::int32_t number) {
    if (FindTool(number) == nullptr) return host::kNotFoundErr;
    host::ErrCode result = host::kNoErr;
    if (number != selectedTool_) {
        // SendTool addresses whatever selectedTool_ names, so the deselect has to go out before
        // the number changes and the select after it. The Info panel is cleared in between, which
        // keeps the values the new tool sets while being selected.
        SendTool(host::kSelectorDeselect, {}, 0);
        selectionTool_.Cancel();
        selectedTool_ = number;
        info_.clear();
        frontEnd_.Redraw(Surface::ToolPalette);
        frontEnd_.Redraw(Surface::InfoPanel);
        result = SendTool(host::kSelectorSelect, {}, 0);
    }
    // A tool need not handle its selection, so an unhandled message counts as success.
    return result == host::kUnhandledMsgErr ? host::kNoErr : result;
}

host::ErrCode Host::SendTool(const char* selector, host::RealPoint point, std::uint16_t modifiers) {
    Tool* tool = FindTool(selectedTool_);
    // The host's own tools have no plug-in, so for them each message succeeds without being sent.
    if (tool == nullptr || tool->plugin == nullptr || !tool->plugin->started) return host::kNoErr;
    host::ToolMessage message;
    message.tool = HandleOfPosition<host::ToolHandle>(static_cast<std::size_t>(tool->number));
    message.cursor = point;
    message.event.modifiers = modifiers;
    // The time is a counter and not the real clock: it grows by 16 with each tool message, so runs
    // with the same actions carry the same times.
    message.event.when = clock_ += 16;
    return Send(*tool->plugin, host::kCallerTool, selector, message.d);
}

host::ErrCode Host::EditToolOptions() { return SendTool(host::kSelectorEditOptions, {}, 0); }

// The annotations are drawn after the tool has tracked the cursor, so they can show what it
// changed, and they are drawn even when tracking failed. The tool's error then goes before the
// annotators'.
host::ErrCode Host::MouseMove(host::RealPoint point, std::uint16_t modifiers) {
    mouse_ = point;
    host::ErrCode result = host::kNoErr;
    Tool* tool = FindTool(selectedTool_);
    if (tool != nullptr && (tool->options & host::kToolWantsToTrackCursorOption))
        result = SendTool(host::kSelectorTrackCursor, point, modifiers);
    const host::ErrCode drawn = DrawAnnotations();
    return result != host::kNoErr ? result : drawn;
}

host::ErrCode Host::MouseDown(host::RealPoint point, std::uint16_t modifiers) {
    mouse_ = point;
    // Set before the tool hears of the press, so that no undo step is committed until MouseUp
    // clears it.
    mousePressed_ = true;
    if (!SelectionToolSelected()) return SendTool(host::kSelectorMouseDown, point, modifiers);
    selectionTool_.Press(*document_, document_->FirstView(), point, modifiers);
    RedrawDocument();
    return host::kNoErr;
}
host::ErrCode Host::MouseDrag(host::RealPoint point, std::uint16_t modifiers) {
    mouse_ = point;
    if (!SelectionToolSelected()) return SendTool(host::kSelectorMouseDrag, point, modifiers);
    selectionTool_.Drag(*document_, point, modifiers);
    RedrawDocument();
    return host::kNoErr;
}
host::ErrCode Host::MouseUp(host::RealPoint point, std::uint16_t modifiers) {
    mouse_ = point;
    host::ErrCode result = host::kNoErr;
    if (!SelectionToolSelected()) {
        result = SendTool(host::kSelectorMouseUp, point, modifiers);
    } else {
        // The document can be dereferenced here because SelectionToolSelected is false without
        // one.
        selectionTool_.Release(*document_, point, modifiers);
        RedrawDocument();
    }
    // Cleared only after the release has been handled, and before CommitStep, which does nothing
    // while the button is down. A press, five drags and a release thus reach the history as one
    // commit.
    mousePressed_ = false;
    CommitStep();
    return result;
}

// The host's tool is its first, with no plug-in; a plug-in's tool of the same title is not it.
bool Host::SelectionToolSelected() {
    const Tool* tool = FindTool(selectedTool_);
    return document_ != nullptr && tool != nullptr && tool->plugin == nullptr && tool->title == kSelectionToolTitle;
}

void Host::RedrawDocument() {
    if (document_ != nullptr) frontEnd_.RedrawView(Document::Handle(&document_->FirstView()));
}

// Answers how many objects moved, 0 without a document. During a mouse press the commit is put
// off, and the move joins the step that MouseUp commits.
std::size_t Host::NudgeSelection(float dx, float dy) {
    if (document_ == nullptr) return 0;
    const std::size_t moved = selection_.Move(*document_, dx, dy);
    RedrawDocument();
    CommitStep();
    return moved;
}

std::size_t Host::DeleteSelection() {
    if (document_ == nullptr) return 0;
    const std::size_t removed = selection_.Delete(*document_);
    RedrawDocument();
    CommitStep();
    return removed;
}

void Host::SelectAll() {
    if (document_ == nullptr) return;
    selection_.SelectAll(*document_);
    RedrawDocument();
}

void Host::DeselectAll() {
    selection_.Clear();
    RedrawDocument();
}

// ---------------------------------------------------------------------------------------------
// Undo

void Host::CommitStep() {
    // A step ends only between user actions: inside a message or a drag the document may be half
    // changed, and a commit there would split one action in two.
    if (!mousePressed_ && messageDepth_ == 0) history_.Commit();
}

bool Host::Undo() {
    // The history is asked last, so a call during a drag or from inside a message leaves it
    // untouched and answers false.
    if (mousePressed_ || messageDepth_ > 0 || !history_.Undo()) return false;
    RedrawDocument();
    return true;
}

bool Host::Redo() {
    if (mousePressed_ || messageDepth_ > 0 || !history_.Redo()) return false;
    RedrawDocument();
    return true;
}

bool Host::CanUndo() const {
    // Changes not yet committed count as well, so this can be true with no finished step in the
    // history.
    return !mousePressed_ && messageDepth_ == 0 && (history_.UndoSteps() > 0 || history_.Uncommitted());
}

bool Host::CanRedo() const { return !mousePressed_ && messageDepth_ == 0 && history_.RedoSteps() > 0; }

host::ErrCode Host::DrawAnnotations() {
    // Cleared before the document is tested, so the marks of an earlier pass do not outlive the
    // document they were drawn for.
    annotations_.clear();
    if (document_ == nullptr) return host::kNoErr;
    host::ErrCode first = host::kNoErr;
    // The size is read in each round, so unlike in Broadcast an annotator added during the pass is
    // still called in it.
    for (std::size_t i = 0; i < annotators_.size(); ++i) {
        Annotator& annotator = annotators_[i];
        if (!annotator.active || annotator.plugin == nullptr || !annotator.plugin->started) continue;
        host::AnnotatorMessage message;
        message.annotator = HandleOfPosition<host::AnnotatorHandle>(i);
        message.view = Document::Handle(&document_->FirstView());
        message.drawer = HandleOfPosition<host::AnnotationDrawer>(i);
        // Names the annotator whose turn it is for just the length of its message; outside a draw
        // message it is null.
        drawingAnnotator_ = message.drawer;
        const host::ErrCode result = Send(*annotator.plugin, host::kCallerAnnotation, host::kSelectorDraw, message.d);
        drawingAnnotator_ = nullptr;
        // An annotator that does not handle the message is no failure. Other errors are kept, the
        // first one only, and the remaining annotators still draw.
        if (first == host::kNoErr && result != host::kNoErr && result != host::kUnhandledMsgErr) first = result;
    }
    return first;
}

}  // namespace emu
