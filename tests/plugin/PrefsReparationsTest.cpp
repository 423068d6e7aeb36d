// LitPrefs on stored values that are out of range, of the wrong kind or from an earlier version:
// every setting takes a valid value and each mend is noted.
#include "PrefsTestSupport.h"

namespace zidede::testing {
namespace {

bool TexteValide(const Texte& texte) {
    return !texte.EstNul() && texte.Longueur() <= 254 && host::IsValidUtf8(texte.Vue());
}

// Whatever the store held: counts that index inside the tables, finite reals in their ranges,
// texts that exist and fit, kinds in range.
void VerifieValide() {
    const Reglages& r = reglages;
    EXPECT_TRUE(r.NbPtsFlecheEditDefaut >= 1 && r.NbPtsFlecheEditDefaut <= 20) << int(r.NbPtsFlecheEditDefaut);
    EXPECT_EQ(r.NbPtsFlecheEditDefaut, r.NbPtsFlecheDefaut);
    EXPECT_TRUE(r.NbPtsArrondiDefaut >= 1 && r.NbPtsArrondiDefaut <= 20) << int(r.NbPtsArrondiDefaut);
    const float* tables[] = {r.PtsFlecheEditXDefaut,    r.PtsFlecheEditYDefaut,     r.PtsFlecheEditInHDefaut,
                             r.PtsFlecheEditInVDefaut,  r.PtsFlecheEditOutHDefaut,  r.PtsFlecheEditOutVDefaut,
                             r.PtsArrondiEditXDefaut,   r.PtsArrondiEditYDefaut,    r.PtsArrondiEditInHDefaut,
                             r.PtsArrondiEditInVDefaut, r.PtsArrondiEditOutHDefaut, r.PtsArrondiEditOutVDefaut};
    for (const float* table : tables)
        for (int i = 0; i < kPointsContour; ++i) EXPECT_TRUE(std::isfinite(table[i]));
    for (float reel : {r.LongueurAttacheDefaut, r.RadiusDefaut, r.DecalageHorizTexteEtiquetteDefaut,
                       r.DecalageVertiTexteEtiquetteDefaut, r.MargeHorizDefaut, r.MargeVertiDefaut,
                       r.DebutTraitEditableSegment.x, r.DebutTraitEditableSegment.y})
        EXPECT_TRUE(std::isfinite(reel));
    EXPECT_TRUE(r.EpaisseurDefaut >= 0 && std::isfinite(r.EpaisseurDefaut));
    EXPECT_TRUE(r.ZoomDefaut >= 0 && std::isfinite(r.ZoomDefaut));
    EXPECT_TRUE(r.CorpsDefaut >= 0.1f && std::isfinite(r.CorpsDefaut));
    EXPECT_TRUE(r.AnglePointe1 >= 0 && r.AnglePointe1 <= 90);
    EXPECT_TRUE(r.AnglePointe2 >= 0 && r.AnglePointe2 <= 90);
    for (float niveau : {r.RougeGrisContour, r.VertContour, r.BleuContour, r.RougeGrisFond, r.VertFond, r.BleuFond,
                         r.RougeGrisTexte, r.VertTexte, r.BleuTexte})
        EXPECT_TRUE(niveau >= 0 && niveau <= 255);
    for (float pourcent :
         {r.CyanContour, r.MagentaContour, r.JauneContour, r.NoirCMJNContour, r.CyanFond, r.MagentaFond, r.JauneFond,
          r.NoirCMJNFond, r.CyanTexte, r.MagentaTexte, r.JauneTexte, r.NoirTexteCMJN})
        EXPECT_TRUE(pourcent >= 0 && pourcent <= 100);
    EXPECT_TRUE(r.NumeroFleche >= 0 && r.NumeroFleche <= 3);
    EXPECT_EQ(r.NumeroFleche, r.NumeroFlecheDefaut);
    EXPECT_TRUE(r.NumeroEtiqDefaut >= 0 && r.NumeroEtiqDefaut <= 4);
    EXPECT_GE(r.DistanceMagnetisme, 0);
    EXPECT_TRUE(TexteValide(r.PtrTexteAvantDefaut));
    EXPECT_TRUE(TexteValide(r.PtrTexteApresDefaut));
    EXPECT_TRUE(TexteValide(r.PtrTexteLibre));
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(TexteValide(*TexteLibre(n))) << n;
    EXPECT_LE(std::strlen(r.NomPolice), 255u);
    EXPECT_TRUE(host::IsValidUtf8(r.NomPolice));
    EXPECT_STREQ(r.NomPolice, r.NomPoliceDefaut);
}

// ---------------------------------------------------------------------------------------------
// Bad stored values: the setting takes a valid value and the mend is noted.

struct Mauvaise {
    const char* nom;
    std::function<void(emu::PreferenceStore&, JournalPrefs&)> change;
    std::function<void()> verifie;
    const char* note;  // part of the one note expected; null: no note
};

void PutString(emu::PreferenceStore& s, const char* cle, const std::string& v) { s.PutString("QEVEtiquette", cle, v); }

const std::string kA253 = std::string(253, 'a');

const Mauvaise kMauvaises[] = {
    {"arrow point count above 20", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "NbPtsFlEdit", 25); },
     [] {
         EXPECT_EQ(reglages.NbPtsFlecheEditDefaut, 6);
         EXPECT_NEAR(reglages.PtsFlecheEditXDefaut[2], 13, 1e-5f);
     },
     "NbPtsFlEdit holds 25, outside 1..20: the factory arrowhead is installed and stored"},
    {"negative arrow point count", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "NbPtsFlEdit", -3); },
     [] { EXPECT_EQ(reglages.NbPtsFlecheDefaut, 6); }, "NbPtsFlEdit holds -3"},
    {"arrow point count of another kind", [](auto& s, auto&) { s.PutReal("QEVEtiquette", "NbPtsFlEdit", 7); },
     [] { EXPECT_EQ(reglages.NbPtsFlecheEditDefaut, 6); }, "NbPtsFlEdit is not an integer"},
    {"corner point count above 20", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "NbPtsArrondiEdit", 40); },
     [] {
         EXPECT_EQ(reglages.NbPtsArrondiDefaut, 2);
         EXPECT_NEAR(reglages.PtsArrondiEditYDefaut[1], 12, 1e-5f);
     },
     "NbPtsArrondiEdit holds 40"},
    {"line weight not a number",
     [](auto& s, auto&) { s.PutReal("QEVEtiquette", "Epaisseur", std::numeric_limits<double>::quiet_NaN()); },
     [] { EXPECT_NEAR(reglages.EpaisseurDefaut, 0.24f, 1e-6f); }, "Epaisseur holds nan, not a finite number"},
    {"infinite arrowhead size",
     [](auto& s, auto&) { s.PutReal("QEVEtiquette", "Zoom", std::numeric_limits<double>::infinity()); },
     [] { EXPECT_NEAR(reglages.ZoomDefaut, 100, 1e-4f); }, "Zoom holds inf"},
    {"text size beyond single precision", [](auto& s, auto&) { s.PutReal("QEVEtiquette", "Corps", 1e300); },
     [] { EXPECT_NEAR(reglages.CorpsDefaut, 12, 1e-5f); }, "Corps holds 1e+300"},
    {"negative line weight", [](auto& s, auto&) { s.PutReal("QEVEtiquette", "Epaisseur", -1); },
     [] { EXPECT_NEAR(reglages.EpaisseurDefaut, 0.24f, 1e-6f); }, "Epaisseur holds -1, out of range"},
    {"outline coordinate not a number",
     [](auto& s, auto&) { s.PutReal("QEVEtiquette", "PtINOUTEditIY4", std::numeric_limits<double>::quiet_NaN()); },
     [] { EXPECT_NEAR(reglages.PtsFlecheEditInVDefaut[4], 2.55f, 1e-5f); }, "PtINOUTEditIY4 holds nan"},
    {"free text cut on a character boundary", [](auto& s, auto&) { PutString(s, "TexteLibre2", kA253 + "é" + "bbb"); },
     [] { EXPECT_TRUE(reglages.PtrTexteLibre2 == kA253); }, "TexteLibre2 is longer than 254 bytes: cut to 253 bytes"},
    {"fixed text far too long", [](auto& s, auto&) { PutString(s, "TexteAvant", std::string(5000, 'x')); },
     [] { EXPECT_TRUE(reglages.PtrTexteAvantDefaut == std::string(254, 'x')); }, "cut to 254 bytes"},
    {"font name too long", [](auto& s, auto&) { PutString(s, "Police", std::string(254, 'p') + "é"); },
     [] { EXPECT_EQ(std::string(reglages.NomPolice), std::string(254, 'p')); },
     "Police is longer than 255 bytes: cut to 254 bytes"},
    {"line weight of another kind", [](auto& s, auto&) { PutString(s, "Epaisseur", "0.5"); },
     [] { EXPECT_NEAR(reglages.EpaisseurDefaut, 0.24f, 1e-6f); }, "Epaisseur is not a real: 0.24 is used"},
    {"arrows-or-points of another kind", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "FouP", 0); },
     [] {
         EXPECT_EQ(reglages.FlechesOuPointsDefaut, 1);
         EXPECT_EQ(reglages.FlechesOuPoints, 1);
     },
     "FouP is not a boolean"},
    {"text colour flag of another kind: its fallback", [](auto& s, auto&) { PutString(s, "RVBTexte", "yes"); },
     [] { EXPECT_EQ(reglages.RVBTexte, 1); }, "RVBTexte is not a boolean: 1 is used"},
    {"free text of another kind", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "TexteLibre4", 4); },
     [] { EXPECT_TRUE(reglages.PtrTexteLibre4 == "Customized text 4"); }, "TexteLibre4 is not a string"},
    {"missing arrowhead size", [](auto&, auto& j) { j.caches.insert("Zoom"); },
     [] { EXPECT_NEAR(reglages.ZoomDefaut, 100, 1e-4f); }, "Zoom is missing: 100 is used"},
    {"missing pole start", [](auto&, auto& j) { j.caches.insert("DebEditSegX"); },
     [] { EXPECT_NEAR(reglages.DebutTraitEditableSegment.x, 2, 1e-6f); }, "DebEditSegX is missing"},
    {"missing font", [](auto&, auto& j) { j.caches.insert("Police"); },
     [] { EXPECT_STREQ(reglages.NomPolice, "DejaVu Sans"); }, "Police is missing: the host's first font"},
    {"missing text colour flag: its fallback, not a mend", [](auto&, auto& j) { j.caches.insert("RVBTexte"); },
     [] { EXPECT_EQ(reglages.RVBTexte, 1); }, nullptr},
    {"missing text red: its fallback", [](auto&, auto& j) { j.caches.insert("RougeGrisTexte"); },
     [] { EXPECT_NEAR(reglages.RougeGrisTexte, 196, 1e-4f); }, nullptr},
    {"arrowhead kind above 3", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "RadioFleche", 9); },
     [] { EXPECT_EQ(reglages.NumeroFlecheDefaut, 0); }, "RadioFleche holds 9, out of range: 0 is used"},
    {"negative arrowhead kind", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "RadioFleche", -1); },
     [] { EXPECT_EQ(reglages.NumeroFleche, 0); }, "RadioFleche holds -1"},
    {"negative magnetism", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "Magnetisme", -4); },
     [] { EXPECT_EQ(reglages.DistanceMagnetisme, 8); }, "Magnetisme holds -4"},
    {"arrowhead angle above 90", [](auto& s, auto&) { s.PutReal("QEVEtiquette", "AnglePointe1", 120); },
     [] { EXPECT_NEAR(reglages.AnglePointe1, 17, 1e-5f); }, "AnglePointe1 holds 120"},
    {"gray above 100 %: a stored state, kept", [](auto& s, auto&) { s.PutReal("QEVEtiquette", "RougeGrisF", 150); },
     [] { EXPECT_NEAR(reglages.RougeGrisFond, 150, 1e-5f); }, nullptr},
    {"gray level above 255", [](auto& s, auto&) { s.PutReal("QEVEtiquette", "RougeGrisF", 300); },
     [] { EXPECT_NEAR(reglages.RougeGrisFond, 9, 1e-5f); }, "RougeGrisF holds 300"},
    {"missing text red with a gray flag: its fallback is in range",
     [](auto& s, auto& j) {
         s.PutBoolean("QEVEtiquette", "RVBTexte", false);
         j.caches.insert("RougeGrisTexte");
     },
     [] {
         EXPECT_EQ(reglages.RVBTexte, 0);
         EXPECT_NEAR(reglages.RougeGrisTexte, 196, 1e-4f);
     },
     nullptr},
};

void PrintTo(const Mauvaise& cas, std::ostream* sortie) { *sortie << cas.nom; }

class MauvaiseValeur : public PrefsTest, public ::testing::WithParamInterface<Mauvaise> {};

TEST_P(MauvaiseValeur, IsMendedAndNoted) {
    const Mauvaise& cas = GetParam();
    LitPrefs();
    cas.change(store_, journal_);
    Relance();
    ::testing::internal::CaptureStderr();
    LitPrefs();
    const std::string erreurs = ::testing::internal::GetCapturedStderr();
    cas.verifie();
    VerifieValide();
    if (cas.note == nullptr) {
        EXPECT_TRUE(reglages.Reparations.empty()) << reglages.Reparations.front();
        EXPECT_TRUE(erreurs.empty()) << erreurs;
        return;
    }
    ASSERT_EQ(reglages.Reparations.size(), 1u);
    EXPECT_NE(reglages.Reparations[0].find(cas.note), std::string::npos) << reglages.Reparations[0];
    EXPECT_EQ(erreurs, "Rededozuru: " + reglages.Reparations[0] + "\n");
}

INSTANTIATE_TEST_SUITE_P(Prefs, MauvaiseValeur, ::testing::ValuesIn(kMauvaises),
                         [](const ::testing::TestParamInfo<Mauvaise>& cas) {
                             std::string nom;
                             for (char c : std::string(cas.param.nom))
                                 nom += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return nom;
                         });

TEST_F(PrefsTest, AStoreOfAnEarlierVersionLeavesEverySettingValid) {
    // Only the entry that marks a launch after the first.
    store_.PutBoolean("QEVEtiquette", "PanneauVisible", false);
    ::testing::internal::CaptureStderr();
    LitPrefs();
    ::testing::internal::GetCapturedStderr();
    VerifieValide();
    EXPECT_EQ(reglages.PanneauVisible, 0);
    EXPECT_NEAR(reglages.EpaisseurDefaut, 0.24f, 1e-6f);
    EXPECT_TRUE(reglages.PtrTexteLibre7 == "Customized text 7");
    EXPECT_EQ(reglages.FlagAuto, 1);
    // Missing outlines are installed and stored, as on a first launch; the rest was noted.
    EXPECT_EQ(reglages.NbPtsFlecheDefaut, 6);
    std::int32_t nombre = 0;
    EXPECT_EQ(store_.GetInteger("QEVEtiquette", "NbPtsArrondiEdit", &nombre), host::kNoErr);
    EXPECT_EQ(nombre, 2);
    EXPECT_FALSE(reglages.Reparations.empty());
}

TEST_F(PrefsTest, WithoutAFontTheFactoryFontNameStaysAsItWas) {
    polices_.noms.clear();
    CopieNom(reglages.NomPoliceDefaut, "Avant");
    EXPECT_EQ(EcritPrefs(), host::kNoErr);
    EXPECT_STREQ(reglages.NomPoliceDefaut, "Avant");
    std::array<char, 16> stockee{};
    ASSERT_EQ(store_.GetString("QEVEtiquette", "Police", stockee.data(), stockee.size()), host::kNoErr);
    EXPECT_STREQ(stockee.data(), "Avant");
}

}  // namespace
}  // namespace zidede::testing
