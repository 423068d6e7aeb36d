// LitPrefs on stored values that are out of range, of the wrong kind or from an earlier version:
// every setting takes a valid value, each damaged value is noted in one line that goes to the
// host's log, and a missing entry is silent.
#include <memory>
#include <sstream>

#include "PrefsTestSupport.h"

namespace zidede::testing {
namespace {

// Counts the bytes that are not of the form 10xxxxxx, which in UTF-8 are the ones that begin a
// character. For "é" (C3 A9), C3 & C0 gives C0 and counts, while A9 & C0 gives 80 and does not:
// one character. The result means something only for well-formed text, so the checks below pair it
// with host::IsValidUtf8.
std::size_t Caracteres(std::string_view texte) {
    std::size_t caracteres = 0;
    for (char c : texte) caracteres += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return caracteres;
}

// `fois` counts copies of the motif, not bytes: Repete("𝄞", 300) is 300 characters in 1200 bytes.
// Zero or a negative count gives an empty string.
std::string Repete(std::string_view motif, int fois) {
    std::string texte;
    for (int i = 0; i < fois; ++i) texte += motif;
    return texte;
}

// The null test comes first so that Vue() is called only on a text that exists. The limit is in
// characters and nothing bounds the bytes: 254 four-byte characters, 1016 bytes, pass.
bool TexteValide(const Texte& texte) {
    return !texte.EstNul() && Caracteres(texte.Vue()) <= 254 && host::IsValidUtf8(texte.Vue());
}

// Whatever the store held: counts that index inside the tables, finite reals in their ranges,
// texts that exist and fit, kinds in range.
void VerifieValide() {
    const Reglages& r = reglages;
    // Zero fails like 21 does: a stored count of 0 must already have been replaced by the factory
    // arrowhead's 6.
    EXPECT_TRUE(r.NbPtsFlecheEditDefaut >= 1 && r.NbPtsFlecheEditDefaut <= 20) << int(r.NbPtsFlecheEditDefaut);
    // The two fields hold one count and must change together; a mend that set only one of them
    // fails here.
    EXPECT_EQ(r.NbPtsFlecheEditDefaut, r.NbPtsFlecheDefaut);
    EXPECT_TRUE(r.NbPtsArrondiDefaut >= 1 && r.NbPtsArrondiDefaut <= 20) << int(r.NbPtsArrondiDefaut);
    // The loop goes through all kPointsContour places of each table, not just those below the
    // point counts, so a damaged value left after the last point fails too.
    const float* tables[] = {r.PtsFlecheEditXDefaut,    r.PtsFlecheEditYDefaut,     r.PtsFlecheEditInHDefaut,
                             r.PtsFlecheEditInVDefaut,  r.PtsFlecheEditOutHDefaut,  r.PtsFlecheEditOutVDefaut,
                             r.PtsArrondiEditXDefaut,   r.PtsArrondiEditYDefaut,    r.PtsArrondiEditInHDefaut,
                             r.PtsArrondiEditInVDefaut, r.PtsArrondiEditOutHDefaut, r.PtsArrondiEditOutVDefaut};
    for (const float* table : tables)
        for (int i = 0; i < kPointsContour; ++i) EXPECT_TRUE(std::isfinite(table[i]));
    // These may be negative (margins of -2 are accepted), so being finite is the one condition set
    // on them.
    for (float reel : {r.LongueurAttacheDefaut, r.RadiusDefaut, r.DecalageHorizTexteEtiquetteDefaut,
                       r.DecalageVertiTexteEtiquetteDefaut, r.MargeHorizDefaut, r.MargeVertiDefaut,
                       r.DebutTraitEditableSegment.x, r.DebutTraitEditableSegment.y})
        EXPECT_TRUE(std::isfinite(reel));
    // ">= 0" alone turns NaN away, since comparisons with it are false, but lets infinity through;
    // isfinite closes that end.
    EXPECT_TRUE(r.EpaisseurDefaut >= 0 && std::isfinite(r.EpaisseurDefaut));
    EXPECT_TRUE(r.ZoomDefaut >= 0 && std::isfinite(r.ZoomDefaut));
    EXPECT_TRUE(r.CorpsDefaut >= 0.1f && std::isfinite(r.CorpsDefaut));
    // Bounded on both sides, a value needs no isfinite: NaN and the two infinities fail the
    // comparisons.
    EXPECT_TRUE(r.AnglePointe1 >= 0 && r.AnglePointe1 <= 90);
    EXPECT_TRUE(r.AnglePointe2 >= 0 && r.AnglePointe2 <= 90);
    // Red and gray share one field, so its bound is 255 whichever kind of colour the flag
    // announces. A gray of 150 therefore passes.
    for (float niveau : {r.RougeGrisContour, r.VertContour, r.BleuContour, r.RougeGrisFond, r.VertFond, r.BleuFond,
                         r.RougeGrisTexte, r.VertTexte, r.BleuTexte})
        EXPECT_TRUE(niveau >= 0 && niveau <= 255);
    for (float pourcent :
         {r.CyanContour, r.MagentaContour, r.JauneContour, r.NoirCMJNContour, r.CyanFond, r.MagentaFond, r.JauneFond,
          r.NoirCMJNFond, r.CyanTexte, r.MagentaTexte, r.JauneTexte, r.NoirTexteCMJN})
        EXPECT_TRUE(pourcent >= 0 && pourcent <= 100);
    EXPECT_TRUE(r.NumeroFleche >= 0 && r.NumeroFleche <= 3);
    // The current kind and the default kind are filled from the same entry, so a mend has to reach
    // both.
    EXPECT_EQ(r.NumeroFleche, r.NumeroFlecheDefaut);
    EXPECT_TRUE(r.NumeroEtiqDefaut >= 0 && r.NumeroEtiqDefaut <= 4);
    EXPECT_GE(r.DistanceMagnetisme, 0);
    EXPECT_TRUE(TexteValide(r.PtrTexteAvantDefaut));
    EXPECT_TRUE(TexteValide(r.PtrTexteApresDefaut));
    EXPECT_TRUE(TexteValide(r.PtrTexteLibre));
    // TexteLibre takes numbers from 1 to 10, not an index from 0. The number is streamed so that a
    // failure tells which text is at fault.
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(TexteValide(*TexteLibre(n))) << n;
    // The font name may have one character more than the texts, 255 instead of 254.
    EXPECT_LE(Caracteres(r.NomPolice), 255u);
    EXPECT_TRUE(host::IsValidUtf8(r.NomPolice));
    EXPECT_STREQ(r.NomPolice, r.NomPoliceDefaut);
}

// ---------------------------------------------------------------------------------------------
// Bad stored values: the setting takes a valid value and the mend is noted.

struct Mauvaise {
    // Also becomes the name of the test, with whatever is not a letter or digit turned into '_'.
    // Two rows must therefore differ by more than spaces and punctuation.
    const char* nom;
    // Runs once a first launch has filled the store. Through the store it overwrites entries with
    // damaged values; through the journal's `caches` it hides entries, which makes them look
    // missing to LitPrefs.
    std::function<void(emu::PreferenceStore&, JournalPrefs&)> change;
    // Called after the launch that mends and, in the second test, after the launch that follows
    // it, so it may expect only what holds at both.
    std::function<void()> verifie;
    const char* note;  // part of the one note expected; null: no note
};

// Supplies the group name and takes a std::string, so that a row can build a long value in place.
void PutString(emu::PreferenceStore& s, const char* cle, const std::string& v) { s.PutString("QEVEtiquette", cle, v); }

// Leaves room for exactly one more character under the limit of 254: kA253 + "é" is 254 characters
// in 255 bytes. A limit counted in bytes would fall inside the "é" and the comparison would fail.
const std::string kA253 = std::string(253, 'a');

// Each row damages or hides a few entries of an otherwise factory store. The value it expects is
// not always the factory one: a first launch stores 140 for the text's red, but a missing or
// damaged RougeGrisTexte gives 196. When a fallback changes, the rows for its missing entry and
// for its damaged entry change together.
const Mauvaise kMauvaises[] = {
    {"arrow point count above 20", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "NbPtsFlEdit", 25); },
     [] {
         // The count of 25 is not clamped to 20: the whole factory outline of 6 points replaces
         // the stored one, and the coordinate below shows that the points came with the count.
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
         // The same rule as for the arrowhead, with the factory corner's 2 points in place of the
         // 40 announced.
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
    {"free text cut after 254 characters", [](auto& s, auto&) { PutString(s, "TexteLibre2", kA253 + "é" + "bbb"); },
     [] { EXPECT_TRUE(reglages.PtrTexteLibre2 == kA253 + "é"); },
     "QEVEtiquette/TexteLibre2 is longer than 254 characters: cut to 254 characters"},
    {"fixed text far too long", [](auto& s, auto&) { PutString(s, "TexteAvant", std::string(5000, 'x')); },
     [] { EXPECT_TRUE(reglages.PtrTexteAvantDefaut == std::string(254, 'x')); },
     "TexteAvant is longer than 254 characters: cut to 254 characters"},
    // Texts the host can never lay out: a letter with 31 combining marks (U+0301).
    {"free text of too many marks on a letter",
     [](auto& s, auto&) { PutString(s, "TexteLibre3", "a" + Repete("\xCC\x81", 31)); },
     [] { EXPECT_TRUE(reglages.PtrTexteLibre3 == "Customized text 3"); },
     "QEVEtiquette/TexteLibre3 has a character with more than 30 combining marks: \"Customized text 3\" is used"},
    {"fixed text of too many marks, too long too: one line",
     [](auto& s, auto&) { PutString(s, "TexteApres", "a" + Repete("\xCC\x81", 40) + std::string(300, 'x')); },
     [] { EXPECT_TRUE(reglages.PtrTexteApresDefaut == ""); },
     "QEVEtiquette/TexteApres has a character with more than 30 combining marks: \"\" is used"},
    {"font name of four-byte characters too long", [](auto& s, auto&) { PutString(s, "Police", Repete("𝄞", 300)); },
     [] { EXPECT_EQ(std::string(reglages.NomPolice), Repete("𝄞", 255)); },
     "QEVEtiquette/Police is longer than 255 characters: cut to 255 characters"},
    {"font name one character too long", [](auto& s, auto&) { PutString(s, "Police", std::string(255, 'p') + "é"); },
     [] { EXPECT_EQ(std::string(reglages.NomPolice), std::string(255, 'p')); }, "Police is longer than 255 characters"},
    {"line weight of another kind", [](auto& s, auto&) { PutString(s, "Epaisseur", "0.5"); },
     [] { EXPECT_NEAR(reglages.EpaisseurDefaut, 0.24f, 1e-6f); }, "Epaisseur is not a real: 0.24 is used"},
    {"arrows-or-points of another kind", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "FouP", 0); },
     [] {
         // One stored flag fills two settings, and both must take the fallback.
         EXPECT_EQ(reglages.FlechesOuPointsDefaut, 1);
         EXPECT_EQ(reglages.FlechesOuPoints, 1);
     },
     "FouP is not a boolean"},
    {"text colour flag of another kind: its fallback", [](auto& s, auto&) { PutString(s, "RVBTexte", "yes"); },
     [] { EXPECT_EQ(reglages.RVBTexte, 1); }, "RVBTexte is not a boolean: 1 is used"},
    {"free text of another kind", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "TexteLibre4", 4); },
     [] { EXPECT_TRUE(reglages.PtrTexteLibre4 == "Customized text 4"); }, "TexteLibre4 is not a string"},
    // A missing entry is the store's normal case (after an upgrade too): its fallback, silently.
    {"missing arrowhead size", [](auto&, auto& j) { j.caches.insert("Zoom"); },
     [] { EXPECT_NEAR(reglages.ZoomDefaut, 100, 1e-4f); }, nullptr},
    {"missing pole start", [](auto&, auto& j) { j.caches.insert("DebEditSegX"); },
     [] { EXPECT_NEAR(reglages.DebutTraitEditableSegment.x, 2, 1e-6f); }, nullptr},
    {"missing font: the host's first",
     [](auto& s, auto& j) {
         // A font other than the host's first is stored before the entry is hidden. If the hidden
         // entry were read after all, the name would be "DejaVu Sans Mono" and the check would
         // tell the difference.
         PutString(s, "Police", "DejaVu Sans Mono");
         j.caches.insert("Police");
     },
     [] { EXPECT_STREQ(reglages.NomPolice, "DejaVu Sans"); }, nullptr},
    {"missing outline coordinate",
     [](auto& s, auto& j) {
         // Coordinates are stored plus 6, so this entry would read back as 40. Finding 11 shows
         // that the factory point's value was taken and the stored one ignored.
         s.PutReal("QEVEtiquette", "PtFlEditX1", 6 + 40);
         j.caches.insert("PtFlEditX1");
     },
     [] { EXPECT_NEAR(reglages.PtsFlecheEditXDefaut[1], 11, 1e-5f); }, nullptr},
    {"missing label shape", [](auto&, auto& j) { j.caches.insert("Etiquette"); },
     [] { EXPECT_EQ(reglages.NumeroEtiqDefaut, 1); }, nullptr},
    {"missing line colour flag and level",
     [](auto&, auto& j) {
         // Two entries of one colour are hidden at once; missing entries leave no line, however
         // many they are.
         j.caches.insert({"RVBC", "VertC"});
     },
     [] {
         EXPECT_EQ(reglages.RVBContour, 1);
         EXPECT_NEAR(reglages.VertContour, 80, 1e-4f);
     },
     nullptr},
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
    // A value stored in several entries is one value: one line however many are damaged.
    {"line colour level of another kind", [](auto& s, auto&) { PutString(s, "VertC", "80"); },
     [] { EXPECT_NEAR(reglages.VertContour, 80, 1e-4f); }, "QEVEtiquette/VertC is not a real: 80 is used"},
    {"three damaged entries of the line colour",
     [](auto& s, auto&) {
         // Three kinds of damage in one colour: a level above 255, a NaN, and a string where a
         // real belongs. The line names the first entry in the order of reading, RougeGrisC, and
         // counts the others: 3 damaged, so "2 more".
         s.PutReal("QEVEtiquette", "RougeGrisC", 300);
         s.PutReal("QEVEtiquette", "BleuC", std::numeric_limits<double>::quiet_NaN());
         PutString(s, "CyanC", "43");
     },
     [] {
         // Each damaged entry takes its own fallback; the sound entries of the same colour are not
         // reset with them.
         EXPECT_NEAR(reglages.RougeGrisContour, 140, 1e-4f);
         EXPECT_NEAR(reglages.BleuContour, 255, 1e-4f);
         EXPECT_NEAR(reglages.CyanContour, 43, 1e-4f);
     },
     "QEVEtiquette/RougeGrisC and 2 more entries of the outline colour are damaged: each takes the value of a "
     "missing entry"},
    {"the whole text colour of another kind: its fallbacks",
     [](auto& s, auto&) {
         // All eight entries of the text colour become integers, a kind that neither the flag nor
         // the levels accept. The line names the flag, which is read first, and counts the
         // remaining 7.
         for (const char* cle : {"RVBTexte", "RougeGrisTexte", "VertTexte", "BleuTexte", "CyanTexte", "MagentaTexte",
                                 "JauneTexte", "NoirTexteCMJN"})
             s.PutInteger("QEVEtiquette", cle, 1);
     },
     [] {
         EXPECT_EQ(reglages.RVBTexte, 1);
         // 196 and not the 140 that the first launch stored: a damaged entry is treated like a
         // missing one, not put back to its factory value.
         EXPECT_NEAR(reglages.RougeGrisTexte, 196, 1e-4f);
         EXPECT_NEAR(reglages.MagentaTexte, 97, 1e-4f);
     },
     "RVBTexte and 7 more entries of the text colour are damaged"},
    {"two damaged entries of the arrowhead's tables",
     [](auto& s, auto&) {
         // The two entries belong to different tables, a point's X and a handle's Y, yet the
         // tables of one outline count as one value and give one line. Points are read before
         // handles, so PtFlEditX1 is the one named.
         s.PutReal("QEVEtiquette", "PtFlEditX1", std::numeric_limits<double>::infinity());
         PutString(s, "PtINOUTEditOY3", "0");
     },
     [] {
         EXPECT_NEAR(reglages.PtsFlecheEditXDefaut[1], 11, 1e-5f);
         EXPECT_NEAR(reglages.PtsFlecheEditOutVDefaut[3], 0, 1e-5f);
     },
     "QEVEtiquette/PtFlEditX1 and 1 more entry of the customised arrowhead's tables are damaged"},
    {"a whole table of the label corner of another kind",
     [](auto& s, auto&) {
         // "6" would be coordinate 0 if the text were parsed as a number. The kind alone makes it
         // damaged, and all ten entries count: one named and 9 more.
         for (int i = 0; i < 10; ++i) PutString(s, ("PtArEditX" + std::to_string(i)).c_str(), "6");
     },
     [] {
         // Index 0 is one of the factory corner's two points and gets that point's X back.
         EXPECT_NEAR(reglages.PtsArrondiEditXDefaut[0], 12, 1e-5f);
         // Index 9 lies past the two points, so its fallback is 0.
         EXPECT_NEAR(reglages.PtsArrondiEditXDefaut[9], 0, 1e-5f);
     },
     "QEVEtiquette/PtArEditX0 and 9 more entries of the customised label corner's tables are damaged"},
    // A label shape out of range takes the factory shape (a rectangle), as one of another kind does.
    {"label shape above 4", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "Etiquette", 99); },
     [] { EXPECT_EQ(reglages.NumeroEtiqDefaut, 1); }, "QEVEtiquette/Etiquette holds 99, out of range: 1 is used"},
    {"negative label shape", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "Etiquette", -1); },
     [] { EXPECT_EQ(reglages.NumeroEtiqDefaut, 1); }, "QEVEtiquette/Etiquette holds -1, out of range: 1 is used"},
    {"label shape of another kind", [](auto& s, auto&) { s.PutReal("QEVEtiquette", "Etiquette", 2); },
     [] { EXPECT_EQ(reglages.NumeroEtiqDefaut, 1); }, "QEVEtiquette/Etiquette is not an integer: 1 is used"},
    {"panel flag of another kind", [](auto& s, auto&) { s.PutInteger("QEVEtiquette", "PanneauVisible", 0); },
     [] { EXPECT_EQ(reglages.PanneauVisible, 1); }, "PanneauVisible is not a boolean: 1 is used"},
    {"font name of another kind: the host's first", [](auto& s, auto&) { s.PutReal("QEVEtiquette", "Police", 1); },
     [] { EXPECT_STREQ(reglages.NomPolice, "DejaVu Sans"); }, "Police is not a string"},
    {"missing text red with a gray flag: its fallback is in range",
     [](auto& s, auto& j) {
         // With the flag at false the field holds a gray, and 196 is still what a missing entry
         // gives. It is within the 0 to 255 that VerifieValide allows, so nothing is noted.
         s.PutBoolean("QEVEtiquette", "RVBTexte", false);
         j.caches.insert("RougeGrisTexte");
     },
     [] {
         EXPECT_EQ(reglages.RVBTexte, 0);
         EXPECT_NEAR(reglages.RougeGrisTexte, 196, 1e-4f);
     },
     nullptr},
};

// GoogleTest finds this overload through the namespace of Mauvaise and shows the row's name in its
// messages, where it would otherwise print the bytes of the structure.
void PrintTo(const Mauvaise& cas, std::ostream* sortie) { *sortie << cas.nom; }

// The host's log: the lines reported, each with the plug-in that reported it.
class JournalLog final : public host::LogSuite {
public:
    // The text is copied into a string at each report, so a line stays readable whatever the
    // caller does with its buffer afterwards.
    std::vector<std::string> lignes;
    // Runs parallel to `lignes`: each report adds one element to both, so the same index gives a
    // line and its author.
    std::vector<host::PluginRef> auteurs;
    host::ErrCode ReportWarning(host::PluginRef plugin, const char* text) override {
        auteurs.push_back(plugin);
        lignes.emplace_back(text);
        return host::kNoErr;
    }
};

// Joins the fixture's store and journal with the row given by GetParam().
class MauvaiseValeur : public PrefsTest, public ::testing::WithParamInterface<Mauvaise> {};

// The order is a first launch, then the damage, then a second launch with a log installed and
// standard error captured around LitPrefs. The same lines are then compared in two places: the
// host's log and reglages.Reparations.
TEST_P(MauvaiseValeur, IsMendedAndNotedToTheHostsLog) {
    const Mauvaise& cas = GetParam();
    // On the empty store this first launch writes all the factory entries, so the row's change is
    // the one thing wrong at the next reading.
    LitPrefs();
    cas.change(store_, journal_);
    Relance();
    JournalLog log;
    hote.Log = &log;
    // The address of the log serves as a plug-in reference that is not null and easy to recognise.
    // It is compared below and not followed.
    hote.Self = reinterpret_cast<host::PluginRef>(&log);
    ::testing::internal::CaptureStderr();
    LitPrefs();
    // Ends the capture before the checks, so that it holds what LitPrefs wrote and nothing else.
    const std::string erreurs = ::testing::internal::GetCapturedStderr();
    cas.verifie();
    VerifieValide();
    EXPECT_TRUE(erreurs.empty()) << erreurs;  // the plug-in writes nothing of its own
    // Same lines, same number, same order: a mend that is kept but not reported, or reported
    // twice, fails.
    EXPECT_EQ(log.lignes, reglages.Reparations);
    // Expects the plug-in's own reference once per line; with no line, both vectors are empty.
    EXPECT_EQ(log.auteurs, std::vector<host::PluginRef>(log.lignes.size(), hote.Self));
    if (cas.note == nullptr) {
        // The streamed message is evaluated only when the expectation fails, that is when there is
        // a first line, so front() is not called on an empty vector.
        EXPECT_TRUE(reglages.Reparations.empty()) << reglages.Reparations.front();
        return;
    }
    // An assertion, because the next line reads element 0. It also holds rows with several damaged
    // entries to one line.
    ASSERT_EQ(reglages.Reparations.size(), 1u);
    EXPECT_NE(reglages.Reparations[0].find(cas.note), std::string::npos) << reglages.Reparations[0];
}

// What a launch mends it writes back: the next launch reads the same settings from sound entries,
// notes nothing and writes nothing.
TEST_P(MauvaiseValeur, IsWrittenBackSoTheNextLaunchNotesNothing) {
    const Mauvaise& cas = GetParam();
    LitPrefs();
    cas.change(store_, journal_);
    Relance();
    LitPrefs();
    // Checked before the next launch to make sure that the damage was really met, since a change
    // without effect would let the rest of the test pass.
    EXPECT_EQ(reglages.Reparations.size(), cas.note != nullptr ? 1u : 0u);
    // From here on the entries are those the previous launch left; the row's change is not applied
    // again.
    Relance();
    LitPrefs();
    cas.verifie();
    VerifieValide();
    EXPECT_TRUE(reglages.Reparations.empty()) << reglages.Reparations.front();
    // Counts the writes of whatever kind, since each begins with "put ". One here would mean that
    // the mend was not stored, or that a sound value is written again at each launch.
    EXPECT_EQ(std::count_if(journal_.journal.begin(), journal_.journal.end(),
                            [](const std::string& appel) { return appel.starts_with("put "); }),
              0);
}

// The third argument makes each test's name from the row, so that a failure or a filter shows the
// case and not its position.
INSTANTIATE_TEST_SUITE_P(Prefs, MauvaiseValeur, ::testing::ValuesIn(kMauvaises),
                         [](const ::testing::TestParamInfo<Mauvaise>& cas) {
                             std::string nom;
                             // GoogleTest accepts only letters, digits and '_' in these names:
                             // "free text cut after 254 characters" becomes
                             // "free_text_cut_after_254_characters". The cast matters because
                             // std::isalnum is undefined for a negative char.
                             for (char c : std::string(cas.param.nom))
                                 nom += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return nom;
                         });

TEST_F(PrefsTest, AStoreOfAnEarlierVersionLeavesEverySettingValidAndNotesNothing) {
    // Only the entry that marks a launch after the first.
    store_.PutBoolean("QEVEtiquette", "PanneauVisible", false);
    // PanneauVisible is present, so LitPrefs takes the path of a later launch although the other
    // entries are missing.
    LitPrefs();
    VerifieValide();
    // The stored false is kept; the factory value is true, so installing all the factory settings
    // here would show.
    EXPECT_EQ(reglages.PanneauVisible, 0);
    EXPECT_NEAR(reglages.EpaisseurDefaut, 0.24f, 1e-6f);
    EXPECT_TRUE(reglages.PtrTexteLibre7 == "Customized text 7");
    // A later launch without an "Auto" entry gives 1, where a first launch gives 0.
    EXPECT_EQ(reglages.FlagAuto, 1);
    // Missing outlines are installed and stored, as on a first launch; the rest takes its
    // fallbacks, and none of it is damage.
    EXPECT_EQ(reglages.NbPtsFlecheDefaut, 6);
    std::int32_t nombre = 0;
    // Read from the store and not from reglages, to show that the corner was written as well as
    // installed.
    EXPECT_EQ(store_.GetInteger("QEVEtiquette", "NbPtsArrondiEdit", &nombre), host::kNoErr);
    EXPECT_EQ(nombre, 2);
    EXPECT_TRUE(reglages.Reparations.empty()) << reglages.Reparations.front();
}

TEST_F(PrefsTest, DamagedValuesMakeOneLineEachInTheirOrderOfReading) {
    // Five damaged entries give four lines: the two coordinates share one because the arrowhead's
    // tables count as one value.
    LitApres([](emu::PreferenceStore& store) {
        store.PutReal("QEVEtiquette", "Epaisseur", -5);
        store.PutReal("QEVEtiquette", "PtFlEditX2", std::numeric_limits<double>::quiet_NaN());
        store.PutReal("QEVEtiquette", "PtFlEditY2", std::numeric_limits<double>::quiet_NaN());
        // VertC and VertF belong to two colours, the outline's and the background's, so each has
        // its own line. With a single damaged entry, the line gives the value held and the one
        // used instead of a number of entries.
        store.PutReal("QEVEtiquette", "VertC", -1);
        store.PutReal("QEVEtiquette", "VertF", -1);
    });
    // Comparing the whole vector fixes the wording, the number of lines and their order at once.
    EXPECT_EQ(reglages.Reparations,
              (std::vector<std::string>{
                  "QEVEtiquette/Epaisseur holds -5, out of range: 0.24 is used",
                  "QEVEtiquette/PtFlEditX2 and 1 more entry of the customised arrowhead's tables are damaged: each "
                  "takes the value of a missing entry",
                  "QEVEtiquette/VertC holds -1, out of range: 80 is used",
                  "QEVEtiquette/VertF holds -1, out of range: 0 is used",
              }));
}

// The real module in a host, over a store holding the entry that marks a later launch and what
// `entrees` puts: the warnings the host kept, what it wrote on its errors stream, and what the
// process wrote on standard error meanwhile.
class RapportsHote : public ::testing::Test {
protected:
    // Prepares the file, then launches. An ASSERT that fails in here leaves only this function,
    // and the test goes on to its own checks.
    void Lance(const std::function<void(emu::PreferenceStore&)>& entrees) {
        {
            // The inner block closes this store before the host opens the same file, so two stores
            // do not hold it at once.
            emu::PreferenceStore store(prefs_);
            store.PutBoolean("QEVEtiquette", "PanneauVisible", true);
            // Runs after the marker is put, so a test may also overwrite the marker.
            entrees(store);
            ASSERT_EQ(store.Flush(), host::kNoErr);
        }
        Relance();
    }

    // A launch over the store as the last one left it.
    void Relance() {
        // Empties the stream so that it holds the lines of this launch alone; without it the
        // second launch would seem to repeat the first one's warnings.
        erreurs_.str("");
        std::unique_ptr<emu::Host> session = NouvelHote(ZIDEDE_PLUGINS_DIR, prefs_, erreurs_);
        ::testing::internal::CaptureStderr();
        session->Launch();
        processus_ = ::testing::internal::GetCapturedStderr();
        // Checked before the next line follows the pointer: a module that was not loaded must stop
        // here and not look like a launch without warnings.
        ASSERT_NE(ModuleZidede(*session), nullptr);
        ASSERT_TRUE(ModuleZidede(*session)->started);
        // Taken while the session exists, since it is destroyed on leaving this function and the
        // tests read the warnings later.
        avertissements_ = session->Recorded().warnings;
        session->Quit();
    }

    // Declared before prefs_, whose initialiser calls dossier_.path(): members are built in the
    // order of their declaration.
    TempFolder dossier_{"plugin"};
    fs::path prefs_ = dossier_.path() / "preferences.json";
    std::ostringstream erreurs_;
    std::vector<std::string> avertissements_;
    std::string processus_;
};

TEST_F(RapportsHote, OneDamagedEntryIsOneWarningOfTheHostNamingThePlugIn) {
    Lance([](emu::PreferenceStore& store) { store.PutReal("QEVEtiquette", "Epaisseur", -5); });
    // The host puts the plug-in's name before the text that was reported; the line itself carries
    // only the group, the entry and the mend.
    EXPECT_EQ(avertissements_,
              std::vector<std::string>{"zidede: QEVEtiquette/Epaisseur holds -5, out of range: 0.24 is used"});
    // On its errors stream the host adds its own name in front and a line end, so one report can
    // be followed through both forms.
    EXPECT_EQ(erreurs_.str(), "zidede-host: zidede: QEVEtiquette/Epaisseur holds -5, out of range: 0.24 is used\n");
    EXPECT_EQ(processus_, "");  // the plug-in writes nothing of its own
}

TEST_F(RapportsHote, ADamagedEntryIsReportedAtTheFirstLaunchAndNotAtTheSecond) {
    Lance([](emu::PreferenceStore& store) { store.PutString("QEVEtiquette", "Epaisseur", "thick"); });
    EXPECT_EQ(avertissements_, std::vector<std::string>{"zidede: QEVEtiquette/Epaisseur is not a real: 0.24 is used"});
    Relance();
    // The same file without a new entry: the mend must have reached the disk at the first launch,
    // or the warning would come again.
    EXPECT_TRUE(avertissements_.empty()) << avertissements_.front();
    EXPECT_EQ(erreurs_.str(), "");
    double epaisseur = 0;
    // Opens the file anew once the session is gone, so the value read is the one on disk and not
    // one held in memory. GetReal succeeding also shows that the string "thick" was replaced by a
    // real.
    EXPECT_EQ(emu::PreferenceStore(prefs_).GetReal("QEVEtiquette", "Epaisseur", &epaisseur), host::kNoErr);
    EXPECT_NEAR(epaisseur, 0.24, 1e-6);
}

TEST_F(RapportsHote, AStoreOfOnlyTheMarkerGivesNoWarning) {
    // The callback puts nothing, so the store holds PanneauVisible alone and the remaining entries
    // are missing.
    Lance([](emu::PreferenceStore&) {});
    EXPECT_TRUE(avertissements_.empty()) << avertissements_.front();
    EXPECT_EQ(erreurs_.str(), "");
    EXPECT_EQ(processus_, "");
}

TEST_F(PrefsTest, WithoutAFontTheFactoryFontNameStaysAsItWas) {
    // With no font in the host's list there is no first name to take, and EcritPrefs has to keep
    // what the setting holds.
    polices_.noms.clear();
    // A name that is neither empty nor a factory font shows that the setting was left alone and
    // not cleared.
    CopieNom(reglages.NomPoliceDefaut, "Avant");
    EXPECT_EQ(EcritPrefs(), host::kNoErr);
    EXPECT_STREQ(reglages.NomPoliceDefaut, "Avant");
    // Sixteen places are enough for "Avant" and its ending zero.
    std::array<char, 16> stockee{};
    ASSERT_EQ(store_.GetString("QEVEtiquette", "Police", stockee.data(), stockee.size()), host::kNoErr);
    EXPECT_STREQ(stockee.data(), "Avant");
}

}  // namespace
}  // namespace zidede::testing
