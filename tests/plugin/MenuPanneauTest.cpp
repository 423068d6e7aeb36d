// The panel's own menu, its command button and its web-page button, driven as a person would
// through the dialog manager: the panel's rectangle, the menu's entries, the settings, the items
// and the pending label's art are read back.
#include "ControlesTestSupport.h"
#include "panel/MenuPanneau.h"

namespace zidede::testing {
namespace {

// The controls' fixture (ControlesTestSupport.h) with the panel's menu and a label drawn
// by a count of arrows.
class MenuPanneauTest : public ControlesTest {
protected:
    // Entry `numero` (1 to 15) of the panel's menu.
    host::ErrCode Choisit(std::int32_t numero) { return Agit(DialogAction::ChooseMenuEntry(numero - 1)); }
    // For choices that must succeed. The assertion leaves only this helper, so the calling test
    // goes on after a failure; a test that expects a refusal calls Choisit and compares the code
    // itself.
    void Menu(std::int32_t numero) { ASSERT_EQ(Choisit(numero), kNoErr) << "entry " << numero; }

    // Returns a copy taken at the moment of the call. A test that needs the state before an action
    // must keep its own copy, and one that needs the state after it must call again. The panel has
    // to exist, since the result of Inspect is dereferenced.
    emu::DialogState Panneau() { return *host_->Dialogs().Inspect(reglages.PaletteFlo); }
    // Menu numbers start at 1 and the vector at 0, so entry 7 is entrees[6]. The expectation
    // reports a short menu but does not stop the function, so the size is tested again before
    // indexing and an empty entry is returned in its place.
    emu::EntryState Entree(std::int32_t numero) {
        const std::vector<emu::EntryState> entrees = Item(item::Menu).entries;
        EXPECT_GE(entrees.size(), static_cast<std::size_t>(numero));
        return entrees.size() >= static_cast<std::size_t>(numero) ? entrees[numero - 1] : emu::EntryState{};
    }
    std::int32_t Hauteur() { return Panneau().bounds.bottom - Panneau().bounds.top; }
    std::int32_t Largeur() { return Panneau().bounds.right - Panneau().bounds.left; }

    // A pending label of `fleches` arrows, drawn with the tool.
    void Dessine(int fleches = 2) {
        // Three tips are available and the first `fleches` of them are used, so the count must lie
        // between 1 and 3; a larger one would run past the end of the vector.
        const std::vector<host::RealPoint> pointes = {{100, 100}, {100, 160}, {160, 100}};
        // The qualified name is needed: this Dessine hides the base class's one, which takes the
        // tips and the label point.
        ControlesTest::Dessine({pointes.begin(), pointes.begin() + fleches}, {260, 240});
        ASSERT_TRUE(ArtVivant(etiquette.AHGroupe));
    }

    // Reads the size from the text art in the document, not from the settings, so a test can tell
    // whether a new size has reached the drawn label.
    static float TailleTexte() {
        host::TextRange plage;
        host::CharFeatures attributs;
        EXPECT_EQ(hote.TextRange->GetTextRange(etiquette.AHTexte, &plage), kNoErr);
        EXPECT_EQ(hote.TextRange->GetCharFeatures(plage, &attributs), kNoErr);
        return attributs.size;
    }
    // Names in the host's own order. The position in the vector is therefore the font's index,
    // which the font test compares with NumeroPolice and with the rows of the panel's list.
    static std::vector<std::string> Polices() {
        std::int32_t nombre = 0;
        EXPECT_EQ(hote.FontList->CountFonts(&nombre), kNoErr);
        std::vector<std::string> noms;
        for (std::int32_t i = 0; i < nombre; ++i) {
            char nom[256] = "";
            EXPECT_EQ(hote.FontList->GetFontName(i, nom, sizeof nom), kNoErr);
            noms.push_back(nom);
        }
        return noms;
    }
};

// --- Sizes and help ------------------------------------------------------------------------

TEST_F(MenuPanneauTest, EntryOneTogglesTheHeightWithoutMovingThePanel) {
    // The rectangle is given as top, left, bottom, right: the panel starts at top 50 and left 300,
    // and those two values must survive each choice.
    ASSERT_EQ(hote.Dialog->SetBoundsRect(reglages.PaletteFlo, {50, 300, 50 + kHauteurGrandPanneau, 506}), kNoErr);
    const bool grand = reglages.PanneauGrand != 0;
    // An even number of choices, so the last one must bring the panel back to the state saved in
    // `grand`.
    for (int fois = 0; fois < 4; ++fois) {
        SCOPED_TRACE("choice " + std::to_string(fois + 1));
        // The entry's text names what the next choice will do, so the text for hiding the options
        // means that the panel is large now. The state before each choice is taken from what the
        // user sees, then checked against the setting afterwards.
        const bool avantGrand = Entree(entree::Options).text == kCacherOptions;
        Menu(entree::Options);
        const bool maintenantGrand = !avantGrand;
        EXPECT_EQ(Hauteur(), maintenantGrand ? kHauteurGrandPanneau : kHauteurPetitPanneau);
        EXPECT_EQ(Largeur(), kLargeurPanneau);
        EXPECT_EQ(Panneau().bounds.top, 50);
        EXPECT_EQ(Panneau().bounds.left, 300);
        EXPECT_EQ(reglages.PanneauGrand, maintenantGrand ? 1 : 0);
        // The text names the next action.
        EXPECT_EQ(Entree(entree::Options).text, maintenantGrand ? kCacherOptions : kMontrerOptions);
    }
    EXPECT_EQ(reglages.PanneauGrand != 0, grand);
}

class MenuAide : public MenuPanneauTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MenuAide, ShowingTheHelpWidensAndForcesTheLargeHeightHidingItRestoresEntryOnesHeight) {
    const bool grand = GetParam();
    // Entry one is a toggle, so it is chosen only when the panel is not yet at the height wanted;
    // choosing it regardless would give the opposite height whenever the panel already had the
    // right one.
    if ((Entree(entree::Options).text == kCacherOptions) != grand) Menu(entree::Options);
    const std::int32_t hauteur = grand ? kHauteurGrandPanneau : kHauteurPetitPanneau;
    ASSERT_EQ(Hauteur(), hauteur);
    const host::PixelRect avant = Panneau().bounds;

    Menu(entree::Aide);
    EXPECT_EQ(Largeur(), kLargeurPanneauAide);
    EXPECT_EQ(Hauteur(), kHauteurGrandPanneau);
    EXPECT_EQ(Panneau().bounds.top, avant.top);
    EXPECT_EQ(Panneau().bounds.left, avant.left);
    EXPECT_EQ(Entree(entree::Aide).text, kCacherAide);
    EXPECT_FALSE(Entree(entree::Options).enabled);
    // The disabled entry is refused by the dialog manager with an error code, so Choisit is used
    // here and not Menu, which would fail the test.
    EXPECT_EQ(Choisit(entree::Options), emu::kItemInactiveErr);  // the height stays while help shows
    EXPECT_EQ(Hauteur(), kHauteurGrandPanneau);

    Menu(entree::Aide);
    EXPECT_EQ(Largeur(), kLargeurPanneau);
    EXPECT_EQ(Hauteur(), hauteur);
    EXPECT_EQ(Entree(entree::Aide).text, kMontrerAide);
    EXPECT_TRUE(Entree(entree::Options).enabled);
    // The height forced by the help must not end up in the setting: starting small, the panel
    // grows while the help shows and PanneauGrand still reads 0 afterwards.
    EXPECT_EQ(reglages.PanneauGrand, grand ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Hauteurs, MenuAide, ::testing::Values(false, true),
                         [](const auto& cas) { return cas.param ? "Large" : "Small"; });

// --- Pole modes ----------------------------------------------------------------------------

struct CasHampes {
    const char* nom;
    std::int32_t entree;
    std::int32_t type;
    // The angle arrow 0 must have after the choice, whatever it was before.
    float angle;
    // Lower bound of the tie line field. Normal poles accept negative lengths; the other two modes
    // start at 0.01, so neither zero nor a negative length can be entered.
    float minimum;
    const char* bulle;
};

class MenuModesHampes : public MenuPanneauTest, public ::testing::WithParamInterface<CasHampes> {};

TEST_P(MenuModesHampes, EachModeSetsTheAngleTheAngleControlsTheTieLineFieldAndOneCheckMark) {
    const CasHampes& cas = GetParam();
    // From another mode, with a pole angle of its own.
    Menu(cas.entree == entree::HampesVerticales ? entree::HampesHorizontales : entree::HampesVerticales);
    // No mode sets 33, so finding the expected angle below proves that the entry wrote it; with 0
    // left in place, the two cases that expect 0 could pass without any change.
    etiquette.AngleHampe[0] = 33;

    Menu(cas.entree);
    EXPECT_EQ(reglages.TypeHampes, cas.type);
    EXPECT_FLOAT_EQ(etiquette.AngleHampe[0], cas.angle);
    // In the vertical and horizontal modes the angle is fixed at 90 or 0, so the field and its two
    // step buttons must be disabled. The field's value is compared for normal poles only.
    const bool normales = cas.type == 0;
    for (std::int32_t angle : {item::AngleHampe, item::AngleAugmente, item::AngleDiminue})
        EXPECT_EQ(Item(angle).enabled, normales) << "item " << angle;
    if (normales) {
        EXPECT_FLOAT_EQ(Item(item::AngleHampe).value, cas.angle);
    }
    EXPECT_FLOAT_EQ(Item(item::Attache).minimum, cas.minimum);
    EXPECT_EQ(Item(item::Attache).tooltip, cas.bulle);
    EXPECT_EQ(Item(item::FocusAttache).tooltip, cas.bulle);
    // Each of the three entries is tested, not just the chosen one, so a check mark left behind by
    // the previous mode is caught.
    for (std::int32_t mode : {entree::HampesNormales, entree::HampesVerticales, entree::HampesHorizontales})
        EXPECT_EQ(Entree(mode).checked, mode == cas.entree) << "entry " << mode;

    // The field holds a typed tie line to its minimum.
    Fait(DialogAction::SetValue(item::Attache, -20000));
    // -20000 lies below the minimum of each case, so the field must show -10000 for normal poles
    // and 0.01 for the other two.
    EXPECT_FLOAT_EQ(Item(item::Attache).value, cas.minimum);
}

INSTANTIATE_TEST_SUITE_P(Entrees, MenuModesHampes,
                         ::testing::Values(CasHampes{"Normal", entree::HampesNormales, 0, 0, -10000,
                                                     "Length of the tie line (+ or -)."},
                                           CasHampes{"Vertical", entree::HampesVerticales, 2, 90, 0.01f,
                                                     "Length of the tie line (positive only)."},
                                           CasHampes{"Horizontal", entree::HampesHorizontales, 1, 0, 0.01f,
                                                     "Length of the tie line (positive only)."}),
                         [](const auto& cas) { return std::string(cas.param.nom); });

TEST_F(MenuPanneauTest, TheBuiltPanelChecksNormalPolesAndAPoleModeLeavesThePendingLabelAsItIs) {
    EXPECT_TRUE(Entree(entree::HampesNormales).checked);
    EXPECT_FALSE(Entree(entree::HampesVerticales).checked);
    EXPECT_FALSE(Entree(entree::HampesHorizontales).checked);
    Dessine(1);
    // Anchors copied before the mode changes. The entry writes the new mode and angle to the
    // settings and the label's data, but the art already drawn must keep its points until
    // something else redraws it.
    const std::vector<host::RealPoint> hampe = Ancres(etiquette.AHHampe[0]);
    Menu(entree::HampesVerticales);
    const std::vector<host::RealPoint> apres = Ancres(etiquette.AHHampe[0]);
    ASSERT_EQ(apres.size(), hampe.size());
    for (std::size_t i = 0; i < hampe.size(); ++i) ExpectPoint(apres[i], hampe[i]);
}

// --- Entries that run another control or open a dialog --------------------------------------

TEST_F(MenuPanneauTest, EntrySevenSwapsArrowsAndPoints) {
    const Drapeau avant = reglages.FlechesOuPoints;
    Menu(entree::FlechesOuPoints);
    // The setting is a flag of 0 or 1, so the first choice inverts it and the second must bring
    // back the starting value.
    EXPECT_EQ(reglages.FlechesOuPoints, avant ? 0 : 1);
    Menu(entree::FlechesOuPoints);
    EXPECT_EQ(reglages.FlechesOuPoints, avant);
}

struct CasDialogue {
    const char* nom;
    std::int32_t entree;
    // Pointer to the flag in the settings that says this dialog is up. It lets one test body set
    // and read a different flag for each dialog.
    Drapeau Reglages::*affiche;
    const char* dialogue;
    std::int32_t ressource;
};

class MenuDialogues : public MenuPanneauTest, public ::testing::WithParamInterface<CasDialogue> {};

TEST_P(MenuDialogues, AnEntryOpensItsDialogOnlyWhileItIsNotUp) {
    const CasDialogue& cas = GetParam();
    Menu(cas.entree);
    ASSERT_EQ(temoin_.vus.size(), 1u);
    EXPECT_EQ(temoin_.vus[0].nom, cas.dialogue);
    // The name alone does not identify the dialog, since the arrows editor and the preferences
    // share one; the resource number, 17000 or 16900, tells them apart.
    EXPECT_EQ(temoin_.vus[0].ressource, cas.ressource);
    EXPECT_EQ(reglages.*cas.affiche, 0);  // closed again

    // The flag is raised by hand to stand for a dialog that is still open. The second choice must
    // then add no record, so the count stays at 1.
    reglages.*cas.affiche = 1;
    Menu(cas.entree);
    EXPECT_EQ(temoin_.vus.size(), 1u);
    // Lowered by hand as well, because no dialog was opened that would clear it on closing.
    reglages.*cas.affiche = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Entrees, MenuDialogues,
    ::testing::Values(
        CasDialogue{"Colours", entree::Couleurs, &Reglages::DialCouleursAffiche, "ÉtiqBidon", 16700},
        CasDialogue{"ArrowsEditor", entree::EditeurFleches, &Reglages::DialEditeurFlechesAffiche, "bidon", 17000},
        CasDialogue{"ShapeEditor", entree::EditeurArrondi, &Reglages::DialEditeurArrondiAffiche, "ModèleBidon", 17100},
        CasDialogue{"Preferences", entree::Preferences, &Reglages::DialPrefsAffiche, "bidon", 16900}),
    [](const auto& cas) { return std::string(cas.param.nom); });

TEST_F(MenuPanneauTest, TheArrowsEditorOpensFromTheMenuAlsoWithThePointsSet) {
    Fait(DialogAction::Click(item::FlechesOuPoints));
    // The click must really have switched to the points, which is the value 0 here; otherwise the
    // menu choice below would only repeat the case with the arrows.
    ASSERT_EQ(reglages.FlechesOuPoints, 0);
    Menu(entree::EditeurFleches);
    ASSERT_EQ(temoin_.vus.size(), 1u);
    EXPECT_EQ(temoin_.vus[0].ressource, 17000);
}

TEST_F(MenuPanneauTest, SeparatorsCannotBeChosen) {
    // Positions count from 1 and cover five of the fifteen entries, which leaves ten that can be
    // chosen. A separator is refused with the same code as a disabled entry.
    for (std::int32_t separateur : {2, 6, 8, 12, 14}) EXPECT_EQ(Choisit(separateur), emu::kItemInactiveErr);
    EXPECT_TRUE(temoin_.vus.empty());
}

// --- The command button ---------------------------------------------------------------------

TEST_F(MenuPanneauTest, TheCommandButtonRestoresEveryDefaultAndLeavesTheRest) {
    Reglages& r = reglages;
    // The two texts and the horizontal offset get defaults of their own before the click, so the
    // values read back afterwards can be traced to these fields.
    r.PtrTexteAvantDefaut.Assigne("No ");
    r.PtrTexteApresDefaut.Assigne(".");
    r.DecalageHorizTexteEtiquetteDefaut = 1.5f;
    Dessine();
    Menu(entree::HampesVerticales);
    // From here each setting is moved off its default, through its control or directly, so that a
    // setting the button forgets shows up as a difference below.
    Fait(DialogAction::SetValue(item::Epaisseur, 3));
    Fait(DialogAction::SetValue(item::Zoom, 250));
    Fait(DialogAction::Click(item::PremierePointe + 2));
    Fait(DialogAction::Click(item::PremiereForme + 2));
    Fait(DialogAction::SetValue(item::Attache, 20));
    Fait(DialogAction::SetValue(item::MargeHoriz, 30));
    Fait(DialogAction::Click(item::CadenasMarges));
    Fait(DialogAction::SetValue(item::MargeVerti, 40));
    Fait(DialogAction::SetValue(item::DecalageHoriz, 4));
    Fait(DialogAction::SetValue(item::DecalageVerti, -3));
    Fait(DialogAction::SetValue(item::Corps, 30));
    r.Radius = -4;
    r.PtrTexteAvant.Assigne("Fig. ");
    r.PtrTexteApres.Assigne("!");
    const Drapeau cadenas = r.Cadenas;
    // Checks the test's own premise: if the lock already had its default value, the comparison
    // after the click would pass even if the button never touched it.
    ASSERT_NE(cadenas, r.CadenasDefaut);
    const Drapeau autoAvant = r.FlagAuto;
    // Copies of values the button must leave alone, compared again at the end.
    const float angles[2] = {etiquette.AngleHampe[0], etiquette.AngleHampe[1]};
    const float rouge = r.RougeGrisContour;

    Fait(DialogAction::Click(item::BoutonQEV));
    EXPECT_FLOAT_EQ(r.Epaisseur, r.EpaisseurDefaut);
    // Setting and panel item are compared separately, because one can be restored while the other
    // still shows the old value.
    EXPECT_NEAR(Item(item::Epaisseur).value, r.EpaisseurDefaut, kTol);
    EXPECT_FLOAT_EQ(r.Zoom, r.ZoomDefaut);
    EXPECT_NEAR(Item(item::Zoom).value, r.ZoomDefaut, kTol);
    EXPECT_EQ(r.FlechesOuPoints, r.FlechesOuPointsDefaut);
    EXPECT_EQ(r.NumeroFleche, r.NumeroFlecheDefaut);
    EXPECT_EQ(r.NumeroEtiq, r.NumeroEtiqDefaut);
    EXPECT_FLOAT_EQ(r.LongueurAttache, r.LongueurAttacheDefaut);
    EXPECT_NEAR(Item(item::Attache).value, r.LongueurAttacheDefaut, kTol);
    EXPECT_FLOAT_EQ(r.Radius, r.RadiusDefaut);
    EXPECT_FLOAT_EQ(r.MargeHoriz, r.MargeHorizDefaut);
    EXPECT_NEAR(Item(item::MargeHoriz).value, r.MargeHorizDefaut, kTol);
    EXPECT_FLOAT_EQ(r.MargeVerti, r.MargeVertiDefaut);
    EXPECT_NEAR(Item(item::MargeVerti).value, r.MargeVertiDefaut, kTol);
    EXPECT_EQ(r.Cadenas, r.CadenasDefaut);
    EXPECT_EQ(Item(item::CadenasMarges).tooltip, r.Cadenas
                                                     ? "Horizontal margin and vertical margin will be equal."
                                                     : "Horizontal margin and vertical margin will be independent.");
    EXPECT_FLOAT_EQ(r.DecalageHorizTexteEtiquette, 1.5f);
    EXPECT_NEAR(Item(item::DecalageHoriz).value, 1.5f, kTol);
    EXPECT_FLOAT_EQ(r.DecalageVertiTexteEtiquette, r.DecalageVertiTexteEtiquetteDefaut);
    EXPECT_NEAR(Item(item::DecalageVerti).value, r.DecalageVertiTexteEtiquetteDefaut, kTol);
    EXPECT_TRUE(r.PtrTexteAvant == "No ");
    EXPECT_EQ(Item(item::TexteAvant).text, "No ");
    EXPECT_TRUE(r.PtrTexteApres == ".");
    EXPECT_EQ(Item(item::TexteApres).text, ".");
    // Copies, not shares.
    EXPECT_NE(r.PtrTexteAvant.Chaine(), r.PtrTexteAvantDefaut.Chaine());
    EXPECT_FLOAT_EQ(r.Corps, r.CorpsDefaut);
    EXPECT_NEAR(Item(item::Corps).value, r.CorpsDefaut, kTol);
    EXPECT_TRUE(host_->Dialogs().NeedsRedraw(reglages.PaletteFlo));

    // The text is rebuilt at the default size; the group named for the default shape.
    EXPECT_FLOAT_EQ(TailleTexte(), r.CorpsDefaut);
    EXPECT_EQ(Nom(etiquette.AHGroupe), NomGroupe());

    // Untouched: the pole mode, the angles, the text kind, the colours.
    EXPECT_EQ(r.TypeHampes, 2);
    EXPECT_FLOAT_EQ(etiquette.AngleHampe[0], angles[0]);
    EXPECT_FLOAT_EQ(etiquette.AngleHampe[1], angles[1]);
    EXPECT_EQ(r.FlagAuto, autoAvant);
    EXPECT_FLOAT_EQ(r.RougeGrisContour, rouge);
}

TEST_F(MenuPanneauTest, ADefaultSizeOfZeroRemovesTheArrowheadsAndBackFromZeroRecreatesThem) {
    Dessine();
    reglages.ZoomDefaut = 0;
    Fait(DialogAction::Click(item::BoutonQEV));
    // At size 0 the arrowhead art is removed from the document, not merely emptied.
    for (int k = 0; k < 2; ++k) EXPECT_FALSE(ArtVivant(etiquette.AHBout[k])) << "arrow " << k;
    EXPECT_FLOAT_EQ(reglages.Zoom, 0);

    reglages.ZoomDefaut = 100;
    Fait(DialogAction::Click(item::BoutonQEV));
    EXPECT_FLOAT_EQ(reglages.Zoom, 100);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE("arrow " + std::to_string(k));
        // The handles are read again from etiquette, since the second click has made new art. It
        // must be alive, have segments and carry the arrowhead tag.
        ASSERT_TRUE(ArtVivant(etiquette.AHBout[k]));
        EXPECT_FALSE(Segments(etiquette.AHBout[k]).empty());  // drawn at once
        EXPECT_TRUE(ATag(etiquette.AHBout[k], kTagFlEl));
    }
}

TEST_F(MenuPanneauTest, TheShapePathFollowsTheDefaultShape) {
    // With a default of no shape, the first click would have nothing to remove and the second
    // nothing to make.
    ASSERT_NE(reglages.NumeroEtiqDefaut, 0);
    Dessine();
    ASSERT_TRUE(ArtVivant(etiquette.AHEtiquette));
    const std::int32_t forme = reglages.NumeroEtiqDefaut;

    reglages.NumeroEtiqDefaut = 0;
    Fait(DialogAction::Click(item::BoutonQEV));
    EXPECT_FALSE(ArtVivant(etiquette.AHEtiquette));
    EXPECT_EQ(reglages.NumeroEtiq, 0);
    EXPECT_EQ(Nom(etiquette.AHGroupe), kNomSansForme);

    // From no shape to a default shape: the path is made and drawn.
    reglages.NumeroEtiqDefaut = forme;
    Fait(DialogAction::Click(item::BoutonQEV));
    ASSERT_TRUE(ArtVivant(etiquette.AHEtiquette));
    EXPECT_FALSE(Segments(etiquette.AHEtiquette).empty());
    EXPECT_EQ(reglages.NumeroEtiq, forme);
}

TEST_F(MenuPanneauTest, CommandClickThrowsThePendingLabelAwayAndAppliesTheDefaults) {
    Dessine();
    Fait(DialogAction::SetValue(item::Epaisseur, 3));
    // Kept aside before the click, so the check names the old group whatever the click leaves in
    // etiquette.AHGroupe.
    const host::ArtHandle groupe = etiquette.AHGroupe;

    Fait(DialogAction::Click(item::BoutonQEV, host::kTrackCommandModifier));
    EXPECT_FALSE(ArtVivant(groupe));
    EXPECT_FALSE(ArtVivant(etiquette.AHTexte));
    EXPECT_FLOAT_EQ(reglages.Epaisseur, reglages.EpaisseurDefaut);
    EXPECT_NEAR(Item(item::Epaisseur).value, reglages.EpaisseurDefaut, kTol);
    host::LayerHandle calque = nullptr;
    host::ArtHandle haut = nullptr;
    ASSERT_EQ(hote.Layer->GetCurrentLayer(&calque), kNoErr);
    // The first art of the layer is the group that holds its contents, so an empty list of
    // children means that no stray part of the label stayed behind.
    ASSERT_EQ(hote.Art->GetFirstArtOfLayer(calque, &haut), kNoErr);
    EXPECT_TRUE(Enfants(haut).empty());  // nothing of the label is left
}

TEST_F(MenuPanneauTest, APlainClickWithNoLabelPendingOnlyRestoresTheSettings) {
    Fait(DialogAction::SetValue(item::Corps, 30));
    Fait(DialogAction::Click(item::PremiereForme));  // no shape
    Fait(DialogAction::Click(item::BoutonQEV));
    EXPECT_FLOAT_EQ(reglages.Corps, reglages.CorpsDefaut);
    EXPECT_EQ(reglages.NumeroEtiq, reglages.NumeroEtiqDefaut);
    // Restoring the shape number must not make a path when there is no label to hold it, although
    // the same change does make one for a pending label.
    EXPECT_FALSE(ArtVivant(etiquette.AHEtiquette));
}

TEST_F(MenuPanneauTest, RepeatedClicksKeepOneFontEntryPerFontAndSelectTheDefaultFont) {
    const std::vector<std::string> polices = Polices();
    ASSERT_GE(polices.size(), 2u);
    // The default becomes the second font, index 1, and that index is what the selection and
    // NumeroPolice must show after the clicks.
    CopieNom(reglages.NomPoliceDefaut, polices[1]);
    const std::string nomAvant = reglages.NomPolice;
    // Several clicks, because a list that is filled again without being emptied would grow by the
    // number of fonts each time.
    for (int fois = 0; fois < 3; ++fois) Fait(DialogAction::Click(item::BoutonQEV));

    const emu::ItemState liste = Item(item::Polices);
    // Fatal on purpose: the loop below indexes the list by the number of fonts.
    ASSERT_EQ(liste.entries.size(), polices.size());
    std::int32_t choisies = 0;
    for (std::size_t i = 0; i < polices.size(); ++i) {
        EXPECT_EQ(liste.entries[i].text, polices[i]);
        // A selected entry adds 1, so a sum of 1 means exactly one selected row; which one it is
        // gets checked after the loop.
        choisies += liste.entries[i].selected;
    }
    EXPECT_EQ(choisies, 1);
    EXPECT_EQ(reglages.NumeroPolice, 1);
    EXPECT_TRUE(liste.entries[1].selected);
    EXPECT_EQ(reglages.NomPolice, nomAvant);  // the name itself is not changed
}

// --- The web-page button --------------------------------------------------------------------

TEST_F(MenuPanneauTest, TheWebPageButtonAsksTheHostsBrowserAndDoesNothingWithoutOne) {
    Fait(DialogAction::Click(item::BoutonWeb));
    EXPECT_EQ(host_->Recorded().urls, std::vector<std::string>{kPageWeb});

    // hote outlives this test, so the suite pointer is saved and put back right after the click
    // for whatever runs next.
    host::WebBrowserSuite* navigateur = hote.WebBrowser;
    hote.WebBrowser = nullptr;  // a host without a browser
    Fait(DialogAction::Click(item::BoutonWeb));
    hote.WebBrowser = navigateur;
    // Still the one address from the first click: without a browser suite the button records
    // nothing more.
    EXPECT_EQ(host_->Recorded().urls.size(), 1u);
}

}  // namespace
}  // namespace zidede::testing
