// The label shapes (exact points, handles, style, closing) and their placement beside or beyond
// the poles in the three pole modes.
#include <functional>

#include "EtiquetteTestSupport.h"
#include "colours/Couleurs.h"
#include "label/Formes.h"
#include "label/Placement.h"
#include "label/RezedudeviTraces.h"

namespace zidede::testing {
namespace {

using host::PathSegment;
using host::RealPoint;

// Checks shapes drawn into the path held by etiquette.AHEtiquette. The shape tests call one
// drawing routine and compare each anchor and handle with coordinates worked out by hand. The
// placement tests build poles, set the mode, shape and tie in the globals, call TraceEtiquette,
// and compare the result with what a shape routine draws at the expected place in a path of its
// own. They therefore prove position and choice of shape, and rely on the shape tests for the
// geometry. The globals keep their values between calls, so a case must set each one it depends
// on.
constexpr float kK15 = 15 * 0.5522848f;  // handle length of a quarter arc of radius 15
// About 13.807, against about 8.284 for the radius of 15.
constexpr float kK25 = 25 * 0.5522848f;

// An expected point: anchor, in handle, out handle.
struct PointAttendu {
    RealPoint p, in, out;
};

void ExpectPoints(const std::vector<PathSegment>& vus, const std::vector<PointAttendu>& attendus, RealPoint centre) {
    // Fatal because the loop indexes both lists by the same counter. It leaves only this helper,
    // so the calling test goes on.
    ASSERT_EQ(vus.size(), attendus.size());
    for (std::size_t i = 0; i < vus.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        // Expected points are written relative to the shape's centre and shifted here. Shapes
        // whose points are already given in document coordinates pass {0, 0}.
        const auto decale = [&](RealPoint p) { return RealPoint{p.x + centre.x, p.y + centre.y}; };
        ExpectPoint(vus[i].p, decale(attendus[i].p));
        ExpectPoint(vus[i].in, decale(attendus[i].in));
        ExpectPoint(vus[i].out, decale(attendus[i].out));
    }
}

// Straight points: both handles on the anchor.
std::vector<PointAttendu> Sommets(const std::vector<RealPoint>& ancres) {
    std::vector<PointAttendu> points;
    for (const auto& p : ancres) points.push_back({p, p, p});
    return points;
}

class FormesTest : public EtiquetteTest {
protected:
    void SetUp() override {
        // The base setup comes first: it starts the host and opens the document in which the new
        // path is created.
        EtiquetteTest::SetUp();
        // The drawing routines fill an existing path and do not create one, so without this handle
        // they would draw nothing.
        etiquette.AHEtiquette = NouveauChemin();
        couleurs.StyleEtiquette.strokePaint = true;
        couleurs.StyleEtiquette.stroke.width = 2.5f;
        couleurs.StyleEtiquette.fillPaint = true;
        couleurs.StyleEtiquette.fill.colour.gray = 0.25f;
    }
    // The customised corner: two points whose six coordinates all differ, so that a handle
    // taken from the wrong table shows.
    static void CoinEditable() {
        // Distances inward from a corner, one column per point: point 0 has its anchor at (12, 0),
        // in handle (8, 1) and out handle (14, 2); point 1 mirrors it with (0, 12), (1, 8) and (2,
        // 14). Point 0 thus lies on the horizontal edge and point 1 on the vertical one.
        const float X[] = {12, 0}, Y[] = {0, 12}, IH[] = {8, 1}, IV[] = {1, 8}, OH[] = {14, 2}, OV[] = {2, 14};
        for (int i = 0; i < 2; ++i) {
            reglages.PtsArrondiEditXDefaut[i] = X[i];
            reglages.PtsArrondiEditYDefaut[i] = Y[i];
            reglages.PtsArrondiEditInHDefaut[i] = IH[i];
            reglages.PtsArrondiEditInVDefaut[i] = IV[i];
            reglages.PtsArrondiEditOutHDefaut[i] = OH[i];
            reglages.PtsArrondiEditOutVDefaut[i] = OV[i];
        }
        // Two points at each of four enabled corners make a shape of eight points.
        reglages.NbPtsArrondiDefaut = 2;
        reglages.CoinHG = reglages.CoinBG = reglages.CoinBD = reglages.CoinHD = 1;
    }
};

TEST_F(FormesTest, RectangleTakesAbsoluteSizesAndIsStyledAndClosed) {
    struct Cas {
        float w, h;
    };
    // The four sign combinations share one expected list, so a negative size may change neither
    // the starting point nor the direction of the outline. Each pass redraws the same path, and
    // the style checks after the loop read the last drawing.
    for (const Cas c : {Cas{40, 20}, Cas{-40, 20}, Cas{40, -20}, Cas{-40, -20}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        ASSERT_EQ(TraceRectangle(c.w, c.h, 100, 50), host::kNoErr);
        ExpectPoints(Segments(etiquette.AHEtiquette), Sommets({{-20, 10}, {20, 10}, {20, -10}, {-20, -10}}), {100, 50});
    }
    EXPECT_TRUE(Ferme(etiquette.AHEtiquette));
    const host::PathStyle style = Style(etiquette.AHEtiquette);
    EXPECT_TRUE(style.strokePaint);
    EXPECT_FLOAT_EQ(style.stroke.width, 2.5f);  // the move does not scale strokes
    EXPECT_TRUE(style.fillPaint);
    EXPECT_FLOAT_EQ(style.fill.colour.gray, 0.25f);
    for (const auto& s : Segments(etiquette.AHEtiquette)) EXPECT_TRUE(s.corner);
}

TEST_F(FormesTest, RoundedRectangleConvexAndConcaveHandles) {
    // 40 x 20 with radius 15: the height grows to 30.
    ASSERT_EQ(TraceRectangleArrondi(40, 20, 15, 100, 50), host::kNoErr);
    const float k = kK15;
    // The half width stays 20, so the straight part of the top runs from -5 to 5. The half height
    // becomes 15, which leaves no straight part on the sides: their two points fall together at
    // (-20, 0) and (20, 0) but both are kept, so the count is still eight.
    ExpectPoints(Segments(etiquette.AHEtiquette),
                 {{{-20, 0}, {-20, 0}, {-20, k}},
                  {{-5, 15}, {-5 - k, 15}, {-5, 15}},
                  {{5, 15}, {5, 15}, {5 + k, 15}},
                  {{20, 0}, {20, k}, {20, 0}},
                  {{20, 0}, {20, 0}, {20, -k}},
                  {{5, -15}, {5 + k, -15}, {5, -15}},
                  {{-5, -15}, {-5, -15}, {-5 - k, -15}},
                  {{-20, 0}, {-20, -k}, {-20, 0}}},
                 {100, 50});
    for (const auto& s : Segments(etiquette.AHEtiquette)) EXPECT_FALSE(s.corner);

    // A negative radius keeps the same size and anchors and turns the handles inward. At (-20, 0)
    // the handle now points to (-20 + k, 0) instead of (-20, k), so the arcs meet at an angle and
    // the points are corners.
    ASSERT_EQ(TraceRectangleArrondi(40, 20, -15, 100, 50), host::kNoErr);
    ExpectPoints(Segments(etiquette.AHEtiquette),
                 {{{-20, 0}, {-20, 0}, {-20 + k, 0}},
                  {{-5, 15}, {-5, 15 - k}, {-5, 15}},
                  {{5, 15}, {5, 15}, {5, 15 - k}},
                  {{20, 0}, {20 - k, 0}, {20, 0}},
                  {{20, 0}, {20, 0}, {20 - k, 0}},
                  {{5, -15}, {5, -15 + k}, {5, -15}},
                  {{-5, -15}, {-5, -15}, {-5, -15 + k}},
                  {{-20, 0}, {-20 + k, 0}, {-20, 0}}},
                 {100, 50});
    for (const auto& s : Segments(etiquette.AHEtiquette)) EXPECT_TRUE(s.corner);
    EXPECT_TRUE(Ferme(etiquette.AHEtiquette));
}

TEST_F(FormesTest, RoundedRectangleRadiusBeyondBothSidesIsACircle) {
    // The radius exceeds both half sizes, 20 and 10, so width and height each grow to 50. No
    // straight part is left, and the eight points lie in pairs at the four extremes. The negative
    // width shows that the sign is dropped here too.
    ASSERT_EQ(TraceRectangleArrondi(-40, 20, 25, 10, -10), host::kNoErr);
    const float k = kK25;
    ExpectPoints(Segments(etiquette.AHEtiquette),
                 {{{-25, 0}, {-25, 0}, {-25, k}},
                  {{0, 25}, {-k, 25}, {0, 25}},
                  {{0, 25}, {0, 25}, {k, 25}},
                  {{25, 0}, {25, k}, {25, 0}},
                  {{25, 0}, {25, 0}, {25, -k}},
                  {{0, -25}, {k, -25}, {0, -25}},
                  {{0, -25}, {0, -25}, {-k, -25}},
                  {{-25, 0}, {-25, -k}, {-25, 0}}},
                 {10, -10});
}

TEST_F(FormesTest, RoundedRectangleRadiusZeroPutsPointsPairwiseOnCorners) {
    // Even without an arc the routine writes eight points, two on each corner with their handles
    // on the anchor. It does not fall back to the four points of TraceRectangle.
    ASSERT_EQ(TraceRectangleArrondi(40, 20, 0, 0, 0), host::kNoErr);
    ExpectPoints(Segments(etiquette.AHEtiquette),
                 Sommets({{-20, 10}, {-20, 10}, {20, 10}, {20, 10}, {20, -10}, {20, -10}, {-20, -10}, {-20, -10}}),
                 {0, 0});
}

TEST_F(FormesTest, Ellipse) {
    // The sizes are half axes here, so 20 and 10 give an ellipse 40 wide and 20 high, unlike the
    // rectangles, which take full sizes.
    ASSERT_EQ(TraceEllipse(20, 10, -5, 7), host::kNoErr);
    const float kx = 20 * 0.5522848f, ky = 10 * 0.5522848f;
    ExpectPoints(Segments(etiquette.AHEtiquette),
                 {{{-20, 0}, {-20, -ky}, {-20, ky}},
                  {{0, 10}, {-kx, 10}, {kx, 10}},
                  {{20, 0}, {20, ky}, {20, -ky}},
                  {{0, -10}, {kx, -10}, {-kx, -10}}},
                 {-5, 7});
    for (const auto& s : Segments(etiquette.AHEtiquette)) EXPECT_FALSE(s.corner);
    EXPECT_TRUE(Ferme(etiquette.AHEtiquette));
}

TEST_F(FormesTest, TriangleAndTrapezoidInDocumentCoordinates) {
    // The position is the middle of the right side, not the centre: (110, 182.68) and (90, 217.32)
    // average to (100, 200). With side 40 the height is 34.64, hence 17.32 above and below 200.
    ASSERT_EQ(TraceTriangleEquilateral(40, {100, 200}), host::kNoErr);
    ExpectPoints(Segments(etiquette.AHEtiquette), Sommets({{110, 182.67949f}, {90, 217.32051f}, {70, 182.67949f}}),
                 {0, 0});
    EXPECT_TRUE(Ferme(etiquette.AHEtiquette));

    // The position is the middle of the left side here. The sides slope at 60 degrees, so over a
    // height of 20 each moves in by 11.547: the base is 40 long and the top 40 - 23.094 = 16.906.
    ASSERT_EQ(TraceTrapeze(40, 20, {100, 200}), host::kNoErr);
    ExpectPoints(Segments(etiquette.AHEtiquette),
                 Sommets({{105.77351f, 210}, {122.6795f, 210}, {134.2265f, 190}, {94.22649f, 190}}), {0, 0});
    EXPECT_TRUE(Ferme(etiquette.AHEtiquette));
}

TEST_F(FormesTest, CustomisedShapeRepeatsTheCornerCounterClockwise) {
    CoinEditable();
    // Half sizes again, with the sign of the width ignored: the corners lie 30 and 20 away from
    // the centre.
    ASSERT_EQ(TraceEditable(-30, 20, 100, 50), host::kNoErr);
    // Worked for the top-left corner (-30, 20): point 0 gives the anchor (-30 + 12, 20 - 0) =
    // (-18, 20). Going counter-clockwise reverses the table's direction there, so its out handle
    // (14, 2) becomes the in handle (-16, 18), and its in handle becomes the out handle. At the
    // corners walked backwards the points change order and the handles keep their roles.
    ExpectPoints(Segments(etiquette.AHEtiquette),
                 {// top-left, from the top edge to the left side
                  {{-18, 20}, {-16, 18}, {-22, 19}},
                  {{-30, 8}, {-28, 6}, {-29, 12}},
                  // bottom-left, walked backwards
                  {{-30, -8}, {-29, -12}, {-28, -6}},
                  {{-18, -20}, {-22, -19}, {-16, -18}},
                  // bottom-right
                  {{18, -20}, {16, -18}, {22, -19}},
                  {{30, -8}, {28, -6}, {29, -12}},
                  // top-right, walked backwards
                  {{30, 8}, {29, 12}, {28, 6}},
                  {{18, 20}, {22, 19}, {16, 18}}},
                 {100, 50});
    EXPECT_EQ(etiquette.NbPtsRectangleArrondi, 8);
    EXPECT_TRUE(Ferme(etiquette.AHEtiquette));
    for (const auto& s : Segments(etiquette.AHEtiquette)) EXPECT_FALSE(s.corner);
}

TEST_F(FormesTest, CustomisedCornerSwitchedOffLeavesNoOldPoint) {
    CoinEditable();
    // Leaves an eight-point outline in the path, from which stale points could survive the second
    // drawing.
    ASSERT_EQ(TraceEditable(30, 20, 0, 0), host::kNoErr);
    reglages.CoinBG = 0;
    ASSERT_EQ(TraceEditable(30, 20, 0, 0), host::kNoErr);
    const auto segments = Segments(etiquette.AHEtiquette);
    // 2 + 1 + 2 + 2: the disabled corner gives a single sharp point at (-30, -20), which comes
    // third, after the two of the top-left corner.
    ASSERT_EQ(segments.size(), 7u);
    EXPECT_EQ(etiquette.NbPtsRectangleArrondi, 7);
    ExpectPoint(segments[2].p, {-30, -20});
    EXPECT_TRUE(segments[2].corner);
    for (const auto& s : segments) {
        // These are the two anchors that the bottom-left corner had in the first drawing.
        EXPECT_FALSE(s.p.x == -30 && s.p.y == -8);
        EXPECT_FALSE(s.p.x == -18 && s.p.y == -20);
    }
}

TEST_F(FormesTest, CustomisedShapeCornersOffOrCountOutOfTable) {
    CoinEditable();
    struct Cas {
        const char* nom;
        std::int8_t points;
        bool coins;
        std::size_t attendus;
    };
    // A count of zero or less acts like disabled corners and leaves the plain four-point
    // rectangle. A count above the table is cut to 20 points for each corner, so 25 gives 4 x 20 =
    // 80.
    for (const Cas c : {Cas{"all flags off", 2, false, 4}, Cas{"no corner point", 0, true, 4},
                        Cas{"negative count", -3, true, 4}, Cas{"count past the table", 25, true, 80}}) {
        SCOPED_TRACE(c.nom);
        reglages.NbPtsArrondiDefaut = c.points;
        reglages.CoinHG = reglages.CoinBG = reglages.CoinBD = reglages.CoinHD = c.coins ? 1 : 0;
        ASSERT_EQ(TraceEditable(30, -20, 5, 5), host::kNoErr);
        const auto segments = Segments(etiquette.AHEtiquette);
        EXPECT_EQ(segments.size(), c.attendus);
        EXPECT_EQ(etiquette.NbPtsRectangleArrondi, c.attendus);
        if (c.attendus == 4) ExpectPoints(segments, Sommets({{-30, 20}, {-30, -20}, {30, -20}, {30, 20}}), {5, 5});
    }
}

TEST_F(FormesTest, NoLiveShapePathDoesNothing) {
    CoinEditable();
    ASSERT_EQ(TraceRectangle(40, 20, 0, 0), host::kNoErr);
    const host::ArtHandle ancien = etiquette.AHEtiquette;
    // An empty path that is alive along with the old shape, so it has a different handle. It must
    // still be empty at the end, or a routine has drawn into the wrong path.
    const host::ArtHandle temoin = NouveauChemin();
    ASSERT_EQ(hote.Art->DisposeArt(ancien), host::kNoErr);
    // A value none of the drawings would produce; it survives only if TraceEditable returns before
    // it updates the count.
    etiquette.NbPtsRectangleArrondi = 33;
    // A handle to disposed art and a null handle must both be treated as success with nothing to
    // do.
    for (const host::ArtHandle forme : {ancien, host::ArtHandle{nullptr}}) {
        etiquette.AHEtiquette = forme;
        EXPECT_EQ(TraceRectangle(40, 20, 0, 0), host::kNoErr);
        EXPECT_EQ(TraceRectangleArrondi(40, 20, 5, 0, 0), host::kNoErr);
        EXPECT_EQ(TraceEllipse(20, 10, 0, 0), host::kNoErr);
        EXPECT_EQ(TraceTriangleEquilateral(40, {0, 0}), host::kNoErr);
        EXPECT_EQ(TraceTrapeze(40, 20, {0, 0}), host::kNoErr);
        EXPECT_EQ(TraceEditable(20, 10, 0, 0), host::kNoErr);
    }
    EXPECT_EQ(etiquette.NbPtsRectangleArrondi, 33);
    EXPECT_TRUE(Segments(temoin).empty());
}

// Placement: poles built by hand, the label's shape compared with the shape routine's own
// drawing at the expected place.
class PlacementTest : public FormesTest {
protected:
    void SetUp() override {
        FormesTest::SetUp();
        // Gives the customised shape a known corner, so that the cases that place it have
        // something to draw.
        CoinEditable();
        etiquette.LongueurEtiquette = 40;
        etiquette.HauteurEtiquette = 20;
        etiquette.NombrePointesMultiples = 1;
    }
    host::ArtHandle Hampe(const std::vector<RealPoint>& points) {
        const host::ArtHandle hampe = NouveauChemin();
        std::vector<PathSegment> segments;
        for (const auto& p : points) segments.push_back({p, p, p, true});
        EXPECT_EQ(hote.Path->SetPathSegmentCount(hampe, static_cast<std::int32_t>(segments.size())), host::kNoErr);
        EXPECT_EQ(hote.Path->SetPathSegments(hampe, 0, static_cast<std::int32_t>(segments.size()), segments.data()),
                  host::kNoErr);
        return hampe;
    }
    // What `trace` draws into a path of its own.
    std::vector<PathSegment> Reference(const std::function<host::ErrCode()>& trace) {
        // The shape routines draw into the global handle, so it is pointed at a new path for the
        // reference and then put back. Drawing into the label's own path would let TraceEtiquette
        // pass by doing nothing.
        const host::ArtHandle forme = etiquette.AHEtiquette;
        etiquette.AHEtiquette = NouveauChemin();
        EXPECT_EQ(trace(), host::kNoErr);
        auto segments = Segments(etiquette.AHEtiquette);
        etiquette.AHEtiquette = forme;
        return segments;
    }
    void ExpectMemeForme(const std::vector<PathSegment>& attendus) {
        ASSERT_EQ(TraceEtiquette(), host::kNoErr);
        const auto vus = Segments(etiquette.AHEtiquette);
        ASSERT_EQ(vus.size(), attendus.size());
        // Two empty outlines would compare as equal, so a label that was not drawn has to be
        // caught here.
        ASSERT_FALSE(vus.empty());
        for (std::size_t i = 0; i < vus.size(); ++i) {
            SCOPED_TRACE("point " + std::to_string(i));
            // Wider than the default tolerance, to leave room for expected positions written as
            // rounded decimals.
            ExpectPoint(vus[i].p, attendus[i].p, 1e-3f);
            ExpectPoint(vus[i].in, attendus[i].in, 1e-3f);
            ExpectPoint(vus[i].out, attendus[i].out, 1e-3f);
        }
    }
};

struct CasPlacement {
    const char* nom;
    std::int32_t forme;
    // Zero selects the plain rectangle; another value goes to the rounded one.
    float radius;
    // Read with kFormeTrapeze: true draws the equilateral triangle, false the trapezoid.
    bool cadenas;
    float angle;                             // AngleHampe[0]
    float attache;                           // LongueurAttache
    std::function<host::ErrCode()> attendu;  // the shape expected
};

TEST_F(PlacementTest, NormalPolesBesideTheTieLine) {
    // End of the pole, which the label must touch. With a half width of 20 the centre is at -80 on
    // the left and -40 on the right. The label goes left only when the tie is positive and the
    // angle points left: 100 and 180 do, while 0, 90 and 270 go right, as does any case with a
    // zero or negative tie.
    const RealPoint A{-60, 0};
    const std::vector<CasPlacement> cas = {
        {"rectangle left", kFormeRectangle, 0, false, 180, 10, [] { return TraceRectangle(40, 20, -80, 0); }},
        {"rectangle, no tie: right", kFormeRectangle, 0, false, 180, 0, [] { return TraceRectangle(40, 20, -40, 0); }},
        {"rectangle, negative tie: right", kFormeRectangle, 0, false, 180, -10,
         [] { return TraceRectangle(40, 20, -40, 0); }},
        {"pole rightwards", kFormeRectangle, 0, false, 0, 10, [] { return TraceRectangle(40, 20, -40, 0); }},
        {"pole straight up: right", kFormeRectangle, 0, false, 90, 10, [] { return TraceRectangle(40, 20, -40, 0); }},
        {"pole straight down: right", kFormeRectangle, 0, false, 270, 10,
         [] { return TraceRectangle(40, 20, -40, 0); }},
        {"pole up-left", kFormeRectangle, 0, false, 100, 10, [] { return TraceRectangle(40, 20, -80, 0); }},
        {"rounded", kFormeRectangle, 5, false, 180, 10, [] { return TraceRectangleArrondi(40, 20, 5, -80, 0); }},
        {"ellipse", kFormeEllipse, 0, false, 180, 10, [] { return TraceEllipse(20, 10, -80, 0); }},
        {"trapezoid left", kFormeTrapeze, 0, false, 180, 10,
         [] {
             // The routine wants the middle of the left side, but the right side has to touch -60.
             // At mid height the trapezoid is 40 - 11.547 = 28.453 wide, and -60 - 28.453 =
             // -88.453.
             return TraceTrapeze(40, 20, {-88.453f, 0});
         }},
        {"trapezoid right", kFormeTrapeze, 0, false, 180, 0,
         [] {
             // Here the left side touches the pole, so its middle is the pole's end itself.
             return TraceTrapeze(40, 20, {-60, 0});
         }},
        {"triangle left", kFormeTrapeze, 0, true, 180, 10,
         [] {
             // The triangle is positioned by its right side, so on the left of the pole no shift
             // is needed.
             return TraceTriangleEquilateral(40, {-60, 0});
         }},
        {"triangle right", kFormeTrapeze, 0, true, 180, 0,
         [] {
             // The triangle is 20 wide at mid height, so its right side lies at -60 + 20 = -40.
             return TraceTriangleEquilateral(40, {-40, 0});
         }},
        {"customised", kFormeEditable, 0, false, 180, 10, [] { return TraceEditable(20, 10, -80, 0); }},
    };
    reglages.TypeHampes = kHampesNormales;
    // One pole serves all the cases. Its path runs left throughout, so a case such as the angle of
    // 0 shows that the side comes from AngleHampe and not from the points.
    etiquette.AHHampe[0] = Hampe({{0, 0}, {-50, 0}, A});
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The label's path is not renewed between cases, so an outline with fewer points, such as
        // an ellipse after the rounded rectangle, must fully replace the earlier one.
        reglages.NumeroEtiq = c.forme;
        reglages.Radius = c.radius;
        reglages.Cadenas = c.cadenas;
        reglages.LongueurAttache = c.attache;
        etiquette.AngleHampe[0] = c.angle;
        ExpectMemeForme(Reference(c.attendu));
    }
}

TEST_F(PlacementTest, NormalRectangleTouchesTheTieEnd) {
    reglages.TypeHampes = kHampesNormales;
    reglages.NumeroEtiq = kFormeRectangle;
    reglages.Radius = 0;
    reglages.LongueurAttache = 10;
    etiquette.AngleHampe[0] = 180;
    etiquette.AHHampe[0] = Hampe({{0, 0}, {-60, 0}});
    ASSERT_EQ(TraceEtiquette(), host::kNoErr);
    // Absolute coordinates, independent of any reference drawing: the right edge lies at x = -60,
    // exactly on the pole's end, and the centre at -80.
    ExpectPoints(Segments(etiquette.AHEtiquette), Sommets({{-100, 10}, {-60, 10}, {-60, -10}, {-100, -10}}), {0, 0});
}

TEST_F(PlacementTest, HorizontalPolesAboveOrBelowTheSpineEnd) {
    struct Cas {
        const char* nom;
        float fin;  // y of the spine's end, from (100, 0)
        std::int32_t forme;
        float radius;
        bool cadenas;
        std::function<host::ErrCode()> attendu;
    };
    const std::vector<Cas> cas = {
        {"rectangle up", 50, kFormeRectangle, 0, false, [] { return TraceRectangle(40, 20, 100, 60); }},
        {"rectangle down", -50, kFormeRectangle, 0, false, [] { return TraceRectangle(40, 20, 100, -60); }},
        {"rounded down", -50, kFormeRectangle, -4, false, [] { return TraceRectangleArrondi(40, 20, -4, 100, -60); }},
        {"ellipse up", 50, kFormeEllipse, 0, false, [] { return TraceEllipse(20, 10, 100, 60); }},
        {"triangle up", 50, kFormeTrapeze, 0, true,
         [] {
             // The position is the middle of the right side, 10 to the right of the axis, so x =
             // 110 puts the axis on the spine at 100.
             return TraceTriangleEquilateral(40, {110, 58.6603f});
         }},
        {"triangle down", -50, kFormeTrapeze, 0, true,
         [] {
             return TraceTriangleEquilateral(40, {110, -58.6603f});
         }},
        {"trapezoid up", 50, kFormeTrapeze, 0, false,
         [] {
             return TraceTrapeze(40, 20, {85, 60});
         }},
        {"customised down", -50, kFormeEditable, 0, false, [] { return TraceEditable(20, 10, 100, -60); }},
    };
    reglages.TypeHampes = kHampesHorizontales;
    reglages.LongueurAttache = -10;  // no side rule in this mode
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The last leg runs from (100, 0) to the spine's end and its direction decides the side:
        // an end at 50 puts the rectangle's centre at 50 + 10 = 60, and an end at -50 puts it at
        // -60.
        etiquette.AHHampe[0] = Hampe({{20, 0}, {100, 0}, {100, c.fin}});
        reglages.NumeroEtiq = c.forme;
        reglages.Radius = c.radius;
        reglages.Cadenas = c.cadenas;
        ExpectMemeForme(Reference(c.attendu));
    }
}

TEST_F(PlacementTest, VerticalPolesSideFollowsTheSpineOwnerAndTheTie) {
    struct Cas {
        const char* nom;
        bool orientation;
        float attache;
        float cx;
    };
    reglages.TypeHampes = kHampesVerticales;
    reglages.NumeroEtiq = kFormeRectangle;
    reglages.Radius = 0;
    etiquette.NombrePointesMultiples = 2;
    etiquette.AngleHampe[0] = 180;  // not read in this mode
    etiquette.AHHampe[0] = Hampe({{0, 0}, {0, 40}});
    // The two poles end at different points, (0, 40) and (60, 40), so the resulting x tells which
    // of them was used.
    etiquette.AHHampe[1] = Hampe({{20, 0}, {20, 40}, {60, 40}});
    // The flag picks the pole and also reverses the tie rule. With the last pole a positive tie
    // goes left, 60 - 20 = 40, and a negative one right, 80. With the first pole a positive tie
    // goes right, 0 + 20 = 20, and a zero tie left, -20.
    for (const Cas c :
         {Cas{"last arrow owns the spine: left", true, 10, 40}, Cas{"negative tie: right", true, -10, 80},
          Cas{"first arrow's pole: right", false, 10, 20}, Cas{"first arrow's pole, no tie: left", false, 0, -20}}) {
        SCOPED_TRACE(c.nom);
        etiquette.FlagOrientation = c.orientation;
        reglages.LongueurAttache = c.attache;
        ExpectMemeForme(Reference([&] { return TraceRectangle(40, 20, c.cx, 40); }));
    }
}

TEST_F(PlacementTest, NothingToDrawStillSucceeds) {
    reglages.LongueurAttache = 10;
    etiquette.AHHampe[0] = Hampe({{0, 0}, {-60, 0}});
    struct Cas {
        const char* nom;
        std::int32_t forme;
        std::int32_t mode;
        std::int8_t fleches;
        bool orientation;
    };
    // The first three cases have a usable pole but no shape to draw. In the last two the flag asks
    // for the last arrow's pole: entry 1, which this test never fills, or entry 99, which must be
    // refused before the table is read.
    for (const Cas c : {Cas{"no shape", kSansForme, kHampesNormales, 1, false},
                        Cas{"no shape, horizontal", kSansForme, kHampesHorizontales, 1, false},
                        Cas{"unknown shape", 9, kHampesNormales, 1, false},
                        Cas{"owner pole missing", kFormeRectangle, kHampesVerticales, 2, true},
                        Cas{"arrow count past the table", kFormeRectangle, kHampesVerticales, 100, true}}) {
        SCOPED_TRACE(c.nom);
        reglages.NumeroEtiq = c.forme;
        reglages.TypeHampes = c.mode;
        etiquette.NombrePointesMultiples = c.fleches;
        etiquette.FlagOrientation = c.orientation;
        EXPECT_EQ(TraceEtiquette(), host::kNoErr);
        // The path is shared by all the cases, so anything drawn by one would also fail those
        // after it.
        EXPECT_TRUE(Segments(etiquette.AHEtiquette).empty());
    }
}

TEST_F(PlacementTest, PoleDeletedAfterwardsLeavesTheShapeAsItWas) {
    reglages.TypeHampes = kHampesNormales;
    reglages.NumeroEtiq = kFormeEllipse;
    reglages.LongueurAttache = 10;
    etiquette.AngleHampe[0] = 180;
    etiquette.AHHampe[0] = Hampe({{0, 0}, {-60, 0}});
    ASSERT_EQ(TraceEtiquette(), host::kNoErr);
    const auto avant = Segments(etiquette.AHEtiquette);
    ASSERT_EQ(avant.size(), 4u);
    // The table still holds the old handle, so TraceEtiquette has to notice that the pole is gone
    // and leave the path alone.
    ASSERT_EQ(hote.Art->DisposeArt(etiquette.AHHampe[0]), host::kNoErr);
    // A redraw would now give a rectangle, which has four points like the ellipse. The count could
    // not reveal it, so the anchors are compared one by one.
    reglages.NumeroEtiq = kFormeRectangle;
    EXPECT_EQ(TraceEtiquette(), host::kNoErr);
    const auto apres = Segments(etiquette.AHEtiquette);
    ASSERT_EQ(apres.size(), avant.size());
    for (std::size_t i = 0; i < apres.size(); ++i) ExpectPoint(apres[i].p, avant[i].p);
}

}  // namespace
}  // namespace zidede::testing
