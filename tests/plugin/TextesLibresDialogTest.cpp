// The preferred free texts dialog, opened from the panel's free-text menu and driven as a script
// would (the host's scripted modal driver): its fields and buttons, what OK, Default and Cancel
// leave in the settings, in the preference store and in the panel's menu, and what the next
// launch reads back.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EtiquetteTestSupport.h"
#include "RegardModal.h"
#include "base/StreamDiagnostics.h"
#include "panel/Items.h"
#include "panel/RezedudeviDialogue.h"
#include "settings/ModifTexteLibre.h"
#include "settings/ModifTexteLibreCBP.h"

namespace zidede::testing {
namespace {

using emu::DialogAction;
using host::kNoErr;

// The entry "Modify…" of the panel's free-text menu: after the ten texts and a separator.
constexpr std::int32_t kModifierDansLeMenu = kTextesLibres + 1;
// The dialog's window in its own pixels.
constexpr host::PixelRect kFenetre{0, 0, kHauteurModifTexteLibre, kLargeurModifTexteLibre};

// Text n sits at index n - 1, which is why the tests change attendus[3] for text 4.
std::vector<std::string> Usine() {
    std::vector<std::string> textes;
    for (int n = 1; n <= kTextesLibres; ++n) textes.push_back(usine::TexteLibre(n));
    return textes;
}

class TextesLibresDialogTest : public EtiquetteTest {
protected:
    void SetUp() override {
        EtiquetteTest::SetUp();
        Prepare();
    }
    void TearDown() override {
        // Retire comes first so that the base class shuts the host down with its own driver and
        // suite in place, not with pointers into this fixture.
        Retire();
        EtiquetteTest::TearDown();
    }

    // The tool selected and the free text chosen, so that the panel's free-text menu is up; the
    // store's calls logged; modal dialogs run by `regard_`.
    void Prepare() {
        // Menu() inspects the panel through this handle, so no test can go on without it.
        ASSERT_NE(reglages.PaletteFlo, nullptr);
        ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
        Panneau(DialogAction::ChooseEntry(item::TypeTexte, 1));
        regard_.script = &host_->ModalActions();
        host_->Dialogs().SetModalDriver(&regard_);
        // The real suite is remembered before the log replaces it, since Retire needs it to undo
        // the exchange. Taking it after line by line replacement would leave only the log itself
        // to put back.
        magasin_ = hote.Preference;
        journal_ = std::make_unique<JournalPrefs>(*magasin_);
        hote.Preference = journal_.get();
    }
    void Retire() {
        if (host_ == nullptr) return;
        host_->Dialogs().SetModalDriver(&host_->ModalActions());
        // The suite is put back only if the log is still the one in use. This also lets Retire run
        // twice, as when Relance fails between its steps and TearDown follows.
        if (journal_ != nullptr && hote.Preference == journal_.get()) hote.Preference = magasin_;
    }
    // Quits with the whole shutdown, then launches again on the same preference file.
    void Relance() {
        // The order matters: if the log were still in use when Prepare ran again, Prepare would
        // take it for the real suite and then destroy it on making the new one. The new log starts
        // empty, while `regard_` keeps its count of openings and its `avant` hook across the
        // relaunch.
        Retire();
        Lance(host::kDocumentRgb);
        Prepare();
    }

    // Perform acts on the panel at once, whereas an action given to Queue waits for a modal dialog
    // to use it.
    void Panneau(DialogAction action) {
        const std::string quoi = action.Describe();
        ASSERT_EQ(host_->Dialogs().Perform(action.In(kNomPanneau)), kNoErr) << quoi;
    }
    // "Modify…" chosen in the panel's menu with `actions` queued for the dialog it opens.
    void Ouvre(std::vector<DialogAction> actions) {
        // Queued first, because choosing the menu entry runs the dialog to its end before Panneau
        // returns.
        for (DialogAction& action : actions) host_->ModalActions().Queue(std::move(action));
        const int ouvertures = regard_.ouvertures;
        Panneau(DialogAction::ChooseEntry(item::TextesLibresPreferes, kModifierDansLeMenu));
        // `regard_` keeps the states of the previous dialog, so without this count an opening that
        // never took place could pass on the old ones.
        ASSERT_EQ(regard_.ouvertures, ouvertures + 1);
        ASSERT_TRUE(regard_.ouvert.has_value() && regard_.ferme.has_value());
        // An action left over means that the dialog closed before the script was through, and it
        // would leak into the next dialog opened.
        EXPECT_EQ(host_->ModalActions().Pending(), 0u);
        EXPECT_TRUE(host_->Dialogs().Errors().empty()) << host_->Dialogs().Errors().front();
        EXPECT_EQ(reglages.DialModifTexteLibreAffiche, 0);
    }
    // Texts 1 and 6 made "Un" and "Six" by OK; the store's log cleared.
    void Personnalise() {
        // Texts 1 and 6 are the heads of the two columns, so both columns are covered.
        Ouvre({DialogAction::TypeText(ItemChamp(1), "Un"), DialogAction::TypeText(ItemChamp(6), "Six"),
               DialogAction::Click(kItemOKModifTexteLibre)});
        // OK has just written ten entries; with the log cleared, Ecritures reports only what the
        // test itself causes.
        journal_->journal.clear();
    }

    static std::vector<std::string> Textes() {
        std::vector<std::string> textes;
        for (int n = 1; n <= kTextesLibres; ++n) textes.emplace_back(TexteLibre(n)->Vue());
        return textes;
    }
    std::vector<std::string> Stockes() {
        std::vector<std::string> textes;
        const auto entrees = Entrees(host_->Preferences());
        for (int n = 1; n <= kTextesLibres; ++n) {
            // An absent entry gives "(missing)" and an entry stored empty gives "", so the two
            // cannot be confused.
            const auto trouvee = entrees.find("TexteLibre" + std::to_string(n));
            textes.push_back(trouvee == entrees.end() ? "(missing)" : std::get<std::string>(trouvee->second));
        }
        return textes;
    }
    // The texts of the panel's free-text menu, in order.
    std::vector<std::string> Menu() {
        std::vector<std::string> textes;
        for (const emu::EntryState& entree :
             ItemDe(*host_->Dialogs().Inspect(reglages.PaletteFlo), item::TextesLibresPreferes).entries)
            textes.push_back(entree.separator ? "-" : entree.text);
        return textes;
    }
    // Entries count from 0: the ten texts take 0 to 9, the separator, which Menu() shows as "-",
    // takes 10, and "Modify…" takes 11, the value of kModifierDansLeMenu.
    static std::vector<std::string> MenuDe(std::vector<std::string> textes) {
        textes.push_back("-");
        textes.push_back("Modify…");
        return textes;
    }
    // Only lines that begin with "put " are kept, in the order of the calls; other logged calls do
    // not count as writes.
    std::vector<std::string> Ecritures() const {
        std::vector<std::string> ecritures;
        for (const std::string& ligne : journal_->journal)
            if (ligne.rfind("put ", 0) == 0) ecritures.push_back(ligne);
        return ecritures;
    }
    // The fields are listed by text number, which is not the order in which the dialog holds its
    // items.
    static std::vector<std::string> Champs(const emu::DialogState& etat) {
        std::vector<std::string> textes;
        for (int n = 1; n <= kTextesLibres; ++n) textes.push_back(ItemDe(etat, ItemChamp(n)).text);
        return textes;
    }

    RegardModal regard_;
    host::PreferenceSuite* magasin_ = nullptr;
    std::unique_ptr<JournalPrefs> journal_;
};

TEST_F(TextesLibresDialogTest, OpensWithEachTextInItsFieldAndTheButtonsBelow) {
    Reglages& r = reglages;
    r.PtrTexteLibre4.Assigne("Quatre");
    // The leftover in the provisional copy shows that opening the dialog copies the current text
    // over it.
    r.PtrTexteLibre4Prov.Assigne("left from before");
    // Only the top and left are given. Opening must work out the rest from the window's size: 120
    // + 220 = 340 for the bottom and 300 + 490 = 790 for the right.
    r.PosDialModifTexteLibre = {120, 300, 0, 0};
    Drapeau affiche = 0;
    // The flag is read while the dialog is up, because it is back to 0 by the time Ouvre returns.
    regard_.avant = [&](emu::DialogManager&, host::DialogHandle) { affiche = r.DialModifTexteLibreAffiche; };
    Ouvre({DialogAction::Click(kItemAnnulerModifTexteLibre)});

    const emu::DialogState& etat = *regard_.ouvert;
    EXPECT_EQ(affiche, 1);
    EXPECT_EQ(etat.name, "bidon");
    EXPECT_EQ(etat.resourceId, 17200);
    EXPECT_TRUE(etat.modal);
    EXPECT_EQ(etat.title, "Prefered free text (QEV•Zidede).");
    EXPECT_EQ(etat.bounds.top, 120);
    EXPECT_EQ(etat.bounds.left, 300);
    EXPECT_EQ(etat.bounds.bottom, 340);
    EXPECT_EQ(etat.bounds.right, 790);

    std::vector<std::int32_t> ordre;
    for (const emu::ItemState& item : etat.items) ordre.push_back(item.number);
    // The fields go row by row, so the left column (12 to 16) alternates with the right one (17 to
    // 21); the buttons follow as Cancel, Default, OK.
    EXPECT_EQ(ordre, (std::vector<std::int32_t>{12, 17, 13, 18, 14, 19, 15, 20, 16, 21, 2, 3, 1}));

    std::vector<std::string> attendus = Usine();
    attendus[3] = "Quatre";
    EXPECT_EQ(Champs(etat), attendus);
    for (int n = 1; n <= kTextesLibres; ++n) {
        SCOPED_TRACE("text " + std::to_string(n));
        const emu::ItemState champ = ItemDe(etat, ItemChamp(n));
        EXPECT_EQ(champ.type, host::kTextEditType);
        EXPECT_EQ(champ.tooltip, "New text for the local menu " + std::to_string(n) + ".");
        // Only the first field has the focus when the dialog opens.
        EXPECT_EQ(champ.focus, n == 1);
        EXPECT_TRUE(Contient(kFenetre, champ.rect));
        // Two columns of five: text n + 5 beside text n, to its right.
        if (n <= 5) {
            const emu::ItemState voisin = ItemDe(etat, ItemChamp(n + 5));
            EXPECT_EQ(voisin.rect.top, champ.rect.top);
            EXPECT_GE(voisin.rect.left, champ.rect.right);
        }
        // Texts 1 and 6 head their columns and have no field above them; the others must start at
        // or below the bottom of the one before.
        if (n != 1 && n != 6) {
            EXPECT_GE(champ.rect.top, ItemDe(etat, ItemChamp(n - 1)).rect.bottom);
        }
    }
    const struct {
        std::int32_t item;
        const char* texte;
        const char* bulle;
    } boutons[] = {{1, "OK", "Validation of the new strings."},
                   {2, "Cancel", "No modification."},
                   {3, "Default", "Back to the default strings."}};
    for (const auto& bouton : boutons) {
        SCOPED_TRACE(bouton.texte);
        const emu::ItemState item = ItemDe(etat, bouton.item);
        EXPECT_EQ(item.type, host::kTextPushButtonType);
        EXPECT_EQ(item.text, bouton.texte);
        EXPECT_EQ(item.tooltip, bouton.bulle);
        EXPECT_TRUE(item.enabled && item.visible);
        EXPECT_TRUE(Contient(kFenetre, item.rect));
        // Each button is checked against the fields and the other buttons, leaving out itself,
        // which would always overlap.
        for (const emu::ItemState& autre : etat.items)
            if (autre.number != bouton.item) {
                EXPECT_FALSE(SeChevauchent(item.rect, autre.rect)) << autre.number;
            }
    }

    // The provisional copy took the text, in a buffer of its own size; Cancel kept the position.
    EXPECT_EQ(r.PtrTexteLibre4Prov, "Quatre");
    // Six letters and the closing zero make 7, although the longer leftover text was there before.
    EXPECT_EQ(r.PtrTexteLibre4Prov.TailleTampon(), 7u);
    EXPECT_EQ(r.PosDialModifTexteLibre.bottom, 340);
    EXPECT_EQ(r.PosDialModifTexteLibre.right, 790);
}

// No field is touched, yet OK writes the ten entries, in order and without looking for changes
// first.
TEST_F(TextesLibresDialogTest, OkAtOnceRewritesTheTenEntriesWithTheirTexts) {
    Ouvre({DialogAction::Click(kItemOKModifTexteLibre)});
    std::vector<std::string> attendues;
    for (int n = 1; n <= kTextesLibres; ++n) attendues.push_back("put string TexteLibre" + std::to_string(n));
    EXPECT_EQ(Ecritures(), attendues);
    EXPECT_EQ(Stockes(), Usine());
    EXPECT_EQ(Textes(), Usine());
    EXPECT_EQ(Menu(), MenuDe(Usine()));
}

// Opened from the panel, not in a message of the plug-in: what OK stores is in the file as the
// dialog closes, before any other message (a host killed then keeps it).
TEST_F(TextesLibresDialogTest, OkWritesTheTextsToTheFileAsTheDialogCloses) {
    Ouvre({DialogAction::TypeText(ItemChamp(4), "Quatre"), DialogAction::Click(kItemOKModifTexteLibre)});
    std::ostringstream erreurs;
    emu::StreamDiagnostics diagnostics(erreurs);
    const emu::PreferenceStore fichier(dossier_.path() / "preferences.json", diagnostics);
    char texte[64] = "";
    ASSERT_EQ(fichier.GetString("QEVEtiquette", "TexteLibre4", texte, sizeof texte), kNoErr);
    EXPECT_STREQ(texte, "Quatre");
    EXPECT_FALSE(host_->Preferences().Dirty());
}

TEST_F(TextesLibresDialogTest, OkStoresTheTypedTextsAndThePanelMenuOffersThem) {
    // The current free text is the second preferred text, which is then edited.
    Panneau(DialogAction::ChooseEntry(item::TextesLibresPreferes, 1));
    // A check of the starting point: the current free text has to equal text 2 before text 2 is
    // edited, or the later check that it did not follow the edit would prove nothing.
    ASSERT_EQ(reglages.PtrTexteLibre, "Customized text 2");

    Ouvre({DialogAction::TypeText(ItemChamp(2), "Deux"), DialogAction::TypeText(ItemChamp(10), "Dix • 10°"),
           DialogAction::Click(kItemOKModifTexteLibre)});
    std::vector<std::string> attendus = Usine();
    attendus[1] = "Deux";
    attendus[9] = "Dix • 10°";
    EXPECT_EQ(Textes(), attendus);
    EXPECT_EQ(Stockes(), attendus);
    EXPECT_EQ(Menu(), MenuDe(attendus));
    // The current free text is a copy made when the menu entry was chosen, so renaming text 2 to
    // "Deux" changes neither it nor the panel's field.
    EXPECT_EQ(reglages.PtrTexteLibre, "Customized text 2");
    EXPECT_EQ(ItemDe(*host_->Dialogs().Inspect(reglages.PaletteFlo), item::TexteLibre).text, "Customized text 2");

    // The renewed entries are what the menu gives.
    Panneau(DialogAction::ChooseEntry(item::TextesLibresPreferes, 9));
    // Entry 9 is text 10, since entries count from 0.
    EXPECT_EQ(reglages.PtrTexteLibre, "Dix • 10°");
}

TEST_F(TextesLibresDialogTest, DefaultThenOkStoresTheFactoryTexts) {
    // Without texts that differ from the factory ones, Default would have nothing visible to undo.
    Personnalise();
    ASSERT_EQ(TexteLibre(6)->Vue(), "Six");
    Ouvre({DialogAction::Click(kItemDefautModifTexteLibre), DialogAction::Click(kItemOKModifTexteLibre)});
    // The state at closing shows that Default had refilled the fields themselves, before OK stored
    // them.
    EXPECT_EQ(Champs(*regard_.ferme), Usine());
    EXPECT_EQ(Textes(), Usine());
    EXPECT_EQ(Stockes(), Usine());
    EXPECT_EQ(Menu(), MenuDe(Usine()));
}

// What Cancel leaves: the texts, the store and the menu as they were. The last case leaves the
// dialog open when the actions run out: the host presses Cancel for it.
struct CasAnnule {
    const char* nom;
    std::vector<DialogAction> actions;
    // True when the script does not close the dialog; the host then reports one error.
    bool laisseOuvert;
};

void PrintTo(const CasAnnule& cas, std::ostream* os) { *os << cas.nom; }

class TextesLibresAnnule : public TextesLibresDialogTest, public ::testing::WithParamInterface<CasAnnule> {};

// The actions are queued by hand instead of through Ouvre, because Ouvre requires an empty error
// list and the LeftOpen case leaves one error.
TEST_P(TextesLibresAnnule, ChangesNothing) {
    Personnalise();
    std::vector<std::string> attendus = Usine();
    attendus[0] = "Un";
    attendus[5] = "Six";
    ASSERT_EQ(Textes(), attendus);
    // Personnalise has already opened the dialog and filled these two in. Zeroing them makes the
    // last two checks depend on the opening that is cancelled.
    reglages.PosDialModifTexteLibre.bottom = reglages.PosDialModifTexteLibre.right = 0;

    const CasAnnule& cas = GetParam();
    for (const DialogAction& action : cas.actions) host_->ModalActions().Queue(action);
    Panneau(DialogAction::ChooseEntry(item::TextesLibresPreferes, kModifierDansLeMenu));
    EXPECT_EQ(host_->Dialogs().Errors().size(), cas.laisseOuvert ? 1u : 0u);
    EXPECT_EQ(reglages.DialModifTexteLibreAffiche, 0);

    EXPECT_EQ(Textes(), attendus);
    EXPECT_EQ(Stockes(), attendus);
    EXPECT_EQ(Menu(), MenuDe(attendus));
    // Personnalise cleared the log, so any write found here would come from the cancelled dialog.
    EXPECT_TRUE(Ecritures().empty());
    EXPECT_EQ(reglages.PosDialModifTexteLibre.bottom, reglages.PosDialModifTexteLibre.top + kHauteurModifTexteLibre);
    EXPECT_EQ(reglages.PosDialModifTexteLibre.right, reglages.PosDialModifTexteLibre.left + kLargeurModifTexteLibre);
}

// The items are given by number: 12, 13 and 21 are text fields, 2 is Cancel and 3 is Default.
// DefaultThenCancel shows that the factory texts put in by Default go no further than the dialog
// until OK.
INSTANTIATE_TEST_SUITE_P(
    Annulation, TextesLibresAnnule,
    ::testing::Values(CasAnnule{"TypedThenCancel",
                                {DialogAction::TypeText(12, "Perdu"), DialogAction::TypeText(21, "Aussi"),
                                 DialogAction::Click(2)},
                                false},
                      CasAnnule{"DefaultThenCancel", {DialogAction::Click(3), DialogAction::Click(2)}, false},
                      CasAnnule{"LeftOpen", {DialogAction::TypeText(13, "Perdu")}, true}),
    [](const auto& cas) { return std::string(cas.param.nom); });

TEST_F(TextesLibresDialogTest, AnEmptiedFieldIsStoredEmptyAndReadsBackAsItsFactoryText) {
    // The host's typing has no Delete key: the field is emptied through the item suite, and its
    // provisional copy left as the field's notification leaves it for an empty field.
    regard_.avant = [](emu::DialogManager& manager, host::DialogHandle dialogue) {
        host::ItemHandle champ = nullptr;
        ASSERT_EQ(manager.Dialogs().GetItem(dialogue, ItemChamp(3), &champ), kNoErr);
        ASSERT_EQ(manager.Items().SetText(champ, ""), kNoErr);
        // Both the field and its provisional copy are emptied, so that OK finds them in agreement.
        reglages.PtrTexteLibre3Prov.Assigne("");
    };
    Ouvre({DialogAction::Click(kItemOKModifTexteLibre)});
    // For the rest of the session the text stays empty, in the settings, the store and the menu
    // alike.
    EXPECT_EQ(reglages.PtrTexteLibre3, "");
    EXPECT_EQ(Stockes()[2], "");
    EXPECT_EQ(Menu()[2], "");

    // Only the next launch turns the empty entry back into the factory text, and it does so
    // without listing a repair.
    Relance();
    EXPECT_EQ(Textes(), Usine());
    EXPECT_EQ(Menu(), MenuDe(Usine()));
    EXPECT_TRUE(reglages.Reparations.empty());
}

TEST_F(TextesLibresDialogTest, ReopensWhereItWasLeftUntilTheHostQuits) {
    // The rectangle is 320 - 100 = 220 high and 690 - 200 = 490 wide, the dialog's own size, so
    // this is a move and not a resize.
    const host::PixelRect deplace{100, 200, 320, 690};
    regard_.avant = [&](emu::DialogManager& manager, host::DialogHandle dialogue) {
        ASSERT_EQ(manager.Dialogs().SetBoundsRect(dialogue, deplace), kNoErr);
    };
    // The dialog is moved and then cancelled: the new position must be kept even though Cancel
    // drops the texts.
    Ouvre({DialogAction::Click(kItemAnnulerModifTexteLibre)});
    // The last two checks compare with this position, so it has to be the one where the window
    // came up, before the hook moved it.
    const host::PixelRect calcule = regard_.ouvert->bounds;
    // Were the hook left in place, it would move the second dialog too, and the test could no
    // longer tell a remembered position from a new move.
    regard_.avant = nullptr;
    Ouvre({DialogAction::Click(kItemOKModifTexteLibre)});
    EXPECT_EQ(regard_.ouvert->bounds.top, deplace.top);
    EXPECT_EQ(regard_.ouvert->bounds.left, deplace.left);

    // The relaunch reads the same preference file, so finding the first position again shows that
    // the move did not outlive the session.
    Relance();
    Ouvre({DialogAction::Click(kItemAnnulerModifTexteLibre)});
    EXPECT_EQ(regard_.ouvert->bounds.top, calcule.top);
    EXPECT_EQ(regard_.ouvert->bounds.left, calcule.left);
}

// A field keeps at most the 254 characters a stored text reads back, whatever their bytes; what
// OK stores reads back whole at the next launch.
struct CasLongueur {
    const char* nom;
    std::string tape;
    std::string garde;
};

void PrintTo(const CasLongueur& cas, std::ostream* os) { *os << cas.nom; }

class TextesLibresLongueur : public TextesLibresDialogTest, public ::testing::WithParamInterface<CasLongueur> {};

// The motif may be several bytes long, so the count is in characters: Repete("é", 200) is 400
// bytes.
std::string Repete(const std::string& motif, int fois) {
    std::string texte;
    for (int i = 0; i < fois; ++i) texte += motif;
    return texte;
}

TEST_P(TextesLibresLongueur, AFieldKeepsWhatTheStoreGivesBack) {
    const CasLongueur& cas = GetParam();
    // A middle field is used with one text, and the same value is then followed through the closed
    // field, the settings, the store and the next launch.
    Ouvre({DialogAction::TypeText(ItemChamp(4), cas.tape), DialogAction::Click(kItemOKModifTexteLibre)});
    EXPECT_EQ(ItemDe(*regard_.ferme, ItemChamp(4)).text, cas.garde);
    EXPECT_EQ(reglages.PtrTexteLibre4, cas.garde);
    EXPECT_EQ(Stockes()[3], cas.garde);

    Relance();
    EXPECT_EQ(reglages.PtrTexteLibre4, cas.garde);
    EXPECT_TRUE(reglages.Reparations.empty());
}

// TwoByteCharacters is 400 bytes but only 200 characters, so nothing is cut. In
// CharacterAcrossTheLimit the first "é" takes bytes 254 and 255: a cut at 254 bytes would split
// it, while the limit in characters keeps it whole and drops only the second, 253 + 1 = 254.
INSTANTIATE_TEST_SUITE_P(Longueurs, TextesLibresLongueur,
                         ::testing::Values(CasLongueur{"Exactly254", std::string(254, 'b'), std::string(254, 'b')},
                                           CasLongueur{"Ascii300", std::string(300, 'a'), std::string(254, 'a')},
                                           CasLongueur{"TwoByteCharacters", Repete("é", 200), Repete("é", 200)},
                                           CasLongueur{"Bullets100", Repete("•", 100), Repete("•", 100)},
                                           CasLongueur{"Bullets300", Repete("•", 300), Repete("•", 254)},
                                           CasLongueur{"FourByte254", Repete("𝄞", 254), Repete("𝄞", 254)},
                                           CasLongueur{"CharacterAcrossTheLimit", std::string(253, 'c') + "éé",
                                                       std::string(253, 'c') + "é"}),
                         [](const auto& cas) { return std::string(cas.param.nom); });

}  // namespace
}  // namespace zidede::testing
