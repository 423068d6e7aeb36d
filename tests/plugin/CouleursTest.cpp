// The colour model: screen colours, host colours, the three label styles in both document
// models, the text colour under the padlock, and the reaction to a change of model. The styles
// are also handed to a host document and read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "EtiquetteTestSupport.h"
#include "colours/Couleurs.h"
#include "host/DocumentSuite.h"
#include "settings/Reglages.h"
#include "shell/EtatDeChargement.h"

namespace {

using host::ColourKind;

// The 16-bit type is needed where both models stand in one braced list of a range-for: the
// language deduces a single element type, so kModeRVB and kModeCMJN have to agree.
constexpr std::int16_t kModeRVB = host::kDocumentRgb;

// The comparison is exact on purpose. Truncation and rounding differ by one unit in a channel, and
// a tolerance would hide just that.
void ExpectCanaux(host::RGBColour16 vu, std::uint16_t rouge, std::uint16_t vert, std::uint16_t bleu) {
    EXPECT_EQ(vu.red, rouge);
    EXPECT_EQ(vu.green, vert);
    EXPECT_EQ(vu.blue, bleu);
}

// Sets the kind and its own component and leaves the rest at the defaults. ExpectCouleur compares
// those too, so a conversion that also filled in red or cyan would fail.
host::Colour Gris(float gris) {
    host::Colour c;
    c.kind = ColourKind::Gray;
    c.gray = gris;
    return c;
}
host::Colour RVB(float rouge, float vert, float bleu) {
    host::Colour c;
    c.kind = ColourKind::Rgb;
    c.red = rouge;
    c.green = vert;
    c.blue = bleu;
    return c;
}
// Takes fractions from 0 to 1, whereas the settings hold percentages: a stored 43 is expected here
// as 0.43f.
host::Colour CMJN(float cyan, float magenta, float jaune, float noir) {
    host::Colour c;
    c.kind = ColourKind::FourColour;
    c.cyan = cyan;
    c.magenta = magenta;
    c.yellow = jaune;
    c.black = noir;
    return c;
}

// Every field of a colour, to single precision.
void ExpectCouleur(const host::Colour& vu, const host::Colour& attendu) {
    // All the components are compared whatever the kind, so values left over from another colour
    // form are caught as well.
    EXPECT_EQ(vu.kind, attendu.kind);
    EXPECT_FLOAT_EQ(vu.gray, attendu.gray);
    EXPECT_FLOAT_EQ(vu.cyan, attendu.cyan);
    EXPECT_FLOAT_EQ(vu.magenta, attendu.magenta);
    EXPECT_FLOAT_EQ(vu.yellow, attendu.yellow);
    EXPECT_FLOAT_EQ(vu.black, attendu.black);
    EXPECT_FLOAT_EQ(vu.red, attendu.red);
    EXPECT_FLOAT_EQ(vu.green, attendu.green);
    EXPECT_FLOAT_EQ(vu.blue, attendu.blue);
}

// Every field of a path style.
void ExpectStyle(const host::PathStyle& vu, const host::PathStyle& attendu) {
    EXPECT_EQ(vu.fillPaint, attendu.fillPaint);
    ExpectCouleur(vu.fill.colour, attendu.fill.colour);
    EXPECT_EQ(vu.fill.overprint, attendu.fill.overprint);
    EXPECT_EQ(vu.strokePaint, attendu.strokePaint);
    ExpectCouleur(vu.stroke.colour, attendu.stroke.colour);
    EXPECT_EQ(vu.stroke.overprint, attendu.stroke.overprint);
    EXPECT_FLOAT_EQ(vu.stroke.width, attendu.stroke.width);
    EXPECT_FLOAT_EQ(vu.stroke.dash.offset, attendu.stroke.dash.offset);
    EXPECT_EQ(vu.stroke.dash.count, attendu.stroke.dash.count);
    // Goes through the whole array, not just the first dash.count entries, so that stale lengths
    // behind the count show up too.
    for (int i = 0; i < host::kMaxDashes; ++i)
        EXPECT_FLOAT_EQ(vu.stroke.dash.lengths[i], attendu.stroke.dash.lengths[i]);
    EXPECT_EQ(vu.stroke.cap, attendu.stroke.cap);
    EXPECT_EQ(vu.stroke.join, attendu.stroke.join);
    EXPECT_FLOAT_EQ(vu.stroke.miterLimit, attendu.stroke.miterLimit);
    EXPECT_EQ(vu.clip, attendu.clip);
    EXPECT_EQ(vu.lockClip, attendu.lockClip);
    EXPECT_EQ(vu.evenOdd, attendu.evenOdd);
    EXPECT_FLOAT_EQ(vu.resolution, attendu.resolution);
}

// The constant fields as InitialiseStyles leaves them on zero styles.
host::PathStyle ConstantesHampe() {
    // Begins from a default style and sets four fields. Since ExpectStyle looks at every field,
    // the defaults are part of the expectation: no fill, zero width, no dashes.
    host::PathStyle s;
    s.strokePaint = true;
    s.stroke.cap = host::kRoundCap;
    s.stroke.join = host::kMiterJoin;
    s.stroke.miterLimit = 10;
    return s;
}
host::PathStyle ConstantesPointePleine() {
    // A solid arrowhead is filled and not stroked, so cap, join, width and miter limit all stay at
    // their defaults.
    host::PathStyle s;
    s.fillPaint = true;
    return s;
}

// Lines, background and text with distinct values in both models.
void RegleCouleurs() {
    // The three colours take different forms in an RGB document: lines as RGB, background and text
    // as grays. The CMYK levels are set beside them, so a test can switch model without more
    // setup. The padlock and the document's model are not touched here; tests that depend on them
    // set them themselves.
    Reglages& r = reglages;
    r.RVBContour = 1;
    r.RougeGrisContour = 140, r.VertContour = 80, r.BleuContour = 255;
    r.CyanContour = 43, r.MagentaContour = 95, r.JauneContour = 0, r.NoirCMJNContour = 0;
    r.RVBFond = 0;
    r.RougeGrisFond = 9, r.VertFond = 17, r.BleuFond = 33;
    // In a CMYK document these give 0, 0.18, 0.10 and 0.01. In an RGB one the flag above makes the
    // background the gray 9, that is 0.09.
    r.CyanFond = 0, r.MagentaFond = 18, r.JauneFond = 10, r.NoirCMJNFond = 1;
    r.RVBTexte = 0;
    r.RougeGrisTexte = 30, r.VertTexte = 60, r.BleuTexte = 90;
    r.CyanTexte = 23, r.MagentaTexte = 97, r.JauneTexte = 4, r.NoirTexteCMJN = 0;
    r.AvecFond = 1;
}

class CouleursTest : public ::testing::Test {
protected:
    // The settings and styles are globals shared by all the tests in the program. Resetting them
    // before and after keeps one test's colours out of the next, and gives InitialiseStyles the
    // zero styles its test expects.
    void SetUp() override { EtatDeChargement(); }
    void TearDown() override { EtatDeChargement(); }
};

// ---------------------------------------------------------------------------------------------
// Screen colours

struct CasCMJN {
    // Inks as fractions from 0 to 1, the form CMJNenRVB takes, not the percentages of the
    // settings.
    float cyan, magenta, jaune, noir;
    std::uint16_t rouge, vert, bleu;
};

TEST_F(CouleursTest, CMJNenRVBTruncatesInSinglePrecision) {
    // Each channel is (1 - ink) x (1 - black) x 65535, truncated. For cyan 0.5 with black 0.5, red
    // is 0.25 x 65535 = 16383.75, giving 16383, while green and blue have no ink of their own and
    // give 32767.5, so 32767.
    const CasCMJN cas[] = {
        {0, 0, 0, 1, 0, 0, 0},                    // black whatever the rest
        {0.3f, 0.6f, 0.9f, 1, 0, 0, 0},           //
        {1, 1, 1, 1, 0, 0, 0},                    //
        {0, 0, 0, 0, 65535, 65535, 65535},        // white
        {1, 0, 0, 0, 0, 65535, 65535},            // cyan alone
        {0, 0.5f, 0, 0, 65535, 32767, 65535},     // 32767.5 truncated
        {0.5f, 0, 0, 0.5f, 16383, 32767, 32767},  // black folds into each ink
        {0, 0, 0, 0.25f, 49151, 49151, 49151},
        // Truncated: 0.6f lies a little above 0.6, so red is 26213.998, not 26214.
        {0.6f, 0, 0, 0, 26213, 65535, 65535},
        // Single precision: (1 - 0.0215f) × 65535 rounds to 64126 in float (64125.9975 in double).
        {2.15f / 100, 0, 0, 0, 64126, 65535, 65535},
    };
    for (const CasCMJN& c : cas) {
        SCOPED_TRACE(::testing::Message() << c.cyan << " " << c.magenta << " " << c.jaune << " " << c.noir);
        ExpectCanaux(CMJNenRVB(c.cyan, c.magenta, c.jaune, c.noir), c.rouge, c.vert, c.bleu);
    }
}

struct CasEcran {
    std::int16_t modele;
    // Initialised in member order: the RGB flag, red or gray, green, blue, then cyan, magenta,
    // yellow and black.
    CouleurStockee couleur;
    std::uint16_t rouge, vert, bleu;
};

TEST_F(CouleursTest, ScreenColourFollowsTheModelAndTheRGBOrGrayFlag) {
    // Results are truncated here too. A red of 12.5 gives 12.5 x 255 = 3187.5, so 3187; a gray of
    // 9 gives 91 x 650.25 = 59172.75, so 59172. A gray of 140 would give 40 x 650.25 below zero,
    // which has to be held at 0 before it becomes an unsigned channel.
    const CasEcran cas[] = {
        // CMYK: the percentages / 100, whatever the flag and the RGB levels.
        {kModeCMJN, {1, 255, 255, 255, 50, 50, 50, 100}, 0, 0, 0},
        {kModeCMJN, {0, 0, 0, 0, 0, 0, 0, 0}, 65535, 65535, 65535},
        {kModeCMJN, {0, 100, 0, 0, 100, 0, 0, 0}, 0, 65535, 65535},
        {kModeCMJN, {0, 0, 0, 0, 60, 0, 0, 0}, 26213, 65535, 65535},
        {kModeCMJN, {0, 0, 0, 0, 2.15f, 0, 0, 0}, 64126, 65535, 65535},
        // RGB colour: level × 255, so 255 gives 65025.
        {kModeRVB, {1, 255, 0, 128, 100, 100, 100, 100}, 65025, 0, 32640},
        {kModeRVB, {1, 12.5f, 1, 0.5f, 0, 0, 0, 0}, 3187, 255, 127},
        // Gray: (100 - gray) × 650.25 on all three channels.
        {kModeRVB, {0, 100, 255, 255, 0, 0, 0, 0}, 0, 0, 0},
        {kModeRVB, {0, 0, 0, 0, 100, 100, 100, 100}, 65025, 65025, 65025},
        {kModeRVB, {0, 50, 0, 0, 0, 0, 0, 0}, 32512, 32512, 32512},
        {kModeRVB, {0, 9, 0, 0, 0, 0, 0, 0}, 59172, 59172, 59172},
        // Every model other than CMYK is RGB.
        {0, {0, 0, 0, 0, 100, 100, 100, 100}, 65025, 65025, 65025},
        // A red level kept as a gray through a switch shows black, not a wrapped channel.
        {kModeRVB, {0, 140, 80, 255, 0, 0, 0, 0}, 0, 0, 0},
    };
    for (const CasEcran& c : cas) {
        SCOPED_TRACE(::testing::Message()
                     << "model " << c.modele << " flag " << int{c.couleur.rvb} << " level " << c.couleur.rougeGris);
        // The model is passed in, not read from couleurs, so the table can mix models without
        // touching the global state.
        ExpectCanaux(CouleurEcran(c.couleur, c.modele), c.rouge, c.vert, c.bleu);
    }
}

// ---------------------------------------------------------------------------------------------
// Stored and host colours

TEST_F(CouleursTest, EachStoredColourReadsItsOwnSettings) {
    Reglages& r = reglages;
    struct Cas {
        const char* nom;
        std::function<CouleurStockee()> lis;
        // Pointers into the global settings, so each row can write the fields that its reader is
        // expected to return.
        Drapeau* rvb;
        // The order must match the array of read values below: red or gray, green, blue, cyan,
        // magenta, yellow, black.
        float* niveaux[7];
    };
    const Cas cas[] = {
        {"lines",
         CouleurContour,
         &r.RVBContour,
         {&r.RougeGrisContour, &r.VertContour, &r.BleuContour, &r.CyanContour, &r.MagentaContour, &r.JauneContour,
          &r.NoirCMJNContour}},
        {"background",
         CouleurFond,
         &r.RVBFond,
         {&r.RougeGrisFond, &r.VertFond, &r.BleuFond, &r.CyanFond, &r.MagentaFond, &r.JauneFond, &r.NoirCMJNFond}},
        {"text",
         CouleurDuTexte,
         &r.RVBTexte,
         {&r.RougeGrisTexte, &r.VertTexte, &r.BleuTexte, &r.CyanTexte, &r.MagentaTexte, &r.JauneTexte,
          &r.NoirTexteCMJN}},
        {"provisional lines",
         CouleurContourProv,
         &r.RVBProvContour,
         {&r.RougeGrisProvContour, &r.VertProvContour, &r.BleuProvContour, &r.CyanContourProv, &r.MagentaContourProv,
          &r.JauneContourProv, &r.NoirCMJNContourProv}},
        {"provisional background",
         CouleurFondProv,
         &r.RVBProvFond,
         {&r.RougeGrisProvFond, &r.VertProvFond, &r.BleuProvFond, &r.CyanFondProv, &r.MagentaFondProv, &r.JauneFondProv,
          &r.NoirCMJNFondProv}},
        {"provisional text",
         CouleurDuTexteProv,
         &r.RVBTexteProv,
         {&r.RougeGrisTexteProv, &r.VertTexteProv, &r.BleuTexteProv, &r.CyanTexteProv, &r.MagentaTexteProv,
          &r.JauneTexteProv, &r.NoirTexteCMJNProv}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The reset before each row removes the numbers written for the previous one. Otherwise a
        // reader bound to another colour's settings could find the same 1 to 7 there and pass.
        EtatDeChargement();
        *c.rvb = 1;
        // Each level gets its own number, so two swapped levels show up, and the message names the
        // index that is wrong.
        for (int i = 0; i < 7; ++i) *c.niveaux[i] = static_cast<float>(i + 1);
        const CouleurStockee lue = c.lis();
        EXPECT_EQ(lue.rvb, 1);
        const float vus[7] = {lue.rougeGris, lue.vert, lue.bleu, lue.cyan, lue.magenta, lue.jaune, lue.noir};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(vus[i], static_cast<float>(i + 1)) << "level " << i;
    }
}

TEST_F(CouleursTest, HostColourIsFractionsOfTheModelsForm) {
    // The two colours differ in their flag alone, so any difference between their results comes
    // from it: none in CMYK, RGB against gray in an RGB document.
    const CouleurStockee rvb{1, 140, 80, 255, 43, 95, 0, 10};
    const CouleurStockee gris{0, 140, 80, 255, 43, 95, 0, 10};
    ExpectCouleur(CouleurHote(rvb, kModeCMJN), CMJN(0.43f, 0.95f, 0, 0.1f));
    ExpectCouleur(CouleurHote(gris, kModeCMJN), CMJN(0.43f, 0.95f, 0, 0.1f));
    // RGB levels are divided by 255, so 255 becomes exactly 1. A gray is divided by 100, which
    // turns the same 140 into 1.4.
    ExpectCouleur(CouleurHote(rvb, kModeRVB), RVB(140 / 255.0f, 80 / 255.0f, 1));
    // Not clamped: a red level kept as a gray is handed on as it is.
    ExpectCouleur(CouleurHote(gris, kModeRVB), Gris(1.4f));
}

// ---------------------------------------------------------------------------------------------
// The styles

TEST_F(CouleursTest, InitialisationSetsOnlyTheConstantFields) {
    // Runs on the zero styles left by SetUp. On styles already painted, the colours would remain
    // and the whole-style comparisons below would fail.
    InitialiseStyles();
    ExpectStyle(couleurs.StyleHampe, ConstantesHampe());
    ExpectStyle(couleurs.StyleEtiquette, ConstantesHampe());  // the same constants; its fill is MiseAJourStyles'
    ExpectStyle(couleurs.StylePointePleine, ConstantesPointePleine());
}

TEST_F(CouleursTest, CMYKDocumentPaintsEveryStyleInFourColour) {
    RegleCouleurs();
    couleurs.ModeCouleurDoc = kModeCMJN;
    InitialiseStyles();
    // A plain 0 is the result expected from painting the styles, here and in the RGB test.
    EXPECT_EQ(MiseAJourStyles(), 0);

    // The lines' RGB flag is 1 in these settings, yet the CMYK percentages are what count: the
    // document's model decides first.
    const host::Colour lignes = CMJN(0.43f, 0.95f, 0, 0);
    host::PathStyle hampe = ConstantesHampe();
    hampe.stroke.colour = lignes;
    // The label's outline shares the pole's whole stroke, colour included, so the expected style
    // starts as a copy and adds the fill.
    host::PathStyle etiquette = hampe;
    etiquette.fillPaint = true;
    etiquette.fill.colour = CMJN(0, 0.18f, 0.1f, 0.01f);
    host::PathStyle pointe = ConstantesPointePleine();
    // The arrowhead has no stroke to paint, so the lines' colour goes into its fill.
    pointe.fill.colour = lignes;
    pointe.stroke.colour.kind = ColourKind::FourColour;  // its kind alone
    ExpectStyle(couleurs.StyleHampe, hampe);
    ExpectStyle(couleurs.StyleEtiquette, etiquette);
    ExpectStyle(couleurs.StylePointePleine, pointe);
}

TEST_F(CouleursTest, RGBDocumentMixesAnRGBStrokeWithAGrayFillInOneStyle) {
    RegleCouleurs();
    couleurs.ModeCouleurDoc = kModeRVB;
    InitialiseStyles();
    EXPECT_EQ(MiseAJourStyles(), 0);

    // Levels 140, 80 and 255 over 255; the CMYK percentages in the same settings must leave no
    // trace in the styles.
    const host::Colour lignes = RVB(140 / 255.0f, 80 / 255.0f, 1);
    host::PathStyle hampe = ConstantesHampe();
    hampe.stroke.colour = lignes;
    host::PathStyle etiquette = hampe;
    etiquette.fillPaint = true;
    // The background carries its own flag, 0, so its level of 9 is a gray of 0.09 beside an RGB
    // stroke in the same style.
    etiquette.fill.colour = Gris(0.09f);
    // Unlike in the CMYK test, no stroke kind is set: in an RGB document the arrowhead's unpainted
    // stroke colour stays as the initialisation left it.
    host::PathStyle pointe = ConstantesPointePleine();
    pointe.fill.colour = lignes;
    ExpectStyle(couleurs.StyleHampe, hampe);
    ExpectStyle(couleurs.StyleEtiquette, etiquette);
    ExpectStyle(couleurs.StylePointePleine, pointe);
}

TEST_F(CouleursTest, GrayLinesAtFullInkGiveGrayOneAndBlackOnScreen) {
    RegleCouleurs();
    reglages.RVBContour = 0;
    reglages.RougeGrisContour = 100;
    couleurs.ModeCouleurDoc = kModeRVB;
    // InitialiseStyles is not called because this test looks at colours alone, and those come
    // entirely from this call.
    MiseAJourStyles();
    // The three places where the lines' colour ends up: two strokes and the arrowhead's fill.
    for (const host::Colour* c : {&couleurs.StyleHampe.stroke.colour, &couleurs.StyleEtiquette.stroke.colour,
                                  &couleurs.StylePointePleine.fill.colour})
        ExpectCouleur(*c, Gris(1));
    // The two scales run in opposite directions. The host's gray 1 is full ink, while the screen
    // takes (100 - 100) x 650.25 = 0 light on each channel.
    ExpectCanaux(CouleurEcran(CouleurContour(), couleurs.ModeCouleurDoc), 0, 0, 0);
}

TEST_F(CouleursTest, WithoutBackgroundTheShapeIsOnlyStrokedAndArrowheadsAreUnaffected) {
    RegleCouleurs();
    // Called once, outside the loops, so the flags checked below must survive repeated colour
    // updates as well as changes of model.
    InitialiseStyles();
    for (std::int16_t modele : {kModeRVB, kModeCMJN}) {
        // Off, on, then off again: the last pass checks that the fill flag is also cleared, not
        // just set.
        for (Drapeau avecFond : {Drapeau{0}, Drapeau{1}, Drapeau{0}}) {
            SCOPED_TRACE(::testing::Message() << "model " << modele << " background " << int{avecFond});
            couleurs.ModeCouleurDoc = modele;
            reglages.AvecFond = avecFond;
            MiseAJourStyles();
            // Switching the background off affects the label's shape alone. The arrowhead keeps
            // its fill because that is painted in the lines' colour, not the background's.
            EXPECT_EQ(couleurs.StyleEtiquette.fillPaint, avecFond != 0);
            EXPECT_TRUE(couleurs.StyleEtiquette.strokePaint);
            EXPECT_TRUE(couleurs.StylePointePleine.fillPaint);
            EXPECT_FALSE(couleurs.StylePointePleine.strokePaint);
            EXPECT_FALSE(couleurs.StyleHampe.fillPaint);
            EXPECT_TRUE(couleurs.StyleHampe.strokePaint);
        }
    }
}

TEST_F(CouleursTest, SolidArrowheadsAreFilledWithTheLinesColourAndHollowOnesStrokedWithIt) {
    RegleCouleurs();
    InitialiseStyles();
    for (std::int16_t modele : {kModeRVB, kModeCMJN}) {
        SCOPED_TRACE(::testing::Message() << "model " << modele);
        couleurs.ModeCouleurDoc = modele;
        MiseAJourStyles();
        // The expected colour is computed by CouleurHote, whose own numbers are checked in
        // HostColourIsFractionsOfTheModelsForm. What is tested here is where the colour goes.
        const host::Colour lignes = CouleurHote(CouleurContour(), modele);
        EXPECT_TRUE(couleurs.StylePointePleine.fillPaint);
        EXPECT_FALSE(couleurs.StylePointePleine.strokePaint);
        ExpectCouleur(couleurs.StylePointePleine.fill.colour, lignes);
        EXPECT_TRUE(couleurs.StyleHampe.strokePaint);
        ExpectCouleur(couleurs.StyleHampe.stroke.colour, lignes);
    }
}

TEST_F(CouleursTest, UpdatingTheColoursLeavesWidthsCapsJoinsAndMiterLimitsAlone) {
    RegleCouleurs();
    InitialiseStyles();
    // The width is written straight into the styles with a value different from the setting's 7
    // below, so an update that copied Epaisseur would be noticed.
    couleurs.StyleHampe.stroke.width = 2.5f;
    couleurs.StyleEtiquette.stroke.width = 2.5f;
    reglages.Epaisseur = 7;  // takes effect at the next redraw only
    for (std::int16_t modele : {kModeCMJN, kModeRVB}) {
        couleurs.ModeCouleurDoc = modele;
        MiseAJourStyles();
        for (const host::PathStyle* s : {&couleurs.StyleHampe, &couleurs.StyleEtiquette}) {
            EXPECT_FLOAT_EQ(s->stroke.width, 2.5f);
            EXPECT_EQ(s->stroke.cap, host::kRoundCap);
            EXPECT_EQ(s->stroke.join, host::kMiterJoin);
            EXPECT_FLOAT_EQ(s->stroke.miterLimit, 10);
        }
        // The arrowhead never receives a width or a miter limit: InitialiseStyles leaves both at
        // zero, and the colour update must too.
        EXPECT_FLOAT_EQ(couleurs.StylePointePleine.stroke.width, 0);
        EXPECT_FLOAT_EQ(couleurs.StylePointePleine.stroke.miterLimit, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// The text colour

struct CasTexte {
    const char* nom;
    std::int16_t modele;
    // When set, this overrides both the text's own levels and its flag.
    Drapeau cadenas;
    Drapeau rvbTexte;
    host::Colour attendue;
};

TEST_F(CouleursTest, TextColourFollowsThePadlockThenTheModelThenTheFlag) {
    // The first two rows give the text a flag opposite to, or meaningless for, the expected form,
    // so a result built from the text's own settings fails. The last two read the same level 30 in
    // two ways: 30 / 255 as red, 30 / 100 as gray.
    const CasTexte cas[] = {
        // The padlock: the lines' colour in the lines' form, even for a gray text under RGB lines.
        {"padlock, RGB", kModeRVB, 1, 0, RVB(140 / 255.0f, 80 / 255.0f, 1)},
        {"padlock, CMYK", kModeCMJN, 1, 1, CMJN(0.43f, 0.95f, 0, 0)},
        {"own CMYK", kModeCMJN, 0, 0, CMJN(0.23f, 0.97f, 0.04f, 0)},
        {"own RGB", kModeRVB, 0, 1, RVB(30 / 255.0f, 60 / 255.0f, 90 / 255.0f)},
        {"own gray", kModeRVB, 0, 0, Gris(0.3f)},
    };
    for (const CasTexte& c : cas) {
        SCOPED_TRACE(c.nom);
        // Also clears the text colour found for the previous row, so a stale value cannot satisfy
        // the check on couleurs.CouleurTexte.
        EtatDeChargement();
        RegleCouleurs();
        couleurs.ModeCouleurDoc = c.modele;
        reglages.CadenasCouleur = c.cadenas;
        reglages.RVBTexte = c.rvbTexte;
        // Needed before TrouveCouleurTexte: under the padlock the text colour is taken from the
        // styles, not from the settings.
        MiseAJourStyles();
        const host::Colour vue = TrouveCouleurTexte();
        ExpectCouleur(vue, c.attendue);
        // The function both returns the colour and keeps it in couleurs.CouleurTexte, and the two
        // must agree.
        ExpectCouleur(couleurs.CouleurTexte, c.attendue);
    }
}

TEST_F(CouleursTest, UnderThePadlockTheTextTakesTheLinesColourAsTheStylesLastHeldIt) {
    RegleCouleurs();
    reglages.CadenasCouleur = 1;
    couleurs.ModeCouleurDoc = kModeRVB;
    MiseAJourStyles();
    reglages.RougeGrisContour = 0;  // not yet in the styles
    // The setting already says red 0, but the styles still hold 140. Following the styles keeps
    // the text the same colour as the lines actually drawn; red drops to 0 with the next
    // MiseAJourStyles.
    ExpectCouleur(TrouveCouleurTexte(), RVB(140 / 255.0f, 80 / 255.0f, 1));
    MiseAJourStyles();
    ExpectCouleur(TrouveCouleurTexte(), RVB(0, 80 / 255.0f, 1));
}

// ---------------------------------------------------------------------------------------------
// A change of the document's model

TEST_F(CouleursTest, AChangeOfModelRewritesOnlyTheTwoStrokeColours) {
    RegleCouleurs();
    couleurs.ModeCouleurDoc = kModeRVB;
    InitialiseStyles();
    MiseAJourStyles();
    // Copies, not references: they have to keep the RGB state while the globals change below.
    const host::PathStyle etiquetteRVB = couleurs.StyleEtiquette;
    const host::PathStyle pointeRVB = couleurs.StylePointePleine;

    // The model already in force is reported as no change, and the styles stay as they were.
    EXPECT_FALSE(ChangeModeCouleur(kModeRVB));
    ExpectStyle(couleurs.StyleEtiquette, etiquetteRVB);

    // The rest of the test depends on the switch having happened, so a failure stops it here.
    ASSERT_TRUE(ChangeModeCouleur(kModeCMJN));
    EXPECT_EQ(couleurs.ModeCouleurDoc, kModeCMJN);
    const host::Colour lignesCMJN = CMJN(0.43f, 0.95f, 0, 0);
    ExpectCouleur(couleurs.StyleHampe.stroke.colour, lignesCMJN);
    ExpectCouleur(couleurs.StyleEtiquette.stroke.colour, lignesCMJN);
    // The fills wait for the colours dialog's OK and its MiseAJourStyles.
    ExpectCouleur(couleurs.StyleEtiquette.fill.colour, etiquetteRVB.fill.colour);
    // The arrowhead takes the lines' colour as a fill, not as a stroke, so it too keeps its RGB
    // colour after the switch.
    ExpectStyle(couleurs.StylePointePleine, pointeRVB);
    // The padlocked text follows the lines at once.
    reglages.CadenasCouleur = 1;
    ExpectCouleur(TrouveCouleurTexte(), lignesCMJN);

    // Back to RGB with the lines now a gray.
    reglages.RVBContour = 0;
    // With the flag now 0, the red level of 140 is read as a gray percentage, which gives the
    // unclamped 1.4 expected in both strokes.
    ASSERT_TRUE(ChangeModeCouleur(kModeRVB));
    EXPECT_EQ(couleurs.ModeCouleurDoc, kModeRVB);
    ExpectCouleur(couleurs.StyleHampe.stroke.colour, Gris(1.4f));
    ExpectCouleur(couleurs.StyleEtiquette.stroke.colour, Gris(1.4f));
}

// ---------------------------------------------------------------------------------------------
// The styles in a host document

class CouleursDocumentTest : public zidede::testing::EtiquetteTest {};

TEST_F(CouleursDocumentTest, TheHostKeepsEachStyleInEitherModel) {
    for (host::DocumentColourModel modele : {host::kDocumentRgb, host::kDocumentCmyk}) {
        SCOPED_TRACE(::testing::Message() << "model " << modele);
        // Each model gets a fresh launch. The settings and styles are written after it, since a
        // launch comes with startup colours of its own.
        Lance(modele);
        RegleCouleurs();
        couleurs.ModeCouleurDoc = static_cast<std::int16_t>(modele);
        InitialiseStyles();
        MiseAJourStyles();
        // The setting is given the same width as both stroked styles, so that the two sources
        // agree whichever is read. The arrowhead's width stays zero.
        couleurs.StyleHampe.stroke.width = couleurs.StyleEtiquette.stroke.width = reglages.Epaisseur = 0.24f;
        for (const host::PathStyle* style :
             {&couleurs.StyleHampe, &couleurs.StyleEtiquette, &couleurs.StylePointePleine}) {
            // A new path for each style, so nothing kept from the previous one can make the
            // comparison pass.
            const host::ArtHandle chemin = NouveauChemin();
            ASSERT_NE(chemin, nullptr);
            ASSERT_EQ(hote.PathStyle->SetPathStyle(chemin, *style), host::kNoErr);
            // Reading the style back from the host compares every field, including the fills and
            // strokes that are switched off.
            ExpectStyle(Style(chemin), *style);
        }
        const ColourKind lignes = modele == host::kDocumentCmyk ? ColourKind::FourColour : ColourKind::Rgb;
        EXPECT_EQ(couleurs.StyleEtiquette.stroke.colour.kind, lignes);
        // In the RGB document the background's flag of 0 gives a gray fill beside an RGB stroke,
        // so the round trip covers a style that mixes two colour forms.
        EXPECT_EQ(couleurs.StyleEtiquette.fill.colour.kind,
                  modele == host::kDocumentCmyk ? ColourKind::FourColour : ColourKind::Gray);
    }
}

TEST_F(CouleursDocumentTest, SelectingTheToolPaintsTheStylesInTheDocumentsModel) {
    Lance(host::kDocumentCmyk);
    // Nothing in this test calls MiseAJourStyles itself: selecting the tool has to read the
    // document's model and paint the styles.
    ASSERT_EQ(host_->SelectTool("Zidede Tool"), host::kNoErr);
    EXPECT_EQ(couleurs.ModeCouleurDoc, kModeCMJN);
    // The startup's lines colour, as the tool's selection put it into the styles.
    const host::Colour lignes = CouleurHote(CouleurContour(), kModeCMJN);
    EXPECT_EQ(lignes.kind, ColourKind::FourColour);
    // Ties the expected colour to the factory percentage, so the checks below do not rest only on
    // settings and styles agreeing with each other.
    EXPECT_FLOAT_EQ(lignes.cyan, usine::CMJNContour[0] / 100);
    ExpectCouleur(couleurs.StyleHampe.stroke.colour, lignes);
    ExpectCouleur(couleurs.StylePointePleine.fill.colour, lignes);
    // The fills are painted as well, here and in the arrowhead above, whereas ChangeModeCouleur on
    // its own rewrites the two stroke colours and leaves the fills waiting.
    ExpectCouleur(couleurs.StyleEtiquette.fill.colour, CouleurHote(CouleurFond(), kModeCMJN));
}

}  // namespace
