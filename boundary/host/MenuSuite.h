// Menus: items in named groups; a group can hang from an item as its sub-menu.
#pragma once

#include "HostTypes.h"

namespace host {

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

}  // namespace host
