// The outline editors' shared model: flattening, picking and dragging with snapping and
// symmetry, the shape's edge constraints, the add-or-delete tool, selection and typed values.
#include <gtest/gtest.h>

#include <cmath>

#include "editors/Contour.h"
#include "editors/DessineBezier.h"
#include "editors/EditionContour.h"

namespace {

// For values that come out of a curve split, where rounding errors add up; directly stored
// coordinates are compared with EXPECT_FLOAT_EQ.
constexpr float kTol = 1e-5f;

struct Ancre {
    float x, y;
};

// Both handles of each point are laid on its anchor, which makes every point a corner and every
// segment straight. A test that needs a curve moves the handles afterwards. N is taken from the
// array and is not checked against the contour's table, so it must not exceed kMaxPointsContour.
template <std::size_t N>
Contour AnglesContour(const Ancre (&pts)[N], bool fermee = false) {
    Contour c;
    c.nb = static_cast<int>(N);
    c.fermee = fermee;
    for (std::size_t k = 0; k < N; ++k) {
        c.X[k] = c.InH[k] = c.OutH[k] = pts[k].x;
        c.Y[k] = c.InV[k] = c.OutV[k] = pts[k].y;
    }
    return c;
}

// A 6-point arrowhead, symmetric across the X axis: 1 mirrors 5, 2 mirrors 4; 0 and 3 on it.
Contour Fleche6() {
    const Ancre pts[] = {{0, 0}, {4, -3}, {3, -1}, {6, 0}, {3, 1}, {4, 3}};
    return AnglesContour(pts, true);
}

// Outline units to editor pixels: the origin is at pixel 130 and a unit is 20 pixels, so (4, -3)
// gives (210, 70). Rounding keeps a product such as 189.9999 from falling one pixel short.
host::PixelPoint PixelFleche(float x, float y) {
    return {static_cast<int>(std::lround(VersPixel(GenreContour::Fleche, x))),
            static_cast<int>(std::lround(VersPixel(GenreContour::Fleche, y)))};
}

// A press caught at `de`, then a movement to `vers`.
void Glisse(Contour& c, EtatEdition& e, GenreContour g, host::PixelPoint de, host::PixelPoint vers,
            bool shift = false) {
    // PasEncore true means that nothing is caught yet: the first call picks the point under the
    // press, the second moves it. The ASSERT leaves only this helper when the press misses; the
    // calling test goes on and its own checks then fail.
    e.PasEncore = true;
    ASSERT_TRUE(DeplacePoint(c, e, g, de, shift).saisi);
    DeplacePoint(c, e, g, vers, shift);
    RelacheEditeur(e);
}

}  // namespace

TEST(ContourDessin, StraightSegmentIsOneTruncatedLineCurveIsSixteenChords) {
    // Handles on the ends make this a straight segment. The decimals tell truncation from
    // rounding: 10.7 and 20.9 must give 10 and 20, where rounding would give 11 and 21.
    const host::Bezier droit{{10.7f, 20.9f}, {10.7f, 20.9f}, {100.2f, 50.8f}, {100.2f, 50.8f}};
    std::vector<Ligne> lignes;
    DessineBezier(droit, kNiveauBezier, lignes);
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0].de.h, 10);
    EXPECT_EQ(lignes[0].de.v, 20);
    EXPECT_EQ(lignes[0].vers.h, 100);
    EXPECT_EQ(lignes[0].vers.v, 50);

    // In the fill variant a straight segment adds no point of its own, so the polygon is still
    // empty when the curve is added to it below and the count of 16 is the curve's alone.
    TraceContour plein;
    DessineBezier(droit, kNiveauBezier, plein, false);
    EXPECT_EQ(plein.poly.IndexRemplissage, 0);

    // The last abscissa, 90.6, must come out as 91 in the line list and in the fill polygon alike;
    // truncation would give 90.
    const host::Bezier courbe{{10, 10}, {10, 90}, {90, 90}, {90.6f, 10}};
    lignes.clear();
    DessineBezier(courbe, kNiveauBezier, lignes);
    ASSERT_EQ(lignes.size(), 16u);
    EXPECT_EQ(lignes.back().vers.h, 91);  // chord ends rounded
    DessineBezier(courbe, kNiveauBezier, plein, false);
    EXPECT_EQ(plein.poly.IndexRemplissage, 16);
    EXPECT_EQ(plein.poly.Poly[15].h, 91);
}

TEST(ContourDessin, FillPolygonOfTheLargestOutlineStaysWithinItsTable) {
    // The worst case for the fill table: the maximum of points, closed, with every handle off its
    // anchor so that no segment takes the short path of a straight line. The 20 segments count 17
    // points each, plus one: 341.
    Contour c;
    c.nb = kMaxPointsContour;
    c.fermee = true;
    for (int k = 0; k < c.nb; ++k) {
        c.X[k] = static_cast<float>(k) * 0.5f;
        c.Y[k] = (k % 2) ? 2.f : -2.f;
        c.InH[k] = c.X[k] + 0.3f, c.InV[k] = c.Y[k] + 1;
        c.OutH[k] = c.X[k] - 0.3f, c.OutV[k] = c.Y[k] - 1;
    }
    const TraceContour t = DessineContour(c, GenreContour::Fleche);
    EXPECT_TRUE(t.rempli);
    EXPECT_EQ(t.poly.IndexRemplissage, 20 * 17 + 1);
    // With the index already at the table's end, adding a point must be refused and not written
    // past it.
    Polygone plein;
    plein.IndexRemplissage = kMaxPointsPoly;
    EXPECT_FALSE(AjoutePoint(plein, {1, 1}));
}

// Shift inverts the grid's magnetism for the drag: the point snaps when exactly one of the two
// flags is set.
struct CasAimant {
    bool magnetique, shift;
    float attendu;
};

class ContourAimant : public ::testing::TestWithParam<CasAimant> {};

// Pixel 159 is 29 right of 130: the nearest line at spacing 20 is 150 (1.0); unsnapped 1.45.
TEST_P(ContourAimant, SnapsOrNotByMagnetismAndShift) {
    // The press falls on point 1, at pixel 190. From 159 the line at 150 is 9 pixels away and the
    // one at 170 is 11, hence 1.0 when snapping; otherwise (159 - 130) / 20 = 1.45.
    const Ancre pts[] = {{0, 0}, {3, 0}};
    Contour c = AnglesContour(pts);
    EtatEdition e;
    e.GrilleMagnetique = GetParam().magnetique;
    Glisse(c, e, GenreContour::Fleche, PixelFleche(3, 0), {159, 130}, GetParam().shift);
    EXPECT_FLOAT_EQ(c.X[1], GetParam().attendu);
    EXPECT_EQ(c.X[1], c.InH[1]);  // handles follow the anchor
}

// All four combinations of the two flags.
INSTANTIATE_TEST_SUITE_P(Contour, ContourAimant,
                         ::testing::Values(CasAimant{true, false, 1.0f}, CasAimant{true, true, 1.45f},
                                           CasAimant{false, true, 1.0f}, CasAimant{false, false, 1.45f}));

TEST(ContourAimantPixel, HalvesGoAwayFromTheAxisAndLinesStayOnTheGrid) {
    // Grid lines are counted from the axis at 130. Pixel 140 lies halfway between 130 and 150 and
    // goes outwards to 150; 120 likewise goes to 110. The result is held between 30 and 430: 10
    // would be a line at spacing 20 but becomes 30. At spacing 50, 155 is again a half and gives
    // 180.
    struct {
        int pixel, pas, attendu;
    } const cas[] = {{140, 20, 150}, {120, 20, 110},  {139, 20, 130}, {10, 20, 30},
                     {450, 20, 430}, {240, 100, 230}, {12, 4, 30},    {155, 50, 180}};
    for (const auto& k : cas) EXPECT_EQ(AimantePixel(k.pixel, k.pas, kGrilleDerniereH), k.attendu) << k.pixel;
}

TEST(ContourSaisie, PickingOrderAnchorsThenHandlesAndAMissKeepsTheSelection) {
    const Ancre pts[] = {{0, 0}, {5, 0}};
    Contour c = AnglesContour(pts);
    // 0.2 units are 4 pixels, so the press on anchor 0 has both the anchor and the handle within
    // reach.
    c.InH[0] = 0.2f;  // In handle of 0 within 6 pixels of anchor 0: the anchor wins
    c.OutH[1] = 3, c.OutV[1] = 2;
    EtatEdition e;
    DeplacePoint(c, e, GenreContour::Fleche, PixelFleche(0, 0), false);
    EXPECT_EQ(e.PtClique, 0);
    EXPECT_FALSE(e.PasEncore);

    // A fresh state drops the catch of the first press. The selection code of a handle is its
    // kind's base plus the point's index, while numero gives the bare index.
    e = {};
    e.PtClique = 1;
    const ResultatDeplacement r = DeplacePoint(c, e, GenreContour::Fleche, PixelFleche(3, 2), false);
    EXPECT_TRUE(r.saisi);
    EXPECT_EQ(e.PtClique, kBaseSelectionOut + 1);
    EXPECT_EQ(r.numero, 1);

    // On a miss nothing is caught, yet the selected anchor still jumps to the mouse: (330 - 130) /
    // 20 = 10 and (210 - 130) / 20 = 4. PasEncore stays true, so the next call looks for a point
    // again.
    e = {};
    e.PtClique = 1;  // nothing under the mouse: the selected anchor goes to the mouse
    const ResultatDeplacement rien = DeplacePoint(c, e, GenreContour::Fleche, {330, 210}, false);
    EXPECT_FALSE(rien.saisi);
    EXPECT_TRUE(e.PasEncore);
    EXPECT_FLOAT_EQ(c.X[1], 10);
    EXPECT_FLOAT_EQ(c.Y[1], 4);
    EXPECT_FLOAT_EQ(rien.affiche.x, 10);
}

TEST(ContourSymetrie, AxisPointsStayOnTheAxisAndPointOneMirrorsOnFive) {
    // Both points lie on the mirror axis. The drag aims off it, and only its horizontal part may
    // be kept: (7, 2) leaves point 3 at (7, 0), its handle included.
    struct {
        Ancre de, vers;
        int point;
    } const cas[] = {{{6, 0}, {7, 2}, 3}, {{0, 0}, {1, -3}, 0}};
    for (const auto& k : cas) {
        Contour c = Fleche6();
        EtatEdition e;
        e.Symetrie = true;
        Glisse(c, e, GenreContour::Fleche, PixelFleche(k.de.x, k.de.y), PixelFleche(k.vers.x, k.vers.y));
        EXPECT_FLOAT_EQ(c.X[k.point], k.vers.x);
        EXPECT_FLOAT_EQ(c.Y[k.point], 0);
        EXPECT_FLOAT_EQ(c.InV[k.point], 0);
    }
    // An off-axis point takes its counterpart along: point 1 dragged to (5, -4) puts point 5 at
    // (5, 4).
    Contour c = Fleche6();
    EtatEdition e;
    e.Symetrie = true;
    Glisse(c, e, GenreContour::Fleche, PixelFleche(4, -3), PixelFleche(5, -4));
    EXPECT_FLOAT_EQ(c.X[1], 5);
    EXPECT_FLOAT_EQ(c.Y[1], -4);
    EXPECT_FLOAT_EQ(c.X[5], 5);
    EXPECT_FLOAT_EQ(c.Y[5], 4);
    EXPECT_FLOAT_EQ(c.OutV[5], 4);  // its handles keep their offsets
    EXPECT_FLOAT_EQ(c.X[3], 6);     // nothing else moves
}

TEST(ContourArrondi, EveryDragKeepsTheEndsOnTheirEdges) {
    // Truncated, unlike PixelFleche; the small difference stays within the picking distance.
    const auto px = [](float u) { return static_cast<int>(VersPixel(GenreContour::Arrondi, u)); };
    // The presses cover the first end, the last end and the middle anchor, then both ends and the
    // middle point's In handle with symmetry on. The common target, (4, 9), lies on neither edge,
    // so an end that merely followed the mouse would leave its edge.
    struct {
        host::PixelPoint de;
        bool symetrie;
    } const cas[] = {{{px(12), px(0)}, false}, {{px(0), px(12)}, false}, {{px(6), px(6)}, false},
                     {{px(12), px(0)}, true},  {{px(0), px(12)}, true},  {{px(8), px(3)}, true}};
    for (const auto& k : cas) {
        const Ancre pts[] = {{12, 0}, {6, 6}, {0, 12}};
        Contour c = AnglesContour(pts);
        c.InH[1] = 8, c.InV[1] = 3;
        EtatEdition e;
        e.Symetrie = k.symetrie;
        Glisse(c, e, GenreContour::Arrondi, k.de, {px(4), px(9)});
        // The first point may slide only along y = 0 and the last only along x = 0. The first
        // point's Out handle and the last one's In handle belong to no segment of this open
        // outline, since a segment runs from the In of one point to the Out of the next; they must
        // stay on their anchors.
        EXPECT_EQ(c.Y[0], 0);
        EXPECT_EQ(c.OutV[0], 0);
        EXPECT_EQ(c.OutH[0], c.X[0]);
        EXPECT_EQ(c.X[2], 0);
        EXPECT_EQ(c.InH[2], 0);
        EXPECT_EQ(c.InV[2], c.Y[2]);
        // Here symmetry is across the diagonal, with x and y exchanged: moving the first point
        // along its edge moves the last one by as much along the other.
        if (k.symetrie && e.PtClique == 0) {
            EXPECT_FLOAT_EQ(c.Y[2], c.X[0]);
        }
    }
}

TEST(ContourOutil, DeletionRefusedAtTwoPointsAndDoneAtThree) {
    // With nb at 2 the third anchor stays in the arrays but is outside the outline, so the same
    // click on point 1 meets the lower limit.
    for (const int nb : {2, 3}) {
        const Ancre pts[] = {{0, 0}, {5, 0}, {10, 2}};
        Contour c = AnglesContour(pts);
        c.nb = nb;
        EtatEdition e;
        // The last argument tells a click from a mere hover: hovering changes the cursor and
        // leaves the outline alone.
        const ResultatOutil survol = OutilAjoutSuppression(c, e, GenreContour::Fleche, PixelFleche(5, 0), false);
        EXPECT_EQ(survol.curseur, kCurseurSuppression);
        EXPECT_EQ(c.nb, nb);
        const ResultatOutil r = OutilAjoutSuppression(c, e, GenreContour::Fleche, PixelFleche(5, 0), true);
        if (nb == 2) {
            EXPECT_EQ(r.action, ActionOutil::Refuse);
            EXPECT_STREQ(r.message, "Deletion impossible.");
            EXPECT_EQ(c.nb, 2);
        } else {
            EXPECT_EQ(r.action, ActionOutil::Supprime);
            EXPECT_EQ(c.nb, 2);
            // The points behind the deleted one move down, so old point 2 is now point 1. The
            // selection is cleared, as its index would otherwise designate another point.
            EXPECT_FLOAT_EQ(c.X[1], 10);
            EXPECT_EQ(e.PtClique, kSelectionRien);
        }
    }
}

TEST(ContourOutil, InsertionRefusedAtTwentyPoints) {
    // One below the limit and at the limit: 19 accepts a last point, 20 refuses.
    for (const int nb : {19, 20}) {
        Contour c;
        c.nb = nb;
        for (int k = 0; k < nb; ++k) c.X[k] = c.InH[k] = c.OutH[k] = static_cast<float>(k) * 0.5f;
        EtatEdition e;
        // The anchors are 10 pixels apart, at 130 and 140, so 135 falls between points 0 and 1.
        // The new point takes index 1 at 5 / 20 = 0.25, and the old point 1, at 0.5, moves up to
        // index 2.
        const ResultatOutil r = OutilAjoutSuppression(c, e, GenreContour::Fleche, {135, 132}, true);
        if (nb == 20) {
            EXPECT_EQ(r.action, ActionOutil::Refuse);
            EXPECT_STREQ(r.message, "You reached the maximum, adding a point is impossible.");
            EXPECT_EQ(c.nb, 20);
        } else {
            EXPECT_EQ(r.action, ActionOutil::Insere);
            EXPECT_EQ(c.nb, 20);
            EXPECT_EQ(r.point, 1);
            EXPECT_FLOAT_EQ(c.X[1], 0.25f);
            EXPECT_FLOAT_EQ(c.X[2], 0.5f);
        }
    }
}

TEST(ContourOutil, NewAnchorAtTheMouseHandlesFromTheSplit) {
    const Ancre pts[] = {{0, 0}, {10, 0}};
    Contour c = AnglesContour(pts);
    // In of the first point and Out of the second are the two control points of the segment
    // between them. Its middle is at y = 0.75 × -4 = -3, which is pixel (230, 70).
    c.InH[0] = 3, c.InV[0] = -4;
    c.OutH[1] = 7, c.OutV[1] = -4;
    // Copied before the insertion changes the handles, so that the same curve can be split again
    // below for comparison.
    const host::Bezier avant = SegmentContour(c, 0);
    EtatEdition e;
    const host::PixelPoint souris{230, 73};  // 3 pixels below the curve's middle (5, -3)
    EXPECT_EQ(OutilAjoutSuppression(c, e, GenreContour::Fleche, souris, false).curseur, kCurseurAjout);
    ASSERT_EQ(c.nb, 2);
    const ResultatOutil r = OutilAjoutSuppression(c, e, GenreContour::Fleche, souris, true);
    ASSERT_EQ(r.action, ActionOutil::Insere);
    ASSERT_EQ(c.nb, 3);
    EXPECT_FLOAT_EQ(c.X[1], 5);
    EXPECT_FLOAT_EQ(c.Y[1], -2.85f);
    // Finds where the curve was split without knowing it beforehand: p0 is the origin, so the
    // shortened handle is t times p1 and its y divided by p1's gives t.
    const float t = c.InV[0] / avant.p1.y;  // In of 0 lies at t along p0 → p1
    ASSERT_GT(t, 0);
    ASSERT_LT(t, 1);
    EXPECT_NEAR(c.InH[0], 3 * t, kTol);
    // The far handle is cut at the same t between p2 (7, -4) and p3 (10, 0). It is read at index 2
    // because the insertion moved the old point 1 up.
    EXPECT_NEAR(c.OutH[2], 7 + 3 * t, kTol);
    EXPECT_NEAR(c.OutV[2], -4 + 4 * t, kTol);
    host::Bezier g, d;
    // The new point's Out handle closes the left half and its In handle opens the right half.
    DecoupeBezier(avant, t, g, d);
    EXPECT_NEAR(c.OutH[1], g.p2.x, kTol);
    EXPECT_NEAR(c.InV[1], d.p1.y, kTol);
    // The anchor stands at the mouse, y = (73 - 130) / 20 = -2.85, and not at the split point, so
    // the redrawn curve passes slightly off the old one.
    EXPECT_GT(std::hypot(g.p3.x - c.X[1], g.p3.y - c.Y[1]), 0.01);  // the curve misses the anchor
}

TEST(ContourSaisie, TypedValuesFollowTheMirrorAndTheAxis) {
    // Each row types one coordinate and gives the value echoed back and where the mirror point
    // must end. Point 3 is its own mirror: the 3 typed for its y is echoed as 0, because it cannot
    // leave the axis.
    struct {
        std::int16_t code;
        Axe axe;
        float valeur, affiche;
        int miroir;
        float miroirX, miroirY;
    } const cas[] = {{1, Axe::Y, 3, 3, 5, 4, -3},
                     {1, Axe::X, 2, 2, 5, 2, 3},
                     {3, Axe::Y, 3, 0, 3, 6, 0},
                     {2, Axe::Y, -0.5f, -0.5f, 4, 3, 0.5f}};
    for (const auto& k : cas) {
        Contour c = Fleche6();
        EtatEdition e;
        e.Symetrie = true;
        e.PtClique = k.code;
        const ResultatSaisie r = SaisitCoordonnee(c, e, GenreContour::Fleche, k.axe, k.valeur);
        EXPECT_TRUE(r.change);
        EXPECT_FLOAT_EQ(r.affiche, k.affiche);
        EXPECT_FLOAT_EQ(c.X[k.miroir], k.miroirX);
        EXPECT_FLOAT_EQ(c.Y[k.miroir], k.miroirY);
    }
    // With nothing selected a typed value has nowhere to go, and no change is reported.
    Contour c = Fleche6();
    EtatEdition e;
    e.PtClique = kSelectionRien;
    EXPECT_FALSE(SaisitCoordonnee(c, e, GenreContour::Fleche, Axe::X, 9).change);
}

TEST(ContourSelection, NextAndPreviousWrapWithinTheirKind) {
    // Six points, so valid indices run from 0 to 5. With nothing selected, next gives the first
    // anchor and previous the last. Codes in the 200s and 400s turn within their own range, and an
    // index past the last point comes back in: 219 goes to 200 forwards, 419 to 405 backwards.
    // Code 110 has no neighbours and stays.
    struct {
        std::int16_t code;
        int sens;
        std::int16_t attendu;
    } const cas[] = {{kSelectionRien, 1, 0}, {kSelectionRien, -1, 5}, {5, 1, 0},     {0, -1, 5},    {203, 1, 204},
                     {400, -1, 405},         {110, 1, 110},           {219, 1, 200}, {419, -1, 405}};
    for (const auto& k : cas) {
        EtatEdition e;
        e.PtClique = k.code;
        SelectionVoisine(e, 6, k.sens);
        EXPECT_EQ(e.PtClique, k.attendu) << k.code;
    }
    // Choosing a number keeps the kind of what was selected: 402 becomes 404. Number 6 is past the
    // last point, so it is refused and the selection is left alone.
    EtatEdition e;
    e.PtClique = 402;
    const Contour c = Fleche6();
    EXPECT_TRUE(SelectionneNumero(c, e, GenreContour::Fleche, 4));
    EXPECT_EQ(e.PtClique, 404);
    EXPECT_FALSE(SelectionneNumero(c, e, GenreContour::Fleche, 6));
    EXPECT_EQ(e.PtClique, 404);
}

TEST(ContourConversion, AxisPointGetsACrossTangentAndTheMirrorFollows) {
    Contour c = Fleche6();
    EtatEdition e;
    e.Symetrie = true;
    // Turning a corner into a smooth point pulls its handles one unit to either side. On the axis
    // they go across it, from (6, -1) to (6, 1), so the outline stays symmetric; the text returned
    // is that of the opposite conversion.
    e.PtClique = 3;
    e.PointAngle = true;
    EXPECT_STREQ(ConvertitAngleArrondi(c, e, GenreContour::Fleche), kBulleVersAngle);
    EXPECT_FLOAT_EQ(c.InH[3], 6);
    EXPECT_FLOAT_EQ(c.InV[3], -1);
    EXPECT_FLOAT_EQ(c.OutV[3], 1);

    // Off the axis the tangent is horizontal, 4 ± 1. The mirror point has In and Out exchanged,
    // because the outline runs through it in the opposite direction.
    e.PtClique = 1;
    e.PointAngle = true;
    ConvertitAngleArrondi(c, e, GenreContour::Fleche);
    EXPECT_FLOAT_EQ(c.InH[1], 5);
    EXPECT_FLOAT_EQ(c.OutH[1], 3);
    EXPECT_FLOAT_EQ(c.InH[5], 3);
    EXPECT_FLOAT_EQ(c.OutH[5], 5);
    // PointAngle is not set again here: the previous call has switched it, so this one goes back
    // to a corner, for the mirror point as well.
    EXPECT_STREQ(ConvertitAngleArrondi(c, e, GenreContour::Fleche), kBulleVersArrondi);
    EXPECT_TRUE(EstPointAngle(c, 1));
    EXPECT_TRUE(EstPointAngle(c, 5));

    // The pole's start has no handles to convert, so null comes back in place of a text.
    e.PtClique = kSelectionDebutTrait;
    EXPECT_EQ(ConvertitAngleArrondi(c, e, GenreContour::Fleche), nullptr);
}

TEST(ContourOutil, CurveHitNeedsLessThanFourPixels) {
    // The segment runs from pixel 130 to 150 at height 130. Three pixels away counts as on the
    // curve, four on either side does not. (134, 134) is as far down but still within reach of the
    // anchor, which is tried before the curve.
    struct {
        host::PixelPoint souris;
        ActionOutil attendu;
    } const cas[] = {{{135, 133}, ActionOutil::SurCourbe},
                     {{135, 134}, ActionOutil::Rien},
                     {{135, 126}, ActionOutil::Rien},
                     {{134, 134}, ActionOutil::SurPoint},
                     {{135, 300}, ActionOutil::Rien}};
    for (const auto& k : cas) {
        const Ancre pts[] = {{0, 0}, {1, 0}};
        Contour c = AnglesContour(pts);
        EtatEdition e;
        EXPECT_EQ(OutilAjoutSuppression(c, e, GenreContour::Fleche, k.souris, false).action, k.attendu)
            << k.souris.h << "," << k.souris.v;
        EXPECT_EQ(c.nb, 2);
    }
}

TEST(ContourArrondi, TypedValuesConversionAndDeletionKeepTheShapeRules) {
    // Points 1 and 2 mirror each other across the diagonal: (9, 2) and (2, 9). Typing 8 for the x
    // of the one therefore sets the y of the other.
    const Ancre pts[] = {{12, 0}, {9, 2}, {2, 9}, {0, 12}};
    Contour c = AnglesContour(pts);
    EtatEdition e;
    e.Symetrie = true;
    e.PtClique = 1;
    EXPECT_FLOAT_EQ(SaisitCoordonnee(c, e, GenreContour::Arrondi, Axe::X, 8).affiche, 8);
    EXPECT_FLOAT_EQ(c.Y[2], 8);  // the mirror's other axis
    EXPECT_FLOAT_EQ(c.X[2], 2);
    // The first point belongs to the top edge, so a typed y of 3 is echoed as 0.
    e.PtClique = 0;
    EXPECT_FLOAT_EQ(SaisitCoordonnee(c, e, GenreContour::Arrondi, Axe::Y, 3).affiche, 0);

    // The handles of point 1 lie along x, at 9 and 7. Exchanging the axes lays those of point 2
    // along y, with In and Out swapped: 7 and 9.
    e.PtClique = 1;
    e.PointAngle = true;
    ConvertitAngleArrondi(c, e, GenreContour::Arrondi);
    EXPECT_FLOAT_EQ(c.InH[1], 8 + 1);
    EXPECT_FLOAT_EQ(c.OutH[1], 8 - 1);
    EXPECT_FLOAT_EQ(c.InV[2], 8 - 1);  // the mirror turns the tangent across the diagonal
    EXPECT_FLOAT_EQ(c.OutV[2], 8 + 1);
    EXPECT_FLOAT_EQ(c.InH[2], 2);

    // A click on the first anchor deletes it, and it alone, even with symmetry on. Point 1, at (8,
    // 2), becomes the first and has to take over the edge rule: its y is brought to 0 while its x
    // stays 8.
    const ResultatOutil r = OutilAjoutSuppression(
        c, e, GenreContour::Arrondi,
        {static_cast<int>(VersPixel(GenreContour::Arrondi, 12)), static_cast<int>(VersPixel(GenreContour::Arrondi, 0))},
        true);
    ASSERT_EQ(r.action, ActionOutil::Supprime);
    EXPECT_EQ(c.nb, 3);
    EXPECT_EQ(c.Y[0], 0);  // the new first point is put on the top edge
    EXPECT_FLOAT_EQ(c.X[0], 8);
}

TEST(ContourSaisie, PoleStartClampsToTheGridAndTheShapeHasNone) {
    const Ancre pts[] = {{0, 0}, {5, 0}};
    Contour c = AnglesContour(pts);
    c.debutTrait = {2, 0};
    EtatEdition e;
    e.PtClique = kSelectionDebutTrait;
    // With magnetism off, the limits must still hold without any snapping to bring the point back.
    // The mouse at (15, 245) is outside on both axes and is held at (30, 230), that is (-5, 5).
    e.GrilleMagnetique = false;
    DeplacePoint(c, e, GenreContour::Fleche, {15, 245}, false);
    EXPECT_FLOAT_EQ(c.debutTrait.x, (30 - 130) / 20.f);
    EXPECT_FLOAT_EQ(c.debutTrait.y, (230 - 130) / 20.f);
    // The same selection in the other kind of outline designates nothing: the move is reported as
    // not done, and the anchor keeps its place.
    const Contour avant = c;
    EXPECT_FALSE(DeplacePoint(c, e, GenreContour::Arrondi, {400, 400}, false).deplace);
    EXPECT_EQ(c.X[1], avant.X[1]);
}
