/*
 * Runs a small state machine for one mouse gesture. A press hit-tests the document and picks
 * either moving or banding; drags then move the selection live or just record the mouse; the
 * release performs a last drag, settles a click or a band, and ends the gesture. Before the first
 * real move the places of the art are saved, and each later step restores them and applies the
 * full offset, so rounding does not build up over a drag.
 */
#include "core/SelectionTool.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace emu {

namespace {

// tan 22.5 degrees: the slope where the nearest of the eight directions changes.
constexpr double kHalfOctantSlope = 0.41421356237309503;

bool ShiftHeld(std::uint16_t modifiers) { return (modifiers & host::kModifierShift) != 0; }

}  // namespace

// For (10, 3), 3 is at most 4.14, so the result is (10, 0). For (10, -6) neither axis is near
// enough, so each part gets the length (10 + 6) / 2 = 8 with its own sign: (8, -8). The second
// division by sqrt 2 turns the projection's length into its parts.
host::RealPoint ConstrainedOffset(host::RealPoint offset) {
    const double ax = std::fabs(offset.x), ay = std::fabs(offset.y);
    if (ay <= kHalfOctantSlope * ax) return {offset.x, 0};
    if (ax <= kHalfOctantSlope * ay) return {0, offset.y};
    // Onto the diagonal (sx, sy) / sqrt 2: the projection's length is (ax + ay) / sqrt 2.
    const auto along = static_cast<float>((ax + ay) / 2);
    return {std::copysign(along, offset.x), std::copysign(along, offset.y)};
}

void SelectionTool::Press(Document& document, const View& view, host::RealPoint point, std::uint16_t modifiers) {
    // Everything of an earlier gesture is reset here, even one that never got its release.
    gesture_ = Gesture::None;
    press_ = mouse_ = point;
    dragged_ = false;
    moved_ = {};
    pressedMember_ = nullptr;
    shiftAtPress_ = ShiftHeld(modifiers);
    placed_.clear();
    kept_ = false;

    // The reach stays the same on screen: at zoom 2 it is 1.5 points. A zoom of zero or less
    // cannot divide and falls back to 3 points.
    const float tolerance = view.zoom > 0 ? kSelectionHitPixels / view.zoom : kSelectionHitPixels;
    const host::HitData hit = document.HitTest(nullptr, point, tolerance, host::kHitRequestAll);
    const Art* art = hit.hit ? document.FindArt(hit.object) : nullptr;
    const Art* top = art != nullptr ? TopLevelArt(*art) : nullptr;
    // Art that cannot be selected counts as empty space, so a band can start on top of locked art.
    if (top == nullptr || !IsSelectable(document, *top)) {
        if (!shiftAtPress_) selection_.Clear();
        gesture_ = Gesture::Band;
        return;
    }
    // A member pressed on is moved with the others when dragged; a click decides at the release.
    if (selection_.Contains(document, *top))
        pressedMember_ = Document::Handle(top);
    else if (shiftAtPress_)
        selection_.Add(document, *top);
    else
        selection_.SelectOnly(document, *top);
    gesture_ = Gesture::Move;
}

void SelectionTool::Drag(Document& document, host::RealPoint point, std::uint16_t modifiers) {
    if (gesture_ == Gesture::None) return;
    mouse_ = point;
    // Once true it stays true, so a drag that returns to the press point is not taken for a click.
    dragged_ = dragged_ || point.x != press_.x || point.y != press_.y;
    if (gesture_ != Gesture::Move) return;
    const host::RealPoint offset{point.x - press_.x, point.y - press_.y};
    const host::RealPoint target = ShiftHeld(modifiers) ? ConstrainedOffset(offset) : offset;
    // Compares with the offset already applied. Jitter below the first movement leaves the
    // document untouched, as do Shift drags from (10, 3) to (10, 4), which both give (10, 0).
    if (target.x == moved_.x && target.y == moved_.y) return;
    // The order matters: places are saved before anything moves, then restored, then moved. A drag
    // to 3 and on to 5 thus ends at 5 from the start, not at 8.
    KeepPlaces(document);
    PutBack(document);
    selection_.Move(document, target.x, target.y);
    moved_ = target;
}

void SelectionTool::Release(Document& document, host::RealPoint point, std::uint16_t modifiers) {
    Drag(document, point, modifiers);
    // Looked up again by handle, as the art may have been disposed of during the gesture.
    const Art* member = pressedMember_ != nullptr ? document.FindArt(pressedMember_) : nullptr;
    if (gesture_ == Gesture::Move && !dragged_ && member != nullptr) {
        if (shiftAtPress_)
            selection_.Remove(*member);
        else
            selection_.SelectOnly(document, *member);
    } else if (gesture_ == Gesture::Band && dragged_) {
        // Band has a value here because this branch tests the same two conditions it does, and
        // Cancel has not yet cleared the gesture.
        selection_.AddTouching(document, *Band());
    }
    Cancel();
}

void SelectionTool::Cancel() {
    gesture_ = Gesture::None;
    placed_.clear();
    placed_.shrink_to_fit();  // a selection of everything keeps a copy of every path
    kept_ = false;
}

void SelectionTool::KeepPlaces(const Document& document) {
    if (kept_) return;
    kept_ = true;
    std::vector<const Art*> open;
    for (const Art* member : selection_.Members(document)) open.push_back(member);
    // Walks the trees with its own stack. Groups are opened but not recorded; a compound path
    // records its paint alone, since its child paths are recorded separately.
    while (!open.empty()) {
        const Art& art = *open.back();
        open.pop_back();
        for (const Art* child = art.top; child != nullptr; child = child->below) open.push_back(child);
        if (art.kind == host::ArtKind::Path)
            placed_.push_back({Document::Handle(&art), art.segments, art.paint, {}});
        else if (art.kind == host::ArtKind::CompoundPath)
            placed_.push_back({Document::Handle(&art), {}, art.paint, {}});
        else if (art.kind == host::ArtKind::Text)
            placed_.push_back({Document::Handle(&art), {}, nullptr, art.text->matrix});
    }
}

void SelectionTool::PutBack(Document& document) const {
    // Only what the move that follows takes: art under a member still selectable.
    const std::vector<Art*> members = selection_.Members(document);
    const std::unordered_set<const Art*> moving(members.begin(), members.end());
    for (const Placed& place : placed_) {
        Art* art = document.FindArt(place.art);
        // Art whose member was locked or hidden in mid-drag is skipped: it would jump back without
        // being moved again.
        if (art == nullptr || !moving.contains(TopLevelArt(*art))) continue;
        if (art->kind == host::ArtKind::Text) {
            art->text->matrix = place.textMatrix;
            continue;
        }
        art->paint = place.paint;
        if (art->kind == host::ArtKind::Path) art->segments = place.segments;
    }
}

std::optional<host::RealRect> SelectionTool::Band() const {
    if (gesture_ != Gesture::Band || !dragged_) return std::nullopt;
    // The larger y is the top, as y grows upwards: a press at (10, 20) and the mouse at (4, 50)
    // give left 4, top 50, right 10, bottom 20.
    return host::RealRect{std::min(press_.x, mouse_.x), std::max(press_.y, mouse_.y), std::max(press_.x, mouse_.x),
                          std::min(press_.y, mouse_.y)};
}

}  // namespace emu
