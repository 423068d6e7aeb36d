// Art: the tree of groups, paths, compound paths and texts in the document, its names, bounds and locks.
#pragma once

#include "HostTypes.h"

namespace host {

// What an art is. A compound path is a container, like a group, whose children are paths only (one a
// subpath); they paint as one shape with one path style, its `evenOdd` the fill rule, which the Path
// Style Suite reads on the compound or any child and sets, on either, for all. Each child is hit, read
// and edited as any path. A kind a caller does not know is to be passed over.
// Unknown: art the host keeps from a file without modelling it; never hit, drawn or edited by a plug-in.
enum class ArtKind : std::int32_t { Unknown = 0, Group = 1, Path = 2, Text = 3, CompoundPath = 4 };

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

    // Creates an empty group, path or compound path, or (use TextFrameSuite::NewPointText) no text.
    // Inside art that is neither a group nor a compound path, art other than a path inside or beside
    // a compound path's children, or beside a layer's top-level group: kBadParameterErr.
    virtual ErrCode NewArt(ArtKind kind, PaintOrder order, ArtHandle prep, ArtHandle* art) = 0;
    // Disposes of the art and everything inside it. A layer's top-level group cannot be disposed.
    virtual ErrCode DisposeArt(ArtHandle art) = 0;
    // True while the handle designates art in the current document.
    virtual bool IsLiveArt(ArtHandle art) = 0;

    virtual ErrCode GetArtKind(ArtHandle art, ArtKind* kind) = 0;
    // The parent group or compound path; null for a layer's top-level group.
    virtual ErrCode GetArtParent(ArtHandle art, ArtHandle* parent) = 0;
    // The topmost child of a group or a compound path; null when it has none.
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

    // The geometric bounds (stroke not included); for a group or a compound path the union of its
    // children.
    virtual ErrCode GetArtBounds(ArtHandle art, RealRect* bounds) = 0;

    // Locked art is skipped by hit testing.
    virtual ErrCode SetArtLocked(ArtHandle art, bool locked) = 0;
    virtual ErrCode GetArtLocked(ArtHandle art, bool* locked) = 0;
};

}  // namespace host
