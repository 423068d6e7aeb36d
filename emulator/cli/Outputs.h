// Running a script and writing what came out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/Host.h"

namespace emu {

// The output name that writes to standard output.
inline constexpr const char* kStandardOutput = "-";
// How messages name standard output.
inline constexpr const char* kStandardOutputName = "<stdout>";

// What a run writes when its script ends; at most one of the four is kStandardOutput.
struct Outputs {
    std::filesystem::path svg, png, pdf, dump;  // empty: not asked for
    // The PNG's size (PngSize.h): pixels per point, or a resolution, or a width or height in
    // pixels (both: the largest picture within them), the page's aspect kept.
    double pngScale = 2;
    std::optional<double> pngDpi;
    std::optional<std::int32_t> pngWidth, pngHeight;
    // 0xRRGGBB painted under the page; none leaves it transparent.
    std::optional<std::uint32_t> pngBackground;
};

// Writes every output asked for, each whole or not at all; false with one line "FILE: why" on
// failure ("<stdout>: why" for standard output). What goes to standard output is written to the
// file `standardOutput` instead, for the caller to copy out once the run is done.
bool WriteOutputs(Host& host, const Outputs& outputs, const std::filesystem::path& standardOutput, std::string* error);

// Runs `script` (named `name` in messages; its relative file names are taken from the folder of
// `name`) on a host launched with `options`, on the SVG `open` when it is not empty, then writes
// the outputs. An empty script is a session that does nothing. Every file the run writes (its
// `document save` lines, snapshots and dumps, and the outputs) replaces its target only once the
// whole run has succeeded (StagedWrites.h). False with one line "NAME:LINE: message" (or
// "FILE: message", "FILE:LINE: message") on the first error, without the program's name; no file
// is written then, nor anything on standard output. False with *error empty when the run's files
// are written but preference changes could not be saved (the host has reported it).
bool RunScript(std::string_view script, const std::string& name, const std::filesystem::path& open,
               const HostOptions& options, const Outputs& outputs, std::string* error);

}  // namespace emu
