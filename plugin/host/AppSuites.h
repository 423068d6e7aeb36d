// The host application's registries: menus, tools, notifiers, and the web browser.
// Conventions as in DocumentSuites.h.
#pragma once

#include "HostTypes.h"

namespace host {

// ---------------------------------------------------------------------------------------------
// Menus. Items live in named groups; a group can hang from an item as its sub-menu.

inline constexpr const char* kAboutMenuGroup = "About";
inline constexpr const char* kToolPalettesMenuGroup = "Tool Palettes";

// AddMenuItem options.
enum MenuItemOption : std::uint32_t {
    kMenuItemWantsUpdateOption = 1u << 0,  // the item receives "AI Menu" / "AI Update"
};

// AddMenuGroupAsSubMenu options.
enum MenuGroupOption : std::uint32_t {
    kMenuGroupSortedAlphabeticallyOption = 1u << 0,
};

class MenuSuite {
public:
    static constexpr const char* kName = "Menu Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~MenuSuite() = default;

    // Adds an item at the end of the group named `group`; `name` identifies it, `text` is shown.
    virtual ErrCode AddMenuItem(PluginRef plugin, const char* name, const char* group, const char* text,
                                std::uint32_t options, MenuItemHandle* item) = 0;
    // Makes a new group named `name` the sub-menu of `parent`; kAlreadyExistsErr when a group of
    // that name exists.
    virtual ErrCode AddMenuGroupAsSubMenu(const char* name, std::uint32_t options, MenuItemHandle parent,
                                          MenuGroupHandle* group) = 0;
    virtual ErrCode CountMenuGroups(std::int32_t* count) = 0;
    virtual ErrCode GetNthMenuGroup(std::int32_t index, MenuGroupHandle* group) = 0;
    virtual ErrCode GetMenuGroupName(MenuGroupHandle group, char* name, std::size_t size) = 0;

    virtual ErrCode SetItemText(MenuItemHandle item, const char* text) = 0;
    virtual ErrCode GetItemText(MenuItemHandle item, char* text, std::size_t size) = 0;
    virtual ErrCode EnableItem(MenuItemHandle item, bool enabled) = 0;
    virtual ErrCode IsItemEnabled(MenuItemHandle item, bool* enabled) = 0;
    virtual ErrCode CheckItem(MenuItemHandle item, bool checked) = 0;
    virtual ErrCode IsItemChecked(MenuItemHandle item, bool* checked) = 0;
};

// ---------------------------------------------------------------------------------------------
// Tools

// The tool number that stands for no tool.
inline constexpr std::int32_t kNoTool = -2;

// AddTool options.
enum ToolOption : std::uint32_t {
    kToolWantsToTrackCursorOption = 1u << 0,  // the tool receives "AI Tool" / "AI Track Cursor"
};

// Info panel variables a tool declares and fills.
enum InfoVariable : std::int32_t {
    kInfoEndOfList = -1,
    kInfoCursorX = 15,  // a number, points
    kInfoCursorY = 16,  // a number, points
    kInfoText = 23,     // a text
};

struct ToolData {
    const char* title = nullptr;
    const char* tooltip = nullptr;
    IconHandle icon = nullptr;
    // The tool whose palette slot the new tool shares, kNoTool for a slot of its own.
    std::int32_t sameGroupAs = kNoTool;
    // The tool after which the new tool goes in that slot's set, kNoTool for the end.
    std::int32_t sameToolsetAs = kNoTool;
};

struct InfoValue {
    float number = 0;            // for number variables
    const char* text = nullptr;  // for text variables
};

class ToolSuite {
public:
    static constexpr const char* kName = "Tool Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~ToolSuite() = default;

    virtual ErrCode AddTool(PluginRef plugin, const char* name, const ToolData& data, std::uint32_t options,
                            ToolHandle* tool) = 0;
    // The number of the tool (the host's or a plug-in's) with this title; kNotFoundErr otherwise.
    virtual ErrCode GetToolNumberFromTitle(const char* title, std::int32_t* number) = 0;
    virtual ErrCode GetToolNumber(ToolHandle tool, std::int32_t* number) = 0;
    // The icon shown while the pointer is over the tool's button.
    virtual ErrCode SetToolRolloverIcon(ToolHandle tool, IconHandle icon) = 0;
    // Declares the tool's Info variables, a list ending with kInfoEndOfList.
    virtual ErrCode SetToolInfoVars(ToolHandle tool, const std::int32_t* variables) = 0;
    // Fills Info variables the tool declared; `variables` ends with kInfoEndOfList and `values`
    // has one entry for each.
    virtual ErrCode SetToolInfoVarValues(ToolHandle tool, const std::int32_t* variables, const InfoValue* values) = 0;
    virtual ErrCode GetSelectedTool(ToolHandle* tool) = 0;
};

// ---------------------------------------------------------------------------------------------
// Notifiers: a plug-in subscribes to a notification type and receives "AI Notifier" / "AI Notify".

class NotifierSuite {
public:
    static constexpr const char* kName = "Notifier Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~NotifierSuite() = default;

    virtual ErrCode AddNotifier(PluginRef plugin, const char* name, const char* type, NotifierHandle* notifier) = 0;
    virtual ErrCode SetNotifierActive(NotifierHandle notifier, bool active) = 0;
    virtual ErrCode GetNotifierActive(NotifierHandle notifier, bool* active) = 0;
};

// ---------------------------------------------------------------------------------------------
// Web browser

class WebBrowserSuite {
public:
    static constexpr const char* kName = "Web Browser Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~WebBrowserSuite() = default;

    // Asks the system to show an http or https page; other schemes answer kBadParameterErr.
    virtual ErrCode OpenURL(const char* url) = 0;
};

}  // namespace host
