// Saving documents as SVG 1.1 that browsers and other editors show as the document looks, with
// data- attributes for what only the host keeps. See docs/svg.md.
#pragma once

#include <filesystem>
#include <string>

#include "io/SvgReader.h"
// What the writer shares with the reader, which trusts a data- attribute only while the standard
// attributes it stands beside are still the ones the writer wrote: path data, shown colours and
// characters as XML holds them.
#include "io/svg/Colours.h"
#include "io/svg/NumberText.h"
#include "io/svg/XmlText.h"

namespace emu {

// Writes the file whole (a temporary file in the same folder, renamed over the target, as
// ReplaceFile in io/AtomicFile.h promises); false with *error (which may be null) on failure, and
// the old file, if any, stays whole. What WriteSvg below refuses is refused. The message does not
// begin with the file's name.
bool SaveSvg(const Document& document, const std::filesystem::path& file, SvgError* error);

// The text SaveSvg writes into *text; false with *error (which may be null) when the reader could
// not open it again: a page size outside kSvgMinPageSize..kSvgMaxPageSize (SvgPageSizeError), art
// nested too deep, too much of it. *text is then unspecified.
bool WriteSvg(const Document& document, std::string* text, SvgError* error);

// The text as it is written, whatever the document holds (nothing refused): for tests.
std::string WriteSvg(const Document& document);

}  // namespace emu
