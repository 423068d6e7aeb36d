// The labels tool's press, drag and release: the labels they leave in the document, with every
// modifier key.
#include <cmath>
#include <string>
#include <vector>

#include "OutilTestSupport.h"

namespace zidede::testing {
namespace {

// ---------------------------------------------------------------------------------------------
// Press, drag and release

TEST_F(OutilPresse, ThreePressesThenADragMakeOneLabel) {
    NouveauTrace({Sommet({50, 100}), Sommet({150, 100})});
    // Half way along this curve x is (50 + 3 * 100 + 3 * 150 + 200) / 8 = 125 and y is (300 + 3 *
    // 380 + 3 * 380 + 300) / 8 = 360. The third press, at (125, 362), must therefore snap to (125,
    // 360).
    NouveauTrace({Courbe({50, 300}, {50, 300}, {100, 380}), Courbe({200, 300}, {150, 380}, {200, 300})});
    const std::size_t avant = ArtDuCalque();
    // An anchor, the inside of a straight segment, a curve.
    Dessine({{52, 101}, {100, 103}, {125, 362}}, {300, 450});

    const auto haut = Enfants(Haut(CalqueCourant()));
    // Three presses and a drag add a single object to the layer, a group placed in front of the
    // existing paths. The tips are collected into one label, not into three.
    ASSERT_EQ(haut.size(), avant + 1);
    const ArtHandle groupe = haut[0];
    EXPECT_EQ(groupe, etiquette.AHGroupe);
    const auto membres = Enfants(groupe);
    ASSERT_EQ(membres.size(), 4u);
    EXPECT_EQ(Sorte(membres[0]), host::ArtKind::Text);
    EXPECT_EQ(Contenu(membres[0]), "Zidede • 5");
    EXPECT_EQ(Nom(membres[1]), "Label");
    EXPECT_EQ(Nom(membres[2]), "Poles");
    EXPECT_EQ(Nom(membres[3]), "Arrows");
    ASSERT_EQ(Enfants(membres[2]).size(), 3u);
    ASSERT_EQ(Enfants(membres[3]).size(), 3u);
    EXPECT_EQ(etiquette.NombrePointesMultiples, 3);
    // The tips are the snapped points, not the presses: (52, 101) goes to the anchor at (50, 100),
    // and (100, 103) drops straight down onto the segment.
    ExpectClics({{50, 100}, {100, 100}, {125, 360}}, 0.05f);

    const RealPoint cible{300, 450};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("arrow " + std::to_string(k));
        const auto pole = Ancres(etiquette.AHHampe[k]);
        ASSERT_GE(pole.size(), 2u);
        EXPECT_TRUE(ATag(etiquette.AHHampe[k], "lab"));
        EXPECT_TRUE(ATag(etiquette.AHBout[k], "FlEl"));
        // Every pole leaves its tip towards the label point and ends there (the first one then
        // carries the tie line on to the right).
        const RealPoint clic = etiquette.Clic[k];
        EXPECT_NEAR(etiquette.AngleHampe[k], Direction(clic, cible), 1e-3f);
        ExpectPoint(pole[0], PointPolaire(clic, kDepartFleche0, Direction(clic, cible)), 1e-3f);
        ExpectPoint(pole[1], cible, 1e-3f);
        ExpectPoint(Ancres(etiquette.AHBout[k])[0], clic, 1e-3f);
    }
    // The first pole goes on from the label point by the tie length of 10, from x 300 to 310. The
    // other poles stop at the label point with two anchors.
    ExpectAncres(etiquette.AHHampe[0], {Ancres(etiquette.AHHampe[0])[0], cible, {310, 450}}, 1e-3f);
    EXPECT_EQ(Ancres(etiquette.AHHampe[1]).size(), 2u);
}

TEST_F(OutilPresse, PressOnEmptySpacePutsTheTipAtTheCursor) {
    Dessine({{400, 500}}, {450, 560});
    ExpectClics({{400, 500}});
    ExpectPoint(Ancres(etiquette.AHBout[0])[0], {400, 500}, 1e-3f);
}

// An angle between two multiples goes up to the next one, not to the nearest: 10 gives 45, 46
// gives 90 and 316 gives 360. An angle already on a multiple must stay, which is why the diagonal
// drags are tried at lengths where rounding puts them slightly above it.
TEST_F(OutilPresse, ShiftHoldsTheFirstPoleToMultiplesOf45) {
    struct Cas {
        float glisse, attendu;
        float longueur = 100;
    };
    // Multiples stay, even when single precision brings them back a hair above (the diagonal
    // drags 20 and 22 points long come out at 45.00003, 135.00002 and 225.00002 degrees).
    const Cas cas[] = {{10, 45},   {46, 90},   {316, 360},   {0, 0},         {90, 90},      {135, 135},
                       {225, 225}, {270, 270}, {45, 45, 20}, {135, 135, 22}, {225, 225, 20}};
    for (const Cas& c : cas) {
        SCOPED_TRACE("drag at " + std::to_string(c.glisse) + " degrees, " + std::to_string(c.longueur) + " long");
        host_->NewDocument(host::kDocumentRgb);
        const RealPoint tip0{100, 300}, tip1{250, 150};
        const double a = c.glisse * std::numbers::pi / 180;
        const RealPoint vers{static_cast<float>(100 + c.longueur * std::cos(a)),
                             static_cast<float>(300 + c.longueur * std::sin(a))};
        Dessine({tip0, tip1}, vers, kShift);

        // Compared exactly, since the held angle must be the multiple itself and not a value close
        // to it.
        EXPECT_EQ(etiquette.AngleHampe[0], c.attendu);
        // The drag keeps its length and only its direction changes. At 10 degrees and 100 long the
        // cursor is at (198.5, 317.4); held to 45 degrees the label point becomes (170.7, 370.7).
        const RealPoint contraint = PointPolaire(tip0, c.longueur, c.attendu);
        ExpectPoint(etiquette.PosCurseur, contraint, 1e-3f);
        EXPECT_NEAR(etiquette.LongueurHampe[0], c.longueur, 1e-3f);
        // The second pole aims at the constrained point, its own angle not held.
        EXPECT_NEAR(etiquette.AngleHampe[1], Direction(tip1, contraint), 1e-3f);
        ExpectPoint(Ancres(etiquette.AHHampe[1]).back(), contraint, 1e-3f);
    }
    // 360 is drawn as a horizontal pole: one straight segment prolonged by the tie line.
    host_->NewDocument(host::kDocumentRgb);
    // This drag is 100 long at 316 degrees, so it is held to 360. The pole then runs from x 107,
    // past the arrowhead's gap of 7, to 100 + 100 + 10 = 210.
    Dessine({{100, 300}}, {171.93f, 230.53f}, kShift);
    ASSERT_EQ(etiquette.AngleHampe[0], 360);
    ExpectAncres(etiquette.AHHampe[0], {{107, 300}, {210, 300}}, 1e-3f);
}

TEST_F(OutilPresse, AltDuringTheDragPutsTheFirstTipAtTheSegmentsMiddle) {
    NouveauTrace({Sommet({100, 100}), Sommet({200, 100})});
    // The press snaps to (120, 100), inside the segment and away from its middle at (150, 100), so
    // the two possible tips can be told apart.
    ASSERT_EQ(Clique({120, 103}), kNoErr);
    ASSERT_TRUE(etiquette.FlagSurSegment);
    ASSERT_EQ(host_->MouseDrag({250, 250}, kAlt), kNoErr);
    ExpectClics({{150, 100}});
    ExpectPoint(Ancres(etiquette.AHBout[0])[0], {150, 100}, 1e-3f);
    // The modifier is read at each drag: without ALT the tip goes back to the point first pressed,
    // so that point must be kept while the middle is in use.
    ASSERT_EQ(host_->MouseDrag({250, 260}, 0), kNoErr);
    ExpectClics({{120, 100}});
    ExpectPoint(Ancres(etiquette.AHBout[0])[0], {120, 100}, 1e-3f);
    ASSERT_EQ(host_->MouseUp({250, 260}, 0), kNoErr);

    // Begun away from any segment, ALT leaves the tip where it was pressed.
    ASSERT_EQ(Clique({400, 600}), kNoErr);
    EXPECT_FALSE(etiquette.FlagSurSegment);
    ASSERT_EQ(host_->MouseDrag({450, 700}, kAlt), kNoErr);
    ExpectClics({{400, 600}});
}

TEST_F(OutilPresse, ControlDrawsTheTieOnTheOtherSide) {
    struct Cas {
        bool automatique;
        float attacheApres;  // the tie length once released
    };
    for (const Cas c : {Cas{true, 10}, Cas{false, -10}}) {
        SCOPED_TRACE(c.automatique ? "automatic text" : "free text");
        host_->NewDocument(host::kDocumentRgb);
        // Set again for each case, because a release can leave the length negated in the settings.
        reglages.LongueurAttache = 10;
        reglages.FlagAuto = c.automatique ? 1 : 0;
        reglages.PtrTexteAuto.Assigne("1");
        reglages.IncrementNbr = 1;
        ASSERT_EQ(Clique({100, 100}), kNoErr);
        ASSERT_EQ(host_->MouseDrag({150, 150}, kControl), kNoErr);
        // CONTROL changes the sign of the setting itself, not only of the line that is drawn.
        EXPECT_EQ(reglages.LongueurAttache, -10);
        // At 45 degrees the tie runs to the right; CONTROL sends it to the left.
        ExpectAncres(etiquette.AHHampe[0], {PointPolaire({100, 100}, kDepartFleche0, 45), {150, 150}, {140, 150}},
                     1e-3f);
        ASSERT_EQ(host_->MouseUp({150, 150}, kControl), kNoErr);
        // With automatic text the release restores the length to 10; with free text the negated
        // length stays, and the next label is drawn with it.
        EXPECT_EQ(reglages.LongueurAttache, c.attacheApres);

        // The next label starts from the length left in place.
        Dessine({{100, 400}}, {150, 450});
        // The second label is drawn without CONTROL, so its tie shows the length left behind: it
        // ends at x 160 after automatic text and at 140 after free text.
        ExpectPoint(Ancres(etiquette.AHHampe[0]).back(), {150 + c.attacheApres, 450}, 1e-3f);
    }
}

TEST_F(OutilPresse, ShiftClickSelectsTheNextShapeAndDrawsNothing) {
    struct Cas {
        std::int32_t avant, apres;
    };
    // The shapes run from 0 to 4 and wrap round to 0. A number outside that range, such as 7 or
    // -1, also goes to 0, so a bad setting is put right by one click.
    for (const Cas c : {Cas{0, 1}, Cas{1, 2}, Cas{2, 3}, Cas{3, 4}, Cas{4, 0}, Cas{7, 0}, Cas{-1, 0}}) {
        SCOPED_TRACE("shape " + std::to_string(c.avant));
        reglages.NumeroEtiq = c.avant;
        ASSERT_EQ(Clique({100, 100}, kShift), kNoErr);
        EXPECT_EQ(reglages.NumeroEtiq, c.apres);
        ASSERT_EQ(host_->MouseUp({100, 100}, kShift), kNoErr);
    }
    EXPECT_EQ(ArtDuCalque(), 0u);

    // From shape 4 to none: the next label has no shape path, the last one keeps its own.
    reglages.NumeroEtiq = 4;
    Dessine({{100, 100}}, {200, 200});
    // Handle and anchors are kept before the next label starts, because etiquette.AHEtiquette is
    // replaced by that label.
    const ArtHandle forme = etiquette.AHEtiquette;
    const auto contour = Ancres(forme);
    ASSERT_EQ(Clique({300, 300}, kShift), kNoErr);
    ASSERT_EQ(reglages.NumeroEtiq, 0);
    Dessine({{100, 400}}, {200, 500});
    EXPECT_EQ(etiquette.AHEtiquette, nullptr);
    EXPECT_EQ(Nom(etiquette.AHGroupe), "Label (without)");
    // Three members where a label with a shape has four: the text, the poles and the arrows
    // remain.
    EXPECT_EQ(Enfants(etiquette.AHGroupe).size(), 3u);
    ExpectAncres(forme, contour);
}

TEST_F(OutilPresse, AltClickTogglesThePanelAndLeavesTheLastLabelAlone) {
    reglages.FlagAuto = 1;
    reglages.PtrTexteAuto.Assigne("3");
    reglages.IncrementNbr = 1;
    Dessine({{100, 100}}, {200, 200});
    ASSERT_EQ(reglages.PtrTexteAuto, "4");
    // What the ALT click must not disturb: the last pole's anchors and the number of objects in
    // the layer.
    const auto pole = Ancres(etiquette.AHHampe[0]);
    const std::size_t art = ArtDuCalque();

    const bool visible = reglages.PanneauVisible != 0;
    ASSERT_EQ(Clique({300, 300}, kAlt), kNoErr);
    EXPECT_EQ(reglages.PanneauVisible != 0, !visible);
    // A drag and release after it draw nothing and do not use up a number.
    ASSERT_EQ(host_->MouseDrag({350, 350}, kAlt), kNoErr);
    ASSERT_EQ(host_->MouseUp({350, 350}, kAlt), kNoErr);
    EXPECT_EQ(reglages.PtrTexteAuto, "4");
    EXPECT_EQ(ArtDuCalque(), art);
    ExpectAncres(etiquette.AHHampe[0], pole);

    ASSERT_EQ(Clique({300, 300}, kAlt), kNoErr);
    EXPECT_EQ(reglages.PanneauVisible != 0, visible);
}

TEST_F(OutilPresse, AutomaticNumberAdvancesAtTheReleaseOfADrag) {
    reglages.FlagAuto = 1;
    reglages.PtrTexteAuto.Assigne("9");
    reglages.IncrementNbr = 1;
    Dessine({{100, 100}}, {200, 200});
    // The label shows the number as it was before the release, while the setting already holds the
    // next one. Going from 9 to 10 also checks that the text is counted as a number and may grow
    // longer.
    EXPECT_EQ(Contenu(etiquette.AHTexte), "9");
    EXPECT_EQ(reglages.PtrTexteAuto, "10");

    // A press and release without a drag leaves the label collecting arrows: no number used.
    ASSERT_EQ(Clique({100, 400}), kNoErr);
    ASSERT_EQ(host_->MouseUp({100, 400}, 0), kNoErr);
    EXPECT_EQ(reglages.PtrTexteAuto, "10");
    // This drag follows a release, with no new press: it continues the label still collecting
    // arrows, and its own release is the one that uses number 10.
    ASSERT_EQ(host_->MouseDrag({200, 500}, 0), kNoErr);
    ASSERT_EQ(host_->MouseUp({200, 500}, 0), kNoErr);
    EXPECT_EQ(Contenu(etiquette.AHTexte), "10");
    EXPECT_EQ(reglages.PtrTexteAuto, "11");
}

TEST_F(OutilPresse, CommandMovesOnlyTheTextAndTheReleaseLeavesItThere) {
    reglages.FlagAuto = 1;
    reglages.PtrTexteAuto.Assigne("1");
    reglages.IncrementNbr = 1;
    ASSERT_EQ(Clique({100, 100}), kNoErr);
    ASSERT_EQ(host_->MouseDrag({200, 200}, 0), kNoErr);
    const auto pole = Ancres(etiquette.AHHampe[0]);
    // With COMMAND the text goes to the cursor while the pole keeps the end it got from the drag
    // before.
    ASSERT_EQ(host_->MouseDrag({50, 400}, kCommand), kNoErr);
    ExpectPoint(Ancre(etiquette.AHTexte), {50, 400});
    ExpectAncres(etiquette.AHHampe[0], pole);
    ASSERT_EQ(host_->MouseUp({50, 400}, kCommand), kNoErr);
    // The release must not redraw the label in a way that brings the text back to the end of the
    // pole. It still completes the label, so the number advances.
    ExpectPoint(Ancre(etiquette.AHTexte), {50, 400});
    EXPECT_EQ(reglages.PtrTexteAuto, "2");
}

// Arrow 1 owns the spine while the cursor lies between the two tips, as with x 150 between 100 and
// 200. Once the cursor is past arrow 1, on the side away from arrow 0, arrow 0 owns it, as with x
// 250. The horizontal mode applies the same rule to y.
TEST_F(OutilPresse, SpineOwnerFollowsTheCursorSide) {
    struct Cas {
        std::int32_t mode;
        RealPoint clic0, clic1, curseur;
        bool orientation;
    };
    const Cas cas[] = {
        {kHampesVerticales, {100, 100}, {200, 100}, {150, 300}, true},
        {kHampesVerticales, {100, 100}, {200, 100}, {250, 300}, false},
        {kHampesVerticales, {200, 100}, {100, 100}, {150, 300}, true},
        {kHampesVerticales, {200, 100}, {100, 100}, {50, 300}, false},
        {kHampesHorizontales, {100, 100}, {100, 200}, {300, 150}, true},
        {kHampesHorizontales, {100, 100}, {100, 200}, {300, 250}, false},
        {kHampesHorizontales, {100, 200}, {100, 100}, {300, 150}, true},
        {kHampesHorizontales, {100, 200}, {100, 100}, {300, 50}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", cursor " + std::to_string(c.curseur.x) + " " +
                     std::to_string(c.curseur.y));
        host_->NewDocument(host::kDocumentRgb);
        reglages.TypeHampes = c.mode;
        Dessine({c.clic0, c.clic1}, c.curseur);
        EXPECT_EQ(etiquette.FlagOrientation, c.orientation);
        const int proprietaire = c.orientation ? 1 : 0;
        // The owner has a third anchor for the spine; the other pole ends after its straight run.
        EXPECT_EQ(Ancres(etiquette.AHHampe[proprietaire]).size(), 3u);
        EXPECT_EQ(Ancres(etiquette.AHHampe[1 - proprietaire]).size(), 2u);
        const bool vertical = c.mode == kHampesVerticales;
        EXPECT_EQ(etiquette.AngleHampe[0], vertical ? 90 : 0);
        // The length is measured along the pole only: in the first case it is |100 - 300| = 200,
        // however far the cursor is to the side.
        EXPECT_FLOAT_EQ(etiquette.LongueurHampe[1],
                        vertical ? std::fabs(c.clic1.y - c.curseur.y) : std::fabs(c.clic1.x - c.curseur.x));
    }
}

TEST_F(OutilPresse, ThirtyFirstPressIsRefusedWithOneBeep) {
    for (int k = 0; k < kMaxFleches; ++k) ASSERT_EQ(Clique({20.0f + 15 * k, 700}), kNoErr);
    const std::int32_t bips = host_->Recorded().beeps;
    // The refused press still returns no error, so the beep is the only sign of it, and the counts
    // below must not move.
    EXPECT_EQ(Clique({20, 600}), kNoErr);
    EXPECT_EQ(host_->Recorded().beeps, bips + 1);
    EXPECT_EQ(etiquette.NombrePointesMultiples, kMaxFleches);
    EXPECT_EQ(Enfants(etiquette.AHGroupeTraits).size(), static_cast<std::size_t>(kMaxFleches));
    EXPECT_EQ(Enfants(etiquette.AHGroupePointes).size(), static_cast<std::size_t>(kMaxFleches));

    // The drag still finishes the thirty arrows.
    ASSERT_EQ(host_->MouseDrag({300, 300}, 0), kNoErr);
    // Starts at 1 because pole 0 carries the tie line, so its last anchor is not the label point.
    for (int k = 1; k < kMaxFleches; ++k) ExpectPoint(Ancres(etiquette.AHHampe[k]).back(), {300, 300}, 1e-3f);
}

TEST_F(OutilPresse, LockedLayerMakesNothing) {
    reglages.FlagAuto = 1;
    reglages.PtrTexteAuto.Assigne("5");
    reglages.IncrementNbr = 1;
    ASSERT_EQ(hote.Layer->SetLayerEditable(CalqueCourant(), false), kNoErr);
    // The locked layer is reported by an alert and the press itself returns no error. The drag and
    // release that follow must then find no label to draw or to number.
    EXPECT_EQ(Clique({100, 100}), kNoErr);
    ASSERT_EQ(host_->Recorded().alerts.size(), 1u);
    EXPECT_EQ(host_->Recorded().alerts[0].text, "Impossible, locked layer !");
    EXPECT_EQ(ArtDuCalque(), 0u);
    EXPECT_EQ(etiquette.NombrePointesMultiples, 0);
    ASSERT_EQ(host_->MouseDrag({200, 200}, 0), kNoErr);
    ASSERT_EQ(host_->MouseUp({200, 200}, 0), kNoErr);
    EXPECT_EQ(ArtDuCalque(), 0u);
    EXPECT_EQ(reglages.PtrTexteAuto, "5") << "no label, no number used";
}

TEST_F(OutilPresse, HitTestErrorIsReturnedAndNothingMade) {
    reglages.DistanceMagnetisme = -1;
    // Unlike a locked layer or a press too many, a failed hit test is passed back to the host as
    // an error code, and no arrow is counted.
    EXPECT_EQ(host_->MouseDown({100, 100}, 0), host::kBadParameterErr);
    EXPECT_EQ(ArtDuCalque(), 0u);
    EXPECT_EQ(etiquette.NombrePointesMultiples, 0);
}

}  // namespace
}  // namespace zidede::testing
