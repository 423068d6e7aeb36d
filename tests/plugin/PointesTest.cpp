// A label's arrowheads and points: the predefined and customised outlines, their drawing.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ConstructionTestSupport.h"
#include "label/Utilitaires.h"
#include "settings/ClesPrefs.h"
#include "settings/EcritLitPrefs.h"

namespace zidede::testing {
namespace {

// Checks how an arrowhead or point gets from the settings to the drawn path. PointesParDefaut
// turns the chosen set, kind, angles and hollow default in `reglages` into a current outline:
// anchors, handles, closed and hollow flags, and where the pole starts. TraceFlecheOuPoint then
// draws that outline into the label's `AHBout` art, scaled by the zoom, turned and moved to the
// tip. Both work on process-wide state, so a test sets `reglages` first, calls PointesParDefaut
// again after a change of set or kind, and has called Commence before it draws. The last two tests
// reach the same outline through a launch that reads the stored preferences.
class PointesTest : public Construction {
protected:
    // Reads just the first NbPtsFleche anchors of the fixed-size tables; entries past the count
    // are not part of the outline, and handles are left out.
    static std::vector<RealPoint> Contour() {
        std::vector<RealPoint> points;
        for (int i = 0; i < reglages.NbPtsFleche; ++i)
            points.push_back({reglages.PtsFlecheX[i], reglages.PtsFlecheY[i]});
        return points;
    }
};

// Each row gives the two angles different values where the angle matters, so a kind that read the
// wrong one would fail: arrows 1 follows AnglePointe1, arrows 2 follows AnglePointe2. The hollow
// default decides only for arrows 2; the disk and solid square run with it at 1 and the circle and
// square with it at 0, the opposite of what they must give.
TEST_F(PointesTest, PredefinedOutlines) {
    struct Cas {
        const char* nom;
        bool fleches;
        std::int32_t pointe;
        float angle1, angle2;
        Drapeau creuseDefaut;
        std::vector<RealPoint> points;
        bool fermee, creuse;
        RealPoint debut;
    };
    const float t17 = std::tan(17 * kPi / 180);
    const std::vector<RealPoint> encoche = {{0, 0}, {4.890738f, 1.0395584f}, {8.572758f, 2.602483f},
                                            {7, 0}, {8.572758f, -2.602483f}, {4.890738f, -1.0395584f}};
    const std::vector<RealPoint> v45 = {{9, 9}, {0, 0}, {9, -9}};
    // The barbs end at x = 9 and y = 9 times the tangent of the angle: about 2.75 at 17°, exactly
    // 9 at 45°.
    const std::vector<RealPoint> v17 = {{9, 9 * t17}, {0, 0}, {9, -9 * t17}};
    // Wide openings: barbs at most 36 long (from about 75.5°), flat at 90°.
    const float a80 = 80 * kPi / 180;
    // At 80° a barb ending at x = 9 would be 9 / cos 80°, about 51.8 long, so the 36 limit applies
    // and the end moves back along the same direction to about (6.25, 35.45). The limit starts
    // where 9 / cos(angle) reaches 36, that is at a cosine of 0.25.
    const std::vector<RealPoint> v80 = {
        {36 * std::cos(a80), 36 * std::sin(a80)}, {0, 0}, {36 * std::cos(a80), -36 * std::sin(a80)}};
    const std::vector<RealPoint> v90 = {{36 * std::cos(kPi / 2), 36}, {0, 0}, {36 * std::cos(kPi / 2), -36}};
    const std::vector<RealPoint> cercle = {{-2.5f, 0}, {0, 2.5f}, {2.5f, 0}, {0, -2.5f}};
    const std::vector<RealPoint> carre = {{-2.5f, -2.5f}, {2.5f, -2.5f}, {2.5f, 2.5f}, {-2.5f, 2.5f}};
    // name, set, kind, AnglePointe1, AnglePointe2, FlagFlecheCreuseDefaut; outline, closed, hollow, pole start
    const Cas cas[] = {
        {"arrows 0", true, 0, 17, 17, 1, encoche, true, false, {7, 0}},
        {"arrows 1 at 45", true, 1, 45, 17, 1, v45, false, true, {0, 0}},
        {"arrows 1 at 17", true, 1, 17, 45, 1, v17, false, true, {0, 0}},
        {"arrows 2 hollow", true, 2, 45, 17, 1, v17, true, true, {9, 0}},
        {"arrows 2 solid", true, 2, 17, 45, 0, v45, true, false, {9, 0}},
        {"arrows 1 at 80", true, 1, 80, 17, 1, v80, false, true, {0, 0}},
        {"arrows 1 at 90: a flat head", true, 1, 90, 17, 1, v90, false, true, {0, 0}},
        {"disk", false, 0, 17, 17, 1, cercle, true, false, {2.5f, 0}},
        {"circle", false, 1, 17, 17, 0, cercle, true, true, {2.5f, 0}},
        {"solid square", false, 2, 17, 17, 1, carre, true, false, {2.5f, 0}},
        {"square", false, 3, 17, 17, 0, carre, true, true, {2.5f, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        reglages.FlechesOuPoints = c.fleches ? 1 : 0;
        reglages.AnglePointe1 = c.angle1;
        reglages.AnglePointe2 = c.angle2;
        reglages.FlagFlecheCreuseDefaut = c.creuseDefaut;
        // The inputs must be in place before this call, which works the outline out once from
        // their current values. The same kind number means another shape in the other set: 1 is
        // the open V among the arrows and the circle among the points.
        PointesParDefaut(c.pointe);
        EXPECT_EQ(reglages.NumeroFleche, c.pointe);
        const auto points = Contour();
        ASSERT_EQ(points.size(), c.points.size());
        for (std::size_t i = 0; i < points.size(); ++i) ExpectPoint(points[i], c.points[i]);
        EXPECT_EQ(reglages.FlagFlecheFermee != 0, c.fermee);
        EXPECT_EQ(reglages.FlagFlecheCreuse != 0, c.creuse);
        // The pole starts where it meets the shape: at the notch (7, 0) for arrows 0, at the tip
        // for the open V, at the base x = 9 for the closed triangle, and on the edge at 2.5 for
        // the points.
        ExpectPoint(reglages.DebutTraitSegment, c.debut);
        // Leaves out kinds 0 and 1 of the points, the disk and the circle, whose handles stand off
        // their anchors.
        if (c.fleches || c.pointe > 1) {
            // Outlines of straight segments: both handles on the anchor (the circle's: below).
            for (int i = 0; i < reglages.NbPtsFleche; ++i) {
                EXPECT_EQ(reglages.PtsFlecheInH[i], reglages.PtsFlecheX[i]);
                EXPECT_EQ(reglages.PtsFlecheInV[i], reglages.PtsFlecheY[i]);
                EXPECT_EQ(reglages.PtsFlecheOutH[i], reglages.PtsFlecheX[i]);
                EXPECT_EQ(reglages.PtsFlecheOutV[i], reglages.PtsFlecheY[i]);
            }
        }
    }
}

TEST_F(PointesTest, CircleHandles) {
    reglages.FlechesOuPoints = 0;
    PointesParDefaut(1);
    // This is 2.5 × 0.5522847, the usual handle length for drawing a quarter circle of radius 2.5
    // as one cubic curve.
    const float h = 1.3807119f;
    // In these tables the In handle leans towards the next anchor: at (-2.5, 0) it is (-2.5, h),
    // on the way to (0, 2.5). The drawing exchanges the two, as the customised arrowhead in the
    // scaling test shows.
    const RealPoint entrees[] = {{-2.5f, h}, {h, 2.5f}, {2.5f, -h}, {-h, -2.5f}};
    const RealPoint sorties[] = {{-2.5f, -h}, {-h, 2.5f}, {2.5f, h}, {h, -2.5f}};
    ASSERT_EQ(reglages.NbPtsFleche, 4);
    for (int i = 0; i < 4; ++i) {
        ExpectPoint({reglages.PtsFlecheInH[i], reglages.PtsFlecheInV[i]}, entrees[i]);
        ExpectPoint({reglages.PtsFlecheOutH[i], reglages.PtsFlecheOutV[i]}, sorties[i]);
    }
}

TEST_F(PointesTest, CustomisedArrowheadIsCopiedFromTheEditorsValues) {
    Reglages& r = reglages;
    // Fills the whole table, past the counts used below, and gives every array its own offset so
    // that a copy from the wrong array shows up.
    for (int i = 0; i < kPointsContour; ++i) {
        const float v = static_cast<float>(i);
        r.PtsFlecheEditXDefaut[i] = v;
        r.PtsFlecheEditYDefaut[i] = -v;
        r.PtsFlecheEditInHDefaut[i] = v + 0.25f;
        r.PtsFlecheEditInVDefaut[i] = v + 0.5f;
        r.PtsFlecheEditOutHDefaut[i] = v - 0.25f;
        r.PtsFlecheEditOutVDefaut[i] = v - 0.5f;
    }
    r.FlagFlecheEditableFermee = 1;
    r.FlagFlecheEditableCreuse = 1;
    r.DebutTraitEditableSegment = {2, 0.5f};
    struct Cas {
        int stocke, attendu;
    };
    // The stored count is held to the table's range: 25 becomes 20 and -3 becomes 0, while 6 and
    // 20 pass unchanged.
    for (const Cas c : {Cas{6, 6}, Cas{20, 20}, Cas{25, 20}, Cas{-3, 0}}) {
        SCOPED_TRACE("stored count " + std::to_string(c.stocke));
        r.NbPtsFlecheDefaut = static_cast<Compte>(c.stocke);
        r.FlechesOuPoints = 1;
        PointesParDefaut(kPointeEditable);
        ASSERT_EQ(r.NbPtsFleche, c.attendu);
        for (int i = 0; i < c.attendu; ++i) {
            EXPECT_EQ(r.PtsFlecheX[i], r.PtsFlecheEditXDefaut[i]);
            EXPECT_EQ(r.PtsFlecheY[i], r.PtsFlecheEditYDefaut[i]);
            EXPECT_EQ(r.PtsFlecheInH[i], r.PtsFlecheEditInHDefaut[i]);
            EXPECT_EQ(r.PtsFlecheInV[i], r.PtsFlecheEditInVDefaut[i]);
            EXPECT_EQ(r.PtsFlecheOutH[i], r.PtsFlecheEditOutHDefaut[i]);
            EXPECT_EQ(r.PtsFlecheOutV[i], r.PtsFlecheEditOutVDefaut[i]);
        }
        EXPECT_EQ(r.FlagFlecheFermee, 1);
        EXPECT_EQ(r.FlagFlecheCreuse, 1);
        ExpectPoint(r.DebutTraitSegment, {2, 0.5f});
    }
    // Drawn with a count past the table: only the table's 20 points.
    Commence(1);
    // Setting the current count directly bypasses the limit applied by PointesParDefaut, so the
    // drawing has to apply its own.
    r.NbPtsFleche = 25;
    ASSERT_EQ(TraceFlecheOuPoint(0, {0, 0}, 0), host::kNoErr);
    EXPECT_EQ(Segments(etiquette.AHBout[0]).size(), 20u);
}

TEST_F(PointesTest, KindOutOfRangeChangesNothing) {
    reglages.FlechesOuPoints = 1;
    reglages.AnglePointe1 = 45;
    // Gives the outline a known state first, so that a rejected kind has something to leave
    // untouched.
    PointesParDefaut(1);
    const Reglages avant = reglages;
    for (const std::int32_t pointe : {-1, 4, 100}) {
        SCOPED_TRACE(pointe);
        PointesParDefaut(pointe);
        EXPECT_EQ(reglages.NumeroFleche, 1);
        EXPECT_EQ(reglages.NbPtsFleche, avant.NbPtsFleche);
        // Compares the whole tables, so a write past the current point count is noticed too.
        EXPECT_EQ(std::memcmp(reglages.PtsFlecheX, avant.PtsFlecheX, sizeof avant.PtsFlecheX), 0);
        EXPECT_EQ(std::memcmp(reglages.PtsFlecheY, avant.PtsFlecheY, sizeof avant.PtsFlecheY), 0);
        EXPECT_EQ(reglages.FlagFlecheFermee, avant.FlagFlecheFermee);
        EXPECT_EQ(reglages.FlagFlecheCreuse, avant.FlagFlecheCreuse);
    }
}

// Both drawings go into the same art, so the second must replace the anchors, the closed state and
// the style of the first. At zoom 200 the V's barb (9, 9) lands at 100 + 18, 50 + 18, and the
// circle's 2.5 radius becomes 5.
TEST_F(PointesTest, SwitchingToPointsTurnsTheOpenVIntoAHollowCircle) {
    Commence(1);
    reglages.Zoom = 200;
    reglages.AnglePointe1 = 45;
    PointesParDefaut(1);
    const RealPoint pointe{100, 50};
    ASSERT_EQ(TraceFlecheOuPoint(0, pointe, 0), host::kNoErr);
    ExpectAncres(etiquette.AHBout[0], {{118, 68}, {100, 50}, {118, 32}});
    EXPECT_FALSE(Ferme(etiquette.AHBout[0]));

    reglages.FlechesOuPoints = 0;
    PointesParDefaut(1);
    ASSERT_EQ(TraceFlecheOuPoint(0, pointe, 0), host::kNoErr);
    ExpectAncres(etiquette.AHBout[0], {{95, 50}, {100, 55}, {105, 50}, {100, 45}});
    EXPECT_TRUE(Ferme(etiquette.AHBout[0]));
    const host::PathStyle style = Style(etiquette.AHBout[0]);
    EXPECT_TRUE(style.strokePaint);
    EXPECT_FALSE(style.fillPaint);
    for (const auto& segment : Segments(etiquette.AHBout[0])) EXPECT_FALSE(segment.corner) << "a circle is smooth";
}

TEST_F(PointesTest, ScaledTurnedAndPlacedWithStrokesNotScaled) {
    struct Cas {
        const char* nom;
        bool creuse;
    };
    Commence(1);
    reglages.Zoom = 200;
    reglages.FlechesOuPoints = 0;
    const RealPoint pointe{10, 20};
    const float angle = 30;
    const float c = std::cos(angle * kPi / 180), s = std::sin(angle * kPi / 180);
    // Turn about the origin, then scale by 2, then move to the tip. The corner (-2.5, -2.5) turns
    // to about (-0.915, -3.415) and lands at about (8.17, 13.17).
    const auto place = [&](RealPoint p) {
        return RealPoint{pointe.x + 2 * (c * p.x - s * p.y), pointe.y + 2 * (s * p.x + c * p.y)};
    };
    for (const Cas cas : {Cas{"hollow square", true}, Cas{"solid square", false}}) {
        SCOPED_TRACE(cas.nom);
        PointesParDefaut(cas.creuse ? 3 : 2);
        ASSERT_EQ(TraceFlecheOuPoint(0, pointe, angle), host::kNoErr);
        const auto segments = Segments(etiquette.AHBout[0]);
        ASSERT_EQ(segments.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const RealPoint attendu = place({reglages.PtsFlecheX[i], reglages.PtsFlecheY[i]});
            ExpectPoint(segments[static_cast<std::size_t>(i)].p, attendu);
            ExpectPoint(segments[static_cast<std::size_t>(i)].in, attendu);
            ExpectPoint(segments[static_cast<std::size_t>(i)].out, attendu);
        }
        const host::PathStyle style = Style(etiquette.AHBout[0]);
        if (cas.creuse) {
            EXPECT_TRUE(style.strokePaint);
            EXPECT_FALSE(style.fillPaint);
            // The width stays that of the pole's style although the shape is drawn at twice its
            // size.
            EXPECT_FLOAT_EQ(style.stroke.width, couleurs.StyleHampe.stroke.width);
        } else {
            EXPECT_TRUE(style.fillPaint);
            EXPECT_FALSE(style.strokePaint);
            EXPECT_FLOAT_EQ(style.stroke.width, 0);
        }
    }
    // Handles turn with the anchors: the customised arrowhead's curved point.
    reglages.FlechesOuPoints = 1;
    // The squares have their handles on their anchors and could not reveal a handle left unturned,
    // so the factory customised outline with its curves is used.
    for (int i = 0; i < usine::NbPtsFlecheEdit; ++i) {
        reglages.PtsFlecheEditXDefaut[i] = usine::FlecheEdit[i].X;
        reglages.PtsFlecheEditYDefaut[i] = usine::FlecheEdit[i].Y;
        reglages.PtsFlecheEditInHDefaut[i] = usine::FlecheEdit[i].InH;
        reglages.PtsFlecheEditInVDefaut[i] = usine::FlecheEdit[i].InV;
        reglages.PtsFlecheEditOutHDefaut[i] = usine::FlecheEdit[i].OutH;
        reglages.PtsFlecheEditOutVDefaut[i] = usine::FlecheEdit[i].OutV;
    }
    reglages.NbPtsFlecheDefaut = usine::NbPtsFlecheEdit;
    PointesParDefaut(kPointeEditable);
    ASSERT_EQ(TraceFlecheOuPoint(0, pointe, angle), host::kNoErr);
    const auto segments = Segments(etiquette.AHBout[0]);
    ASSERT_EQ(segments.size(), 6u);
    const auto& point = usine::FlecheEdit[2];
    // The expected handles are crossed on purpose: the table's Out becomes the path's `in`, and
    // its In becomes the path's `out`.
    ExpectPoint(segments[2].in, place({point.OutH, point.OutV}));
    ExpectPoint(segments[2].out, place({point.InH, point.InV}));
    EXPECT_TRUE(segments[1].corner) << "one handle on its anchor";
    EXPECT_TRUE(segments[2].corner) << "handles about a degree off one line";
}

// Zoom 0 and disposed art count as nothing to do and answer kNoErr; only an index outside 0 to
// kMaxFleches - 1 is an error.
TEST_F(PointesTest, NothingDrawnAtZoomZeroOrForAGoneArrowhead) {
    Commence(2);
    reglages.Zoom = 0;
    EXPECT_EQ(TraceFlecheOuPoint(0, {5, 5}, 0), host::kNoErr);
    EXPECT_TRUE(Segments(etiquette.AHBout[0]).empty());
    // Back to a drawable zoom, so that the next call meets the missing art and not the zero zoom.
    reglages.Zoom = 100;
    ASSERT_EQ(hote.Art->DisposeArt(etiquette.AHBout[1]), host::kNoErr);
    EXPECT_EQ(TraceFlecheOuPoint(1, {5, 5}, 0), host::kNoErr);
    EXPECT_EQ(TraceFlecheOuPoint(-1, {5, 5}, 0), host::kBadParameterErr);
    EXPECT_EQ(TraceFlecheOuPoint(kMaxFleches, {5, 5}, 0), host::kBadParameterErr);
}

TEST_F(PointesTest, ReadingTheSettingsFillsTheOutline) {
    // The startup read the empty store: the factory arrowhead 0 is current.
    EtiquetteTest::SetUp();
    // The test itself never calls PointesParDefaut, so a filled outline can come only from the
    // reading of the settings.
    EXPECT_EQ(reglages.NumeroFleche, 0);
    EXPECT_EQ(reglages.NbPtsFleche, 6);
    EXPECT_EQ(reglages.FlagFlecheFermee, 1);
    ExpectPoint(reglages.DebutTraitSegment, {7, 0});
}

TEST_F(PointesTest, ReadingStoredSettingsFillsTheOutlineOfTheStoredKind) {
    struct Cas {
        std::int32_t pointe;
        bool fleches;
        int nombre;
        RealPoint premier, dernier;
    };
    // At the stored angle of 45° the V's barbs end at (9, 9) and (9, -9). The customised row
    // stores no outline of its own and expects the factory one.
    const Cas cas[] = {
        {1, true, 3, {9, 9}, {9, -9}},
        {kPointeEditable, true, usine::NbPtsFlecheEdit, {0, 0}, {11, 4.5f}},
        {1, false, 4, {-2.5f, 0}, {0, -2.5f}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.pointe) + (c.fleches ? " of the arrows" : " of the points"));
        // Every row writes all three entries, so nothing stored for the row before decides its
        // result.
        ASSERT_EQ(hote.Preference->PutIntegerPreference(kPrefixePrefs, cle::RadioFleche, c.pointe), host::kNoErr);
        ASSERT_EQ(hote.Preference->PutBooleanPreference(kPrefixePrefs, cle::FouP, c.fleches), host::kNoErr);
        ASSERT_EQ(hote.Preference->PutRealPreference(kPrefixePrefs, cle::AnglePointe1, 45), host::kNoErr);
        Lance(host::kDocumentRgb);  // the next launch reads them
        EXPECT_EQ(reglages.NumeroFleche, c.pointe);
        const auto points = Contour();
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.nombre));
        ExpectPoint(points.front(), c.premier);
        ExpectPoint(points.back(), c.dernier);
    }
}

}  // namespace
}  // namespace zidede::testing
