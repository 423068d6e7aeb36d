// The reader's walk over an SVG tree that builds the document: the page, layers and groups
// (Reader.cpp), shapes and paths (ReadShapes.cpp), texts (ReadTexts.cpp). Internal to the
// reader: ParseSvg in io/SvgReader.h is the way in.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"
#include "io/svg/Cascade.h"
#include "io/svg/Fonts.h"
#include "io/svg/Geometry.h"
#include "io/svg/Paints.h"
#include "io/svg/StyleSheet.h"
#include "io/svg/Transform.h"
#include "io/svg/Warnings.h"

namespace emu::svg {

// What an element passes on to its children.
struct Context {
    Affine ctm;  // user units to SVG points (y down)
    const Style* style = nullptr;
    Viewport viewport;
};

// A piece of a text's characters with the style of the element that holds it.
struct Chunk {
    std::u32string chars;
    Style style;
    pugi::xml_node owner;  // the text or tspan the characters belong to
    double rise = 0;       // user units, upwards, from dy
    bool exact = false;    // from data-text-json: no white space processing
};

// One line of a text element: a text of the document.
struct TextLine {
    double x = 0, y = 0;
    host::Justification anchor = host::kJustifyLeft;
    std::vector<Chunk> chunks;
    std::size_t length = 0;  // characters
};

// Reads the text of one file into a document, once. Every refusal is thrown as a Failure; running
// out of memory throws std::bad_alloc or std::length_error.
class Reader {
public:
    // `text` and `layout` must outlive the reader.
    Reader(std::string_view text, const TextLayout& layout) : text_(text), layout_(layout), fonts_(layout.Fonts()) {}

    // The document the text holds; a Failure when the file is refused. Call once.
    std::unique_ptr<Document> Read();

    // What the reading set aside and read on past, at offsets in the text.
    const Warnings& Warned() const { return warnings_; }

private:
    // ----- Page and structure (Reader.cpp)

    // A width or height of the outermost svg in points; 0 with *given false when it is missing,
    // "auto" or a percentage (*percent true), or 0, and when it is malformed or negative (a
    // warning). A failure when it holds NaN or an infinity, or does not fit a float.
    double RootLength(const pugi::xml_node& root, const char* name, bool* given, bool* percent);
    // The element's viewBox; null when it has none, and when it is malformed or its width or
    // height is not positive (a warning). A failure when it holds NaN or an infinity.
    std::optional<ViewBox> ViewBoxOf(const pugi::xml_node& node);
    // The page size in points, the map from the root's user units to points and its viewport.
    void PageGeometry(const pugi::xml_node& root, double* width, double* height, Affine* ctm, Viewport* viewport);
    // `ctm` followed by the element's transform attribute, if any; a malformed one is left out
    // (the identity, as browsers have it), which CheckTransform tells.
    static Affine Transformed(const pugi::xml_node& node, const Affine& ctm);
    // A warning when the element's transform is malformed; a failure when it holds NaN or an infinity.
    void CheckTransform(const pugi::xml_node& node);
    // Keeps a warning about the element `at`.
    void Warn(std::string message, const pugi::xml_node& at) { warnings_.Add(std::move(message), at.offset_debug()); }

    // A failure when `depth` elements are more than a file may nest.
    static void CheckDepth(int depth, const pugi::xml_node& node);
    // A layer: a group the host or Inkscape marks as one.
    static bool IsLayer(const pugi::xml_node& node);
    // An element that draws or holds drawing; all others are passed over.
    static bool Renders(const pugi::xml_node& node);
    // The child of a <switch> that shows: it renders or is kept whole, and needs no extension.
    static bool Chosen(const pugi::xml_node& node);
    // The document's first layer the first time, then a new layer above the others.
    Layer* NextLayer();
    // New art on top inside `parent`; a failure past kSvgMaxArt.
    Art* NewArt(host::ArtKind kind, Art* parent, const pugi::xml_node& node);
    // The string attribute `name`, exact from its "-json" twin while that still shows as it does.
    static std::string ExactString(const pugi::xml_node& node, const std::string& name);
    // Name, tags, lock and file id of `art` from the data- attributes, Inkscape's (but on layers) and `id`.
    static void ReadArtAttributes(const pugi::xml_node& node, Art* art, bool layerGroup);
    // Reads a layer's features and art; true when it is the current layer.
    bool ReadLayer(const pugi::xml_node& node, const Context& parent, Layer* layer);
    // Reads an element and what it holds into `group`, at `depth` below the root.
    void Walk(const pugi::xml_node& node, const Context& parent, Art* group, int depth);
    // The user space and viewport of a nested <svg>; the map from its user space to its parent's.
    Affine NestedViewport(const pugi::xml_node& node, Context* context);
    // Every art read from an element keeps what the document holds of it now (Fingerprint.h).
    void KeepFingerprints();
    // The record of what `art` keeps of its file, made when it has none: the reader's to fill
    // while it reads (no undo record shares it yet).
    static ArtKept& KeptOf(Art* art);

    // Geometry attributes: `fallback` when the attribute is missing or "auto", and when it is
    // malformed (a warning). A failure when it holds NaN or an infinity.
    double GeometryLength(const pugi::xml_node& node, const char* name, double percentBase, double fontSize,
                          double fallback);
    // The first of a list of lengths (text x, y, dx and dy); null when there is none, and when it
    // is malformed (a warning). A failure when it holds NaN or an infinity.
    std::optional<double> FirstLength(const pugi::xml_node& node, const char* name, double percentBase,
                                      double fontSize);

    // ----- What is kept without being modelled (ReadOpaque.cpp)

    // An element kept whole as opaque art: one the reader does not model, or of another namespace.
    static bool Opaque(const pugi::xml_node& node);
    // A group the writer made only to give an opaque element its user space: its children are
    // read as the group's parent's.
    static bool Wrapper(const pugi::xml_node& node);
    // Puts the element, with all it holds, on top of `group` as opaque art; a failure when what it
    // holds nests or counts past a file's limits.
    void ReadOpaque(const pugi::xml_node& node, const Context& parent, Art* group, int depth);
    // Keeps the file's namespace declarations (xmlns:prefix) for the root of the file written, so
    // that kept content stays declared: the root's, then those of other elements whose prefix is
    // not declared yet.
    void KeepNamespaces(const pugi::xml_node& root);
    // Keeps on `art` what it keeps of `node`: the element as it stood (its name, attributes and,
    // for shapes and texts, its content), the attributes the reader does not understand, and its
    // user space: `placed`, the parent's, and its own map into it (`local`, else its transform).
    static void KeepAttributes(const pugi::xml_node& node, const Affine& placed, Art* art,
                               const Affine* local = nullptr);

    // ----- Shapes and paths (ReadShapes.cpp)

    // One subpath as it goes into the document.
    struct Piece {
        std::vector<host::PathSegment> segments;
        bool closed = false;
    };
    // Reads a basic shape or path into `group`: one path, or a compound path of one path a subpath.
    void ReadShape(const pugi::xml_node& node, std::string_view name, const Context& context, Art* group);
    // Puts the element's subpaths into `group` with its style and art attributes: a compound path
    // when there are several or `compound` holds, else one path (nothing for no subpath).
    void PutPaths(const pugi::xml_node& node, const Context& context, Art* group, std::vector<Piece> pieces,
                  bool compound);
    // Counts a path's anchors; a failure past a path's or the file's limit.
    void Count(std::size_t segments, const pugi::xml_node& node);
    // Smooth points as `flags` (a path's part of data-corners) says when it gives one for each
    // anchor, else as the controls look.
    static void Corners(std::string_view flags, std::vector<host::PathSegment>* segments);
    // Reads a path or a compound path the host saved from its exact anchors (data-d) while `d` is
    // still what the writer made of them; false, with nothing read, when not.
    // Under a kept user space (`space`, else null) the data shown is the anchors mapped into it.
    bool ExactPath(const pugi::xml_node& node, const Context& context, Art* group, const host::RealMatrix* space);
    // The document colour of a paint: exact from a data- attribute while it still shows as the
    // paint does.
    static host::Colour ColourOf(const Paint& paint, std::string_view exact);
    // The path style of the element's computed style and the host's data- attributes; a
    // gradient paints with its first stop's colour standing in (PaintOf has the gradient).
    host::PathStyle PathStyleOf(const pugi::xml_node& node, const Context& context);

    // ----- Styles beyond the path style (ReadStyles.cpp)

    // What the element's path style cannot hold: opacities, gradients, dashes past kMaxDashes,
    // the user space a stroke or paint keeps, references to paints the document does not model; null when
    // nothing. `made` is the path or compound path the element became: a gradient in box units
    // under a map that turns, flips or skews is made exact in page space from its box before the map.
    std::shared_ptr<const PathPaint> PaintOf(const pugi::xml_node& node, const Context& context, const Art& made);
    // The user space a path keeps (PathPaint::userSpace) when drawn in `context`: its map as
    // floats when the stroke is painted with a positive width under a map that is no similarity,
    // or a paint refers to what the document does not model under a map that is not the
    // identity, and no gradient in page space paints the art; null otherwise.
    std::optional<host::RealMatrix> UserSpaceOf(const Context& context);
    // The box in the user space of `ctm` that a path or compound path's box units refer to: the
    // tight box of its geometry in that space (mapped back from the page). Null when it has no
    // width or no height, or `ctm` is singular.
    std::optional<ViewBox> LocalBox(const Art& made, const Affine& ctm) const;
    // Gives `made`, the art the element became, the element's opacity, and its paint to the
    // paths it is or holds (a compound path's children share its paint).
    void ApplyStyle(const pugi::xml_node& node, const Context& context, Art* made);
    // A paint with its reference followed: a gradient (in *gradient when not null) stands in as
    // its first stop's colour; a reference that finds none is its fallback.
    Paint Followed(const Paint& paint, const Context& context, std::shared_ptr<const Gradient>* gradient);

    // ----- Texts (ReadTexts.cpp)

    // Reads a text element into `group`: one text, or a group of one text a line.
    void ReadText(const pugi::xml_node& node, const Context& context, Art* group, int depth);
    // Gathers the characters of `element` and its spans into `lines`, a positioned span starting
    // a new line; `dy` is the rise so far.
    void Collect(const pugi::xml_node& element, const Style& style, const Context& context,
                 std::vector<TextLine>& lines, double& dy, int depth);
    // Adds a chunk to a line; a failure past kSvgMaxTextChars.
    static void Append(TextLine& line, Chunk chunk, const pugi::xml_node& at);
    // Applies SVG's white space rules to a line's chunks (exact ones are kept as they are).
    static void Spaces(TextLine& line);
    // A new text of one line in `group`; `single` when it is the element's only line.
    Art* MakeText(const pugi::xml_node& node, const TextLine& line, const Context& context, bool single, Art* group);
    // Runs that may be one.
    static bool SameFeatures(const TextRun& a, const TextRun& b);
    // The run of a chunk, its sizes scaled by `scale`.
    TextRun RunOf(const Chunk& chunk, double scale);

    std::string_view text_;
    const TextLayout& layout_;
    const FontCatalogue& fonts_;
    FontMatcher matcher_{fonts_};
    StyleSheet sheet_;
    Paints paints_{sheet_};
    std::unique_ptr<Document> document_;
    double height_ = 0;  // the page height in points, for flipping
    bool usedFirstLayer_ = false;
    std::size_t artCount_ = 0;
    std::size_t segmentCount_ = 0;
    std::size_t textCount_ = 0;
    Warnings warnings_;
};

}  // namespace emu::svg
