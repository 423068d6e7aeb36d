// Opening SVG files as documents: the files the host saves (read back with nothing lost) and
// ordinary SVG artwork made elsewhere. See docs/svg.md.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"

namespace emu {

struct SvgError {
    std::string message;  // one line, without the file name or line number
    int line = 0;         // line in the SVG when known, else 0
};

// Reads an SVG file into a new document; on failure returns null and fills *error (which may be
// null) with one clear line that does not begin with the file's name.
std::unique_ptr<Document> OpenSvg(const std::filesystem::path& file, const TextLayout& layout, SvgError* error);
std::unique_ptr<Document> ParseSvg(std::string_view text, const TextLayout& layout, SvgError* error);

// What a file may hold; anything beyond is refused with an error.
inline constexpr std::size_t kSvgMaxFileSize = std::size_t{64} << 20;  // bytes
inline constexpr int kSvgMaxDepth = 200;                               // nested elements
inline constexpr std::size_t kSvgMaxArt = 1'000'000;                   // groups, paths and texts
inline constexpr std::size_t kSvgMaxSegments = std::size_t{1} << 22;   // path anchors in all
inline constexpr std::size_t kSvgMaxTexts = 100'000;
inline constexpr std::size_t kSvgMaxTextChars = std::size_t{1} << 20;  // in one text

// Pieces shared with the writer, which checks that what it writes reads back exactly.
namespace svg {

struct Point {
    double x = 0, y = 0;
};
struct Anchor {
    Point p, in, out;
};
struct Subpath {
    std::vector<Anchor> anchors;
    bool closed = false;
};

// x' = a·x + c·y + e, y' = b·x + d·y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// A whole string as one SVG number (no units, no spaces); false when it is not one or is out
// of range.
bool ParseNumber(std::string_view text, double* value);

// Path data in user units, every command of the grammar; arcs and quadratics become cubics.
// False with a one-line *error on malformed data or more than `maxAnchors` anchors.
bool ParsePathData(std::string_view data, std::size_t maxAnchors, std::vector<Subpath>* subpaths, std::string* error);

// A subpath mapped by `m` into SVG points (y down) and flipped into document coordinates
// (y up, `height` the page height); a closed subpath that returns to its start loses the
// repeated anchor. False when a coordinate does not fit a float.
bool ToDocument(const Subpath& subpath, const Affine& m, double height, std::vector<host::PathSegment>* segments);

// The document colour a shown colour 0xRRGGBB reads as.
host::Colour RgbColour(std::uint32_t rgb);

// An anchor whose controls leave it in opposite directions on one line: what reading takes for
// a smooth point when the file does not say.
bool LooksSmooth(const host::PathSegment& segment);

}  // namespace svg
}  // namespace emu
