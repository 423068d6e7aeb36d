// The framework a plug-in object derives from: routing of caller/selector pairs to virtual
// handlers through one table, acquisition of the import list, the About-menu routine and the
// error report.
#pragma once

#include <exception>
#include <span>
#include <vector>

#include "host/Suites.h"

namespace host {

// Thrown by code that wraps host calls; the plug-in's routing turns it back into its code.
class HostFailure : public std::exception {
public:
    explicit HostFailure(ErrCode code) : code_(code) {}
    ErrCode code() const { return code_; }
    const char* what() const noexcept override { return "host call failed"; }

private:
    ErrCode code_;
};

// The string list whose pairs (a four-character code, then its text) explain error codes.
inline constexpr std::int32_t kErrorStringList = 16050;
// The string list whose first two strings fill the About box.
inline constexpr std::int32_t kAboutStringList = 16600;

inline constexpr std::size_t kMaxPluginName = 256;

class Plugin;

// One row of the routing table: the message (caller, selector) and the handler it reaches.
struct Route {
    const char* caller;
    const char* selector;
    ErrCode (*handler)(Plugin& plugin, void* message);
};

class Plugin {
public:
    explicit Plugin(const MessageData& message);
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // The handlers, in the order of their slots. Those without a default of their own answer
    // kUnhandledMsgErr.
    virtual ~Plugin();
    // Acquires the import list and adds the application-started notifier.
    virtual ErrCode StartupPlugin(InterfaceMessage* message);
    // At the application-started notification, before Notify; kNoErr.
    virtual ErrCode PostStartupPlugin();
    // Releases the suites; kNoErr.
    virtual ErrCode ShutdownPlugin(InterfaceMessage* message);
    // Routes through Routes(); a pair that is not in the table answers kUnhandledMsgErr.
    virtual ErrCode Message(const char* caller, const char* selector, void* message);
    // Every notification; kNoErr.
    virtual ErrCode Notify(NotifierMessage* message);
    virtual ErrCode GoMenuItem(MenuMessage* message);
    virtual ErrCode UpdateMenuItem(MenuMessage* message);
    virtual ErrCode EditTool(ToolMessage* message);
    virtual ErrCode TrackToolCursor(ToolMessage* message);
    virtual ErrCode ToolMouseDown(ToolMessage* message);
    virtual ErrCode ToolMouseDrag(ToolMessage* message);
    virtual ErrCode ToolMouseUp(ToolMessage* message);
    virtual ErrCode SelectTool(ToolMessage* message);
    virtual ErrCode DeselectTool(ToolMessage* message);
    // Shows the host's About box with strings 1 and 2 of kAboutStringList.
    virtual ErrCode About(InterfaceMessage* message);
    // Acquires the suites again unless they are held; the object's members stay as they are.
    virtual ErrCode ReloadPlugin(InterfaceMessage* message);
    // Releases the suites; kNoErr.
    virtual ErrCode UnloadPlugin(InterfaceMessage* message);
    // "AI Annotation" / "AI Draw".
    virtual ErrCode Annotate(AnnotatorMessage* message);

    // The routing table: every pair the framework routes, and the handler each reaches.
    static std::span<const Route> Routes();

    bool SuitesAcquired() const { return suitesAcquired_; }
    PluginRef GetPluginRef() const { return pluginRef_; }
    const char* GetPluginName() const { return pluginName_; }
    void SetPluginName(const char* name);
    NotifierHandle AppStartedNotifier() const { return appStartedNotifier_; }

    // The framework's error report: an alert with the text that the error string list pairs
    // with `error`, or the code itself when the list has none. Usable with no plug-in object.
    static void ReportError(BasicSuite* basic, PluginRef plugin, ErrCode error);

protected:
    // The suites this plug-in imports, acquired in the list's order by StartupPlugin and
    // released in the reverse order at shutdown. The framework's own suites (menus, notifiers,
    // basic services) are reached through the list's entries when it names them, and imported
    // by the framework at the list's end otherwise.
    void SetImportList(std::vector<ImportSuite> imports);

    // Adds `itemName` to the host's About menu, inside a sub-menu group `groupName` that is made
    // (from an item of that name in the "About" group) unless a group of that name exists.
    ErrCode AddAboutMenuItem(const char* groupName, const char* itemName, MenuItemHandle* item);

    // True when the group named `name` exists; *group (may be null) receives the last of that name.
    bool FindMenuGroup(const char* name, MenuGroupHandle* group);

    BasicSuite* Basic() const { return basic_; }
    // The framework's suites; null while the suites are not acquired.
    MenuSuite* Menus() const { return *menus_; }
    NotifierSuite* Notifiers() const { return *notifiers_; }
    BasicServicesSuite* Services() const { return *services_; }

private:
    // Notifications: PostStartupPlugin first for the application's start, then Notify.
    ErrCode Notification(NotifierMessage* message);
    ErrCode FlushCaches(InterfaceMessage* message);
    ErrCode AcquireSuites();
    void ReleaseSuites();
    // Points `*slot` at the import list's entry for `Suite`, adding one into `*own` if none.
    template <typename Suite>
    void Need(Suite** own, Suite*** slot);

    BasicSuite* basic_;
    PluginRef pluginRef_;
    char pluginName_[kMaxPluginName] = {};
    NotifierHandle appStartedNotifier_ = nullptr;
    std::vector<ImportSuite> imports_;
    std::size_t acquiredImports_ = 0;
    bool suitesAcquired_ = false;
    MenuSuite* ownMenus_ = nullptr;
    NotifierSuite* ownNotifiers_ = nullptr;
    BasicServicesSuite* ownServices_ = nullptr;
    MenuSuite** menus_ = &ownMenus_;
    NotifierSuite** notifiers_ = &ownNotifiers_;
    BasicServicesSuite** services_ = &ownServices_;
};

}  // namespace host
