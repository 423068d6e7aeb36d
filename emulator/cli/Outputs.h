// Running a script and writing what came out.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/Host.h"

namespace emu {

struct Outputs {
    std::filesystem::path svg, png, pdf, dump;  // empty: not asked for
    double pngScale = 2;                        // pixels per point
};

// Writes every output asked for, each whole or not at all; false with one line "FILE: why" on
// failure.
bool WriteOutputs(Host& host, const Outputs& outputs, std::string* error);

// Runs `script` (named `name` in messages; its relative file names are taken from the folder of
// `name`) on a host launched with `options`, on the SVG `open` when it is not empty, then writes
// the outputs. An empty script is a session that does nothing. Every file the run writes (its
// `document save` lines, snapshots and dumps, and the outputs) replaces its target only once the
// whole run has succeeded (StagedWrites.h). False with one line "NAME:LINE: message" (or
// "FILE: message", "FILE:LINE: message") on the first error, without the program's name; no file
// is written then. False with *error empty when the run's files are written but preference
// changes could not be saved (the host has reported it).
bool RunScript(std::string_view script, const std::string& name, const std::filesystem::path& open,
               const HostOptions& options, const Outputs& outputs, std::string* error);

}  // namespace emu
