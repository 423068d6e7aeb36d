// The host's selection: a set of top-level art of the document in front (art directly inside a
// layer's group, so a whole label), kept by handle, and what a user does to it: select, move,
// delete. Art that is disposed of, or that cannot be selected now, is never part of it.
#pragma once

#include <cstddef>
#include <optional>
#include <unordered_set>
#include <vector>

#include "document/Document.h"

namespace emu {

// The arrow keys' nudges, in points: an arrow alone, and with Shift.
inline constexpr float kNudgeStep = 1;
inline constexpr float kShiftNudgeStep = 10;

// The top-level art holding `art`: the one directly inside its layer's group, `art` itself when
// it is so. Null for a layer's group and for art outside every layer.
const Art* TopLevelArt(const Art& art);

// True when `art` may be selected: it is top-level art, neither it nor its layer is locked, its
// layer is visible, and it neither is nor holds opaque art (kept whole from its file, which the
// host cannot move).
bool IsSelectable(const Document& document, const Art& art);

// One selected art and its bounds (Document::Bounds), for a front end's handles.
struct SelectedArt {
    host::ArtHandle handle = nullptr;
    host::RealRect bounds;
};

// The selection keeps handles, never pointers: each question finds the art again in the document
// it is given, so art disposed of by someone else (a plug-in) is silently no longer selected, and
// art that cannot be selected now (IsSelectable) counts as not selected while so. Every call takes
// the document in front; the host clears the selection when that document is replaced.
class Selection {
public:
    // The selected art, in paint order from the top: the top layer's first, each layer's from its
    // top. The pointers are valid until the document next changes. Empty when nothing is selected.
    std::vector<Art*> Members(const Document& document) const;
    // Each member's handle and bounds, in the order of Members.
    std::vector<SelectedArt> MemberBounds(const Document& document) const;
    // The union of the members' bounds; none when nothing is selected or every member is empty art.
    std::optional<host::RealRect> Bounds(const Document& document) const;
    bool Empty(const Document& document) const { return Members(document).empty(); }
    bool Contains(const Document& document, const Art& art) const;

    // Each adds or takes away one art; art that is not selectable is left out. False when nothing
    // changed.
    bool Add(const Document& document, const Art& art);
    bool Remove(const Art& art);
    // Makes `art` the only member (nothing, when it is not selectable).
    void SelectOnly(const Document& document, const Art& art);
    // Every selectable top-level art of the document.
    void SelectAll(const Document& document);
    // Adds every selectable top-level art whose bounds touch `band` (closed rectangles: an edge
    // on its edge touches); empty art has no bounds and touches nothing.
    void AddTouching(const Document& document, const host::RealRect& band);
    void Clear() { handles_.clear(); }

    // Moves every member by (dx, dy) points (Document::Transform with strokes: their widths stay,
    // the user spaces of paths follow); nothing for an offset that is not finite. The number of
    // art moved.
    std::size_t Move(Document& document, float dx, float dy);
    // Disposes of every member, each with all it holds, and empties the selection. The number of
    // art removed.
    std::size_t Delete(Document& document);

private:
    // Forgets the handles whose art is gone; a disposed art's id is never used again.
    void ForgetDisposed(const Document& document);

    std::unordered_set<host::ArtHandle> handles_;
};

}  // namespace emu
