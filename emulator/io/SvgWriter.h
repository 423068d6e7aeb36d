// Saving documents as SVG 1.1 that browsers and other editors show as the document looks, with
// data- attributes for what only the host keeps. See docs/svg.md.
#pragma once

#include <filesystem>
#include <functional>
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
// nested too deep, too much of it, a path of more anchors than one may hold (host::kMaxPathSegments).
// *text is then unspecified.
bool WriteSvg(const Document& document, std::string* text, SvgError* error);

// The text as it is written, whatever the document holds (nothing refused): for tests.
std::string WriteSvg(const Document& document);

// How WriteArtSvg writes art apart from its file.
struct ArtSvgOptions {
    // Which children of the art are written; empty: all.
    std::function<bool(const Art&)> children;
    // Which art below it is written (opaque art that only defines, say, may be left out); empty: all.
    std::function<bool(const Art&)> written;
    // The art's own opacity written (false: the caller composites it).
    bool opacity = true;
    // Inside the group that maps the space the art was placed in; false for art a <use> refers to,
    // written in its own coordinates (a use does not apply its groups' transforms).
    bool placed = true;
};

// `art` and all it holds as SVG content of a page whose user units are points, y down, written as
// WriteSvg writes it into its file (what the session did not change as it stood, the rest in its
// own user space), inside a group that maps the space it was placed in (ArtKept::ctm), unless
// `options.placed` is false; the
// gradients written ones paint with follow in a <defs>. So what it refers to (clips, masks,
// markers, filters, a <use> of it) means what it meant. Empty when its space cannot be mapped back
// (not finite, not invertible).
std::string WriteArtSvg(const Document& document, const Art& art, const ArtSvgOptions& options);

}  // namespace emu
