/*
 * Receives the host's messages for a plug-in and routes them by caller and selector to handler
 * methods, most of which are defaults for a subclass to replace. Startup acquires the suites in
 * the import list and registers a notifier; when the application has started, that notifier leads
 * to PostStartupPlugin. Unload and shutdown release the suites, and reload acquires them again.
 * Handlers that use Menus(), Notifiers() or Services() therefore need a successful acquisition
 * first. Helpers for the About menu and for error alerts complete it.
 */
#include "framework/Plugin.h"

#include <cstdio>
#include <cstring>

#include "host/Utf8.h"

namespace host {

namespace {

// Null equals nothing, not even another null, so a message without caller or selector matches no
// route.
bool Equal(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

// The message record a handler takes.
template <typename>
struct HandlerMessage;
// Extracts the record type from a handler's signature. The primary template has no definition, so
// a handler of another shape fails to compile.
template <typename Record>
struct HandlerMessage<ErrCode (Plugin::*)(Record*)> {
    using type = Record;
};

// A routing table's handler: the member `Handler` called with the record it takes.
template <auto Handler>
ErrCode Call(Plugin& plugin, void* message) {
    // The cast from void* is unchecked: the route's caller and selector must be those the host
    // sends with this record type.
    return (plugin.*Handler)(static_cast<typename HandlerMessage<decltype(Handler)>::type*>(message));
}

}  // namespace

// The table is static, so the span stays valid after the return. A new message needs a row here
// and a handler taking its record.
std::span<const Route> Plugin::Routes() {
    static constexpr Route kRoutes[] = {
        {kCallerInterface, kSelectorStartup, &Call<&Plugin::StartupPlugin>},
        {kCallerInterface, kSelectorShutdown, &Call<&Plugin::ShutdownPlugin>},
        {kCallerInterface, kSelectorAbout, &Call<&Plugin::About>},
        {kCallerAccess, kSelectorReload, &Call<&Plugin::ReloadPlugin>},
        {kCallerAccess, kSelectorUnload, &Call<&Plugin::UnloadPlugin>},
        {kCallerCaches, kSelectorFlush, &Call<&Plugin::FlushCaches>},
        {kCallerNotifier, kSelectorNotify, &Call<&Plugin::Notification>},
        {kCallerMenu, kSelectorGoMenuItem, &Call<&Plugin::GoMenuItem>},
        {kCallerMenu, kSelectorUpdateMenuItem, &Call<&Plugin::UpdateMenuItem>},
        {kCallerTool, kSelectorEditOptions, &Call<&Plugin::EditTool>},
        {kCallerTool, kSelectorTrackCursor, &Call<&Plugin::TrackToolCursor>},
        {kCallerTool, kSelectorMouseDown, &Call<&Plugin::ToolMouseDown>},
        {kCallerTool, kSelectorMouseDrag, &Call<&Plugin::ToolMouseDrag>},
        {kCallerTool, kSelectorMouseUp, &Call<&Plugin::ToolMouseUp>},
        {kCallerTool, kSelectorSelect, &Call<&Plugin::SelectTool>},
        {kCallerTool, kSelectorDeselect, &Call<&Plugin::DeselectTool>},
        {kCallerAnnotation, kSelectorDraw, &Call<&Plugin::Annotate>},
    };
    return kRoutes;
}

// Even with no imports of its own, the plug-in gets the menu, notifier and services suites the
// framework uses.
Plugin::Plugin(const MessageData& message) : basic_(message.basic), pluginRef_(message.self) { SetImportList({}); }

Plugin::~Plugin() = default;

void Plugin::SetPluginName(const char* name) { CopyUtf8(pluginName_, sizeof pluginName_, name ? name : ""); }

template <typename Suite>
void Plugin::Need(Suite** own, Suite*** slot) {
    for (const ImportSuite& import : imports_) {
        if (Equal(import.name, Suite::kName) && import.version == Suite::kVersion) {
            *slot = reinterpret_cast<Suite**>(import.suite);
            return;
        }
    }
    imports_.push_back(Import(own));
    *slot = own;
}

// Call this before the suites are acquired: acquiredImports_ counts entries of this very list, and
// ReleaseSuites walks back over them.
void Plugin::SetImportList(std::vector<ImportSuite> imports) {
    imports_ = std::move(imports);
    Need(&ownMenus_, &menus_);
    Need(&ownNotifiers_, &notifiers_);
    Need(&ownServices_, &services_);
}

// Continues from acquiredImports_, so a call after a partial failure does not acquire the earlier
// suites twice. A required suite that fails stops the loop before it is counted: if the second of
// three fails, the count stays 1 and ReleaseSuites handles the first alone.
ErrCode Plugin::AcquireSuites() {
    ErrCode error = kNoErr;
    for (; acquiredImports_ < imports_.size(); ++acquiredImports_) {
        const ImportSuite& import = imports_[acquiredImports_];
        *import.suite = nullptr;
        error = basic_ != nullptr ? basic_->AcquireSuite(import.name, import.version, import.suite) : kBadParameterErr;
        if (error != kNoErr && !import.optional) break;
        // A missing optional suite is counted with its error dropped; otherwise one at the end of
        // the list would make the whole acquisition fail.
        error = kNoErr;
    }
    suitesAcquired_ = error == kNoErr;
    return error;
}

// Releases in the reverse order of acquisition and brings the count back to 0, so a second call
// does nothing.
void Plugin::ReleaseSuites() {
    while (acquiredImports_ > 0) {
        const ImportSuite& import = imports_[--acquiredImports_];
        // A null pointer marks an optional suite that was not obtained and has nothing to release.
        if (*import.suite != nullptr) basic_->ReleaseSuite(import.name, import.version);
        *import.suite = nullptr;
    }
    suitesAcquired_ = false;
}

ErrCode Plugin::StartupPlugin(InterfaceMessage* message) {
    // Without a message, the suite given to the constructor stays in use.
    if (message != nullptr) basic_ = message->d.basic;
    ErrCode error = AcquireSuites();
    if (error != kNoErr) {
        ReleaseSuites();  // those acquired before the one that failed
        return error;
    }
    // The added suffix takes 21 characters and the terminator one, within the 32 added here.
    char notifierName[kMaxPluginName + 32];
    std::snprintf(notifierName, sizeof notifierName, "%s App Started Notifier", pluginName_);
    return Notifiers()->AddNotifier(pluginRef_, notifierName, kApplicationStartedNotifier, &appStartedNotifier_);
}

// Hook for work that must wait until the application has started; Notification calls it, not
// StartupPlugin.
ErrCode Plugin::PostStartupPlugin() { return kNoErr; }

ErrCode Plugin::ShutdownPlugin(InterfaceMessage*) {
    ReleaseSuites();
    return kNoErr;
}

ErrCode Plugin::Message(const char* caller, const char* selector, void* message) {
    // The first matching row wins, and its handler's result goes back to the host unchanged.
    for (const Route& route : Routes())
        if (Equal(caller, route.caller) && Equal(selector, route.selector)) return route.handler(*this, message);
    return kUnhandledMsgErr;
}

ErrCode Plugin::Notification(NotifierMessage* message) {
    if (message != nullptr && Equal(message->type, kApplicationStartedNotifier)) {
        const ErrCode error = PostStartupPlugin();
        // An error from the hook keeps the notification from Notify; on success Notify receives
        // the application-started one as well.
        if (error != kNoErr) return error;
    }
    return Notify(message);
}

ErrCode Plugin::FlushCaches(InterfaceMessage*) { return kNoErr; }
ErrCode Plugin::Notify(NotifierMessage*) { return kNoErr; }
// From here to Annotate the defaults answer as Message does when no route matches, so the host
// sees an unsupported message as unhandled.
ErrCode Plugin::GoMenuItem(MenuMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::UpdateMenuItem(MenuMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::EditTool(ToolMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::TrackToolCursor(ToolMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::ToolMouseDown(ToolMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::ToolMouseDrag(ToolMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::ToolMouseUp(ToolMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::SelectTool(ToolMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::DeselectTool(ToolMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::Annotate(AnnotatorMessage*) { return kUnhandledMsgErr; }

ErrCode Plugin::About(InterfaceMessage*) {
    // Both buffers start as empty strings, so AboutBox gets terminated text even if a lookup
    // writes nothing.
    char first[256] = "";
    char second[256] = "";
    Services()->GetIndexString(pluginRef_, kAboutStringList, 1, first, sizeof first);
    Services()->GetIndexString(pluginRef_, kAboutStringList, 2, second, sizeof second);
    return Services()->AboutBox(pluginRef_, first, second);
}

ErrCode Plugin::ReloadPlugin(InterfaceMessage* message) {
    if (message != nullptr) basic_ = message->d.basic;
    // UnloadPlugin clears suitesAcquired_, so a reload after it acquires the suites again, while a
    // reload with the suites still held only takes the new basic suite.
    return suitesAcquired_ ? kNoErr : AcquireSuites();
}

ErrCode Plugin::UnloadPlugin(InterfaceMessage*) {
    ReleaseSuites();
    return kNoErr;
}

// Compares names exactly, from the last group to the first, and skips groups that cannot be
// queried. A null group asks only whether the name exists; false also means that the groups could
// not be counted.
bool Plugin::FindMenuGroup(const char* name, MenuGroupHandle* group) {
    std::int32_t count = 0;
    if (Menus()->CountMenuGroups(&count) != kNoErr) return false;
    for (std::int32_t i = count - 1; i >= 0; --i) {
        MenuGroupHandle candidate = nullptr;
        char candidateName[256];
        if (Menus()->GetNthMenuGroup(i, &candidate) == kNoErr &&
            Menus()->GetMenuGroupName(candidate, candidateName, sizeof candidateName) == kNoErr &&
            Equal(candidateName, name)) {
            if (group != nullptr) *group = candidate;
            return true;
        }
    }
    return false;
}

ErrCode Plugin::AddAboutMenuItem(const char* groupName, const char* itemName, MenuItemHandle* item) {
    // The group is made once, in two steps: an item in the About menu, then a submenu group
    // attached to that item. Later calls with the same group name find it and add their item
    // there.
    if (!FindMenuGroup(groupName, nullptr)) {
        MenuItemHandle parent = nullptr;
        ErrCode error = Menus()->AddMenuItem(pluginRef_, groupName, kAboutMenuGroup, groupName, 0, &parent);
        if (error != kNoErr) return error;
        MenuGroupHandle group = nullptr;
        error = Menus()->AddMenuGroupAsSubMenu(groupName, 0, parent, &group);
        if (error != kNoErr) return error;
    }
    return Menus()->AddMenuItem(pluginRef_, itemName, groupName, itemName, 0, item);
}

// Works from its parameters alone and acquires the services suite itself, so it can report an
// error even when the plug-in's own suites could not be acquired.
void Plugin::ReportError(BasicSuite* basic, PluginRef plugin, ErrCode error) {
    BasicServicesSuite* services = nullptr;
    if (AcquireSuite(basic, &services) != kNoErr) return;
    const std::string code = ErrorCodeText(error);
    char text[512];
    // Shown when the string list has no entry for the code.
    std::snprintf(text, sizeof text, "Error %s.", code.c_str());
    // The list alternates codes and texts from index 1: a code found at index 3 has its text at 4.
    // The first code that cannot be read ends the search.
    for (std::int32_t index = 1;; index += 2) {
        char pairedCode[64];
        if (services->GetIndexString(plugin, kErrorStringList, index, pairedCode, sizeof pairedCode) != kNoErr) break;
        if (Equal(pairedCode, code.c_str())) {
            services->GetIndexString(plugin, kErrorStringList, index + 1, text, sizeof text);
            break;
        }
    }
    services->Alert(kErrorAlert, text);
    host::ReleaseSuite<BasicServicesSuite>(basic);
}

}  // namespace host
