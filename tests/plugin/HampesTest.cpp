// A label's poles in the three modes, with the tie line and the spine.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ConstructionTestSupport.h"
#include "label/Utilitaires.h"

namespace zidede::testing {
namespace {

class HampesTest : public Construction {};

TEST_F(HampesTest, NormalPoleAndTieLine) {
    struct Cas {
        const char* nom;
        float angle, attache, zoom;
        std::vector<RealPoint> points;
    };
    const float r2 = std::sqrt(0.5f);
    // A pole along the x axis absorbs the tie line: 50 + 10 gives one segment to 60, 50 - 10 one
    // to 40. A sloping or vertical pole keeps its end as a corner and the tie becomes a third
    // anchor, on the side the pole leans to, or to the right when it is vertical: at 135 degrees x
    // goes from -50 * 0.7071 = -35.36 to -45.36. The gap of 7 scales with the zoom, so it is 14 at
    // 200 %.
    const Cas cas[] = {
        // Arrowhead 0 leaves its pole 7 points from the tip at 100 %.
        {"right, tie 10: one segment 10 longer", 0, 10, 100, {{7, 0}, {60, 0}}},
        {"right, tie -10: shorter", 0, -10, 100, {{7, 0}, {40, 0}}},
        {"left, tie 10", 180, 10, 100, {{-7, 0}, {-60, 0}}},
        {"full turn, tie 10", 360, 10, 100, {{7, 0}, {60, 0}}},
        {"135, tie 10: three points", 135, 10, 100, {{-7 * r2, 7 * r2}, {-50 * r2, 50 * r2}, {-50 * r2 - 10, 50 * r2}}},
        {"45, tie 10", 45, 10, 100, {{7 * r2, 7 * r2}, {50 * r2, 50 * r2}, {50 * r2 + 10, 50 * r2}}},
        {"45, tie -10", 45, -10, 100, {{7 * r2, 7 * r2}, {50 * r2, 50 * r2}, {50 * r2 - 10, 50 * r2}}},
        {"up, tie 0: two points", 90, 0, 100, {{0, 7}, {0, 50}}},
        {"up, tie 5: tie to the right", 90, 5, 100, {{0, 7}, {0, 50}, {5, 50}}},
        {"down, tie 5", 270, 5, 100, {{0, -7}, {0, -50}, {5, -50}}},
        {"200 %", 0, 0, 200, {{14, 0}, {50, 0}}},
        {"zoom 0: from the tip", 0, 0, 0, {{0, 0}, {50, 0}}},
    };
    Commence(1);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        reglages.LongueurAttache = c.attache;
        reglages.Zoom = c.zoom;
        Fleche(0, {0, 0}, c.angle, 50);
        ASSERT_EQ(TraceHampeAttache(0, etiquette.AHHampe[0]), host::kNoErr);
        ExpectAncres(etiquette.AHHampe[0], c.points);
        ExpectPoint(etiquette.DebutHampe, c.points.front());
        // FinHampe is the end of the pole without the tie line: with a tie of 10 at 0 degrees the
        // path ends at x 60 and FinHampe stays at 50.
        const float theta = c.angle * kPi / 180;
        ExpectPoint(etiquette.FinHampe, {50 * std::cos(theta), 50 * std::sin(theta)});
        EXPECT_FALSE(Ferme(etiquette.AHHampe[0]));
        for (const auto& segment : Segments(etiquette.AHHampe[0])) {
            ExpectPoint(segment.in, segment.p);
            ExpectPoint(segment.out, segment.p);
        }
    }
}

TEST_F(HampesTest, EveryPoleEndsWhereTheFirstEnds) {
    Commence(3);
    Fleche(0, {0, 0}, 45, 100);
    Fleche(1, {30, -20}, 60, 80);
    Fleche(2, {-40, 10}, 30, 90);
    // The lengths and angles given to arrows 1 and 2 do not lead to the first pole's end: arrow 1
    // alone would stop at (70, 49.3), not at (70.7, 70.7). The redraw has to aim them at it again.
    ASSERT_EQ(RetraceEtiquette(true), host::kNoErr);
    const RealPoint fin = PointPolaire({0, 0}, 100, 45);
    ExpectPoint(etiquette.FinHampe, fin);
    for (const int k : {1, 2}) {
        SCOPED_TRACE(k);
        const auto ancres = Ancres(etiquette.AHHampe[k]);
        // Two anchors, because pole 0 alone carries the tie line.
        ASSERT_EQ(ancres.size(), 2u);
        ExpectPoint(ancres[0], PointPolaire(etiquette.Clic[k], 7, etiquette.AngleHampe[k]));
        ExpectPoint(ancres[1], fin);
    }
    // Only pole 0 changed, as the panel's length field does: the others follow.
    etiquette.LongueurHampe[0] = 40;
    etiquette.AngleHampe[0] = 150;
    ASSERT_EQ(RetraceEtiquette(false), host::kNoErr);
    const RealPoint nouvelle = PointPolaire({0, 0}, 40, 150);
    // 40 at 150 degrees ends at (-34.64, 20). The pole now leans left, so the tie of 10 goes to x
    // -44.64.
    ExpectAncres(etiquette.AHHampe[0], {PointPolaire({0, 0}, 7, 150), nouvelle, {nouvelle.x - 10, nouvelle.y}});
    for (const int k : {1, 2}) ExpectPoint(Ancres(etiquette.AHHampe[k]).back(), nouvelle);
}

TEST_F(HampesTest, HorizontalPolesMeetTheSpine) {
    reglages.TypeHampes = kHampesHorizontales;
    Commence(2);
    // Two arrows to the left of the cursor, one above the other, the cursor below both.
    Fleche(0, {0, 50}, 0, 0);
    Fleche(1, {0, 20}, 0, 0);
    etiquette.PosCurseur = {100, -30};

    // While the flag is false arrow 0 owns the spine: its pole has a third anchor at the cursor,
    // and pole 1 stops where it meets the spine, at (100, 20). The flag is set by hand, so both
    // owners are tried with one cursor position.
    etiquette.FlagOrientation = false;
    ASSERT_EQ(RetraceEtiquette(true), host::kNoErr);
    ExpectAncres(etiquette.AHHampe[0], {{7, 50}, {100, 50}, {100, -30}});
    ExpectAncres(etiquette.AHHampe[1], {{7, 20}, {100, 20}});
    // DebutHampe holds the start of the pole drawn last, here arrow 1's.
    ExpectPoint(etiquette.DebutHampe, {7, 20});
    // The arrowheads run along the poles: arrowhead 0's notch (7, 0) lies right of its tip.
    ExpectPoint(Ancres(etiquette.AHBout[1])[3], {7, 20});

    etiquette.FlagOrientation = true;
    ASSERT_EQ(RetraceEtiquette(true), host::kNoErr);
    ExpectAncres(etiquette.AHHampe[1], {{7, 20}, {100, 20}, {100, -30}});
    ExpectAncres(etiquette.AHHampe[0], {{7, 50}, {100, 50}});
    // The last arrow owns the spine and is drawn last: one redraw still brings the others onto it.
    etiquette.PosCurseur = {120, -30};
    ASSERT_EQ(RetraceEtiquette(true), host::kNoErr);
    ExpectAncres(etiquette.AHHampe[0], {{7, 50}, {120, 50}});
    ExpectAncres(etiquette.AHHampe[1], {{7, 20}, {120, 20}, {120, -30}});

    // The cursor on the left: poles and arrowheads turn over.
    etiquette.FlagOrientation = false;
    // The cursor's x is now less than the tips' 0, so the gap is taken on the left, at 0 - 7.
    etiquette.PosCurseur = {-60, 0};
    ASSERT_EQ(RetraceEtiquette(true), host::kNoErr);
    ExpectAncres(etiquette.AHHampe[0], {{-7, 50}, {-60, 50}, {-60, 0}});
    ExpectAncres(etiquette.AHHampe[1], {{-7, 20}, {-60, 20}});
    ExpectPoint(Ancres(etiquette.AHBout[0])[3], {-7, 50});
}

TEST_F(HampesTest, VerticalPolesMeetTheSpine) {
    reglages.TypeHampes = kHampesVerticales;
    Commence(2);
    Fleche(0, {0, 0}, 0, 0);
    Fleche(1, {40, 0}, 0, 0);
    struct Cas {
        const char* nom;
        RealPoint curseur;
        bool orientation;
        std::vector<RealPoint> pole0, pole1;
        RealPoint encoche0;  // arrowhead 0's notch
    };
    const Cas cas[] = {
        {"up, first owns", {-30, 100}, false, {{0, 7}, {0, 100}, {-30, 100}}, {{40, 7}, {40, 100}}, {0, 7}},
        {"up, last owns", {-30, 100}, true, {{0, 7}, {0, 100}}, {{40, 7}, {40, 100}, {-30, 100}}, {0, 7}},
        {"down", {70, -80}, false, {{0, -7}, {0, -80}, {70, -80}}, {{40, -7}, {40, -80}}, {0, -7}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // One label is redrawn for all the cases, so a change of owner must also take the third
        // anchor off the pole that loses the spine.
        etiquette.PosCurseur = c.curseur;
        etiquette.FlagOrientation = c.orientation;
        ASSERT_EQ(RetraceEtiquette(true), host::kNoErr);
        ExpectAncres(etiquette.AHHampe[0], c.pole0);
        ExpectAncres(etiquette.AHHampe[1], c.pole1);
        ExpectPoint(Ancres(etiquette.AHBout[0])[3], c.encoche0);
    }
}

TEST_F(HampesTest, ZoomZeroStartsAtTheTipsAndDrawsNoArrowhead) {
    for (const std::int32_t mode : {kHampesNormales, kHampesHorizontales, kHampesVerticales}) {
        SCOPED_TRACE(mode);
        reglages.TypeHampes = mode;
        reglages.Zoom = 0;
        Commence(1);
        Fleche(0, {10, 10}, 0, 50);
        etiquette.PosCurseur = {60, 40};
        ASSERT_EQ(RetraceEtiquette(true), host::kNoErr);
        // The gap scales with the zoom: 7 * 0 / 100 is 0, so the pole starts on the tip itself.
        ExpectPoint(Ancres(etiquette.AHHampe[0]).front(), {10, 10});
        EXPECT_TRUE(Segments(etiquette.AHBout[0]).empty());
    }
}

TEST_F(HampesTest, DeletedPoleIsSkippedAndTheRestRedrawn) {
    Commence(2);
    Fleche(0, {0, 0}, 0, 50);
    Fleche(1, {0, -30}, 30, 60);
    // The art goes but etiquette.AHHampe[0] still holds its handle, so the drawing code must find
    // out for itself that the pole is no longer there.
    ASSERT_EQ(hote.Art->DisposeArt(etiquette.AHHampe[0]), host::kNoErr);
    EXPECT_EQ(RetraceEtiquette(true), host::kNoErr);
    ASSERT_EQ(Ancres(etiquette.AHHampe[1]).size(), 2u);
    EXPECT_EQ(Segments(etiquette.AHBout[0]).size(), 6u);
    EXPECT_EQ(Segments(etiquette.AHBout[1]).size(), 6u);
    host::TextRange plage;
    ASSERT_EQ(hote.TextRange->GetTextRange(etiquette.AHTexte, &plage), host::kNoErr);
    EXPECT_EQ(plage.end - plage.start, 10) << "the text is still rebuilt";
    // Called directly with the dead handle, each of the three modes returns without an error; an
    // arrow index out of range, by contrast, is refused.
    EXPECT_EQ(TraceHampeNormale(0, etiquette.AHHampe[0]), host::kNoErr);
    EXPECT_EQ(TraceHampeHorizontale(0, etiquette.AHHampe[0]), host::kNoErr);
    EXPECT_EQ(TraceHampeVerticale(0, etiquette.AHHampe[0]), host::kNoErr);
    EXPECT_EQ(TraceFleche(-1, {0, 0}, 0, false), host::kBadParameterErr);
}

}  // namespace
}  // namespace zidede::testing
