// The embedded demo: a sample drawing labelled with the labels tool through mouse events,
// written as SVG, PNG, PDF and a JSON dump, with a picture of the panel and two pictures of the tool's hover in the
// view.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace emu {

// Runs the demo script into `out` (made when missing) and tells `report` what it wrote, one
// "wrote FILE" line a file; nothing else is left in `out`. The preferences are fresh ones in a
// private temporary folder, removed afterwards, unless `preferences` names a file. False with a
// one-line *error (without the program's name) when the folder cannot be made, the plug-in does
// not load or a file cannot be written; false with *error empty when its files are written but
// the preferences could not be saved (the host has reported it).
bool RunDemo(const std::filesystem::path& out, const std::filesystem::path* preferences,
             const std::filesystem::path& plugins, std::ostream& report, std::string* error);

}  // namespace emu
