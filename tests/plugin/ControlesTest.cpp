// The panel's controls driven as a person would: the labels tool draws a pending label with the
// mouse, then the panel's items are clicked, typed into, slid and chosen through the dialog
// manager, and the label's art and the settings are read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EtiquetteTestSupport.h"
#include "colours/Couleurs.h"
#include "host/TextSuites.h"
#include "label/Groupes.h"
#include "label/RezedudeviTexte.h"
#include "label/RezedudeviTraces.h"
#include "label/Utilitaires.h"
#include "panel/Controles.h"
#include "panel/Items.h"
#include "panel/RezedudeviDialogue.h"

namespace zidede::testing {
namespace {

using emu::DialogAction;
using host::kNoErr;
using host::RealPoint;

constexpr float kTol = 1e-3f;

// Records each modal dialog it is given with the open flags as they stand while it runs, then
// closes it.
class Temoin final : public emu::ModalDriver {
public:
    struct Vu {
        std::string nom;
        std::int32_t ressource = 0;
        Drapeau fleches = 0, arrondi = 0, textes = 0, couleurs = 0;
    };
    std::vector<Vu> vus;
    void Run(emu::DialogManager& manager, host::DialogHandle dialogue) override {
        const emu::DialogState etat = *manager.Inspect(dialogue);
        const Reglages& r = reglages;
        vus.push_back({etat.name, etat.resourceId, r.DialEditeurFlechesAffiche, r.DialEditeurArrondiAffiche,
                       r.DialModifTexteLibreAffiche, r.DialCouleursAffiche});
        manager.Perform(DialogAction::Close());
    }
};

// What a redraw of the pending label changes: its first pole, its first arrowhead, its text's
// place and the pole's stroke.
struct Empreinte {
    std::vector<RealPoint> hampe, pointe;
    RealPoint texte;
    float epaisseur = 0;
};

bool operator==(const Empreinte& a, const Empreinte& b) {
    const auto egaux = [](const std::vector<RealPoint>& u, const std::vector<RealPoint>& v) {
        if (u.size() != v.size()) return false;
        for (std::size_t i = 0; i < u.size(); ++i)
            if (std::fabs(u[i].x - v[i].x) > kTol || std::fabs(u[i].y - v[i].y) > kTol) return false;
        return true;
    };
    return egaux(a.hampe, b.hampe) && egaux(a.pointe, b.pointe) && std::fabs(a.texte.x - b.texte.x) <= kTol &&
           std::fabs(a.texte.y - b.texte.y) <= kTol && a.epaisseur == b.epaisseur;
}

float AngleVers(RealPoint de, RealPoint vers) {
    float a = std::atan2(vers.y - de.y, vers.x - de.x) * 180 / kPi;
    return a < 0 ? a + 360 : a;
}

// Test names from the cases' `nom`.
struct NomDuCasT {
    template <typename Cas>
    std::string operator()(const ::testing::TestParamInfo<Cas>& cas) const {
        return cas.param.nom;
    }
};
constexpr NomDuCasT NomDuCas{};

class ControlesTest : public EtiquetteTest {
protected:
    void SetUp() override {
        EtiquetteTest::SetUp();
        ASSERT_NE(reglages.PaletteFlo, nullptr);
        ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
        host_->Dialogs().SetModalDriver(&temoin_);
    }
    void TearDown() override {
        if (host_ != nullptr) host_->Dialogs().SetModalDriver(&host_->ModalActions());
        EtiquetteTest::TearDown();
    }

    // A label drawn with the tool: a press at each tip (released before the next), then a drag
    // from the last one to `vers` and the release.
    void Dessine(const std::vector<RealPoint>& pointes, RealPoint vers) {
        for (std::size_t i = 0; i < pointes.size(); ++i) {
            ASSERT_EQ(host_->MouseDown(pointes[i], 0), kNoErr);
            if (i + 1 < pointes.size()) {
                ASSERT_EQ(host_->MouseUp(pointes[i], 0), kNoErr);
            }
        }
        ASSERT_EQ(host_->MouseDrag(vers, 0), kNoErr);
        ASSERT_EQ(host_->MouseUp(vers, 0), kNoErr);
        ASSERT_EQ(etiquette.NombrePointesMultiples, static_cast<int>(pointes.size()));
    }
    void DessineTrois() { Dessine({{100, 100}, {100, 160}, {160, 100}}, {260, 260}); }

    host::ErrCode Agit(DialogAction action) { return host_->Dialogs().Perform(action.In(kNomPanneau)); }
    void Fait(DialogAction action) {
        const std::string quoi = action.Describe();
        ASSERT_EQ(Agit(std::move(action)), kNoErr) << quoi;
    }

    emu::ItemState Item(std::int32_t numero) {
        const auto panneau = host_->Dialogs().Inspect(reglages.PaletteFlo);
        EXPECT_TRUE(panneau.has_value());
        if (panneau)
            for (const emu::ItemState& item : panneau->items)
                if (item.number == numero) return item;
        ADD_FAILURE() << "no item " << numero;
        return {};
    }
    void EffaceRedessins() { host_->Dialogs().Render(reglages.PaletteFlo); }

    static std::string Contenu() {
        host::TextRange plage;
        EXPECT_EQ(hote.TextRange->GetTextRange(etiquette.AHTexte, &plage), kNoErr);
        char texte[256] = {};
        EXPECT_EQ(hote.TextRange->GetContents(plage, texte, sizeof texte), kNoErr);
        return texte;
    }
    static RealPoint AncreTexte() {
        RealPoint ancre;
        EXPECT_EQ(hote.TextFrame->GetTextAnchor(etiquette.AHTexte, &ancre), kNoErr);
        return ancre;
    }
    static Empreinte Prend() {
        Empreinte e;
        e.hampe = Ancres(etiquette.AHHampe[0]);
        if (ArtVivant(etiquette.AHBout[0])) e.pointe = Ancres(etiquette.AHBout[0]);
        e.texte = AncreTexte();
        e.epaisseur = Style(etiquette.AHHampe[0]).stroke.width;
        return e;
    }
    static host::ArtHandle Parent(host::ArtHandle art) {
        host::ArtHandle parent = nullptr;
        EXPECT_EQ(hote.Art->GetArtParent(art, &parent), kNoErr);
        return parent;
    }
    // Pole 0 ends at its angle and length; every other pole ends on that end and aims at it.
    static void ExpectSuivent() {
        const RealPoint fin = etiquette.FinHampe;
        ExpectPoint(fin, PointPolaire(etiquette.Clic[0], etiquette.LongueurHampe[0], etiquette.AngleHampe[0]), kTol);
        for (int k = 1; k < etiquette.NombrePointesMultiples; ++k) {
            SCOPED_TRACE("pole " + std::to_string(k));
            ExpectPoint(Ancres(etiquette.AHHampe[k]).back(), fin, kTol);
            EXPECT_NEAR(etiquette.AngleHampe[k], AngleVers(etiquette.Clic[k], fin), kTol);
        }
    }

    Temoin temoin_;
};

// --- Arrowhead size ------------------------------------------------------------------------

struct CasTaille {
    const char* nom;
    bool points;  // the points set instead of the arrows set
    std::int32_t bouton;
    const char* tag;
};

class ControlesTailleZero : public ControlesTest, public ::testing::WithParamInterface<CasTaille> {};

TEST_P(ControlesTailleZero, RemovesTheArrowheadsAndBackRecreatesThemWithTheirTags) {
    const CasTaille& cas = GetParam();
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
    ASSERT_TRUE(ArtVivant(etiquette.AHGroupePointes));
    EXPECT_EQ(Nom(etiquette.AHGroupePointes), kNomGroupePointes);
    EXPECT_EQ(Enfants(etiquette.AHGroupe).back(), etiquette.AHGroupePointes);  // at the bottom
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE("arrow " + std::to_string(k));
        ASSERT_TRUE(ArtVivant(etiquette.AHBout[k]));
        EXPECT_EQ(Parent(etiquette.AHBout[k]), etiquette.AHGroupePointes);
        EXPECT_TRUE(ATag(etiquette.AHBout[k], cas.tag));
        EXPECT_FALSE(Segments(etiquette.AHBout[k]).empty());  // re-tipped at once
    }
    EXPECT_EQ(Enfants(etiquette.AHGroupePointes).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Pointes, ControlesTailleZero,
                         ::testing::Values(CasTaille{"ArrowKind0", false, item::PremierePointe, kTagFlEl},
                                           CasTaille{"ArrowKind1", false, item::PremierePointe + 1, kTagFlTri},
                                           CasTaille{"Points", true, item::PremierePointe, kTagFlPo}),
                         NomDuCas);

TEST_F(ControlesTest, BackFromSizeZeroMakesTheArrowsGroupAgainWhenItIsGone) {
    Dessine({{100, 100}}, {200, 180});
    Fait(DialogAction::SetValue(item::Zoom, 0));
    ASSERT_EQ(hote.Art->DisposeArt(etiquette.AHGroupePointes), kNoErr);  // a label taken up without it

    Fait(DialogAction::SetValue(item::Zoom, 150));
    ASSERT_TRUE(ArtVivant(etiquette.AHGroupePointes));
    EXPECT_EQ(Nom(etiquette.AHGroupePointes), kNomGroupePointes);
    EXPECT_EQ(Enfants(etiquette.AHGroupe).back(), etiquette.AHGroupePointes);
    ASSERT_TRUE(ArtVivant(etiquette.AHBout[0]));
    EXPECT_EQ(Parent(etiquette.AHBout[0]), etiquette.AHGroupePointes);
    EXPECT_TRUE(ATag(etiquette.AHBout[0], kTagFlEl));
}

TEST_F(ControlesTest, ALabelDrawnAtSizeZeroKeepsOneArrowheadPerArrowWhenItGrows) {
    Fait(DialogAction::SetValue(item::Zoom, 0));
    Dessine({{100, 100}, {100, 160}}, {220, 200});
    const host::ArtHandle vides[] = {etiquette.AHBout[0], etiquette.AHBout[1]};

    Fait(DialogAction::SetValue(item::Zoom, 100));
    EXPECT_EQ(Enfants(etiquette.AHGroupePointes).size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(etiquette.AHBout[k], vides[k]);
        EXPECT_FALSE(Segments(etiquette.AHBout[k]).empty());
    }
}

TEST_F(ControlesTest, ArrowsOrPointsSwapsTheSetAndRetagsTheArrowheads) {
    Dessine({{100, 100}, {100, 160}}, {220, 200});
    Fait(DialogAction::Click(item::FlechesOuPoints));
    EXPECT_EQ(reglages.FlechesOuPoints, 0);
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(ATag(etiquette.AHBout[k], kTagFlPo));
        EXPECT_FALSE(ATag(etiquette.AHBout[k], kTagFlEl));
    }
    Fait(DialogAction::Click(item::FlechesOuPoints));
    EXPECT_EQ(reglages.FlechesOuPoints, 1);
    for (int k = 0; k < 2; ++k) EXPECT_TRUE(ATag(etiquette.AHBout[k], kTagFlEl));
}

// --- Pole angle ----------------------------------------------------------------------------

TEST_F(ControlesTest, TheAngleSliderTurnsPoleZeroAndTheOtherPolesFollowItsEnd) {
    DessineTrois();
    const float longueur = etiquette.LongueurHampe[0];
    EffaceRedessins();

    Fait(DialogAction::SetValue(item::AngleHampe, 135));
    EXPECT_FLOAT_EQ(etiquette.AngleHampe[0], 135);
    ExpectPoint(etiquette.FinHampe, PointPolaire(etiquette.Clic[0], longueur, 135), kTol);
    ExpectSuivent();
    EXPECT_GT(Item(item::LectureAngle).redrawRequests, 0);

    // Live while sliding.
    Fait(DialogAction::Drag(item::AngleHampe, {{10, 3}, {60, 3}, {120, 3}}));
    EXPECT_FLOAT_EQ(etiquette.AngleHampe[0], Item(item::AngleHampe).value);
    ExpectSuivent();
}

struct CasAngle {
    float depart;
    std::int32_t bouton;
    bool shift;
    float attendu;
};

class ControlesBoutonsAngle : public ControlesTest, public ::testing::WithParamInterface<CasAngle> {};

TEST_P(ControlesBoutonsAngle, StepAndWrapIntoATurnWithTheOtherPolesFollowing) {
    const CasAngle& cas = GetParam();
    DessineTrois();
    Fait(DialogAction::SetValue(item::AngleHampe, cas.depart));
    Fait(DialogAction::Click(cas.bouton, cas.shift ? std::uint32_t{host::kTrackShiftModifier} : 0u));
    EXPECT_FLOAT_EQ(etiquette.AngleHampe[0], cas.attendu);
    EXPECT_FLOAT_EQ(Item(item::AngleHampe).value, cas.attendu);
    ExpectSuivent();
}

INSTANTIATE_TEST_SUITE_P(
    Enroulement, ControlesBoutonsAngle,
    ::testing::Values(CasAngle{359, item::AngleAugmente, false, 0}, CasAngle{5, item::AngleDiminue, true, 350},
                      CasAngle{45, item::AngleAugmente, true, 50}, CasAngle{45, item::AngleDiminue, true, 30},
                      CasAngle{0, item::AngleDiminue, false, 359}, CasAngle{355, item::AngleAugmente, true, 0},
                      CasAngle{10, item::AngleAugmente, false, 11}));

// --- Command shortcuts ---------------------------------------------------------------------

struct CasRaccourci {
    const char* nom;
    std::int32_t zone, champ;
    float Reglages::*reglage;
    float Reglages::*defaut;  // null: back to 0
    float valeur;
    bool redessine;
};

class ControlesRaccourcis : public ControlesTest, public ::testing::WithParamInterface<CasRaccourci> {};

TEST_P(ControlesRaccourcis, APlainClickFocusesTheFieldACommandClickRestoresTheDefault) {
    const CasRaccourci& cas = GetParam();
    Dessine({{100, 100}}, {200, 180});
    Fait(DialogAction::SetValue(cas.champ, cas.valeur));
    ASSERT_FLOAT_EQ(reglages.*cas.reglage, cas.valeur);
    const Empreinte avant = Prend();

    Fait(DialogAction::Click(cas.zone));
    EXPECT_FLOAT_EQ(reglages.*cas.reglage, cas.valeur);
    EXPECT_TRUE(Item(cas.champ).focus);
    EXPECT_TRUE(Prend() == avant);

    Fait(DialogAction::Click(cas.zone, host::kTrackCommandModifier));
    const float defaut = cas.defaut != nullptr ? reglages.*cas.defaut : 0;
    EXPECT_FLOAT_EQ(reglages.*cas.reglage, defaut);
    EXPECT_NEAR(Item(cas.champ).value, defaut, kTol);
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
    EXPECT_FLOAT_EQ(Style(etiquette.AHHampe[0]).stroke.width, 3);
    Fait(DialogAction::Click(item::FocusEpaisseur, host::kTrackCommandModifier));
    EXPECT_FLOAT_EQ(couleurs.StyleHampe.stroke.width, reglages.EpaisseurDefaut);
    EXPECT_FLOAT_EQ(couleurs.StyleEtiquette.stroke.width, reglages.EpaisseurDefaut);
    EXPECT_FLOAT_EQ(Style(etiquette.AHHampe[0]).stroke.width, 3);

    Fait(DialogAction::SetValue(item::LongueurHampe, 60));
    EXPECT_FLOAT_EQ(Style(etiquette.AHHampe[0]).stroke.width, reglages.EpaisseurDefaut);
}

// --- Fields that redraw --------------------------------------------------------------------

TEST_F(ControlesTest, EachFieldWritesItsSettingAndRedrawsTheLabel) {
    Dessine({{100, 100}}, {200, 180});
    struct Cas {
        std::int32_t champ;
        float valeur;
        float Reglages::*reglage;
    };
    for (const Cas& cas :
         {Cas{item::Epaisseur, 2, &Reglages::Epaisseur}, Cas{item::Attache, 40, &Reglages::LongueurAttache},
          Cas{item::Attache, -15, &Reglages::LongueurAttache},
          Cas{item::DecalageVerti, -3, &Reglages::DecalageVertiTexteEtiquette},
          Cas{item::DecalageHoriz, 4, &Reglages::DecalageHorizTexteEtiquette}, Cas{item::Corps, 20, &Reglages::Corps},
          Cas{item::Zoom, 250, &Reglages::Zoom}}) {
        SCOPED_TRACE("item " + std::to_string(cas.champ));
        const Empreinte avant = Prend();
        Fait(DialogAction::SetValue(cas.champ, cas.valeur));
        EXPECT_FLOAT_EQ(reglages.*cas.reglage, cas.valeur);
        EXPECT_FALSE(Prend() == avant);
    }
    // The tie line: the pole's last run, leftwards or rightwards, as long as the field says.
    const auto hampe = Ancres(etiquette.AHHampe[0]);
    ASSERT_EQ(hampe.size(), 3u);
    EXPECT_NEAR(std::fabs(hampe[2].x - hampe[1].x), 15, kTol);
    // The size reaches the text.
    host::TextRange plage;
    ASSERT_EQ(hote.TextRange->GetTextRange(etiquette.AHTexte, &plage), kNoErr);
    host::CharFeatures caracteres;
    ASSERT_EQ(hote.TextRange->GetCharFeatures(plage, &caracteres), kNoErr);
    EXPECT_FLOAT_EQ(caracteres.size, 20);

    Fait(DialogAction::SetValue(item::LongueurHampe, 80));
    EXPECT_FLOAT_EQ(etiquette.LongueurHampe[0], 80);
    EXPECT_NEAR(Distance(etiquette.Clic[0], etiquette.FinHampe), 80, kTol);
}

TEST_F(ControlesTest, TheFontListChoosesTheHostsFontByItsNumber) {
    std::int32_t nombre = 0;
    ASSERT_EQ(hote.FontList->CountFonts(&nombre), kNoErr);
    ASSERT_GE(nombre, 2);
    Dessine({{100, 100}}, {200, 180});
    Fait(DialogAction::ChooseEntry(item::Polices, 1));
    EXPECT_EQ(reglages.NumeroPolice, 1);
    char nom[1024] = {};
    ASSERT_EQ(hote.FontList->GetFontName(1, nom, sizeof nom), kNoErr);
    EXPECT_STREQ(reglages.NomPolice, nom);
    host::TextRange plage;
    ASSERT_EQ(hote.TextRange->GetTextRange(etiquette.AHTexte, &plage), kNoErr);
    host::CharFeatures caracteres;
    ASSERT_EQ(hote.TextRange->GetCharFeatures(plage, &caracteres), kNoErr);
    EXPECT_EQ(caracteres.font, 1 + reglages.KPOLICE);
}

// Horizontal and vertical poles: the label's point moves with the pole length and the tie.
TEST_F(ControlesTest, OnSpinePolesTheLengthAndTheTieMoveTheLabelsPoint) {
    for (const std::int32_t mode : {kHampesHorizontales, kHampesVerticales}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        reglages.TypeHampes = mode;  // as the panel's menu would
        Dessine({{100, 100}}, {200, 180});
        const bool horizontal = mode == kHampesHorizontales;
        Fait(DialogAction::SetValue(item::LongueurHampe, 40));
        EXPECT_NEAR(horizontal ? std::fabs(etiquette.PosCurseur.x - etiquette.Clic[0].x)
                               : std::fabs(etiquette.PosCurseur.y - etiquette.Clic[0].y),
                    40, kTol);
        Fait(DialogAction::SetValue(item::Attache, 25));
        EXPECT_NEAR(horizontal ? std::fabs(etiquette.PosCurseur.y - etiquette.DebutHampe.y)
                               : std::fabs(etiquette.PosCurseur.x - etiquette.DebutHampe.x),
                    25, kTol);
    }
}

// --- Modal dialogs -------------------------------------------------------------------------

struct CasDialogue {
    const char* nom;
    bool textesLibres;  // the free text mode first (the preferred texts menu shows)
    bool points;        // the points set first
    std::int32_t item;
    std::uint32_t modificateurs;  // a click with these keys; with textesLibres, the menu's "Modify…"
    Drapeau Reglages::*affiche;
    Drapeau Temoin::Vu::*vuAffiche;
    const char* dialogue;  // null: none opens
    std::int32_t ressource;
};

class ControlesDialogues : public ControlesTest, public ::testing::WithParamInterface<CasDialogue> {
protected:
    void Ouvre(const CasDialogue& cas) {
        if (cas.textesLibres)
            Fait(DialogAction::ChooseEntry(item::TextesLibresPreferes, 11));
        else
            Fait(DialogAction::Click(cas.item, cas.modificateurs));
    }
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
        ASSERT_EQ(temoin_.vus.size(), 1u);
        EXPECT_EQ(temoin_.vus[0].nom, cas.dialogue);
        EXPECT_EQ(temoin_.vus[0].ressource, cas.ressource);
        EXPECT_EQ(temoin_.vus[0].*cas.vuAffiche, 1);
    }
    EXPECT_EQ(reglages.*cas.affiche, 0);

    // While it is up (its flag set), nothing opens.
    temoin_.vus.clear();
    reglages.*cas.affiche = 1;
    Ouvre(cas);
    EXPECT_TRUE(temoin_.vus.empty());
    EXPECT_EQ(reglages.*cas.affiche, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ouverture, ControlesDialogues,
    ::testing::Values(CasDialogue{"ArrowsEditor", false, false, item::PointeEditable, host::kTrackAltModifier,
                                  &Reglages::DialEditeurFlechesAffiche, &Temoin::Vu::fleches, "bidon", 17000},
                      CasDialogue{"NoArrowsEditorWithPoints", false, true, item::PointeEditable,
                                  host::kTrackAltModifier, &Reglages::DialEditeurFlechesAffiche, &Temoin::Vu::fleches,
                                  nullptr, 0},
                      CasDialogue{"NoArrowsEditorWithoutAlt", false, false, item::PointeEditable, 0,
                                  &Reglages::DialEditeurFlechesAffiche, &Temoin::Vu::fleches, nullptr, 0},
                      CasDialogue{"ShapeEditor", false, false, item::FormeEditable, host::kTrackAltModifier,
                                  &Reglages::DialEditeurArrondiAffiche, &Temoin::Vu::arrondi, "bidon", 17100},
                      CasDialogue{"ColoursFromTheSwatch", false, false, item::ZoneCouleurs, 0,
                                  &Reglages::DialCouleursAffiche, &Temoin::Vu::couleurs, "ÉtiqBidon", 16700},
                      CasDialogue{"ColoursFromTheTextColour", false, false, item::ZoneCouleurTexte, 0,
                                  &Reglages::DialCouleursAffiche, &Temoin::Vu::couleurs, "ÉtiqBidon", 16700},
                      CasDialogue{"PreferredTexts", true, false, item::TextesLibresPreferes, 0,
                                  &Reglages::DialModifTexteLibreAffiche, &Temoin::Vu::textes, "bidon", 17200}),
    NomDuCas);

TEST_F(ControlesTest, AnAltClickStillSelectsTheButtonItFalls) {
    for (const bool points : {false, true}) {
        SCOPED_TRACE(points ? "points" : "arrows");
        if (points) Fait(DialogAction::Click(item::FlechesOuPoints));
        Fait(DialogAction::Click(item::PremierePointe));
        Fait(DialogAction::Click(item::PointeEditable, host::kTrackAltModifier));
        EXPECT_EQ(reglages.NumeroFleche, kPointeEditable);
        EXPECT_EQ(Item(item::PointeEditable).value, 1);
        EXPECT_EQ(Item(item::PremierePointe).value, 0);
    }
    Fait(DialogAction::Click(item::FormeEditable, host::kTrackAltModifier));
    EXPECT_EQ(reglages.NumeroEtiq, 4);
}

// --- Text ----------------------------------------------------------------------------------

TEST_F(ControlesTest, SwitchingToAutomaticTextAndBackSwapsTheTextZone) {
    const auto visibles = [&](std::initializer_list<std::int32_t> numeros, bool visible, bool actif) {
        for (std::int32_t n : numeros) {
            SCOPED_TRACE("item " + std::to_string(n));
            const emu::ItemState etat = Item(n);
            EXPECT_EQ(etat.visible, visible);
            EXPECT_EQ(etat.enabled, actif);
        }
    };
    const auto automatique = [&] {
        EXPECT_EQ(reglages.FlagAuto, 1);
        visibles({item::TexteLibre, item::TextesLibresPreferes, item::TexteAvant, item::TexteApres}, false, false);
        visibles({item::ZoneTexteAvant, item::ZoneTexteApres, item::Increment, item::FocusIncrement, item::TexteAuto},
                 true, true);
        EXPECT_TRUE(Item(item::FocusTexteAuto).visible);
        EXPECT_EQ(Item(item::Increment).minimum, 1);
        EXPECT_EQ(Item(item::Increment).maximum, kIncrementMaxLettres);
        EXPECT_EQ(Item(item::TypeTexte).tooltip, "Label with number or letters automatic text.");
        EXPECT_EQ(Item(item::FocusTexteAuto).tooltip, "Label with number or letters automatic text.");
    };
    const auto libre = [&] {
        EXPECT_EQ(reglages.FlagAuto, 0);
        visibles({item::TexteAvant, item::ZoneTexteAvant, item::ZoneTexteApres, item::TexteApres, item::Increment,
                  item::FocusIncrement, item::TexteAuto},
                 false, false);
        EXPECT_FALSE(Item(item::FocusTexteAuto).visible);
        visibles({item::TexteLibre, item::TextesLibresPreferes}, true, true);
        EXPECT_EQ(Item(item::TypeTexte).tooltip, "Free Text");
    };
    // A first launch has free text; choosing the kind in force changes nothing.
    libre();
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 1));
    libre();

    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));
    automatique();
    // A numbered label lets the increment go up to kIncrementMaxNombre.
    Dessine({{100, 100}}, {200, 180});
    EXPECT_EQ(Item(item::Increment).maximum, kIncrementMaxNombre);
    Fait(DialogAction::TypeText(item::Increment, "100"));
    ASSERT_EQ(reglages.IncrementNbr, 100);

    Fait(DialogAction::ChooseEntry(item::TypeTexte, 1));
    libre();
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));
    automatique();
    EXPECT_EQ(Item(item::Increment).value, kIncrementMaxLettres);
    EXPECT_EQ(reglages.IncrementNbr, kIncrementMaxLettres);  // the setting keeps what the field holds
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));
    automatique();
}

TEST_F(ControlesTest, TypingIntoTheAutomaticFieldStoresTheWholeText) {
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));
    Fait(DialogAction::TypeText(item::TexteAuto, "12"));
    EXPECT_TRUE(reglages.PtrTexteAuto == "12");
    Dessine({{100, 100}}, {200, 180});
    EXPECT_EQ(Contenu(), "12");
    EXPECT_TRUE(reglages.PtrTexteAuto == "13");
    EXPECT_EQ(Item(item::TexteAuto).text, "13");
}

// The tool's own writes to the panel while it draws.
TEST_F(ControlesTest, TheToolShowsThePolesAngleAndLengthTheTieAndTheNextValue) {
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));
    EffaceRedessins();
    Dessine({{100, 100}}, {130, 140});
    EXPECT_FLOAT_EQ(Item(item::AngleHampe).value, etiquette.AngleHampe[0]);
    EXPECT_NEAR(Item(item::LongueurHampe).value, 50, kTol);
    EXPECT_GT(Item(item::LectureAngle).redrawRequests, 0);
    EXPECT_EQ(Item(item::TexteAuto).text, "2");

    reglages.TypeHampes = kHampesHorizontales;  // as the panel's menu would
    ASSERT_EQ(host_->MouseDown({400, 400}, 0), kNoErr);
    ASSERT_EQ(host_->MouseDrag({480, 430}, 0), kNoErr);
    EXPECT_NEAR(Item(item::Attache).value, 30, kTol);
    ASSERT_EQ(host_->MouseUp({480, 430}, 0), kNoErr);

    // A SHIFT-click steps the shape and redraws the buttons of the old and the new one.
    ASSERT_EQ(reglages.NumeroEtiq, 1);
    EffaceRedessins();
    ASSERT_EQ(host_->MouseDown({300, 300}, host::kModifierShift), kNoErr);
    EXPECT_EQ(reglages.NumeroEtiq, 2);
    for (std::int32_t forme = 0; forme <= 4; ++forme)
        EXPECT_EQ(Item(item::PremiereForme + forme).redrawRequests > 0, forme == 1 || forme == 2) << forme;
}

TEST_F(ControlesTest, TheFixedTextZonesOpenOneFieldAtATimeAndItsTextIsTheSettingAtEachKey) {
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));
    Fait(DialogAction::Click(item::ZoneTexteAvant));
    EXPECT_FALSE(Item(item::ZoneTexteAvant).visible);
    EXPECT_TRUE(Item(item::TexteAvant).visible);
    EXPECT_TRUE(Item(item::TexteAvant).enabled);
    EXPECT_TRUE(Item(item::TexteAvant).focus);
    EXPECT_TRUE(Item(item::ZoneTexteApres).visible);
    EXPECT_FALSE(Item(item::TexteApres).visible);
    Fait(DialogAction::TypeText(item::TexteAvant, "N° ", false));
    EXPECT_TRUE(reglages.PtrTexteAvant == "N° ");  // before any commit

    Fait(DialogAction::Click(item::ZoneTexteApres));
    EXPECT_FALSE(Item(item::ZoneTexteApres).visible);
    EXPECT_TRUE(Item(item::TexteApres).visible);
    EXPECT_TRUE(Item(item::TexteApres).focus);
    EXPECT_TRUE(Item(item::ZoneTexteAvant).visible);
    EXPECT_FALSE(Item(item::TexteAvant).visible);
    Fait(DialogAction::TypeText(item::TexteApres, " cm"));
    EXPECT_TRUE(reglages.PtrTexteApres == " cm");

    Dessine({{100, 100}}, {200, 180});
    EXPECT_EQ(Contenu(), "N° 1 cm");
}

TEST_F(ControlesTest, TheFreeTextAndItsPreferredTextsRedrawTheLabelsText) {
    Dessine({{100, 100}}, {200, 180});
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 1));
    Fait(DialogAction::TypeText(item::TexteLibre, "Vis M4"));
    EXPECT_TRUE(reglages.PtrTexteLibre == "Vis M4");
    EXPECT_EQ(Contenu(), "Vis M4");

    Fait(DialogAction::ChooseEntry(item::TextesLibresPreferes, 2));
    EXPECT_TRUE(reglages.PtrTexteLibre == "Customized text 3");
    EXPECT_EQ(Item(item::TexteLibre).text, "Customized text 3");
    EXPECT_EQ(Contenu(), "Customized text 3");
    EXPECT_TRUE(temoin_.vus.empty());
}

// --- Margins and shapes --------------------------------------------------------------------

struct CasMarge {
    bool cadenas;
    std::int32_t slider;
    float valeur;
    float horiz, verti;
};

class ControlesMarges : public ControlesTest, public ::testing::WithParamInterface<CasMarge> {};

TEST_P(ControlesMarges, UnderThePadlockBothMarginsMoveTogether) {
    const CasMarge& cas = GetParam();
    Dessine({{100, 100}}, {200, 180});
    ASSERT_EQ(reglages.Cadenas, 1);
    ASSERT_FLOAT_EQ(reglages.MargeHoriz, 8);
    if (!cas.cadenas) Fait(DialogAction::Click(item::CadenasMarges));
    const float largeur = etiquette.LongueurEtiquette;
    EffaceRedessins();

    Fait(DialogAction::SetValue(cas.slider, cas.valeur));
    EXPECT_FLOAT_EQ(reglages.MargeHoriz, cas.horiz);
    EXPECT_FLOAT_EQ(reglages.MargeVerti, cas.verti);
    EXPECT_FLOAT_EQ(Item(item::MargeHoriz).value, cas.horiz);
    EXPECT_FLOAT_EQ(Item(item::MargeVerti).value, cas.verti);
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
    EXPECT_EQ(Nom(etiquette.AHGroupe), kNomRectangleArrondi);
    Fait(DialogAction::SetValue(item::MargeVerti, 3));

    Fait(DialogAction::Click(item::CadenasMarges));
    EXPECT_EQ(reglages.Cadenas, 1);
    EXPECT_EQ(Item(item::CadenasMarges).tooltip, "Horizontal margin and vertical margin will be equal.");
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

TEST_P(ControlesFormes, NoShapeDisposesOfTheShapePathAndAShapeMakesItAgain) {
    const CasForme& cas = GetParam();
    Dessine({{100, 100}}, {200, 180});
    ASSERT_TRUE(ArtVivant(etiquette.AHEtiquette));

    Fait(DialogAction::Click(item::PremiereForme));
    EXPECT_EQ(reglages.NumeroEtiq, 0);
    EXPECT_FALSE(ArtVivant(etiquette.AHEtiquette));
    EXPECT_EQ(Nom(etiquette.AHGroupe), kNomSansForme);

    Fait(DialogAction::Click(cas.bouton));
    EXPECT_EQ(reglages.NumeroEtiq, cas.bouton - item::PremiereForme);
    ASSERT_TRUE(ArtVivant(etiquette.AHEtiquette));
    EXPECT_FALSE(Segments(etiquette.AHEtiquette).empty());
    EXPECT_EQ(Nom(etiquette.AHGroupe), cas.groupe);
    EXPECT_EQ(Item(cas.bouton).value, 1);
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
        Fait(DialogAction::Click(cas.zone));
        EXPECT_TRUE(Item(cas.champ).focus);
    }
}

// --- No pending label ----------------------------------------------------------------------

TEST_F(ControlesTest, WithoutALabelTheControlsStillWriteTheirSettings) {
    Fait(DialogAction::SetValue(item::Zoom, 0));
    Fait(DialogAction::SetValue(item::Zoom, 100));
    Fait(DialogAction::SetValue(item::AngleHampe, 90));
    Fait(DialogAction::Click(item::AngleAugmente));
    Fait(DialogAction::Click(item::PremiereForme + 2));
    Fait(DialogAction::SetValue(item::Epaisseur, 1.4f));
    EXPECT_FLOAT_EQ(reglages.Zoom, 100);
    EXPECT_FLOAT_EQ(etiquette.AngleHampe[0], 91);
    EXPECT_EQ(reglages.NumeroEtiq, 2);
    EXPECT_FLOAT_EQ(reglages.Epaisseur, 1.4f);
    EXPECT_EQ(RecreerPointes(), host::kStaleHandleErr);
}

}  // namespace
}  // namespace zidede::testing
