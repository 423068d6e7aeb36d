/*
 * Checks how a label's text is numbered, written, measured and placed. The first part gives
 * ValeurAutoSuivante plain values; the rest works on a real text frame in a host document. Those
 * tests fill the shared `reglages` and `etiquette`, call ParametresTexte to write the content and
 * its features, then MettreTexteEnPlace to set the label size and move the text's anchor, and read
 * the result back through the host's suites. The order matters because the size comes from the
 * bounds of the text already written. AfficheProchainTexteAuto closes the cycle: it advances the
 * stored value and leaves the finished frame's content alone.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "EtiquetteTestSupport.h"
#include "colours/Couleurs.h"
#include "host/TextSuites.h"
#include "label/Formes.h"
#include "label/RezedudeviTexte.h"
#include "label/RezedudeviTraces.h"
#include "label/Utilitaires.h"
#include "suites/Alerte.h"

namespace zidede::testing {
namespace {

// Twelve gives a baseline shift of exactly -4 wherever the rule is a third of the size downwards.
constexpr float kCorps = 12;
constexpr float kLargeur = 30;  // the label width the placement cases measure to
constexpr float kHauteur = 16;  // and its height without Cadenas
constexpr float kTolerance = 1e-3f;
// Computed when the program starts, as are the constants and case tables below that use it. They
// are initialised in the order they are written, so this one must stay above them.
const float kRacine3 = std::sqrt(3.0f);

// A case's name for the test's own.
template <typename Cas>
std::string NomDuCas(const ::testing::TestParamInfo<Cas>& cas) {
    // GoogleTest builds the test's name from this, so a case's `nom` must be unique within its
    // table and hold only letters, digits and underscores.
    return cas.param.nom;
}

// ---------------------------------------------------------------------------------------------
// The automatic sequence.

struct CasSuite {
    // The value is text, not a number: it may be empty, hold letters or punctuation, or have more
    // digits than 32 bits can carry.
    const char* valeur;
    std::int32_t increment;
    std::optional<std::string> suivante;  // none: refused
};

// GoogleTest finds this overload by argument type and prints it when a case fails. These cases
// have no name of their own, so a line such as "Az" + 2 is what identifies them.
void PrintTo(const CasSuite& cas, std::ostream* os) { *os << '"' << cas.valeur << "\" + " << cas.increment; }

// Built without the document fixture: the result of ValeurAutoSuivante is checked from its
// arguments alone.
class TexteSuite : public ::testing::TestWithParam<CasSuite> {};

TEST_P(TexteSuite, AdvancesByTheIncrement) {
    const CasSuite& cas = GetParam();
    // The marker shows that a refusal leaves the output string as it was. Without it, a function
    // that returned false but had already written a partial result would pass.
    std::string suivante = "untouched";
    const bool avance = ValeurAutoSuivante(cas.valeur, cas.increment, &suivante);
    EXPECT_EQ(avance, cas.suivante.has_value());
    EXPECT_EQ(suivante, cas.suivante.value_or("untouched"));
}

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// The sum must lie between 0 and 2147483647, whatever the size of the value typed. For example
// 4294967295 - 2147483648 gives 2147483647 and is accepted, while one more gives 2147483648 and is
// refused. An empty value counts as 0, and leading zeros are lost: "007" becomes "8".
INSTANTIATE_TEST_SUITE_P(TexteNombres, TexteSuite,
                         ::testing::Values(CasSuite{"9", 1, "10"}, CasSuite{"2147483646", 1, "2147483647"},
                                           CasSuite{"2147483647", 1, std::nullopt}, CasSuite{"", 1, "1"},
                                           CasSuite{"007", 1, "8"}, CasSuite{"0", kMax32, "2147483647"},
                                           CasSuite{"1", kMax32, std::nullopt}, CasSuite{"5", -5, "0"},
                                           CasSuite{"5", -6, std::nullopt},
                                           // Values typed past the 32-bit range are read exactly, never wrapped.
                                           CasSuite{"4294967295", kMin32, "2147483647"},
                                           CasSuite{"4294967296", kMin32, std::nullopt},
                                           CasSuite{"99999999999999999999999", -1, std::nullopt}));

// Letters count without a zero digit: "z" is 26 and is followed by "aa", which is 27. So "zz" is
// 26 × 26 + 26 = 702, and adding 27 gives 729 = 1 × 676 + 2 × 26 + 1, written "aba". Each position
// keeps its own case, and a letter added in front takes the case of the one it precedes, as in
// "Zz" to "AAa". An increment of 0 is accepted, a negative one is refused.
INSTANTIATE_TEST_SUITE_P(TexteLettres, TexteSuite,
                         ::testing::Values(CasSuite{"a", 1, "b"}, CasSuite{"y", 1, "z"}, CasSuite{"z", 1, "aa"},
                                           CasSuite{"Aa", 2, "Ac"}, CasSuite{"Ac", 2, "Ae"}, CasSuite{"Ay", 1, "Az"},
                                           CasSuite{"Ay", 2, "Ba"}, CasSuite{"Zz", 1, "AAa"}, CasSuite{"aAz", 1, "aBa"},
                                           CasSuite{"azz", 1, "baa"}, CasSuite{"z", 26, "az"}, CasSuite{"zz", 1, "aaa"},
                                           CasSuite{"zz", 27, "aba"}, CasSuite{"b", 0, "b"},
                                           CasSuite{"b", -1, std::nullopt}));

// Characters other than letters stay in place; the carry passes over them.
INSTANTIATE_TEST_SUITE_P(TexteAutresCaracteres, TexteSuite,
                         ::testing::Values(CasSuite{"A-z", 1, "B-a"}, CasSuite{"-z", 1, "-aa"}, CasSuite{"B2", 1, "C2"},
                                           CasSuite{"\xC3\xA9t\xC3\xA9", 1, "\xC3\xA9u\xC3\xA9"},
                                           CasSuite{"-", 1, std::nullopt}, CasSuite{"\xC3\xA9", 1, std::nullopt}));

// ---------------------------------------------------------------------------------------------
// The label's text in a document.

class TexteTest : public EtiquetteTest {
protected:
    // The base fixture goes first, since the settings and the document used here come from it. The
    // values then describe the plainest label: no shape, no tie, no margins and no offsets, so a
    // test has to set just what it is about. The text frame is made at (0, 0), which is where
    // tests expect an anchor that nothing has moved.
    void SetUp() override {
        EtiquetteTest::SetUp();
        reglages.Corps = kCorps;
        reglages.TypeHampes = kHampesNormales;
        reglages.NumeroEtiq = kSansForme;
        reglages.Cadenas = 0;
        reglages.MargeHoriz = reglages.MargeVerti = 0;
        reglages.LongueurAttache = 0;
        reglages.DecalageHorizTexteEtiquette = reglages.DecalageVertiTexteEtiquette = 0;
        reglages.NumeroPolice = reglages.KPOLICE = 0;
        reglages.FlagAuto = 1;
        reglages.PtrTexteAuto.Assigne("1");
        etiquette.AHTexte = NouveauTexte({0, 0});
    }

    // A new empty point text on top of the current layer.
    host::ArtHandle NouveauTexte(host::RealPoint ancre) {
        // The checks are EXPECT and not ASSERT because the function returns a value, and ASSERT
        // can only leave a void function. If the host fails, the handle returned may be null.
        host::LayerHandle calque = nullptr;
        host::ArtHandle haut = nullptr, texte = nullptr;
        EXPECT_EQ(hote.Layer->GetCurrentLayer(&calque), host::kNoErr);
        EXPECT_EQ(hote.Art->GetFirstArtOfLayer(calque, &haut), host::kNoErr);
        EXPECT_EQ(
            hote.TextFrame->NewPointText(host::PaintOrder::InsideOnTop, haut, host::kHorizontalText, ancre, &texte),
            host::kNoErr);
        return texte;
    }

    // Pole 0 of the label through `points`.
    void Hampe(const std::vector<host::RealPoint>& points) {
        // The new path replaces the handle of pole 0, and its size is set before the segments are
        // written from index 0. An ASSERT that fails here leaves this helper only; the calling
        // test goes on.
        etiquette.AHHampe[0] = NouveauChemin();
        etiquette.NombrePointesMultiples = 1;
        std::vector<host::PathSegment> segments;
        for (const host::RealPoint& p : points) segments.push_back(Sommet(p));
        ASSERT_EQ(hote.Path->SetPathSegmentCount(etiquette.AHHampe[0], static_cast<std::int32_t>(segments.size())),
                  host::kNoErr);
        ASSERT_EQ(hote.Path->SetPathSegments(etiquette.AHHampe[0], 0, static_cast<std::int32_t>(segments.size()),
                                             segments.data()),
                  host::kNoErr);
    }

    static std::string Contenu(host::ArtHandle texte) {
        host::TextRange plage;
        EXPECT_EQ(hote.TextRange->GetTextRange(texte, &plage), host::kNoErr);
        // The buffer holds 255 bytes and the final zero, enough for the short texts of these
        // cases. It starts zeroed, so a failed read gives an empty string.
        char contenu[256] = {};
        EXPECT_EQ(hote.TextRange->GetContents(plage, contenu, sizeof contenu), host::kNoErr);
        return contenu;
    }
    static host::CharFeatures Caracteres(host::ArtHandle texte) {
        host::TextRange plage;
        EXPECT_EQ(hote.TextRange->GetTextRange(texte, &plage), host::kNoErr);
        host::CharFeatures caracteres;
        EXPECT_EQ(hote.TextRange->GetCharFeatures(plage, &caracteres), host::kNoErr);
        return caracteres;
    }
    static host::RealPoint Ancre(host::ArtHandle texte) {
        host::RealPoint ancre;
        EXPECT_EQ(hote.TextFrame->GetTextAnchor(texte, &ancre), host::kNoErr);
        return ancre;
    }
    static host::RealRect Bornes(host::ArtHandle texte) {
        host::RealRect bornes;
        EXPECT_EQ(hote.Art->GetArtBounds(texte, &bornes), host::kNoErr);
        // Vertical coordinates grow upwards, so callers take the height as top minus bottom.
        return bornes;
    }
    // Margins that make the text's label kLargeur × kHauteur, from the host's own measure.
    void MargesPourTaille() {
        // Call it after ParametresTexte, because the bounds depend on the content, font and size
        // already written. The width is the text's plus two margins, so a text 6 wide needs (30 -
        // 6) / 2 = 12 on each side. The expected positions can then use 30 and 16 whatever the
        // font measures.
        const host::RealRect bornes = Bornes(etiquette.AHTexte);
        reglages.MargeHoriz = (kLargeur - (bornes.right - bornes.left)) / 2;
        reglages.MargeVerti = (kHauteur - (bornes.top - bornes.bottom)) / 2;
        ASSERT_GT(reglages.MargeHoriz, 0);
        ASSERT_GT(reglages.MargeVerti, 0);
    }
};

// A null text and an empty one are separate cases here: null leaves the setting released, ""
// assigns an empty string. Both must add nothing to the label.
struct CasContenu {
    const char* nom;
    bool automatique;
    const char* avant;  // null: never set
    const char* valeur;
    const char* apres;
    const char* libre;
    const char* attendu;
};

// The parameter comes through WithParamInterface because TexteTest already derives from the
// GoogleTest base class; TestWithParam would bring in a second one.
class TexteContenu : public TexteTest, public ::testing::WithParamInterface<CasContenu> {};

TEST_P(TexteContenu, ReplacesTheWholeText) {
    const CasContenu& cas = GetParam();
    host::TextRange plage;
    ASSERT_EQ(hote.TextRange->GetTextRange(etiquette.AHTexte, &plage), host::kNoErr);
    // The frame starts with other words, so a write that added to the content instead of replacing
    // it would show.
    ASSERT_EQ(hote.TextRange->InsertAfter(plage, "old text"), host::kNoErr);
    reglages.FlagAuto = cas.automatique;
    const auto fixe = [](Texte& texte, const char* valeur) {
        if (valeur != nullptr) texte.Assigne(valeur);
    };
    // All four texts are released first, so that a null in the case really means a text never set
    // and not the "1" left by SetUp.
    for (Texte* texte :
         {&reglages.PtrTexteAvant, &reglages.PtrTexteAuto, &reglages.PtrTexteApres, &reglages.PtrTexteLibre})
        texte->Libere();
    fixe(reglages.PtrTexteAvant, cas.avant);
    fixe(reglages.PtrTexteAuto, cas.valeur);
    fixe(reglages.PtrTexteApres, cas.apres);
    fixe(reglages.PtrTexteLibre, cas.libre);

    ASSERT_EQ(ParametresTexte(), host::kNoErr);
    EXPECT_EQ(Contenu(etiquette.AHTexte), cas.attendu);
    // In automatic mode the joined text is also kept in the settings: "N° ", "12" and " bis" give
    // "N° 12 bis" both in the frame and in PtrAvantTexteApresAuto.
    if (cas.automatique) {
        EXPECT_TRUE(reglages.PtrAvantTexteApresAuto == cas.attendu);
    }
}

// The free text replaces the three automatic parts entirely, and a free text that is null empties
// the frame instead of leaving the old words.
INSTANTIATE_TEST_SUITE_P(TexteCas, TexteContenu,
                         ::testing::Values(CasContenu{"BeforeAndAfter", true, "N\xC2\xB0 ", "12", " bis", "free",
                                                      "N\xC2\xB0 12 bis"},
                                           CasContenu{"EmptyBeforeAndAfter", true, "", "7", "", "free", "7"},
                                           CasContenu{"NoBefore", true, nullptr, "b", ")", nullptr, "b)"},
                                           CasContenu{"OnlyBefore", true, "No ", "", nullptr, nullptr, "No "},
                                           CasContenu{"FreeText", false, "N ", "3", " x", "Hello", "Hello"},
                                           CasContenu{"NoFreeText", false, "N ", "3", nullptr, nullptr, ""}),
                         NomDuCas<CasContenu>);

TEST_F(TexteTest, WritesTheCharacterAndParagraphFeatures) {
    std::int32_t polices = 0;
    ASSERT_EQ(hote.FontList->CountFonts(&polices), host::kNoErr);
    // The font used is entry NumeroPolice + KPOLICE = 1 + 1 = 2, counted from 0, so the list must
    // have at least three.
    ASSERT_GE(polices, 3);
    reglages.NumeroPolice = 1;
    reglages.KPOLICE = 1;
    reglages.Corps = 20;
    reglages.CadenasCouleur = 0;
    couleurs.ModeCouleurDoc = 0;
    reglages.RVBTexte = 1;
    reglages.RougeGrisTexte = 255;
    reglages.VertTexte = 0;
    reglages.BleuTexte = 51;
    ASSERT_EQ(ParametresTexte(), host::kNoErr);

    const host::CharFeatures caracteres = Caracteres(etiquette.AHTexte);
    EXPECT_EQ(caracteres.font, 2);
    EXPECT_FLOAT_EQ(caracteres.size, 20);
    EXPECT_FLOAT_EQ(caracteres.tracking, 0);
    // The shift is a third of the size, downwards: -20 / 3, about -6.67.
    EXPECT_NEAR(caracteres.baselineShift, -20.0f / 3, 1e-5f);
    EXPECT_TRUE(caracteres.fillPaint);
    EXPECT_EQ(caracteres.fill.kind, host::ColourKind::Rgb);
    EXPECT_FLOAT_EQ(caracteres.fill.red, 1);
    EXPECT_FLOAT_EQ(caracteres.fill.blue, 0.2f);
    // The components are stored from 0 to 255 and written from 0 to 1, so 51 becomes 51 / 255 =
    // 0.2. The fill in the document must also match, component by component, what
    // TrouveCouleurTexte returns for the same settings.
    const host::Colour couleur = TrouveCouleurTexte();
    EXPECT_EQ(caracteres.fill.kind, couleur.kind);
    EXPECT_FLOAT_EQ(caracteres.fill.red, couleur.red);
    EXPECT_FLOAT_EQ(caracteres.fill.green, couleur.green);
    EXPECT_FLOAT_EQ(caracteres.fill.blue, couleur.blue);
    EXPECT_FLOAT_EQ(caracteres.fill.gray, couleur.gray);

    host::TextRange plage;
    ASSERT_EQ(hote.TextRange->GetTextRange(etiquette.AHTexte, &plage), host::kNoErr);
    host::ParaFeatures paragraphe;
    ASSERT_EQ(hote.TextRange->GetParaFeatures(plage, &paragraphe), host::kNoErr);
    EXPECT_EQ(paragraphe.justification, host::kJustifyCentre);
    EXPECT_TRUE(paragraphe.autoLeading);
    EXPECT_FLOAT_EQ(paragraphe.startIndent, 0);
    EXPECT_FLOAT_EQ(paragraphe.firstLineIndent, 0);
}

TEST_F(TexteTest, AFontEntryTheListLacksKeepsTheFontAndWritesTheRest) {
    std::int32_t polices = 0;
    ASSERT_EQ(hote.FontList->CountFonts(&polices), host::kNoErr);
    const std::int32_t avant = Caracteres(etiquette.AHTexte).font;
    // The three sums fall outside the list in different ways: the first index past its end, a
    // negative index, and a sum too large for 32 bits. In each case the call still succeeds, the
    // font stays, and the size and content are written.
    for (const auto& [numero, decalage] :
         {std::pair{polices, 0}, std::pair{0, -1}, std::pair{std::numeric_limits<std::int32_t>::max(), 1}}) {
        reglages.NumeroPolice = numero;
        reglages.KPOLICE = decalage;
        reglages.Corps = 9;
        ASSERT_EQ(ParametresTexte(), host::kNoErr) << numero << " + " << decalage;
        EXPECT_EQ(Caracteres(etiquette.AHTexte).font, avant);
        EXPECT_FLOAT_EQ(Caracteres(etiquette.AHTexte).size, 9);
        EXPECT_EQ(Contenu(etiquette.AHTexte), "1");
    }
}

struct CasDecalage {
    std::int32_t forme;
    Drapeau cadenas;
    float attendu;  // for kCorps
};

class TexteDecalageBase : public TexteTest, public ::testing::WithParamInterface<CasDecalage> {};

TEST_P(TexteDecalageBase, SitsLowerInTheEquilateralTriangle) {
    // The lower position needs both the trapezoid and Cadenas: -1 - 0.508333 × 12 is about -7.1,
    // against -4 for the others. The trapezoid without Cadenas and the rectangle with it show that
    // neither is enough alone.
    reglages.NumeroEtiq = GetParam().forme;
    reglages.Cadenas = GetParam().cadenas;
    ASSERT_EQ(ParametresTexte(), host::kNoErr);
    EXPECT_NEAR(Caracteres(etiquette.AHTexte).baselineShift, GetParam().attendu, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(TexteFormes, TexteDecalageBase,
                         ::testing::Values(CasDecalage{kFormeTrapeze, 1, -1 - 0.508333f * kCorps},
                                           CasDecalage{kFormeTrapeze, 0, -kCorps / 3},
                                           CasDecalage{kFormeRectangle, 1, -kCorps / 3},
                                           CasDecalage{kSansForme, 0, -kCorps / 3}));

TEST_F(TexteTest, ADeadTextDoesNothing) {
    // Two kinds of dead text: first a handle whose art has been disposed of but which is not null,
    // then a null handle. The order is fixed, since the disposal needs the live handle.
    for (const bool dispose : {true, false}) {
        if (dispose) {
            ASSERT_EQ(hote.Art->DisposeArt(etiquette.AHTexte), host::kNoErr);
        } else {
            etiquette.AHTexte = nullptr;
        }
        // The sizes 7 and 8 are markers: a call that measured the missing text, or reset the size
        // to 0, would change them. The calls report success, and no joined text is stored.
        etiquette.LongueurEtiquette = 7;
        etiquette.HauteurEtiquette = 8;
        EXPECT_EQ(ParametresTexte(), host::kNoErr);
        EXPECT_EQ(MettreTexteEnPlace(), host::kNoErr);
        EXPECT_EQ(TraceTexte(true), host::kNoErr);
        EXPECT_FLOAT_EQ(etiquette.LongueurEtiquette, 7);
        EXPECT_FLOAT_EQ(etiquette.HauteurEtiquette, 8);
        EXPECT_TRUE(reglages.PtrAvantTexteApresAuto.EstNul());
    }
}

TEST_F(TexteTest, TheLabelSizeIsTheTextsBoundsWithTheMargins) {
    reglages.PtrTexteAuto.Assigne("Label 12");
    ASSERT_EQ(ParametresTexte(), host::kNoErr);
    const host::RealRect bornes = Bornes(etiquette.AHTexte);
    const float largeur = bornes.right - bornes.left, hauteur = bornes.top - bornes.bottom;
    // The minimum sizes make sure the text was really laid out; with empty bounds the sums below
    // would only test the margins.
    ASSERT_GT(largeur, 20);
    ASSERT_GT(hauteur, 5);
    reglages.MargeHoriz = 5;
    reglages.MargeVerti = 3;
    for (const bool cadenas : {false, true}) {
        reglages.Cadenas = cadenas ? 1 : 0;
        ASSERT_EQ(MettreTexteEnPlace(), host::kNoErr);
        EXPECT_NEAR(etiquette.LongueurEtiquette, largeur + 10, kTolerance);
        // Each margin counts twice: the width gains 2 × 5 and the height 2 × 3. With Cadenas the
        // height takes the width's value and the text's own height no longer matters.
        EXPECT_NEAR(etiquette.HauteurEtiquette, cadenas ? largeur + 10 : hauteur + 6, kTolerance);
    }
}

TEST_F(TexteTest, WithoutAnAttachPointTheSizeIsSetAndTheTextStays) {
    // Without pole 0 there is no point to place the text against, but the size is still needed and
    // is set: the text's width plus 2 × 4. The anchor stays where the frame was made.
    etiquette.AHHampe[0] = nullptr;
    reglages.MargeHoriz = 4;
    ASSERT_EQ(TraceTexte(true), host::kNoErr);
    const host::RealRect bornes = Bornes(etiquette.AHTexte);
    EXPECT_NEAR(etiquette.LongueurEtiquette, bornes.right - bornes.left + 8, kTolerance);
    ExpectPoint(Ancre(etiquette.AHTexte), {0, 0});
}

// ---------------------------------------------------------------------------------------------
// The text's place in a label of kLargeur × kHauteur (kLargeur × kLargeur with Cadenas) with the
// offsets kDh and kDv; pole 0 runs from its tip (0, 0) through B = (A.x, 0) to A.

constexpr float kDh = 2;
// Both offsets are non-zero and they differ, so swapped axes or a wrong sign show up in the
// expected positions.
constexpr float kDv = 1;

struct CasPlace {
    const char* nom;
    std::int32_t forme;
    Drapeau cadenas;
    float attache;
    bool orientation;
    float angle;  // of pole 0
    host::RealPoint A;
    host::RealPoint attendu;
};

class TextePlace : public TexteTest, public ::testing::WithParamInterface<CasPlace> {
protected:
    // The text is written first, then the margins are fitted to its measure, and the case's shape
    // and offsets come last. With Cadenas the height becomes the width, 30, so the vertical margin
    // fitted for 16 has no effect on it.
    void Verifie(std::int32_t hampes) {
        const CasPlace& cas = GetParam();
        ASSERT_EQ(ParametresTexte(), host::kNoErr);
        MargesPourTaille();
        reglages.TypeHampes = hampes;
        reglages.NumeroEtiq = cas.forme;
        reglages.Cadenas = cas.cadenas;
        reglages.LongueurAttache = cas.attache;
        reglages.DecalageHorizTexteEtiquette = kDh;
        reglages.DecalageVertiTexteEtiquette = kDv;
        etiquette.FlagOrientation = cas.orientation;
        etiquette.AngleHampe[0] = cas.angle;
        etiquette.Clic[0] = {0, 0};
        Hampe({{0, 0}, {cas.A.x, 0}, cas.A});
        // The text starts elsewhere; a second call finds it in place.
        ASSERT_EQ(hote.Transform->TransformArt(etiquette.AHTexte, Translation(3, -4), 0), host::kNoErr);
        // The second pass must give the same anchor and size. A move computed from anything but
        // the text's present position would shift it again.
        for (int passe = 0; passe < 2; ++passe) {
            ASSERT_EQ(MettreTexteEnPlace(), host::kNoErr);
            EXPECT_NEAR(etiquette.LongueurEtiquette, kLargeur, kTolerance);
            EXPECT_NEAR(etiquette.HauteurEtiquette, cas.cadenas ? kLargeur : kHauteur, kTolerance);
            ExpectPoint(Ancre(etiquette.AHTexte), cas.attendu, kTolerance);
        }
    }
};

// A suite runs its test on each parameter it is given, so each pole type has its own class. With a
// single class, every table would also run under the other two types, where its expected positions
// do not hold.
class TextePlaceNormale : public TextePlace {};
class TextePlaceHorizontale : public TextePlace {};
class TextePlaceVerticale : public TextePlace {};

TEST_P(TextePlaceNormale, MovesTheAnchorToItsTarget) { Verifie(kHampesNormales); }
TEST_P(TextePlaceHorizontale, MovesTheAnchorToItsTarget) { Verifie(kHampesHorizontales); }
TEST_P(TextePlaceVerticale, MovesTheAnchorToItsTarget) { Verifie(kHampesVerticales); }

// k of the trapezoid of 30 × 16: 15 - 16 / (2√3).
const float kTrapeze = 15 - 8 / kRacine3;
// The equilateral triangle of side 30: a quarter of its side times √3.
const float kTriangle = 30 * kRacine3 / 4;

// The text goes half a width beyond A = (-60, 5) in the pole's direction, then the offset: -60 -
// 15 - 2 = -77, and 5 + 1 = 6 upwards. With a tie of 0 or less the half width turns back but the
// offset keeps its sign: -60 + 15 - 2 = -47. The trapezoid uses k, about 10.38, instead of 15, and
// the triangle a quarter of its side: -60 - 7.5 - 2 = -69.5.
const CasPlace kPlacesNormales[] = {
    {"Rectangle", kFormeRectangle, 0, 10, false, 180, {-60, 5}, {-77, 6}},
    {"RectangleRightwards", kFormeRectangle, 0, 10, false, 0, {60, 5}, {77, 6}},
    {"RectangleNegativeTie", kFormeRectangle, 0, -10, false, 180, {-60, 5}, {-47, 6}},
    {"EllipseZeroTie", kFormeEllipse, 0, 0, false, 180, {-60, 5}, {-47, 6}},
    {"Trapezoid", kFormeTrapeze, 0, 10, false, 180, {-60, 5}, {-60 - kTrapeze - 2, 6}},
    {"Triangle", kFormeTrapeze, 1, 10, false, 180, {-60, 5}, {-69.5f, 6}},
    {"NoShapeNegativeTie", kSansForme, 0, -10, false, 180, {-60, 5}, {-47, 6}},
};
INSTANTIATE_TEST_SUITE_P(Texte, TextePlaceNormale, ::testing::ValuesIn(kPlacesNormales), NomDuCas<CasPlace>);

// Here the half height counts: 50 + 8 + 1 = 59 above A, and -50 - 8 + 1 = -57 below it, the
// vertical offset staying upwards in both. The triangle rises by about 12.99 instead of 8. Without
// a shape, a positive tie adds the full height, 50 + 16 + 1 = 67, a zero tie half of it, and a
// negative tie puts the text beside A: 100 + 15 - 2 = 113.
const CasPlace kPlacesHorizontales[] = {
    {"RectangleSpineUp", kFormeRectangle, 0, 10, false, 0, {100, 50}, {98, 59}},
    {"RectangleSpineDown", kFormeRectangle, 0, 10, false, 0, {100, -50}, {102, -57}},
    {"TrapezoidSpineUp", kFormeTrapeze, 0, -10, true, 0, {100, 50}, {98, 59}},
    {"TriangleFlagSet", kFormeTrapeze, 1, 10, true, 0, {100, 50}, {98, 50 + kTriangle + 1}},
    {"TriangleNegativeTie", kFormeTrapeze, 1, -10, false, 0, {100, 50}, {102, 50 + kTriangle + 1}},
    {"NoShapePositiveTie", kSansForme, 0, 10, false, 0, {100, 50}, {98, 67}},
    {"NoShapeZeroTie", kSansForme, 0, 0, false, 0, {100, 50}, {102, 59}},
    {"NoShapeNegativeTie", kSansForme, 0, -10, false, 180, {100, 50}, {113, 51}},
};
INSTANTIATE_TEST_SUITE_P(Texte, TextePlaceHorizontale, ::testing::ValuesIn(kPlacesHorizontales), NomDuCas<CasPlace>);

// With a positive tie and a shape, the orientation flag picks the side: set, 100 - 15 - 2 = 83;
// clear, 100 + 15 + 2 = 117. Without a shape and with a zero tie, the flag is set in both cases,
// yet the text goes away from the tip at (0, 0): to 117 for a pole ending at 100, to -117 for one
// ending at -100.
const CasPlace kPlacesVerticales[] = {
    {"RectangleFlagSet", kFormeRectangle, 0, 10, true, 0, {100, 50}, {83, 51}},
    {"EllipseFlagClear", kFormeEllipse, 0, 10, false, 0, {100, 50}, {117, 51}},
    // A tie of 0 or less turns the shape over (TraceEtiquette); the text follows it.
    {"CustomisedNegativeTie", kFormeEditable, 0, -10, true, 0, {100, 50}, {113, 51}},
    {"TrapezoidFlagSet", kFormeTrapeze, 0, 10, true, 0, {100, 50}, {100 - kTrapeze - 2, 51}},
    {"TrapezoidNegativeTie", kFormeTrapeze, 0, -10, true, 0, {100, 50}, {100 + kTrapeze - 2, 51}},
    {"TriangleFlagSet", kFormeTrapeze, 1, 10, true, 0, {100, 50}, {90.5f, 51}},
    {"NoShapeZeroTieTipOnTheLeft", kSansForme, 0, 0, true, 0, {100, 50}, {117, 51}},
    {"NoShapeZeroTieTipOnTheRight", kSansForme, 0, 0, true, 0, {-100, 50}, {-117, 51}},
    {"NoShapeNegativeTie", kSansForme, 0, -10, true, 180, {100, 50}, {113, 51}},
};
INSTANTIATE_TEST_SUITE_P(Texte, TextePlaceVerticale, ::testing::ValuesIn(kPlacesVerticales), NomDuCas<CasPlace>);

TEST_F(TexteTest, WithoutShapeOrTieTheTextGoesBeyondThePoleByTheMargin) {
    ASSERT_EQ(ParametresTexte(), host::kNoErr);
    MargesPourTaille();
    reglages.NumeroEtiq = kSansForme;
    reglages.LongueurAttache = 0;
    reglages.DecalageHorizTexteEtiquette = 2;
    reglages.DecalageVertiTexteEtiquette = 1;
    // The click point, angle, length and path all describe the same pole, from (10, 20) straight
    // up to (10, 70). The horizontal margin is laid along the pole, so here it moves the text
    // upwards: the anchor is at 20 + 50 + margin + 1, and only the offset 2 acts sideways.
    etiquette.Clic[0] = {10, 20};
    etiquette.AngleHampe[0] = 90;
    etiquette.LongueurHampe[0] = 50;
    Hampe({{10, 20}, {10, 70}});
    ASSERT_EQ(MettreTexteEnPlace(), host::kNoErr);
    ExpectPoint(Ancre(etiquette.AHTexte), {10 + 2, 20 + 50 + reglages.MargeHoriz + 1}, kTolerance);
}

// With a tie of 0 or less the triangle turns over to the other side of A, and the text with it
// (it used to stay where it was made, at the page's origin).
TEST_F(TexteTest, AnEquilateralTriangleOnVerticalPolesWithoutTieTakesItsText) {
    ASSERT_EQ(ParametresTexte(), host::kNoErr);
    reglages.TypeHampes = kHampesVerticales;
    reglages.NumeroEtiq = kFormeTrapeze;
    reglages.Cadenas = 1;
    Hampe({{0, 0}, {100, 0}, {100, 50}});
    for (const float attache : {0.0f, -10.0f}) {
        reglages.LongueurAttache = attache;
        ASSERT_EQ(MettreTexteEnPlace(), host::kNoErr);
        EXPECT_GT(etiquette.LongueurEtiquette, 0);
        EXPECT_FLOAT_EQ(etiquette.HauteurEtiquette, etiquette.LongueurEtiquette);
        // The margins are 0 here, so the side is the text's own width; the expected place is taken
        // from the size just set, a quarter of the side to the left of A = (100, 50). A tie of 0
        // and one of -10 must give the same place.
        const float quart = etiquette.LongueurEtiquette / 4;
        ExpectPoint(Ancre(etiquette.AHTexte),
                    {100 - quart + reglages.DecalageHorizTexteEtiquette, 50 + reglages.DecalageVertiTexteEtiquette},
                    kTolerance);
    }
}

// ---------------------------------------------------------------------------------------------
// The advance after a finished label.

TEST_F(TexteTest, TheNextValueReplacesTheAutomaticValue) {
    reglages.IncrementNbr = 2;
    reglages.PtrTexteAuto.Assigne("Aa");
    ASSERT_EQ(AfficheProchainTexteAuto(true), host::kNoErr);
    EXPECT_TRUE(reglages.PtrTexteAuto == "Ac");
    // NombreAuto tells which kind of value was advanced: 0 after letters, 1 after a number. The
    // two runs of letters show that each call starts from the value the last one stored.
    EXPECT_EQ(reglages.NombreAuto, 0);
    ASSERT_EQ(AfficheProchainTexteAuto(true), host::kNoErr);
    EXPECT_TRUE(reglages.PtrTexteAuto == "Ae");

    reglages.IncrementNbr = 1;
    reglages.PtrTexteAuto.Assigne("9");
    ASSERT_EQ(AfficheProchainTexteAuto(true), host::kNoErr);
    EXPECT_TRUE(reglages.PtrTexteAuto == "10");
    EXPECT_EQ(reglages.NombreAuto, 1);
    EXPECT_TRUE(host_->Recorded().alerts.empty());
}

TEST_F(TexteTest, ANumberPastTheLargestAlertsAndStays) {
    reglages.IncrementNbr = 1;
    reglages.PtrTexteAuto.Assigne("2147483647");
    // The refused advance is reported to the user and not to the caller: the call returns no
    // error, the value stays at 2147483647, and exactly one alert is recorded. AlerteOuverte is 0
    // again afterwards.
    ASSERT_EQ(AfficheProchainTexteAuto(true), host::kNoErr);
    EXPECT_TRUE(reglages.PtrTexteAuto == "2147483647");
    EXPECT_EQ(reglages.NombreAuto, 1);
    const auto& journal = host_->Recorded();
    ASSERT_EQ(journal.alerts.size(), 1u);
    EXPECT_EQ(journal.alerts[0].kind, host::kErrorAlert);
    EXPECT_EQ(journal.alerts[0].text, kAlerteNombreTropGrand);
    EXPECT_EQ(alerte.AlerteOuverte, 0);
}

TEST_F(TexteTest, LettersThatCannotAdvanceStayWithoutAlert) {
    reglages.IncrementNbr = 1;
    // A value without a letter or digit has nothing to advance. Unlike the number past the limit,
    // it is kept in silence.
    reglages.PtrTexteAuto.Assigne("--");
    ASSERT_EQ(AfficheProchainTexteAuto(true), host::kNoErr);
    EXPECT_TRUE(reglages.PtrTexteAuto == "--");
    EXPECT_TRUE(host_->Recorded().alerts.empty());
}

TEST_F(TexteTest, TheAdvancePlacesTheTextUnlessItWasMovedByHand) {
    reglages.IncrementNbr = 1;
    ASSERT_EQ(ParametresTexte(), host::kNoErr);
    MargesPourTaille();
    reglages.NumeroEtiq = kFormeRectangle;
    reglages.LongueurAttache = 10;
    etiquette.AngleHampe[0] = 180;
    Hampe({{0, 5}, {-50, 5}, {-60, 5}});

    // Passing true stands for a text moved by hand: the value advances but the anchor stays at (0,
    // 0). With false the text is also placed, at -60 - 15 = -75, since the offsets are 0.
    ASSERT_EQ(AfficheProchainTexteAuto(true), host::kNoErr);
    ExpectPoint(Ancre(etiquette.AHTexte), {0, 0});
    ASSERT_EQ(AfficheProchainTexteAuto(false), host::kNoErr);
    ExpectPoint(Ancre(etiquette.AHTexte), {-75, 5}, kTolerance);
    // The finished label keeps its text; the value is the next label's.
    EXPECT_EQ(Contenu(etiquette.AHTexte), "1");
    // Both calls advanced the value, from 1 to 2 and then 3, whether or not the text was placed.
    EXPECT_TRUE(reglages.PtrTexteAuto == "3");
}

}  // namespace
}  // namespace zidede::testing
