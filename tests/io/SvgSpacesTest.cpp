// What SVG draws in an element's own user space and the document keeps in page space: strokes
// under maps that are no similarity, gradients in box units under turned maps, and paints the
// document does not model (patterns) referred to by id.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "SvgFixture.h"
#include "base/SuiteRegistry.h"
#include "document/DocumentSuites.h"
#include "document/UserSpace.h"

namespace {

using ::testing::HasSubstr;

using SvgSpacesTest = emu::testing::SvgFixture;

void ExpectSameMatrix(const host::RealMatrix& a, const host::RealMatrix& b) {
    EXPECT_EQ(a.a, b.a);
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(a.c, b.c);
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.tx, b.tx);
    EXPECT_EQ(a.ty, b.ty);
}

void ExpectSameAnchors(const emu::Art& a, const emu::Art& b) {
    ASSERT_EQ(a.segments.size(), b.segments.size());
    for (std::size_t i = 0; i < a.segments.size(); ++i) {
        const host::PathSegment &s = a.segments[i], &t = b.segments[i];
        for (const auto& [u, v] : {std::pair{s.p, t.p}, std::pair{s.in, t.in}, std::pair{s.out, t.out}}) {
            EXPECT_EQ(u.x, v.x) << i;
            EXPECT_EQ(u.y, v.y) << i;
        }
    }
    EXPECT_EQ(a.closed, b.closed);
}

// A stroke keeps the file's space only when the map would not stroke it as a circle's pen does.
TEST_F(SvgSpacesTest, AStrokeKeepsItsSpaceUnderAMapThatIsNoSimilarity) {
    const struct {
        const char* transform;
        bool kept;
    } cases[] = {
        {"matrix(0.842712,0,0,1,8.23,0.76)", true}, {"skewX(20)", true},    {"scale(2)", false},
        {"rotate(30) translate(5 5)", false},       {"scale(-1,1)", false},
    };
    for (const auto& c : cases) {
        auto document = Points("<path d='M10 20 L60 20' fill='none' stroke='#333' stroke-width='3.4' transform='" +
                               std::string(c.transform) + "'/>");
        ASSERT_NE(document, nullptr);
        const emu::Art& path = Top(*document);
        EXPECT_EQ(path.paint != nullptr && path.paint->userSpace.has_value(), c.kept) << c.transform;
    }
}

TEST_F(SvgSpacesTest, AStrokeInItsOwnSpaceIsSavedInItAndOpensAsItWas) {
    auto first = Points(
        "<path d='M25.96 8.34 C30 0 40 0 54.46 8.34' fill='none' stroke='#333' stroke-width='3.4' "
        "stroke-linecap='round' stroke-dasharray='4 2' transform='matrix(0.842712,0,0,1,8.232893,0.763446)'/>");
    ASSERT_NE(first, nullptr);
    const emu::Art& path = Top(*first);
    ASSERT_TRUE(path.paint && path.paint->userSpace);
    ExpectSameMatrix(*path.paint->userSpace, {0.842712f, 0, 0, 1, 8.232893f, 0.763446f});
    // The plug-in sees one width: the file's times the space's scale.
    EXPECT_NEAR(path.style.stroke.width, 3.4 * std::sqrt(0.842712), 1e-5);
    EXPECT_NEAR(path.style.stroke.dash.lengths[0], 4 * std::sqrt(0.842712), 1e-5);
    // Page geometry: the map applied, y flipped.
    EXPECT_NEAR(path.segments.front().p.x, 25.96 * 0.842712 + 8.232893, 1e-4);
    EXPECT_NEAR(path.segments.front().p.y, 100 - (8.34 + 0.763446), 1e-4);

    // Left as it was, it is written back as it stood.
    std::string kept;
    ASSERT_NE(Again(*first, &kept), nullptr);
    EXPECT_THAT(kept, HasSubstr("stroke-dasharray=\"4 2\" transform=\"matrix(0.842712,0,0,1,8.232893,0.763446)\"/>"));
    // Written anew (as in a new document of the page's own space), it is written in its space.
    first->fileRoot = nullptr;
    std::string saved;
    auto second = Again(*first, &saved);
    ASSERT_NE(second, nullptr);
    EXPECT_THAT(saved, HasSubstr("transform=\"matrix(0.842712 0 0 1 8.232893 0.763446)\""));
    EXPECT_THAT(saved, HasSubstr("stroke-width=\"3.4\""));
    EXPECT_THAT(saved, HasSubstr("stroke-dasharray=\"4,2\""));
    const emu::Art& back = Top(*second);
    ExpectSameAnchors(path, back);
    EXPECT_EQ(back.style.stroke.width, path.style.stroke.width);
    EXPECT_EQ(back.style.stroke.cap, host::kRoundCap);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(back.style.stroke.dash.lengths[i], path.style.stroke.dash.lengths[i], 1e-5);
    ASSERT_TRUE(back.paint && back.paint->userSpace);
    ExpectSameMatrix(*back.paint->userSpace, *path.paint->userSpace);
}

// Transformed with its stroke, a path's space follows the map on the page, so the file saved
// strokes it as the document shows it; a map that leaves a similarity lets the space go, the
// style's width being the stroke's then. Without the stroke the space stays as it was.
TEST_F(SvgSpacesTest, ATransformWithTheStrokeCarriesItsSpace) {
    auto document = Points(
        "<path d='M10 20 L60 20' fill='none' stroke='#333' stroke-width='2' transform='matrix(0.5,0,0,1,5,3)'/>");
    ASSERT_NE(document, nullptr);
    emu::DocumentSuites suites([&] { return document.get(); }, fonts_);
    emu::SuiteRegistry offers;
    suites.OfferSuites(offers);
    auto* transform = offers.Find<host::TransformSuite>();
    ASSERT_NE(transform, nullptr);
    const emu::Art& path = Top(*document);
    const host::ArtHandle handle = emu::Document::Handle(&path);

    // Moved up 10 points in the document (y up): 10 up the page too.
    ASSERT_EQ(transform->TransformArt(handle, {1, 0, 0, 1, 0, 10}, host::kTransformScaleStrokes), host::kNoErr);
    ASSERT_TRUE(path.paint && path.paint->userSpace);
    ExpectSameMatrix(*path.paint->userSpace, {0.5f, 0, 0, 1, 5, -7});
    std::string saved;
    auto moved = Again(*document, &saved);
    ASSERT_NE(moved, nullptr);
    ExpectSameAnchors(Top(*moved), path);
    EXPECT_THAT(saved, HasSubstr("transform=\"matrix(0.5 0 0 1 5 -7)\" fill=\"none\" stroke=\"#333333\" "
                                 "stroke-width=\"2\""));

    ASSERT_EQ(transform->TransformArt(handle, {1, 0, 0, 3, 0, 0}, 0), host::kNoErr);  // the stroke kept as it looks
    ASSERT_TRUE(path.paint && path.paint->userSpace);
    ExpectSameMatrix(*path.paint->userSpace, {0.5f, 0, 0, 1, 5, -7});

    // Twice as wide with the stroke: a similarity, whose stroke is the style's.
    const float width = path.style.stroke.width;
    ASSERT_EQ(transform->TransformArt(handle, {2, 0, 0, 1, 0, 0}, host::kTransformScaleStrokes), host::kNoErr);
    EXPECT_TRUE(path.paint == nullptr || !path.paint->userSpace);
    EXPECT_FLOAT_EQ(path.style.stroke.width, width * std::sqrt(2.0f));
}

// A gradient in box units on a turned or flipped path: its vector on the page is the box's before
// the map, mapped by it; the file saved paints the same. The box is the one cairo-based renderers
// measure: the page box of the geometry, mapped back.
TEST_F(SvgSpacesTest, ABoxGradientUnderATurnOrAFlipIsMadeExactOnThePage) {
    const struct {
        const char* transform;
        float x1, y1, x2, y2;  // the vector on the page
    } cases[] = {
        {"translate(50 20) rotate(90)", 50, 20, 50, 60},
        {"translate(90 20) scale(-1 1)", 90, 20, 50, 20},
        // Turned 45°: the box is the rect's own, so the vector runs along its long side.
        {"translate(50 20) rotate(45)", 50, 20, 78.2842712f, 48.2842712f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transform);
        auto first = Points(
            "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='0'><stop offset='0' stop-color='#000'/>"
            "<stop offset='1' stop-color='#fff'/></linearGradient></defs>"
            "<rect x='0' y='0' width='40' height='10' fill='url(#g)' transform='" +
            std::string(c.transform) + "'/>");
        ASSERT_NE(first, nullptr);
        // Written anew (as in a new document of the page's own space); as it was, it would be
        // written back as it stood.
        first->fileRoot = nullptr;
        std::string saved;
        auto second = Again(*first, &saved);
        ASSERT_NE(second, nullptr);
        for (const emu::Document* document : {first.get(), second.get()}) {
            const emu::Art& rect = Top(*document);
            ASSERT_TRUE(rect.paint && rect.paint->fill);
            const emu::Gradient& g = *rect.paint->fill;
            EXPECT_FALSE(g.boundingBox);
            const host::RealMatrix& m = g.matrix;
            const auto page = [&](float x, float y) {
                return std::pair{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
            };
            // From the rect's (0, 0) to its (40, 0), mapped.
            const auto [x1, y1] = page(g.x1, g.y1);
            const auto [x2, y2] = page(g.x2, g.y2);
            EXPECT_NEAR(x1, c.x1, 1e-4);
            EXPECT_NEAR(y1, c.y1, 1e-4);
            EXPECT_NEAR(x2, c.x2, 1e-4);
            EXPECT_NEAR(y2, c.y2, 1e-4);
        }
        EXPECT_THAT(saved, HasSubstr("gradientUnits=\"userSpaceOnUse\""));
    }
}

// A fill of a pattern (kept whole in its definitions) and a stroke of a gradient the file lacks
// keep their references, with their fallbacks standing in, and are written back as they were;
// under a map, the path is written in its file's space, where the pattern's content lies.
TEST_F(SvgSpacesTest, APaintTheDocumentDoesNotModelIsKeptByItsReference) {
    auto first = Points(
        "<defs><pattern id='dots' width='10' height='10' patternUnits='userSpaceOnUse'>"
        "<circle cx='5' cy='5' r='3' fill='red'/></pattern></defs>"
        "<rect x='10' y='10' width='30' height='30' fill='url(#dots) #00ff00' stroke='url(#nothing)'/>"
        "<rect x='10' y='10' width='30' height='30' fill='url(#dots)' transform='scale(2)'/>");
    ASSERT_NE(first, nullptr);
    // Left as they were, the rectangles are written back as they stood.
    std::string kept;
    ASSERT_NE(Again(*first, &kept), nullptr);
    EXPECT_THAT(kept, HasSubstr("<rect x=\"10\" y=\"10\" width=\"30\" height=\"30\" fill=\"url(#dots)\" "
                                "transform=\"scale(2)\"/>"));
    // Written anew (as in a new document of the page's own space).
    first->fileRoot = nullptr;
    std::string saved;
    auto second = Again(*first, &saved);
    ASSERT_NE(second, nullptr);
    EXPECT_THAT(saved, HasSubstr("fill=\"url(#dots) #00ff00\" stroke=\"url(#nothing) none\""));
    EXPECT_THAT(saved, HasSubstr("transform=\"matrix(2 0 0 2 0 0)\" fill=\"url(#dots) none\""));
    EXPECT_THAT(saved, HasSubstr("<pattern id=\"dots\""));
    for (const emu::Document* document : {first.get(), second.get()}) {
        const emu::Art& scaled = Top(*document);
        const emu::Art& plain = *scaled.below;
        ASSERT_TRUE(plain.paint && scaled.paint);
        EXPECT_EQ(plain.paint->fillRef, "dots");
        EXPECT_EQ(plain.paint->strokeRef, "nothing");
        EXPECT_FALSE(plain.paint->userSpace);
        EXPECT_TRUE(plain.style.fillPaint);
        EXPECT_EQ(plain.style.fill.colour.green, 1);
        EXPECT_FALSE(plain.style.strokePaint);
        EXPECT_EQ(scaled.paint->fillRef, "dots");
        EXPECT_FALSE(scaled.style.fillPaint);
        ASSERT_TRUE(scaled.paint->userSpace);
        ExpectSameMatrix(*scaled.paint->userSpace, {2, 0, 0, 2, 0, 0});
        float left = scaled.segments.front().p.x;
        for (const host::PathSegment& s : scaled.segments) left = std::min(left, s.p.x);
        EXPECT_EQ(left, 20);
    }
}

}  // namespace
