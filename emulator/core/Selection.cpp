/*
 * Keeps a set of handles and turns it into art pointers on demand. Members is the central step: it
 * looks up each handle, drops what is gone or not selectable at the moment, and sorts the rest;
 * bounds, moving and deleting all build on its result. The calls that add art test selectability
 * before storing a handle, yet it is tested again on reading, because locks and visibility can
 * change in between.
 */
#include "core/Selection.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "document/Geometry.h"

namespace emu {

namespace {

// True when `art` or art it holds is opaque.
bool HoldsOpaqueArt(const Art& art) {
    // One opaque piece at any depth makes the whole tree count as opaque.
    if (art.kind == host::ArtKind::Unknown) return true;
    for (const Art* child = art.top; child != nullptr; child = child->below)
        if (HoldsOpaqueArt(*child)) return true;
    return false;
}

// True when `art` has a place on the page: a path with an anchor, a text, or a group holding one.
// Document::Bounds answers all zero for the others, which is no place.
bool HasGeometry(const Art& art) {
    switch (art.kind) {
        case host::ArtKind::Path:
            return !art.segments.empty();
        case host::ArtKind::Text:
            return true;
        case host::ArtKind::Group:
        case host::ArtKind::CompoundPath:
            for (const Art* child = art.top; child != nullptr; child = child->below)
                if (HasGeometry(*child)) return true;
            return false;
        case host::ArtKind::Unknown:
            break;
    }
    return false;
}

}  // namespace

const Art* TopLevelArt(const Art& art) {
    if (art.layer == nullptr || art.parent == nullptr) return nullptr;
    // Climbs until the parent is the layer's group. If the chain ends without meeting that group,
    // the art is not under its layer and the answer is null.
    const Art* top = &art;
    while (top->parent != nullptr && top->parent != art.layer->group) top = top->parent;
    return top->parent == art.layer->group ? top : nullptr;
}

bool IsSelectable(const Document& document, const Art& art) {
    // The first test admits only art that is its own top level, so a path inside a group is
    // refused even when the group can be selected.
    return TopLevelArt(art) == &art && !document.IsShielded(art) && !HoldsOpaqueArt(art);
}

std::vector<Art*> Selection::Members(const Document& document) const {
    std::vector<Art*> members;
    members.reserve(handles_.size());
    for (const host::ArtHandle handle : handles_) {
        Art* art = document.FindArt(handle);
        if (art != nullptr && IsSelectable(document, *art)) members.push_back(art);
    }
    // Layer indices are gathered before the sort, so the comparison just reads the map instead of
    // asking the document each time.
    std::map<const Layer*, std::int32_t> layerIndex;
    for (const Art* art : members) layerIndex.emplace(art->layer, document.LayerIndex(art->layer));
    // Layers top first; among siblings `order` grows upwards.
    std::sort(members.begin(), members.end(), [&layerIndex](const Art* x, const Art* y) {
        const std::int32_t lx = layerIndex.at(x->layer), ly = layerIndex.at(y->layer);
        // Art of layer 0 with orders 2 and 5 and art of layer 1 with order 9 come out as 5, 2, 9:
        // the layer decides first, then the higher order.
        return lx != ly ? lx < ly : x->order > y->order;
    });
    return members;
}

std::vector<SelectedArt> Selection::MemberBounds(const Document& document) const {
    std::vector<SelectedArt> bounds;
    for (const Art* art : Members(document)) bounds.push_back({Document::Handle(art), document.Bounds(*art)});
    return bounds;
}

std::optional<host::RealRect> Selection::Bounds(const Document& document) const {
    std::optional<host::RealRect> bounds;
    for (const Art* art : Members(document)) {
        // The all-zero box of empty art would stretch the union to the origin: a box from 100 to
        // 200 would seem to start at 0.
        if (!HasGeometry(*art)) continue;
        const host::RealRect box = document.Bounds(*art);
        bounds = bounds ? geom::Union(*bounds, box) : box;
    }
    return bounds;
}

bool Selection::Contains(const Document& document, const Art& art) const {
    // The handle must also lead back to this very object in `document`; an equal handle alone does
    // not make it a member.
    return handles_.contains(Document::Handle(&art)) && document.FindArt(Document::Handle(&art)) == &art &&
           IsSelectable(document, art);
}

bool Selection::Add(const Document& document, const Art& art) {
    if (!IsSelectable(document, art)) return false;
    return handles_.insert(Document::Handle(&art)).second;
}

bool Selection::Remove(const Art& art) { return handles_.erase(Document::Handle(&art)) > 0; }

void Selection::SelectOnly(const Document& document, const Art& art) {
    // Clearing comes first and is not undone, so a refused `art` leaves nothing selected.
    Clear();
    Add(document, art);
}

void Selection::SelectAll(const Document& document) {
    Clear();
    for (const auto& layer : document.Layers())
        for (const Art* art = layer->group->top; art != nullptr; art = art->below)
            if (IsSelectable(document, *art)) handles_.insert(Document::Handle(art));
}

// Existing members stay, because nothing is cleared here; art already in the set is simply
// inserted again without effect.
void Selection::AddTouching(const Document& document, const host::RealRect& band) {
    for (const auto& layer : document.Layers())
        for (const Art* art = layer->group->top; art != nullptr; art = art->below)
            if (IsSelectable(document, *art) && HasGeometry(*art) && geom::Intersects(band, document.Bounds(*art)))
                handles_.insert(Document::Handle(art));
}

std::size_t Selection::Move(Document& document, float dx, float dy) {
    // NaN or infinity would spread into the coordinates, and no later move could bring them back.
    if (!std::isfinite(dx) || !std::isfinite(dy)) return 0;
    ForgetDisposed(document);
    const std::vector<Art*> members = Members(document);
    const host::RealMatrix translation{1, 0, 0, 1, dx, dy};
    // A translation scales nothing: its strokes are as they were and the paths' user spaces follow.
    for (Art* art : members) document.Transform(*art, translation, true);
    return members.size();
}

std::size_t Selection::Delete(Document& document) {
    // Members are directly inside a layer's group, so none lies within another and disposing of
    // one does not free the next in the list. Afterwards the pointers are dead and just their
    // count is used. Clear also drops handles of art that was locked or hidden and therefore not
    // deleted.
    const std::vector<Art*> members = Members(document);
    for (Art* art : members) document.Dispose(art);
    Clear();
    return members.size();
}

void Selection::ForgetDisposed(const Document& document) {
    std::erase_if(handles_, [&document](host::ArtHandle handle) { return document.FindArt(handle) == nullptr; });
}

}  // namespace emu
