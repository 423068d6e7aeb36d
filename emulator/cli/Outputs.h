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

// Writes every output asked for, each whole or not at all; false with one line on failure.
bool WriteOutputs(Host& host, const Outputs& outputs, std::string* error);

// Runs `script` (named `name` in messages) on a host launched with `options`, on the SVG `open`
// when it is not empty, then writes the outputs. False with one line "NAME:LINE: message" (or
// "FILE: message") on the first error; no output is written then.
bool RunScript(std::string_view script, const std::string& name, const std::filesystem::path& open,
               const HostOptions& options, const Outputs& outputs, std::string* error);

}  // namespace emu
