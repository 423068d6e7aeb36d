// The framework a plug-in object derives from: routing of caller/selector pairs to virtual
// handlers, acquisition of the import list, the About-menu routine and the error report.
#pragma once

#include <exception>
#include <vector>

#include "Suites.h"

namespace host {

// Thrown by code that wraps host calls; Message turns it back into its code.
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

class Plugin {
public:
    explicit Plugin(const MessageData& message);
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // The handlers, in the order of their slots.
    virtual ~Plugin();
    virtual ErrCode StartupPlugin(InterfaceMessage* message);
    virtual ErrCode PostStartupPlugin();
    virtual ErrCode ShutdownPlugin(InterfaceMessage* message);
    virtual ErrCode Message(const char* caller, const char* selector, void* message);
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
    virtual ErrCode About(InterfaceMessage* message);
    virtual ErrCode ReloadPlugin(InterfaceMessage* message);
    virtual ErrCode UnloadPlugin(InterfaceMessage* message);

    bool SuitesAcquired() const { return suitesAcquired_; }
    PluginRef GetPluginRef() const { return pluginRef_; }
    const char* GetPluginName() const { return pluginName_; }
    void SetPluginName(const char* name);
    NotifierHandle AppStartedNotifier() const { return appStartedNotifier_; }

    // The framework's error report: an alert with the text that the error string list pairs
    // with `error`, or the code itself when the list has none. Usable with no plug-in object.
    static void ReportError(BasicSuite* basic, PluginRef plugin, ErrCode error);

protected:
    // The suites this plug-in imports, acquired by StartupPlugin and released at shutdown.
    void SetImportList(std::vector<ImportSuite> imports) { imports_ = std::move(imports); }

    // Adds `itemName` to the host's About menu, inside a sub-menu group `groupName` that is made
    // (from an item of that name in the "About" group) unless a group of that name exists.
    ErrCode AddAboutMenuItem(const char* groupName, const char* itemName, MenuItemHandle* item);

    // True when the group named `name` exists; *group receives it (the last of that name).
    bool FindMenuGroup(const char* name, MenuGroupHandle* group);

    BasicSuite* Basic() const { return basic_; }
    MenuSuite* menuSuite_ = nullptr;
    NotifierSuite* notifierSuite_ = nullptr;
    BasicServicesSuite* basicServicesSuite_ = nullptr;

private:
    ErrCode AcquireSuites();
    void ReleaseSuites();

    BasicSuite* basic_;
    PluginRef pluginRef_;
    char pluginName_[kMaxPluginName] = {};
    NotifierHandle appStartedNotifier_ = nullptr;
    std::vector<ImportSuite> imports_;
    std::size_t acquiredImports_ = 0;
    bool suitesAcquired_ = false;
};

}  // namespace host
