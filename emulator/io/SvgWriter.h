// Saving documents as SVG 1.1 that browsers and other editors show as the document looks, with
// data- attributes for what only the host keeps. See docs/svg.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "io/SvgReader.h"

namespace emu {

// Writes the file whole (a temporary file in the same folder, renamed over the target); false with
// *error (which may be null) on failure, and the old file, if any, stays whole. A document the
// reader could not open again (nested too deep, too large) is refused. The message does not begin
// with the file's name.
bool SaveSvg(const Document& document, const std::filesystem::path& file, SvgError* error);
std::string WriteSvg(const Document& document);

// Pieces shared with the reader, which trusts a data- attribute only while the standard
// attributes it stands beside are still the ones the writer wrote.
namespace svg {

// The `d` attribute of a path: absolute, flipped to y down, numbers as short as reads back exactly.
std::string PathData(const std::vector<host::PathSegment>& segments, bool closed, float height);

// The colour shown for a document colour, as 0xRRGGBB.
std::uint32_t DisplayRgb(const host::Colour& colour);

// Characters as they can stand in XML and show in an SVG text: characters XML cannot hold become
// U+FFFD, tabs and line breaks spaces. UTF-8.
std::string DisplayText(std::u32string_view chars);

// Characters as an attribute holds them: only those XML cannot hold become U+FFFD. UTF-8.
std::string AttributeText(std::u32string_view chars);

}  // namespace svg
}  // namespace emu
