// The embedded demo: a sample drawing, written as SVG, PNG and a JSON dump.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace emu {

// Runs the demo script into `out` (made when missing) and tells `report` what it wrote. The
// preferences are a fresh file in `out` unless `preferences` names one.
bool RunDemo(const std::filesystem::path& out, const std::filesystem::path* preferences,
             const std::filesystem::path& plugins, std::ostream& report, std::string* error);

}  // namespace emu
