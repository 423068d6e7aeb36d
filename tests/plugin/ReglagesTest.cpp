// The settings model: owned texts, the paired point counts, the values derived when the panel
// is built, the dialogs' positions, and the reset to the load state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "colours/Couleurs.h"
#include "label/Etiquette.h"
#include "settings/Reglages.h"
#include "shell/EtatCoquille.h"
#include "shell/EtatDeChargement.h"
#include "suites/Alerte.h"
#include "suites/SuitesHote.h"
#include "tool/EtatOutil.h"

namespace {

// Null and empty are two states: null has no buffer at all, while empty owns one byte for the
// terminator. Hence a null text does not equal \"\".
TEST(Texte, IsNullUntilAssignedAndKeepsEmptyApartFromNull) {
    Texte texte;
    EXPECT_TRUE(texte.EstNul());
    EXPECT_EQ(texte.Chaine(), nullptr);
    EXPECT_EQ(texte.TailleTampon(), 0u);
    EXPECT_FALSE(texte == "");

    ASSERT_TRUE(texte.Assigne(""));
    EXPECT_FALSE(texte.EstNul());
    ASSERT_NE(texte.Chaine(), nullptr);
    EXPECT_STREQ(texte.Chaine(), "");
    EXPECT_EQ(texte.TailleTampon(), 1u);
    EXPECT_TRUE(texte == "");

    // Releasing goes back to null, not to the empty text.
    texte.Libere();
    EXPECT_TRUE(texte.EstNul());
}

TEST(Texte, EachAssignmentLeavesABufferOfTheLengthPlusOne) {
    Texte texte;
    // The lengths go down as well as up, 18, 2, 0 and then 15 bytes, so a buffer kept from a
    // longer text would show. In UTF-8 the last value's two signs take three bytes each: 3 + 3 + 6
    // + 3 = 15, for a buffer of 16.
    for (const char* valeur : {"Customized text 10", "ab", "", "QEV•Zidede…"}) {
        ASSERT_TRUE(texte.Assigne(valeur));
        EXPECT_STREQ(texte.Chaine(), valeur);
        EXPECT_EQ(texte.Longueur(), std::strlen(valeur));
        EXPECT_EQ(texte.TailleTampon(), std::strlen(valeur) + 1);
    }
    // From its own buffer.
    texte.Assigne("abcdef");
    // The source points into the buffer being replaced, so it has to be copied before that buffer
    // is freed.
    texte.Assigne(texte.Vue().substr(2));
    EXPECT_STREQ(texte.Chaine(), "cdef");
}

TEST(Texte, CopiesNeverShareABuffer) {
    Texte original;
    original.Assigne("avant");
    Texte copie = original;
    EXPECT_TRUE(copie == "avant");
    EXPECT_NE(copie.Chaine(), original.Chaine());
    original.Assigne("changé");
    EXPECT_TRUE(copie == "avant");

    Texte nul;
    // Assigning a null text over one that holds \"avant\" must drop the old buffer and not leave
    // an empty text.
    copie = nul;
    EXPECT_TRUE(copie.EstNul());
    EXPECT_TRUE(original == "changé");
}

// The settings are global, so they are reset before each test and again after it; no test depends
// on the one run before.
class ReglagesTest : public ::testing::Test {
protected:
    ReglagesTest() { EtatDeChargement(); }
    ~ReglagesTest() override { EtatDeChargement(); }
};

TEST_F(ReglagesTest, TheArrowheadsTwoPointCountsAreSetTogetherAndHeldToTheTables) {
    ASSERT_TRUE(FixeNbPtsFlecheDefaut(14));
    EXPECT_EQ(reglages.NbPtsFlecheEditDefaut, 14);
    EXPECT_EQ(reglages.NbPtsFlecheDefaut, 14);
    // A refused number leaves both counts at 14, so they cannot drift apart. The limit is
    // inclusive: 20 passes below and 21 does not.
    for (int refuse : {-1, 21, 300}) {
        EXPECT_FALSE(FixeNbPtsFlecheDefaut(refuse)) << refuse;
        EXPECT_EQ(reglages.NbPtsFlecheEditDefaut, 14);
        EXPECT_EQ(reglages.NbPtsFlecheDefaut, 14);
    }
    EXPECT_TRUE(FixeNbPtsFlecheDefaut(20));
    EXPECT_EQ(reglages.NbPtsFlecheDefaut, 20);
}

// The numbers start at 1 and the result points to the setting itself, not to a copy. A number
// outside 1 to 10 gives null, which callers have to check.
TEST_F(ReglagesTest, FreeTextsAreFoundByNumberOneToTen) {
    EXPECT_EQ(TexteLibre(1), &reglages.PtrTexteLibre1);
    EXPECT_EQ(TexteLibre(10), &reglages.PtrTexteLibre10);
    EXPECT_EQ(TexteLibreProv(3), &reglages.PtrTexteLibre3Prov);
    EXPECT_EQ(TexteLibre(0), nullptr);
    EXPECT_EQ(TexteLibre(11), nullptr);
    EXPECT_EQ(TexteLibreProv(-1), nullptr);
}

std::string Repete(std::string_view motif, int fois) {
    std::string texte;
    for (int i = 0; i < fois; ++i) texte += motif;
    return texte;
}

// The limit counts characters, not bytes: 255 clefs of four UTF-8 bytes each make 1020 bytes, and
// the setting must hold them plus the terminator.
TEST_F(ReglagesTest, ANameSettingHolds255CharactersOfAnyLength) {
    struct Cas {
        std::string nom, garde;
    };
    for (const Cas& cas : {Cas{Repete("𝄞", 255), Repete("𝄞", 255)}, Cas{Repete("𝄞", 256), Repete("𝄞", 255)},
                           Cas{std::string(300, 'a'), std::string(255, 'a')}, Cas{"Noto Sans •", "Noto Sans •"}}) {
        SCOPED_TRACE(cas.nom);
        // The result is true when the whole name fitted. With 256 clefs it is false and the last
        // one is dropped whole, not cut between its bytes.
        EXPECT_EQ(CopieNom(reglages.NomPolice, cas.nom), cas.garde == cas.nom);
        EXPECT_EQ(std::string(reglages.NomPolice), cas.garde);
    }
}

TEST_F(ReglagesTest, OnAHostWithoutALogAMendIsOnlyRecorded) {
    // The test has meaning only without a log suite, so this is checked first.
    ASSERT_EQ(hote.Log, nullptr);
    ::testing::internal::CaptureStderr();
    NoteReparation("QEVEtiquette/Zoom holds -1, out of range: 100 is used");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(reglages.Reparations, std::vector<std::string>{"QEVEtiquette/Zoom holds -1, out of range: 100 is used"});
}

TEST_F(ReglagesTest, BuildingThePanelDerivesTheCurrentValuesFromTheDefaults) {
    Reglages& r = reglages;
    r.ZoomDefaut = 150;
    r.EpaisseurDefaut = 0.5f;
    r.NumeroEtiqDefaut = 3;
    r.MargeHorizDefaut = 4;
    r.MargeVertiDefaut = 9;
    r.CorpsDefaut = 14;
    r.PtrTexteAvantDefaut.Assigne("N° ");
    r.PtrTexteApresDefaut.Assigne("");
    // This text and the pole type are given old values on purpose, to show that building the panel
    // clears them instead of keeping them.
    r.PtrAvantTexteApresAuto.Assigne("old");
    r.TypeHampes = 2;

    r.CadenasDefaut = 0;
    ValeursCourantesDepuisDefauts();
    EXPECT_FLOAT_EQ(r.Zoom, 150);
    EXPECT_FLOAT_EQ(r.Epaisseur, 0.5f);
    EXPECT_EQ(r.NumeroEtiq, 3);
    EXPECT_FLOAT_EQ(r.Corps, 14);
    EXPECT_FLOAT_EQ(r.MargeHoriz, 4);
    EXPECT_FLOAT_EQ(r.MargeVerti, 9);  // independent margins
    EXPECT_EQ(r.Cadenas, 0);
    EXPECT_EQ(r.IncrementNbr, 1);
    EXPECT_EQ(r.TypeHampes, 0);
    EXPECT_TRUE(r.PtrTexteAuto == "1");
    EXPECT_TRUE(r.PtrTexteAvant == "N° ");
    // Equal text in separate buffers: editing the current value must not change the default.
    EXPECT_NE(r.PtrTexteAvant.Chaine(), r.PtrTexteAvantDefaut.Chaine());
    EXPECT_TRUE(r.PtrTexteApres == "");
    EXPECT_TRUE(r.PtrAvantTexteApresAuto.EstNul());

    // Closed, the padlock makes the horizontal default, 4, serve for both margins, and the
    // vertical default of 9 is passed over.
    r.CadenasDefaut = 1;
    ValeursCourantesDepuisDefauts();
    EXPECT_FLOAT_EQ(r.MargeVerti, 4);  // the padlock: the vertical margin follows
}

TEST_F(ReglagesTest, DialogsArePlacedAThirdDownAndCentred) {
    // The rectangle is given as top, left, bottom, right, so the screen is 900 high and 1440 wide.
    // The preferences dialog then goes to 610 / 3 = 203 down and 1064 / 2 = 532 across.
    PositionsDialogues({0, 0, 900, 1440});
    EXPECT_EQ(reglages.PosDialPrefs.top, (900 - 290) / 3);
    EXPECT_EQ(reglages.PosDialPrefs.left, (1440 - 376) / 2);
    EXPECT_EQ(reglages.PosDialEditeurArrondi.top, 100);
    EXPECT_EQ(reglages.PosDialCouleurs.left, (1440 - 273) / 2);
    EXPECT_EQ(reglages.PosDialModifTexteLibre.top, (900 - 220) / 3);
    EXPECT_EQ(reglages.PosDialEditeurFleches.left, 470);
    // A screen narrower than the dialog: the top truncated toward zero, the left rounded down.
    PositionsDialogues({0, 0, 500, 497});
    // The two roundings differ once the result is negative: a height of 600 gives -100 / 3, cut to
    // -33 and not -34, while a width of 500 gives -3 / 2, taken down to -2 and not -1.
    EXPECT_EQ(reglages.PosDialEditeurArrondi.top, -33);
    EXPECT_EQ(reglages.PosDialEditeurArrondi.left, -2);
}

// At least one field of each of the six global records is changed first, among them an owned text,
// a character array and a vector, which are emptied in different ways.
TEST_F(ReglagesTest, OneCallPutsEveryRecordBackToItsLoadState) {
    reglages.Epaisseur = 3;
    reglages.PtrTexteLibre4.Assigne("x");
    reglages.NomPolice[0] = 'A';
    reglages.Reparations.push_back("note");
    coquille.CodeAncragePris = true;
    couleurs.ModeCouleurDoc = 2;
    etiquette.PointesMultiplesTerminees = true;
    alerte.AlerteOuverte = 1;
    outil.SurModif = true;
    EtatDeChargement();
    EXPECT_EQ(reglages.Epaisseur, 0);
    EXPECT_TRUE(reglages.PtrTexteLibre4.EstNul());
    EXPECT_EQ(reglages.NomPolice[0], '\0');
    EXPECT_TRUE(reglages.Reparations.empty());
    EXPECT_FALSE(coquille.CodeAncragePris);
    EXPECT_EQ(couleurs.ModeCouleurDoc, 0);
    EXPECT_FALSE(etiquette.PointesMultiplesTerminees);
    EXPECT_EQ(alerte.AlerteOuverte, 0);
    EXPECT_FALSE(outil.SurModif);
}

}  // namespace
