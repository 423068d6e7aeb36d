/*
 * Turns the host's messages into calls on a plug-in object and manages the suites that object
 * works with. Message picks a handler from the caller and selector, and a derived plug-in
 * overrides the handlers it needs. Startup must come first, because it acquires the suites that
 * the menu helpers and About call through. Unload and shutdown release them, and a reload acquires
 * them again. The acquired-import count and the suite pointers record what is held, so a partial
 * acquisition can be undone exactly.
 */
#include "Plugin.h"

#include <cstdio>
#include <cstring>

#include "Utf8.h"

namespace host {

namespace {

// A null on either side counts as unequal, even two nulls, so a missing caller, selector or name
// matches nothing.
bool Equal(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

}  // namespace

// Keeps only the host's basic suite and the plug-in's reference; no other suite is usable until
// AcquireSuites has succeeded.
Plugin::Plugin(const MessageData& message) : basic_(message.basic), pluginRef_(message.self) {}

Plugin::~Plugin() = default;

void Plugin::SetPluginName(const char* name) { CopyUtf8(pluginName_, sizeof pluginName_, name ? name : ""); }

// Stops at the first failure and leaves what it already holds in place; StartupPlugin then calls
// ReleaseSuites to give that back.
ErrCode Plugin::AcquireSuites() {
    ErrCode error = AcquireSuite(basic_, &menuSuite_);
    if (error == kNoErr) error = AcquireSuite(basic_, &notifierSuite_);
    if (error == kNoErr) error = AcquireSuite(basic_, &basicServicesSuite_);
    for (; error == kNoErr && acquiredImports_ < imports_.size(); ++acquiredImports_) {
        const ImportSuite& import = imports_[acquiredImports_];
        error = basic_->AcquireSuite(import.name, import.version, import.suite);
        // Leaving by break skips the increment, so the failed import isn't counted. If the third
        // of three imports fails, acquiredImports_ stays at 2 and ReleaseSuites gives back entries
        // 1 and 0.
        if (error != kNoErr) break;
    }
    suitesAcquired_ = error == kNoErr;
    return error;
}

// Releases in the reverse order of acquisition, imports first. The count reaches zero and the
// pointers become null, so a second call, such as a shutdown after an unload, releases nothing
// twice.
void Plugin::ReleaseSuites() {
    while (acquiredImports_ > 0) {
        const ImportSuite& import = imports_[--acquiredImports_];
        basic_->ReleaseSuite(import.name, import.version);
        *import.suite = nullptr;
    }
    // A null pointer here means AcquireSuites never got that far, so there is nothing to give
    // back.
    if (basicServicesSuite_ != nullptr) host::ReleaseSuite<BasicServicesSuite>(basic_);
    if (notifierSuite_ != nullptr) host::ReleaseSuite<NotifierSuite>(basic_);
    if (menuSuite_ != nullptr) host::ReleaseSuite<MenuSuite>(basic_);
    menuSuite_ = nullptr;
    notifierSuite_ = nullptr;
    basicServicesSuite_ = nullptr;
    suitesAcquired_ = false;
}

ErrCode Plugin::StartupPlugin(InterfaceMessage* message) {
    if (message != nullptr) basic_ = message->d.basic;
    ErrCode error = AcquireSuites();
    if (error != kNoErr) {
        ReleaseSuites();  // those acquired before the one that failed
        return error;
    }
    // The fixed suffix takes 21 characters and the terminator one, which fit in the 32 bytes added
    // for them.
    char notifierName[kMaxPluginName + 32];
    std::snprintf(notifierName, sizeof notifierName, "%s App Started Notifier", pluginName_);
    // This registration is what later brings the application-started notification to Message, and
    // through it the call to PostStartupPlugin.
    return notifierSuite_->AddNotifier(pluginRef_, notifierName, kApplicationStartedNotifier, &appStartedNotifier_);
}

ErrCode Plugin::PostStartupPlugin() { return kNoErr; }

ErrCode Plugin::ShutdownPlugin(InterfaceMessage*) {
    ReleaseSuites();
    return kNoErr;
}

// The caller decides which struct `message` is cast to, so a selector must be tested under its own
// caller. A known caller with an unknown selector falls through to kUnhandledMsgErr at the end.
ErrCode Plugin::Message(const char* caller, const char* selector, void* message) {
    if (Equal(caller, kCallerInterface)) {
        auto* interfaceMessage = static_cast<InterfaceMessage*>(message);
        if (Equal(selector, kSelectorStartup)) return StartupPlugin(interfaceMessage);
        if (Equal(selector, kSelectorShutdown)) return ShutdownPlugin(interfaceMessage);
        if (Equal(selector, kSelectorAbout)) return About(interfaceMessage);
    } else if (Equal(caller, kCallerAccess)) {
        auto* accessMessage = static_cast<InterfaceMessage*>(message);
        if (Equal(selector, kSelectorReload)) return ReloadPlugin(accessMessage);
        if (Equal(selector, kSelectorUnload)) return UnloadPlugin(accessMessage);
    } else if (Equal(caller, kCallerCaches)) {
        if (Equal(selector, kSelectorFlush)) return kNoErr;
    } else if (Equal(caller, kCallerNotifier)) {
        if (Equal(selector, kSelectorNotify)) {
            auto* notifierMessage = static_cast<NotifierMessage*>(message);
            // The started notification runs PostStartupPlugin first and then still reaches Notify,
            // unless PostStartupPlugin fails.
            if (Equal(notifierMessage->type, kApplicationStartedNotifier)) {
                ErrCode error = PostStartupPlugin();
                if (error != kNoErr) return error;
            }
            return Notify(notifierMessage);
        }
    } else if (Equal(caller, kCallerMenu)) {
        auto* menuMessage = static_cast<MenuMessage*>(message);
        if (Equal(selector, kSelectorGoMenuItem)) return GoMenuItem(menuMessage);
        if (Equal(selector, kSelectorUpdateMenuItem)) return UpdateMenuItem(menuMessage);
    } else if (Equal(caller, kCallerTool)) {
        auto* toolMessage = static_cast<ToolMessage*>(message);
        if (Equal(selector, kSelectorEditOptions)) return EditTool(toolMessage);
        if (Equal(selector, kSelectorTrackCursor)) return TrackToolCursor(toolMessage);
        if (Equal(selector, kSelectorMouseDown)) return ToolMouseDown(toolMessage);
        if (Equal(selector, kSelectorMouseDrag)) return ToolMouseDrag(toolMessage);
        if (Equal(selector, kSelectorMouseUp)) return ToolMouseUp(toolMessage);
        if (Equal(selector, kSelectorSelect)) return SelectTool(toolMessage);
        if (Equal(selector, kSelectorDeselect)) return DeselectTool(toolMessage);
    }
    return kUnhandledMsgErr;
}

// Answers success, unlike the other defaults, so a plug-in that doesn't override it still handles
// the started notification without an error.
ErrCode Plugin::Notify(NotifierMessage*) { return kNoErr; }
ErrCode Plugin::GoMenuItem(MenuMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::UpdateMenuItem(MenuMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::EditTool(ToolMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::TrackToolCursor(ToolMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::ToolMouseDown(ToolMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::ToolMouseDrag(ToolMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::ToolMouseUp(ToolMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::SelectTool(ToolMessage*) { return kUnhandledMsgErr; }
ErrCode Plugin::DeselectTool(ToolMessage*) { return kUnhandledMsgErr; }

ErrCode Plugin::About(InterfaceMessage*) {
    // Both texts start empty because the results of the reads are ignored.
    char first[256] = "";
    char second[256] = "";
    basicServicesSuite_->GetIndexString(pluginRef_, kAboutStringList, 1, first, sizeof first);
    basicServicesSuite_->GetIndexString(pluginRef_, kAboutStringList, 2, second, sizeof second);
    return basicServicesSuite_->AboutBox(pluginRef_, first, second);
}

// Takes the basic suite from the message before anything is acquired through it. Suites are
// acquired only if an unload, or a failed acquisition, left them unheld.
ErrCode Plugin::ReloadPlugin(InterfaceMessage* message) {
    if (message != nullptr) basic_ = message->d.basic;
    return suitesAcquired_ ? kNoErr : AcquireSuites();
}

ErrCode Plugin::UnloadPlugin(InterfaceMessage*) {
    ReleaseSuites();
    return kNoErr;
}

// Searches from the last group to the first, so among groups of the same name the one with the
// highest index wins. Groups that can't be read are passed over. `group` may be null to test
// presence only, and is left alone when nothing matches.
bool Plugin::FindMenuGroup(const char* name, MenuGroupHandle* group) {
    std::int32_t count = 0;
    if (menuSuite_->CountMenuGroups(&count) != kNoErr) return false;
    for (std::int32_t i = count - 1; i >= 0; --i) {
        MenuGroupHandle candidate = nullptr;
        char candidateName[256];
        if (menuSuite_->GetNthMenuGroup(i, &candidate) == kNoErr &&
            menuSuite_->GetMenuGroupName(candidate, candidateName, sizeof candidateName) == kNoErr &&
            Equal(candidateName, name)) {
            if (group != nullptr) *group = candidate;
            return true;
        }
    }
    return false;
}

ErrCode Plugin::AddAboutMenuItem(const char* groupName, const char* itemName, MenuItemHandle* item) {
    // The first item for a group name creates a parent item in the About menu and hangs a submenu
    // group of that name on it. Later calls find the group and only add their item.
    if (!FindMenuGroup(groupName, nullptr)) {
        MenuItemHandle parent = nullptr;
        ErrCode error = menuSuite_->AddMenuItem(pluginRef_, groupName, kAboutMenuGroup, groupName, 0, &parent);
        if (error != kNoErr) return error;
        MenuGroupHandle group = nullptr;
        error = menuSuite_->AddMenuGroupAsSubMenu(groupName, 0, parent, &group);
        if (error != kNoErr) return error;
    }
    return menuSuite_->AddMenuItem(pluginRef_, itemName, groupName, itemName, 0, item);
}

// Works from its arguments alone and acquires its own services suite, so it needs none of the
// suites held by a plug-in object. If that suite can't be had, nothing is shown.
void Plugin::ReportError(BasicSuite* basic, PluginRef plugin, ErrCode error) {
    BasicServicesSuite* services = nullptr;
    if (AcquireSuite(basic, &services) != kNoErr) return;
    const std::string code = ErrorCodeText(error);
    char text[512];
    // The fallback text, kept when the string list has no entry for this code.
    std::snprintf(text, sizeof text, "Error %s.", code.c_str());
    // The list holds pairs: a code at an odd index and its text at the next. A code found at 3 has
    // its text at 4. The first failed read of a code ends the search.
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
