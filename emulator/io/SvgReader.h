// Opening SVG files as documents: the files the host saves (read back with nothing lost) and
// ordinary SVG artwork made elsewhere. See docs/svg.md.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"
// What the reader shares with the writer: numbers, path data and subpaths, colours.
#include "io/svg/Colours.h"
#include "io/svg/Subpaths.h"
#include "io/svg/Tokens.h"

namespace emu {

struct SvgError {
    std::string message;  // one line, without the file name or line number
    int line = 0;         // line in the SVG when known, else 0
};

// Reads an SVG file into a new document; on failure returns null and fills *error (which may be
// null) with one clear line that does not begin with the file's name. Only a regular file (or a
// link to one) is read: a folder, a FIFO or a device is refused ("not a regular file") without
// waiting on it. What the reader set aside in a file it opens (an attribute that does not parse,
// left out; path data drawn up to its fault; a parameter entity) is told in *warnings (which may
// be null), one line each in file order, at most kSvgMaxWarnings then one line counting the
// others; it is emptied first and stays empty when the file is refused.
std::unique_ptr<Document> OpenSvg(const std::filesystem::path& file, const TextLayout& layout, SvgError* error,
                                  std::vector<SvgError>* warnings = nullptr);
std::unique_ptr<Document> ParseSvg(std::string_view text, const TextLayout& layout, SvgError* error,
                                   std::vector<SvgError>* warnings = nullptr);

// "FILE:LINE", or "FILE" when the line is not known: where a front end says an error or a
// warning of `file` is.
std::string SvgPlace(std::string_view file, const SvgError& error);

// A CSS pixel (the unit of an SVG without units) is 1/96 inch: 3/4 of a point.
inline constexpr double kSvgPointsPerPixel = 0.75;

// The page sides, in points, a file may hold. The document keeps them as floats and the writer
// writes each as the shortest decimal that reads back as the same float, so any positive finite
// float goes and comes back: the least is the least positive float (written "1e-45").
inline constexpr float kSvgMinPageSize = std::numeric_limits<float>::denorm_min();
inline constexpr float kSvgMaxPageSize = std::numeric_limits<float>::max();

// Whether a page side in points is one a file holds: as a float, from kSvgMinPageSize to
// kSvgMaxPageSize (false for NaN).
bool SvgPageSideFits(double points);
// The one line refusing a page of `width` by `height` points that does not fit, when reading or saving.
std::string SvgPageSizeError(double width, double height);

// What a file may hold; anything beyond is refused with an error.
inline constexpr std::size_t kSvgMaxFileSizeMiB = 64;
inline constexpr std::size_t kSvgMaxFileSize = kSvgMaxFileSizeMiB << 20;  // bytes
inline constexpr int kSvgMaxDepth = 200;                                  // nested elements
inline constexpr std::size_t kSvgMaxArt = 1'000'000;                      // groups, paths and texts
inline constexpr std::size_t kSvgMaxSegments = std::size_t{1} << 22;      // path anchors in all
inline constexpr std::size_t kSvgMaxTexts = 100'000;
inline constexpr std::size_t kSvgMaxTextChars = std::size_t{1} << 20;  // in one text
// Entities in entities (the file's own references are the first level); the replacement text
// read in all, and the text expanded, are held to kSvgMaxFileSize.
inline constexpr int kSvgMaxEntityDepth = 16;
// Warnings told of one file; the others are counted in one more line.
inline constexpr std::size_t kSvgMaxWarnings = 100;

}  // namespace emu
