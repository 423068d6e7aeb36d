// The document through its suites, as a plug-in sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "base/SuiteRegistry.h"
#include "document/DocumentSnapshot.h"
#include "document/DocumentSuites.h"
#include "document/Geometry.h"
#include "document/TextCodec.h"

namespace {

using namespace host;

// Holds one document of 595 by 842 with a single layer and reaches it mostly through the suites.
// Tests start from LayerGroup(), build art inside it with NewPath or NewLine, and probe the result
// with Hit. gtest makes a new fixture for each test, so no test sees another's art.
class DocumentTest : public ::testing::Test {
protected:
    // The suites get a function rather than a pointer to the document. It reads document_ when it
    // is called, so a test may replace the document and keep using the same suites.
    DocumentTest()
        : layout_(fonts_),
          document_(std::make_unique<emu::Document>(layout_, kDocumentRgb, 595, 842)),
          suites_([this] { return document_.get(); }, fonts_) {
        // The suites must be offered before the lookups below, which find them in offers_.
        suites_.OfferSuites(offers_);
        art_ = Get<ArtSuite>();
        path_ = Get<PathSuite>();
        layers_ = Get<LayerSuite>();
        hits_ = Get<HitTestSuite>();
        tags_ = Get<TagSuite>();
        texts_ = Get<TextFrameSuite>();
        ranges_ = Get<TextRangeSuite>();
        fontList_ = Get<FontListSuite>();
        transform_ = Get<TransformSuite>();
        views_ = Get<ViewSuite>();
        styles_ = Get<PathStyleSuite>();
    }

    // Records a failure when the suite is missing but still returns the null pointer: gtest's
    // ASSERT macros cannot be used in a function that returns a value, which is why the helpers
    // here use EXPECT.
    template <typename Suite>
    Suite* Get() {
        Suite* suite = offers_.Find<Suite>();
        EXPECT_NE(suite, nullptr) << Suite::kName;
        return suite;
    }

    // Index 0 is the topmost layer. The first art of a layer is the group that holds its other
    // art, so tests create their art inside it.
    ArtHandle LayerGroup(std::int32_t index = 0) {
        LayerHandle layer = nullptr;
        EXPECT_EQ(layers_->GetNthLayer(index, &layer), kNoErr);
        ArtHandle group = nullptr;
        EXPECT_EQ(art_->GetFirstArtOfLayer(layer, &group), kNoErr);
        return group;
    }

    // A path from straight and curved pieces: each entry is an anchor with its controls.
    ArtHandle NewPath(ArtHandle inside, std::vector<PathSegment> segments, bool closed = false) {
        // The path is sized before it is written, so that segments 0 to size - 1 exist when they
        // are filled in. A new path goes on top of what the parent already holds, so the order of
        // the calls sets the paint order.
        ArtHandle path = nullptr;
        EXPECT_EQ(art_->NewArt(ArtKind::Path, PaintOrder::InsideOnTop, inside, &path), kNoErr);
        EXPECT_EQ(path_->SetPathSegmentCount(path, static_cast<std::int32_t>(segments.size())), kNoErr);
        EXPECT_EQ(path_->SetPathSegments(path, 0, static_cast<std::int32_t>(segments.size()), segments.data()), kNoErr);
        EXPECT_EQ(path_->SetPathClosed(path, closed), kNoErr);
        return path;
    }
    // The fields are the anchor, the control of the incoming segment and that of the outgoing one.
    // Here both controls lie on the anchor, so the segment between two corners is straight.
    static PathSegment Corner(float x, float y) { return {{x, y}, {x, y}, {x, y}, true}; }
    ArtHandle NewLine(ArtHandle inside, RealPoint a, RealPoint b) {
        return NewPath(inside, {Corner(a.x, a.y), Corner(b.x, b.y)});
    }

    // Searches the whole document, as the scope is null, for anchors, segments and texts. A miss
    // is no error: the call still answers kNoErr and hit.hit is false.
    HitData Hit(RealPoint p, float tolerance = 4) {
        HitData hit;
        EXPECT_EQ(
            hits_->HitTest(nullptr, p, tolerance, kHitRequestAnchors | kHitRequestSegments | kHitRequestTexts, &hit),
            kNoErr);
        return hit;
    }

    // The declaration order is the order of construction: layout_ takes fonts_, and document_
    // takes layout_. Destruction runs the other way, so the document goes before the layout and
    // the fonts it was built on.
    emu::FontCatalogue fonts_;
    emu::TextLayout layout_;
    std::unique_ptr<emu::Document> document_;
    emu::DocumentSuites suites_;
    emu::SuiteRegistry offers_;
    // Plain pointers to what suites_ offered, looked up once in the constructor. The fixture never
    // deletes them.
    ArtSuite* art_;
    PathSuite* path_;
    LayerSuite* layers_;
    HitTestSuite* hits_;
    TagSuite* tags_;
    TextFrameSuite* texts_;
    TextRangeSuite* ranges_;
    FontListSuite* fontList_;
    TransformSuite* transform_;
    ViewSuite* views_;
    PathStyleSuite* styles_;
};

// The notes beside the calls list the group's children from top to bottom.
TEST_F(DocumentTest, PaintOrderAndRelations) {
    const ArtHandle top = LayerGroup();
    ArtHandle group = nullptr, a = nullptr, b = nullptr, c = nullptr, d = nullptr;
    ASSERT_EQ(art_->NewArt(ArtKind::Group, PaintOrder::InsideOnTop, top, &group), kNoErr);
    ASSERT_EQ(art_->NewArt(ArtKind::Path, PaintOrder::InsideOnTop, group, &a), kNoErr);
    ASSERT_EQ(art_->NewArt(ArtKind::Path, PaintOrder::InsideOnTop, group, &b), kNoErr);     // b a
    ASSERT_EQ(art_->NewArt(ArtKind::Path, PaintOrder::InsideOnBottom, group, &c), kNoErr);  // b a c
    ASSERT_EQ(art_->NewArt(ArtKind::Group, PaintOrder::Below, b, &d), kNoErr);              // b d a c

    std::vector<ArtHandle> order;
    ArtHandle child = nullptr;
    ASSERT_EQ(art_->GetArtFirstChild(group, &child), kNoErr);
    // The walk goes from the top child downwards and ends when the lowest one has no sibling and
    // child becomes null.
    for (; child != nullptr; art_->GetArtSibling(child, &child)) order.push_back(child);
    EXPECT_EQ(order, (std::vector<ArtHandle>{b, d, a, c}));

    ArtHandle above = nullptr, parent = nullptr;
    EXPECT_EQ(art_->GetArtPriorSibling(a, &above), kNoErr);
    EXPECT_EQ(above, d);
    EXPECT_EQ(art_->GetArtParent(a, &parent), kNoErr);
    EXPECT_EQ(parent, group);
    // parent still holds the group from the call before, so the null shows that a layer's group is
    // answered as having no parent.
    EXPECT_EQ(art_->GetArtParent(top, &parent), kNoErr);
    EXPECT_EQ(parent, nullptr);
    ArtKind kind{};
    EXPECT_EQ(art_->GetArtKind(d, &kind), kNoErr);
    EXPECT_EQ(kind, ArtKind::Group);

    // Paths hold nothing; a layer's group stays.
    ArtHandle inside = nullptr;
    EXPECT_EQ(art_->NewArt(ArtKind::Path, PaintOrder::InsideOnTop, a, &inside), kBadParameterErr);
    EXPECT_EQ(art_->DisposeArt(top), kBadParameterErr);
}

TEST_F(DocumentTest, DisposedArtHandlesAnswerErrorsAndNeverTouchFreedMemory) {
    ArtHandle group = nullptr;
    ASSERT_EQ(art_->NewArt(ArtKind::Group, PaintOrder::InsideOnTop, LayerGroup(), &group), kNoErr);
    const ArtHandle path = NewLine(group, {0, 0}, {10, 10});
    ArtHandle text = nullptr;
    ASSERT_EQ(texts_->NewPointText(PaintOrder::InsideOnTop, group, kHorizontalText, {5, 5}, &text), kNoErr);
    ASSERT_EQ(tags_->SetTag(path, "lab", kTagTypeString, "jj"), kNoErr);
    // One disposal of the group must make the handles of the path and the text inside it stale as
    // well.
    ASSERT_EQ(art_->DisposeArt(group), kNoErr);

    // Each call is tried on all three handles, so a group or a text handed to a path call must be
    // answered as stale and not as the wrong kind.
    for (ArtHandle stale : {group, path, text}) {
        EXPECT_FALSE(art_->IsLiveArt(stale));
        ArtHandle other = nullptr;
        RealRect bounds;
        char name[16];
        bool flag = false;
        std::int32_t count = 0;
        PathSegment segment;
        Bezier bezier;
        TextRange range;
        EXPECT_EQ(art_->GetArtParent(stale, &other), kStaleHandleErr);
        EXPECT_EQ(art_->GetArtSibling(stale, &other), kStaleHandleErr);
        EXPECT_EQ(art_->GetArtBounds(stale, &bounds), kStaleHandleErr);
        EXPECT_EQ(art_->SetArtName(stale, "x"), kStaleHandleErr);
        EXPECT_EQ(art_->GetArtName(stale, name, sizeof name, nullptr), kStaleHandleErr);
        EXPECT_EQ(art_->SetArtLocked(stale, true), kStaleHandleErr);
        EXPECT_EQ(art_->DisposeArt(stale), kStaleHandleErr);
        EXPECT_EQ(art_->NewArt(ArtKind::Path, PaintOrder::Above, stale, &other), kStaleHandleErr);
        EXPECT_EQ(path_->GetPathSegmentCount(stale, &count), kStaleHandleErr);
        EXPECT_EQ(path_->SetPathSegments(stale, 0, 1, &segment), kStaleHandleErr);
        EXPECT_EQ(path_->GetPathClosed(stale, &flag), kStaleHandleErr);
        EXPECT_EQ(path_->GetPathBezier(stale, 0, &bezier), kStaleHandleErr);
        // No buffer is passed here, and no result to HitTest below: the stale handle is answered
        // all the same.
        EXPECT_EQ(tags_->GetTag(stale, "lab", nullptr, 0), kStaleHandleErr);
        EXPECT_EQ(ranges_->GetTextRange(stale, &range), kStaleHandleErr);
        EXPECT_EQ(transform_->TransformArt(stale, RealMatrix{}, 0), kStaleHandleErr);
        EXPECT_EQ(hits_->HitTest(stale, {0, 0}, 1, kHitRequestSegments, nullptr), kStaleHandleErr);
    }
    // A handle of another document is stale too, and nothing disposed can still be hit.
    EXPECT_FALSE(Hit({5, 5}).hit);
    document_ = std::make_unique<emu::Document>(layout_, kDocumentRgb, 595, 842);
    EXPECT_FALSE(art_->IsLiveArt(group));
}

TEST_F(DocumentTest, HitTypesReportTheAnchorOrTheNearestPointOfTheSegment) {
    // A straight segment (0,0)-(100,0), then a curve from (100,0) to (200,0) bulging upwards.
    const ArtHandle path = NewPath(
        LayerGroup(), {Corner(0, 0), {{100, 0}, {100, 0}, {130, 60}, true}, {{200, 0}, {170, 60}, {200, 0}, true}});

    // (101, 2) is about 2.2 from the anchor at (100, 0) and as near to the segments that meet
    // there. The anchor takes precedence, and the point reported is the anchor itself.
    HitData hit = Hit({101, 2});
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.type, kHitAnchor);
    EXPECT_EQ(hit.object, path);
    EXPECT_FLOAT_EQ(hit.point.x, 100);
    EXPECT_FLOAT_EQ(hit.point.y, 0);

    // Too far from the anchors for the tolerance of 4, so the segment answers with the nearest
    // point on it, 3 below the one asked.
    hit = Hit({40, 3});
    EXPECT_EQ(hit.type, kHitSegment);
    EXPECT_EQ(hit.segmentIndex, 0);
    EXPECT_NEAR(hit.point.x, 40, 1e-3);
    EXPECT_NEAR(hit.point.y, 0, 1e-3);

    // The top of the curve is at t 0.5: (150, 45).
    hit = Hit({150, 48});
    EXPECT_EQ(hit.type, kHitSegment);
    EXPECT_EQ(hit.segmentIndex, 1);
    // At t 0.5 the height is (3 * 60 + 3 * 60) / 8 = 45, and the spot asked lies 3 above it.
    EXPECT_NEAR(hit.t, 0.5, 1e-3);
    EXPECT_NEAR(hit.point.x, 150, 1e-2);
    EXPECT_NEAR(hit.point.y, 45, 1e-2);
    Bezier bezier;
    ASSERT_EQ(path_->GetPathBezier(path, 1, &bezier), kNoErr);
    // The parameter must lead back to the reported point on the same segment.
    const RealPoint at = emu::geom::BezierPoint(bezier, hit.t);
    EXPECT_NEAR(at.x, hit.point.x, 1e-3);
    EXPECT_NEAR(at.y, hit.point.y, 1e-3);

    // 15 above the top of the curve: a miss, which names no object and hands back the point asked.
    hit = Hit({150, 60});
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(hit.object, nullptr);
    EXPECT_FLOAT_EQ(hit.point.x, 150);
    EXPECT_FLOAT_EQ(hit.point.y, 60);

    // Asking for segments only.
    ASSERT_EQ(hits_->HitTest(nullptr, {101, 2}, 4, kHitRequestSegments, &hit), kNoErr);
    // The same spot gave the anchor when anchors were asked for too.
    EXPECT_EQ(hit.type, kHitSegment);
}

TEST_F(DocumentTest, TheRequestChoosesTheKindsThatMayBeHit) {
    // A straight path and, away from it, a point text.
    const ArtHandle path = NewLine(LayerGroup(), {0, 0}, {100, 0});
    ArtHandle text = nullptr;
    ASSERT_EQ(texts_->NewPointText(PaintOrder::InsideOnTop, LayerGroup(), kHorizontalText, {300, 300}, &text), kNoErr);
    TextRange range;
    ASSERT_EQ(ranges_->GetTextRange(text, &range), kNoErr);
    ASSERT_EQ(ranges_->InsertAfter(range, "Label"), kNoErr);
    // atAnchor is about 1.4 from the end of the line and 1 from the line itself, so it can answer
    // as either. onSegment is out of reach of both anchors. inText is 10 to the right of the
    // text's anchor and 3 above it.
    const RealPoint atAnchor{1, 1}, onSegment{50, 2}, inText{310, 303};

    constexpr std::int32_t kUnknownBit = 1 << 2, kHighBit = 1 << 20;
    // Each row gives a request and the kind expected at the three spots. Bits that stand for no
    // kind are ignored: alone they hit nothing, and -1, with every bit set, acts like a request
    // for all.
    const struct {
        std::int32_t request;
        HitType anchor, segment, text;  // what is hit at each spot
    } cases[] = {
        {kHitRequestAll, kHitAnchor, kHitSegment, kHitText},
        {11, kHitAnchor, kHitSegment, kHitText},
        {kHitRequestAnchors, kHitAnchor, kHitNothing, kHitNothing},
        {kHitRequestSegments, kHitSegment, kHitSegment, kHitNothing},  // the anchor lies on the segment
        {kHitRequestTexts, kHitNothing, kHitNothing, kHitText},
        {kHitRequestAnchors | kUnknownBit | kHighBit, kHitAnchor, kHitNothing, kHitNothing},
        {kUnknownBit, kHitNothing, kHitNothing, kHitNothing},
        {-1, kHitAnchor, kHitSegment, kHitText},
    };
    // 11 is 8 + 2 + 1, which leaves out the 4 of kUnknownBit.
    EXPECT_EQ(kHitRequestKnownKinds, 11);
    for (const auto& c : cases) {
        const std::pair<RealPoint, HitType> spots[] = {{atAnchor, c.anchor}, {onSegment, c.segment}, {inText, c.text}};
        for (const auto& [spot, expected] : spots) {
            HitData hit;
            ASSERT_EQ(hits_->HitTest(nullptr, spot, 4, c.request, &hit), kNoErr);
            EXPECT_EQ(hit.type, expected) << "request " << c.request << " at " << spot.x << ", " << spot.y;
            EXPECT_EQ(hit.hit, expected != kHitNothing);
            // The two arts lie far apart, so the kind decides which one it must be: the text for a
            // text hit, the path for an anchor or a segment.
            EXPECT_EQ(hit.object, expected == kHitNothing ? nullptr : expected == kHitText ? text : path);
        }
    }
}

TEST_F(DocumentTest, TheTopmostArtWinsAndLockedArtIsSkipped) {
    ArtHandle group = nullptr;
    ASSERT_EQ(art_->NewArt(ArtKind::Group, PaintOrder::InsideOnTop, LayerGroup(), &group), kNoErr);
    const ArtHandle lower = NewLine(group, {0, 0}, {100, 0});
    const ArtHandle upper = NewLine(group, {0, 1}, {100, 1});
    // The point lies exactly on lower and 1 away from upper, yet upper wins: within the tolerance,
    // paint order counts before distance.
    EXPECT_EQ(Hit({50, 0}).object, upper);

    ASSERT_EQ(art_->SetArtLocked(upper, true), kNoErr);
    EXPECT_EQ(Hit({50, 0}).object, lower);
    // lower is not locked itself. The lock of its group is enough to pass it over.
    ASSERT_EQ(art_->SetArtLocked(group, true), kNoErr);
    EXPECT_FALSE(Hit({50, 0}).hit);
    // Both locks come off, so that upper is again what a search finds beneath the second layer.
    ASSERT_EQ(art_->SetArtLocked(group, false), kNoErr);
    ASSERT_EQ(art_->SetArtLocked(upper, false), kNoErr);

    // A layer inserted above all paints above; locked or hidden, it is passed over.
    LayerHandle second = nullptr;
    // With no layer to refer to, Above puts the new one over all the others.
    ASSERT_EQ(layers_->InsertLayer(nullptr, PaintOrder::Above, &second), kNoErr);
    ArtHandle secondGroup = nullptr;
    ASSERT_EQ(art_->GetFirstArtOfLayer(second, &secondGroup), kNoErr);
    const ArtHandle onTop = NewLine(secondGroup, {0, -1}, {100, -1});
    EXPECT_EQ(Hit({50, 0}).object, onTop);
    ASSERT_EQ(layers_->SetLayerEditable(second, false), kNoErr);
    EXPECT_EQ(Hit({50, 0}).object, upper);
    ASSERT_EQ(layers_->SetLayerEditable(second, true), kNoErr);
    ASSERT_EQ(layers_->SetLayerVisible(second, false), kNoErr);
    EXPECT_EQ(Hit({50, 0}).object, upper);

    // A scope limits the search.
    HitData hit;
    // upper still paints above lower and is within reach, but it lies outside the scope.
    ASSERT_EQ(hits_->HitTest(lower, {50, 0}, 4, kHitRequestSegments, &hit), kNoErr);
    EXPECT_EQ(hit.object, lower);
}

// A layer moved among the others paints and is hit in its new place; a snapshot sees the move
// and a restore puts the layers back in their order.
TEST_F(DocumentTest, AMovedLayerTakesItsNewPlaceInPaintOrder) {
    const ArtHandle below = NewLine(LayerGroup(), {0, 0}, {100, 0});
    LayerHandle second = nullptr;
    ASSERT_EQ(layers_->InsertLayer(nullptr, PaintOrder::Above, &second), kNoErr);
    ArtHandle secondGroup = nullptr;
    ASSERT_EQ(art_->GetFirstArtOfLayer(second, &secondGroup), kNoErr);
    const ArtHandle above = NewLine(secondGroup, {0, 1}, {100, 1});
    EXPECT_EQ(Hit({50, 0}).object, above);

    const std::shared_ptr<const emu::DocumentSnapshot> before = document_->TakeSnapshot();
    // The inserted layer took index 0, so the document's first layer is now at index 1.
    emu::Layer* bottom = document_->Layers()[1].get();
    // Kept by value, so that the comparison after the restore does not go through the old pointer.
    const std::uint64_t bottomId = bottom->id;
    ASSERT_TRUE(document_->MoveLayer(bottom, 0));
    EXPECT_EQ(document_->Layers()[0].get(), bottom);
    EXPECT_EQ(Hit({50, 0}).object, below);
    EXPECT_TRUE(document_->ChangedSinceSnapshot());
    // With two layers the places are 0 and 1. A place past the end is refused, and so is a null
    // layer.
    EXPECT_FALSE(document_->MoveLayer(bottom, 2));
    EXPECT_FALSE(document_->MoveLayer(nullptr, 0));

    ASSERT_TRUE(document_->Restore(before));
    EXPECT_EQ(document_->Layers()[1]->id, bottomId);
    EXPECT_EQ(Hit({50, 0}).object, above);
}

TEST_F(DocumentTest, TheIndexFollowsEveryChange) {
    const ArtHandle path = NewPath(LayerGroup(), {Corner(0, 0), Corner(100, 0), Corner(100, 100)});
    // A move up by 200 puts the corners at (0, 200), (100, 200) and (100, 300).
    ASSERT_EQ(transform_->TransformArt(path, RealMatrix{1, 0, 0, 1, 0, 200}, 0), kNoErr);
    // The place the path left must miss and the place it went to must hit. A search that still
    // used the old geometry would fail both checks.
    EXPECT_FALSE(Hit({50, 0}).hit);
    EXPECT_EQ(Hit({50, 200}).object, path);

    // Only the third corner changes, so segment 1 now runs from (100, 200) to (200, 300), with
    // (150, 250) at its middle and (100, 280) well off it.
    const PathSegment moved = Corner(200, 300);
    ASSERT_EQ(path_->SetPathSegments(path, 2, 1, &moved), kNoErr);
    EXPECT_FALSE(Hit({100, 280}).hit);
    EXPECT_EQ(Hit({150, 250}).segmentIndex, 1);

    // Asked before closing, to show that nothing passes here yet. The closing segment from (200,
    // 300) to (0, 200) has its middle at (100, 250) and takes the index after the last drawn
    // segment, 2.
    EXPECT_FALSE(Hit({100, 250}).hit);
    ASSERT_EQ(path_->SetPathClosed(path, true), kNoErr);  // the closing segment back to (0, 200)
    EXPECT_EQ(Hit({100, 250}).segmentIndex, 2);

    ASSERT_EQ(path_->SetPathSegmentCount(path, 1), kNoErr);  // a lone anchor
    // One anchor makes no segment, so of the whole path only the surroundings of (0, 200) still
    // hit.
    EXPECT_FALSE(Hit({50, 200}).hit);
    EXPECT_EQ(Hit({1, 201}).type, kHitAnchor);
}

TEST_F(DocumentTest, StrokeWidthsAreNotScaledUnlessAsked) {
    const ArtHandle path = NewLine(LayerGroup(), {0, 0}, {10, 0});
    PathStyle style;
    style.strokePaint = true;
    style.stroke.width = 2;
    ASSERT_EQ(styles_->SetPathStyle(path, style), kNoErr);
    // Scaling by 3 takes the right end from 10 to 30 while the stroke stays 2. The later transform
    // passes kTransformScaleStrokes and doubles the stroke to 4.
    ASSERT_EQ(transform_->TransformArt(path, RealMatrix{3, 0, 0, 3, 0, 0}, 0), kNoErr);
    ASSERT_EQ(styles_->GetPathStyle(path, &style), kNoErr);
    EXPECT_FLOAT_EQ(style.stroke.width, 2);
    RealRect bounds;
    ASSERT_EQ(art_->GetArtBounds(path, &bounds), kNoErr);
    EXPECT_FLOAT_EQ(bounds.right, 30);
    ASSERT_EQ(transform_->TransformArt(path, RealMatrix{2, 0, 0, 2, 0, 0}, kTransformScaleStrokes), kNoErr);
    ASSERT_EQ(styles_->GetPathStyle(path, &style), kNoErr);
    EXPECT_FLOAT_EQ(style.stroke.width, 4);
}

// DejaVu Sans, 2048 units per em: "Hello" advances 1540 + 1260 + 569 + 569 + 1253 units; the
// line box runs from the ascender 1901 to the descender 483.
TEST_F(DocumentTest, PointTextBoundsComeFromThePinnedFonts) {
    ArtHandle text = nullptr;
    ASSERT_EQ(texts_->NewPointText(PaintOrder::InsideOnTop, LayerGroup(), kHorizontalText, {100, 200}, &text), kNoErr);
    std::int32_t sans = -1;
    ASSERT_EQ(fontList_->FindFont("DejaVu Sans", &sans), kNoErr);
    TextRange range;
    ASSERT_EQ(ranges_->GetTextRange(text, &range), kNoErr);
    CharFeatures features;
    // set names the fields that count. Those not named keep the value the text has, which is why
    // the second change further down need not name the font again.
    features.set = kCharFont | kCharSize;
    features.font = sans;
    features.size = 12;
    // The text is still empty here, and the features must apply to what is inserted afterwards.
    ASSERT_EQ(ranges_->SetCharFeatures(range, features), kNoErr);
    ParaFeatures paragraph;
    paragraph.set = kParaJustification;
    paragraph.justification = kJustifyCentre;
    ASSERT_EQ(ranges_->SetParaFeatures(range, paragraph), kNoErr);
    ASSERT_EQ(ranges_->InsertAfter(range, "Hello"), kNoErr);

    // 5191 is the sum of the five advances, so at size 12 the line is about 30.42 wide and reaches
    // 11.14 above the baseline and 2.83 below it.
    const float width = 12.0f * 5191 / 2048, ascent = 12.0f * 1901 / 2048, descent = 12.0f * 483 / 2048;
    RealRect bounds;
    ASSERT_EQ(art_->GetArtBounds(text, &bounds), kNoErr);
    // Centred, the text reaches half its width, about 15.21, to each side of its anchor at x 100.
    // In artwork y grows upwards, so the top is the larger value.
    EXPECT_NEAR(bounds.left, 100 - width / 2, 1e-2);
    EXPECT_NEAR(bounds.right, 100 + width / 2, 1e-2);
    EXPECT_NEAR(bounds.top, 200 + ascent, 1e-2);
    EXPECT_NEAR(bounds.bottom, 200 - descent, 1e-2);

    // Twice the size, twice the box; a baseline shift moves it up.
    ASSERT_EQ(ranges_->GetTextRange(text, &range), kNoErr);
    features.set = kCharSize | kCharBaselineShift;
    features.size = 24;
    features.baselineShift = 5;
    ASSERT_EQ(ranges_->SetCharFeatures(range, features), kNoErr);
    ASSERT_EQ(art_->GetArtBounds(text, &bounds), kNoErr);
    EXPECT_NEAR(bounds.right - bounds.left, 2 * width, 2e-2);
    // 200 + 2 * 11.14 + 5 puts the top at about 227.28. The shift raises the bottom by the same 5,
    // to about 199.34.
    EXPECT_NEAR(bounds.top, 200 + 2 * ascent + 5, 2e-2);
    EXPECT_NEAR(bounds.bottom, 200 - 2 * descent + 5, 2e-2);

    // A text is hit inside its box, at its anchor.
    const HitData hit = Hit({100, 210}, 1);
    EXPECT_EQ(hit.type, kHitText);
    EXPECT_EQ(hit.object, text);
    EXPECT_FLOAT_EQ(hit.point.x, 100);
}

TEST_F(DocumentTest, TextRangesEditContentsAndKeepFeatures) {
    ArtHandle text = nullptr;
    ASSERT_EQ(texts_->NewPointText(PaintOrder::InsideOnTop, LayerGroup(), kHorizontalText, {0, 0}, &text), kNoErr);
    TextRange range;
    ASSERT_EQ(ranges_->GetTextRange(text, &range), kNoErr);
    ASSERT_EQ(ranges_->InsertAfter(range, "Zidede"), kNoErr);
    ASSERT_EQ(ranges_->GetTextRange(text, &range), kNoErr);
    EXPECT_EQ(range.end, 6);
    // Ranges count characters, not bytes: "«" takes two bytes in UTF-8 but one place. The text is
    // now 8 long, and "Zi" stands at 2 to 4.
    ASSERT_EQ(ranges_->InsertBefore(range, "« "), kNoErr);
    ASSERT_EQ(ranges_->GetTextRange(text, &range), kNoErr);
    char contents[64];
    ASSERT_EQ(ranges_->GetContents(range, contents, sizeof contents), kNoErr);
    EXPECT_STREQ(contents, "« Zidede");

    // Features on a part split the runs; the rest keeps its own.
    CharFeatures big;
    big.set = kCharSize;
    big.size = 30;
    ASSERT_EQ(ranges_->SetCharFeatures({text, 2, 4}, big), kNoErr);
    CharFeatures read;
    // A range of no length reads the features at its place, and 3 lies within the enlarged part.
    ASSERT_EQ(ranges_->GetCharFeatures({text, 3, 3}, &read), kNoErr);
    EXPECT_FLOAT_EQ(read.size, 30);
    ASSERT_EQ(ranges_->GetCharFeatures({text, 5, 6}, &read), kNoErr);
    EXPECT_FLOAT_EQ(read.size, 12);

    // Takes the "« " away again, so "Zidede" starts at 0 with its first two characters at size 30.
    ASSERT_EQ(ranges_->RemoveText({text, 0, 2}), kNoErr);
    ASSERT_EQ(ranges_->GetTextRange(text, &range), kNoErr);
    // A buffer of 4 leaves three bytes for the text and one for the closing zero.
    ASSERT_EQ(ranges_->GetContents(range, contents, 4), kNoErr);  // cut on a character boundary
    EXPECT_STREQ(contents, "Zid");
    // The end 99 lies beyond the 6 characters, and a lone 0xFF byte is not UTF-8. Both calls are
    // refused, so the range read before still fits the text for the removal below.
    EXPECT_EQ(ranges_->RemoveText({text, 0, 99}), kOutOfRangeErr);
    EXPECT_EQ(ranges_->InsertAfter(range, "\xff"), kBadParameterErr);

    // Emptied, the text keeps the features of its first character for what comes next.
    ASSERT_EQ(ranges_->RemoveText(range), kNoErr);
    ASSERT_EQ(ranges_->GetTextRange(text, &range), kNoErr);
    EXPECT_EQ(range.end, 0);
    ASSERT_EQ(ranges_->GetCharFeatures(range, &read), kNoErr);
    EXPECT_FLOAT_EQ(read.size, 30);
}

// An insertion or a removal that would leave a character with more than kMaxCombiningMarks
// marks is refused and leaves the text as it was; across runs too.
TEST_F(DocumentTest, ACharacterHoldsAtMostTheLimitOfCombiningMarks) {
    constexpr auto kLimit = static_cast<std::int32_t>(emu::kMaxCombiningMarks);
    // Each mark takes two bytes but counts as one character in a range.
    const auto acutes = [](std::int32_t count) {
        std::string marks;
        for (std::int32_t i = 0; i < count; ++i) marks += "\xCC\x81";  // U+0301
        return marks;
    };
    // "a" and "b" with kLimit marks each, "b" in a run of its own.
    const std::string start = "a" + acutes(kLimit) + "b" + acutes(kLimit);
    // "a" is at 0 with its marks at 1 to kLimit, and "b" at kLimit + 1 with its marks up to 2 *
    // kLimit + 1.
    constexpr std::int32_t kStartLength = 2 * kLimit + 2;
    // Each case gets a text of its own, as an accepted insertion changes it. The size 30 from "b"
    // onwards is what starts the second run.
    const auto newText = [&] {
        ArtHandle text = nullptr;
        EXPECT_EQ(texts_->NewPointText(PaintOrder::InsideOnTop, LayerGroup(), kHorizontalText, {0, 0}, &text), kNoErr);
        EXPECT_EQ(ranges_->InsertAfter({text, 0, 0}, start.c_str()), kNoErr);
        CharFeatures big;
        big.set = kCharSize;
        big.size = 30;
        EXPECT_EQ(ranges_->SetCharFeatures({text, kLimit + 1, kStartLength}, big), kNoErr);
        return text;
    };
    const auto lengthOf = [&](ArtHandle text) {
        TextRange range;
        EXPECT_EQ(ranges_->GetTextRange(text, &range), kNoErr);
        return range.end;
    };

    // In the refused cases one more mark would land on a character that is already full. A format
    // character in between does not start a new one, while the "c" does and may bring kLimit marks
    // of its own. Marks at the very start, with no character before them, are held to the same
    // limit.
    const struct {
        const char* what;
        std::int32_t at;
        std::string inserted;
        ErrCode answer;
    } inserts[] = {
        {"after the marks of a", kLimit + 1, acutes(1), kOutOfRangeErr},
        {"among them", 1, acutes(1), kOutOfRangeErr},
        {"at the end of the other run", kStartLength, acutes(1), kOutOfRangeErr},
        {"after a format character", kStartLength, "\xE2\x80\x8C" + acutes(1), kOutOfRangeErr},
        {"on a new character", kLimit + 1, "c" + acutes(kLimit), kNoErr},
        {"before any character", 0, acutes(kLimit), kNoErr},
        {"one too many before any character", 0, acutes(kLimit + 1), kOutOfRangeErr},
    };
    for (const auto& c : inserts) {
        SCOPED_TRACE(c.what);
        const ArtHandle text = newText();
        ASSERT_EQ(lengthOf(text), kStartLength);
        EXPECT_EQ(ranges_->InsertAfter({text, c.at, c.at}, c.inserted.c_str()), c.answer);
        // Counted in decoded characters, as ranges are. A refused insertion must add nothing.
        const std::int32_t added =
            c.answer == kNoErr ? static_cast<std::int32_t>(emu::DecodeUtf8(c.inserted).size()) : 0;
        EXPECT_EQ(lengthOf(text), kStartLength + added);
    }

    // Removing "b" would join the two runs of marks; removing a mark leaves room.
    const ArtHandle text = newText();
    EXPECT_EQ(ranges_->RemoveText({text, kLimit + 1, kLimit + 2}), kOutOfRangeErr);
    EXPECT_EQ(lengthOf(text), kStartLength);
    CharFeatures read;
    // The refused removal must leave the runs alone too: kLimit + 1 is where the run of size 30
    // begins.
    ASSERT_EQ(ranges_->GetCharFeatures({text, kLimit + 1, kLimit + 1}, &read), kNoErr);
    EXPECT_FLOAT_EQ(read.size, 30);
    // Takes one mark from "a", which leaves it kLimit - 1 and moves "b" to kLimit. The insertion
    // at that place puts a mark back after those of "a", so the length is again what it was at the
    // start.
    ASSERT_EQ(ranges_->RemoveText({text, 1, 2}), kNoErr);
    EXPECT_EQ(ranges_->InsertAfter({text, kLimit, kLimit}, acutes(1).c_str()), kNoErr);
    EXPECT_EQ(lengthOf(text), kStartLength);
}

TEST_F(DocumentTest, ViewsMapArtworkToPixels) {
    ViewHandle view = nullptr;
    ASSERT_EQ(views_->GetFirstView(&view), kNoErr);
    PixelRect bounds;
    ASSERT_EQ(views_->GetViewBounds(view, &bounds), kNoErr);
    PixelPoint pixel;
    // The middle of the 595 by 842 artwork must fall on the middle of the view.
    ASSERT_EQ(views_->ArtworkPointToViewPoint(view, {595.0f / 2, 842.0f / 2}, &pixel), kNoErr);
    EXPECT_EQ(pixel.h, bounds.right / 2);
    EXPECT_EQ(pixel.v, bounds.bottom / 2);

    // The zoom keeps the middle where it was, so a point 10 units away from it on each axis ends
    // up 20 pixels away.
    ASSERT_EQ(views_->SetViewZoom(view, 2), kNoErr);
    PixelPoint moved;
    ASSERT_EQ(views_->ArtworkPointToViewPoint(view, {595.0f / 2 + 10, 842.0f / 2 + 10}, &moved), kNoErr);
    EXPECT_EQ(moved.h, pixel.h + 20);
    EXPECT_EQ(moved.v, pixel.v - 20);  // y grows downwards in views
    RealPoint back;
    // The way back must give the artwork point the pixel came from, 297.5 + 10 = 307.5 across.
    ASSERT_EQ(views_->ViewPointToArtworkPoint(view, moved, &back), kNoErr);
    EXPECT_NEAR(back.x, 595.0f / 2 + 10, 1e-3);

    float zoom = 0;
    // A zoom beyond the range is no error: it is held at kMaxZoom.
    ASSERT_EQ(views_->SetViewZoom(view, 1000), kNoErr);
    ASSERT_EQ(views_->GetViewZoom(view, &zoom), kNoErr);
    EXPECT_FLOAT_EQ(zoom, kMaxZoom);
}

TEST_F(DocumentTest, NamesTagsAndLayers) {
    const ArtHandle path = NewLine(LayerGroup(), {0, 0}, {1, 1});
    // Eight bytes hold seven characters and the closing zero, so the longer name set below comes
    // back cut to "Label (" and without an error.
    char text[8];
    bool isDefault = false;
    ASSERT_EQ(art_->GetArtName(path, text, sizeof text, &isDefault), kNoErr);
    EXPECT_TRUE(isDefault);
    ASSERT_EQ(art_->SetArtName(path, "Label (rectangle)"), kNoErr);
    ASSERT_EQ(art_->GetArtName(path, text, sizeof text, &isDefault), kNoErr);
    EXPECT_STREQ(text, "Label (");
    EXPECT_FALSE(isDefault);

    // With no buffer the call only tells whether the tag is there.
    EXPECT_EQ(tags_->GetTag(path, "lab", nullptr, 0), kNotFoundErr);
    ASSERT_EQ(tags_->SetTag(path, "lab", kTagTypeString, "jj"), kNoErr);
    ASSERT_EQ(tags_->GetTag(path, "lab", text, sizeof text), kNoErr);
    EXPECT_STREQ(text, "jj");
    // The type is checked as well: "integer" is not accepted, even for a tag that exists.
    EXPECT_EQ(tags_->SetTag(path, "lab", "integer", "1"), kBadParameterErr);
    ASSERT_EQ(tags_->RemoveTag(path, "lab"), kNoErr);
    EXPECT_EQ(tags_->GetTag(path, "lab", nullptr, 0), kNotFoundErr);

    LayerHandle inserted = nullptr, current = nullptr, first = nullptr;
    ASSERT_EQ(layers_->InsertLayer(nullptr, PaintOrder::Above, &inserted), kNoErr);
    ASSERT_EQ(layers_->SetLayerTitle(inserted, "QEV•Zidede"), kNoErr);
    ASSERT_EQ(layers_->GetNthLayer(0, &first), kNoErr);
    EXPECT_EQ(first, inserted);
    // Inserting a layer also makes it the current one.
    ASSERT_EQ(layers_->GetCurrentLayer(&current), kNoErr);
    EXPECT_EQ(current, inserted);
    char title[32];
    ASSERT_EQ(layers_->GetLayerTitle(first, title, sizeof title), kNoErr);
    EXPECT_STREQ(title, "QEV•Zidede");
    std::int32_t count = 0;
    ASSERT_EQ(layers_->CountLayers(&count), kNoErr);
    EXPECT_EQ(count, 2);
    LayerHandle none = nullptr;
    // Two layers have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(layers_->GetNthLayer(2, &none), kOutOfRangeErr);
}

// ---------------------------------------------------------------------------------------------
// Compound paths

class CompoundPathTest : public DocumentTest {
protected:
    // A ring of one compound path: the outer square (0, 0)–(100, 100) at the bottom, the hole
    // (30, 30)–(70, 70) above it, filled even-odd.
    void SetUp() override {
        ASSERT_EQ(art_->NewArt(ArtKind::CompoundPath, PaintOrder::InsideOnTop, LayerGroup(), &ring_), kNoErr);
        // Both squares run in the same direction, so a non-zero winding rule would fill the hole.
        // Even-odd leaves it empty, as a point there is enclosed twice.
        PathStyle style;
        style.fillPaint = true;
        style.evenOdd = true;
        ASSERT_EQ(styles_->SetPathStyle(ring_, style), kNoErr);
        // Made first and so at the bottom, with the hole then placed on top of it. Closed, each
        // square has a fourth segment, index 3, from its last corner back to its first.
        outer_ = NewPath(ring_, {Corner(0, 0), Corner(100, 0), Corner(100, 100), Corner(0, 100)}, true);
        hole_ = NewPath(ring_, {Corner(30, 30), Corner(70, 30), Corner(70, 70), Corner(30, 70)}, true);
    }
    ArtHandle ring_ = nullptr, outer_ = nullptr, hole_ = nullptr;
};

TEST_F(CompoundPathTest, ACompoundHoldsOnlyPathsThatShareItsStyle) {
    ArtKind kind{};
    ASSERT_EQ(art_->GetArtKind(ring_, &kind), kNoErr);
    EXPECT_EQ(kind, ArtKind::CompoundPath);
    ArtHandle parent = nullptr, top = nullptr;
    ASSERT_EQ(art_->GetArtParent(hole_, &parent), kNoErr);
    EXPECT_EQ(parent, ring_);
    ASSERT_EQ(art_->GetArtFirstChild(ring_, &top), kNoErr);
    EXPECT_EQ(top, hole_);

    // Nothing but paths goes inside it or beside its children.
    ArtHandle made = nullptr;
    EXPECT_EQ(art_->NewArt(ArtKind::Group, PaintOrder::InsideOnTop, ring_, &made), kBadParameterErr);
    EXPECT_EQ(art_->NewArt(ArtKind::CompoundPath, PaintOrder::InsideOnBottom, ring_, &made), kBadParameterErr);
    EXPECT_EQ(art_->NewArt(ArtKind::Group, PaintOrder::Above, hole_, &made), kBadParameterErr);
    EXPECT_EQ(texts_->NewPointText(PaintOrder::InsideOnTop, ring_, kHorizontalText, {5, 5}, &made), kBadParameterErr);
    // A path is accepted beside the children. It has no segments, so it adds nothing to the bounds
    // checked further down.
    ASSERT_EQ(art_->NewArt(ArtKind::Path, PaintOrder::Below, outer_, &made), kNoErr);
    // A compound holds no anchors of its own.
    std::int32_t count = 0;
    EXPECT_EQ(path_->GetPathSegmentCount(ring_, &count), kWrongKindErr);

    // One style: set on the compound or any child, every child and the compound read it; a path
    // added later takes it.
    PathStyle style;
    // No style was set on this path itself, so the even-odd flag it reads is the compound's.
    ASSERT_EQ(styles_->GetPathStyle(made, &style), kNoErr);
    EXPECT_TRUE(style.evenOdd);
    style.evenOdd = false;
    style.strokePaint = true;
    style.stroke.width = 3;
    // Written through one child and read back through the compound and the other two children.
    ASSERT_EQ(styles_->SetPathStyle(hole_, style), kNoErr);
    for (const ArtHandle art : {ring_, outer_, made}) {
        PathStyle read;
        ASSERT_EQ(styles_->GetPathStyle(art, &read), kNoErr);
        EXPECT_FALSE(read.evenOdd);
        EXPECT_EQ(read.stroke.width, 3);
    }

    // Its bounds are its children's; a transform moves them all and scales the shared stroke once.
    RealRect bounds;
    ASSERT_EQ(art_->GetArtBounds(ring_, &bounds), kNoErr);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 100);
    ASSERT_EQ(transform_->TransformArt(ring_, RealMatrix{2, 0, 0, 2, 0, 0}, kTransformScaleStrokes), kNoErr);
    ASSERT_EQ(art_->GetArtBounds(ring_, &bounds), kNoErr);
    EXPECT_EQ(bounds.right, 200);
    for (const ArtHandle art : {ring_, outer_, hole_}) {
        PathStyle read;
        ASSERT_EQ(styles_->GetPathStyle(art, &read), kNoErr);
        // 3 doubled once is 6. Doubled again for each of the three paths it would be 24.
        EXPECT_EQ(read.stroke.width, 6);
    }
}

TEST_F(CompoundPathTest, HitsFindTheChildPathsAndNothingInTheHole) {
    // On an edge: the child path itself, its segment, the parameter and the nearest point.
    const HitData edge = Hit({31, 60});
    EXPECT_TRUE(edge.hit);
    // (31, 60) is 1 from the hole's left edge and about 10 from its nearest corner, so with a
    // tolerance of 4 the edge answers.
    EXPECT_EQ(edge.object, hole_);
    EXPECT_EQ(edge.type, kHitSegment);
    EXPECT_EQ(edge.segmentIndex, 3);  // (30, 70) to (30, 30)
    EXPECT_NEAR(edge.point.x, 30, 1e-4f);
    EXPECT_NEAR(edge.point.y, 60, 1e-4f);
    Bezier segment;
    ASSERT_EQ(path_->GetPathBezier(hole_, edge.segmentIndex, &segment), kNoErr);
    // The point has to be computed from t, which is not the share of the length covered. With the
    // controls on the anchors, a quarter of the way from (30, 70) to (30, 30) is at a t of about
    // 0.33, not 0.25.
    const RealPoint at = emu::geom::BezierPoint(segment, edge.t);
    EXPECT_NEAR(at.x, 30, 1e-3f);
    EXPECT_NEAR(at.y, 60, 1e-3f);
    const HitData corner = Hit({99, 101});
    EXPECT_EQ(corner.object, outer_);
    EXPECT_EQ(corner.type, kHitAnchor);
    // (99, 101) is about 1.4 from the corner (100, 100), the third of the outer square. For an
    // anchor hit the index is that of the anchor.
    EXPECT_EQ(corner.segmentIndex, 2);

    // The hole paints nothing and hits nothing.
    EXPECT_FALSE(Hit({50, 50}).hit);

    // A scope of the compound finds its children; locked, they are passed over.
    HitData scoped;
    ASSERT_EQ(hits_->HitTest(ring_, {0, 50}, 4, kHitRequestAll, &scoped), kNoErr);
    // The point lies on the closing segment of the outer square, from (0, 100) to (0, 0).
    EXPECT_EQ(scoped.object, outer_);
    // The lock is set on the compound alone, not on the two paths.
    ASSERT_EQ(art_->SetArtLocked(ring_, true), kNoErr);
    EXPECT_FALSE(Hit({31, 60}).hit);
}

}  // namespace
