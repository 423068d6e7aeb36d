// Drawing documents through cairo: PNG and PDF export, and the drawing itself for other surfaces.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

#include "document/Document.h"

namespace emu {

struct RenderOptions {
    double scale = 2.0;  // pixels per point for PNG
};

// The page on white, ceil(width * scale) by ceil(height * scale) pixels. A scale that is not
// finite and positive, a page that is not, or an image above kMaxImageSide pixels a side is
// refused.
inline constexpr double kMaxImageSide = 16384;

// Each writes a temporary file in the target's folder and renames it over the target; on failure
// it answers false with a one-line *error, and the target is left as it was.
bool ExportPng(const Document& document, const std::filesystem::path& file, const RenderOptions& options,
               std::string* error);
// One page of the document's size in points.
bool ExportPdf(const Document& document, const std::filesystem::path& file, std::string* error);

// Draws the visible layers, bottom one first, into cairo's user space taken as the page in
// points, y down, origin at the top left. Nothing is clipped to the page. Art that cannot be
// drawn (coordinates that are not finite, a singular text matrix) is skipped, so the context
// never falls into an error state because of the document.
void DrawDocument(const Document& document, cairo_t* cr);

}  // namespace emu
