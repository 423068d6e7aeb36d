// Whole sessions: the host with the real plug-in module of the build's plug-ins folder, or with
// the plug-in's code linked into this test where its process-wide state is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "PluginTestSupport.h"
#include "colours/Couleurs.h"
#include "label/Etiquette.h"
#include "panel/RezedudeviDialogue.h"
#include "settings/Reglages.h"
#include "tool/EtatOutil.h"
#include "tool/Survol.h"

namespace zidede::testing {
namespace {

using host::ErrCode;
using host::kNoErr;

const emu::Tool* OutilNomme(emu::Host& host, const std::string& titre) {
    for (const emu::Tool& outil : host.Tools())
        if (outil.title == titre) return &outil;
    return nullptr;
}

void AjouteOutil(emu::Host& host, const std::string& titre) {
    emu::Tool outil;
    outil.number = static_cast<std::int32_t>(host.Tools().size());
    outil.name = outil.title = outil.tooltip = titre;
    host.ToolGroups().push_back({outil.number});
    host.Tools().push_back(outil);
}

// The palette slot that holds the tool.
std::vector<std::int32_t> Emplacement(emu::Host& host, const std::string& titre) {
    const emu::Tool* outil = OutilNomme(host, titre);
    if (outil == nullptr) return {};
    for (const auto& slot : host.ToolGroups())
        if (std::find(slot.begin(), slot.end(), outil->number) != slot.end()) return slot;
    return {};
}

std::int32_t Numero(emu::Host& host, const std::string& titre) {
    const emu::Tool* outil = OutilNomme(host, titre);
    return outil ? outil->number : -1;
}

const emu::MenuItem* ItemNomme(emu::Host& host, const std::string& nom) {
    for (const emu::MenuItem& item : host.MenuItems())
        if (item.name == nom) return &item;
    return nullptr;
}

const emu::Annotator* Annotateur(emu::Host& host) {
    for (const emu::Annotator& annotateur : host.Annotators())
        if (annotateur.name == "QEVAnno") return &annotateur;
    return nullptr;
}

std::optional<emu::DialogState> Panneau(emu::Host& host) {
    host::DialogHandle panneau = host.Dialogs().FindDialog("Rededozuru");
    if (panneau == nullptr) return std::nullopt;
    return host.Dialogs().Inspect(panneau);
}

std::size_t NombreDeDialogues(emu::Host& host, const std::string& nom) {
    std::size_t nombre = 0;
    for (host::DialogHandle dialogue : host.Dialogs().AllDialogs())
        nombre += host.Dialogs().Inspect(dialogue)->name == nom;
    return nombre;
}

// Records each modal dialog it is given, then closes it.
class Temoin final : public emu::ModalDriver {
public:
    std::vector<emu::DialogState> vus;
    void Run(emu::DialogManager& manager, host::DialogHandle dialogue) override {
        vus.push_back(*manager.Inspect(dialogue));
        manager.Perform(emu::DialogAction::Close());
    }
};

class SessionTest : public ::testing::Test {
protected:
    std::unique_ptr<emu::Host> Hote() { return NouvelHote(ZIDEDE_PLUGINS_DIR, Prefs(), erreurs_); }
    std::unique_ptr<emu::Host> Lance() {
        auto host = Hote();
        host->Launch();
        return host;
    }
    fs::path Prefs() const { return dossier_.path() / "preferences.json"; }

    TempFolder dossier_{"plugin"};
    std::ostringstream erreurs_;
};

TEST_F(SessionTest, StartupAddsTheMenusTheNotifiersTheToolAndAnInactiveAnnotator) {
    auto host = Lance();
    ASSERT_NE(ModuleZidede(*host), nullptr);
    ASSERT_TRUE(ModuleZidede(*host)->started);
    EXPECT_TRUE(erreurs_.str().empty()) << erreurs_.str();

    const emu::MenuItem* groupeAbout = ItemNomme(*host, "About QEV•Tools…");
    ASSERT_NE(groupeAbout, nullptr);
    EXPECT_EQ(groupeAbout->group, host::kAboutMenuGroup);
    const emu::MenuItem* about = ItemNomme(*host, "QEV•Zidede…");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->group, "About QEV•Tools…");
    const emu::MenuItem* outils = ItemNomme(*host, "QEV•Tools");
    ASSERT_NE(outils, nullptr);
    EXPECT_EQ(outils->group, host::kToolPalettesMenuGroup);
    EXPECT_EQ(outils->text, "QEV•Tools");
    const auto groupe = std::find_if(host->MenuGroups().begin(), host->MenuGroups().end(),
                                     [](const emu::MenuGroup& g) { return g.name == "QEV•Tools"; });
    ASSERT_NE(groupe, host->MenuGroups().end());
    EXPECT_EQ(groupe->options, 1u);
    const emu::MenuItem* panneau = ItemNomme(*host, "Hide QEV•Zidede");
    ASSERT_NE(panneau, nullptr);
    EXPECT_EQ(panneau->group, "QEV•Tools");
    EXPECT_EQ(panneau->text, "Hide QEV•Zidede");
    EXPECT_EQ(panneau->options, host::kMenuItemWantsUpdateOption);

    std::vector<std::pair<std::string, std::string>> notifiers;
    for (const emu::Notifier& n : host->Notifiers())
        if (n.plugin == ModuleZidede(*host)) notifiers.emplace_back(n.name, n.type);
    EXPECT_EQ(notifiers,
              (std::vector<std::pair<std::string, std::string>>{
                  {"Rededozuru App Started Notifier", host::kApplicationStartedNotifier},
                  {"VirivoraVaradivIdiruv AI Application Shutdown Notifier", host::kApplicationShutdownNotifier},
              }));

    const emu::Tool* outil = OutilNomme(*host, "Zidede Tool");
    ASSERT_NE(outil, nullptr);
    EXPECT_EQ(outil->name, "Zidede Tool");
    EXPECT_EQ(outil->tooltip, "Zidede Tool 5.3");
    EXPECT_EQ(outil->icon, 1012);
    EXPECT_EQ(outil->rolloverIcon, 1013);
    EXPECT_EQ(outil->options, host::kToolWantsToTrackCursorOption);
    EXPECT_EQ(outil->infoVariables, (std::vector<std::int32_t>{15, 16, 23}));

    ASSERT_NE(Annotateur(*host), nullptr);
    EXPECT_FALSE(Annotateur(*host)->active);

    // The application started: the panel, once.
    auto etat = Panneau(*host);
    ASSERT_TRUE(etat.has_value());
    EXPECT_EQ(etat->resourceId, 16400);
    EXPECT_EQ(etat->style, host::kTabbedFloatingDialogStyle);
    EXPECT_FALSE(etat->modal);
    EXPECT_TRUE(etat->visible);
    EXPECT_EQ(etat->title, "Zidede 5.3");
    EXPECT_EQ(etat->dockGroup, "SDK Dialogs");
    EXPECT_EQ(etat->dockCode, 7168);
    host->Broadcast(host::kApplicationStartedNotifier);
    EXPECT_EQ(NombreDeDialogues(*host, "Rededozuru"), 1u);
}

TEST_F(SessionTest, TheToolIsPlacedByTheAssociationSettingAndTheSiblingTools) {
    struct Cas {
        bool associe;
        std::vector<std::string> voisins;
        std::vector<std::string> emplacement;  // the tool's slot, in order
    };
    const Cas cas[] = {
        {false, {}, {"Zidede Tool"}},
        {true, {}, {"Adobe Eyedropper Tool", "Zidede Tool", "Measure Tool"}},
        {false, {"Skarnit Tool"}, {"Skarnit Tool", "Zidede Tool"}},
        {false, {"Skarnit Tool", "Vorbel Tool"}, {"Vorbel Tool", "Zidede Tool"}},
        {true, {"Vorbel Tool"}, {"Adobe Eyedropper Tool", "Zidede Tool", "Measure Tool"}},
    };
    Lance()->Quit();  // a factory store
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.associe ? "associated" : "independent") + ", " + std::to_string(c.voisins.size()) +
                     " siblings");
        {
            emu::PreferenceStore store(Prefs());
            store.PutBoolean("QEVEtiquette", "OutilsGroupe", c.associe);
            ASSERT_EQ(store.Flush(), kNoErr);
        }
        auto host = Hote();
        for (const auto& voisin : c.voisins) AjouteOutil(*host, voisin);
        host->Launch();
        std::vector<std::int32_t> attendu;
        for (const auto& titre : c.emplacement) attendu.push_back(Numero(*host, titre));
        EXPECT_EQ(Emplacement(*host, "Zidede Tool"), attendu);
    }
}

TEST_F(SessionTest, AFailingStepOfStartupDoesNotStopTheOthersAndAnExistingGroupIsReused) {
    auto host = Hote();
    host->MenuGroups().push_back({"QEV•Tools", 0, -1});  // made by another plug-in
    AjouteOutil(*host, "Zidede Tool");                   // the host refuses a second tool of that title
    host->Launch();
    ASSERT_TRUE(ModuleZidede(*host)->started);
    EXPECT_EQ(std::count_if(host->Tools().begin(), host->Tools().end(),
                            [](const emu::Tool& t) { return t.title == "Zidede Tool"; }),
              1);
    EXPECT_EQ(OutilNomme(*host, "Zidede Tool")->plugin, nullptr);
    EXPECT_NE(Annotateur(*host), nullptr);
    EXPECT_TRUE(Panneau(*host).has_value());
    EXPECT_EQ(ItemNomme(*host, "QEV•Tools"), nullptr);
    EXPECT_EQ(std::count_if(host->MenuGroups().begin(), host->MenuGroups().end(),
                            [](const emu::MenuGroup& g) { return g.name == "QEV•Tools"; }),
              1);
    ASSERT_NE(ItemNomme(*host, "Hide QEV•Zidede"), nullptr);
    EXPECT_EQ(ItemNomme(*host, "Hide QEV•Zidede")->group, "QEV•Tools");
}

TEST_F(SessionTest, AStartupWithoutAHostSuiteFailsAndShowsTheFrameworksErrorReport) {
    auto host = Hote();
    host->Suites().Offer<host::DrawerSuite>(nullptr);
    host->Launch();
    EXPECT_FALSE(ModuleZidede(*host)->started);
    EXPECT_NE(erreurs_.str().find("zidede.so: startup failed ('SUIT')"), std::string::npos) << erreurs_.str();
    ASSERT_EQ(host->Recorded().alerts.size(), 1u);
    EXPECT_EQ(host->Recorded().alerts[0].kind, host::kErrorAlert);
    EXPECT_EQ(host->Recorded().alerts[0].text, "A service the labels tool needs is missing from this host.");
    EXPECT_EQ(OutilNomme(*host, "Zidede Tool"), nullptr);
}

TEST_F(SessionTest, EveryRoutedPairIsAnsweredWithoutAWarning) {
    Temoin temoin;
    auto host = Lance();
    host->Dialogs().SetModalDriver(&temoin);
    ::testing::internal::CaptureStderr();
    host->Recorded().messages.clear();
    ASSERT_EQ(host->SelectTool("Zidede Tool"), kNoErr);
    host->MouseMove({10, 10}, 0);  // track cursor, then the annotator draws
    host->MouseDown({10, 10}, 0);
    host->MouseDrag({20, 20}, 0);
    host->MouseUp({20, 20}, 0);
    host->EditToolOptions();
    host->UpdateMenus();
    host->ChooseMenuItem("QEV•Zidede…");
    host->ChooseMenuItem("Hide QEV•Zidede");
    host->SendInterface(*ModuleZidede(*host), host::kCallerInterface, host::kSelectorAbout);
    host->SendInterface(*ModuleZidede(*host), host::kCallerCaches, host::kSelectorFlush);
    host->SelectTool("Hand Tool");
    host->Quit();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    std::set<std::string> paires;
    for (const auto& m : host->Recorded().messages) {
        EXPECT_EQ(m.result, kNoErr) << m.caller << " / " << m.selector;
        paires.insert(m.caller + " / " + m.selector);
    }
    for (const char* paire :
         {"AI Tool / AI Select", "AI Tool / AI Track Cursor", "AI Annotation / AI Draw", "AI Tool / AI Mouse Down",
          "AI Tool / AI Mouse Drag", "AI Tool / AI Mouse Up", "AI Tool / AI Edit Options", "AI Menu / AI Update",
          "AI Menu / AI Go", "SP Interface / About", "SP Caches / Flush", "AI Tool / AI Deselect",
          "AI Notifier / AI Notify", "SP Interface / Shutdown"})
        EXPECT_EQ(paires.count(paire), 1u) << paire;
    // The double-click's and the About item's modal dialogs.
    ASSERT_EQ(temoin.vus.size(), 2u);
    EXPECT_EQ(temoin.vus[0].name, "bidon");
    EXPECT_EQ(temoin.vus[0].resourceId, 16900);
    EXPECT_TRUE(temoin.vus[0].modal);
    EXPECT_EQ(temoin.vus[0].style, host::kModalDialogStyle);
    EXPECT_EQ(temoin.vus[1].name, "About");
    EXPECT_EQ(temoin.vus[1].resourceId, 16600);
    EXPECT_TRUE(temoin.vus[1].modal);
    // The framework's About box: strings 1 and 2 of list 16600.
    ASSERT_EQ(host->Recorded().aboutBoxes.size(), 1u);
    EXPECT_EQ(host->Recorded().aboutBoxes[0].text1, "QEV•Zidede");
    host->Dialogs().SetModalDriver(&host->ModalActions());
}

TEST_F(SessionTest, SelectingTheToolWakesTheAnnotatorAndDeselectingItPutsItToSleep) {
    auto host = Lance();
    ASSERT_EQ(host->SelectTool("Zidede Tool"), kNoErr);
    EXPECT_TRUE(Annotateur(*host)->active);
    ASSERT_EQ(host->SelectTool("Selection Tool"), kNoErr);
    EXPECT_FALSE(Annotateur(*host)->active);
    EXPECT_GT(Panneau(*host)->redrawRequests, 0);  // deselection asks for the panel to be redrawn
}

TEST_F(SessionTest, TheShowHideItemFollowsThePanelUntilThePanelIsGone) {
    auto host = Lance();
    const auto texte = [&] { return ItemNomme(*host, "Hide QEV•Zidede")->text; };
    host->UpdateMenus();
    EXPECT_EQ(texte(), "Hide QEV•Zidede");

    ASSERT_EQ(host->ChooseMenuItem("Hide QEV•Zidede"), kNoErr);
    EXPECT_FALSE(Panneau(*host)->visible);
    host->UpdateMenus();
    EXPECT_EQ(texte(), "Show QEV•Zidede");
    ASSERT_EQ(host->ChooseMenuItem("Show QEV•Zidede"), kNoErr);
    EXPECT_TRUE(Panneau(*host)->visible);
    host->UpdateMenus();
    EXPECT_EQ(texte(), "Hide QEV•Zidede");

    // Closed from the panel itself.
    ASSERT_EQ(host->Dialogs().Perform(emu::DialogAction::Close().In("Rededozuru")), kNoErr);
    host->UpdateMenus();
    EXPECT_EQ(texte(), "Show QEV•Zidede");
    ASSERT_EQ(host->ChooseMenuItem("Show QEV•Zidede"), kNoErr);
    host->UpdateMenus();
    EXPECT_EQ(texte(), "Hide QEV•Zidede");

    // After the application's shutdown notification there is no panel.
    host->Broadcast(host::kApplicationShutdownNotifier);
    EXPECT_FALSE(Panneau(*host).has_value());
    host->UpdateMenus();
    EXPECT_EQ(texte(), "Show QEV•Zidede");
    EXPECT_EQ(host->ChooseMenuItem("Show QEV•Zidede"), kNoErr);
    EXPECT_FALSE(Panneau(*host).has_value());
}

TEST_F(SessionTest, ShutdownStoresTheDockingCodeThePanelHadBeforeItWentAndThePanelState) {
    auto host = Lance();
    host::DialogHandle panneau = host->Dialogs().FindDialog("Rededozuru");
    ASSERT_EQ(host->Dialogs().Groups().SetDialogGroupInfo(panneau, "Mine", 4321), kNoErr);
    ASSERT_EQ(host->ChooseMenuItem("Hide QEV•Zidede"), kNoErr);
    host->Quit();  // the shutdown notification, then "Shutdown"
    std::int32_t code = 0;
    ASSERT_EQ(host->Preferences().GetInteger("Rededozuru", "kADM_DPDockCodeStr", &code), kNoErr);
    EXPECT_EQ(code, 4321);
    const auto entrees = Entrees(host->Preferences());
    EXPECT_EQ(entrees.at("PanneauVisible"), emu::PreferenceStore::Value(false));
    EXPECT_EQ(entrees.at("PanneauGrand"), emu::PreferenceStore::Value(true));
    EXPECT_EQ(entrees.at("Auto"), emu::PreferenceStore::Value(false));  // a first launch's free text
}

TEST_F(SessionTest, ARestartReadsBackWhatTheFirstLaunchAndItsShutdownStored) {
    std::map<std::string, emu::PreferenceStore::Value> apresPremiere;
    {
        auto host = Lance();
        const auto entrees = Entrees(host->Preferences());
        EXPECT_EQ(entrees.size(), 190u);  // the factory entries
        EXPECT_EQ(entrees.count("TexteAvant") + entrees.count("TexteApres"), 0u);
        EXPECT_EQ(
            host->Dialogs().Groups().SetDialogGroupInfo(host->Dialogs().FindDialog("Rededozuru"), "SDK Dialogs", 555),
            kNoErr);
        host->ChooseMenuItem("Hide QEV•Zidede");
        host->Quit();
        apresPremiere = Entrees(emu::PreferenceStore(Prefs()));
    }
    auto host = Lance();
    EXPECT_TRUE(erreurs_.str().empty()) << erreurs_.str();
    // Reading writes nothing.
    EXPECT_EQ(Entrees(host->Preferences()), apresPremiere);
    auto etat = Panneau(*host);
    ASSERT_TRUE(etat.has_value());
    EXPECT_FALSE(etat->visible);
    EXPECT_EQ(etat->dockCode, 555);
    host->UpdateMenus();
    EXPECT_EQ(ItemNomme(*host, "Hide QEV•Zidede")->text, "Show QEV•Zidede");
}

// ---------------------------------------------------------------------------------------------
// With the plug-in's code linked in: its state can be read.

union Enveloppe {
    Enveloppe() : outil() {}
    host::InterfaceMessage interface;
    host::NotifierMessage notifier;
    host::MenuMessage menu;
    host::ToolMessage outil;
    host::AnnotatorMessage annotateur;
};

class EnProcessusTest : public ::testing::Test {
protected:
    EnProcessusTest() { fs::create_directories(Vide()); }
    ~EnProcessusTest() override {
        host_.reset();
        EtatDeChargement();
    }
    fs::path Vide() const { return dossier_.path() / "no-plugins"; }
    fs::path Prefs() const { return dossier_.path() / "preferences.json"; }

    void Lance() {
        host_ = NouvelHote(Vide(), Prefs(), erreurs_);
        plugin_ = BrancheEnProcessus(*host_);
        ASSERT_TRUE(plugin_->started);
        host_->Launch();
    }
    void Relance() {
        host_->Quit();
        host_.reset();
        Lance();
    }

    // Sends a message straight to the plug-in's entry, as the host does.
    ErrCode Envoie(const char* caller, const char* selector, Enveloppe& enveloppe) {
        host::MessageData& d = enveloppe.interface.d;
        d.basic = &host_->Basic();
        d.self = emu::Host::Ref(plugin_);
        d.globals = plugin_->globals;
        const ErrCode resultat = RezedudeviMain(caller, selector, &enveloppe);
        plugin_->globals = d.globals;
        return resultat;
    }

    TempFolder dossier_{"plugin"};
    std::ostringstream erreurs_;
    std::unique_ptr<emu::Host> host_;
    emu::LoadedPlugin* plugin_ = nullptr;
};

TEST_F(EnProcessusTest, EveryCursorTheToolShowsIsAShippedResource) {
    Lance();
    const std::int32_t curseurs[] = {kCurseurAlerte,
                                     kCurseurCourbe,
                                     kCurseurPoint,
                                     kCurseurSegment,
                                     kCurseurIntersection,
                                     kCurseurModification,
                                     kCurseurAlt,
                                     kCurseurRectangle,
                                     kCurseurRectangleConvexe,
                                     kCurseurRectangleConcave,
                                     kCurseurCercle,
                                     kCurseurTriangle,
                                     kCurseurSansForme,
                                     kCurseurEditable,
                                     kCurseurEllipse,
                                     kCurseurTrapeze,
                                     kCurseurHampesNormales,
                                     kCurseurHampesVerticales,
                                     kCurseurHampesHorizontales};
    for (const std::int32_t id : curseurs) {
        SCOPED_TRACE(id);
        const emu::CursorResource* curseur = plugin_->resources.Cursor(id);
        ASSERT_NE(curseur, nullptr);
        EXPECT_TRUE(fs::is_regular_file(curseur->file));
    }
}

TEST_F(EnProcessusTest, AnUnhandledPairAnswersZeroWithOneWarningLineNamingIt) {
    Lance();
    const std::pair<const char*, const char*> paires[] = {
        {"AI Annotation", "AI Erase"}, {"AI Tool", "AI Spin"},      {"AI Menu", "AI Open"},
        {"SP Interface", "Purge"},     {"AI Notifier", "AI Other"}, {"Nobody", "Nothing"},
    };
    for (const auto& [caller, selector] : paires) {
        Enveloppe enveloppe;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Envoie(caller, selector, enveloppe), kNoErr);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string("Rededozuru: unhandled message: caller \"") +
                                                                caller + "\", selector \"" + selector + "\"\n");
    }
}

TEST_F(EnProcessusTest, StartupReadsTheSettingsAndTheApplicationsStartBuildsAnInertPanel) {
    Lance();
    RezedudeviPlugIn* objet = Objet(*plugin_);
    ASSERT_NE(objet, nullptr);
    EXPECT_NE(objet->MenuPanneau, nullptr);
    EXPECT_NE(objet->MenuAbout, nullptr);
    EXPECT_NE(objet->NotifierFermeture, nullptr);
    EXPECT_NE(objet->Annotateur, nullptr);
    EXPECT_NE(outil.Outil, nullptr);
    ASSERT_NE(objet->Panneau, nullptr);
    EXPECT_EQ(reglages.PaletteFlo, objet->Panneau->GetDialog());
    // Derived when the panel was built.
    EXPECT_NEAR(reglages.Epaisseur, 0.24f, 1e-6f);
    EXPECT_NEAR(reglages.MargeVerti, 8, 1e-6f);
    EXPECT_TRUE(reglages.PtrTexteAuto == "1");
    EXPECT_EQ(reglages.IncrementNbr, 1);
    EXPECT_EQ(reglages.PosDialPrefs.top, (900 - 290) / 3);

    host_->NewDocument(host::kDocumentCmyk);
    etiquette.PointesMultiplesTerminees = false;
    outil.AlerteOuverte = 1;
    ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    EXPECT_TRUE(etiquette.PointesMultiplesTerminees);
    EXPECT_EQ(outil.AlerteOuverte, 0);
    EXPECT_EQ(couleurs.ModeCouleurDoc, host::kDocumentCmyk);
}

TEST_F(EnProcessusTest, ADoubleClickOnTheToolWhileThePreferencesAreOpenDoesNothing) {
    Temoin temoin;
    Lance();
    host_->Dialogs().SetModalDriver(&temoin);
    ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    reglages.DialPrefsAffiche = 1;
    EXPECT_EQ(host_->EditToolOptions(), kNoErr);
    EXPECT_TRUE(temoin.vus.empty());
    reglages.DialPrefsAffiche = 0;
    EXPECT_EQ(host_->EditToolOptions(), kNoErr);
    EXPECT_EQ(temoin.vus.size(), 1u);
    host_->Dialogs().SetModalDriver(&host_->ModalActions());
}

TEST_F(EnProcessusTest, UnloadReleasesTheSuitesAndReloadTakesThemBackKeepingTheObject) {
    Lance();
    RezedudeviPlugIn* objet = Objet(*plugin_);
    RezedudeviDialogue* panneau = objet->Panneau;
    Enveloppe enveloppe;
    ASSERT_EQ(Envoie(host::kCallerAccess, host::kSelectorUnload, enveloppe), kNoErr);
    EXPECT_FALSE(objet->SuitesAcquired());
    EXPECT_EQ(hote.Annotator, nullptr);
    // While unloaded nothing is routed.
    ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    EXPECT_FALSE(Annotateur(*host_)->active);
    host_->SelectTool("Hand Tool");

    ASSERT_EQ(Envoie(host::kCallerAccess, host::kSelectorReload, enveloppe), kNoErr);
    EXPECT_TRUE(objet->SuitesAcquired());
    EXPECT_EQ(Objet(*plugin_), objet);
    EXPECT_EQ(objet->Panneau, panneau);
    ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    EXPECT_TRUE(Annotateur(*host_)->active);
}

// Suites that log the calls of startup and shutdown, handed out by a basic suite that also logs
// the releases.
class Menus final : public host::MenuSuite {
public:
    Menus(host::MenuSuite& c, std::vector<std::string>& j) : c_(c), j_(j) {}
    ErrCode AddMenuItem(host::PluginRef p, const char* n, const char* g, const char* t, std::uint32_t o,
                        host::MenuItemHandle* i) override {
        j_.push_back(std::string("menu item ") + n + " in " + g);
        return c_.AddMenuItem(p, n, g, t, o, i);
    }
    ErrCode AddMenuGroupAsSubMenu(const char* n, std::uint32_t o, host::MenuItemHandle p,
                                  host::MenuGroupHandle* g) override {
        j_.push_back(std::string("menu group ") + n);
        return c_.AddMenuGroupAsSubMenu(n, o, p, g);
    }
    ErrCode CountMenuGroups(std::int32_t* n) override { return c_.CountMenuGroups(n); }
    ErrCode GetNthMenuGroup(std::int32_t i, host::MenuGroupHandle* g) override { return c_.GetNthMenuGroup(i, g); }
    ErrCode GetMenuGroupName(host::MenuGroupHandle g, char* n, std::size_t s) override {
        return c_.GetMenuGroupName(g, n, s);
    }
    ErrCode SetItemText(host::MenuItemHandle i, const char* t) override { return c_.SetItemText(i, t); }
    ErrCode GetItemText(host::MenuItemHandle i, char* t, std::size_t s) override { return c_.GetItemText(i, t, s); }
    ErrCode EnableItem(host::MenuItemHandle i, bool e) override { return c_.EnableItem(i, e); }
    ErrCode IsItemEnabled(host::MenuItemHandle i, bool* e) override { return c_.IsItemEnabled(i, e); }
    ErrCode CheckItem(host::MenuItemHandle i, bool c) override { return c_.CheckItem(i, c); }
    ErrCode IsItemChecked(host::MenuItemHandle i, bool* c) override { return c_.IsItemChecked(i, c); }

private:
    host::MenuSuite& c_;
    std::vector<std::string>& j_;
};
class Notifiers final : public host::NotifierSuite {
public:
    Notifiers(host::NotifierSuite& c, std::vector<std::string>& j) : c_(c), j_(j) {}
    ErrCode AddNotifier(host::PluginRef p, const char* n, const char* t, host::NotifierHandle* h) override {
        j_.push_back(std::string("notifier ") + n);
        return c_.AddNotifier(p, n, t, h);
    }
    ErrCode SetNotifierActive(host::NotifierHandle n, bool a) override { return c_.SetNotifierActive(n, a); }
    ErrCode GetNotifierActive(host::NotifierHandle n, bool* a) override { return c_.GetNotifierActive(n, a); }

private:
    host::NotifierSuite& c_;
    std::vector<std::string>& j_;
};
class Outils final : public host::ToolSuite {
public:
    Outils(host::ToolSuite& c, std::vector<std::string>& j) : c_(c), j_(j) {}
    ErrCode AddTool(host::PluginRef p, const char* n, const host::ToolData& d, std::uint32_t o,
                    host::ToolHandle* t) override {
        j_.push_back(std::string("tool ") + n);
        return c_.AddTool(p, n, d, o, t);
    }
    ErrCode GetToolNumberFromTitle(const char* t, std::int32_t* n) override { return c_.GetToolNumberFromTitle(t, n); }
    ErrCode GetToolNumber(host::ToolHandle t, std::int32_t* n) override { return c_.GetToolNumber(t, n); }
    ErrCode SetToolRolloverIcon(host::ToolHandle t, host::IconHandle i) override {
        j_.push_back("tool rollover icon");
        return c_.SetToolRolloverIcon(t, i);
    }
    ErrCode SetToolInfoVars(host::ToolHandle t, const host::InfoVariable* v) override {
        j_.push_back("tool info variables");
        return c_.SetToolInfoVars(t, v);
    }
    ErrCode SetToolInfoVarValues(host::ToolHandle t, const host::InfoVariable* v, const host::InfoValue* x) override {
        return c_.SetToolInfoVarValues(t, v, x);
    }
    ErrCode GetSelectedTool(host::ToolHandle* t) override { return c_.GetSelectedTool(t); }
    ErrCode SetSelectedTool(host::ToolHandle t) override { return c_.SetSelectedTool(t); }

private:
    host::ToolSuite& c_;
    std::vector<std::string>& j_;
};
class Annotateurs final : public host::AnnotatorSuite {
public:
    Annotateurs(host::AnnotatorSuite& c, std::vector<std::string>& j) : c_(c), j_(j) {}
    ErrCode AddAnnotator(host::PluginRef p, const char* n, host::AnnotatorHandle* a) override {
        j_.push_back(std::string("annotator ") + n);
        return c_.AddAnnotator(p, n, a);
    }
    ErrCode SetAnnotatorActive(host::AnnotatorHandle a, bool x) override {
        j_.push_back(std::string("annotator active ") + (x ? "1" : "0"));
        return c_.SetAnnotatorActive(a, x);
    }
    ErrCode GetAnnotatorActive(host::AnnotatorHandle a, bool* x) override { return c_.GetAnnotatorActive(a, x); }
    ErrCode InvalidateView(host::ViewHandle v) override { return c_.InvalidateView(v); }

private:
    host::AnnotatorSuite& c_;
    std::vector<std::string>& j_;
};
class Basique final : public host::BasicSuite {
public:
    Basique(host::BasicSuite& c, std::vector<std::string>& j) : c_(c), j_(j) {}
    ErrCode AcquireSuite(const char* n, std::int32_t v, void** s) override {
        const ErrCode erreur = c_.AcquireSuite(n, v, s);
        if (erreur != kNoErr) return erreur;
        const std::string nom = n;
        if (nom == host::MenuSuite::kName) *s = Garde<Menus, host::MenuSuite>(*s);
        if (nom == host::NotifierSuite::kName) *s = Garde<Notifiers, host::NotifierSuite>(*s);
        if (nom == host::ToolSuite::kName) *s = Garde<Outils, host::ToolSuite>(*s);
        if (nom == host::AnnotatorSuite::kName) *s = Garde<Annotateurs, host::AnnotatorSuite>(*s);
        if (nom == host::PreferenceSuite::kName) {
            prefs_ = std::make_unique<JournalPrefs>(*static_cast<host::PreferenceSuite*>(*s));
            prefs_->aussi = &j_;
            *s = static_cast<host::PreferenceSuite*>(prefs_.get());
        }
        return kNoErr;
    }
    ErrCode ReleaseSuite(const char* n, std::int32_t v) override {
        j_.push_back(std::string("release ") + n);
        return c_.ReleaseSuite(n, v);
    }

private:
    template <typename Enveloppe, typename Suite>
    void* Garde(void* suite) {
        gardes_.push_back(std::make_shared<Enveloppe>(*static_cast<Suite*>(suite), j_));
        return static_cast<Suite*>(static_cast<Enveloppe*>(gardes_.back().get()));
    }
    host::BasicSuite& c_;
    std::vector<std::string>& j_;
    std::vector<std::shared_ptr<void>> gardes_;
    std::unique_ptr<JournalPrefs> prefs_;
};

TEST_F(EnProcessusTest, StartupAndShutdownCallTheHostInOrder) {
    // The plug-in acquires its suites through a basic suite that logs what it is asked.
    std::vector<std::string> journal;
    host_ = NouvelHote(Vide(), Prefs(), erreurs_);
    plugin_ = BrancheEnProcessus(*host_, false);
    Basique basique(host_->Basic(), journal);
    host::InterfaceMessage demarrage;
    demarrage.d.basic = &basique;
    demarrage.d.self = emu::Host::Ref(plugin_);
    ASSERT_EQ(RezedudeviMain(host::kCallerInterface, host::kSelectorStartup, &demarrage), kNoErr);
    plugin_->globals = demarrage.d.globals;
    plugin_->started = true;
    host_->Launch();

    // The preference traffic of the settings' reading shows as one step.
    std::vector<std::string> etapes;
    for (const auto& ligne : journal) {
        const bool prefs = ligne.rfind("get ", 0) == 0 || ligne.rfind("put ", 0) == 0;
        if (!prefs || etapes.empty() || etapes.back() != "preferences") etapes.push_back(prefs ? "preferences" : ligne);
    }
    const std::vector<std::string> attendues = {
        "notifier Rededozuru App Started Notifier",
        "menu item About QEV•Tools… in About",
        "menu group About QEV•Tools…",
        "menu item QEV•Zidede… in About QEV•Tools…",
        "menu item QEV•Tools in Tool Palettes",
        "menu group QEV•Tools",
        "menu item Hide QEV•Zidede in QEV•Tools",
        "notifier VirivoraVaradivIdiruv AI Application Shutdown Notifier",
        "preferences",
        "tool Zidede Tool",
        "tool info variables",
        "tool rollover icon",
        "annotator QEVAnno",
        "annotator active 0",
        "preferences",  // the panel reads its docking
    };
    EXPECT_EQ(etapes, attendues);
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "get boolean PanneauVisible") - journal.begin(), 8);

    journal.clear();
    host_->Quit();
    ASSERT_GE(journal.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 4),
              (std::vector<std::string>{"put integer kADM_DPDockCodeStr", "put boolean PanneauVisible",
                                        "put boolean PanneauGrand", "put boolean Auto"}));
    for (std::size_t i = 4; i < journal.size(); ++i) EXPECT_EQ(journal[i].rfind("release ", 0), 0u) << journal[i];
    EXPECT_EQ(journal.back(), "release Menu Suite");
    EXPECT_EQ(plugin_->globals, nullptr);
}

TEST_F(EnProcessusTest, AnIconThatCannotBeLoadedAddsNoToolAndStartupGoesOn) {
    host_ = NouvelHote(Vide(), Prefs(), erreurs_);
    plugin_ = BrancheEnProcessus(*host_, false);
    plugin_->resources = emu::Resources();
    EXPECT_EQ(host_->SendInterface(*plugin_, host::kCallerInterface, host::kSelectorStartup), kNoErr);
    EXPECT_NE(plugin_->globals, nullptr);
    EXPECT_EQ(OutilNomme(*host_, "Zidede Tool"), nullptr);
    EXPECT_EQ(outil.Outil, nullptr);
    EXPECT_NE(Annotateur(*host_), nullptr);
    EXPECT_NEAR(reglages.EpaisseurDefaut, 0.24f, 1e-6f);  // the settings were read all the same
    plugin_->started = true;
}

TEST_F(EnProcessusTest, ARestartReadsBackTheFactorySettingsAndThePanelsState) {
    Lance();
    reglages.PanneauGrand = 0;  // as the panel's menu would
    Relance();
    EXPECT_TRUE(reglages.Reparations.empty());
    EXPECT_EQ(reglages.PanneauGrand, 0);
    EXPECT_EQ(reglages.PanneauVisible, 1);
    EXPECT_EQ(reglages.FlagAuto, 0);  // stored at the first shutdown
    EXPECT_NEAR(reglages.ZoomDefaut, 100, 1e-4f);
    EXPECT_TRUE(reglages.PtrTexteLibre10 == "Customized text 10");
    EXPECT_EQ(reglages.NbPtsArrondiDefaut, 2);
    EXPECT_STREQ(reglages.NomPolice, reglages.NomPoliceDefaut);
    EXPECT_NE(reglages.NomPolice[0], '\0');
}

// A handler that throws: Message gives the host the failure's code, or 'CANT'.
class Lanceur final : public RezedudeviPlugIn {
public:
    using RezedudeviPlugIn::RezedudeviPlugIn;
    ErrCode ToolMouseDown(host::ToolMessage*) override { throw host::HostFailure(host::kNoDocumentErr); }
    ErrCode ToolMouseDrag(host::ToolMessage*) override { throw std::runtime_error("drag"); }
    ErrCode ToolMouseUp(host::ToolMessage*) override { throw std::bad_alloc(); }
    ErrCode Annotate(host::AnnotatorMessage*) override { throw host::HostFailure(host::kStaleHandleErr); }
};

TEST(RezedudeviPlugIn, ExceptionsInAHandlerBecomeErrorCodes) {
    Lanceur objet{host::MessageData{}};
    host::ToolMessage message;
    EXPECT_EQ(objet.Message(host::kCallerTool, host::kSelectorMouseDown, &message), host::kNoDocumentErr);
    EXPECT_EQ(objet.Message(host::kCallerTool, host::kSelectorMouseDrag, &message), host::kCantHappenErr);
    EXPECT_EQ(objet.Message(host::kCallerTool, host::kSelectorMouseUp, &message), host::kCantHappenErr);
    host::AnnotatorMessage dessin;
    EXPECT_EQ(objet.Message(host::kCallerAnnotation, host::kSelectorDraw, &dessin), host::kStaleHandleErr);
    EXPECT_EQ(objet.Message(host::kCallerAnnotation, "AI Erase", &dessin), host::kUnhandledMsgErr);
    EtatDeChargement();
}

}  // namespace
}  // namespace zidede::testing
