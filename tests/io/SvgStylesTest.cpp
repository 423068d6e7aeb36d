// SVG styles beyond plain colours: opacity, gradients, fill and stroke opacity, dash arrays and
// the fill rule, read, written and read back the same.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "SvgFixture.h"

namespace {

using ::testing::HasSubstr;

using SvgStylesTest = emu::testing::SvgFixture;

// Compares two gradients field by field with exact equality, so a float has to survive being
// written as decimal text and read again bit for bit. The file's id is compared too. The assertion
// on the stop count leaves just this helper, so a test that calls it carries on afterwards.
void ExpectSameGradient(const emu::Gradient& a, const emu::Gradient& b) {
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.spread, b.spread);
    EXPECT_EQ(a.boundingBox, b.boundingBox);
    // Pointers to members let one loop cover the coordinates of both kinds of gradient. A linear
    // gradient's cx, r and fx are compared as well, so fields that its kind does not use must also
    // come back with the same values.
    for (const auto field :
         {&emu::Gradient::x1, &emu::Gradient::y1, &emu::Gradient::x2, &emu::Gradient::y2, &emu::Gradient::cx,
          &emu::Gradient::cy, &emu::Gradient::r, &emu::Gradient::fx, &emu::Gradient::fy})
        EXPECT_EQ(a.*field, b.*field);
    for (const auto field : {&host::RealMatrix::a, &host::RealMatrix::b, &host::RealMatrix::c, &host::RealMatrix::d,
                             &host::RealMatrix::tx, &host::RealMatrix::ty})
        EXPECT_EQ(a.matrix.*field, b.matrix.*field);
    // The loop below indexes both lists by the size of the first, so a difference in count has to
    // stop here.
    ASSERT_EQ(a.stops.size(), b.stops.size());
    for (std::size_t i = 0; i < a.stops.size(); ++i) {
        EXPECT_EQ(a.stops[i].offset, b.stops[i].offset) << i;
        EXPECT_EQ(a.stops[i].rgb, b.stops[i].rgb) << i;
        EXPECT_EQ(a.stops[i].opacity, b.stops[i].opacity) << i;
    }
    EXPECT_EQ(a.fileId, b.fileId);
}

// Writes and reopens a group of three rectangles, then runs the same checks on the document as
// first read and as read back, so a value lost in either reading or writing shows up.
TEST_F(SvgStylesTest, GroupOpacityAndGradientsComeBackTheSame) {
    auto first = Points(
        "<defs><linearGradient id='shade' x1='0' y1='0' x2='1' y2='0' spreadMethod='reflect'>"
        "<stop offset='0' stop-color='#000'/><stop offset='0.4' stop-color='red' stop-opacity='0.3'/>"
        "<stop offset='1' stop-color='#fff'/></linearGradient>"
        "<radialGradient id='glow' gradientUnits='userSpaceOnUse' cx='50' cy='40' r='30' fx='45' "
        "gradientTransform='rotate(30)'><stop offset='0.2' stop-color='blue'/></radialGradient></defs>"
        "<g opacity='0.5'><rect x='10' y='10' width='40' height='20' fill='url(#shade)' stroke='url(#glow)'/>"
        "<rect x='60' y='10' width='20' height='20' fill='url(#shade)' opacity='0.25'/>"
        "<rect x='10' y='60' width='20' height='20' fill='url(#missing) #00ff00'/></g>");
    ASSERT_NE(first, nullptr);
    std::string saved;
    auto second = Again(*first, &saved);
    ASSERT_NE(second, nullptr);
    EXPECT_THAT(saved, HasSubstr("<defs>"));
    EXPECT_THAT(saved, HasSubstr("fill=\"url(#shade)\""));
    EXPECT_THAT(saved, HasSubstr("stroke=\"url(#glow)\""));
    for (const emu::Document* document : {first.get(), second.get()}) {
        const emu::Art& group = Top(*document);
        EXPECT_EQ(group.opacity, 0.5f);
        // Art is linked from the top down: top is the last element in the file and below steps
        // towards the first. So this is the rectangle with the missing reference, and the next two
        // lines reach the one at opacity 0.25 and then the one painted with both gradients.
        const emu::Art& unmatched = *group.top;
        const emu::Art& small = *unmatched.below;
        const emu::Art& shaded = *small.below;
        EXPECT_EQ(small.opacity, 0.25f);
        EXPECT_EQ(shaded.opacity, 1);
        ASSERT_TRUE(shaded.paint && shaded.paint->fill && shaded.paint->stroke);
        ASSERT_TRUE(small.paint);
        EXPECT_EQ(small.paint->fill, shaded.paint->fill);  // one gradient shared
        const emu::Gradient& shade = *shaded.paint->fill;
        EXPECT_EQ(shade.spread, emu::Gradient::Spread::Reflect);
        ASSERT_EQ(shade.stops.size(), 3u);
        EXPECT_EQ(shade.stops[1].rgb, 0xFF0000u);
        EXPECT_EQ(shade.stops[1].opacity, 0.3f);
        EXPECT_TRUE(shaded.style.fillPaint);  // the first stop stands in for plug-ins
        EXPECT_EQ(shaded.style.fill.colour.red, 0);
        const emu::Gradient& glow = *shaded.paint->stroke;
        EXPECT_EQ(glow.kind, emu::Gradient::Kind::Radial);
        EXPECT_FALSE(glow.boundingBox);
        // The file gives fx alone, and fy takes its value from cy, which is 40, instead of the
        // centre of the page or zero.
        EXPECT_EQ(glow.fx, 45);
        EXPECT_EQ(glow.fy, 40);  // fy defaults to cy
        // For rotate(30) the matrix's b is sin 30° = 0.5. Its sign is the file's own, with y down:
        // a gradient's matrix is not flipped to y up as the anchors of a path are.
        EXPECT_NEAR(glow.matrix.b, 0.5, 1e-6);
        // A reference that finds nothing: its fallback colour paints, the reference is kept.
        ASSERT_TRUE(unmatched.paint);
        EXPECT_FALSE(unmatched.paint->fill);
        EXPECT_EQ(unmatched.paint->fillRef, "missing");
        EXPECT_EQ(unmatched.style.fill.colour.green, 1);
    }
    const emu::Art& a = *Top(*first).top->below->below;
    const emu::Art& b = *Top(*second).top->below->below;
    ExpectSameGradient(*a.paint->fill, *b.paint->fill);
    ExpectSameGradient(*a.paint->stroke, *b.paint->stroke);
}

// Fill opacity is set on the group and on the text, stroke opacity on one path. The checks show
// where each ends up: a path holds them in its paint, a text in its runs.
TEST_F(SvgStylesTest, FillAndStrokeOpacityDashesAndTheFillRuleComeBackTheSame) {
    auto first = Points(
        "<g fill-opacity='0.5'><path d='M10 10 H90 V90 Z' stroke='black' stroke-opacity='30%' "
        "stroke-dasharray='1 2 3' stroke-dashoffset='1.5' fill-rule='evenodd'/>"
        "<path d='M10 10 H90' stroke='black' stroke-dasharray='1,2,3,4,5,6,7,8'/></g>"
        "<text x='10' y='50' fill-opacity='0.75'>faint</text>");
    ASSERT_NE(first, nullptr);
    auto second = Again(*first);
    ASSERT_NE(second, nullptr);
    for (const emu::Document* document : {first.get(), second.get()}) {
        const emu::Art& text = Top(*document);
        EXPECT_EQ(text.text->runs.front().fillOpacity, 0.75f);
        // The text is the last element, so the group lies just below it, and the group's top is
        // its second path, the one with eight dash lengths.
        const emu::Art& longDash = *text.below->top;
        const emu::Art& faded = *longDash.below;
        ASSERT_TRUE(faded.paint);
        EXPECT_EQ(faded.paint->fillOpacity, 0.5f);  // inherited
        // A percentage is read as a fraction, so 30% becomes 0.3.
        EXPECT_EQ(faded.paint->strokeOpacity, 0.3f);
        EXPECT_TRUE(faded.style.evenOdd);
        // An odd list is kept as given: it repeats twice when drawn, as SVG and cairo both do.
        EXPECT_EQ(faded.style.stroke.dash.count, 3);
        EXPECT_EQ(faded.style.stroke.dash.lengths[2], 3);
        EXPECT_EQ(faded.style.stroke.dash.offset, 1.5f);
        // Past the style's six lengths the whole array is kept beside it.
        EXPECT_EQ(longDash.style.stroke.dash.count, host::kMaxDashes);
        ASSERT_TRUE(longDash.paint);
        EXPECT_EQ(longDash.paint->dashes, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(longDash.paint->fillOpacity, 0.5f);
    }
}

// Follows the chain round, box, base. An attribute set nearer wins, and what is absent comes from
// the gradient referred to: box sets its own units and y1, and takes x2, y2, the spread and the
// stops from base.
TEST_F(SvgStylesTest, GradientsInheritThroughHrefAndMeasureTheirBox) {
    auto document = Points(
        "<linearGradient id='base' x2='50%' y2='1' gradientUnits='userSpaceOnUse' spreadMethod='repeat'>"
        "<stop offset='20%' stop-color='#102030'/><stop offset='0.1' style='stop-color:#405060;stop-opacity:.5'/>"
        "</linearGradient>"
        "<linearGradient id='box' xlink:href='#base' gradientUnits='objectBoundingBox' y1='0.25'/>"
        "<radialGradient id='round' href='#box'/>"
        "<linearGradient id='loop' href='#loop2'/><linearGradient id='loop2' href='#loop'/>"
        "<rect width='10' height='10' fill='url(#box)'/>"
        "<rect width='10' height='10' fill='url(&quot;#round&quot;)'/>"
        "<rect width='10' height='10' fill='url(#loop) blue'/>");
    ASSERT_NE(document, nullptr);
    const emu::Art& looped = Top(*document);
    const emu::Art& round = *looped.below;
    const emu::Art& box = *round.below;
    ASSERT_TRUE(box.paint && box.paint->fill);
    const emu::Gradient& b = *box.paint->fill;
    EXPECT_TRUE(b.boundingBox);
    EXPECT_EQ(b.spread, emu::Gradient::Spread::Repeat);  // inherited
    EXPECT_EQ(b.x1, 0);
    EXPECT_EQ(b.y1, 0.25f);
    // The inherited x2 is resolved in the units of the gradient that inherits it. Base says
    // userSpaceOnUse, but box says objectBoundingBox, so 50% comes to 0.5 of the box and not to
    // half the page's width.
    EXPECT_EQ(b.x2, 0.5f);  // 50% of the box
    EXPECT_EQ(b.y2, 1);
    ASSERT_EQ(b.stops.size(), 2u);
    EXPECT_EQ(b.stops[0].offset, 0.2f);
    // The second stop asks for 0.1 after a stop at 0.2, so it is raised to 0.2. Its place in the
    // list stays the same, and the two make a sharp change of colour there.
    EXPECT_EQ(b.stops[1].offset, 0.2f);  // never below the stop before
    EXPECT_EQ(b.stops[1].rgb, 0x405060u);
    EXPECT_EQ(b.stops[1].opacity, 0.5f);
    EXPECT_EQ(b.fileId, "box");
    ASSERT_TRUE(round.paint && round.paint->fill);
    const emu::Gradient& r = *round.paint->fill;
    EXPECT_EQ(r.kind, emu::Gradient::Kind::Radial);
    EXPECT_TRUE(r.boundingBox);
    EXPECT_EQ(r.cx, 0.5f);  // a linear gradient's coordinates are not a radial one's
    EXPECT_EQ(r.r, 0.5f);
    // The radial gradient has no stops of its own, nor has box, to which it refers: both stops
    // come from base, two steps away.
    EXPECT_EQ(r.stops.size(), 2u);
    // A loop of references has no stops: the fallback paints, the reference is kept.
    ASSERT_TRUE(looped.paint);
    EXPECT_FALSE(looped.paint->fill);
    EXPECT_EQ(looped.paint->fillRef, "loop");
    EXPECT_EQ(looped.style.fill.colour.blue, 1);
}

// The file gives the id "taken" to a gradient and to the rectangle. Unchanged elements keep the
// clash as it stood; once the rectangle is painted anew, its gradient has to get an id that
// nothing else holds.
TEST_F(SvgStylesTest, GradientIdsStayUniqueWithTheArtsIds) {
    auto document = Points(
        "<linearGradient id='layer-layer-1'><stop offset='0' stop-color='red'/></linearGradient>"
        "<linearGradient id='taken'><stop offset='0' stop-color='red'/></linearGradient>"
        "<rect id='taken' width='10' height='10' fill='url(#layer-layer-1)' stroke='url(#taken)'/>");
    ASSERT_NE(document, nullptr);
    std::string saved;
    auto again = Again(*document, &saved);
    ASSERT_NE(again, nullptr);
    // Left as they were, the gradients and the rectangle come back as they stood, ids and all.
    EXPECT_THAT(saved, HasSubstr("<linearGradient id=\"layer-layer-1\"><stop offset=\"0\" stop-color=\"red\"/>"));
    EXPECT_THAT(saved, HasSubstr("<linearGradient id=\"taken\">"));
    EXPECT_THAT(saved, HasSubstr("<rect id=\"taken\" width=\"10\" height=\"10\" fill=\"url(#layer-layer-1)\""));
    const emu::Art& rect = Top(*again);
    ASSERT_TRUE(rect.paint && rect.paint->stroke);
    EXPECT_EQ(rect.paint->stroke->stops.front().rgb, 0xFF0000u);

    // Painted anew, its gradients are written as the document paints with them, with ids of their own.
    emu::Art& painted = const_cast<emu::Art&>(Top(*document));
    // The art gets a changed copy of its paint. Its fill now uses the gradient of the stroke, so
    // the element can no longer be written back as it stood in the file.
    auto paint = std::make_shared<emu::PathPaint>(*painted.paint);
    paint->fill = paint->stroke;
    painted.paint = paint;
    std::string repainted;
    ASSERT_NE(Again(*document, &repainted), nullptr);
    // The rectangle still holds "taken", so the gradient is written with a suffix, and the fill's
    // reference has to follow the new id.
    EXPECT_THAT(repainted, HasSubstr("<linearGradient id=\"taken-2\""));
    EXPECT_THAT(repainted, HasSubstr("fill=\"url(#taken-2)\""));
}

// What a path's style draws, as one line to compare.
std::string Look(const emu::Art& art) {
    const host::PathStyle& s = art.style;
    std::ostringstream look;
    look << "fill " << s.fillPaint << " " << s.fill.colour.red << "," << s.fill.colour.green << ","
         << s.fill.colour.blue << " rule " << s.evenOdd << " stroke " << s.strokePaint << " " << s.stroke.colour.red
         << "," << s.stroke.colour.green << "," << s.stroke.colour.blue << " width " << s.stroke.width << " cap "
         << s.stroke.cap << " join " << s.stroke.join << " dashes " << s.stroke.dash.count << " opacity "
         << art.opacity;
    // The part with the references appears whenever a paint exists, even if both are empty, so the
    // line also tells apart an art with a paint and one without. Of the dashes it holds the count,
    // not the lengths.
    if (art.paint) look << " refs " << art.paint->fillRef << "," << art.paint->strokeRef;
    return look.str();
}

// A declaration whose value does not parse is dropped, in style="…" and in a sheet alike: the
// presentation attribute (or the block's earlier valid declaration) holds, read and saved.
TEST_F(SvgStylesTest, AnInvalidDeclarationIsDroppedAndTheWeakerValueHolds) {
    struct Case {
        const char* attributes;  // on the rect
        const char* declarations;
        const char* same;  // declarations that draw the same; empty: none
    };
    const Case cases[] = {
        {"fill='#00ff00'", "fill: red blue", ""},
        {"fill='#00ff00'", "fill: url(", ""},
        {"fill='#00ff00'", "fill: url(#p) bogus", ""},
        {"fill='#00ff00'", "fill: #0000ff; fill: red blue", "fill: #0000ff"},
        {"fill-rule='evenodd'", "fill-rule: bogus", ""},
        {"stroke='#ff0000' stroke-width='3'", "stroke-width: 5px 6px", ""},
        {"stroke='#ff0000' stroke-width='3'", "stroke-width: -2", ""},
        {"stroke='#ff0000' stroke-linecap='round'", "stroke-linecap: xyz", ""},
        {"stroke='#ff0000' stroke-linejoin='bevel'", "stroke-linejoin: 1", ""},
        {"stroke='#ff0000' stroke-dasharray='2 1'", "stroke-dasharray: 1 x", ""},
        {"stroke='#ff0000' stroke-dasharray='2 1'", "stroke-dasharray: ", ""},
        {"opacity='0.5'", "opacity: abc", ""},
    };
    // Puts the declarations either in a sheet or in the style attribute. With empty declarations
    // it adds neither, so a case whose "same" is empty is compared with the rectangle drawn from
    // its presentation attributes alone.
    const auto rect = [](const Case& c, const std::string& declarations, bool sheet) {
        const std::string style = declarations.empty() ? "" : sheet ? "<style>rect{" + declarations + "}</style>" : "";
        const std::string inline_ = declarations.empty() || sheet ? "" : " style='" + declarations + "'";
        return style + "<rect width='10' height='10' " + c.attributes + inline_ + "/>";
    };
    for (const Case& c : cases)
        for (const bool sheet : {false, true}) {
            SCOPED_TRACE(std::string(c.declarations) + (sheet ? " in <style>" : " in style"));
            auto bad = Points(rect(c, c.declarations, sheet));
            auto same = Points(rect(c, c.same, sheet));
            ASSERT_TRUE(bad && same);
            EXPECT_EQ(Look(Top(*bad)), Look(Top(*same)));
            std::string saved;
            auto again = Again(*bad, &saved);
            ASSERT_NE(again, nullptr);
            // The comparison after saving is again with the drawing of "same", so a declaration
            // dropped on reading must not take effect again by way of the saved file.
            EXPECT_EQ(Look(Top(*again)), Look(Top(*same))) << saved;
        }
}

}  // namespace
