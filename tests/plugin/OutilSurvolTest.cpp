// The labels tool under a moving cursor, driven through the host as a person moves the mouse:
// the hover test and its cursors, the Info values, the colour-model check, and the hover marks
// the annotator draws.
#include <string>
#include <vector>

#include "ConstructionTestSupport.h"
#include "label/Formes.h"
#include "label/Utilitaires.h"
#include "suites/Alerte.h"
#include "tool/EtatOutil.h"
#include "tool/Survol.h"

namespace zidede::testing {
namespace {

using host::kNoErr;
using Op = emu::AnnotationOp;

// The point of a cubic at t = 1/2.
RealPoint Milieu(const host::Bezier& b) {
    // The weights 1, 3, 3, 1 over 8 are the cubic's own at t = 1/2. When both handles sit on their
    // ends this becomes (4·p0 + 4·p3) / 8, the plain midpoint, so the same formula serves straight
    // segments.
    return {(b.p0.x + 3 * b.p1.x + 3 * b.p2.x + b.p3.x) / 8, (b.p0.y + 3 * b.p1.y + 3 * b.p2.y + b.p3.y) / 8};
}
// The comparison is exact: a segment counts as straight only when each handle coincides with its
// own anchor. Handles that lie on the chord but away from the anchors make it curved here,
// although it looks straight.
bool Droit(const host::Bezier& b) {
    return b.p1.x == b.p0.x && b.p1.y == b.p0.y && b.p2.x == b.p3.x && b.p2.y == b.p3.y;
}

// The labels tool selected in an RGB document with the construction's settings.
class SurvolTest : public Construction {
protected:
    // The base fixture has to run first, since the tool is selected through the host it provides.
    // A failed assertion here keeps the test body from running.
    void SetUp() override {
        Construction::SetUp();
        ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    }

    // The cursor the tool shows after the mouse moved to `point` with `touches` held.
    std::int32_t Bouge(RealPoint point, std::uint16_t touches = host::kModifierNone) {
        // A cursor id means something only together with the plug-in that owns it, so the owner is
        // checked before the bare id is handed back for comparison.
        EXPECT_EQ(host_->MouseMove(point, touches), kNoErr);
        EXPECT_EQ(host_->CurrentCursor().plugin, "zidede");
        return host_->CurrentCursor().id;
    }

    // The Info text and the numbers shown last.
    std::string InfoTexte() {
        for (const auto& valeur : host_->Info())
            if (valeur.variable == host::kInfoText) return valeur.text;
        // The helper returns a value, so a fatal assertion cannot be used in it. The failure is
        // recorded, and the caller goes on with an empty string.
        ADD_FAILURE() << "no Info text";
        return {};
    }
    RealPoint InfoPosition() {
        // The start value lies outside the positions the tests move to. A coordinate the tool did
        // not show therefore stays at -1 and fails the caller's comparison instead of passing by
        // chance.
        RealPoint position{-1, -1};
        for (const auto& valeur : host_->Info()) {
            if (valeur.variable == host::kInfoCursorX) position.x = valeur.number;
            if (valeur.variable == host::kInfoCursorY) position.y = valeur.number;
        }
        return position;
    }

    // The conversion goes through the first view as it stands at the call. A test that changes the
    // zoom must convert its expected points after the change, not before.
    static host::PixelPoint Pixel(RealPoint point) {
        host::ViewHandle vue = nullptr;
        host::PixelPoint pixel;
        EXPECT_EQ(hote.View->GetFirstView(&vue), kNoErr);
        EXPECT_EQ(hote.View->ArtworkPointToViewPoint(vue, point, &pixel), kNoErr);
        return pixel;
    }

    // A label of one arrow with a rounded rectangle, its shape far enough from its text, and its
    // corners wide enough, that hovering the shape reaches neither the text nor an anchor.
    void EtiquetteArrondie() {
        // The radius and margins are set before the label is built, because RetraceEtiquette draws
        // its shape from the settings. They stay in force afterwards, so the ready cursor over
        // empty ground is then the convex rectangle's.
        reglages.Radius = 20;
        reglages.MargeHoriz = reglages.MargeVerti = 24;
        Commence(1);
        Fleche(0, {300, 600}, 30, 100);
        ASSERT_EQ(RetraceEtiquette(true), kNoErr);
    }
    // The middle of the longest segment of `chemin` that is curved (`courbe`) or straight.
    static RealPoint MilieuSegment(host::ArtHandle chemin, bool courbe) {
        std::int32_t nombre = 0;
        EXPECT_EQ(hote.Path->GetPathSegmentCount(chemin, &nombre), kNoErr);
        RealPoint milieu;
        float longueur = 0;
        for (std::int32_t i = 0; i < nombre; ++i) {
            host::Bezier b;
            EXPECT_EQ(hote.Path->GetPathBezier(chemin, i, &b), kNoErr);
            // Equality of the two flags means the wrong sort: straight when a curve is wanted, or
            // curved when a straight one is. Starting from length 0 with `<=` also drops segments
            // whose ends coincide and keeps the first of equally long ones.
            if (Droit(b) == courbe || Distance(b.p0, b.p3) <= longueur) continue;
            longueur = Distance(b.p0, b.p3);
            milieu = Milieu(b);
        }
        // Without a match `milieu` was never computed, so the failure is reported here rather than
        // as a puzzling cursor mismatch in the caller.
        EXPECT_GT(longueur, 0) << "no such segment";
        return milieu;
    }
};

// What the hover state holds after a move: which flag is set.
enum class Survole { Rien, Point, Segment, Courbe, Intersection, Pole };

// The flags are added up because at most one may be set after a move. The check does not stop the
// test: with several set, the first in the order below is returned.
Survole Etat() {
    const int nombre = outil.SurPoint + outil.SurSegment + outil.SurBezier + outil.SurIntersection + outil.SurModif;
    EXPECT_LE(nombre, 1) << "several hover flags at once";
    if (outil.SurPoint) return Survole::Point;
    if (outil.SurSegment) return Survole::Segment;
    if (outil.SurBezier) return Survole::Courbe;
    if (outil.SurIntersection) return Survole::Intersection;
    if (outil.SurModif) return Survole::Pole;
    return Survole::Rien;
}

TEST_F(SurvolTest, EachKindOfArtShowsItsCursorAndSetsItsHoverState) {
    const host::ArtHandle droite = NouveauTrace({Sommet({100, 100}), Sommet({200, 100})});
    // The handles {150, 350} and {250, 350} put the middle of this curve at x = (100 + 450 + 750 +
    // 300) / 8 = 200 and y = (300 + 1050 + 1050 + 300) / 8 = 337.5. The curve row's point {200,
    // 337} is half a point from it.
    const host::ArtHandle courbe =
        NouveauTrace({Courbe({100, 300}, {100, 300}, {150, 350}), Courbe({300, 300}, {250, 350}, {300, 300})});
    // The two diagonals cross at {450, 150}. This one is made first and so lies below `dessus`,
    // which is the path a hit on the crossing must report.
    NouveauTrace({Sommet({400, 100}), Sommet({500, 200})});
    const host::ArtHandle dessus = NouveauTrace({Sommet({400, 200}), Sommet({500, 100})});
    const host::ArtHandle texte = NouveauTexte({100, 500}, "Zidede");
    EtiquetteArrondie();
    // Both points are read from the label, so they can be computed only after EtiquetteArrondie
    // has built it. This one lies 50 along the pole, away from its anchors.
    const RealPoint milieuHampe = PointPolaire(etiquette.Clic[0], 50, 30);
    const RealPoint debutHampe = Ancres(etiquette.AHHampe[0]).front();

    struct Cas {
        const char* quoi;
        RealPoint point;
        std::int32_t curseur;
        Survole survole;
        host::ArtHandle chemin;  // SurChemin, when something is hit
    };
    // Two rows expect the ready cursor and no flag, for different reasons. An anchor of a label's
    // pole is hit, and SurChemin names the pole, yet it offers no snapping; over empty ground
    // nothing is hit, and SurChemin is left unchecked.
    const Cas cas[] = {
        {"anchor, snapped from 3 points off", {103, 101}, kCurseurPoint, Survole::Point, droite},
        {"straight segment", {150, 102}, kCurseurSegment, Survole::Segment, droite},
        {"curve", {200, 337}, kCurseurCourbe, Survole::Courbe, courbe},
        {"crossing of two paths", {450, 150.5f}, kCurseurIntersection, Survole::Intersection, dessus},
        {"a text", {110, 503}, kCurseurPoint, Survole::Point, texte},
        {"a label's pole", milieuHampe, kCurseurModification, Survole::Pole, etiquette.AHHampe[0]},
        {"an anchor of a label's pole", debutHampe, kCurseurRectangleConvexe, Survole::Rien, etiquette.AHHampe[0]},
        {"the curved corner of a rounded label", MilieuSegment(etiquette.AHEtiquette, true), kCurseurCourbe,
         Survole::Courbe, etiquette.AHEtiquette},
        {"the straight side of a rounded label", MilieuSegment(etiquette.AHEtiquette, false), kCurseurSegment,
         Survole::Segment, etiquette.AHEtiquette},
        {"nothing", {550, 800}, kCurseurRectangleConvexe, Survole::Rien, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        EXPECT_EQ(Bouge(c.point), c.curseur);
        EXPECT_EQ(Etat(), c.survole);
        if (c.chemin != nullptr) {
            EXPECT_EQ(outil.SurChemin, c.chemin);
        }
        // The annotation's position follows the raw cursor even when the hover snaps: for the
        // first row it is {103, 101}, not the anchor {100, 100}.
        ExpectPoint(outil.PosTexteAnno, c.point);
    }

    // Each move overwrites the hover state, so the cursor is brought back over each object before
    // the points belonging to that kind of hit are read.
    Bouge({103, 101});
    ExpectPoint(outil.SurPointClique, {100, 100});
    Bouge({150, 102});
    ExpectPoint(outil.Provis, {100, 100});
    ExpectPoint(outil.Provis2, {200, 100});
    Bouge({110, 503});
    // A text snaps to its own anchor from anywhere on it: the cursor is more than 10 points away
    // here, much farther than in the path's anchor case.
    ExpectPoint(outil.SurPointClique, {100, 500});
    // The crossing point lies on the path below, at the parameter of the cursor's nearest point.
    Bouge({450, 150.5f});
    // The lower path follows y = x - 300. Projecting the cursor {450, 150.5} onto it gives x =
    // (450 + 150.5 + 300) / 2 = 450.25 and y = 150.25, a little off the true crossing. On the
    // upper path the result would be {449.75, 150.25}.
    ExpectPoint(outil.PointCourbeSurvole, {450.25f, 150.25f});
    // The second hit test's lock is taken off again.
    bool verrouille = true;
    // The variable starts as true, so the check below passes only if the host really reports the
    // path as unlocked.
    ASSERT_EQ(hote.Art->GetArtLocked(dessus, &verrouille), kNoErr);
    EXPECT_FALSE(verrouille);
}

TEST_F(SurvolTest, AltShowsThePanelCursorWithoutAHoverTest) {
    NouveauTrace({Sommet({100, 100}), Sommet({200, 100})});
    EXPECT_EQ(Bouge({150, 100}), kCurseurSegment);
    EXPECT_EQ(Bouge({150, 100}, host::kModifierAlt), kCurseurAlt);
    // This move goes to empty ground on purpose. Had the hover test run, the segment state would
    // be cleared and PosTexteAnno would read {400, 400}; the checks that follow tell the two
    // apart.
    EXPECT_EQ(Bouge({400, 400}, host::kModifierAlt | host::kModifierCommand), kCurseurAlt);
    // The hover state is the one of the last move without ALT.
    EXPECT_EQ(Etat(), Survole::Segment);
    ExpectPoint(outil.PosTexteAnno, {150, 100});
    EXPECT_EQ(Bouge({400, 400}), kCurseurRectangle);
    EXPECT_EQ(Etat(), Survole::Rien);
}

TEST_F(SurvolTest, NothingHappensWhileAnAlertIsUp) {
    NouveauTrace({Sommet({100, 100}), Sommet({200, 100})});
    // This first move supplies the baseline. The cursor, the empty hover state and the Info
    // position checked later are the ones left from here, though the mouse has since gone over a
    // segment.
    EXPECT_EQ(Bouge({400, 400}), kCurseurRectangle);
    ASSERT_EQ(hote.Document->SetDocumentColourModel(host::kDocumentCmyk), kNoErr);
    alerte.AlerteOuverte = 1;
    EXPECT_EQ(Bouge({150, 100}), kCurseurRectangle);
    EXPECT_EQ(Etat(), Survole::Rien);
    ExpectPoint(InfoPosition(), {400, 400});
    // The colour model is not looked at either.
    EXPECT_EQ(couleurs.ModeCouleurDoc, host::kDocumentRgb);
    // No dialog action was queued, so a colours dialog opened by the changed document model would
    // have shown up as an error.
    EXPECT_TRUE(host_->Dialogs().Errors().empty());
}

// The ready cursor and the Info text of each shape, over empty ground.
struct CasForme {
    std::int32_t forme;
    float rayon;
    Drapeau cadenas;
    std::int32_t curseur;
    const char* info;
};

class SurvolFormeTest : public SurvolTest, public ::testing::WithParamInterface<CasForme> {};

// Nothing is drawn in this test, so the point is empty ground and the cursor depends on the
// settings alone.
TEST_P(SurvolFormeTest, ReadyCursorAndInfoTextOfTheShape) {
    const CasForme& c = GetParam();
    reglages.NumeroEtiq = c.forme;
    reglages.Radius = c.rayon;
    reglages.Cadenas = c.cadenas;
    EXPECT_EQ(Bouge({320, 410}), c.curseur);
    EXPECT_EQ(InfoTexte(), c.info);
    ExpectPoint(InfoPosition(), {320, 410});
    // ALT and SHIFT together leave the shape's text.
    Bouge({320, 410}, host::kModifierAlt | host::kModifierShift);
    EXPECT_EQ(InfoTexte(), c.info);
}

// For the rectangle the sign of the radius picks square, convex or concave corners. For the
// ellipse the lock alone separates circle from oval. The Info text does not follow the lock, and
// the unknown shape 7 falls back to the case without a shape.
INSTANTIATE_TEST_SUITE_P(
    SurvolFormes, SurvolFormeTest,
    ::testing::Values(
        CasForme{kSansForme, 0, 0, kCurseurSansForme, "No label."},
        CasForme{kFormeRectangle, 0, 1, kCurseurRectangle, "Rectangular label."},
        CasForme{kFormeRectangle, 5, 0, kCurseurRectangleConvexe, "Rectangular label with convex corners."},
        CasForme{kFormeRectangle, -5, 0, kCurseurRectangleConcave, "Rectangular label with concave corners."},
        CasForme{kFormeEllipse, 0, 1, kCurseurCercle, "Round or oval label."},
        CasForme{kFormeEllipse, 0, 0, kCurseurEllipse, "Round or oval label."},
        CasForme{kFormeTrapeze, 0, 1, kCurseurTriangle, "Triangular or trapezoid-shaped label."},
        CasForme{kFormeTrapeze, 5, 0, kCurseurTrapeze, "Triangular or trapezoid-shaped label."},
        CasForme{kFormeEditable, 0, 0, kCurseurEditable, "Customizable label."},
        CasForme{7, 0, 0, kCurseurSansForme, "No label."}));

TEST_F(SurvolTest, WhileArrowsAreCollectedTheCursorTellsThePoleMode) {
    // While this flag is false the label still takes arrows, and the ready cursor comes from
    // TypeHampes instead of the shape. A mode outside the three known ones, such as 5, shows the
    // normal poles' cursor.
    etiquette.PointesMultiplesTerminees = false;
    const struct {
        std::int32_t mode;
        std::int32_t curseur;
    } cas[] = {{kHampesNormales, kCurseurHampesNormales},
               {kHampesHorizontales, kCurseurHampesHorizontales},
               {kHampesVerticales, kCurseurHampesVerticales},
               {5, kCurseurHampesNormales}};
    for (const auto& c : cas) {
        reglages.TypeHampes = c.mode;
        EXPECT_EQ(Bouge({320, 410}), c.curseur) << "pole mode " << c.mode;
    }
    // What is under the cursor still wins.
    NouveauTrace({Sommet({100, 100}), Sommet({200, 100})});
    // The collecting state is still on, so this shows that a hit on an anchor takes precedence
    // over the pole mode's cursor.
    EXPECT_EQ(Bouge({100, 100}), kCurseurPoint);
}

TEST_F(SurvolTest, InfoTextsWithAltAndShiftAndThePointUnderTheCursor) {
    ASSERT_TRUE(reglages.PanneauVisible);
    Bouge({50, 60}, host::kModifierAlt);
    EXPECT_EQ(InfoTexte(), "Hide QEV•Zidede");
    // The ALT text is also the title of the menu item, and both turn with PanneauVisible. Choosing
    // the item flips the flag, so the next ALT move must offer the opposite action.
    ASSERT_EQ(host_->ChooseMenuItem("Hide QEV•Zidede"), kNoErr);
    ASSERT_FALSE(reglages.PanneauVisible);
    Bouge({50, 60}, host::kModifierAlt);
    EXPECT_EQ(InfoTexte(), "Show QEV•Zidede");
    Bouge({50, 60}, host::kModifierShift);
    EXPECT_EQ(InfoTexte(), "Next shape.");
    Bouge({50, 60}, host::kModifierShift | host::kModifierControl);
    EXPECT_EQ(InfoTexte(), "Next shape.");
    Bouge({50, 60});
    EXPECT_EQ(InfoTexte(), "Rectangular label.");
    ExpectPoint(InfoPosition(), {50, 60});

    // Over a point the Info panel shows the point rather than the cursor.
    NouveauTrace({Sommet({100, 100}), Sommet({200, 100})});
    Bouge({103, 101});
    // Both moves stay within reach of the anchor at {100, 100}, about 3.2 and 4.5 points off. Info
    // is read only after the second, so the test leaves open what the first one shows.
    Bouge({104, 102});
    ExpectPoint(InfoPosition(), {100, 100});
}

TEST_F(SurvolTest, AChangeOfTheDocumentColourModelOpensTheColoursDialogOnce) {
    ASSERT_EQ(couleurs.ModeCouleurDoc, host::kDocumentRgb);
    Bouge({10, 10});
    EXPECT_TRUE(host_->Dialogs().Errors().empty());

    // The person closes the dialog that opens; a second opening would find no action queued and
    // be reported.
    host_->ModalActions().Queue(emu::DialogAction::Close());
    ASSERT_EQ(hote.Document->SetDocumentColourModel(host::kDocumentCmyk), kNoErr);
    Bouge({10, 10});
    // An empty queue proves that the dialog did open and used up the close action; the absence of
    // errors alone would not show it.
    EXPECT_EQ(host_->ModalActions().Pending(), 0u);
    Bouge({20, 20});
    Bouge({30, 30});
    // The streamed message is evaluated only when the check fails, that is when the list has an
    // entry, so front() is not reached on an empty list.
    EXPECT_TRUE(host_->Dialogs().Errors().empty()) << host_->Dialogs().Errors().front();
    EXPECT_EQ(couleurs.ModeCouleurDoc, host::kDocumentCmyk);
    EXPECT_EQ(couleurs.StyleHampe.stroke.colour.kind, host::ColourKind::FourColour);
    // The setting is a percentage and the style's component runs from 0 to 1, so a setting of 40
    // has to arrive as 0.4.
    EXPECT_NEAR(couleurs.StyleEtiquette.stroke.colour.magenta, reglages.MagentaContour / 100, kTol);
    EXPECT_EQ(host_->CurrentCursor().id, kCurseurRectangle);

    // While the dialog is up a change is taken without a second dialog.
    reglages.DialCouleursAffiche = 1;
    ASSERT_EQ(hote.Document->SetDocumentColourModel(host::kDocumentRgb), kNoErr);
    // No action is queued for this move, so a second dialog would be reported as an error. The
    // model must still be recorded, or a later move would find the same change again.
    Bouge({40, 40});
    EXPECT_EQ(couleurs.ModeCouleurDoc, host::kDocumentRgb);
    EXPECT_TRUE(host_->Dialogs().Errors().empty());
}

// ---------------------------------------------------------------------------------------------
// The hover marks

class AnnotationTest : public SurvolTest {
protected:
    void SetUp() override {
        SurvolTest::SetUp();
        // The layer gets a known colour so that the marks can be told from the text, which uses
        // the guides' colour. Its three components differ, which exposes swapped channels.
        ASSERT_EQ(hote.Layer->SetLayerColour(CalqueCourant(), kCouleurCalque), kNoErr);
    }

    static constexpr host::RGBColour16 kCouleurCalque{1000, 2000, 3000};
    // The host's smart-guide colour: 0.98, 0.18 and 0.60 of 65535, truncated.
    static constexpr host::RGBColour16 kCouleurGuides{64224, 11796, 39321};

    // The move itself makes the host redraw its annotations. A test that changes something without
    // moving the mouse has to call DrawAnnotations before it reads the list.
    std::vector<Op> Marques(RealPoint point) {
        Bouge(point);
        return host_->Annotations();
    }
    // A failed kind check leaves only this helper, and the calling test carries on. It does keep
    // the colour fields of another kind of operation from being compared.
    static void ExpectCouleur(const Op& op, host::RGBColour16 couleur) {
        ASSERT_EQ(op.kind, Op::Kind::Colour);
        EXPECT_EQ(op.colour.red, couleur.red);
        EXPECT_EQ(op.colour.green, couleur.green);
        EXPECT_EQ(op.colour.blue, couleur.blue);
    }
    // The rectangles are written in the order top, left, bottom, right, so the vertical pixel
    // coordinate comes first in the expected values.
    static void ExpectRect(const host::PixelRect& vu, const host::PixelRect& attendu) {
        EXPECT_EQ(vu.top, attendu.top);
        EXPECT_EQ(vu.left, attendu.left);
        EXPECT_EQ(vu.bottom, attendu.bottom);
        EXPECT_EQ(vu.right, attendu.right);
    }
    static void ExpectPixels(const std::vector<host::PixelPoint>& vus, const std::vector<RealPoint>& points) {
        // The sizes must agree before the loop, which indexes both lists with the same counter.
        ASSERT_EQ(vus.size(), points.size());
        for (std::size_t i = 0; i < vus.size(); ++i) {
            SCOPED_TRACE("point " + std::to_string(i));
            EXPECT_EQ(vus[i].h, Pixel(points[i]).h);
            EXPECT_EQ(vus[i].v, Pixel(points[i]).v);
        }
    }
    // The text drawn at the cursor, or nothing.
    std::vector<std::string> Textes(RealPoint point) {
        std::vector<std::string> textes;
        for (const Op& op : Marques(point))
            if (op.kind == Op::Kind::Text) textes.push_back(op.text);
        return textes;
    }
};

TEST_F(AnnotationTest, OverAPointTheTextThenTheHollowSquare) {
    NouveauTrace({Sommet({100, 100}), Sommet({200, 100})});
    const auto ops = Marques({102, 99});
    // The sequence is fixed: colour, font and text for the label at the cursor, then colour and
    // shape for the mark. The later tests rely on the same three leading operations.
    ASSERT_EQ(ops.size(), 5u);
    ExpectCouleur(ops[0], kCouleurGuides);
    EXPECT_EQ(ops[1].kind, Op::Kind::Font);
    ASSERT_EQ(ops[2].kind, Op::Kind::Text);
    EXPECT_EQ(ops[2].text, "Zidede • 5");
    ExpectCouleur(ops[3], kCouleurCalque);
    ASSERT_EQ(ops[4].kind, Op::Kind::Rect);
    const host::PixelPoint p = Pixel({100, 100});
    // The square is centred on the anchor, not on the cursor at {102, 99}, and reaches two pixels
    // to each side.
    ExpectRect(ops[4].rect, {p.v - 2, p.h - 2, p.v + 2, p.h + 2});
}

TEST_F(AnnotationTest, TheTextBoxSitsRightOfTheCursorAtEveryZoom) {
    host::ViewHandle vue = nullptr;
    ASSERT_EQ(hote.View->GetFirstView(&vue), kNoErr);
    for (const float zoom : {1.0f, 2.5f}) {
        ASSERT_EQ(hote.View->SetViewZoom(vue, zoom), kNoErr);
        const RealPoint curseur{321.5f, 402.25f};
        const auto ops = Marques(curseur);
        ASSERT_EQ(ops.size(), 3u);
        ASSERT_EQ(ops[2].kind, Op::Kind::Text);
        const host::PixelPoint c = Pixel(curseur);
        // The offsets are in pixels and do not scale with the zoom. A cursor at h = 300, v = 200
        // gives top 192, left 312, bottom 204 and right 412 at either zoom.
        ExpectRect(ops[2].rect, {c.v - 8, c.h + 12, c.v + 4, c.h + 112});
    }
}

TEST_F(AnnotationTest, OverASegmentALineOfOnePixel) {
    NouveauTrace({Sommet({100, 100}), Sommet({200, 150})});
    // The cursor is exactly halfway along the segment, far from both anchors, so the hit is a
    // segment and not a point.
    const auto ops = Marques({150, 125});
    ASSERT_EQ(ops.size(), 6u);
    ExpectCouleur(ops[3], kCouleurCalque);
    ASSERT_EQ(ops[4].kind, Op::Kind::LineWidth);
    EXPECT_EQ(ops[4].width, 1.0f);
    ASSERT_EQ(ops[5].kind, Op::Kind::Line);
    ExpectPixels(ops[5].points, {{100, 100}, {200, 150}});
}

TEST_F(AnnotationTest, OverACurveTheWholePathAndItsClosingSegmentOnlyWhenClosed) {
    // Three anchors, the first segment curved; the same shape open, then closed, apart.
    const auto forme = [](float dx) {
        // The shift `dx` moves the whole shape sideways. At 250 the closed copy is clear of the
        // open one, and a hover reaches just one of them.
        return std::vector<host::PathSegment>{Courbe({100 + dx, 100}, {100 + dx, 100}, {120 + dx, 160}),
                                              Courbe({200 + dx, 100}, {180 + dx, 160}, {200 + dx, 100}),
                                              Sommet({150 + dx, 20})};
    };
    const host::ArtHandle ouvert = NouveauTrace(forme(0));
    const host::ArtHandle ferme = NouveauTrace(forme(250), true);
    for (const auto& [chemin, dx] : {std::pair{ouvert, 0.0f}, std::pair{ferme, 250.0f}}) {
        const bool estFerme = chemin == ferme;
        SCOPED_TRACE(estFerme ? "closed" : "open");
        host::Bezier b;
        // The hover point comes from the path itself: the middle of the first segment is {150 +
        // dx, 145}, on the curve and away from its anchors.
        ASSERT_EQ(hote.Path->GetPathBezier(chemin, 0, &b), kNoErr);
        const auto ops = Marques(Milieu(b));
        ASSERT_EQ(Etat(), Survole::Courbe);
        ASSERT_EQ(ops.size(), 6u);
        // The width comes before the colour here, whereas over a straight segment the colour comes
        // first. The indices below depend on that order.
        ASSERT_EQ(ops[3].kind, Op::Kind::LineWidth);
        EXPECT_EQ(ops[3].width, 1.0f);
        ExpectCouleur(ops[4], kCouleurCalque);
        ASSERT_EQ(ops[5].kind, Op::Kind::Beziers);
        // The list is one starting point followed by three points per segment, two handles and an
        // end. Two segments make 1 + 2 × 3 = 7 points; the straight one repeats its anchors as
        // handles.
        std::vector<RealPoint> attendus = {{100 + dx, 100}, {120 + dx, 160}, {180 + dx, 160}, {200 + dx, 100},
                                           {200 + dx, 100}, {150 + dx, 20},  {150 + dx, 20}};
        // The closing segment runs from the last anchor back to the first, with each handle on its
        // anchor, and brings the list to 10 points.
        if (estFerme) attendus.insert(attendus.end(), {{150 + dx, 20}, {100 + dx, 100}, {100 + dx, 100}});
        ExpectPixels(ops[5].points, attendus);
    }
}

TEST_F(AnnotationTest, NothingAtAllWithSmartGuidesOff) {
    NouveauTrace({Sommet({100, 100}), Sommet({200, 100})});
    host_->SetSmartGuides(false);
    EXPECT_TRUE(Marques({100, 100}).empty());
    EXPECT_TRUE(Marques({300, 300}).empty());
    host_->SetSmartGuides(true);
    // The mouse has not moved since the guides came back on, so a redraw is requested explicitly.
    // Over empty ground it yields just the text's three operations.
    ASSERT_EQ(host_->DrawAnnotations(), kNoErr);
    EXPECT_EQ(host_->Annotations().size(), 3u);
}

TEST_F(AnnotationTest, TheTextTakesTheSmartGuidesColourFromTheHostsPreferences) {
    const struct {
        double rouge, vert, bleu;
        host::RGBColour16 couleur;
    } cas[] = {{0.5, 0, 1, {32767, 0, 65535}}, {1.5, -0.25, 0.1, {65535, 0, 6553}}};
    // The second case changes the preferences while the tool stays selected, so the colour has to
    // be read afresh. Values are clamped to 0 to 1, then scaled and truncated: 0.5 × 65535 =
    // 32767.5 becomes 32767, and 1.5 becomes 65535.
    for (const auto& c : cas) {
        ASSERT_EQ(hote.Preference->PutRealPreference(nullptr, "snapomatic/Color/red", c.rouge), kNoErr);
        ASSERT_EQ(hote.Preference->PutRealPreference("", "snapomatic/Color/green", c.vert), kNoErr);
        ASSERT_EQ(hote.Preference->PutRealPreference(nullptr, "snapomatic/Color/blue", c.bleu), kNoErr);
        const auto ops = Marques({300, 300});
        ASSERT_FALSE(ops.empty());
        ExpectCouleur(ops[0], c.couleur);
    }
}

TEST_F(AnnotationTest, TextsTooLongOrEmptyAreNotShown) {
    const struct {
        const char* quoi;
        bool automatique;
        std::size_t longueur;  // of the free text, or of the automatic text's three parts together
        bool montre;
    } cas[] = {
        {"automatic, 253 characters", true, 253, true},
        {"automatic, 254 characters", true, 254, false},
        {"free, empty", false, 0, false},
        {"free, one character", false, 1, true},
        {"free, 255 characters", false, 255, true},
        {"free, 256 characters", false, 256, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        reglages.FlagAuto = c.automatique;
        std::string attendu;
        if (c.automatique) {
            reglages.PtrTexteAvant.Assigne("N ");
            reglages.PtrTexteAuto.Assigne("12");
            // The first two parts take 4 characters, so the last one fills the rest: 249 for a
            // total of 253. The limit applies to the joined text, not to each part.
            reglages.PtrTexteApres.Assigne(std::string(c.longueur - 4, 'a'));
            attendu = "N 12" + std::string(c.longueur - 4, 'a');
        } else {
            reglages.PtrTexteLibre.Assigne(std::string(c.longueur, 'b'));
            attendu = std::string(c.longueur, 'b');
        }
        // The point is empty ground, so a text that is not shown cannot be confused with a mark.
        const auto textes = Textes({300, 300});
        if (c.montre) {
            ASSERT_EQ(textes.size(), 1u);
            EXPECT_EQ(textes[0], attendu);
        } else {
            EXPECT_TRUE(textes.empty());
        }
    }
    // A free text never set is not shown either.
    reglages.FlagAuto = 0;
    // Libere leaves the text unset, a different state from the empty text assigned in the table,
    // and the drawing has to cope with both.
    reglages.PtrTexteLibre.Libere();
    EXPECT_TRUE(Textes({300, 300}).empty());
}

TEST_F(AnnotationTest, APathGoneSinceTheHoverIsNotDrawn) {
    const host::ArtHandle courbe =
        NouveauTrace({Courbe({100, 300}, {100, 300}, {150, 350}), Courbe({300, 300}, {250, 350}, {300, 300})});
    Bouge({200, 337});
    ASSERT_EQ(Etat(), Survole::Courbe);
    ASSERT_EQ(hote.Art->DisposeArt(courbe), kNoErr);
    // The redraw comes without a mouse move, so the hover state still names the deleted path. A
    // move would run the hover test again and hide the case.
    ASSERT_EQ(host_->DrawAnnotations(), kNoErr);
    // Only the curve is ruled out. The text at the cursor does not depend on the path and may
    // still be drawn.
    for (const Op& op : host_->Annotations()) EXPECT_NE(op.kind, Op::Kind::Beziers);
}

}  // namespace
}  // namespace zidede::testing
