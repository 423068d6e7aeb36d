// `zidede-host list`: what a script can name, as the launched host has it, one line each.
#pragma once

#include <ostream>
#include <string_view>

namespace emu {

class Host;
struct HostOptions;

// The things a listing can show, as the command line names them.
inline constexpr std::string_view kListings[] = {"menus", "tools", "panel"};

// Prints the listing `what` (one of kListings) of `host`, launched:
// - menus: each menu item's text after the host's update request, as `menu "TEXT"` takes it,
//   then a tab and "(disabled)" when it is disabled;
// - tools: each tool's title, as `tool select "TITLE"` takes it, then a tab and its tooltip;
// - panel: each item of the plug-in's panel in the order of its numbers: its number, a tab, its
//   kind, a tab, its tooltip or else its text; then each entry of the panel's own menu as
//   "menu N" (as `panel menu N` takes it), a tab and its text.
// False, printing nothing, for another `what`; an empty listing prints nothing.
bool PrintListing(Host& host, std::string_view what, std::ostream& out);

// Launches a host with `options`, prints the listing `what` as PrintListing does and quits, writing
// no file: the plug-ins start with the preferences of options.preferencesFile when it can be read,
// what they store stays in memory, and no record of the font names is kept (options.fontNamesFile
// is left out). False, printing nothing, for another `what`.
bool ListWithoutWriting(const HostOptions& options, std::string_view what, std::ostream& out);

}  // namespace emu
