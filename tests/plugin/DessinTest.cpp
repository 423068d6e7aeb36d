// What the panel paints itself, read from the display lists the dialog manager records when it
// draws the panel or one of its items: the background, the swatch, the buttons, the padlock, the
// text-colour glyph, the "+" and the readouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EtiquetteTestSupport.h"
#include "colours/Couleurs.h"
#include "panel/Affichage.h"
#include "panel/Items.h"
#include "panel/MenuPanneau.h"
#include "panel/RezedudeviDialogue.h"

namespace zidede::testing {
namespace {

using emu::DialogAction;
using emu::DisplayList;
using emu::DrawOp;
using emu::DrawRecord;
using host::kNoErr;

// One record in a line: "icon 1023 at 2,60", "fillRect 81,7,96,15", "textInBox \"+\" 0,0,13,16".
std::string Decrit(const DrawRecord& r) {
    std::string ligne = emu::DrawOpName(r.op);
    const auto rect = [](const host::PixelRect& x) {
        return std::to_string(x.top) + "," + std::to_string(x.left) + "," + std::to_string(x.bottom) + "," +
               std::to_string(x.right);
    };
    // Points print as horizontal then vertical, while rectangles print top first: "icon 1023 at
    // 2,60" is 2 across and 60 down, but "80,6,97,16" starts 80 down and 6 across.
    const auto point = [](const host::PixelPoint& p) { return std::to_string(p.h) + "," + std::to_string(p.v); };
    switch (r.op) {
        case DrawOp::Picture:
        case DrawOp::Icon:
            // A variant is written only when it isn't zero, so picture 17000 with variant 1 reads
            // "picture 17000/1". The at() calls make a record without its point throw instead of
            // reading past the end.
            ligne += " " + std::to_string(r.resourceId) + (r.variant != 0 ? "/" + std::to_string(r.variant) : "") +
                     " at " + point(r.points.at(0));
            break;
        case DrawOp::Line:
            ligne += " " + point(r.points.at(0)) + " " + point(r.points.at(1));
            break;
        case DrawOp::Text:
            ligne += " \"" + r.text + "\" at " + point(r.points.at(0));
            break;
        case DrawOp::TextInBox:
            ligne += " \"" + r.text + "\" " + rect(r.rect);
            break;
        // The remaining operations are described by their rectangle alone. Colour and font never
        // enter the line, which is why the tests compare them separately on the raw records.
        default:
            ligne += " " + rect(r.rect);
            break;
    }
    return ligne;
}

// Keeps the recording order, so comparing the whole vector also checks what is painted over what.
std::vector<std::string> Decrit(const DisplayList& liste) {
    std::vector<std::string> lignes;
    for (const DrawRecord& r : liste) lignes.push_back(Decrit(r));
    return lignes;
}

// Exact comparison, with no tolerance: a rounding change of one unit in a 16-bit component fails
// the test.
bool Meme(host::RGBColour16 a, host::RGBColour16 b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }
host::RGBColour16 Standard(std::int32_t numero) {
    host::RGBColour16 c;
    EXPECT_TRUE(emu::StandardColourRGB(numero, &c));
    return c;
}
constexpr host::RGBColour16 kNoir{0, 0, 0};

class DessinTest : public EtiquetteTest {
protected:
    // The base set-up must come first, since Prepare relies on the settings and the host it
    // leaves. Prepare is kept apart because a test that launches again with another document has
    // to repeat it.
    void SetUp() override {
        EtiquetteTest::SetUp();
        Prepare();
    }
    void Prepare() {
        ASSERT_NE(reglages.PaletteFlo, nullptr);
        ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    }
    // The panel's own drawing (PersoDraw), without its items'.
    DisplayList Fond() {
        DisplayList fond;
        // Rendering the panel also records its items, each tagged with its number; 0 marks what
        // the panel painted itself. Every call renders afresh, so a setting changed between two
        // calls shows in the second.
        for (const DrawRecord& r : host_->Dialogs().Render(reglages.PaletteFlo))
            if (r.item == 0) fond.push_back(r);
        return fond;
    }
    // One item's drawing, in its own pixels.
    DisplayList Dessin(std::int32_t numero) {
        // A missing item is reported with its number, and the test goes on. Coordinates in the
        // result start at the item's own corner, hence "0,0,16,16" for a button wherever it sits
        // in the panel.
        host::ItemHandle item = ItemPanneau(numero);
        EXPECT_NE(item, nullptr) << "item " << numero;
        return host_->Dialogs().RenderItem(item);
    }
    // Goes through the dialog manager as a user's action would, so the panel's handlers run. Tests
    // that write to the settings directly bypass them.
    host::ErrCode Agit(DialogAction action) { return host_->Dialogs().Perform(action.In(kNomPanneau)); }
    // The swatch's records: the frame, the lines' fill, the inner box and its stroke.
    DisplayList Pastille() {
        const DisplayList fond = Fond();
        DisplayList pastille;
        // Record 0 is the clear of the whole panel. The next clear belongs to the switch icon and
        // ends the swatch, so the result has three records with a background and four when the
        // stroke is added.
        for (std::size_t i = 1; i < fond.size() && fond[i].op != DrawOp::Clear; ++i) pastille.push_back(fond[i]);
        return pastille;
    }
};

// --- The panel's drawing ---------------------------------------------------------------------

TEST_F(DessinTest, PersoDrawPaintsInItsOrder) {
    Reglages& r = reglages;
    // Everything the drawing depends on here is set by hand. The empty text before makes the panel
    // show the word "Before" in its place, while "th" is shown as it is.
    r.AvecFond = 1;
    r.FlechesOuPoints = 1;
    r.FlagAuto = 1;
    r.PtrTexteAvant.Assigne("");
    r.PtrTexteApres.Assigne("th");
    r.TypeHampes = 0;
    // The order is part of the check: each clear comes before the icon it makes room for, and each
    // text is a fill, then a frame one pixel further in (144,3,162,53 gives 145,4,161,52), then
    // the text in that inner box.
    EXPECT_EQ(Decrit(Fond()),
              (std::vector<std::string>{
                  "clear 0,0,184,206",        "frameRect 80,6,97,16",      "fillRect 81,7,96,15",
                  "fillRect 83,9,94,13",      "clear 60,2,74,22",          "icon 1023 at 2,60",
                  "fillRect 144,3,162,53",    "frameRect 145,4,161,52",    "textInBox \"Before\" 145,4,161,52",
                  "fillRect 144,109,162,159", "frameRect 145,110,161,158", "textInBox \"th\" 145,110,161,158",
                  "picture 17000/1 at 4,4",   "icon 1031 at 4,102",        "clear 61,106,73,124",
                  "icon 1065 at 106,61",      "clear 82,106,94,124",       "icon 1062 at 106,82",
                  "icon 1025 at 108,129",     "icon 1026 at 161,125",
              }));
    const DisplayList fond = Fond();
    // Records 6, 7 and 8 are the fill, the frame and the writing of the first text; inserting a
    // record before them shifts these indices.
    EXPECT_TRUE(Meme(fond[6].colour, Standard(host::kBackgroundColour)));
    EXPECT_TRUE(Meme(fond[7].colour, Standard(host::kShadowColour)));
    EXPECT_TRUE(Meme(fond[8].colour, kNoir));
}

TEST_F(DessinTest, TheFixedTextsArePaintedOnlyForAnAutomaticTextAndNotWhileTheirFieldIsOpen) {
    ASSERT_EQ(Agit(DialogAction::ChooseEntry(item::TypeTexte, 0)), kNoErr);  // "Automatic"
    ASSERT_EQ(reglages.FlagAuto, 1);
    reglages.PtrTexteAvant.Assigne("No ");
    reglages.PtrTexteApres.Assigne("");
    // Collects the painted texts in order, the text before first. It renders the panel at each
    // call, so it can be reused after each action.
    const auto textes = [&] {
        std::vector<std::string> vus;
        for (const DrawRecord& r : Fond())
            if (r.op == DrawOp::TextInBox) vus.push_back(r.text);
        return vus;
    };
    EXPECT_EQ(textes(), (std::vector<std::string>{"No ", "After"}));

    // The text before open for editing: only the text after is painted.
    ASSERT_EQ(Agit(DialogAction::Click(item::ZoneTexteAvant)), kNoErr);
    EXPECT_EQ(textes(), (std::vector<std::string>{"After"}));

    // Both settings still hold what they held above; the change of text type alone is enough to
    // remove the two boxes.
    ASSERT_EQ(Agit(DialogAction::ChooseEntry(item::TypeTexte, 1)), kNoErr);  // "Free Text"
    EXPECT_TRUE(textes().empty());
}

struct CasModeIcones {
    // The menu entry to choose, then the icons wanted for the tie line and for the pole length.
    std::int32_t entree, attache, hampe;
};

class DessinIconesModes : public DessinTest, public ::testing::WithParamInterface<CasModeIcones> {};

TEST_P(DessinIconesModes, TheTieLineAndPoleLengthIconsFollowThePoleMode) {
    // The entry constant is lowered by one to give the index that ChooseMenuEntry takes.
    ASSERT_EQ(Agit(DialogAction::ChooseMenuEntry(GetParam().entree - 1)), kNoErr);
    std::vector<std::int32_t> icones;
    for (const DrawRecord& r : Fond())
        if (r.op == DrawOp::Icon) icones.push_back(r.resourceId);
    // Icons come in painting order: the switch, 1031, the tie line, the pole length, then 1025 and
    // 1026. Checking the count first keeps the indices 2 and 3 valid and meaningful.
    ASSERT_EQ(icones.size(), 6u);
    EXPECT_EQ(icones[2], GetParam().attache);
    EXPECT_EQ(icones[3], GetParam().hampe);
}

INSTANTIATE_TEST_SUITE_P(Modes, DessinIconesModes,
                         ::testing::Values(CasModeIcones{entree::HampesNormales, 1065, 1062},
                                           CasModeIcones{entree::HampesVerticales, 1066, 1063},
                                           CasModeIcones{entree::HampesHorizontales, 1067, 1064}));

TEST_F(DessinTest, TheSwitchIconShowsTheSetInUse) {
    // The switch is the first icon the panel paints, so the search stops there. With no icon at
    // all it gives 0, which matches neither set.
    const auto icone = [&] {
        for (const DrawRecord& r : Fond())
            if (r.op == DrawOp::Icon) return r.resourceId;
        return 0;
    };
    reglages.FlechesOuPoints = 1;
    EXPECT_EQ(icone(), 1023);
    // The second state is reached by a click instead of a direct write, so this covers the toggle
    // as well as the icon that follows from it.
    ASSERT_EQ(Agit(DialogAction::Click(item::FlechesOuPoints)), kNoErr);
    EXPECT_EQ(icone(), 1024);
}

// --- The swatch ------------------------------------------------------------------------------

TEST_F(DessinTest, TheSwatchShowsTheLinesAroundTheBackground) {
    Reglages& r = reglages;
    r.RVBContour = 1;
    // RougeGris holds the red component when the RVB flag is 1 and a gray percentage when it is 0,
    // so the flag must be set along with it.
    r.RougeGrisContour = 10, r.VertContour = 20, r.BleuContour = 30;
    r.RVBFond = 0;
    r.RougeGrisFond = 40;  // a gray of 40 %
    r.AvecFond = 1;
    DisplayList pastille = Pastille();
    // The lines' colour fills 81,7,96,15 and the background then covers 83,9,94,13, leaving a ring
    // two pixels wide. Painted the other way round, the background would be hidden.
    ASSERT_EQ(Decrit(pastille),
              (std::vector<std::string>{"frameRect 80,6,97,16", "fillRect 81,7,96,15", "fillRect 83,9,94,13"}));
    EXPECT_TRUE(Meme(pastille[0].colour, kNoir));
    // An RGB component from 0 to 255 is multiplied by 255, so 10 becomes 2550 and the brightest
    // value is 65025, not 65535.
    EXPECT_TRUE(Meme(pastille[1].colour, {10 * 255, 20 * 255, 30 * 255}));
    EXPECT_TRUE(Meme(pastille[2].colour, {39015, 39015, 39015}));  // (100 - 40) × 650.25

    // Without a background: a white box crossed by one red stroke.
    r.AvecFond = 0;
    pastille = Pastille();
    // The stroke runs from the bottom left pixel of the inner box (9 across, 93 down) to its top
    // right one (12 across, 83 down), since the box's right and bottom edges, 13 and 94, lie
    // outside it.
    ASSERT_EQ(Decrit(pastille), (std::vector<std::string>{"frameRect 80,6,97,16", "fillRect 81,7,96,15",
                                                          "fillRect 83,9,94,13", "line 9,93 12,83"}));
    EXPECT_TRUE(Meme(pastille[2].colour, Standard(host::kWhiteColour)));
    EXPECT_TRUE(Meme(pastille[3].colour, Standard(host::kRedColour)));
}

TEST_F(DessinTest, InACmykDocumentTheSwatchAndTheGlyphTakeTheCmykColours) {
    // A new launch replaces the state made by SetUp, so the tool has to be selected again before
    // the settings are filled in.
    Lance(host::kDocumentCmyk);
    Prepare();
    Reglages& r = reglages;
    r.CyanContour = 100, r.MagentaContour = 0, r.JauneContour = 0, r.NoirCMJNContour = 0;
    // Full black must give plain black whatever the other three inks are, which is why they aren't
    // zero here.
    r.CyanFond = 10, r.MagentaFond = 20, r.JauneFond = 30, r.NoirCMJNFond = 100;
    r.CyanTexte = 0, r.MagentaTexte = 0, r.JauneTexte = 0, r.NoirTexteCMJN = 0;
    r.AvecFond = 1;
    const DisplayList pastille = Pastille();
    ASSERT_EQ(pastille.size(), 3u);
    // Full cyan removes all the red and leaves the others at 65535. CMYK colours reach that full
    // scale, unlike RGB settings, which stop at 65025.
    EXPECT_TRUE(Meme(pastille[1].colour, {0, 65535, 65535}));
    EXPECT_TRUE(Meme(pastille[2].colour, kNoir));
    // Record 0 of the glyph is its icon; record 1 is the first stroke in the text's colour. No ink
    // at all gives white.
    EXPECT_TRUE(Meme(Dessin(item::FocusCorps).at(1).colour, {65535, 65535, 65535}));

    // The document turns RGB: the next repaint uses the RGB or gray settings.
    ASSERT_EQ(hote.Document->SetDocumentColourModel(host::kDocumentRgb), kNoErr);
    // Changing the document isn't enough: the tool's copy of the colour model is refreshed by this
    // mouse move, and the drawing relies on that copy.
    ASSERT_EQ(host_->MouseMove({10, 10}, 0), kNoErr);  // the tool reads the new model
    ASSERT_NE(couleurs.ModeCouleurDoc, kModeCMJN);
    EXPECT_TRUE(Meme(Pastille()[1].colour, CouleurEcran(CouleurContour(), couleurs.ModeCouleurDoc)));
    // Shows that the colour really changed; the comparison above would also hold if both sides
    // still gave the cyan.
    EXPECT_FALSE(Meme(Pastille()[1].colour, {0, 65535, 65535}));
}

// --- The buttons -----------------------------------------------------------------------------

struct CasBouton {
    // Names the case in the test's own name, so it must be unique in the list and made of letters
    // and digits only.
    const char* nom;
    std::int32_t item;
    float radius;
    Drapeau cadenas;
    std::int32_t image;
};

class DessinBoutonsFormes : public DessinTest, public ::testing::WithParamInterface<CasBouton> {};

TEST_P(DessinBoutonsFormes, EachShapeButtonShowsItsPictureRaisedOrSunkenWhenChosen) {
    const CasBouton& cas = GetParam();
    reglages.Radius = cas.radius;
    reglages.Cadenas = cas.cadenas;
    // The shape's number is the button's distance from the first shape button, and NumeroEtiq
    // holds the same number for the chosen shape.
    const std::int32_t k = cas.item - item::PremiereForme;
    const std::string image = "picture " + std::to_string(cas.image) + " at 1,1";

    // To see the button raised, another shape has to be chosen: shape 1 for button 0, shape 0 for
    // the rest.
    reglages.NumeroEtiq = k == 0 ? 1 : 0;
    EXPECT_EQ(Decrit(Dessin(cas.item)), (std::vector<std::string>{image, "raisedRect 0,0,16,16"}));
    reglages.NumeroEtiq = k;
    // The inversion stays one pixel inside the button, so the sunken edge keeps its own colours.
    EXPECT_EQ(Decrit(Dessin(cas.item)),
              (std::vector<std::string>{image, "sunkenRect 0,0,16,16", "invertRect 1,1,15,15"}));
}

// Five buttons share eight pictures. Shape 1 follows the sign of the radius: 0 gives 1055, 5 gives
// 1056 and -0.5 gives 1057. Shape 3 follows the padlock: 1059 when it is 1, 1060 when it is 0.
INSTANTIATE_TEST_SUITE_P(Formes, DessinBoutonsFormes,
                         ::testing::Values(CasBouton{"None", item::PremiereForme, 0, 1, 1054},
                                           CasBouton{"SquareCorners", item::PremiereForme + 1, 0, 1, 1055},
                                           CasBouton{"ConvexCorners", item::PremiereForme + 1, 5, 1, 1056},
                                           CasBouton{"ConcaveCorners", item::PremiereForme + 1, -0.5f, 1, 1057},
                                           CasBouton{"Ellipse", item::PremiereForme + 2, 0, 0, 1058},
                                           CasBouton{"TriangleLocked", item::PremiereForme + 3, 0, 1, 1059},
                                           CasBouton{"TrapezoidUnlocked", item::PremiereForme + 3, 0, 0, 1060},
                                           CasBouton{"Customised", item::PremiereForme + 4, 0, 0, 1061}),
                         [](const auto& cas) { return std::string(cas.param.nom); });

struct CasPointe {
    const char* nom;
    std::int32_t k;
    Drapeau fleches, creuse;
    std::int32_t image;
};

class DessinBoutonsPointes : public DessinTest, public ::testing::WithParamInterface<CasPointe> {};

TEST_P(DessinBoutonsPointes, EachArrowheadButtonShowsThePictureOfItsSet) {
    const CasPointe& cas = GetParam();
    reglages.FlechesOuPoints = cas.fleches;
    reglages.FlagFlecheCreuseDefaut = cas.creuse;
    const std::string image = "picture " + std::to_string(cas.image) + " at 1,1";
    reglages.NumeroFleche = cas.k;
    EXPECT_EQ(Decrit(Dessin(item::PremierePointe + cas.k)),
              (std::vector<std::string>{image, "sunkenRect 0,0,16,16", "invertRect 1,1,15,15"}));
    // Chooses the next arrowhead, wrapping from 3 to 0, so that this button is no longer the
    // chosen one.
    reglages.NumeroFleche = (cas.k + 1) % 4;
    EXPECT_EQ(Decrit(Dessin(item::PremierePointe + cas.k)), (std::vector<std::string>{image, "raisedRect 0,0,16,16"}));
}

// Pictures run in order from 1014 for arrows and from 1019 for points. The exception is arrow 2,
// which is 1016 when solid but 1018 when hollow, as 1017 belongs to arrow 3.
INSTANTIATE_TEST_SUITE_P(Pointes, DessinBoutonsPointes,
                         ::testing::Values(CasPointe{"Arrow0", 0, 1, 1, 1014}, CasPointe{"Arrow1", 1, 1, 1, 1015},
                                           CasPointe{"Arrow2Solid", 2, 1, 0, 1016},
                                           CasPointe{"Arrow2Hollow", 2, 1, 1, 1018}, CasPointe{"Arrow3", 3, 1, 1, 1017},
                                           CasPointe{"Point0", 0, 0, 1, 1019}, CasPointe{"Point1", 1, 0, 1, 1020},
                                           CasPointe{"Point2Hollow", 2, 0, 1, 1021},
                                           CasPointe{"Point3", 3, 0, 0, 1022}),
                         [](const auto& cas) { return std::string(cas.param.nom); });

TEST_F(DessinTest, ThePadlockShowsItsState) {
    reglages.Cadenas = 1;
    // The clear comes before the icon, so the padlock's previous state is wiped when the other one
    // is drawn over it.
    EXPECT_EQ(Decrit(Dessin(item::CadenasMarges)), (std::vector<std::string>{"clear 0,0,12,24", "icon 1029 at 0,0"}));
    ASSERT_EQ(Agit(DialogAction::Click(item::CadenasMarges)), kNoErr);
    ASSERT_EQ(reglages.Cadenas, 0);
    EXPECT_EQ(Decrit(Dessin(item::CadenasMarges)), (std::vector<std::string>{"clear 0,0,12,24", "icon 1028 at 0,0"}));
}

// --- The text-colour glyph, the "+" and the readouts -----------------------------------------

TEST_F(DessinTest, TheGlyphDrawsATInTheTextsOwnColour) {
    Reglages& r = reglages;
    r.RVBContour = 1;
    // The lines are red and the colour padlock is on, so a glyph that borrowed the lines' colour
    // would fail the check for black below.
    r.RougeGrisContour = 200, r.VertContour = 0, r.BleuContour = 0;
    r.CadenasCouleur = 1;  // not taken into account here
    r.RVBTexte = 0;
    r.RougeGrisTexte = 100;  // black
    const DisplayList glyphe = Dessin(item::FocusCorps);
    // After the icon and four short side strokes, the T is built from a bar 8 wide and 2 high, a
    // stem 2 wide under its middle, and a foot line.
    EXPECT_EQ(Decrit(glyphe), (std::vector<std::string>{"icon 1027 at 0,0", "line 4,0 4,3", "line 15,0 15,3",
                                                        "line 5,0 5,2", "line 14,0 14,2", "fillRect 0,6,2,14",
                                                        "fillRect 2,9,12,11", "line 7,12 12,12"}));
    // Starts at 1 because record 0 is the icon, whose recorded colour isn't part of this check.
    for (std::size_t i = 1; i < glyphe.size(); ++i) EXPECT_TRUE(Meme(glyphe[i].colour, kNoir)) << i;

    r.RVBTexte = 1;
    r.RougeGrisTexte = 1, r.VertTexte = 2, r.BleuTexte = 255;
    EXPECT_TRUE(Meme(Dessin(item::FocusCorps).back().colour, {255, 510, 65025}));
    r.RVBTexte = 0;
    r.RougeGrisTexte = 0;
    // Gray counts as ink: 0 % gives 100 × 650.25 = 65025 in each component, and the 100 % used
    // earlier gives 0.
    EXPECT_TRUE(Meme(Dessin(item::FocusCorps).back().colour, {65025, 65025, 65025}));
}

TEST_F(DessinTest, ThePlusShowsOnlyForAnAutomaticText) {
    reglages.FlagAuto = 1;
    const DisplayList plus = Dessin(item::FocusIncrement);
    ASSERT_EQ(Decrit(plus), (std::vector<std::string>{"clear 0,0,15,9", "text \"+\" at 0,9"}));
    EXPECT_EQ(plus[1].font, host::kSmallPaletteFont);
    EXPECT_TRUE(Meme(plus[1].colour, kNoir));
    reglages.FlagAuto = 0;
    // The clear remains when the text isn't automatic; without it a "+" painted earlier would stay
    // on the panel.
    EXPECT_EQ(Decrit(Dessin(item::FocusIncrement)), (std::vector<std::string>{"clear 0,0,15,9"}));
}

struct CasLecture {
    const char* nom;
    std::int32_t item;
    float valeur;
    const char* texte;
};

class DessinLectures : public DessinTest, public ::testing::WithParamInterface<CasLecture> {};

TEST_P(DessinLectures, AReadoutWritesItsNumberInItsOwnRectangle) {
    const CasLecture& cas = GetParam();
    // The angle is read from the label itself, whereas both margins come from the settings, so
    // each case must write to the right place before drawing.
    switch (cas.item) {
        case item::LectureAngle:
            etiquette.AngleHampe[0] = cas.valeur;
            break;
        case item::LectureMargeHoriz:
            reglages.MargeHoriz = cas.valeur;
            break;
        default:
            reglages.MargeVerti = cas.valeur;
            break;
    }
    const DisplayList lecture = Dessin(cas.item);
    ASSERT_EQ(lecture.size(), 2u);
    EXPECT_EQ(lecture[0].op, DrawOp::Clear);
    EXPECT_EQ(lecture[1].op, DrawOp::TextInBox);
    EXPECT_EQ(lecture[1].text, cas.texte);
    // Keeps only what follows the last space, which is the rectangle, as it contains no space
    // itself. The text has already been checked above.
    EXPECT_EQ(Decrit(lecture[1]).substr(Decrit(lecture[1]).rfind(' ')), " 0,0,10,28");
    EXPECT_EQ(lecture[1].font, host::kSmallPaletteFont);
    EXPECT_TRUE(Meme(lecture[1].colour, kNoir));
}

// Margins are cut towards zero, so -2.5 reads "-2" and not "-3". A value too large for a 32-bit
// integer is held at 2147483647, since converting it directly is undefined in C++. Only angles
// carry the degree sign.
INSTANTIATE_TEST_SUITE_P(Valeurs, DessinLectures,
                         ::testing::Values(CasLecture{"AngleFloored", item::LectureAngle, 359.9f, "359°"},
                                           CasLecture{"AngleWhole", item::LectureAngle, 90, "90°"},
                                           CasLecture{"AngleZero", item::LectureAngle, 0, "0°"},
                                           CasLecture{"MarginNegative", item::LectureMargeHoriz, -2.5f, "-2"},
                                           CasLecture{"MarginTruncated", item::LectureMargeVerti, 7.9f, "7"},
                                           CasLecture{"MarginHuge", item::LectureMargeVerti, 1e20f, "2147483647"}),
                         [](const auto& cas) { return std::string(cas.param.nom); });

TEST_F(DessinTest, TheClickZonesDrawNothing) {
    // Not even a clear is allowed: these zones lie over things the panel paints itself, such as
    // the switch icon, and a clear would erase them.
    for (std::int32_t zone : {item::ZoneCouleurs, item::FocusEpaisseur, item::FlechesOuPoints, item::FocusAttache,
                              item::ZoneTexteAvant, item::AngleAugmente})
        EXPECT_TRUE(Dessin(zone).empty()) << "item " << zone;
}

}  // namespace
}  // namespace zidede::testing
