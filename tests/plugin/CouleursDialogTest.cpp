// The colours dialog driven as a script drives it: its layouts in both colour models, the
// padlock, the background switch, RGB or gray, Default, OK and Cancel, and what it paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "EtiquetteTestSupport.h"
#include "PersonneModale.h"
#include "colours/Couleurs.h"
#include "colours/DialogueCouleurs.h"
#include "colours/EtatDialogueCouleurs.h"

namespace zidede::testing {
namespace {

using emu::DialogAction;
using host::kNoErr;
namespace ic = itemcouleurs;

// Gives 0 when the manager no longer knows the dialog, so a height check then fails with a
// readable number instead of reading an empty optional.
std::int32_t Hauteur(emu::DialogManager& m, host::DialogHandle d) {
    const auto etat = m.Inspect(d);
    return etat ? etat->bounds.bottom - etat->bounds.top : 0;
}

// The colours of the dialog's fills at `rect`, in drawing order.
std::vector<host::RGBColour16> Remplissages(const emu::DisplayList& liste, const host::PixelRect& rect) {
    // A fill counts only if it belongs to the dialog itself (item 0) and all four edges match
    // exactly, so a rectangle one pixel off finds nothing. The result may be empty: the callers'
    // `.at(0)` then throws and fails the test, while `.empty()` proves that nothing was painted
    // there.
    std::vector<host::RGBColour16> couleurs;
    for (const emu::DrawRecord& r : liste)
        if (r.op == emu::DrawOp::FillRect && r.item == 0 && r.rect.top == rect.top && r.rect.left == rect.left &&
            r.rect.bottom == rect.bottom && r.rect.right == rect.right)
            couleurs.push_back(r.colour);
    return couleurs;
}

// The whole string must match, so a label that merely contains "%" is not counted among the
// percent signs.
std::size_t NombreDeTextes(const emu::DisplayList& liste, const std::string& texte) {
    return static_cast<std::size_t>(std::count_if(liste.begin(), liste.end(), [&](const emu::DrawRecord& r) {
        return r.op == emu::DrawOp::Text && r.text == texte;
    }));
}

// The flag and all seven levels as one vector, so that a single EXPECT_EQ compares a colour in
// both models and prints every level when it fails.
std::vector<float> Niveaux(const CouleurStockee& c) {
    return {static_cast<float>(c.rvb), c.rougeGris, c.vert, c.bleu, c.cyan, c.magenta, c.jaune, c.noir};
}
// The flag comes first: index 0 tells RGB (1) from gray (0), and OkModeleTest relies on that
// position.
std::vector<float> RVB(const CouleurStockee& c) { return {static_cast<float>(c.rvb), c.rougeGris, c.vert, c.bleu}; }
std::vector<float> CMJN(const CouleurStockee& c) { return {c.cyan, c.magenta, c.jaune, c.noir}; }

// Turns the colour into a vector because gtest can compare and print vectors directly.
std::vector<std::uint16_t> Canaux(const host::RGBColour16& c) { return {c.red, c.green, c.blue}; }

// The ramp cell j of row `rang`.
host::PixelRect Cellule(int rang, int j) { return {95 + 24 * rang, 43 + 3 * j, 99 + 24 * rang, 46 + 3 * j}; }

// Each test first sets the committed settings, then queues actions and checks on `pilote_`, and
// last calls Ouvre, which plays the queue while the dialog is up. The lambdas given to Regarde
// therefore run inside Ouvre, and see the provisional settings (the `Prov` names) that OK commits
// and Cancel drops.
class CouleursDialogTest : public EtiquetteTest {
protected:
    // The base has already launched a host with an RGB document, so this call only selects the
    // tool.
    void SetUp() override {
        EtiquetteTest::SetUp();
        Modele(host::kDocumentRgb);
    }
    // The host gets its own modal actions back as driver before the base quits it, since `pilote_`
    // belongs to this class and is destroyed before the base's `host_`.
    void TearDown() override {
        if (host_ != nullptr) host_->Dialogs().SetModalDriver(&host_->ModalActions());
        EtiquetteTest::TearDown();
    }
    // A document of `modele` in front, the tool selected (which reads the model).
    void Modele(host::DocumentColourModel modele) {
        // SetUp leaves an RGB document, so only another model needs a new host. That launch puts
        // the settings back to their startup state, which is why a test must call Modele before it
        // writes to `reglages`.
        if (modele != host::kDocumentRgb) Lance(modele);
        ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    }
    // The dialog run by `pilote_` to its end.
    void Ouvre() {
        // Returns only once the dialog has closed, so every queue must end with a click on OK or
        // Cancel.
        Conduit(*host_, pilote_, [] { return OuvreDialogueCouleurs(kNomDialogueCouleurs); });
        // Checked after each run, so that both ways out, OK and Cancel, are held to clearing the
        // flag that says the dialog is shown.
        EXPECT_EQ(reglages.DialCouleursAffiche, 0);
    }
    // Returned by value: a copy taken before Ouvre stays as it was and can be compared with the
    // store afterwards.
    std::map<std::string, emu::PreferenceStore::Value> Magasin() { return Entrees(host_->Preferences()); }

    Personne pilote_;
};

TEST_F(CouleursDialogTest, CmykLayoutShowsFourSlidersAndPercentSigns) {
    Modele(host::kDocumentCmyk);
    pilote_
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // `rfind` with position 0 is a test for a prefix; the rest of the title is left open.
            EXPECT_EQ(m.Inspect(d)->title.rfind("CMYK colors ", 0), 0u);
            EXPECT_EQ(Hauteur(m, d), 300);
            for (int i = 0; i < 4; ++i) {
                EXPECT_TRUE(Item(m, d, ic::GlissiereCMJN + i).visible) << i;
                EXPECT_EQ(Item(m, d, ic::ZoneCMJN + i).maximum, 100) << i;
            }
            EXPECT_EQ(Item(m, d, ic::RadioContour).rect.top, 200);
            EXPECT_EQ(Item(m, d, ic::OK).rect.top, 242);
            EXPECT_TRUE(Item(m, d, ic::Angle1).focus);
            // The dialog opens on the lines, and the background switch is enabled only while the
            // background is edited.
            EXPECT_FALSE(Item(m, d, ic::AvecSansFond).enabled);
            EXPECT_EQ(NombreDeTextes(m.Render(d), "%"), 4u);
        })
        .Fait(DialogAction::Click(ic::Annuler));
    Ouvre();
}

TEST_F(CouleursDialogTest, RgbGrayLinesShowOneSliderAndTheShortLayout) {
    // With the flag at 0 the first level is a gray percentage, so the 40 below means 40 % and not
    // 40 of 255.
    reglages.RVBContour = 0;
    reglages.RougeGrisContour = 40;
    pilote_
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_EQ(m.Inspect(d)->title.rfind("RGB colors ", 0), 0u);
            EXPECT_EQ(Hauteur(m, d), 230);
            // This row and OK sit 70 pixels higher than in the CMYK layout (130 against 200, 172
            // against 242), the same as the difference in height (230 against 300).
            EXPECT_EQ(Item(m, d, ic::RadioContour).rect.top, 130);
            EXPECT_EQ(Item(m, d, ic::Cadenas).rect.top, 136);
            EXPECT_EQ(Item(m, d, ic::OK).rect.top, 172);
            EXPECT_TRUE(Item(m, d, ic::GlissiereRVB).visible);
            EXPECT_EQ(Item(m, d, ic::GlissiereRVB).maximum, 100);
            EXPECT_EQ(Item(m, d, ic::ZoneRVB).value, 40);
            // A gray has a single level, so the second and third item of each group of three must
            // be hidden.
            for (std::int32_t n : {121, 122, 131, 132, 138, 139}) EXPECT_FALSE(Item(m, d, n).visible) << n;
            EXPECT_EQ(Item(m, d, ic::GlissiereRVB).tooltip, "Gray level for the outline (from 0 % to 100 %).");
            // The gray ramp: white-ish to black, and one "%".
            const auto dessin = m.Render(d);
            // Parentheses, not braces: three channels of 65513 each. Braces would make a vector of
            // the two values 3 and 65513.
            EXPECT_EQ(Canaux(Remplissages(dessin, Cellule(0, 0)).at(0)), (std::vector<std::uint16_t>(3, 65513)));
            EXPECT_EQ(Canaux(Remplissages(dessin, Cellule(0, 61)).at(0)), (std::vector<std::uint16_t>(3, 0)));
            EXPECT_EQ(NombreDeTextes(dessin, "%"), 1u);
        })
        .Fait(DialogAction::Click(ic::Annuler));
    Ouvre();
}

TEST_F(CouleursDialogTest, SwitchToGrayHoldsTheLevelToAPercentAndShrinksTheDialog) {
    pilote_.Fait(DialogAction::Click(ic::ParDefaut))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_EQ(Hauteur(m, d), 280);
            EXPECT_EQ(Item(m, d, ic::ZoneRVB).value, 140);
            // The RGB ramps: own channel from 0 to 65513, the others the levels x 255.
            const auto dessin = m.Render(d);
            // With the default lines at 140, 80, 255, the first cell of the red ramp has red 0,
            // green 80 x 255 = 20400 and blue 255 x 255 = 65025. A full level in another channel
            // thus stays below the 65513 that ends a channel's own ramp.
            EXPECT_EQ(Canaux(Remplissages(dessin, Cellule(0, 0)).at(0)),
                      (std::vector<std::uint16_t>{0, 80 * 255, 255 * 255}));
            // Last cell of the green ramp: green is at its end value while red keeps 140 x 255 =
            // 35700.
            EXPECT_EQ(Canaux(Remplissages(dessin, Cellule(1, 61)).at(0)),
                      (std::vector<std::uint16_t>{140 * 255, 65513, 255 * 255}));
        })
        .Fait(DialogAction::Click(ic::GrisColore))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_EQ(reglages.RVBProvContour, 0);
            // A red of 140 (of 255) is no gray percentage: held to 100, as the field shows it.
            EXPECT_EQ(reglages.RougeGrisProvContour, 100);
            EXPECT_EQ(reglages.RVBTexteProv, 1);  // the padlock does not switch the text
            EXPECT_EQ(Hauteur(m, d), 230);
            EXPECT_FALSE(Item(m, d, 121).visible);
            EXPECT_EQ(Item(m, d, ic::GlissiereRVB).maximum, 100);
        })
        .Fait(DialogAction::Click(ic::OK));
    Ouvre();
    // OK carries the held level of 100, not the earlier 140, into both the committed settings and
    // the store.
    EXPECT_EQ(reglages.RVBContour, 0);
    EXPECT_EQ(reglages.RougeGrisContour, 100);
    EXPECT_EQ(std::get<double>(Magasin().at("RougeGrisC")), 100);
}

TEST_F(CouleursDialogTest, PadlockMirrorsLinesAndTextButNeverTheBackground) {
    Modele(host::kDocumentCmyk);
    reglages.CadenasCouleur = 1;
    // Taken before the dialog opens, to show at the end that Cancel left the committed background
    // alone.
    const auto fond = CMJN(CouleurFond());
    pilote_.Fait(DialogAction::SetValue(ic::GlissiereCMJN + 1, 33))
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_EQ(reglages.MagentaContourProv, 33);
            EXPECT_EQ(reglages.MagentaTexteProv, 33);
            EXPECT_EQ(Item(m, d, ic::ZoneCMJN + 1).value, 33);
        })
        .Fait(DialogAction::Click(ic::RadioFond))
        .Fait(DialogAction::TypeText(ic::ZoneCMJN + 1, "12"))
        .Regarde([&](auto&, auto) {
            // The same field now edits the background: 12 goes there alone, while lines and text
            // keep the 33 they shared, although the padlock is still set.
            EXPECT_EQ(reglages.MagentaFondProv, 12);
            EXPECT_EQ(reglages.MagentaContourProv, 33);
            EXPECT_EQ(reglages.MagentaTexteProv, 33);
        })
        .Fait(DialogAction::Click(ic::Annuler));
    Ouvre();
    EXPECT_EQ(CMJN(CouleurFond()), fond);
}

// Setting the padlock copies the edited one of lines and text into the other (the lines when
// the background is edited).
struct CasCadenas {
    // The button clicked before the padlock, which decides the colour being edited when the copy
    // happens.
    std::int32_t radio;
    // True when the text is copied into the lines, false when the lines are copied into the text.
    bool versLignes;
};
class CadenasCopieTest : public CouleursDialogTest, public ::testing::WithParamInterface<CasCadenas> {};

TEST_P(CadenasCopieTest, SettingThePadlockCopiesOneColourIntoTheOther) {
    Reglages& r = reglages;
    // The padlock must start open, since the click in the script toggles it.
    r.CadenasCouleur = 0;
    r.RVBContour = 1, r.RougeGrisContour = 10, r.VertContour = 20, r.BleuContour = 30;
    // The text is gray, yet 5 and 6 remain in its unused green and blue, so the test can see
    // whether a copy carries them along.
    r.RVBTexte = 0, r.RougeGrisTexte = 70, r.VertTexte = 5, r.BleuTexte = 6;
    pilote_.Fait(DialogAction::Click(GetParam().radio))
        .Fait(DialogAction::Click(ic::Cadenas))
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_EQ(r.CadenasCouleurProv, 1);
            EXPECT_EQ(Item(m, d, ic::Cadenas).tooltip, "Lines and texts will have the same color.");
            const auto lignes = RVB(CouleurContourProv()), texte = RVB(CouleurDuTexteProv());
            if (GetParam().versLignes) {
                // A gray copies its flag and first level only.
                EXPECT_EQ(lignes, (std::vector<float>{0, 70, 20, 30}));
                EXPECT_EQ(texte, (std::vector<float>{0, 70, 5, 6}));
            } else {
                // An RGB source copies its flag and all three levels, replacing the text's
                // leftover 5 and 6.
                EXPECT_EQ(texte, (std::vector<float>{1, 10, 20, 30}));
            }
        })
        .Fait(DialogAction::Click(ic::Annuler));
    Ouvre();
}

INSTANTIATE_TEST_SUITE_P(Edites, CadenasCopieTest,
                         ::testing::Values(CasCadenas{ic::RadioTexte, true}, CasCadenas{ic::RadioContour, false},
                                           CasCadenas{ic::RadioFond, false}));

TEST_F(CouleursDialogTest, BackgroundWithoutFillDisablesTheEditItemsUntilSwitchedOn) {
    reglages.AvecFond = 0;
    reglages.RVBFond = 1, reglages.RougeGrisFond = 200, reglages.VertFond = 100, reglages.BleuFond = 50;
    // `kSigne` reaches one pixel beyond `kPastille` on each side, so an exact match tells which of
    // the two drawings the swatch holds.
    constexpr host::PixelRect kCarre{113, 13, 125, 25}, kPastille{90, 10, 107, 27}, kSigne{89, 9, 108, 28};
    pilote_.Fait(DialogAction::Click(ic::RadioFond))
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            for (std::int32_t n : {120, 121, 122, 130, 131, 132, 137, 138, 139})
                EXPECT_FALSE(Item(m, d, n).enabled) << n;
            // The items are disabled but still show the background's stored levels, here its
            // green.
            EXPECT_EQ(Item(m, d, ic::ZoneRVB + 1).value, 100);
            EXPECT_TRUE(Item(m, d, ic::AvecSansFond).enabled);
            EXPECT_EQ(Item(m, d, ic::GlissiereRVB).tooltip, "Red level for the background (from 0 to 255).");
            const auto dessin = m.Render(d);
            // The swatch is the sign for no background; the button's square shows the colour.
            EXPECT_EQ(Canaux(Remplissages(dessin, kSigne).at(0)), (std::vector<std::uint16_t>(3, 65535)));
            EXPECT_TRUE(Remplissages(dessin, kPastille).empty());
            EXPECT_EQ(Canaux(Remplissages(dessin, kCarre).at(0)),
                      (std::vector<std::uint16_t>{200 * 255, 100 * 255, 50 * 255}));
        })
        .Fait(DialogAction::Click(ic::AvecSansFond))
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_EQ(reglages.AvecFondProv, 1);
            for (std::int32_t n : {120, 121, 122, 130, 131, 132}) EXPECT_TRUE(Item(m, d, n).enabled) << n;
            const auto dessin = m.Render(d);
            EXPECT_EQ(Canaux(Remplissages(dessin, kPastille).at(0)),
                      (std::vector<std::uint16_t>{200 * 255, 100 * 255, 50 * 255}));
            // Swatch and button trade places: the swatch now has the colour and the square is
            // white, the reverse of the state before the click.
            EXPECT_EQ(Canaux(Remplissages(dessin, kCarre).at(0)), (std::vector<std::uint16_t>(3, 65535)));
        })
        .Fait(DialogAction::Click(ic::OK));
    Ouvre();
    EXPECT_EQ(reglages.AvecFond, 1);
    // OK must also bring the label's style up to date, not just the setting.
    EXPECT_EQ(couleurs.StyleEtiquette.fillPaint, true);
}

TEST_F(CouleursDialogTest, CmykBlackAtFullMakesTheOtherRampsBlack) {
    Modele(host::kDocumentCmyk);
    reglages.CyanContour = 20, reglages.MagentaContour = 40, reglages.JauneContour = 60, reglages.NoirCMJNContour = 100;
    pilote_
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            const auto dessin = m.Render(d);
            // With black at 100 % no amount of the other inks can lighten a cell, so the first, a
            // middle and the last cell of these three rows are all black.
            for (int rang = 0; rang < 3; ++rang)
                for (int j : {0, 30, 61})
                    EXPECT_EQ(Canaux(Remplissages(dessin, Cellule(rang, j)).at(0)), (std::vector<std::uint16_t>(3, 0)))
                        << rang << " " << j;
            // The black ramp starts with no black at all, which leaves the other inks: 20, 40 and
            // 60 % passed as fractions.
            EXPECT_EQ(Canaux(Remplissages(dessin, Cellule(3, 0)).at(0)), Canaux(CMJNenRVB(0.2f, 0.4f, 0.6f, 0)));
            EXPECT_EQ(Canaux(Remplissages(dessin, Cellule(3, 61)).at(0)), (std::vector<std::uint16_t>(3, 0)));
        })
        .Fait(DialogAction::Click(ic::Annuler));
    Ouvre();
}

// OK commits and stores the document's model only.
class OkModeleTest : public CouleursDialogTest, public ::testing::WithParamInterface<host::DocumentColourModel> {};

TEST_P(OkModeleTest, OkLeavesTheOtherModelsValuesAlone) {
    const bool cmjn = GetParam() == host::kDocumentCmyk;
    Modele(GetParam());
    // Both models are copied before the run, since the one that the document does not use must
    // come out unchanged.
    const auto rvb = RVB(CouleurContour()), cmjnAvant = CMJN(CouleurContour());
    const auto rvbFond = RVB(CouleurFond()), cmjnFond = CMJN(CouleurFond());
    // With the padlock open, the edit reaches the lines only.
    reglages.CadenasCouleur = 0;
    // RGB: the lines switch between RGB and gray too.
    pilote_.Fait(DialogAction::SetValue(cmjn ? ic::GlissiereCMJN : ic::GlissiereRVB, 55));
    // Clicked after the level is set: 55 is within the gray range of 0 to 100, so it survives the
    // switch, unlike the 140 in the test above.
    if (!cmjn) pilote_.Fait(DialogAction::Click(ic::GrisColore));
    pilote_.Fait(DialogAction::Click(ic::OK));
    // The actions are queued but not yet played, so this is still the store from before the
    // dialog.
    const auto magasinAvant = Magasin();
    Ouvre();
    const auto magasin = Magasin();
    if (cmjn) {
        EXPECT_EQ(reglages.CyanContour, 55);
        EXPECT_EQ(RVB(CouleurContour()), rvb);
        EXPECT_EQ(RVB(CouleurFond()), rvbFond);
        EXPECT_EQ(std::get<double>(magasin.at("CyanC")), 55);
        EXPECT_EQ(magasin.at("RougeGrisC"), magasinAvant.at("RougeGrisC"));
        EXPECT_EQ(magasin.at("RVBC"), magasinAvant.at("RVBC"));
    } else {
        EXPECT_EQ(reglages.RougeGrisContour, 55);
        // The click toggles the flag, so the expected value is the opposite of the starting one.
        EXPECT_EQ(reglages.RVBContour, rvb[0] ? 0 : 1);
        EXPECT_EQ(CMJN(CouleurContour()), cmjnAvant);
        EXPECT_EQ(CMJN(CouleurFond()), cmjnFond);
        EXPECT_EQ(magasin.at("CyanC"), magasinAvant.at("CyanC"));
    }
}

INSTANTIATE_TEST_SUITE_P(Modeles, OkModeleTest, ::testing::Values(host::kDocumentRgb, host::kDocumentCmyk));

TEST_F(CouleursDialogTest, OkWithUnequalMarginsClearsTheMarginsPadlock) {
    // Starts set, so that the 0 expected below can only come from OK finding 8 and 10 different.
    reglages.CadenasDefaut = 1;
    pilote_.Fait(DialogAction::SetValue(ic::MargeHoriz, 8))
        .Fait(DialogAction::SetValue(ic::MargeVerti, 10))
        .Fait(DialogAction::Click(ic::OK));
    Ouvre();
    EXPECT_EQ(reglages.MargeHorizDefaut, 8);
    EXPECT_EQ(reglages.MargeVertiDefaut, 10);
    EXPECT_EQ(reglages.CadenasDefaut, 0);
    EXPECT_EQ(std::get<double>(Magasin().at("MargeVertiTexte")), 10);
}

TEST_F(CouleursDialogTest, CancelAfterDefaultChangesNothing) {
    // These values differ from what Default gives (RGB lines, an angle of 17), so a setting that
    // Cancel failed to keep would show.
    reglages.RVBContour = 0, reglages.RougeGrisContour = 30;
    reglages.AnglePointe1 = 40, reglages.CadenasCouleur = 0, reglages.AvecFond = 0;
    // The settings were written directly, so the styles are brought in line with them before
    // `style` is copied for the comparison.
    MiseAJourStyles();
    const auto lignes = Niveaux(CouleurContour()), fond = Niveaux(CouleurFond()), texte = Niveaux(CouleurDuTexte());
    const auto style = couleurs.StyleEtiquette;
    const auto magasin = Magasin();
    pilote_.Fait(DialogAction::Click(ic::ParDefaut))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // Default acts on the provisional values; the committed 40 is checked after Cancel.
            EXPECT_EQ(reglages.AnglePointe1Prov, 17);
            EXPECT_EQ(Item(m, d, ic::Angle1).value, 17);
            EXPECT_EQ(Hauteur(m, d), 280);  // the lines are now RGB
        })
        .Fait(DialogAction::Click(ic::Annuler));
    Ouvre();
    EXPECT_EQ(Niveaux(CouleurContour()), lignes);
    EXPECT_EQ(Niveaux(CouleurFond()), fond);
    EXPECT_EQ(Niveaux(CouleurDuTexte()), texte);
    EXPECT_EQ(reglages.AnglePointe1, 40);
    EXPECT_EQ(reglages.CadenasCouleur, 0);
    EXPECT_EQ(reglages.AvecFond, 0);
    EXPECT_EQ(couleurs.StyleEtiquette.stroke.colour.kind, style.stroke.colour.kind);
    EXPECT_EQ(couleurs.StyleEtiquette.stroke.colour.gray, style.stroke.colour.gray);
    EXPECT_EQ(couleurs.StyleEtiquette.fillPaint, style.fillPaint);
    // Compares the whole store, so a key added, removed or changed by Default or Cancel would fail
    // here.
    EXPECT_EQ(Magasin(), magasin);
}

TEST_F(CouleursDialogTest, MarginPreviewPressSetsTheMargins) {
    pilote_.Fait(DialogAction::ClickAt(ic::DecalageTxt, {0, 0}))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // One press sets both provisional margins, and the field below must follow without any
            // typing.
            EXPECT_EQ(reglages.MargeHorizProv, 93);
            EXPECT_EQ(reglages.MargeVertiProv, 23);
            EXPECT_EQ(Item(m, d, ic::MargeHoriz).value, 93);
        })
        .Fait(DialogAction::ClickAt(ic::DecalageTxt, {100, 46}))
        .Regarde([](auto&, auto) { EXPECT_EQ(reglages.MargeVertiProv, 7); })
        .Fait(DialogAction::Click(ic::Annuler));
    Ouvre();
}

TEST_F(CouleursDialogTest, ArrowheadAngleTrackerTurnsAndCommandRestoresTheCommittedAngle) {
    reglages.AnglePointe1 = 30;
    pilote_
        .Fait(DialogAction::SetValue(ic::Angle1, 86))
        // Press, two moves right, release: four tracker calls while held, 2 degrees each, held to 90.
        .Fait(DialogAction::Drag(ic::AnglePt1, {{2, 10}, {4, 10}, {6, 10}}))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // From 86, four steps of 2 would reach 94; the second already gives 90 and the others
            // are held there.
            EXPECT_EQ(reglages.AnglePointe1Prov, 90);
            EXPECT_EQ(Item(m, d, ic::Angle1).value, 90);
        })
        .Fait(DialogAction::ClickAt(ic::AnglePt1, {5, 10}, host::kTrackCommandModifier))
        .Regarde([](auto&, auto) { EXPECT_EQ(reglages.AnglePointe1Prov, 30); })
        .Fait(DialogAction::Click(ic::Annuler));
    Ouvre();
    // Cancel drops the tracked angle. The 30 restored by the command click was this committed
    // value, not the 86 typed in the dialog.
    EXPECT_EQ(reglages.AnglePointe1, 30);
}

}  // namespace
}  // namespace zidede::testing
