// The panel's shortcuts driven as a person would: a plain click and a Command-click on the
// fields' icons, and the modal dialogs that Alt-clicks and the colour zones open.
#include "ControlesTestSupport.h"

namespace zidede::testing {
namespace {

// --- Command shortcuts ---------------------------------------------------------------------

struct CasRaccourci {
    const char* nom;
    // zone is the icon that gets the click, champ the edit field it stands for.
    std::int32_t zone, champ;
    // Pointers to members, so one test body serves every field and reads the live setting at the
    // time of the check.
    float Reglages::*reglage;
    float Reglages::*defaut;  // null: back to 0
    float valeur;
    // Whether the Command-click changes the artwork at once. When false, the setting and the field
    // change but the drawing stays as it was.
    bool redessine;
};

class ControlesRaccourcis : public ControlesTest, public ::testing::WithParamInterface<CasRaccourci> {};

TEST_P(ControlesRaccourcis, APlainClickFocusesTheFieldACommandClickRestoresTheDefault) {
    const CasRaccourci& cas = GetParam();
    // A label has to be drawn first, otherwise there would be no artwork for the two snapshots to
    // compare.
    Dessine({{100, 100}}, {200, 180});
    Fait(DialogAction::SetValue(cas.champ, cas.valeur));
    // Fatal, because a value that did not reach the setting would make the restore below prove
    // nothing.
    ASSERT_FLOAT_EQ(reglages.*cas.reglage, cas.valeur);
    // Taken after the new value was set, so any difference later comes from the clicks alone.
    const Empreinte avant = Prend();

    Fait(DialogAction::Click(cas.zone));
    EXPECT_FLOAT_EQ(reglages.*cas.reglage, cas.valeur);
    EXPECT_TRUE(Item(cas.champ).focus);
    // Giving the field the focus must not redraw anything, even for the fields whose Command-click
    // does.
    EXPECT_TRUE(Prend() == avant);

    Fait(DialogAction::Click(cas.zone, host::kTrackCommandModifier));
    // Read from the loaded settings and not written as a number, so the test follows the default
    // in force. The two gaps have no default setting here and go back to 0.
    const float defaut = cas.defaut != nullptr ? reglages.*cas.defaut : 0;
    EXPECT_FLOAT_EQ(reglages.*cas.reglage, defaut);
    EXPECT_NEAR(Item(cas.champ).value, defaut, kTol);
    // Checked in both directions: a redraw that should not happen fails just like one that is
    // absent.
    EXPECT_EQ(!(Prend() == avant), cas.redessine);
}

INSTANTIATE_TEST_SUITE_P(Commande, ControlesRaccourcis,
                         ::testing::Values(CasRaccourci{"LineWeight", item::FocusEpaisseur, item::Epaisseur,
                                                        &Reglages::Epaisseur, &Reglages::EpaisseurDefaut, 3, false},
                                           CasRaccourci{"ArrowheadSize", item::FocusZoom, item::Zoom, &Reglages::Zoom,
                                                        &Reglages::ZoomDefaut, 200, false},
                                           CasRaccourci{"TieLength", item::FocusAttache, item::Attache,
                                                        &Reglages::LongueurAttache, &Reglages::LongueurAttacheDefaut,
                                                        50, true},
                                           CasRaccourci{"VerticalGap", item::FocusDecalageVerti, item::DecalageVerti,
                                                        &Reglages::DecalageVertiTexteEtiquette, nullptr, 5, true},
                                           CasRaccourci{"HorizontalGap", item::FocusDecalageHoriz, item::DecalageHoriz,
                                                        &Reglages::DecalageHorizTexteEtiquette, nullptr, 5, true}),
                         NomDuCas);

TEST_F(ControlesTest, TheRestoredLineWeightGoesToTheStylesAndShowsAtTheNextRedraw) {
    Dessine({{100, 100}}, {200, 180});
    Fait(DialogAction::SetValue(item::Epaisseur, 3));
    // Typing a value reaches the drawn shaft at once, unlike the Command-click that follows.
    EXPECT_FLOAT_EQ(Style(etiquette.AHHampe[0]).stroke.width, 3);
    Fait(DialogAction::Click(item::FocusEpaisseur, host::kTrackCommandModifier));
    EXPECT_FLOAT_EQ(couleurs.StyleHampe.stroke.width, reglages.EpaisseurDefaut);
    EXPECT_FLOAT_EQ(couleurs.StyleEtiquette.stroke.width, reglages.EpaisseurDefaut);
    // The styles already carry the default while the drawn shaft keeps 3: the restore does not
    // touch existing artwork.
    EXPECT_FLOAT_EQ(Style(etiquette.AHHampe[0]).stroke.width, 3);

    // Changing the shaft length forces a redraw, which picks up the width waiting in the styles.
    Fait(DialogAction::SetValue(item::LongueurHampe, 60));
    EXPECT_FLOAT_EQ(Style(etiquette.AHHampe[0]).stroke.width, reglages.EpaisseurDefaut);
}

// --- Modal dialogs -------------------------------------------------------------------------

struct CasDialogue {
    const char* nom;
    bool textesLibres;  // the free text mode first (the preferred texts menu shows)
    bool points;        // the points set first
    std::int32_t item;
    std::uint32_t modificateurs;  // a click with these keys; with textesLibres, the menu's "Modify…"
    // The setting raised while the dialog is up and lowered once it closes.
    Drapeau Reglages::*affiche;
    // The same flag as the witness saw it while the dialog was running, since after the click it
    // is already back to 0.
    Drapeau TemoinOuvertures::Vu::*vuAffiche;
    const char* dialogue;  // null: none opens
    std::int32_t ressource;
};

class ControlesDialogues : public ControlesTest, public ::testing::WithParamInterface<CasDialogue> {
protected:
    // With textesLibres the dialog is reached through menu entry 11, and the case's item and keys
    // are not used.
    void Ouvre(const CasDialogue& cas) {
        if (cas.textesLibres)
            Fait(DialogAction::ChooseEntry(item::TextesLibresPreferes, 11));
        else
            Fait(DialogAction::Click(cas.item, cas.modificateurs));
    }
    // Run once per test, before the first opening; the second attempt relies on the mode it leaves
    // behind.
    void Prepare(const CasDialogue& cas) {
        if (cas.textesLibres) Fait(DialogAction::ChooseEntry(item::TypeTexte, 1));
        if (cas.points) Fait(DialogAction::Click(item::FlechesOuPoints));
    }
};

TEST_P(ControlesDialogues, OpenOnceWithTheirFlagSetWhileTheyRun) {
    const CasDialogue& cas = GetParam();
    Prepare(cas);
    Ouvre(cas);
    if (cas.dialogue == nullptr) {
        EXPECT_TRUE(temoin_.vus.empty());
    } else {
        // Fatal, as vus[0] is read next. Exactly one record also shows that a single click does
        // not open the dialog twice.
        ASSERT_EQ(temoin_.vus.size(), 1u);
        EXPECT_EQ(temoin_.vus[0].nom, cas.dialogue);
        EXPECT_EQ(temoin_.vus[0].ressource, cas.ressource);
        EXPECT_EQ(temoin_.vus[0].*cas.vuAffiche, 1);
    }
    // Holds whether a dialog ran and closed or none opened at all.
    EXPECT_EQ(reglages.*cas.affiche, 0);

    // While it is up (its flag set), nothing opens.
    temoin_.vus.clear();
    // Setting the flag by hand stands for a dialog that is still up, which a modal one would not
    // let the test reach otherwise.
    reglages.*cas.affiche = 1;
    Ouvre(cas);
    EXPECT_TRUE(temoin_.vus.empty());
    // A click that opens nothing must leave the flag alone, or the running dialog would no longer
    // be known as open.
    EXPECT_EQ(reglages.*cas.affiche, 1);
}

// The two arrow rows that open nothing each differ from the first by one condition, the points set
// or the lack of the Alt key. The colour zones open their dialog on a plain click, and both lead
// to the same one.
INSTANTIATE_TEST_SUITE_P(
    Ouverture, ControlesDialogues,
    ::testing::Values(CasDialogue{"ArrowsEditor", false, false, item::PointeEditable, host::kTrackAltModifier,
                                  &Reglages::DialEditeurFlechesAffiche, &TemoinOuvertures::Vu::fleches, "bidon", 17000},
                      CasDialogue{"NoArrowsEditorWithPoints", false, true, item::PointeEditable,
                                  host::kTrackAltModifier, &Reglages::DialEditeurFlechesAffiche,
                                  &TemoinOuvertures::Vu::fleches, nullptr, 0},
                      CasDialogue{"NoArrowsEditorWithoutAlt", false, false, item::PointeEditable, 0,
                                  &Reglages::DialEditeurFlechesAffiche, &TemoinOuvertures::Vu::fleches, nullptr, 0},
                      CasDialogue{"ShapeEditor", false, false, item::FormeEditable, host::kTrackAltModifier,
                                  &Reglages::DialEditeurArrondiAffiche, &TemoinOuvertures::Vu::arrondi, "bidon", 17100},
                      CasDialogue{"ColoursFromTheSwatch", false, false, item::ZoneCouleurs, 0,
                                  &Reglages::DialCouleursAffiche, &TemoinOuvertures::Vu::couleurs, "ÉtiqBidon", 16700},
                      CasDialogue{"ColoursFromTheTextColour", false, false, item::ZoneCouleurTexte, 0,
                                  &Reglages::DialCouleursAffiche, &TemoinOuvertures::Vu::couleurs, "ÉtiqBidon", 16700},
                      CasDialogue{"PreferredTexts", true, false, item::TextesLibresPreferes, 0,
                                  &Reglages::DialModifTexteLibreAffiche, &TemoinOuvertures::Vu::textes, "bidon",
                                  17200}),
    NomDuCas);

TEST_F(ControlesTest, AnAltClickStillSelectsTheButtonItFalls) {
    for (const bool points : {false, true}) {
        SCOPED_TRACE(points ? "points" : "arrows");
        if (points) Fait(DialogAction::Click(item::FlechesOuPoints));
        // Another button is selected first, so that the Alt-click has a selection to change.
        Fait(DialogAction::Click(item::PremierePointe));
        Fait(DialogAction::Click(item::PointeEditable, host::kTrackAltModifier));
        // Holds in the points set too, where the same click opens no editor: selecting does not
        // depend on the dialog.
        EXPECT_EQ(reglages.NumeroFleche, kPointeEditable);
        EXPECT_EQ(Item(item::PointeEditable).value, 1);
        EXPECT_EQ(Item(item::PremierePointe).value, 0);
    }
    Fait(DialogAction::Click(item::FormeEditable, host::kTrackAltModifier));
    // The editable shape is number 4, the upper end of the 0 to 4 range accepted for a stored
    // label shape.
    EXPECT_EQ(reglages.NumeroEtiq, 4);
}

}  // namespace
}  // namespace zidede::testing
