/*
 * Keeps a document's layers, their trees of art and its views, and answers edits, measurements and
 * hit tests on them. Art sits in chunks that stay put and is found by id in a sorted table. An
 * edit that alters geometry changes the art, puts it on a list of stale art and calls Touch; the
 * spatial index takes up that list only at the next hit test. A hit test settles the paint ranks,
 * then indexes the stale art, then walks the candidates from the top. Index entries carry those
 * ranks, so linking art or moving a layer has to rank it again.
 */
#include "document/Document.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "base/Handles.h"
#include "document/Geometry.h"
#include "document/OrderLabels.h"
#include "document/TextCodec.h"
#include "document/UserSpace.h"

namespace emu {

// Artwork y grows upwards and view y downwards, hence the swapped subtraction. With the centre at
// (100, 100), zoom 2 and a view of 400 by 300, artwork (110, 120) lands on pixel (220, 110).
ViewPixel ArtworkToView(const View& view, host::RealPoint artwork) {
    return {(double(artwork.x) - view.centre.x) * view.zoom + view.width / 2.0,
            (double(view.centre.y) - artwork.y) * view.zoom + view.height / 2.0};
}

// The inverse of ArtworkToView: pixel (220, 110) in the same view gives (110, 120) again. It
// divides by the zoom, which must not be zero.
host::RealPoint ViewToArtwork(const View& view, ViewPixel pixel) {
    return {static_cast<float>(view.centre.x + (pixel.h - view.width / 2.0) / view.zoom),
            static_cast<float>(view.centre.y - (pixel.v - view.height / 2.0) / view.zoom)};
}

namespace {

// One counter serves art, layers, views and document serials alike, across all documents and
// threads. It starts at 1, and disposing of something does not give its number back.
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

host::RealPoint Apply(const host::RealMatrix& m, host::RealPoint p) {
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

// m ∘ n: n first, then m.
host::RealMatrix Concat(const host::RealMatrix& m, const host::RealMatrix& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

// Entries of the list of stale art kept between hit tests; a longer list is let go.
constexpr std::size_t kStaleKept = 1024;

// With y growing upwards a proper box has its top at or above its bottom. A single point or a flat
// line has equal sides and is not empty.
bool Empty(const host::RealRect& r) { return r.left > r.right || r.bottom > r.top; }

// Inside out, so that a union by smallest and largest sides takes the other box whole. Empty tells
// it from real bounds.
constexpr host::RealRect kNoBounds{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                   std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};

host::RealRect PointRect(host::RealPoint p) { return {p.x, p.y, p.x, p.y}; }

double Distance(host::RealPoint a, host::RealPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// `distance` from `point` and the rounding of float coordinates there (a few units in the last
// place): what lies farther is not within `distance`.
double Reach(host::RealPoint point, double distance) {
    // About 4.8e-7. At a coordinate of 1000 and a distance of 2 the slack is about 0.0005; the
    // added 1 keeps some slack at the origin. Reach only rules candidates out, and the exact
    // distance decides the rest.
    constexpr double kUlps = 4 * std::numeric_limits<float>::epsilon();
    return distance + kUlps * (std::max(std::fabs(point.x), std::fabs(point.y)) + distance + 1);
}

// True when `box` lies beyond `reach` of `point`.
bool Farther(host::RealPoint point, const host::RealRect& box, double reach) {
    // On each axis the gap is 0 while the point is within the box's span. Squares are compared, so
    // no root is needed; gaps of 3 and 4 with a reach of 5 are not farther.
    const double dx = std::max({double(box.left) - point.x, 0.0, double(point.x) - box.right});
    const double dy = std::max({double(box.bottom) - point.y, 0.0, double(point.y) - box.top});
    return dx * dx + dy * dy > reach * reach;
}

// True when the whole curve (and so its anchors) lies beyond `reach` of `point`, across its chord
// or along it. Across, the curve keeps within its fat line: the control points' distances from
// the chord's line times 3/4 when they lie on one side, 4/9 when on both; along it, within the
// control points' span.
bool BeyondHull(const host::Bezier& b, host::RealPoint point, double reach) {
    const double cx = double(b.p3.x) - b.p0.x, cy = double(b.p3.y) - b.p0.y;
    const double length = std::sqrt(cx * cx + cy * cy);
    // A curve that ends where it starts has no chord to measure from, so it can't be ruled out
    // here. Written this way round, the test also catches a length that is not a number.
    if (!(length > 0)) return false;
    const auto across = [&](host::RealPoint q) {
        return (cx * (double(q.y) - b.p0.y) - cy * (double(q.x) - b.p0.x)) / length;
    };
    const auto along = [&](host::RealPoint q) {
        return (cx * (double(q.x) - b.p0.x) + cy * (double(q.y) - b.p0.y)) / length;
    };
    const double d1 = across(b.p1), d2 = across(b.p2), at = across(point);
    // With control points 4 and 8 to one side, the curve bulges at most 6 from the chord, so a
    // reach of 1 rules out a point at 7.5. With 4 and -8 it stays between about 1.8 and -3.6.
    const double narrowing = d1 * d2 > 0 ? 3.0 / 4 : 4.0 / 9;
    if (at > narrowing * std::max({0.0, d1, d2}) + reach || at < narrowing * std::min({0.0, d1, d2}) - reach)
        return true;
    const double s1 = along(b.p1), s2 = along(b.p2), on = along(point);
    return on > std::max({length, s1, s2}) + reach || on < std::min({0.0, s1, s2}) - reach;
}

// The art after `art` in paint order from the top within the subtree of `root` (a group before
// its content, the top child first); null after the last.
const Art* NextInPaintOrder(const Art* art, const Art* root) {
    // Goes down first; without children it climbs until some art has a sibling below. The climb
    // stops at `root`, so a root's own siblings are not entered. A null `root` lets the walk run
    // to the end of the whole tree.
    if (art->top != nullptr) return art->top;
    while (art != root && art->below == nullptr) art = art->parent;
    return art == root ? nullptr : art->below;
}

// A layer's art in paint order from the top, its group first, labelled by paint rank: the order
// its indexed art's slots carry.
struct LayerArt {
    // The label functions walk this sequence by Prev and Next and write through SetLabel. The two
    // steps must stay exact opposites, or a label would be set between the wrong neighbours.
    SpatialIndex* index;
    static bool Valid(const Art* art) { return art != nullptr; }
    // The top child follows its parent; other art follows the last thing held by the sibling
    // above. In a group G holding A (with a1 and a2) and then B, the order is G, A, a1, a2, B, so
    // Prev of B is a2.
    static const Art* Prev(const Art* art) {
        if (art->parent == nullptr) return nullptr;
        if (art->above == nullptr) return art->parent;
        const Art* last = art->above;
        while (last->bottom != nullptr) last = last->bottom;
        return last;
    }
    static const Art* Next(const Art* art) { return NextInPaintOrder(art, nullptr); }
    static std::uint64_t Label(const Art* art) { return art->paintRank; }
    // The rank is kept both on the art and in its index slot, and both are written together so
    // that the walk through the index agrees with the tree.
    void SetLabel(const Art* art, std::uint64_t rank) const {
        art->paintRank = rank;
        index->SetOrder(art->indexSlot, rank);
    }
};

// The layers top first, labelled by paint rank: the order of their tiers in the index.
struct LayerList {
    // Positions are signed so that stepping up from layer 0 gives -1, which Valid refuses like a
    // position past the end.
    const LayerStack* layers;
    SpatialIndex* index;
    bool Valid(std::ptrdiff_t at) const { return at >= 0 && static_cast<std::size_t>(at) < layers->size(); }
    static std::ptrdiff_t Prev(std::ptrdiff_t at) { return at - 1; }
    static std::ptrdiff_t Next(std::ptrdiff_t at) { return at + 1; }
    std::uint64_t Label(std::ptrdiff_t at) const { return (*layers)[static_cast<std::size_t>(at)]->paintRank; }
    void SetLabel(std::ptrdiff_t at, std::uint64_t rank) const {
        const Layer& layer = *(*layers)[static_cast<std::size_t>(at)];
        layer.paintRank = rank;
        index->SetTierOrder(layer.id, rank);
    }
};

}  // namespace

// A new document has one view, centred on the page, and one layer, which InsertLayer also makes
// current. RemoveLayer refuses to take the last layer, so a document keeps at least one.
Document::Document(const TextLayout& layout, std::int32_t model, float pageWidth, float pageHeight)
    : colourModel(model), width(pageWidth), height(pageHeight), layout_(layout), serial_(NextId()) {
    auto view = std::make_unique<View>();
    view->id = NextId();
    view->centre = {width / 2, height / 2};
    views_.push_back(std::move(view));
    Layer* first = InsertLayer(nullptr, host::PaintOrder::Above);
    first->title = "Layer 1";
}

Document::~Document() = default;

// A handle carries the id and not the address. Memory of disposed art is used again, and a kept
// handle must not then lead to the new art in that place.
host::ArtHandle Document::Handle(const Art* art) { return art ? HandleOfNumber<host::ArtHandle>(art->id) : nullptr; }
host::LayerHandle Document::Handle(const Layer* layer) {
    return layer ? HandleOfNumber<host::LayerHandle>(layer->id) : nullptr;
}
host::ViewHandle Document::Handle(const View* view) {
    return view ? HandleOfNumber<host::ViewHandle>(view->id) : nullptr;
}

// The entry of disposed art may still be in the table with a null art, so an id can be found and
// the answer still be null.
Art* Document::FindArt(host::ArtHandle handle) const {
    const std::uint64_t id = NumberOfHandle(handle);
    const auto found = std::lower_bound(handles_.begin(), handles_.end(), id,
                                        [](const ArtHandleEntry& entry, std::uint64_t key) { return entry.id < key; });
    return found != handles_.end() && found->id == id ? found->art : nullptr;
}

// Takes disposed art first, which Forget has already reset to a blank Art, then the next place in
// the last chunk. A full chunk is followed by a new one rather than grown, so pointers to art stay
// good.
Art* Document::Allot() {
    if (!freeArts_.empty()) {
        Art* art = freeArts_.back();
        freeArts_.pop_back();
        return art;
    }
    if (usedInChunk_ == kArtsPerChunk) {
        chunks_.push_back(std::make_unique<Art[]>(kArtsPerChunk));
        usedInChunk_ = 0;
    }
    return &chunks_.back()[usedInChunk_++];
}

Art* Document::Make(host::ArtKind kind) {
    Art* art = Allot();
    art->id = NextId();
    art->kind = kind;
    const ArtHandleEntry entry{art->id, art};
    // Ids rise, so a new entry normally goes at the end. One lower than the last must still go to
    // its sorted place, or the binary searches would miss it.
    if (handles_.empty() || handles_.back().id < entry.id) {
        handles_.push_back(entry);
    } else {
        const auto at = std::lower_bound(handles_.begin(), handles_.end(), entry.id,
                                         [](const ArtHandleEntry& e, std::uint64_t key) { return e.id < key; });
        handles_.insert(at, entry);
    }
    return art;
}

Layer* Document::FindLayer(host::LayerHandle handle) const {
    const std::uint64_t id = NumberOfHandle(handle);
    for (const auto& layer : layers_)
        if (layer->id == id) return layer.get();
    return nullptr;
}

View* Document::FindView(host::ViewHandle handle) const {
    const std::uint64_t id = NumberOfHandle(handle);
    for (const auto& view : views_)
        if (view->id == id) return view.get();
    return nullptr;
}

std::int32_t Document::LayerIndex(const Layer* layer) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].get() == layer) return static_cast<std::int32_t>(i);
    return -1;
}

// Without `prep` only Above is accepted, and the layer goes on top. With `prep` at index 1, Above
// puts the new layer at 1 and pushes `prep` to 2, and Below puts it at 2.
Layer* Document::InsertLayer(Layer* prep, host::PaintOrder order) {
    std::size_t at = 0;
    if (prep != nullptr) {
        const std::int32_t index = LayerIndex(prep);
        if (index < 0) return nullptr;
        if (order == host::PaintOrder::Above)
            at = static_cast<std::size_t>(index);
        else if (order == host::PaintOrder::Below)
            at = static_cast<std::size_t>(index) + 1;
        else
            return nullptr;
    } else if (order != host::PaintOrder::Above) {
        return nullptr;
    }
    auto layer = std::make_unique<Layer>();
    layer->id = NextId();
    layer->title = "Layer " + std::to_string(layers_.size() + 1);
    Art* group = Make(host::ArtKind::Group);
    group->layer = layer.get();
    layer->group = group;
    Layer* result = layer.get();
    layers_.insert(layers_.begin() + static_cast<std::ptrdiff_t>(at), std::move(layer));
    LayerArt art{&index_};
    // The group is the layer's only art so far, so numbering it alone ranks the whole layer.
    // RankBetween can then place later art without a full count.
    labels::Number(art, static_cast<const Art*>(group), 1);
    result->artRanked = true;
    // Has to follow the insertion, since the label is placed between those of the neighbours in
    // `layers_`.
    RankLayer(at);
    current_ = result;
    return result;
}

void Document::RemoveLayer(Layer* layer) {
    const std::int32_t index = LayerIndex(layer);
    if (index < 0 || layers_.size() == 1) return;
    // The art goes before its layer does, since each art points to the layer it is in.
    Forget(layer->group);
    layers_.erase(layers_.begin() + index);
    // The layer above the removed one becomes current, or the new top layer when the top one went:
    // removing index 2 picks index 1, and removing index 0 picks the new index 0.
    if (current_ == layer) current_ = layers_[static_cast<std::size_t>(std::max(index - 1, 0))].get();
}

// `index` is the place the layer has afterwards, because it is inserted once it has been taken
// out. Moving A to 2 in A, B, C leaves B, C, and inserting at 2 gives B, C, A.
bool Document::MoveLayer(Layer* layer, std::size_t index) {
    const std::int32_t at = LayerIndex(layer);
    if (at < 0 || index >= layers_.size()) return false;
    if (static_cast<std::size_t>(at) == index) return true;
    std::unique_ptr<Layer> moving = std::move(layers_[static_cast<std::size_t>(at)]);
    layers_.erase(layers_.begin() + at);
    layers_.insert(layers_.begin() + static_cast<std::ptrdiff_t>(index), std::move(moving));
    RankLayer(index);
    index_.TiersMoved();
    return true;
}

Art* Document::NewArt(host::ArtKind kind, host::PaintOrder order, Art* prep) {
    if (prep == nullptr || kind == host::ArtKind::Unknown) return nullptr;
    const bool inside = order == host::PaintOrder::InsideOnTop || order == host::PaintOrder::InsideOnBottom;
    // Inside needs art that can hold art; beside needs a parent, which a layer's group lacks.
    // Passing this also ensures that the parent taken below is not null.
    if (inside ? !HoldsArt(prep->kind) : prep->parent == nullptr) return nullptr;
    if (order != host::PaintOrder::Above && order != host::PaintOrder::Below && !inside) return nullptr;
    const Art* parent = inside ? prep : prep->parent;
    if (parent->kind == host::ArtKind::CompoundPath && kind != host::ArtKind::Path) return nullptr;
    std::unique_ptr<TextFrame> text;
    if (kind == host::ArtKind::Text) {
        text = std::make_unique<TextFrame>();
        // A text starts with one empty run in full ink, so there is a run to carry a style before
        // any characters are set.
        text->runs.emplace_back();
        text->runs.back().fill.gray = 1;
    }
    Art* art = Make(kind);
    art->text = std::move(text);
    // Paths in a compound share one style and paint, so a new one takes them from the compound at
    // once.
    if (parent->kind == host::ArtKind::CompoundPath) {
        art->style = parent->style;
        art->paint = parent->paint;
    }
    Link(art, order, prep);
    Touch(*art);
    return art;
}

// Unknown art carries its content in `kept`. NewArt refuses this kind; here it goes on top inside
// a plain group and not in a compound. Transforms leave it as it is, and it adds nothing to
// bounds.
Art* Document::NewOpaqueArt(Art* parent, std::unique_ptr<ArtKept> kept) {
    if (parent == nullptr || parent->kind != host::ArtKind::Group) return nullptr;
    Art* art = Make(host::ArtKind::Unknown);
    art->kept = std::move(kept);
    Link(art, host::PaintOrder::InsideOnTop, parent);
    Touch(*art);
    return art;
}

// Expects art that is not linked anywhere and an order and `prep` that the caller has checked. The
// neighbours are found first, then both they and the parent's ends are pointed at the art.
void Document::Link(Art* art, host::PaintOrder order, Art* prep) {
    Art* parent =
        (order == host::PaintOrder::InsideOnTop || order == host::PaintOrder::InsideOnBottom) ? prep : prep->parent;
    art->parent = parent;
    art->layer = parent->layer;
    Art* upper = nullptr;  // the sibling that ends up above art
    Art* lower = nullptr;  // and below it
    switch (order) {
        case host::PaintOrder::InsideOnTop:
            lower = parent->top;
            break;
        case host::PaintOrder::InsideOnBottom:
            upper = parent->bottom;
            break;
        case host::PaintOrder::Above:
            lower = prep;
            upper = prep->above;
            break;
        case host::PaintOrder::Below:
            upper = prep;
            lower = prep->below;
            break;
    }
    art->above = upper;
    art->below = lower;
    (upper ? upper->below : parent->top) = art;
    (lower ? lower->above : parent->bottom) = art;
    if (upper && lower) {
        // A higher number lies nearer the top, and art put between two siblings takes the middle:
        // between 1 and 2 it gets 1.5. Halving again and again runs out of digits, and when the
        // middle falls on a neighbour the parent's children are renumbered, the new art included.
        art->order = (upper->order + lower->order) / 2;
        if (art->order <= lower->order || art->order >= upper->order) Renumber(parent);
    } else if (lower) {
        art->order = lower->order + 1;
    } else if (upper) {
        art->order = upper->order - 1;
    } else {
        art->order = 0;
    }
    // Comes after the links are set, since the rank is found from the art before and after it.
    RankBetween(*art);
}

void Document::Renumber(Art* parent) {
    // While `base_` is set, note each layer whose group has had its direct children renumbered, as
    // their earlier numbers no longer hold.
    if (base_ && parent->parent == nullptr) renumbered_.insert(parent->layer->id);
    double order = 0;
    for (Art* child = parent->bottom; child != nullptr; child = child->above) child->order = order++;
}

// Needs art with a parent. Layer, order and index slot are left on the art, and what it holds
// stays linked to it.
void Document::Unlink(Art* art) {
    Art* parent = art->parent;
    (art->above ? art->above->below : parent->top) = art->below;
    (art->below ? art->below->above : parent->bottom) = art->above;
    art->parent = art->above = art->below = nullptr;
}

// Gives back the art and everything it holds. It does not mend the links around the art, so the
// caller unlinks it first or drops the whole layer.
void Document::Forget(Art* art) {
    for (Art* child = art->top; child != nullptr;) {
        // Read before the child is forgotten, which resets its links.
        Art* next = child->below;
        Forget(child);
        child = next;
    }
    index_.Remove(art->indexSlot);
    // The entry is used without a check: live art has one from Make until this point. Only its
    // pointer is cleared, which keeps the ids sorted for the searches.
    const auto entry = std::lower_bound(handles_.begin(), handles_.end(), art->id,
                                        [](const ArtHandleEntry& e, std::uint64_t key) { return e.id < key; });
    entry->art = nullptr;
    // The table is compacted once most of it is disposed art, so that each entry is moved O(1) times.
    if (++disposedHandles_ > handles_.size() / 2) {
        std::erase_if(handles_, [](const ArtHandleEntry& e) { return e.art == nullptr; });
        disposedHandles_ = 0;
    }
    *art = Art{};
    // The reset has also cleared `stale`, so a pointer to this art that is still in `stale_` is
    // passed over by IndexStale.
    freeArts_.push_back(art);
}

void Document::Dispose(Art* art) {
    if (art == nullptr || art->parent == nullptr) return;  // a layer's group stays
    // Called while the art still has its parent, which Unlink takes away.
    Touch(*art);
    Unlink(art);
    Forget(art);
}

// ---------------------------------------------------------------------------------------------
// Changes

void Document::SetSegments(Art& path, std::vector<host::PathSegment> segments) {
    path.segments = std::move(segments);
    // A path made whole is kept at its size: a vector grown by appending holds up to twice it.
    path.segments.shrink_to_fit();
    Index(path);
    Touch(path);
}

void Document::SegmentsChanged(Art& path) {
    Index(path);
    Touch(path);
}

void Document::SetClosed(Art& path, bool closed) {
    if (path.closed == closed) return;
    path.closed = closed;
    // Closing adds the curve from the last anchor back to the first, and opening drops it, so the
    // indexed boxes change.
    Index(path);
    Touch(path);
}

void Document::TextChanged(Art& text) {
    // The kept metrics must go first, or the bounds taken for the index would be those of the old
    // text.
    text.text->measured = false;
    Index(text);
    Touch(text);
}

// A path in a compound has no style of its own: the style goes to the compound and then to all its
// children. Nothing is indexed again, because bounds come from the curves without their stroke.
void Document::SetStyle(Art& path, const host::PathStyle& style) {
    Touch(path);
    Art& owner = InCompound(path) ? *path.parent : path;
    owner.style = style;
    if (owner.kind != host::ArtKind::CompoundPath) return;
    for (Art* child = owner.top; child != nullptr; child = child->below) child->style = style;
}

void Document::Transform(Art& art, const host::RealMatrix& m, bool scaleStrokes) {
    // A layer's group has no parent and is not touched itself; the art directly in it is touched
    // instead.
    if (art.parent != nullptr) Touch(art);
    for (const Art* child = art.parent == nullptr ? art.top : nullptr; child != nullptr; child = child->below)
        Touch(*child);  // a layer's group: what it holds
    Move(art, m, scaleStrokes);
    if (scaleStrokes) FollowUserSpaces(art, m, height);
}

void Document::Move(Art& art, const host::RealMatrix& m, bool scaleStrokes) {
    // The root of the area scale: stretching by 2 across and 8 up gives 4, while turning or
    // mirroring gives 1 and leaves widths alone.
    const auto strokeScale = static_cast<float>(std::sqrt(std::fabs(double(m.a) * m.d - double(m.b) * m.c)));
    switch (art.kind) {
        case host::ArtKind::Path: {
            for (host::PathSegment& s : art.segments) {
                s.p = Apply(m, s.p);
                s.in = Apply(m, s.in);
                s.out = Apply(m, s.out);
            }
            // A compound's children share its stroke, which only the compound's own transform scales.
            if (scaleStrokes && !InCompound(art)) art.style.stroke.width *= strokeScale;
            Index(art);
            break;
        }
        case host::ArtKind::Text:
            // Only the matrix changes. The metrics are in the text's own space and stay good, so
            // nothing is measured again.
            art.text->matrix = Concat(m, art.text->matrix);
            Index(art);
            break;
        case host::ArtKind::CompoundPath:
            // The width is scaled once, here, and copied to each child after its move. A width of
            // 2 scaled by 3 becomes 6 throughout, not 6 on the compound and 18 below it.
            if (scaleStrokes) art.style.stroke.width *= strokeScale;
            for (Art* child = art.top; child != nullptr; child = child->below) {
                Move(*child, m, scaleStrokes);
                child->style.stroke.width = art.style.stroke.width;
            }
            break;
        case host::ArtKind::Group:
            for (Art* child = art.top; child != nullptr; child = child->below) Move(*child, m, scaleStrokes);
            break;
        case host::ArtKind::Unknown:
            break;
    }
}

// The flag keeps art from being listed again while it waits, so many edits between two hit tests
// cost one indexing.
void Document::Index(const Art& art) {
    if (art.stale) return;
    art.stale = true;
    stale_.push_back(&art);
}

// The hit-test index holds each path's curves by their tight bounds (one point box for a lone
// anchor) and each text's bounds.
void Document::IndexStale() const {
    const std::size_t held = index_.Size();
    for (const Art* art : stale_) {
        // Memory used again for new art can be in the list twice. The first visit clears the flag,
        // and the second stops here.
        if (!art->stale) continue;  // disposed, or already taken
        art->stale = false;
        IndexNow(*art);
    }
    // Starting from a size of 100, the index is trimmed once it has grown past 1224.
    if (index_.Size() > 2 * held + kStaleKept) index_.Trim();  // most of it came in at once
    stale_.clear();
    if (stale_.capacity() > kStaleKept) stale_.shrink_to_fit();  // after reading a file, say
}

// Boxes are listed in curve order, because HitTest reads a candidate's part as the curve's number.
// Art that is neither path nor text gives no boxes.
void Document::IndexNow(const Art& art) const {
    std::vector<host::RealRect> boxes;
    if (art.kind == host::ArtKind::Path) {
        const std::int32_t count = BezierCount(art);
        boxes.reserve(static_cast<std::size_t>(std::max(count, 1)));
        host::Bezier bezier;
        for (std::int32_t i = 0; i < count; ++i) {
            Bezier(art, i, &bezier);
            boxes.push_back(geom::BezierBounds(bezier));
        }
        if (count == 0 && art.segments.size() == 1) boxes.push_back(PointRect(art.segments[0].p));
    } else if (art.kind == host::ArtKind::Text) {
        boxes.push_back(Bounds(art));
    }
    // The place is copied from the ranks as they stand, which is why HitTest calls Ranks before
    // IndexStale.
    const SpatialIndex::Place place{art.layer->id, art.layer->paintRank, art.paintRank};
    art.indexSlot = index_.Replace(art.indexSlot, &art, place, boxes);
}

// ---------------------------------------------------------------------------------------------
// Geometry

std::int32_t Document::BezierCount(const Art& path) const {
    // Four anchors make three curves when open and four when closed. A lone anchor makes none,
    // closed or not.
    const auto n = static_cast<std::int32_t>(path.segments.size());
    if (n < 2) return 0;
    return path.closed ? n : n - 1;
}

bool Document::Bezier(const Art& path, std::int32_t index, host::Bezier* bezier) const {
    if (index < 0 || index >= BezierCount(path)) return false;
    const auto n = path.segments.size();
    const host::PathSegment& from = path.segments[static_cast<std::size_t>(index)];
    // The remainder leads from the last anchor of a closed path to the first: with four anchors,
    // curve 3 runs from anchor 3 to anchor 0.
    const host::PathSegment& to = path.segments[(static_cast<std::size_t>(index) + 1) % n];
    *bezier = {from.p, from.out, to.in, to.p};
    return true;
}

std::string Document::Contents(const TextFrame& text) const {
    std::string utf8;
    for (const TextRun& run : text.runs) utf8 += EncodeUtf8(run.chars);
    return utf8;
}

bool MarksWithinLimit(std::span<const std::u32string_view> pieces) {
    // One count runs through all the pieces, so a row of marks split over two runs is still
    // counted as one.
    MarkCount marks;
    for (const std::u32string_view piece : pieces)
        for (const char32_t c : piece)
            if (marks.Excess(c)) return false;
    return true;
}

bool MarksWithinLimit(const TextFrame& text) {
    std::vector<std::u32string_view> pieces;
    pieces.reserve(text.runs.size());
    for (const TextRun& run : text.runs) pieces.push_back(run.chars);
    return MarksWithinLimit(pieces);
}

TextSpans SpansOf(const TextFrame& text) {
    TextSpans out;
    out.utf8.reserve(text.runs.size());
    for (const TextRun& run : text.runs) out.utf8.push_back(EncodeUtf8(run.chars));
    out.spans.reserve(text.runs.size());
    // A second pass, once all the strings are in place, so that what a span takes from them is not
    // moved as the list grows.
    for (std::size_t i = 0; i < text.runs.size(); ++i) out.spans.push_back({out.utf8[i], text.runs[i].style});
    return out;
}

// Where the line begins relative to the text's origin: for a width of 100, -50 when centred, -100
// when set right and 0 otherwise.
float LineStart(const TextFrame& text, float width) {
    if (text.paragraph.justification == host::kJustifyCentre) return -width / 2;
    if (text.paragraph.justification == host::kJustifyRight) return -width;
    return 0;
}

// The metrics are kept on the text until `measured` is cleared, so a change to the runs must go
// through TextChanged.
LineMetrics Document::Measure(const TextFrame& text) const {
    if (text.measured) return text.metrics;
    text.metrics = layout_.Measure(SpansOf(text).spans);
    text.measured = true;
    return text.metrics;
}

// Turns the inside-out box of art without extent into a default one for callers. UnionBounds must
// not do so itself, or an empty group inside another would pull the bounds to the origin.
host::RealRect Document::Bounds(const Art& art) const {
    const host::RealRect bounds = UnionBounds(art);
    return Empty(bounds) ? host::RealRect{} : bounds;
}

host::RealRect Document::UnionBounds(const Art& art) const {
    host::RealRect bounds = kNoBounds;
    switch (art.kind) {
        case host::ArtKind::Path: {
            const std::int32_t count = BezierCount(art);
            host::Bezier bezier;
            for (std::int32_t i = 0; i < count; ++i) {
                Bezier(art, i, &bezier);
                bounds = geom::Union(bounds, geom::BezierBounds(bezier));
            }
            // No curves but some segments means exactly one anchor, whose box is a point.
            if (count == 0 && !art.segments.empty()) bounds = PointRect(art.segments[0].p);
            break;
        }
        case host::ArtKind::Text: {
            const LineMetrics metrics = Measure(*art.text);
            const float left = LineStart(*art.text, metrics.width);
            // The text's own space has the baseline at 0, the ascent above and the descent below.
            // All four corners are mapped, since under a turn any of them may be the outermost.
            const host::RealPoint corners[4] = {{left, -metrics.descent},
                                                {left + metrics.width, -metrics.descent},
                                                {left, metrics.ascent},
                                                {left + metrics.width, metrics.ascent}};
            for (const host::RealPoint& corner : corners)
                bounds = geom::Union(bounds, PointRect(Apply(art.text->matrix, corner)));
            break;
        }
        case host::ArtKind::Group:
        case host::ArtKind::CompoundPath:
            for (const Art* child = art.top; child != nullptr; child = child->below)
                bounds = geom::Union(bounds, UnionBounds(*child));
            break;
        case host::ArtKind::Unknown:
            break;
    }
    return bounds;
}

// ---------------------------------------------------------------------------------------------
// Hit testing

bool Document::IsShielded(const Art& art) const {
    if (art.layer == nullptr || !art.layer->visible || !art.layer->editable) return true;
    // A lock on the art or on anything that holds it is enough.
    for (const Art* a = &art; a != nullptr; a = a->parent)
        if (a->locked) return true;
    return false;
}

// Numbers the layers afresh, and the art of those layers whose ranks were let go. Layers still
// ranked keep their art's labels. Does nothing while the ranks hold.
void Document::Ranks() const {
    if (!ranksStale_) return;
    LayerList list{&layers_, &index_};
    labels::Number(list, std::ptrdiff_t{0}, layers_.size());
    for (const auto& layer : layers_) {
        if (layer->artRanked) continue;
        LayerArt art{&index_};
        std::size_t count = 0;
        for (const Art* a = layer->group; a != nullptr; a = LayerArt::Next(a)) ++count;
        labels::Number(art, static_cast<const Art*>(layer->group), count);
        layer->artRanked = true;
    }
    index_.TiersMoved();
    ranksStale_ = false;
}

void Document::RankBetween(const Art& art) {
    // A layer without ranks is skipped, as Ranks will number all its art in one go.
    if (art.layer == nullptr || !art.layer->artRanked) return;
    std::size_t count = 0;
    for (const Art* a = &art; a != nullptr; a = NextInPaintOrder(a, &art)) {
        ++count;
        if (a->indexSlot == SpatialIndex::kNoSlot) continue;
        // Indexed parts still carry the old place, so they are taken out and the art is queued to
        // be indexed at its new rank. The count covers the whole subtree, which is labelled as one
        // unbroken run.
        index_.Remove(a->indexSlot);
        a->indexSlot = SpatialIndex::kNoSlot;
        Index(*a);
    }
    LayerArt sequence{&index_};
    labels::Place(sequence, &art, count);
}

void Document::RankLayer(std::size_t index) {
    LayerList list{&layers_, &index_};
    labels::Place(list, static_cast<std::ptrdiff_t>(index), 1);
}

// Candidates come from the index topmost art first (each art's parts in order), read only down to
// the first art hit; that art wins, and on it an anchor beats a segment, a segment a text, and the
// nearer beats the farther.
host::HitData Document::HitTest(const Art* scope, host::RealPoint point, float tolerance, std::int32_t request) const {
    host::HitData best;
    best.point = point;
    // The first test is put this way round so that a tolerance that is not a number is refused
    // along with a negative one.
    if (!(tolerance >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y)) return best;
    // 0 asks for every kind; bits that name no kind are ignored.
    const std::int32_t kinds =
        request == host::kHitRequestAll ? host::kHitRequestKnownKinds : request & host::kHitRequestKnownKinds;
    if (kinds == 0) return best;

    const host::RealRect area{point.x - tolerance, point.y + tolerance, point.x + tolerance, point.y - tolerance};
    Ranks();  // first: the index takes art at its rank
    IndexStale();
    // One walk per thread, started afresh by each hit test, so a hit test must not begin inside
    // another on the same thread.
    static thread_local SpatialIndex::Walk candidates;
    candidates.Start(index_, area);

    auto within = [scope](const Art& art) {
        if (scope == nullptr) return true;
        for (const Art* a = &art; a != nullptr; a = a->parent)
            if (a == scope) return true;
        return false;
    };
    auto rank = [](host::HitType type) { return type == host::kHitAnchor ? 3 : type == host::kHitSegment ? 2 : 1; };
    double bestDistance = 0;
    auto offer = [&](const Art& art, host::HitType type, std::int32_t segment, float t, host::RealPoint at,
                     double distance) {
        // Kind goes before distance: an anchor 3 away replaces a segment 0.5 away on the same art.
        // At equal kind and distance the first one offered stays.
        if (best.hit && (rank(type) < rank(best.type) || (type == best.type && distance >= bestDistance))) return;
        best.hit = true;
        best.type = type;
        best.object = Handle(&art);
        best.segmentIndex = segment;
        best.t = t;
        best.point = at;
        bestDistance = distance;
    };

    const double reach = Reach(point, tolerance);
    SpatialIndex::Entry candidate;
    while (candidates.Next(&candidate)) {
        const Art& art = *static_cast<const Art*>(index_.Owner(candidate.slot));
        // Offers are thus compared within one art alone. Its remaining parts are still read after
        // the first hit, since one of them may hold a better kind or a nearer point.
        if (best.hit && best.object != Handle(&art)) break;  // everything left lies below
        if (!art.layer->visible || !art.layer->editable) {
            candidates.SkipTier();  // the rest of its layer
            continue;
        }
        if (IsShielded(art) || !within(art)) continue;
        if (Farther(point, candidates.Bounds(), reach)) continue;  // and so is all it holds
        if (art.kind == host::ArtKind::Text) {
            if (!(kinds & host::kHitRequestTexts)) continue;
            const double distance = geom::DistanceToRect(point, Bounds(art));
            if (distance <= tolerance) offer(art, host::kHitText, -1, 0, Apply(art.text->matrix, {0, 0}), distance);
            continue;
        }
        host::Bezier bezier;
        // False for a lone anchor, which has a box but no curve. It can still be hit as an anchor
        // below.
        const bool curve = Bezier(art, candidate.part, &bezier);
        if (curve && !geom::IsStraight(bezier) && BeyondHull(bezier, point, reach)) continue;
        const auto n = static_cast<std::int32_t>(art.segments.size());
        if (kinds & host::kHitRequestAnchors) {
            // Both ends of the curve are tried. A lone anchor gives 0 twice, and the second offer
            // changes nothing because its distance is no smaller.
            for (std::int32_t k : {candidate.part, (candidate.part + 1) % std::max(n, 1)}) {
                const host::RealPoint anchor = art.segments[static_cast<std::size_t>(k)].p;
                const double distance = Distance(anchor, point);
                if (distance <= tolerance) offer(art, host::kHitAnchor, k, 0, anchor, distance);
            }
        }
        // On the art hit already, a segment wins only over a segment or a text, and only nearer.
        const double nearer = best.hit ? Reach(point, bestDistance) : reach;
        const bool better = !best.hit || best.type == host::kHitText ||
                            (best.type == host::kHitSegment && !Farther(point, candidates.Bounds(), nearer) &&
                             (geom::IsStraight(bezier) || !BeyondHull(bezier, point, nearer)));
        if ((kinds & host::kHitRequestSegments) && curve && better) {
            const geom::Nearest nearest = geom::NearestPoint(bezier, point);
            if (nearest.distance <= tolerance)
                offer(art, host::kHitSegment, candidate.part, static_cast<float>(nearest.t), nearest.point,
                      nearest.distance);
        }
    }
    return best;
}

}  // namespace emu
