// The host's document services: art, paths, styles, tags, layers, hit testing, views, texts,
// fonts, transforms, annotators, smart guides and preferences.
//
// Every operation answers an ErrCode (0 is success). Out-parameters are written only on success.
// Texts are UTF-8, zero-terminated. A text read into a caller's buffer of `size` bytes never
// writes more than `size` bytes: longer texts are cut on a character boundary and terminated.
#pragma once

#include "HostTypes.h"

namespace host {

// ---------------------------------------------------------------------------------------------
// Art

enum class ArtKind : std::int32_t { Unknown = 0, Group = 1, Path = 2, Text = 3 };

// Where new art goes relative to the art it is placed by.
enum class PaintOrder : std::int32_t {
    Above = 1,           // directly above `prep`, in the same parent
    Below = 2,           // directly below `prep`, in the same parent
    InsideOnTop = 3,     // the topmost child of the group `prep`
    InsideOnBottom = 4,  // the bottom child of the group `prep`
};

class ArtSuite {
public:
    static constexpr const char* kName = "Art Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~ArtSuite() = default;

    // Creates an empty group, an empty path or (use TextFrameSuite::NewPointText) no text.
    virtual ErrCode NewArt(ArtKind kind, PaintOrder order, ArtHandle prep, ArtHandle* art) = 0;
    // Disposes of the art and everything inside it. A layer's top-level group cannot be disposed.
    virtual ErrCode DisposeArt(ArtHandle art) = 0;
    // True while the handle designates art in the current document.
    virtual bool IsLiveArt(ArtHandle art) = 0;

    virtual ErrCode GetArtKind(ArtHandle art, ArtKind* kind) = 0;
    // The parent group; null for a layer's top-level group.
    virtual ErrCode GetArtParent(ArtHandle art, ArtHandle* parent) = 0;
    // The topmost child of a group; null when it has none.
    virtual ErrCode GetArtFirstChild(ArtHandle art, ArtHandle* child) = 0;
    // The sibling directly below; null at the bottom.
    virtual ErrCode GetArtSibling(ArtHandle art, ArtHandle* sibling) = 0;
    // The sibling directly above; null at the top.
    virtual ErrCode GetArtPriorSibling(ArtHandle art, ArtHandle* sibling) = 0;
    // A layer's top-level group.
    virtual ErrCode GetFirstArtOfLayer(LayerHandle layer, ArtHandle* art) = 0;
    virtual ErrCode GetLayerOfArt(ArtHandle art, LayerHandle* layer) = 0;

    virtual ErrCode SetArtName(ArtHandle art, const char* name) = 0;
    // An art that was never named reads as "" with *isDefault true; isDefault may be null.
    virtual ErrCode GetArtName(ArtHandle art, char* name, std::size_t size, bool* isDefault) = 0;

    // The geometric bounds (stroke not included); for a group the union of its children.
    virtual ErrCode GetArtBounds(ArtHandle art, RealRect* bounds) = 0;

    // Locked art is skipped by hit testing.
    virtual ErrCode SetArtLocked(ArtHandle art, bool locked) = 0;
    virtual ErrCode GetArtLocked(ArtHandle art, bool* locked) = 0;
};

// ---------------------------------------------------------------------------------------------
// Paths

// One anchor with its incoming and outgoing controls. A straight segment's controls equal
// its anchors. `corner` is false for a smooth point.
struct PathSegment {
    RealPoint p;
    RealPoint in;
    RealPoint out;
    bool corner = true;
};

struct Bezier {
    RealPoint p0, p1, p2, p3;
};

inline constexpr std::int32_t kMaxPathSegments = 1 << 20;

class PathSuite {
public:
    static constexpr const char* kName = "Path Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~PathSuite() = default;

    virtual ErrCode GetPathSegmentCount(ArtHandle path, std::int32_t* count) = 0;
    // Grows with copies of the last anchor (or the origin) or shrinks from the end;
    // 0..kMaxPathSegments.
    virtual ErrCode SetPathSegmentCount(ArtHandle path, std::int32_t count) = 0;
    virtual ErrCode GetPathSegments(ArtHandle path, std::int32_t first, std::int32_t count, PathSegment* segments) = 0;
    virtual ErrCode SetPathSegments(ArtHandle path, std::int32_t first, std::int32_t count,
                                    const PathSegment* segments) = 0;
    virtual ErrCode GetPathClosed(ArtHandle path, bool* closed) = 0;
    virtual ErrCode SetPathClosed(ArtHandle path, bool closed) = 0;
    // The curve from anchor `index` to the next one (to anchor 0 for the closing segment
    // of a closed path): anchor, its out control, the next anchor's in control, the next anchor.
    virtual ErrCode GetPathBezier(ArtHandle path, std::int32_t index, Bezier* bezier) = 0;
};

// ---------------------------------------------------------------------------------------------
// Path styles

// A document colour; every value is a fraction from 0 to 1.
enum class ColourKind : std::int32_t {
    Gray = 0,        // `gray` as ink: 0 white, 1 black
    FourColour = 1,  // process cyan, magenta, yellow, black
    Rgb = 5,
};

struct Colour {
    ColourKind kind = ColourKind::Gray;
    float gray = 0;
    float cyan = 0, magenta = 0, yellow = 0, black = 0;
    float red = 0, green = 0, blue = 0;
};

enum LineCap : std::int32_t { kButtCap = 0, kRoundCap = 1, kProjectingCap = 2 };
enum LineJoin : std::int32_t { kMiterJoin = 0, kRoundJoin = 1, kBevelJoin = 2 };

struct FillStyle {
    Colour colour;
    bool overprint = false;
};

inline constexpr std::int32_t kMaxDashes = 6;

struct DashStyle {
    float offset = 0;
    std::int32_t count = 0;  // 0: solid
    float lengths[kMaxDashes] = {};
};

struct StrokeStyle {
    Colour colour;
    bool overprint = false;
    float width = 0;
    DashStyle dash;
    std::int32_t cap = kButtCap;
    std::int32_t join = kMiterJoin;
    float miterLimit = 0;
};

struct PathStyle {
    bool fillPaint = false;
    FillStyle fill;
    bool strokePaint = false;
    StrokeStyle stroke;
    bool clip = false;
    bool lockClip = false;
    bool evenOdd = false;  // false: non-zero winding
    float resolution = 0;
};

class PathStyleSuite {
public:
    static constexpr const char* kName = "Path Style Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~PathStyleSuite() = default;

    virtual ErrCode GetPathStyle(ArtHandle path, PathStyle* style) = 0;
    virtual ErrCode SetPathStyle(ArtHandle path, const PathStyle& style) = 0;
};

// ---------------------------------------------------------------------------------------------
// Tags: named values carried by art

inline constexpr const char* kTagTypeString = "string";

class TagSuite {
public:
    static constexpr const char* kName = "Tag Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~TagSuite() = default;

    // Only the type kTagTypeString exists.
    virtual ErrCode SetTag(ArtHandle art, const char* name, const char* type, const char* value) = 0;
    // kNotFoundErr when the art bears no such tag; `value` may be null to test presence only.
    virtual ErrCode GetTag(ArtHandle art, const char* name, char* value, std::size_t size) = 0;
    virtual ErrCode RemoveTag(ArtHandle art, const char* name) = 0;
};

// ---------------------------------------------------------------------------------------------
// Layers. Layer 0 is the topmost.

class LayerSuite {
public:
    static constexpr const char* kName = "Layer Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~LayerSuite() = default;

    virtual ErrCode CountLayers(std::int32_t* count) = 0;
    virtual ErrCode GetNthLayer(std::int32_t index, LayerHandle* layer) = 0;
    virtual ErrCode GetCurrentLayer(LayerHandle* layer) = 0;
    virtual ErrCode SetCurrentLayer(LayerHandle layer) = 0;
    // Inserts a new layer above or below `prep`; with a null `prep` and Above, above all.
    virtual ErrCode InsertLayer(LayerHandle prep, PaintOrder order, LayerHandle* layer) = 0;

    virtual ErrCode GetLayerTitle(LayerHandle layer, char* title, std::size_t size) = 0;
    virtual ErrCode SetLayerTitle(LayerHandle layer, const char* title) = 0;
    // A layer that is not editable is locked: nothing on it can be hit or added by the user.
    virtual ErrCode GetLayerEditable(LayerHandle layer, bool* editable) = 0;
    virtual ErrCode SetLayerEditable(LayerHandle layer, bool editable) = 0;
    virtual ErrCode GetLayerVisible(LayerHandle layer, bool* visible) = 0;
    virtual ErrCode SetLayerVisible(LayerHandle layer, bool visible) = 0;
    // The colour the host marks the layer's selections with.
    virtual ErrCode GetLayerColour(LayerHandle layer, RGBColour16* colour) = 0;
    virtual ErrCode SetLayerColour(LayerHandle layer, const RGBColour16& colour) = 0;
};

// ---------------------------------------------------------------------------------------------
// Hit testing

// Request bits: what may be hit.
enum HitRequest : std::int32_t {
    kHitRequestAnchors = 1 << 0,
    kHitRequestSegments = 1 << 1,
    kHitRequestFills = 1 << 2,
    kHitRequestTexts = 1 << 3,
};

enum HitType : std::int32_t {
    kHitNothing = 0,
    kHitAnchor = 1,   // `point` is the anchor itself, `segmentIndex` its index
    kHitSegment = 3,  // `segmentIndex`, `t` and the nearest `point` on the curve
    kHitFill = 4,     // inside a filled path; `point` is the cursor
    kHitText = 5,     // inside a text's bounds; `point` is the text's anchor
};

struct HitData {
    bool hit = false;  // an object was hit
    std::int32_t type = kHitNothing;
    ArtHandle object = nullptr;  // the path or text hit
    std::int32_t segmentIndex = -1;
    float t = 0;      // curve parameter on the segment, 0..1
    RealPoint point;  // see HitType; the cursor when nothing was hit
};

class HitTestSuite {
public:
    static constexpr const char* kName = "Hit Test Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~HitTestSuite() = default;

    // The topmost art within `tolerance` points of `point` that is not locked, on a visible and
    // editable layer; `scope` limits the search to one art and what it contains (null: the whole
    // document). Within one path an anchor wins over a segment, a segment over a fill.
    virtual ErrCode HitTest(ArtHandle scope, const RealPoint& point, float tolerance, std::int32_t request,
                            HitData* hit) = 0;
};

// ---------------------------------------------------------------------------------------------
// Document and views

enum DocumentColourModel : std::int32_t {
    kDocumentGray = 0,
    kDocumentRgb = 1,
    kDocumentCmyk = 2,
};

class DocumentSuite {
public:
    static constexpr const char* kName = "Document Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~DocumentSuite() = default;

    // kNoDocumentErr when no document is open.
    virtual ErrCode GetDocumentColourModel(std::int32_t* model) = 0;
    virtual ErrCode SetDocumentColourModel(std::int32_t model) = 0;
};

inline constexpr float kMinZoom = 1.0f / 32;
inline constexpr float kMaxZoom = 64.0f;

class ViewSuite {
public:
    static constexpr const char* kName = "View Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~ViewSuite() = default;

    virtual ErrCode GetFirstView(ViewHandle* view) = 0;
    virtual ErrCode GetViewZoom(ViewHandle view, float* zoom) = 0;
    // Held to kMinZoom..kMaxZoom about the view's centre; setting it asks for a redraw.
    virtual ErrCode SetViewZoom(ViewHandle view, float zoom) = 0;
    // The view's size in pixels, with top and left at 0.
    virtual ErrCode GetViewBounds(ViewHandle view, PixelRect* bounds) = 0;
    virtual ErrCode ArtworkPointToViewPoint(ViewHandle view, const RealPoint& artwork, PixelPoint* pixel) = 0;
    virtual ErrCode ViewPointToArtworkPoint(ViewHandle view, const PixelPoint& pixel, RealPoint* artwork) = 0;
};

// ---------------------------------------------------------------------------------------------
// Texts

enum TextOrientation : std::int32_t { kHorizontalText = 0, kVerticalText = 1 };

class TextFrameSuite {
public:
    static constexpr const char* kName = "Text Frame Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~TextFrameSuite() = default;

    // An empty point text; the anchor is the origin of its baseline.
    virtual ErrCode NewPointText(PaintOrder order, ArtHandle prep, std::int32_t orientation, const RealPoint& anchor,
                                 ArtHandle* text) = 0;
    virtual ErrCode GetTextAnchor(ArtHandle text, RealPoint* anchor) = 0;
    virtual ErrCode GetTextMatrix(ArtHandle text, RealMatrix* matrix) = 0;
};

// A span of a text's characters (code points), start <= end.
struct TextRange {
    ArtHandle text = nullptr;
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// Which fields of CharFeatures are set; fields not set are left as they are.
enum CharFeature : std::uint32_t {
    kCharFont = 1u << 0,
    kCharSize = 1u << 1,
    kCharTracking = 1u << 2,
    kCharBaselineShift = 1u << 3,
    kCharFill = 1u << 4,
};

struct CharFeatures {
    std::uint32_t set = 0;
    std::int32_t font = 0;    // index in the host's font list
    float size = 12;          // points
    float tracking = 0;       // thousandths of an em added after each character
    float baselineShift = 0;  // points, upwards
    bool fillPaint = true;
    Colour fill;
};

enum Justification : std::int32_t { kJustifyLeft = 0, kJustifyRight = 1, kJustifyCentre = 2 };

enum ParaFeature : std::uint32_t {
    kParaJustification = 1u << 0,
    kParaStartIndent = 1u << 1,
    kParaFirstLineIndent = 1u << 2,
    kParaLeading = 1u << 3,  // autoLeading and leading
};

struct ParaFeatures {
    std::uint32_t set = 0;
    std::int32_t justification = kJustifyLeft;
    float startIndent = 0;
    float firstLineIndent = 0;
    bool autoLeading = true;  // leading 120 % of the size
    float leading = 0;        // points, when not automatic
};

// Features applied to the empty range of an empty text become those of the text inserted next.
class TextRangeSuite {
public:
    static constexpr const char* kName = "Text Range Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~TextRangeSuite() = default;

    // The whole text.
    virtual ErrCode GetTextRange(ArtHandle text, TextRange* range) = 0;
    virtual ErrCode GetContents(const TextRange& range, char* contents, std::size_t size) = 0;
    virtual ErrCode RemoveText(const TextRange& range) = 0;
    // Inserts at the end of the range; the new characters take the features there.
    virtual ErrCode InsertAfter(const TextRange& range, const char* text) = 0;
    virtual ErrCode InsertBefore(const TextRange& range, const char* text) = 0;
    virtual ErrCode SetCharFeatures(const TextRange& range, const CharFeatures& features) = 0;
    // The features of the range's first character (of the insertion point when empty).
    virtual ErrCode GetCharFeatures(const TextRange& range, CharFeatures* features) = 0;
    // A point text has one paragraph.
    virtual ErrCode SetParaFeatures(const TextRange& range, const ParaFeatures& features) = 0;
    virtual ErrCode GetParaFeatures(const TextRange& range, ParaFeatures* features) = 0;
};

// The installed fonts, in a stable order (by full name).
class FontListSuite {
public:
    static constexpr const char* kName = "Font List Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~FontListSuite() = default;

    virtual ErrCode CountFonts(std::int32_t* count) = 0;
    // The full name, such as "DejaVu Sans Bold".
    virtual ErrCode GetFontName(std::int32_t index, char* name, std::size_t size) = 0;
    virtual ErrCode GetFontPostScriptName(std::int32_t index, char* name, std::size_t size) = 0;
    // By full name or PostScript name.
    virtual ErrCode FindFont(const char* name, std::int32_t* index) = 0;
};

// ---------------------------------------------------------------------------------------------
// Transforms

enum TransformOption : std::uint32_t {
    kTransformScaleStrokes = 1u << 0,  // also scale stroke widths (off: widths stay as they are)
};

class TransformSuite {
public:
    static constexpr const char* kName = "Transform Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~TransformSuite() = default;

    virtual ErrCode TransformArt(ArtHandle art, const RealMatrix& matrix, std::uint32_t options) = 0;
};

// ---------------------------------------------------------------------------------------------
// Annotators: plug-ins that draw transient marks over a view

class AnnotatorSuite {
public:
    static constexpr const char* kName = "Annotator Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~AnnotatorSuite() = default;

    virtual ErrCode AddAnnotator(PluginRef plugin, const char* name, AnnotatorHandle* annotator) = 0;
    // Only active annotators receive "AI Annotation" / "AI Draw".
    virtual ErrCode SetAnnotatorActive(AnnotatorHandle annotator, bool active) = 0;
    virtual ErrCode GetAnnotatorActive(AnnotatorHandle annotator, bool* active) = 0;
    virtual ErrCode InvalidateView(ViewHandle view) = 0;
};

// Drawing in view pixels during "AI Draw".
class AnnotationDrawerSuite {
public:
    static constexpr const char* kName = "Annotation Drawer Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~AnnotationDrawerSuite() = default;

    virtual ErrCode SetColour(AnnotationDrawer drawer, const RGBColour16& colour) = 0;
    virtual ErrCode SetLineWidth(AnnotationDrawer drawer, float width) = 0;
    virtual ErrCode DrawLine(AnnotationDrawer drawer, const PixelPoint& from, const PixelPoint& to) = 0;
    virtual ErrCode DrawRect(AnnotationDrawer drawer, const PixelRect& rect, bool fill) = 0;
    // A chain of cubic curves: the start point, then three points per curve (two controls
    // and the end), so `count` is 1 + 3·curves.
    virtual ErrCode DrawBeziers(AnnotationDrawer drawer, const PixelPoint* points, std::int32_t count, bool fill) = 0;
    virtual ErrCode SetDefaultFont(AnnotationDrawer drawer) = 0;
    virtual ErrCode DrawText(AnnotationDrawer drawer, const PixelRect& box, const char* text) = 0;
};

// ---------------------------------------------------------------------------------------------
// Smart guides

class CursorSnapSuite {
public:
    static constexpr const char* kName = "Cursor Snap Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~CursorSnapSuite() = default;

    virtual ErrCode UseSmartGuides(ViewHandle view, bool* on) = 0;
};

// ---------------------------------------------------------------------------------------------
// Preferences: entries by prefix and key, of four kinds. A null or empty prefix names the
// host's own preferences. A read of a missing entry, or of an entry of another kind, answers
// kNotFoundErr or kWrongKindErr and leaves *value as it was.

class PreferenceSuite {
public:
    static constexpr const char* kName = "Preference Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~PreferenceSuite() = default;

    virtual ErrCode GetBooleanPreference(const char* prefix, const char* key, bool* value) = 0;
    virtual ErrCode PutBooleanPreference(const char* prefix, const char* key, bool value) = 0;
    virtual ErrCode GetIntegerPreference(const char* prefix, const char* key, std::int32_t* value) = 0;
    virtual ErrCode PutIntegerPreference(const char* prefix, const char* key, std::int32_t value) = 0;
    virtual ErrCode GetRealPreference(const char* prefix, const char* key, double* value) = 0;
    virtual ErrCode PutRealPreference(const char* prefix, const char* key, double value) = 0;
    virtual ErrCode GetStringPreference(const char* prefix, const char* key, char* value, std::size_t size) = 0;
    virtual ErrCode PutStringPreference(const char* prefix, const char* key, const char* value) = 0;
};

}  // namespace host
