// The panel's value controls driven as a person would: the arrowhead size and set, the pole's
// angle and length, the fields that redraw the label, the margins and shapes, the focus zones,
// and the controls with no label pending.
#include "ControlesTestSupport.h"

namespace zidede::testing {
namespace {

// --- Arrowhead size ------------------------------------------------------------------------

struct CasTaille {
    // Becomes the end of the test's name through NomDuCas, so each case needs a different one,
    // made of letters, digits or underscores.
    const char* nom;
    bool points;  // the points set instead of the arrows set
    // Its meaning depends on the set in force: item::PremierePointe gives kTagFlEl among the
    // arrows and kTagFlPo among the points.
    std::int32_t bouton;
    const char* tag;
};

class ControlesTailleZero : public ControlesTest, public ::testing::WithParamInterface<CasTaille> {};

// The set and the arrowhead are chosen before the label is drawn, so the tag found after the
// return from zero can be compared with the choice. Two tips are pressed, hence the loops over two
// arrows.
TEST_P(ControlesTailleZero, RemovesTheArrowheadsAndBackRecreatesThemWithTheirTags) {
    const CasTaille& cas = GetParam();
    // This button is a toggle, so it is clicked just for the points case; the arrowhead button
    // comes after it and picks from the set then shown.
    if (cas.points) Fait(DialogAction::Click(item::FlechesOuPoints));
    Fait(DialogAction::Click(cas.bouton));
    Dessine({{100, 100}, {100, 160}}, {220, 200});

    Fait(DialogAction::SetValue(item::Zoom, 0));
    EXPECT_EQ(reglages.Zoom, 0);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FALSE(ArtVivant(etiquette.AHBout[k]));
        EXPECT_FALSE(Segments(etiquette.AHHampe[k]).empty());  // the poles are still drawn
    }
    // A pole now starts at its tip.
    ExpectPoint(Ancres(etiquette.AHHampe[0])[0], etiquette.Clic[0], kTol);

    Fait(DialogAction::SetValue(item::Zoom, 100));
    // An assertion that stops the test, because the lines below read this group's name, its place
    // and its children.
    ASSERT_TRUE(ArtVivant(etiquette.AHGroupePointes));
    EXPECT_EQ(Nom(etiquette.AHGroupePointes), kNomGroupePointes);
    EXPECT_EQ(Enfants(etiquette.AHGroupe).back(), etiquette.AHGroupePointes);  // at the bottom
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE("arrow " + std::to_string(k));
        ASSERT_TRUE(ArtVivant(etiquette.AHBout[k]));
        // A new arrowhead has to go back inside the arrowheads' group, not merely somewhere in the
        // label.
        EXPECT_EQ(Parent(etiquette.AHBout[k]), etiquette.AHGroupePointes);
        EXPECT_TRUE(ATag(etiquette.AHBout[k], cas.tag));
        EXPECT_FALSE(Segments(etiquette.AHBout[k]).empty());  // re-tipped at once
    }
    // One arrowhead per tip. The loop above looks at the two known handles and would not notice a
    // leftover or doubled one.
    EXPECT_EQ(Enfants(etiquette.AHGroupePointes).size(), 2u);
}

// The first and last cases click the same item number; the set alone makes their expected tags
// differ.
INSTANTIATE_TEST_SUITE_P(Pointes, ControlesTailleZero,
                         ::testing::Values(CasTaille{"ArrowKind0", false, item::PremierePointe, kTagFlEl},
                                           CasTaille{"ArrowKind1", false, item::PremierePointe + 1, kTagFlTri},
                                           CasTaille{"Points", true, item::PremierePointe, kTagFlPo}),
                         NomDuCas);

TEST_F(ControlesTest, BackFromSizeZeroMakesTheArrowsGroupAgainWhenItIsGone) {
    Dessine({{100, 100}}, {200, 180});
    Fait(DialogAction::SetValue(item::Zoom, 0));
    ASSERT_EQ(hote.Art->DisposeArt(etiquette.AHGroupePointes), kNoErr);  // a label taken up without it

    // Growing from zero has to make the group before the arrowhead, since the group is the
    // arrowhead's parent.
    Fait(DialogAction::SetValue(item::Zoom, 150));
    ASSERT_TRUE(ArtVivant(etiquette.AHGroupePointes));
    EXPECT_EQ(Nom(etiquette.AHGroupePointes), kNomGroupePointes);
    EXPECT_EQ(Enfants(etiquette.AHGroupe).back(), etiquette.AHGroupePointes);
    ASSERT_TRUE(ArtVivant(etiquette.AHBout[0]));
    EXPECT_EQ(Parent(etiquette.AHBout[0]), etiquette.AHGroupePointes);
    EXPECT_TRUE(ATag(etiquette.AHBout[0], kTagFlEl));
}

// Drawing at size zero differs from shrinking to zero: here the arrowhead objects exist from the
// start without segments, and growing must fill them instead of making others.
TEST_F(ControlesTest, ALabelDrawnAtSizeZeroKeepsOneArrowheadPerArrowWhenItGrows) {
    Fait(DialogAction::SetValue(item::Zoom, 0));
    Dessine({{100, 100}, {100, 160}}, {220, 200});
    // Copies of the handles taken before the growth, so that the comparison below can tell a kept
    // arrowhead from a new one put in its place.
    const host::ArtHandle vides[] = {etiquette.AHBout[0], etiquette.AHBout[1]};

    Fait(DialogAction::SetValue(item::Zoom, 100));
    // Fresh arrowheads added beside the two empty ones would make four children here.
    EXPECT_EQ(Enfants(etiquette.AHGroupePointes).size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(etiquette.AHBout[k], vides[k]);
        EXPECT_FALSE(Segments(etiquette.AHBout[k]).empty());
    }
}

// The setting is 1 for arrows and 0 for points. The test starts on arrows, so the first click
// leads to 0 and the second back to 1.
TEST_F(ControlesTest, ArrowsOrPointsSwapsTheSetAndRetagsTheArrowheads) {
    Dessine({{100, 100}, {100, 160}}, {220, 200});
    Fait(DialogAction::Click(item::FlechesOuPoints));
    EXPECT_EQ(reglages.FlechesOuPoints, 0);
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(ATag(etiquette.AHBout[k], kTagFlPo));
        // The old tag must go when the new one is set; an arrowhead carrying both would pass the
        // line above.
        EXPECT_FALSE(ATag(etiquette.AHBout[k], kTagFlEl));
    }
    Fait(DialogAction::Click(item::FlechesOuPoints));
    EXPECT_EQ(reglages.FlechesOuPoints, 1);
    for (int k = 0; k < 2; ++k) EXPECT_TRUE(ATag(etiquette.AHBout[k], kTagFlEl));
}

// --- Pole angle ----------------------------------------------------------------------------

TEST_F(ControlesTest, TheAngleSliderTurnsPoleZeroAndTheOtherPolesFollowItsEnd) {
    DessineTrois();
    // Kept from before the turn: the expected end is worked out from this length, so a turn that
    // also stretched or shortened the pole would be caught.
    const float longueur = etiquette.LongueurHampe[0];
    // Rendering the panel clears the pending redraw requests, so a count above zero further down
    // comes from the slider.
    EffaceRedessins();

    Fait(DialogAction::SetValue(item::AngleHampe, 135));
    EXPECT_FLOAT_EQ(etiquette.AngleHampe[0], 135);
    ExpectPoint(etiquette.FinHampe, PointPolaire(etiquette.Clic[0], longueur, 135), kTol);
    ExpectSuivent();
    EXPECT_GT(Item(item::LectureAngle).redrawRequests, 0);

    // Live while sliding.
    Fait(DialogAction::Drag(item::AngleHampe, {{10, 3}, {60, 3}, {120, 3}}));
    // Compared with the slider's own value, because the angle reached depends on how the slider
    // turns the dragged positions into degrees.
    EXPECT_FLOAT_EQ(etiquette.AngleHampe[0], Item(item::AngleHampe).value);
    ExpectSuivent();
}

struct CasAngle {
    float depart;
    std::int32_t bouton;
    // A plain click moves one degree. The Shift results agree with dropping to the multiple of ten
    // below and then moving ten: 45 gives 40, then 50 or 30.
    bool shift;
    float attendu;
};

class ControlesBoutonsAngle : public ControlesTest, public ::testing::WithParamInterface<CasAngle> {};

TEST_P(ControlesBoutonsAngle, StepAndWrapIntoATurnWithTheOtherPolesFollowing) {
    const CasAngle& cas = GetParam();
    DessineTrois();
    // Set through the slider and not written into the label, so the panel and pole 0 both start
    // from the same angle before the click.
    Fait(DialogAction::SetValue(item::AngleHampe, cas.depart));
    Fait(DialogAction::Click(cas.bouton, cas.shift ? std::uint32_t{host::kTrackShiftModifier} : 0u));
    EXPECT_FLOAT_EQ(etiquette.AngleHampe[0], cas.attendu);
    // The button has to write the new angle back to the slider as well as to the pole.
    EXPECT_FLOAT_EQ(Item(item::AngleHampe).value, cas.attendu);
    ExpectSuivent();
}

// Results stay from 0 up to but not including 360: 359 + 1 gives 0, 0 - 1 gives 359, and 5 with
// Shift downwards passes below zero and comes out at 350.
INSTANTIATE_TEST_SUITE_P(
    Enroulement, ControlesBoutonsAngle,
    ::testing::Values(CasAngle{359, item::AngleAugmente, false, 0}, CasAngle{5, item::AngleDiminue, true, 350},
                      CasAngle{45, item::AngleAugmente, true, 50}, CasAngle{45, item::AngleDiminue, true, 30},
                      CasAngle{0, item::AngleDiminue, false, 359}, CasAngle{355, item::AngleAugmente, true, 0},
                      CasAngle{10, item::AngleAugmente, false, 11}));

// --- Fields that redraw --------------------------------------------------------------------

TEST_F(ControlesTest, EachFieldWritesItsSettingAndRedrawsTheLabel) {
    Dessine({{100, 100}}, {200, 180});
    struct Cas {
        std::int32_t champ;
        float valeur;
        // A pointer to member lets one loop check different settings, provided each is a float of
        // Reglages.
        float Reglages::*reglage;
    };
    // The changes pile up, as nothing is put back between cases. The checks after the loop rely on
    // what it leaves: a tie of -15, which must come after the 40, and a text size of 20.
    for (const Cas& cas :
         {Cas{item::Epaisseur, 2, &Reglages::Epaisseur}, Cas{item::Attache, 40, &Reglages::LongueurAttache},
          Cas{item::Attache, -15, &Reglages::LongueurAttache},
          Cas{item::DecalageVerti, -3, &Reglages::DecalageVertiTexteEtiquette},
          Cas{item::DecalageHoriz, 4, &Reglages::DecalageHorizTexteEtiquette}, Cas{item::Corps, 20, &Reglages::Corps},
          Cas{item::Zoom, 250, &Reglages::Zoom}}) {
        SCOPED_TRACE("item " + std::to_string(cas.champ));
        // Taken again in each round, so that the comparison shows the effect of this field and not
        // of the earlier ones.
        const Empreinte avant = Prend();
        Fait(DialogAction::SetValue(cas.champ, cas.valeur));
        EXPECT_FLOAT_EQ(reglages.*cas.reglage, cas.valeur);
        // Positions count as changed beyond kTol, the stroke width on any difference. A case added
        // here needs a value that visibly alters one of the things Empreinte holds.
        EXPECT_FALSE(Prend() == avant);
    }
    // The tie line: the pole's last run, leftwards or rightwards, as long as the field says.
    const auto hampe = Ancres(etiquette.AHHampe[0]);
    // Guards the indexing below: three anchors make two runs, and the last one is the tie line.
    ASSERT_EQ(hampe.size(), 3u);
    EXPECT_NEAR(std::fabs(hampe[2].x - hampe[1].x), 15, kTol);
    // The size reaches the text.
    host::TextRange plage;
    ASSERT_EQ(hote.TextRange->GetTextRange(etiquette.AHTexte, &plage), kNoErr);
    host::CharFeatures caracteres;
    ASSERT_EQ(hote.TextRange->GetCharFeatures(plage, &caracteres), kNoErr);
    EXPECT_FLOAT_EQ(caracteres.size, 20);

    // Kept out of the loop because this length is stored in the label's state, not in Reglages,
    // where the pointer to member could reach it.
    Fait(DialogAction::SetValue(item::LongueurHampe, 80));
    EXPECT_FLOAT_EQ(etiquette.LongueurHampe[0], 80);
    EXPECT_NEAR(Distance(etiquette.Clic[0], etiquette.FinHampe), 80, kTol);
}

TEST_F(ControlesTest, TheFontListChoosesTheHostsFontByItsNumber) {
    std::int32_t nombre = 0;
    ASSERT_EQ(hote.FontList->CountFonts(&nombre), kNoErr);
    // Entries are numbered from 0, so choosing entry 1 takes at least two fonts.
    ASSERT_GE(nombre, 2);
    Dessine({{100, 100}}, {200, 180});
    Fait(DialogAction::ChooseEntry(item::Polices, 1));
    EXPECT_EQ(reglages.NumeroPolice, 1);
    char nom[1024] = {};
    // The expected name is asked of the host, so the test holds whatever fonts are installed.
    ASSERT_EQ(hote.FontList->GetFontName(1, nom, sizeof nom), kNoErr);
    EXPECT_STREQ(reglages.NomPolice, nom);
    host::TextRange plage;
    ASSERT_EQ(hote.TextRange->GetTextRange(etiquette.AHTexte, &plage), kNoErr);
    host::CharFeatures caracteres;
    ASSERT_EQ(hote.TextRange->GetCharFeatures(plage, &caracteres), kNoErr);
    // The font set on the text is the list number shifted by KPOLICE, so comparing it with the
    // bare list number would be wrong.
    EXPECT_EQ(caracteres.font, 1 + reglages.KPOLICE);
}

// Horizontal and vertical poles: the label's point moves with the pole length and the tie.
TEST_F(ControlesTest, OnSpinePolesTheLengthAndTheTieMoveTheLabelsPoint) {
    for (const std::int32_t mode : {kHampesHorizontales, kHampesVerticales}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        // Set before drawing, so that the label is laid out in this mode from its first press.
        reglages.TypeHampes = mode;  // as the panel's menu would
        Dessine({{100, 100}}, {200, 180});
        const bool horizontal = mode == kHampesHorizontales;
        Fait(DialogAction::SetValue(item::LongueurHampe, 40));
        // The length is measured along the pole's own axis from the tip. For a horizontal pole
        // from x = 100, a length of 40 puts the label's point at x = 60 or 140, and the absolute
        // value accepts either side.
        EXPECT_NEAR(horizontal ? std::fabs(etiquette.PosCurseur.x - etiquette.Clic[0].x)
                               : std::fabs(etiquette.PosCurseur.y - etiquette.Clic[0].y),
                    40, kTol);
        Fait(DialogAction::SetValue(item::Attache, 25));
        // The tie runs across the pole, so it is measured on the other axis, and from DebutHampe
        // instead of the tip.
        EXPECT_NEAR(horizontal ? std::fabs(etiquette.PosCurseur.y - etiquette.DebutHampe.y)
                               : std::fabs(etiquette.PosCurseur.x - etiquette.DebutHampe.x),
                    25, kTol);
    }
}

// --- Margins and shapes --------------------------------------------------------------------

struct CasMarge {
    bool cadenas;
    std::int32_t slider;
    float valeur;
    // Both margins expected after the move. With the padlock open, the one whose slider was not
    // touched keeps its starting 8.
    float horiz, verti;
};

class ControlesMarges : public ControlesTest, public ::testing::WithParamInterface<CasMarge> {};

TEST_P(ControlesMarges, UnderThePadlockBothMarginsMoveTogether) {
    const CasMarge& cas = GetParam();
    Dessine({{100, 100}}, {200, 180});
    // The table of cases rests on this starting state: padlock closed and margin at 8. If the
    // defaults change, these lines stop the test before the figures below mislead.
    ASSERT_EQ(reglages.Cadenas, 1);
    ASSERT_FLOAT_EQ(reglages.MargeHoriz, 8);
    // The padlock starts closed, so a single click opens it.
    if (!cas.cadenas) Fait(DialogAction::Click(item::CadenasMarges));
    const float largeur = etiquette.LongueurEtiquette;
    EffaceRedessins();

    Fait(DialogAction::SetValue(cas.slider, cas.valeur));
    EXPECT_FLOAT_EQ(reglages.MargeHoriz, cas.horiz);
    EXPECT_FLOAT_EQ(reglages.MargeVerti, cas.verti);
    EXPECT_FLOAT_EQ(Item(item::MargeHoriz).value, cas.horiz);
    EXPECT_FLOAT_EQ(Item(item::MargeVerti).value, cas.verti);
    // The horizontal margin counts on both sides of the text: going from 8 to 20 widens the label
    // by 2 * 12 = 24. Moving the vertical margin alone must leave the width as it was.
    EXPECT_NEAR(etiquette.LongueurEtiquette - largeur, 2 * (cas.horiz - 8), kTol);
    EXPECT_GT(Item(cas.slider == item::MargeHoriz ? item::LectureMargeHoriz : item::LectureMargeVerti).redrawRequests,
              0);
}

INSTANTIATE_TEST_SUITE_P(Cadenas, ControlesMarges,
                         ::testing::Values(CasMarge{true, item::MargeHoriz, 20, 20, 20},
                                           CasMarge{true, item::MargeVerti, 12, 12, 12},
                                           CasMarge{false, item::MargeHoriz, 20, 20, 8},
                                           CasMarge{false, item::MargeVerti, 12, 8, 12}));

TEST_F(ControlesTest, ClosingThePadlockMakesTheMarginsEqual) {
    Dessine({{100, 100}}, {200, 180});
    Fait(DialogAction::Click(item::CadenasMarges));
    EXPECT_EQ(reglages.Cadenas, 0);
    EXPECT_EQ(Item(item::CadenasMarges).tooltip, "Horizontal margin and vertical margin will be independent.");
    // Both margins are still 8 here, so the name follows the state of the padlock and not a
    // comparison of the sizes.
    EXPECT_EQ(Nom(etiquette.AHGroupe), kNomRectangleArrondi);
    // Makes the margins differ, so that closing the padlock has something to level.
    Fait(DialogAction::SetValue(item::MargeVerti, 3));

    Fait(DialogAction::Click(item::CadenasMarges));
    EXPECT_EQ(reglages.Cadenas, 1);
    EXPECT_EQ(Item(item::CadenasMarges).tooltip, "Horizontal margin and vertical margin will be equal.");
    // The horizontal margin wins: the vertical one leaves 3 and takes its value.
    EXPECT_FLOAT_EQ(reglages.MargeVerti, reglages.MargeHoriz);
    EXPECT_FLOAT_EQ(Item(item::MargeVerti).value, reglages.MargeHoriz);
    EXPECT_EQ(Nom(etiquette.AHGroupe), kNomCarreArrondi);
    EXPECT_FLOAT_EQ(etiquette.HauteurEtiquette, etiquette.LongueurEtiquette);  // a square again
}

struct CasForme {
    std::int32_t bouton;
    const char* groupe;
};

class ControlesFormes : public ControlesTest, public ::testing::WithParamInterface<CasForme> {};

// Goes from a shape to none, to the case's shape, and to none again, so the path's removal is
// checked both for the one drawn with the label and for the one made later.
TEST_P(ControlesFormes, NoShapeDisposesOfTheShapePathAndAShapeMakesItAgain) {
    const CasForme& cas = GetParam();
    Dessine({{100, 100}}, {200, 180});
    ASSERT_TRUE(ArtVivant(etiquette.AHEtiquette));

    // The first shape button stands for no shape and gives the number 0.
    Fait(DialogAction::Click(item::PremiereForme));
    EXPECT_EQ(reglages.NumeroEtiq, 0);
    EXPECT_FALSE(ArtVivant(etiquette.AHEtiquette));
    EXPECT_EQ(Nom(etiquette.AHGroupe), kNomSansForme);

    Fait(DialogAction::Click(cas.bouton));
    // The shape's number is its button's distance from the first one, so the shape items must keep
    // their order: PremiereForme + 2 gives 2.
    EXPECT_EQ(reglages.NumeroEtiq, cas.bouton - item::PremiereForme);
    ASSERT_TRUE(ArtVivant(etiquette.AHEtiquette));
    EXPECT_FALSE(Segments(etiquette.AHEtiquette).empty());
    EXPECT_EQ(Nom(etiquette.AHGroupe), cas.groupe);
    EXPECT_EQ(Item(cas.bouton).value, 1);
    // The buttons exclude one another: choosing a shape must also put out the no-shape button.
    EXPECT_EQ(Item(item::PremiereForme).value, 0);

    Fait(DialogAction::Click(item::PremiereForme));
    EXPECT_FALSE(ArtVivant(etiquette.AHEtiquette));
    EXPECT_EQ(Nom(etiquette.AHGroupe), kNomSansForme);
}

INSTANTIATE_TEST_SUITE_P(AllerRetour, ControlesFormes,
                         ::testing::Values(CasForme{item::PremiereForme + 1, kNomCarreArrondi},
                                           CasForme{item::PremiereForme + 2, kNomCercle},
                                           CasForme{item::PremiereForme + 3, kNomTriangle},
                                           CasForme{item::FormeEditable, kNomEditable}));

// --- Focus zones ---------------------------------------------------------------------------

TEST_F(ControlesTest, EachFocusZoneGivesTheKeyboardToItsField) {
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));  // the automatic text's zones show
    struct Cas {
        std::int32_t zone, champ;
    };
    for (const Cas& cas :
         {Cas{item::FocusEpaisseur, item::Epaisseur}, Cas{item::FocusZoom, item::Zoom},
          Cas{item::FocusCorps, item::Corps}, Cas{item::FocusAttache, item::Attache},
          Cas{item::FocusLongueurHampe, item::LongueurHampe}, Cas{item::FocusDecalageVerti, item::DecalageVerti},
          Cas{item::FocusDecalageHoriz, item::DecalageHoriz}, Cas{item::FocusTexteAuto, item::TexteAuto},
          Cas{item::FocusIncrement, item::Increment}}) {
        SCOPED_TRACE("zone " + std::to_string(cas.zone));
        // The focus is expected to move straight from the previous field to this one, with nothing
        // clicked in between.
        Fait(DialogAction::Click(cas.zone));
        EXPECT_TRUE(Item(cas.champ).focus);
    }
}

// --- No pending label ----------------------------------------------------------------------

TEST_F(ControlesTest, WithoutALabelTheControlsStillWriteTheirSettings) {
    // Down to zero and back up takes the removal and the re-creation of arrowheads in turn, with
    // none to work on.
    Fait(DialogAction::SetValue(item::Zoom, 0));
    Fait(DialogAction::SetValue(item::Zoom, 100));
    Fait(DialogAction::SetValue(item::AngleHampe, 90));
    Fait(DialogAction::Click(item::AngleAugmente));
    Fait(DialogAction::Click(item::PremiereForme + 2));
    Fait(DialogAction::SetValue(item::Epaisseur, 1.4f));
    EXPECT_FLOAT_EQ(reglages.Zoom, 100);
    // The slider's 90 plus one click. The angle is kept in the label's state even though no label
    // is pending.
    EXPECT_FLOAT_EQ(etiquette.AngleHampe[0], 91);
    EXPECT_EQ(reglages.NumeroEtiq, 2);
    EXPECT_FLOAT_EQ(reglages.Epaisseur, 1.4f);
    // Called directly, the re-creation reports a stale handle when there is no label to hold the
    // arrowheads, while the size field above still succeeded.
    EXPECT_EQ(RecreerPointes(), host::kStaleHandleErr);
}

}  // namespace
}  // namespace zidede::testing
