#include "document/Document.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "base/Handles.h"
#include "document/Geometry.h"
#include "document/TextCodec.h"
#include "document/UserSpace.h"

namespace emu {

ViewPixel ArtworkToView(const View& view, host::RealPoint artwork) {
    return {(double(artwork.x) - view.centre.x) * view.zoom + view.width / 2.0,
            (double(view.centre.y) - artwork.y) * view.zoom + view.height / 2.0};
}

host::RealPoint ViewToArtwork(const View& view, ViewPixel pixel) {
    return {static_cast<float>(view.centre.x + (pixel.h - view.width / 2.0) / view.zoom),
            static_cast<float>(view.centre.y - (pixel.v - view.height / 2.0) / view.zoom)};
}

namespace {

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

// Paint ranks are numbered this far apart, so that art placed later can take a rank between two.
constexpr std::uint32_t kRankGap = 1 << 12;

// Entries of the list of stale art kept between hit tests; a longer list is let go.
constexpr std::size_t kStaleKept = 1024;

bool Empty(const host::RealRect& r) { return r.left > r.right || r.bottom > r.top; }

constexpr host::RealRect kNoBounds{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                   std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};

host::RealRect PointRect(host::RealPoint p) { return {p.x, p.y, p.x, p.y}; }

double Distance(host::RealPoint a, host::RealPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// The art after `art` in paint order from the top within the subtree of `root` (a group before
// its content, the top child first); null after the last.
const Art* NextInPaintOrder(const Art* art, const Art* root) {
    if (art->top != nullptr) return art->top;
    while (art != root && art->below == nullptr) art = art->parent;
    return art == root ? nullptr : art->below;
}

}  // namespace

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

host::ArtHandle Document::Handle(const Art* art) { return art ? HandleOfNumber<host::ArtHandle>(art->id) : nullptr; }
host::LayerHandle Document::Handle(const Layer* layer) {
    return layer ? HandleOfNumber<host::LayerHandle>(layer->id) : nullptr;
}
host::ViewHandle Document::Handle(const View* view) {
    return view ? HandleOfNumber<host::ViewHandle>(view->id) : nullptr;
}

Art* Document::FindArt(host::ArtHandle handle) const {
    const std::uint64_t id = NumberOfHandle(handle);
    const auto found = std::lower_bound(handles_.begin(), handles_.end(), id,
                                        [](const ArtHandleEntry& entry, std::uint64_t key) { return entry.id < key; });
    return found != handles_.end() && found->id == id ? found->art : nullptr;
}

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
    ranksStale_ = true;
    current_ = result;
    return result;
}

void Document::RemoveLayer(Layer* layer) {
    const std::int32_t index = LayerIndex(layer);
    if (index < 0 || layers_.size() == 1) return;
    Forget(layer->group);
    layers_.erase(layers_.begin() + index);
    if (current_ == layer) current_ = layers_[static_cast<std::size_t>(std::max(index - 1, 0))].get();
}

bool Document::MoveLayer(Layer* layer, std::size_t index) {
    const std::int32_t at = LayerIndex(layer);
    if (at < 0 || index >= layers_.size()) return false;
    if (static_cast<std::size_t>(at) == index) return true;
    std::unique_ptr<Layer> moving = std::move(layers_[static_cast<std::size_t>(at)]);
    layers_.erase(layers_.begin() + at);
    layers_.insert(layers_.begin() + static_cast<std::ptrdiff_t>(index), std::move(moving));
    ranksStale_ = true;  // paint order across layers changed
    return true;
}

Art* Document::NewArt(host::ArtKind kind, host::PaintOrder order, Art* prep) {
    if (prep == nullptr || kind == host::ArtKind::Unknown) return nullptr;
    const bool inside = order == host::PaintOrder::InsideOnTop || order == host::PaintOrder::InsideOnBottom;
    if (inside ? !HoldsArt(prep->kind) : prep->parent == nullptr) return nullptr;
    if (order != host::PaintOrder::Above && order != host::PaintOrder::Below && !inside) return nullptr;
    const Art* parent = inside ? prep : prep->parent;
    if (parent->kind == host::ArtKind::CompoundPath && kind != host::ArtKind::Path) return nullptr;
    std::unique_ptr<TextFrame> text;
    if (kind == host::ArtKind::Text) {
        text = std::make_unique<TextFrame>();
        text->runs.emplace_back();
        text->runs.back().fill.gray = 1;
    }
    Art* art = Make(kind);
    art->text = std::move(text);
    if (parent->kind == host::ArtKind::CompoundPath) {
        art->style = parent->style;
        art->paint = parent->paint;
    }
    Link(art, order, prep);
    Touch(*art);
    return art;
}

Art* Document::NewOpaqueArt(Art* parent, std::unique_ptr<ArtKept> kept) {
    if (parent == nullptr || parent->kind != host::ArtKind::Group) return nullptr;
    Art* art = Make(host::ArtKind::Unknown);
    art->kept = std::move(kept);
    Link(art, host::PaintOrder::InsideOnTop, parent);
    Touch(*art);
    return art;
}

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
        art->order = (upper->order + lower->order) / 2;
        if (art->order <= lower->order || art->order >= upper->order) Renumber(parent);
    } else if (lower) {
        art->order = lower->order + 1;
    } else if (upper) {
        art->order = upper->order - 1;
    } else {
        art->order = 0;
    }
    RankBetween(*art);
}

void Document::Renumber(Art* parent) {
    if (base_ && parent->parent == nullptr) renumbered_.insert(parent->layer->id);
    double order = 0;
    for (Art* child = parent->bottom; child != nullptr; child = child->above) child->order = order++;
}

void Document::Unlink(Art* art) {
    Art* parent = art->parent;
    (art->above ? art->above->below : parent->top) = art->below;
    (art->below ? art->below->above : parent->bottom) = art->above;
    art->parent = art->above = art->below = nullptr;
}

void Document::Forget(Art* art) {
    for (Art* child = art->top; child != nullptr;) {
        Art* next = child->below;
        Forget(child);
        child = next;
    }
    index_.Remove(art->indexSlot);
    const auto entry = std::lower_bound(handles_.begin(), handles_.end(), art->id,
                                        [](const ArtHandleEntry& e, std::uint64_t key) { return e.id < key; });
    entry->art = nullptr;
    // The table is compacted once most of it is disposed art, so that each entry is moved O(1) times.
    if (++disposedHandles_ > handles_.size() / 2) {
        std::erase_if(handles_, [](const ArtHandleEntry& e) { return e.art == nullptr; });
        disposedHandles_ = 0;
    }
    *art = Art{};
    freeArts_.push_back(art);
}

void Document::Dispose(Art* art) {
    if (art == nullptr || art->parent == nullptr) return;  // a layer's group stays
    Touch(*art);
    Unlink(art);
    Forget(art);
}

// ---------------------------------------------------------------------------------------------
// Changes

void Document::SetSegments(Art& path, std::vector<host::PathSegment> segments) {
    path.segments = std::move(segments);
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
    Index(path);
    Touch(path);
}

void Document::TextChanged(Art& text) {
    text.text->measured = false;
    Index(text);
    Touch(text);
}

void Document::SetStyle(Art& path, const host::PathStyle& style) {
    Touch(path);
    Art& owner = InCompound(path) ? *path.parent : path;
    owner.style = style;
    if (owner.kind != host::ArtKind::CompoundPath) return;
    for (Art* child = owner.top; child != nullptr; child = child->below) child->style = style;
}

void Document::Transform(Art& art, const host::RealMatrix& m, bool scaleStrokes) {
    if (art.parent != nullptr) Touch(art);
    for (const Art* child = art.parent == nullptr ? art.top : nullptr; child != nullptr; child = child->below)
        Touch(*child);  // a layer's group: what it holds
    Move(art, m, scaleStrokes);
    if (scaleStrokes) FollowUserSpaces(art, m, height);
}

void Document::Move(Art& art, const host::RealMatrix& m, bool scaleStrokes) {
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
            art.text->matrix = Concat(m, art.text->matrix);
            Index(art);
            break;
        case host::ArtKind::CompoundPath:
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

void Document::Index(const Art& art) {
    if (art.stale) return;
    art.stale = true;
    stale_.push_back(&art);
}

// The hit-test index holds each path's curves by their tight bounds (one point box for a lone
// anchor) and each text's bounds.
void Document::IndexStale() const {
    for (const Art* art : stale_) {
        if (!art->stale) continue;  // disposed, or already taken
        art->stale = false;
        IndexNow(*art);
    }
    stale_.clear();
    if (stale_.capacity() > kStaleKept) stale_.shrink_to_fit();  // after reading a file, say
}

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
    const SpatialIndex::Slot slot = index_.Replace(art.indexSlot, &art, boxes);
    if (slot != art.indexSlot) index_.SetOrder(slot, art.paintRank);
    art.indexSlot = slot;
}

// ---------------------------------------------------------------------------------------------
// Geometry

std::int32_t Document::BezierCount(const Art& path) const {
    const auto n = static_cast<std::int32_t>(path.segments.size());
    if (n < 2) return 0;
    return path.closed ? n : n - 1;
}

bool Document::Bezier(const Art& path, std::int32_t index, host::Bezier* bezier) const {
    if (index < 0 || index >= BezierCount(path)) return false;
    const auto n = path.segments.size();
    const host::PathSegment& from = path.segments[static_cast<std::size_t>(index)];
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
    for (std::size_t i = 0; i < text.runs.size(); ++i) out.spans.push_back({out.utf8[i], text.runs[i].style});
    return out;
}

float LineStart(const TextFrame& text, float width) {
    if (text.paragraph.justification == host::kJustifyCentre) return -width / 2;
    if (text.paragraph.justification == host::kJustifyRight) return -width;
    return 0;
}

LineMetrics Document::Measure(const TextFrame& text) const {
    if (text.measured) return text.metrics;
    text.metrics = layout_.Measure(SpansOf(text).spans);
    text.measured = true;
    return text.metrics;
}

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
            if (count == 0 && !art.segments.empty()) bounds = PointRect(art.segments[0].p);
            break;
        }
        case host::ArtKind::Text: {
            const LineMetrics metrics = Measure(*art.text);
            const float left = LineStart(*art.text, metrics.width);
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
    for (const Art* a = &art; a != nullptr; a = a->parent)
        if (a->locked) return true;
    return false;
}

// A walk of each layer's tree, top first and each group before its content, which is the paint
// order from the top: O(art), once after a layer was added or art placed where there was no room.
void Document::Ranks() const {
    if (!ranksStale_) return;
    const std::size_t arts = handles_.size() - disposedHandles_ + 1;
    const std::uint32_t gap = static_cast<std::uint32_t>(
        std::clamp<std::size_t>(std::numeric_limits<std::uint32_t>::max() / arts, 1, kRankGap));
    std::uint32_t rank = 0;
    for (const auto& layer : layers_) {
        for (const Art* art = layer->group; art != nullptr; art = NextInPaintOrder(art, layer->group)) {
            art->paintRank = rank;
            index_.SetOrder(art->indexSlot, rank);
            rank += gap;
        }
    }
    ranksStale_ = false;
}

void Document::RankBetween(const Art& art) {
    if (ranksStale_) return;
    // Before it: the last of its upper sibling's subtree, else its parent.
    const Art* before = art.above != nullptr ? art.above : art.parent;
    if (art.above != nullptr)
        while (before->bottom != nullptr) before = before->bottom;
    // After it: the next sibling of it or of a group holding it, else the next layer's group.
    const Art* after = nullptr;
    for (const Art* at = &art; at != nullptr && after == nullptr; at = at->parent) {
        if (at->below != nullptr) {
            after = at->below;
        } else if (at->parent == nullptr) {
            const std::int32_t index = LayerIndex(at->layer);
            if (index >= 0 && static_cast<std::size_t>(index) + 1 < layers_.size())
                after = layers_[static_cast<std::size_t>(index) + 1]->group;
            break;
        }
    }
    std::uint64_t count = 0;
    for (const Art* a = &art; a != nullptr; a = NextInPaintOrder(a, &art)) ++count;
    const std::uint64_t low = before->paintRank;
    const std::uint64_t high = after != nullptr ? after->paintRank : low + (count + 1) * kRankGap;
    if (high - low <= count || high > std::numeric_limits<std::uint32_t>::max()) {
        ranksStale_ = true;
        return;
    }
    // Spread evenly between the two, in paint order.
    const std::uint64_t step = (high - low) / (count + 1);
    std::uint64_t rank = low;
    for (const Art* a = &art; a != nullptr; a = NextInPaintOrder(a, &art)) {
        rank += step;
        a->paintRank = static_cast<std::uint32_t>(rank);
        index_.SetOrder(a->indexSlot, a->paintRank);
    }
}

// Candidates come from the index and are taken topmost art first (each art's parts in order) from
// a heap keyed by paint rank, so that only those down to the first art hit are ordered; that art
// wins, and on it an anchor beats a segment, a segment a text, and the nearer beats the farther.
host::HitData Document::HitTest(const Art* scope, host::RealPoint point, float tolerance, std::int32_t request) const {
    host::HitData best;
    best.point = point;
    if (!(tolerance >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y)) return best;
    // 0 asks for every kind; bits that name no kind are ignored.
    const std::int32_t kinds =
        request == host::kHitRequestAll ? host::kHitRequestKnownKinds : request & host::kHitRequestKnownKinds;
    if (kinds == 0) return best;

    static thread_local std::vector<SpatialIndex::Entry> candidates;
    candidates.clear();
    const host::RealRect area{point.x - tolerance, point.y + tolerance, point.x + tolerance, point.y - tolerance};
    IndexStale();
    Ranks();
    index_.Query(area, &candidates);
    // A heap with the topmost art's first part on top.
    const auto lower = [](const SpatialIndex::Entry& x, const SpatialIndex::Entry& y) {
        return x.order != y.order ? x.order > y.order : x.part > y.part;
    };
    std::make_heap(candidates.begin(), candidates.end(), lower);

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
        if (best.hit && (rank(type) < rank(best.type) || (type == best.type && distance >= bestDistance))) return;
        best.hit = true;
        best.type = type;
        best.object = Handle(&art);
        best.segmentIndex = segment;
        best.t = t;
        best.point = at;
        bestDistance = distance;
    };

    while (!candidates.empty()) {
        std::pop_heap(candidates.begin(), candidates.end(), lower);
        const SpatialIndex::Entry candidate = candidates.back();
        candidates.pop_back();
        const Art& art = *static_cast<const Art*>(index_.Owner(candidate.slot));
        if (best.hit && best.object != Handle(&art)) break;  // everything left lies below
        if (IsShielded(art) || !within(art)) continue;
        if (art.kind == host::ArtKind::Text) {
            if (!(kinds & host::kHitRequestTexts)) continue;
            const double distance = geom::DistanceToRect(point, Bounds(art));
            if (distance <= tolerance) offer(art, host::kHitText, -1, 0, Apply(art.text->matrix, {0, 0}), distance);
            continue;
        }
        const auto n = static_cast<std::int32_t>(art.segments.size());
        if (kinds & host::kHitRequestAnchors) {
            for (std::int32_t k : {candidate.part, (candidate.part + 1) % std::max(n, 1)}) {
                const host::RealPoint anchor = art.segments[static_cast<std::size_t>(k)].p;
                const double distance = Distance(anchor, point);
                if (distance <= tolerance) offer(art, host::kHitAnchor, k, 0, anchor, distance);
            }
        }
        host::Bezier bezier;
        if ((kinds & host::kHitRequestSegments) && Bezier(art, candidate.part, &bezier)) {
            const geom::Nearest nearest = geom::NearestPoint(bezier, point);
            if (nearest.distance <= tolerance)
                offer(art, host::kHitSegment, candidate.part, static_cast<float>(nearest.t), nearest.point,
                      nearest.distance);
        }
    }
    return best;
}

}  // namespace emu
