// The vector document: layers, the art tree (groups, paths, point texts), views, hit testing, and
// snapshots of its content that a restore brings back.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <deque>
#include <vector>

#include "document/SpatialIndex.h"
#include "host/Suites.h"
#include "text/TextLayout.h"

namespace emu {

class Document;
class DocumentSnapshot;
struct ArtRecord;
struct Layer;
struct LayerRecord;

// One run of characters sharing their features.
struct TextRun {
    std::u32string chars;
    TextStyle style;
    bool fillPaint = true;
    host::Colour fill;      // black by default (gray ink 1)
    float fillOpacity = 1;  // 0..1
};

// A horizontal point text: one line of runs about an anchor.
struct TextFrame {
    host::RealMatrix matrix;    // local text space to document; (tx, ty) is the anchor
    std::vector<TextRun> runs;  // never empty: an empty text keeps one empty run for its features
    host::ParaFeatures paragraph;
    // The line's measure, kept until the text changes (Document::TextChanged).
    mutable bool measured = false;
    mutable LineMetrics metrics;
};

// What a text may hold: true when no character of the characters of `pieces`, read one piece
// after another, carries more than kMaxCombiningMarks combining marks (MarkCount, TextLayout.h).
// Every path that sets a text's characters refuses those that fail; no pieces hold nothing.
bool MarksWithinLimit(std::span<const std::u32string_view> pieces);
bool MarksWithinLimit(const TextFrame& text);

// A text's runs as the layout takes them; `utf8` holds the characters the spans point into.
struct TextSpans {
    std::vector<std::string> utf8;
    std::vector<TextSpan> spans;
};
TextSpans SpansOf(const TextFrame& text);

// Where a line of `width` starts, in text space, for the paragraph's justification about the anchor.
float LineStart(const TextFrame& text, float width);

// An art's tags by name. Most art has none, so the map is made with the first tag and let go
// with the last; until then every lookup finds nothing and iteration is empty.
class ArtTags {
public:
    using Map = std::map<std::string, std::string>;

    ArtTags() = default;
    ArtTags(ArtTags&&) noexcept = default;
    ArtTags& operator=(ArtTags&&) noexcept = default;
    ArtTags& operator=(Map tags) {
        map_ = tags.empty() ? nullptr : std::make_unique<Map>(std::move(tags));
        return *this;
    }

    std::string& operator[](const std::string& name) {
        if (!map_) map_ = std::make_unique<Map>();
        return (*map_)[name];
    }
    Map::iterator find(const std::string& name) { return map_ ? map_->find(name) : None().end(); }
    Map::const_iterator find(const std::string& name) const { return map_ ? map_->find(name) : None().end(); }
    Map::iterator begin() { return (map_ ? *map_ : None()).begin(); }
    Map::iterator end() { return (map_ ? *map_ : None()).end(); }
    Map::const_iterator begin() const { return (map_ ? *map_ : None()).begin(); }
    Map::const_iterator end() const { return (map_ ? *map_ : None()).end(); }
    // The number of tags removed: 0 or 1.
    std::size_t erase(const std::string& name) {
        const std::size_t removed = map_ ? map_->erase(name) : 0;
        if (map_ && map_->empty()) map_.reset();
        return removed;
    }
    bool contains(const std::string& name) const { return map_ && map_->contains(name); }
    bool empty() const { return !map_; }
    operator const Map&() const { return map_ ? *map_ : None(); }
    bool operator==(const ArtTags& other) const {
        return static_cast<const Map&>(*this) == static_cast<const Map&>(other);
    }

private:
    // The empty map that art without tags shows; nothing is ever put into it.
    static Map& None() {
        static Map none;
        return none;
    }
    std::unique_ptr<Map> map_;  // null: no tags; never empty
};

// One stop of a gradient.
struct GradientStop {
    float offset = 0;       // 0..1, never below the stop before
    std::uint32_t rgb = 0;  // 0xRRGGBB
    float opacity = 1;      // 0..1
};

// A gradient paint as a file gave it, after its references were followed. Never changed once
// made: every path painted with it shares it.
struct Gradient {
    enum class Kind : std::uint8_t { Linear, Radial };
    enum class Spread : std::uint8_t { Pad, Reflect, Repeat };
    Kind kind = Kind::Linear;
    Spread spread = Spread::Pad;
    // True: coordinates are fractions of the painted art's box (page space, y down); false: page
    // points, y down from the top (SVG user space under the page's own view box).
    bool boundingBox = true;
    float x1 = 0, y1 = 0, x2 = 1, y2 = 0;                        // linear: the vector
    float cx = 0.5f, cy = 0.5f, r = 0.5f, fx = 0.5f, fy = 0.5f;  // radial: the circle and the focus
    host::RealMatrix matrix;                                     // gradient space to the box or the page
    std::vector<GradientStop> stops;                             // none: paints nothing
    std::string fileId;                                          // the id it had in its file; empty when none
};

// What a path's paint holds beyond host::PathStyle. Never changed once made, so paths painted
// alike share one.
struct PathPaint {
    float fillOpacity = 1, strokeOpacity = 1;  // 0..1
    // Null: the style's colour. Else the style paints (fillPaint, strokePaint) and its colour is
    // the gradient's first stop, which is what a plug-in sees.
    std::shared_ptr<const Gradient> fill, stroke;
    // The whole dash array when it is longer than kMaxDashes (the style holds its first
    // kMaxDashes); empty otherwise.
    std::vector<float> dashes;
    // The user space a file drew the path in, kept where drawing depends on it: a stroke under a
    // map that is not a similarity, a paint it refers to but the document does not model (whose
    // content lies in that space). The map from that space to page points (y down), invertible;
    // the stroke is drawn in it, the style's width and dashes being the stroke's own there times
    // StrokeScale (so a plug-in sees one width); the geometry stays in page space. Null: the
    // path is drawn in page space.
    std::optional<host::RealMatrix> userSpace;
    // A paint the document does not model (a pattern, a gradient it could not follow): the id the
    // file's fill or stroke referred to, written back as url(#id) before the style's paint, which
    // stands in for it (its fallback). Empty when none.
    std::string fillRef, strokeRef;

    bool Plain() const {
        return fillOpacity == 1 && strokeOpacity == 1 && !fill && !stroke && dashes.empty() && !userSpace &&
               fillRef.empty() && strokeRef.empty();
    }
};

// An element's attributes as its file had them, in order, in one block of text (each name and
// value ended by a NUL): what a file's every element keeps costs one allocation. Iterating gives
// (name, value) pairs.
class AttributeList {
public:
    using Pair = std::pair<std::string_view, std::string_view>;
    class Iterator {
    public:
        Iterator(const std::string* text, std::size_t at) : text_(text), at_(at) {}
        Pair operator*() const {
            const std::size_t valueAt = text_->find('\0', at_) + 1;
            return {std::string_view(*text_).substr(at_, valueAt - 1 - at_),
                    std::string_view(*text_).substr(valueAt, text_->find('\0', valueAt) - valueAt)};
        }
        Iterator& operator++() {
            at_ = text_->find('\0', text_->find('\0', at_) + 1) + 1;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        const std::string* text_;
        std::size_t at_;
    };

    // Names and values must hold no NUL (XML's cannot).
    void Add(std::string_view name, std::string_view value) {
        text_.append(name).append(1, '\0').append(value).append(1, '\0');
    }
    bool empty() const { return text_.empty(); }
    Iterator begin() const { return {&text_, 0}; }
    Iterator end() const { return {&text_, text_.size()}; }
    bool operator==(const AttributeList& other) const = default;

private:
    std::string text_;
};

// What an art keeps of the file it was read from that the document does not model, written back
// as it was when saved.
struct ArtKept {
    // Opaque art: the element as it stood in the file, its whole subtree (XML text); empty otherwise.
    std::string xml;
    // Art read from an element (opaque or not): the map from the user space the element was placed
    // in (its parent's) to SVG points (y down), as SVG's matrix(a b c d e f).
    double ctm[6] = {1, 0, 0, 1, 0, 0};
    // Art read from an element: the element's own transform attribute (identity when it had none),
    // which maps the element's user space into the one `ctm` maps; so ctm times transform is the
    // map from the user space its coordinates and its references (clip paths, masks, markers,
    // filters) are in to SVG points. Opaque art's is within `xml`, and identity here.
    double transform[6] = {1, 0, 0, 1, 0, 0};
    // Art read from an element: the attributes the reader does not understand, in file order.
    std::vector<std::pair<std::string, std::string>> attributes;

    // Art read from an element, as the file had it, so that what a session does not change is
    // written back as it was: the element's name ("path", "rect", "text", "g"; empty for a layer
    // the reader made for art outside layers), all its attributes in file order, and for elements
    // whose content the document does not hold apart (shapes, texts) that content as XML text.
    std::string element;
    AttributeList source;
    std::string content;
    // What the document held of the art right after reading, in three parts (ArtFingerprint in
    // io/svg): its geometry, its paint and style, and the rest (name, tags, lock, opacity, id).
    std::uint64_t geometry = 0, paint = 0, meta = 0;
    // Opaque art that stood at the root of the file, outside layers: written back there.
    bool atRoot = false;
    // Art whose paint the document does not model (a text stroked, or filled with a gradient or
    // pattern): drawn through librsvg, as it is written.
    bool paintedApart = false;
};

// What a document read from a file keeps of the file's outermost element, so that saving writes
// the file back in its own user space: its attributes as they were, and the map from its user
// space to SVG points.
struct FileRoot {
    std::vector<std::pair<std::string, std::string>> attributes;  // in file order
    double ctm[6] = {1, 0, 0, 1, 0, 0};  // user units (after the root's own transform) to SVG points, y down
    float width = 0, height = 0;         // the page as read: a page changed since is written anew
    bool styleSheets = false;            // <style> sheets style its elements (they are kept as they were)
};

// The name of the element opaque art holds (with its prefix, if any); empty when it holds none.
inline std::string_view ElementName(const ArtKept& kept) {
    const std::string_view xml = kept.xml;
    if (!xml.starts_with('<')) return {};
    const std::size_t end = xml.find_first_of(" \t\r\n/>", 1);
    return xml.substr(1, (end == std::string_view::npos ? xml.size() : end) - 1);
}

// True for the kinds that hold children: groups and compound paths (which hold paths only).
constexpr bool HoldsArt(host::ArtKind kind) {
    return kind == host::ArtKind::Group || kind == host::ArtKind::CompoundPath;
}

// One object of the art tree. The fields are laid out for size: a document may hold a million.
struct Art {
    std::uint64_t id = 0;
    Layer* layer = nullptr;
    Art* parent = nullptr;
    Art* top = nullptr;     // first child, the topmost
    Art* bottom = nullptr;  // last child
    Art* above = nullptr;   // prior sibling
    Art* below = nullptr;   // next sibling
    double order = 0;       // grows upwards among siblings
    host::ArtKind kind = host::ArtKind::Unknown;

    bool named = false;
    bool locked = false;
    bool closed = false;         // paths
    mutable bool stale = false;  // the document's: changed since the hit-test index took its boxes
    // The document's: the art's place in paint order within its layer (smaller above;
    // OrderLabels.h), valid while its layer's are (Layer::artRanked); its slot in the hit-test
    // index (indexSlot, below) carries it.
    mutable std::uint64_t paintRank = 0;
    std::string name;
    // The `id` the art had in the SVG file it was read from, written back when saved; empty when
    // none. A layer's is its group's.
    std::string fileId;
    ArtTags tags;

    // Paths; a compound path's `style` is its children's, which all share it.
    std::vector<host::PathSegment> segments;
    host::PathStyle style;
    // Any art: the art composited as a whole at this alpha (0..1).
    float opacity = 1;
    // The document's: the art's slot in the hit-test index (here, where it costs no room).
    mutable SpatialIndex::Slot indexSlot = SpatialIndex::kNoSlot;
    // Paths: opacities, gradients and long dashes; null for plain paint.
    std::shared_ptr<const PathPaint> paint;

    // Point texts.
    std::unique_ptr<TextFrame> text;
    // Opaque art (kind Unknown) and art read with attributes kept from its file or in a user space
    // other than the page's; null: nothing kept (new art, or art read in the page's user space).
    // Never changed once the art is made: undo records share it.
    std::shared_ptr<const ArtKept> kept;
};

// True when `path` is one subpath of a compound path.
inline bool InCompound(const Art& path) {
    return path.parent != nullptr && path.parent->kind == host::ArtKind::CompoundPath;
}

struct Layer {
    std::uint64_t id = 0;
    std::string title;
    bool editable = true;
    bool visible = true;
    host::RGBColour16 colour{0x4F4F, 0x8080, 0xFFFF};
    Art* group = nullptr;  // the top-level group
    // The document's: the layer's place among the layers in paint order (smaller above), the
    // order of its tier in the hit-test index; and whether its art's paint ranks are numbered.
    mutable std::uint64_t paintRank = 0;
    mutable bool artRanked = false;
};

struct View {
    std::uint64_t id = 0;
    float zoom = 1;
    host::RealPoint centre;  // the document point at the middle of the view
    std::int32_t width = 1024;
    std::int32_t height = 768;
};

// A point of a view in pixels, unrounded (y grows downwards).
struct ViewPixel {
    double h = 0;
    double v = 0;
};

// The view's mapping: its centre lies at the middle of its pixels, `zoom` pixels a point, y
// turned downwards. One the inverse of the other.
ViewPixel ArtworkToView(const View& view, host::RealPoint artwork);
host::RealPoint ViewToArtwork(const View& view, ViewPixel pixel);

// A document's layers, top first; one added on top moves none of the others.
using LayerStack = std::deque<std::unique_ptr<Layer>>;

class Document {
public:
    Document(const TextLayout& layout, std::int32_t colourModel, float width, float height);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Handles. Ids are never reused, so a handle of disposed art, or of another document,
    // finds nothing.
    Art* FindArt(host::ArtHandle handle) const;
    Layer* FindLayer(host::LayerHandle handle) const;
    View* FindView(host::ViewHandle handle) const;
    static host::ArtHandle Handle(const Art* art);
    static host::LayerHandle Handle(const Layer* layer);
    static host::ViewHandle Handle(const View* view);

    // Structure. A new path inside a compound path takes the compound's style and paint.
    Art* NewArt(host::ArtKind kind, host::PaintOrder order, Art* prep);  // null when misplaced
    // Opaque art holding `kept` on top inside the group `parent`; null when `parent` is no group.
    Art* NewOpaqueArt(Art* parent, std::unique_ptr<ArtKept> kept);
    void Dispose(Art* art);
    Layer* InsertLayer(Layer* prep, host::PaintOrder order);  // null when misplaced
    void RemoveLayer(Layer* layer);                           // with its art; the last layer stays
    // Puts `layer` at `index` among the layers (0 the top), the others keeping their order; false,
    // changing nothing, for a layer not of this document or an index past the last.
    bool MoveLayer(Layer* layer, std::size_t index);
    const LayerStack& Layers() const { return layers_; }
    Layer* CurrentLayer() const { return current_; }
    void SetCurrentLayer(Layer* layer) { current_ = layer; }
    std::int32_t LayerIndex(const Layer* layer) const;  // 0 for the top; -1 when not found

    // Changes that keep the hit-test index and cached bounds right.
    void SetSegments(Art& path, std::vector<host::PathSegment> segments);
    void SegmentsChanged(Art& path);  // after editing path.segments in place
    void SetClosed(Art& path, bool closed);
    void TextChanged(Art& text);
    // A path's style; on a compound path or one of its children, the compound's and every child's.
    void SetStyle(Art& path, const host::PathStyle& style);
    // With its strokes scaled, the user spaces the paths keep follow (FollowUserSpaces).
    void Transform(Art& art, const host::RealMatrix& matrix, bool scaleStrokes);

    // Geometry.
    host::RealRect Bounds(const Art& art) const;  // all zero for empty art
    bool Bezier(const Art& path, std::int32_t index, host::Bezier* bezier) const;
    std::int32_t BezierCount(const Art& path) const;
    std::string Contents(const TextFrame& text) const;
    LineMetrics Measure(const TextFrame& text) const;

    // HitTestSuite::HitTest: `request` is a host::HitRequest code (0: every kind), a null `scope`
    // the whole document; a bad tolerance or point hits nothing.
    host::HitData HitTest(const Art* scope, host::RealPoint point, float tolerance, std::int32_t request) const;

    // True when the art or a group that holds it is locked, or its layer is hidden or locked.
    bool IsShielded(const Art& art) const;

    // Snapshots (DocumentSnapshot.h; DocumentSnapshot.cpp). What the document holds now: its
    // fields, layers and art with their ids, not its views. It shares with the snapshot taken or
    // restored last every layer and top-level art unchanged since, so that its cost is what
    // changed (the first one copies everything).
    std::shared_ptr<const DocumentSnapshot> TakeSnapshot();
    // Makes the document hold what `snapshot`, one of its own, holds: its art and layers keep the
    // snapshot's ids, so that handles of them find them again and handles of art it lacks find
    // nothing; new art still gets fresh ids. Layers and top-level art the snapshot shares with
    // the document's state are left alone. False, changing nothing, for a null snapshot or one
    // of another document.
    bool Restore(const std::shared_ptr<const DocumentSnapshot>& snapshot);
    // The snapshot taken or restored last; null before the first.
    const std::shared_ptr<const DocumentSnapshot>& LastSnapshot() const { return base_; }
    // False when nothing changed since the snapshot taken or restored last; true before the first
    // and after a change that may have left the content as it was.
    bool ChangedSinceSnapshot() const;
    // Notes that `art` or what it holds changed, for the next snapshot (for a layer's group, its
    // own fields: what it holds is noted by touching that art). Document's own changes note
    // theirs; whoever writes an Art's fields directly calls it (layers' and the document's own
    // fields are compared instead). Nothing is noted before the first snapshot.
    // `seen` false: the change draws nothing differently (a name, a lock, a tag), so it is not
    // among the changed art front ends draw again (TakeChangedTops).
    void Touch(const Art& art, bool seen = true);
    // The ids of the top-level art (right inside a layer) touched in ways that are seen since the
    // last call, each once, so that a front end draws again what they painted (art restored by
    // Restore is not told). *all
    // is set, with no ids, when more than kMaxChangedTops were touched.
    static constexpr std::size_t kMaxChangedTops = 4096;
    std::vector<std::uint64_t> TakeChangedTops(bool* all);
    // The document's number in its snapshots, unique in the process.
    std::uint64_t Serial() const { return serial_; }

    std::int32_t colourModel;
    // The namespace declarations (xmlns:prefix, URI) of the file's root that opaque art and kept
    // attributes may use, in file order; empty when none.
    std::vector<std::pair<std::string, std::string>> fileNamespaces;
    // The file's root, for a document read from a file; null for a new document. Never changes.
    std::shared_ptr<const FileRoot> fileRoot;
    float width;
    float height;
    View& FirstView() { return *views_.front(); }
    const TextLayout& Layout() const { return layout_; }

private:
    host::RealRect UnionBounds(const Art& art) const;  // inverted (left > right) when empty
    void Link(Art* art, host::PaintOrder order, Art* prep);
    void Unlink(Art* art);
    void Renumber(Art* parent);
    // Transform's geometry, strokes and texts.
    void Move(Art& art, const host::RealMatrix& matrix, bool scaleStrokes);
    // Notes that the art's boxes changed; the index takes them at the next hit test, so a run of
    // edits to one path (count, segments, transform) is indexed once.
    void Index(const Art& art);
    void IndexStale() const;
    void IndexNow(const Art& art) const;
    // When the ranks are stale: numbers the layers' ranks in their order, and the art's of each
    // layer whose art is not numbered; O(layers) and the art numbered.
    void Ranks() const;
    // Ranks for `art`, just placed in the tree, and what it holds, between those of the art before
    // and after them in its layer's paint order (some neighbours may be numbered again, keeping
    // their order); what of it the index held goes in again at its new rank. Nothing for a layer
    // whose art is not numbered.
    void RankBetween(const Art& art);
    // Ranks for the layer at `index`, just placed among the layers.
    void RankLayer(std::size_t index);
    void Forget(Art* art);

    // A new art in the store, with a fresh id; its handle finds it.
    Art* Make(host::ArtKind kind);
    // A blank art from the store, without an id and unknown to the handles.
    Art* Allot();

    // Restoring (DocumentSnapshot.cpp). The top-level art of `layer` made what `to` holds, from
    // what `from`, the layer's state, holds.
    void RestoreTops(Layer& layer, const LayerRecord& from, const LayerRecord& to, std::vector<Art*>* made);
    // Art of `record`, its id and all it holds, placed in `parent` right below `upper` (on top
    // when null) at `order`, and noted for the hit-test index, not ranked; the art made are added
    // to *made.
    Art* Rebuild(const ArtRecord& record, Art* parent, Art* upper, double order, std::vector<Art*>* made);
    // A layer of the record, art and all, not yet among the layers.
    std::unique_ptr<Layer> RebuildLayer(const LayerRecord& record, std::vector<Art*>* made);
    // Takes away `art` (top-level art or a layer's group) and all it holds, noting nothing.
    void Discard(Art* art);
    // Gives handles to the art made; their ids are none of the live art's.
    void Readmit(const std::vector<Art*>& made);
    // The layer's record as it is now, from `base` (its record in the last snapshot, or null)
    // and its art touched since, sharing what has not changed; null when it is `base` itself.
    // The art records it makes are counted in *madeArts.
    struct TouchedArt {
        std::uint64_t id = 0;
        double order = 0;  // when first touched
    };
    std::shared_ptr<const LayerRecord> RecordLayer(const Layer& layer, const LayerRecord* base,
                                                   const std::vector<TouchedArt>& touched, std::size_t* madeArts) const;

    // Art lives in chunks of kArtsPerChunk, its slot used again once disposed; its handle is
    // looked up by id in `handles_`, ascending because ids only grow (a disposed art's entry is
    // null until the table is compacted).
    static constexpr std::size_t kArtsPerChunk = 256;
    struct ArtHandleEntry {
        std::uint64_t id;
        Art* art;
    };
    const TextLayout& layout_;
    std::vector<std::unique_ptr<Art[]>> chunks_;
    std::size_t usedInChunk_ = kArtsPerChunk;  // of the last chunk
    std::vector<Art*> freeArts_;
    std::vector<ArtHandleEntry> handles_;
    std::size_t disposedHandles_ = 0;
    LayerStack layers_;  // top first
    std::vector<std::unique_ptr<View>> views_;
    Layer* current_ = nullptr;
    mutable SpatialIndex index_;
    // Art whose `stale` was set since the last hit test; a slot may come twice or be free again.
    mutable std::vector<const Art*> stale_;
    // Layers were put back in another order, or made afresh without their art's ranks, since the
    // ranks were numbered. Taking art or layers away keeps the order of the rest.
    mutable bool ranksStale_ = true;

    // Snapshots: the last taken or restored (null before the first), and what changed since: the
    // top-level art and layers' groups touched, by id, with their order then and their layer's
    // id; the layers whose top-level art were numbered again.
    struct Touched {
        double order = 0;
        std::uint64_t layer = 0;
    };
    const std::uint64_t serial_;
    std::shared_ptr<const DocumentSnapshot> base_;
    std::unordered_map<std::uint64_t, Touched> touched_;
    std::unordered_set<std::uint64_t> renumbered_;
    std::uint64_t lastTouched_ = 0;  // the id touched last, whose entry is made
    // What TakeChangedTops hands out: ids touched since it was called (possibly repeated), the id
    // put last, and whether there were too many to keep.
    std::vector<std::uint64_t> changedTops_;
    std::uint64_t lastChanged_ = 0;
    bool changedOverflow_ = false;
};

}  // namespace emu
