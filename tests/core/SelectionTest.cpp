// The host's selection and its Selection Tool on a document of plain paths: what may be selected,
// the order and bounds of the members, the press tolerance at a zoom, the Shift constraint.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/Host.h"
#include "core/Selection.h"
#include "core/SelectionTool.h"

namespace {

using emu::Art;
using emu::Document;

host::PathSegment Corner(host::RealPoint p) { return {p, p, p, true}; }

// Public: the cases' lambdas build on it.
class SelectionTest : public ::testing::Test {
public:
    // A straight path inside `parent` (the current layer's group when null), on top.
    Art* Line(host::RealPoint from, host::RealPoint to, Art* parent = nullptr) {
        Art* path = document_.NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop,
                                     parent != nullptr ? parent : document_.CurrentLayer()->group);
        document_.SetSegments(*path, {Corner(from), Corner(to)});
        return path;
    }
    Art* Group() {
        return document_.NewArt(host::ArtKind::Group, host::PaintOrder::InsideOnTop, document_.CurrentLayer()->group);
    }
    // Opaque art, kept whole from a file, on top inside `parent`.
    Art* Opaque(Art* parent) {
        auto kept = std::make_unique<emu::ArtKept>();
        kept->xml = "<use href=\"#a\"/>";
        return document_.NewOpaqueArt(parent, std::move(kept));
    }
    std::vector<Art*> Members() const { return selection_.Members(document_); }

    Document document_{emu::SharedTextLayout(), host::kDocumentRgb, 600, 600};
    emu::Selection selection_;
    emu::SelectionTool tool_{selection_};
};

TEST_F(SelectionTest, OnlyUnlockedTopLevelArtOnVisibleEditableLayersIsSelectable) {
    const struct {
        const char* what;
        std::function<const Art*(SelectionTest&)> make;  // the art asked about, after any change
        bool selectable;
    } cases[] = {
        {"a path on the layer",
         [](SelectionTest& t) {
             return t.Line({0, 0}, {10, 0});
         },
         true},
        {"a group on the layer", [](SelectionTest& t) { return t.Group(); }, true},
        {"a path inside a group",
         [](SelectionTest& t) {
             return t.Line({0, 0}, {10, 0}, t.Group());
         },
         false},
        {"the layer's group", [](SelectionTest& t) { return t.document_.CurrentLayer()->group; }, false},
        {"locked art",
         [](SelectionTest& t) {
             Art* art = t.Line({0, 0}, {10, 0});
             art->locked = true;
             return art;
         },
         false},
        {"art on a hidden layer",
         [](SelectionTest& t) {
             t.document_.CurrentLayer()->visible = false;
             return t.Line({0, 0}, {10, 0});
         },
         false},
        {"art on a locked layer",
         [](SelectionTest& t) {
             t.document_.CurrentLayer()->editable = false;
             return t.Line({0, 0}, {10, 0});
         },
         false},
        {"opaque art", [](SelectionTest& t) { return t.Opaque(t.document_.CurrentLayer()->group); }, false},
        {"a group holding opaque art", [](SelectionTest& t) { return t.Opaque(t.Group())->parent; }, false},
    };
    for (const auto& c : cases) {
        emu::Layer& layer = *document_.CurrentLayer();
        layer.visible = layer.editable = true;
        const Art* art = c.make(*this);
        ASSERT_NE(art, nullptr) << c.what;
        EXPECT_EQ(emu::IsSelectable(document_, *art), c.selectable) << c.what;
        selection_.Clear();
        EXPECT_EQ(selection_.Add(document_, *art), c.selectable) << c.what;
        EXPECT_EQ(selection_.Contains(document_, *art), c.selectable) << c.what;
    }
}

// The members come in paint order whatever the order they were selected in; a member disposed of
// by someone else or put on a hidden layer is no member, and the others stay.
TEST_F(SelectionTest, MembersAreFoundAgainInTheDocumentAndTheGoneLeave) {
    Art* bottom = Line({0, 0}, {10, 10});
    Art* middle = Line({20, 0}, {30, 10});
    Art* top = Line({40, 0}, {50, 10});
    emu::Layer* upper = document_.InsertLayer(nullptr, host::PaintOrder::Above);
    document_.SetCurrentLayer(upper);
    Art* above = Line({60, 0}, {70, 10});
    selection_.Add(document_, *above);
    upper->visible = false;
    EXPECT_TRUE(selection_.Empty(document_));
    upper->visible = true;
    EXPECT_FALSE(selection_.Empty(document_));
    for (Art* art : {bottom, above, middle, top}) selection_.Add(document_, *art);
    EXPECT_EQ(Members(), (std::vector<Art*>{above, top, middle, bottom}));

    document_.Dispose(middle);
    EXPECT_EQ(Members(), (std::vector<Art*>{above, top, bottom}));
    upper->visible = false;
    EXPECT_EQ(Members(), (std::vector<Art*>{top, bottom}));
    const std::vector<emu::SelectedArt> each = selection_.MemberBounds(document_);
    ASSERT_EQ(each.size(), 2u);
    EXPECT_EQ(each[0].handle, Document::Handle(top));
    EXPECT_EQ(each[0].bounds.left, 40);
    EXPECT_EQ(each[1].bounds.right, 10);
    const host::RealRect bounds = *selection_.Bounds(document_);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, 50);
    EXPECT_EQ(selection_.Move(document_, 5, -5), 2u);
    EXPECT_EQ(bottom->segments[0].p.x, 5);
    EXPECT_EQ(above->segments[0].p.x, 60);  // hidden, not moved
    EXPECT_EQ(selection_.Delete(document_), 2u);
    EXPECT_EQ(document_.Layers()[1]->group->top, nullptr);
    EXPECT_FALSE(selection_.Bounds(document_).has_value());
}

// A press takes art within kSelectionHitPixels view pixels: the same distance in points hits at
// one zoom and misses at another.
TEST_F(SelectionTest, ThePressToleranceIsInViewPixels) {
    Art* line = Line({100, 100}, {200, 100});
    const struct {
        float zoom;
        float pointsAway;
        bool selected;
    } cases[] = {
        {1, 2, true}, {1, 4, false}, {4, 0.5f, true}, {4, 1, false}, {0.5f, 5, true}, {0.5f, 7, false},
    };
    for (const auto& c : cases) {
        emu::View view;
        view.zoom = c.zoom;
        selection_.Clear();
        tool_.Press(document_, view, {150, 100 + c.pointsAway}, 0);
        tool_.Release(document_, {150, 100 + c.pointsAway}, 0);
        EXPECT_EQ(selection_.Contains(document_, *line), c.selected) << c.zoom << " " << c.pointsAway;
    }
}

// The band is the rectangle from the press to the mouse while it is dragged; a release adds what
// touches it, but empty art, which has no place, is never touched.
TEST_F(SelectionTest, TheRubberBandIsReadableWhileDraggedAndTakesWhatItTouches) {
    Art* line = Line({100, 100}, {200, 100});
    Art* empty = Group();
    const emu::View view;
    tool_.Press(document_, view, {-10, 150}, 0);
    EXPECT_FALSE(tool_.Band().has_value());  // not dragged yet
    tool_.Drag(document_, {0, 0}, 0);
    ASSERT_TRUE(tool_.Band().has_value());
    EXPECT_EQ(tool_.Band()->left, -10);
    EXPECT_EQ(tool_.Band()->top, 150);
    EXPECT_EQ(tool_.Band()->right, 0);
    EXPECT_EQ(tool_.Band()->bottom, 0);
    tool_.Drag(document_, {100, 100}, 0);
    EXPECT_TRUE(Members().empty());  // taken at the release only
    tool_.Release(document_, {100, 100}, 0);
    EXPECT_FALSE(tool_.Band().has_value());
    EXPECT_EQ(Members(), (std::vector<Art*>{line}));
    EXPECT_FALSE(selection_.Contains(document_, *empty));
}

TEST_F(SelectionTest, ShiftHoldsAMoveToTheNearestOfEightDirections) {
    const struct {
        host::RealPoint offset, held;
    } cases[] = {
        {{10, 3}, {10, 0}},    {{-10, -4.1f}, {-10, 0}}, {{3, 10}, {0, 10}},         {{-4.1f, -10}, {0, -10}},
        {{10, 9}, {9.5, 9.5}}, {{-10, 9}, {-9.5, 9.5}},  {{4.2f, 10}, {7.1f, 7.1f}}, {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        const host::RealPoint held = emu::ConstrainedOffset(c.offset);
        EXPECT_FLOAT_EQ(held.x, c.held.x) << c.offset.x << " " << c.offset.y;
        EXPECT_FLOAT_EQ(held.y, c.held.y) << c.offset.x << " " << c.offset.y;
    }
}

}  // namespace
