// The host's "Selection Tool": what a press, its drags and its release do to the selection
// (Selection.h) of the document in front: click to select, Shift-click to toggle, a rubber band
// from empty space, a drag on selected art to move the whole selection.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/Selection.h"
#include "document/Document.h"

namespace emu {

// The title of the host's own tool in the palette.
inline constexpr const char* kSelectionToolTitle = "Selection Tool";

// How near a press must come to art to take it, in view pixels (points at the view's zoom).
inline constexpr float kSelectionHitPixels = 3;

// `offset` held to the nearest of the horizontal, the vertical and the two diagonals: its
// projection onto that direction, as a move with Shift takes it.
host::RealPoint ConstrainedOffset(host::RealPoint offset);

// One gesture at a time, from a press to its release; the keys are host::ModifierKeys bits of
// each event. Only Shift counts: Alt (the option key) moves as a plain drag does, duplicating
// nothing, and Command and Control change nothing.
//  - A press on art (HitTest within kSelectionHitPixels) takes the top-level art holding it, if
//    it is selectable. Art not selected becomes the only member, or with Shift is added.
//  - Dragged, the press moves the whole selection live by the offset from the press (with Shift
//    held during the drag, ConstrainedOffset): each step puts the members back where they lay when
//    the drag began and moves them by the whole offset, so that however many steps a drag takes, the
//    art ends where one move by its offset takes it. Released without a drag, a press on a member
//    makes it the only one, or with Shift takes it away: Shift-clicks toggle.
//  - A press elsewhere deselects all (with Shift, keeps the selection) and drags a rubber band
//    whose release adds every selectable art whose bounds touch the band. A release without a
//    drag adds nothing.
// The document must be the same from a press to its release (Cancel forgets the gesture).
class SelectionTool {
public:
    explicit SelectionTool(Selection& selection) : selection_(selection) {}

    // The view gives the zoom that turns the tolerance into points.
    void Press(Document& document, const View& view, host::RealPoint point, std::uint16_t modifiers);
    void Drag(Document& document, host::RealPoint point, std::uint16_t modifiers);
    // Drags to `point` first, then ends the gesture.
    void Release(Document& document, host::RealPoint point, std::uint16_t modifiers);
    // Forgets the gesture under way; what it did stays done.
    void Cancel();

    // The rubber band while one is dragged, from the press to the mouse; none otherwise.
    std::optional<host::RealRect> Band() const;

private:
    enum class Gesture { None, Move, Band };

    // What a translation changes of a path, a compound path or a text under a member, as it was
    // when the drag began, kept by handle.
    struct Placed {
        host::ArtHandle art = nullptr;
        std::vector<host::PathSegment> segments;  // paths
        std::shared_ptr<const PathPaint> paint;   // paths and compound paths: their user spaces
        host::RealMatrix textMatrix;              // texts
    };
    // Keeps the place of everything under the members, once per gesture.
    void KeepPlaces(const Document& document);
    // Puts what lies under the members back where KeepPlaces found it; the move that follows
    // indexes it again and notes the change.
    void PutBack(Document& document) const;

    Selection& selection_;
    Gesture gesture_ = Gesture::None;
    host::RealPoint press_;
    host::RealPoint mouse_;
    bool dragged_ = false;   // the mouse left the press point since the press
    host::RealPoint moved_;  // the offset the selection was moved by so far
    std::vector<Placed> placed_;
    bool kept_ = false;  // placed_ holds this gesture's places
    // The art pressed on when it was a member already, and whether Shift was held then: a click
    // without a drag makes it the only member, or with Shift takes it away.
    host::ArtHandle pressedMember_ = nullptr;
    bool shiftAtPress_ = false;
};

}  // namespace emu
