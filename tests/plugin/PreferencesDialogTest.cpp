// The preferences dialog driven as a script drives it: actions queued for the modal dialog before
// the double-click on the tool that opens it (or the panel menu's entry), then the settings, the
// preference store, the calls made to it and the dialog's items and drawing read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "EtiquetteTestSupport.h"
#include "PersonneModale.h"
#include "colours/Couleurs.h"
#include "host/TextSuites.h"
#include "panel/Items.h"
#include "panel/RezedudeviDialogue.h"
#include "settings/ItemsPrefs.h"
#include "settings/RezedudeviPrefs.h"

namespace zidede::testing {
namespace {

using emu::DialogAction;
using host::kNoErr;
namespace ip = itemprefs;

// Tolerance for the numbers read back from the dialog's items, which are floats.
constexpr float kTol = 1e-4f;
constexpr const char* kNote = "* The next time Illustrator will be launched.";

// Whether the drawing shows `texte`; the pictures and icons that `item` draws (0: the dialog).
bool Montre(const emu::DisplayList& liste, const std::string& texte) {
    // The whole text must match, so looking for "*" does not find the longer note that begins with
    // it.
    return std::any_of(liste.begin(), liste.end(), [&](const emu::DrawRecord& r) {
        return (r.op == emu::DrawOp::Text || r.op == emu::DrawOp::TextInBox) && r.text == texte;
    });
}
// Keeps the drawing order and any repeats, so comparing the result with a one-element list also
// proves that the item drew a single picture.
std::vector<std::int32_t> Images(const emu::DisplayList& liste, std::int32_t item) {
    std::vector<std::int32_t> images;
    for (const emu::DrawRecord& r : liste)
        if ((r.op == emu::DrawOp::Picture || r.op == emu::DrawOp::Icon) && r.item == item)
            images.push_back(r.resourceId);
    return images;
}

// What OK writes, in its order, with the kind of each entry.
const std::vector<std::string> kEcrituresOK = {
    "put real Epaisseur",       "put real Zoom",         "put boolean FouP",       "put integer RadioFleche",
    "put integer Etiquette",    "put real Attache",      "put real RayonArrondi",  "put real DecalageHoriz",
    "put real DecalageVerti",   "put string TexteAvant", "put string TexteApres",  "put string Police",
    "put integer NumPolice",    "put real Corps",        "put integer Magnetisme", "put boolean Son",
    "put boolean OutilsGroupe", "put boolean Calque"};

// Five significant digits hide the noise of the float and double conversions, so a setting and its
// stored entry give the same text: 56.692913 becomes "56.693" and 150 stays "150".
std::string Nombre(double valeur) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.5g", valeur);
    return texte;
}

// The key of the entry OK writes `i`-th.
std::string Cle(std::size_t i) { return kEcrituresOK[i].substr(kEcrituresOK[i].rfind(' ') + 1); }

// The eighteen committed settings in the order of their entries, each as a text.
std::vector<std::string> Defauts() {
    // The order must stay that of kEcrituresOK, because the tests pair the two lists by index.
    // Flags and integers go through Nombre too, so a set flag reads "1". The magnetism distance
    // and OutilsGroupe are committed in fields without the Defaut ending.
    const Reglages& r = reglages;
    const auto n = Nombre;
    // clang-format off
    return {n(r.EpaisseurDefaut), n(r.ZoomDefaut), n(r.FlechesOuPointsDefaut), n(r.NumeroFlecheDefaut),
            n(r.NumeroEtiqDefaut), n(r.LongueurAttacheDefaut), n(r.RadiusDefaut),
            n(r.DecalageHorizTexteEtiquetteDefaut), n(r.DecalageVertiTexteEtiquetteDefaut),
            std::string(r.PtrTexteAvantDefaut.Vue()), std::string(r.PtrTexteApresDefaut.Vue()), r.NomPoliceDefaut,
            n(r.NumeroPoliceDefaut), n(r.CorpsDefaut), n(r.DistanceMagnetisme), n(r.SonDefaut), n(r.OutilsGroupe),
            n(r.CalqueSepareDefaut)};
    // clang-format on
}

// A person changing every value the dialog edits (the font to the second installed one).
std::vector<DialogAction> ToutChanger() {
    // clang-format off
    return {DialogAction::SetValue(ip::Epaisseur, 1.5f), DialogAction::SetValue(ip::Zoom, 150),
            DialogAction::Click(ip::FlechesOuPoints), DialogAction::Click(ip::PremierePointe + 2),
            DialogAction::Click(ip::PremiereForme + 2), DialogAction::SetValue(ip::Attache, 56.692913f),
            DialogAction::SetValue(ip::Rayon, -3), DialogAction::SetValue(ip::DecalageHoriz, 2),
            DialogAction::SetValue(ip::DecalageVerti, -1.5f), DialogAction::TypeText(ip::TexteAvant, "No "),
            DialogAction::TypeText(ip::TexteApres, " bis"), DialogAction::ChooseEntry(ip::Polices, 1),
            DialogAction::SetValue(ip::Corps, 18), DialogAction::SetValue(ip::Magnetisme, 5),
            DialogAction::Click(ip::Son), DialogAction::Click(ip::OutilsGroupe), DialogAction::Click(ip::CalqueSepare)};
    // clang-format on
}

// Opens the dialog in two ways. Ouvre queues plain actions and suits tests that look at the
// outcome; OuvreAvecPersonne lets `personne_` alternate actions with checks made while the dialog
// is up. In both, the opening call returns only once the dialog is closed, so the steps must be
// prepared before it and end with one that closes. The preference suite is replaced by a journal
// that records the calls and can refuse a write.
class PreferencesDialogTest : public EtiquetteTest {
protected:
    void SetUp() override {
        EtiquetteTest::SetUp();
        // The double-click that opens the dialog applies to the selected tool.
        ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
        ASSERT_NE(hote.FontList, nullptr);
        std::int32_t polices = 0;
        ASSERT_EQ(hote.FontList->CountFonts(&polices), kNoErr);
        // ToutChanger picks the popup's entry 1, counted from 0, so a second font has to exist.
        ASSERT_GE(polices, 2);
        char nom[256] = {};
        ASSERT_EQ(hote.FontList->GetFontName(1, nom, sizeof nom), kNoErr);
        deuxiemePolice_ = nom;
        magasin_ = hote.Preference;
        journal_ = std::make_unique<JournalPrefs>(*magasin_);
        // Installed after the base SetUp, so the journal holds none of the calls made by the
        // launch.
        hote.Preference = journal_.get();
    }
    // The real suite goes back first, so that the base TearDown does not work through the journal.
    void TearDown() override {
        hote.Preference = magasin_;
        // `personne_` dies with the fixture, so the host must not keep it as its driver. The host
        // itself may be missing if SetUp stopped early.
        if (host_ != nullptr) host_->Dialogs().SetModalDriver(&host_->ModalActions());
        EtiquetteTest::TearDown();
    }

    // The dialog opened by a double-click on the tool, driven by `actions`, every one taken.
    void Ouvre(const std::vector<DialogAction>& actions) {
        // Queued before the opening, because EditToolOptions does not return while the dialog is
        // up.
        for (const DialogAction& action : actions) host_->ModalActions().Queue(action);
        ASSERT_EQ(host_->EditToolOptions(), kNoErr);
        // An action left over would mean that the dialog closed earlier than the test meant it to.
        EXPECT_EQ(host_->ModalActions().Pending(), 0u);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(host_->Dialogs().Errors().empty()) << host_->Dialogs().Errors().front();
        EXPECT_EQ(reglages.DialPrefsAffiche, 0);
    }
    // Adds the closing action to a list such as ToutChanger's, which has none of its own.
    void Ouvre(std::vector<DialogAction> actions, DialogAction fin) {
        actions.push_back(std::move(fin));
        Ouvre(actions);
    }
    // The dialog driven by `personne_`.
    void OuvreAvecPersonne() {
        // The lambda is the opening itself, run while `personne_` answers for the user.
        Conduit(*host_, personne_, [this] { return host_->EditToolOptions(); });
    }
    // Keeps the lines that start with "put ", in the order of the calls. A refused write is among
    // them, since the journal notes the attempt and not its success.
    std::vector<std::string> Ecritures() const {
        std::vector<std::string> puts;
        for (const std::string& ligne : journal_->journal)
            if (ligne.rfind("put ", 0) == 0) puts.push_back(ligne);
        return puts;
    }
    // Read from the host's own store and not through the journal, so it shows what was really kept
    // and adds no line to the journal.
    std::map<std::string, emu::PreferenceStore::Value> Magasin() { return Entrees(host_->Preferences()); }
    // The store's entries of kEcrituresOK, in its order, each as a text as Defauts writes it.
    std::vector<std::string> Stockes() {
        const auto magasin = Magasin();
        std::vector<std::string> textes;
        for (std::size_t i = 0; i < kEcrituresOK.size(); ++i) {
            const auto entree = magasin.find(Cle(i));
            if (entree == magasin.end()) {
                // An entry that is absent stays distinct from one that holds an empty text, which
                // matters for the texts a first launch does not write.
                textes.push_back("missing");
                continue;
            }
            // Strings pass as they are; booleans, integers and reals become a double and then a
            // text, so true and 1 both read "1" as they do in Defauts.
            textes.push_back(std::visit(
                [](const auto& v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                        return v;
                    else
                        return Nombre(static_cast<double>(v));
                },
                entree->second));
        }
        return textes;
    }

    Personne personne_;
    // Asked of the host in SetUp, so the tests depend on no particular font.
    std::string deuxiemePolice_;
    // The host's suite, kept to be put back; it is not owned here.
    host::PreferenceSuite* magasin_ = nullptr;
    // Owned here while `hote.Preference` points to it, hence the exchange in TearDown before it is
    // destroyed.
    std::unique_ptr<JournalPrefs> journal_;
};

TEST_F(PreferencesDialogTest, OkWithoutAChangeRewritesEveryEntryInItsOrderWithTheSameValues) {
    const auto avant = Defauts();
    // Taken before the opening and then completed below with what OK is expected to add.
    auto attendu = Magasin();
    Ouvre({DialogAction::Click(ip::OK)});
    EXPECT_EQ(Ecritures(), kEcrituresOK);
    EXPECT_EQ(Defauts(), avant);
    // The store gains the three entries a first launch does not write, empty and 0; the others
    // keep their values.
    attendu["TexteAvant"] = std::string();
    attendu["TexteApres"] = std::string();
    // The store's values carry their kind, so the 0 must be a 32-bit integer: a real or a boolean
    // 0 would not compare equal.
    attendu["NumPolice"] = std::int32_t{0};
    EXPECT_EQ(Magasin(), attendu);
}

TEST_F(PreferencesDialogTest, OkCommitsAndStoresEveryChangeAndLeavesTheCurrentValues) {
    // Kept to show that OK commits the defaults without touching the values in use.
    const float epaisseur = reglages.Epaisseur, rayon = reglages.Radius;
    reglages.NumeroPoliceDefaut = 99;  // OK makes it the position the font had at the opening
    Ouvre(ToutChanger(), DialogAction::Click(ip::OK));
    // The font's name is the new one, but its number is "0": OK stores the position found at the
    // opening, not the position of the font just chosen. The number catches up at the next
    // opening.
    EXPECT_EQ(Defauts(), (std::vector<std::string>{"1.5", "150", "0", "2", "2", "56.693", "-3", "2", "-1.5", "No ",
                                                   " bis", deuxiemePolice_, "0", "18", "5", "1", "1", "1"}));
    EXPECT_EQ(Stockes(), Defauts());
    // The label's current values are the panel's until it takes the defaults again.
    EXPECT_EQ(reglages.Epaisseur, epaisseur);
    EXPECT_EQ(reglages.Radius, rayon);
    EXPECT_NE(reglages.NomPolice, deuxiemePolice_);
}

// A refused write: a checked one stops OK after it (the later values are neither committed
// nor written), an unchecked one changes nothing.
struct CasRefus {
    // Must be spelled as the last word of a line of kEcrituresOK, since the test searches that
    // list for it without an end condition.
    const char* cle;
    bool arrete;
};
// GoogleTest calls this to show the parameter in its messages.
void PrintTo(const CasRefus& cas, std::ostream* os) { *os << cas.cle << (cas.arrete ? " (checked)" : ""); }

class PrefsRefusTest : public PreferencesDialogTest, public ::testing::WithParamInterface<CasRefus> {};

// Every value is changed and one write is refused. The position of the refused key in kEcrituresOK
// then tells how far OK must have gone, and each setting is checked against that limit, both in
// memory and in the store.
TEST_P(PrefsRefusTest, ARefusedWriteStopsOkOnlyWhenItIsChecked) {
    const CasRefus cas = GetParam();
    // Without this the font's number would be the same before and after, and the check that each
    // committed value differs would fail for it.
    reglages.NumeroPoliceDefaut = 99;  // OK makes it the font's position, 0
    const auto avant = Defauts(), stockesAvant = Stockes();
    journal_->refus[cas.cle] = emu::kPrefsWriteErr;
    Ouvre(ToutChanger(), DialogAction::Click(ip::OK));

    std::size_t refusee = 0;
    while (Cle(refusee) != cas.cle) ++refusee;
    // FouP is entry 2 and checked, so three writes are made and settings 3 to 17 stay as they
    // were. Son is entry 15 and unchecked, so all 18 writes are made.
    const std::size_t dernier = cas.arrete ? refusee : kEcrituresOK.size() - 1;
    EXPECT_EQ(Ecritures(), std::vector<std::string>(kEcrituresOK.begin(), kEcrituresOK.begin() + dernier + 1));
    const auto apres = Defauts(), stockes = Stockes();
    for (std::size_t i = 0; i < kEcrituresOK.size(); ++i) {
        SCOPED_TRACE(Cle(i));
        // The limit includes the refused entry: its setting is already committed in memory when
        // the write fails.
        if (i <= dernier)
            EXPECT_NE(apres[i], avant[i]);
        else
            EXPECT_EQ(apres[i], avant[i]);
        // Only what was written and not refused reaches the store.
        EXPECT_EQ(stockes[i], i <= dernier && i != refusee ? apres[i] : stockesAvant[i]);
    }
}

// The kind of an entry does not tell whether its write is checked: FouP and Son are both booleans,
// Magnetisme and NumPolice both integers, and in each pair only the first stops OK. The key also
// serves as the test's name.
INSTANTIATE_TEST_SUITE_P(Cles, PrefsRefusTest,
                         ::testing::Values(CasRefus{"Epaisseur", true}, CasRefus{"FouP", true},
                                           CasRefus{"Etiquette", true}, CasRefus{"DecalageVerti", true},
                                           CasRefus{"TexteAvant", false}, CasRefus{"Police", false},
                                           CasRefus{"NumPolice", false}, CasRefus{"Corps", true},
                                           CasRefus{"Magnetisme", true}, CasRefus{"Son", false},
                                           CasRefus{"OutilsGroupe", true}, CasRefus{"Calque", false}),
                         [](const ::testing::TestParamInfo<CasRefus>& cas) { return std::string(cas.param.cle); });

// Every way of leaving without OK drops the provisional values.
struct CasSansOK {
    const char* nom;
    // The whole script, with the action that leaves the dialog last.
    std::vector<DialogAction> actions;
};
void PrintTo(const CasSansOK& cas, std::ostream* os) { *os << cas.nom; }

class PrefsSansOKTest : public PreferencesDialogTest, public ::testing::WithParamInterface<CasSansOK> {};

// The store is compared and the journal must be empty too, because rewriting the same values would
// leave the store equal.
TEST_P(PrefsSansOKTest, LeavesEveryDefaultAndTheStoreAsTheyWere) {
    const auto avant = Defauts();
    const auto magasin = Magasin();
    Ouvre(GetParam().actions);
    EXPECT_EQ(Defauts(), avant);
    EXPECT_EQ(Magasin(), magasin);
    EXPECT_TRUE(Ecritures().empty());
}

// Both lists are taken by value, so the caller's stay unchanged and a temporary such as
// ToutChanger's result can be passed.
std::vector<DialogAction> Avec(std::vector<DialogAction> actions, std::vector<DialogAction> fin) {
    actions.insert(actions.end(), fin.begin(), fin.end());
    return actions;
}

// The second case shows that the By Default button changes provisional values only: cancelling
// after it restores nothing, because nothing was committed.
INSTANTIATE_TEST_SUITE_P(
    Sorties, PrefsSansOKTest,
    ::testing::Values(CasSansOK{"CancelAfterChanges", Avec(ToutChanger(), {DialogAction::Click(ip::Annuler)})},
                      CasSansOK{"CancelAfterByDefault",
                                {DialogAction::Click(ip::ParDefaut), DialogAction::Click(ip::Annuler)}},
                      CasSansOK{"CloseBoxAfterChanges", Avec(ToutChanger(), {DialogAction::Close()})}),
    [](const ::testing::TestParamInfo<CasSansOK>& cas) { return std::string(cas.param.nom); });

TEST_F(PreferencesDialogTest, ByDefaultThenOkStoresItsValuesWithSquareCornersAndKeepsTheFont) {
    Ouvre(ToutChanger(), DialogAction::Click(ip::OK));
    // A radius already at 0 would prove nothing about the button; ToutChanger has just committed
    // -3.
    ASSERT_NE(reglages.RadiusDefaut, 0);
    // Forgets the writes of the first OK, so that the list checked below belongs to the second.
    journal_->journal.clear();
    Ouvre({DialogAction::Click(ip::ParDefaut), DialogAction::Click(ip::OK)});
    // Every value returns to its factory setting except the font. Its number is now "1", since
    // this opening found the committed font at that position.
    EXPECT_EQ(Defauts(), (std::vector<std::string>{"0.24", "100", "1", "0", "1", "28.346", "0", "0", "0", "", "",
                                                   deuxiemePolice_, "1", "12", "8", "0", "0", "0"}));
    EXPECT_EQ(Ecritures(), kEcrituresOK);
    EXPECT_EQ(Stockes(), Defauts());
}

TEST_F(PreferencesDialogTest, ReopeningAfterOkShowsTheCommittedValuesAndTheTooltipsTheyChoose) {
    Ouvre(ToutChanger(), DialogAction::Click(ip::OK));
    personne_
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            // clang-format off
            struct {
                // One table serves fields and buttons alike: a field's value is its number, a
                // button's is 1 when it is on and 0 when it is off.
                std::int32_t numero;
                float valeur;
            } const nombres[] = {
                {ip::Epaisseur, 1.5f}, {ip::Zoom, 150}, {ip::Attache, 56.692913f}, {ip::Rayon, -3},
                {ip::DecalageHoriz, 2}, {ip::DecalageVerti, -1.5f}, {ip::Corps, 18}, {ip::Magnetisme, 5},
                {ip::PremierePointe + 2, 1}, {ip::PremierePointe, 0}, {ip::PremiereForme + 2, 1},
                {ip::PremiereForme + 1, 0}, {ip::Son, 1}, {ip::OutilsGroupe, 1}, {ip::CalqueSepare, 1}};
            // clang-format on
            for (const auto& n : nombres) EXPECT_NEAR(Item(m, d, n.numero).value, n.valeur, kTol) << n.numero;
            EXPECT_EQ(Item(m, d, ip::TexteAvant).text, "No ");
            EXPECT_EQ(Item(m, d, ip::TexteApres).text, " bis");
            EXPECT_EQ(Item(m, d, ip::Polices).text, deuxiemePolice_);
            // The name committed by the first opening has been looked up again in the font list,
            // which gives its real position.
            EXPECT_EQ(reglages.NumeroPoliceProv, 1);
            // ToutChanger switched from arrowheads to points and asked for a separate layer, so
            // these are the texts of those two choices.
            EXPECT_EQ(Item(m, d, ip::Zoom).tooltip, "Points size by default (from 0%).");
            EXPECT_EQ(Item(m, d, ip::CalqueSepare).tooltip, "Zidede will be on a new layer (QEV•Zidede).");
        })
        .Fait(DialogAction::Click(ip::Annuler));
    // The steps chained above run during this call, so whatever their lambdas capture by reference
    // must still exist here.
    OuvreAvecPersonne();
}

// The tooltips of items 85 to 90 and 97 follow the provisional values, at the opening and as
// they change.
struct CasBulles {
    Drapeau fleches, calque;
};
// Serves both the test's name and its messages. The four combinations give four different names,
// such as "PointsOnALayer", as GoogleTest requires within a suite.
std::string NomBulles(const CasBulles& cas) {
    return std::string(cas.fleches ? "Arrowheads" : "Points") + (cas.calque ? "OnALayer" : "OnTheActiveLayer");
}
void PrintTo(const CasBulles& cas, std::ostream* os) { *os << NomBulles(cas); }

class PrefsBullesTest : public PreferencesDialogTest, public ::testing::WithParamInterface<CasBulles> {};

// The texts are checked at the opening, after both switches are flipped, and after By Default,
// which brings back arrowheads and the active layer whatever the case started with.
TEST_P(PrefsBullesTest, FollowTheProvisionalValues) {
    const auto verifie = [](emu::DialogManager& m, host::DialogHandle d, bool fleches, bool calque) {
        const std::string taille =
            fleches ? "Arrowheads size by default (from 0%)." : "Points size by default (from 0%).";
        const std::string forme = fleches ? "Arrowheads shape by default." : "Points shape by default.";
        EXPECT_EQ(Item(m, d, ip::Zoom).tooltip, taille);
        // The field and the zone beside it must change together.
        EXPECT_EQ(Item(m, d, ip::ZoneZoom).tooltip, taille);
        for (std::int32_t n = ip::PremierePointe; n <= ip::DernierePointe; ++n)
            EXPECT_EQ(Item(m, d, n).tooltip, forme) << n;
        EXPECT_EQ(Item(m, d, ip::CalqueSepare).tooltip,
                  calque ? "Zidede will be on a new layer (QEV•Zidede)." : "Zidede will be on the active layer.");
    };
    const CasBulles cas = GetParam();
    // Set before the opening, because the dialog starts its provisional values from the committed
    // ones.
    reglages.FlechesOuPointsDefaut = cas.fleches;
    reglages.CalqueSepareDefaut = cas.calque;
    personne_.Regarde([&](auto& m, auto d) { verifie(m, d, cas.fleches, cas.calque); })
        .Fait(DialogAction::Click(ip::FlechesOuPoints))
        .Fait(DialogAction::Click(ip::CalqueSepare))
        .Regarde([&](auto& m, auto d) { verifie(m, d, !cas.fleches, !cas.calque); })
        .Fait(DialogAction::Click(ip::ParDefaut))
        .Regarde([&](auto& m, auto d) { verifie(m, d, true, false); })
        .Fait(DialogAction::Click(ip::Annuler));
    OuvreAvecPersonne();
}

INSTANTIATE_TEST_SUITE_P(Valeurs, PrefsBullesTest,
                         ::testing::Values(CasBulles{1, 0}, CasBulles{0, 1}, CasBulles{0, 0}, CasBulles{1, 1}),
                         [](const ::testing::TestParamInfo<CasBulles>& cas) { return NomBulles(cas.param); });

TEST_F(PreferencesDialogTest, OpensPlacedTitledAndFlaggedFromTheToolAndFromThePanelMenu) {
    // Counts the visits, so that a check that was never run cannot pass for a success.
    int vus = 0;
    const auto regarde = [&](emu::DialogManager& m, host::DialogHandle d) {
        ++vus;
        const emu::DialogState etat = *m.Inspect(d);
        EXPECT_EQ(etat.name, "bidon");
        EXPECT_EQ(etat.resourceId, 16900);
        EXPECT_EQ(etat.title, "Preferences (QEV•Zidede).");
        // The place computed for a 1440 x 900 screen.
        EXPECT_EQ(etat.bounds.top, 203);
        EXPECT_EQ(etat.bounds.left, 532);
        EXPECT_EQ(etat.bounds.bottom - etat.bounds.top, 290);
        EXPECT_EQ(etat.bounds.right - etat.bounds.left, 376);
        // The flag and the handle are already set while the dialog is up, and both are cleared
        // again after the closing.
        EXPECT_EQ(reglages.DialPrefsAffiche, 1);
        EXPECT_EQ(reglages.DialoguePrefs, d);
        // A double-click meanwhile opens no second dialog.
        EXPECT_EQ(host_->EditToolOptions(), kNoErr);
        EXPECT_EQ(m.FrontModal(), d);
    };
    personne_.Regarde(regarde).Fait(DialogAction::Click(ip::Annuler));
    OuvreAvecPersonne();
    // The second opening needs its own steps, queued afresh.
    personne_.Regarde(regarde).Fait(DialogAction::Click(ip::Annuler));
    // The menu entry is performed on the panel and not through Conduit, so the driver is put in
    // place by hand and given back afterwards.
    host_->Dialogs().SetModalDriver(&personne_);
    ASSERT_EQ(host_->Dialogs().Perform(DialogAction::ChooseMenuEntry(12).In(kNomPanneau)), kNoErr);
    host_->Dialogs().SetModalDriver(&host_->ModalActions());
    EXPECT_EQ(vus, 2);
    EXPECT_EQ(reglages.DialPrefsAffiche, 0);
    EXPECT_EQ(reglages.DialoguePrefs, nullptr);
}

// A dialog moved by the person reopens where it was left, however it was closed.
struct CasFermeture {
    const char* nom;
    DialogAction action;
};
void PrintTo(const CasFermeture& cas, std::ostream* os) { *os << cas.nom; }

class PrefsPositionTest : public PreferencesDialogTest, public ::testing::WithParamInterface<CasFermeture> {};

TEST_P(PrefsPositionTest, IsKeptForTheNextOpening) {
    // Top, left, bottom, right: 290 high and 376 wide like the dialog itself, so this is a move
    // and not a change of size.
    const host::PixelRect deplace{50, 60, 340, 436};
    personne_
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            // A failure here leaves only this lambda; the closing action still follows, so the
            // dialog does not stay open.
            ASSERT_EQ(m.Dialogs().SetBoundsRect(d, deplace), kNoErr);
        })
        .Fait(GetParam().action);
    OuvreAvecPersonne();
    // The position is noted as the dialog closes. Only the corner is checked here; the second
    // opening then shows that the size follows.
    EXPECT_EQ(reglages.PosDialPrefs.top, 50);
    EXPECT_EQ(reglages.PosDialPrefs.left, 60);
    EXPECT_EQ(reglages.DialPrefsAffiche, 0);
    personne_
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            const host::PixelRect vu = m.Inspect(d)->bounds;
            // Compares the four sides in one check, as tuples of references.
            EXPECT_EQ(std::tie(vu.top, vu.left, vu.bottom, vu.right),
                      std::tie(deplace.top, deplace.left, deplace.bottom, deplace.right));
        })
        .Fait(DialogAction::Click(ip::Annuler));
    OuvreAvecPersonne();
}

// Cancel and the close box drop the edited values but keep the position, which is not one of them.
INSTANTIATE_TEST_SUITE_P(Fermetures, PrefsPositionTest,
                         ::testing::Values(CasFermeture{"OK", DialogAction::Click(ip::OK)},
                                           CasFermeture{"Cancel", DialogAction::Click(ip::Annuler)},
                                           CasFermeture{"CloseBox", DialogAction::Close()}),
                         [](const ::testing::TestParamInfo<CasFermeture>& cas) { return std::string(cas.param.nom); });

TEST_F(PreferencesDialogTest, TickingTheSoundPlaysTheSoundResourceUntickingItDoesNot) {
    // Sounds played before the opening must not be counted.
    host_->Recorded().sounds.clear();
    Ouvre({DialogAction::Click(ip::Son), DialogAction::Click(ip::Son), DialogAction::Click(ip::Son),
           DialogAction::Click(ip::Annuler)});
    // The box starts unticked, so three clicks tick, untick and tick it: two sounds and not three.
    EXPECT_EQ(host_->Recorded().sounds, (std::vector<std::int32_t>{9000, 9000}));
    // A resource number that does not exist gives an error and not silence.
    EXPECT_EQ(Sonorise(9001), host::kNotFoundErr);
}

// Clicks that send the keyboard focus to a field.
struct CasFocus {
    DialogAction action;
    // The item expected to have the focus after the click.
    std::int32_t champ;
};

// All the rows run in a single opening, so each starts from the state the previous one left. The
// last two depend on their order: a click on the zone of the text after brings back the zone of
// the text before, which the last row clicks.
TEST_F(PreferencesDialogTest, ZonesAndButtonsSendTheFocusToTheirField) {
    // clang-format off
    const CasFocus cas[] = {
        {DialogAction::Click(ip::FocusAttache), ip::Attache}, {DialogAction::Click(ip::FocusRayon), ip::Rayon},
        {DialogAction::Click(ip::FocusDecalageHoriz), ip::DecalageHoriz},
        {DialogAction::Click(ip::FocusDecalageVerti), ip::DecalageVerti},
        {DialogAction::Click(ip::FocusCorps), ip::Corps}, {DialogAction::Click(ip::FocusMagnetisme), ip::Magnetisme},
        {DialogAction::Click(ip::DernierePointe), ip::Epaisseur}, {DialogAction::Click(ip::CalqueSepare), ip::Epaisseur},
        {DialogAction::Click(ip::ParDefaut), ip::Epaisseur},
        {DialogAction::Click(ip::ZoneTexteApres), ip::TexteApres},
        {DialogAction::Click(ip::ZoneTexteAvant), ip::TexteAvant}};
    // clang-format on
    for (const CasFocus& c : cas) {
        // The focus first elsewhere.
        personne_.Fait(DialogAction::Click(c.champ == ip::Attache ? ip::Rayon : ip::Attache))
            .Fait(c.action)
            .Regarde([&](auto& m, auto d) { EXPECT_TRUE(Item(m, d, c.champ).focus) << c.action.Describe(); });
    }
    personne_.Fait(DialogAction::Click(ip::Annuler));
    OuvreAvecPersonne();
}

// Only one of the two texts can be edited at a time. A click on a zone hides it and shows its
// field, while the other field gives way to its zone, where the title and the text are drawn.
TEST_F(PreferencesDialogTest, TheFixedTextZonesOpenOneFieldAndShowTheOtherInItsBox) {
    personne_.Fait(DialogAction::TypeText(ip::TexteApres, "mm"))
        .Fait(DialogAction::Click(ip::ZoneTexteAvant))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_FALSE(Item(m, d, ip::ZoneTexteAvant).visible);
            EXPECT_FALSE(Item(m, d, ip::TexteApres).visible);
            EXPECT_TRUE(Item(m, d, ip::ZoneTexteApres).visible);
            EXPECT_TRUE(Item(m, d, ip::TexteAvant).visible && Item(m, d, ip::TexteAvant).enabled);
            // The closed field is hidden, so its text can only be seen in what the dialog draws.
            const auto dessin = m.Render(d);
            EXPECT_TRUE(Montre(dessin, "After"));
            EXPECT_TRUE(Montre(dessin, "mm"));
            // A title belongs to its zone and goes when the zone gives way to the field.
            EXPECT_FALSE(Montre(dessin, "Before"));
        })
        .Fait(DialogAction::Click(ip::ZoneTexteApres))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_TRUE(Item(m, d, ip::ZoneTexteAvant).visible);
            EXPECT_FALSE(Item(m, d, ip::TexteAvant).visible);
            EXPECT_TRUE(Item(m, d, ip::TexteApres).visible);
            EXPECT_FALSE(Item(m, d, ip::ZoneTexteApres).visible);
            const auto dessin = m.Render(d);
            EXPECT_TRUE(Montre(dessin, "Before"));
            EXPECT_FALSE(Montre(dessin, "After"));
        })
        .Fait(DialogAction::Click(ip::OK));
    OuvreAvecPersonne();
    // The text typed first was hidden and shown again since; OK still commits it.
    EXPECT_TRUE(reglages.PtrTexteApresDefaut == "mm");
}

TEST_F(PreferencesDialogTest, TheAssociationNoteComesAndGoesWithItsBox) {
    // Makes one check for each expected state. `montree` is captured by value because the check
    // runs long after this call has returned.
    const auto note = [](bool montree) {
        return [montree](emu::DialogManager& m, host::DialogHandle d) {
            // The note and the star beside the box are two separate texts, and they must appear
            // and go together.
            const auto dessin = m.Render(d);
            EXPECT_EQ(Montre(dessin, kNote), montree);
            EXPECT_EQ(Montre(dessin, "*"), montree);
        };
    };
    personne_.Regarde(note(false))
        .Fait(DialogAction::Click(ip::OutilsGroupe))
        .Regarde(note(true))
        .Fait(DialogAction::Click(ip::OutilsGroupe))
        .Regarde(note(false))
        .Fait(DialogAction::Click(ip::Annuler));
    OuvreAvecPersonne();
}

// The rectangular-label button shows the corners of the radius typed, here and on the panel.
struct CasRayon {
    // The sign chooses the kind of corner: negative, positive and zero each have their own
    // picture.
    float rayon;
    std::int32_t image;
};

TEST_F(PreferencesDialogTest, TheRadiusChoosesTheRectangularButtonsPictureHereAndOnThePanel) {
    // The list lives only as long as the loop, while the steps run later, at the opening. The
    // lambda therefore captures `cas` by value.
    for (const CasRayon& cas : {CasRayon{-4, 1057}, CasRayon{3, 1056}, CasRayon{0, 1055}}) {
        personne_.Fait(DialogAction::SetValue(ip::Rayon, cas.rayon)).Regarde([cas](auto& m, auto d) {
            EXPECT_EQ(Images(m.Render(d), ip::PremiereForme + 1), std::vector<std::int32_t>{cas.image}) << cas.rayon;
            // The panel's button follows at once, while the value is still provisional and OK has
            // not been clicked.
            EXPECT_EQ(Item(m, reglages.PaletteFlo, item::PremiereForme + 1).pictureId, cas.image) << cas.rayon;
        });
    }
    personne_.Fait(DialogAction::Click(ip::Annuler));
    OuvreAvecPersonne();
}

TEST_F(PreferencesDialogTest, TheButtonsAndPicturesFollowTheArrowsOrPointsSwitch) {
    // The arguments are copied into the returned check, which is run after this call has ended.
    const auto regarde = [](std::vector<std::int32_t> pointes, std::int32_t bascule) {
        return [=](emu::DialogManager& m, host::DialogHandle d) {
            const auto dessin = m.Render(d);
            for (std::int32_t k = 0; k < 4; ++k)
                EXPECT_EQ(Images(dessin, ip::PremierePointe + k), std::vector<std::int32_t>{pointes[k]}) << k;
            const auto fond = Images(dessin, 0);
            // The dialog draws other pictures of its own under item 0, so the switch's picture is
            // searched for and not compared with the whole list.
            EXPECT_NE(std::find(fond.begin(), fond.end(), bascule), fond.end());
            // The text-size glyph carries a swatch of the text's colour.
            const host::RGBColour16 texte = CouleurEcran(CouleurDuTexte(), couleurs.ModeCouleurDoc);
            EXPECT_TRUE(std::any_of(dessin.begin(), dessin.end(), [&](const emu::DrawRecord& r) {
                return r.item == ip::FocusCorps && r.op == emu::DrawOp::FillRect && r.colour.red == texte.red &&
                       r.colour.green == texte.green && r.colour.blue == texte.blue;
            }));
        };
    };
    // Arrowheads (the third hollow, as FlagFlecheCreuseDefaut holds), then points.
    personne_.Regarde(regarde({1014, 1015, 1018, 1017}, 1023))
        .Fait(DialogAction::Click(ip::FlechesOuPoints))
        .Regarde(regarde({1019, 1020, 1021, 1022}, 1024))
        .Fait(DialogAction::Click(ip::Annuler));
    OuvreAvecPersonne();
}

TEST_F(PreferencesDialogTest, TheFieldsShowTheirUnitsBoundsStepsAndProposedValues) {
    struct Champ {
        std::int32_t numero;
        host::Units unites;
        float minimum, petit, grand;
    };
    // The lowest float, so no lower limit. The min() of a float would be the smallest positive
    // number, and would refuse 0 and below.
    constexpr float kLibre = std::numeric_limits<float>::lowest();
    // Bounds and steps are in points whatever unit is displayed: the steps of the field in
    // millimetres, 2.8346457 and 28.346457, are 1 mm and 10 mm at 72 points to 25.4 mm.
    const Champ champs[] = {
        {ip::Epaisseur, host::kPointUnits, 0, 0.1f, 1},
        {ip::Zoom, host::kPercentUnits, 0, 5, 50},
        {ip::Attache, host::kMillimetreUnits, kLibre, 2.8346457f, 28.346457f},
        {ip::Rayon, host::kPointUnits, kLibre, 0.1f, 1},
        {ip::DecalageHoriz, host::kPointUnits, kLibre, 0.1f, 1},
        {ip::DecalageVerti, host::kPointUnits, kLibre, 0.1f, 1},
        {ip::Corps, host::kPointUnits, 0.1f, 1, 4},
        {ip::Magnetisme, host::kPointUnits, 0, 1, 10},
    };
    // The fields are read as they open, then the magnetism is typed. 6.6 gives 7, so decimals are
    // rounded and not cut, and -3 gives 0, the field's minimum.
    personne_
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            for (const Champ& c : champs) {
                const emu::ItemState item = Item(m, d, c.numero);
                EXPECT_EQ(item.units, c.unites) << c.numero;
                EXPECT_NEAR(item.minimum, c.minimum, kTol) << c.numero;
                EXPECT_EQ(item.maximum, std::numeric_limits<float>::max()) << c.numero;
                EXPECT_NEAR(item.smallStep, c.petit, kTol) << c.numero;
                EXPECT_NEAR(item.largeStep, c.grand, kTol) << c.numero;
            }
            // The popups: the weights with one decimal, then 0 %, a separator and 100 % to 300 %.
            const auto epaisseurs = Item(m, d, ip::Epaisseur).entries, zooms = Item(m, d, ip::Zoom).entries;
            // The sizes are fatal checks, because the lines after them index up to the last entry.
            // The separator counts as one of the zoom's 11.
            ASSERT_EQ(epaisseurs.size(), 16u);
            EXPECT_EQ(epaisseurs[0].text + "/" + epaisseurs[4].text + "/" + epaisseurs[15].text, "0.2 pt/1 pt/20 pt");
            ASSERT_EQ(zooms.size(), 11u);
            EXPECT_TRUE(zooms[1].separator);
            EXPECT_EQ(zooms[0].text + "/" + zooms[2].text + "/" + zooms[10].text, "0%/100%/300%");
        })
        // A magnetism typed with decimals is taken whole; a negative one is held to 0.
        .Fait(DialogAction::TypeText(ip::Magnetisme, "6.6"))
        .Regarde([](auto&, auto) { EXPECT_EQ(reglages.DistanceMagnetismeProv, 7); })
        .Fait(DialogAction::SetValue(ip::Magnetisme, -3))
        .Regarde([](auto&, auto) { EXPECT_EQ(reglages.DistanceMagnetismeProv, 0); })
        .Fait(DialogAction::Click(ip::Annuler));
    OuvreAvecPersonne();
}

// The colours dialog opens from both colour zones, over this one, which is drawn again after.
class PrefsCouleursTest : public PreferencesDialogTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(PrefsCouleursTest, OpensTheColoursDialogOverThisOne) {
    // Noted by the first step, so that the later ones can tell this dialog from the colours dialog
    // over it.
    host::DialogHandle prefs = nullptr;
    personne_.Regarde([&](auto&, auto d) { prefs = d; })
        .Fait(DialogAction::Click(GetParam()))
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_NE(d, prefs);
            EXPECT_EQ(m.Inspect(d)->name, "ModèleBidon");
            EXPECT_EQ(m.Inspect(d)->resourceId, 16700);
            EXPECT_EQ(reglages.DialCouleursAffiche, 1);
            // Draws the covered dialog now, so that the redraw it asks for in the next step comes
            // from the closing of the colours dialog.
            m.Render(prefs);
        })
        .Fait(DialogAction::Close())
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            // Closing the upper dialog hands control back to this one, which is still running and
            // needs its own Cancel.
            EXPECT_EQ(d, prefs);
            EXPECT_EQ(reglages.DialCouleursAffiche, 0);
            EXPECT_TRUE(m.NeedsRedraw(d));
        })
        .Fait(DialogAction::Click(ip::Annuler));
    OuvreAvecPersonne();
}

INSTANTIATE_TEST_SUITE_P(Zones, PrefsCouleursTest, ::testing::Values(ip::ZoneCouleurs, ip::ZoneCouleurTexte));

}  // namespace
}  // namespace zidede::testing
