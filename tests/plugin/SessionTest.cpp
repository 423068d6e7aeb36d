// Whole sessions with the real plug-in module of the build's plug-ins folder: startup, the tool's
// place, the routed messages, the panel's menu item, shutdown and a restart.
#include "SessionTestSupport.h"

namespace zidede::testing {
namespace {

// Lance() builds the host on the real plug-ins folder and launches it, so the plug-in's startup
// and the started notification have both run before the first check. The host's error reports go
// to erreurs_, and the test prints them if there are any.
TEST_F(SessionTest, StartupAddsTheMenusTheNotifiersTheToolAndAnInactiveAnnotator) {
    auto host = Lance();
    ASSERT_NE(ModuleZidede(*host), nullptr);
    ASSERT_TRUE(ModuleZidede(*host)->started);
    EXPECT_TRUE(erreurs_.str().empty()) << erreurs_.str();

    // The About entries form a chain: this item sits in the host's About group, and the plug-in's
    // own item then gives this item's name as its group.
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
    // Menu groups are a separate list from menu items, and ItemNomme searches only the items, so
    // the group needs its own lookup. Both happen to carry the name "QEV•Tools".
    const auto groupe = std::find_if(host->MenuGroups().begin(), host->MenuGroups().end(),
                                     [](const emu::MenuGroup& g) { return g.name == "QEV•Tools"; });
    ASSERT_NE(groupe, host->MenuGroups().end());
    EXPECT_EQ(groupe->options, 1u);
    const emu::MenuItem* panneau = ItemNomme(*host, "Hide QEV•Zidede");
    ASSERT_NE(panneau, nullptr);
    EXPECT_EQ(panneau->group, "QEV•Tools");
    EXPECT_EQ(panneau->text, "Hide QEV•Zidede");
    EXPECT_EQ(panneau->options, host::kMenuItemWantsUpdateOption);

    // The filter on the module leaves out notifiers registered by anything else. Comparing whole
    // vectors also fixes the order of registration and rules out a third notifier.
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

    // The annotator is registered at startup but sleeps. It wakes when the tool is selected.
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
    // Launch already sent this notification once. A second one must find the existing panel rather
    // than open another, so the count stays at 1.
    host->Broadcast(host::kApplicationStartedNotifier);
    EXPECT_EQ(NombreDeDialogues(*host, "Rededozuru"), 1u);
}

// The tool's slot is chosen during startup, so each case prepares the preference and the sibling
// tools before Launch and reads the palette afterwards.
TEST_F(SessionTest, TheToolIsPlacedByTheAssociationSettingAndTheSiblingTools) {
    struct Cas {
        bool associe;
        std::vector<std::string> voisins;
        std::vector<std::string> emplacement;  // the tool's slot, in order
    };
    // With the setting on, the tool joins the eyedropper's slot even if a sibling exists. With it
    // off, it joins the last sibling in the list: Skarnit and Vorbel together put it after Vorbel.
    // With no sibling it gets a slot of its own.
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
            // The inner scope ends this store before Hote() makes a host on the same file. The
            // setting has to be flushed by then, or the launch would read the earlier value.
            emu::PreferenceStore store(Prefs());
            store.PutBoolean("QEVEtiquette", "OutilsGroupe", c.associe);
            ASSERT_EQ(store.Flush(), kNoErr);
        }
        auto host = Hote();
        for (const auto& voisin : c.voisins) AjouteOutil(*host, voisin);
        host->Launch();
        // Titles become numbers only after the launch, because the plug-in's tool has no number
        // before it. Numero gives -1 for a title that is not found, so a lost tool makes the slots
        // differ instead of matching by accident.
        std::vector<std::int32_t> attendu;
        for (const auto& titre : c.emplacement) attendu.push_back(Numero(*host, titre));
        EXPECT_EQ(Emplacement(*host, "Zidede Tool"), attendu);
    }
}

// Two obstacles are planted before Launch: a group that already exists and a tool that already has
// the title. The module must still count as started, with its annotator, panel and menu item in
// place.
TEST_F(SessionTest, AFailingStepOfStartupDoesNotStopTheOthersAndAnExistingGroupIsReused) {
    auto host = Hote();
    host->MenuGroups().push_back({"QEV•Tools", 0, -1});  // made by another plug-in
    AjouteOutil(*host, "Zidede Tool");                   // the host refuses a second tool of that title
    host->Launch();
    ASSERT_TRUE(ModuleZidede(*host)->started);
    EXPECT_EQ(std::count_if(host->Tools().begin(), host->Tools().end(),
                            [](const emu::Tool& t) { return t.title == "Zidede Tool"; }),
              1);
    // AjouteOutil never sets a plug-in, so a null one shows that the remaining tool is the one
    // added here and not the module's.
    EXPECT_EQ(OutilNomme(*host, "Zidede Tool")->plugin, nullptr);
    EXPECT_NE(Annotateur(*host), nullptr);
    EXPECT_TRUE(Panneau(*host).has_value());
    // When the group is already there, the plug-in adds no item to hold it. Its Show/Hide item
    // still joins the group by name.
    EXPECT_EQ(ItemNomme(*host, "QEV•Tools"), nullptr);
    EXPECT_EQ(std::count_if(host->MenuGroups().begin(), host->MenuGroups().end(),
                            [](const emu::MenuGroup& g) { return g.name == "QEV•Tools"; }),
              1);
    ASSERT_NE(ItemNomme(*host, "Hide QEV•Zidede"), nullptr);
    EXPECT_EQ(ItemNomme(*host, "Hide QEV•Zidede")->group, "QEV•Tools");
}

// Offering a null suite before Launch takes a service away that startup needs. The failure has to
// appear in three places: the module's started flag, the error stream and one alert for the user.
TEST_F(SessionTest, AStartupWithoutAHostSuiteFailsAndShowsTheFrameworksErrorReport) {
    auto host = Hote();
    host->Suites().Offer<host::DrawerSuite>(nullptr);
    host->Launch();
    EXPECT_FALSE(ModuleZidede(*host)->started);
    EXPECT_NE(erreurs_.str().find("zidede.so: startup failed ('SUIT')"), std::string::npos) << erreurs_.str();
    ASSERT_EQ(host->Recorded().alerts.size(), 1u);
    EXPECT_EQ(host->Recorded().alerts[0].kind, host::kErrorAlert);
    EXPECT_EQ(host->Recorded().alerts[0].text, "A service the labels tool needs is missing from this host.");
    // The failed startup leaves no tool behind in the palette.
    EXPECT_EQ(OutilNomme(*host, "Zidede Tool"), nullptr);
}

// Each host action below produces one or more caller/selector pairs. The test then checks that
// each recorded message returned kNoErr and that the listed pairs really occurred.
TEST_F(SessionTest, EveryRoutedPairIsAnsweredWithoutAWarning) {
    // Declared before the host so that it is destroyed after it, since the host is handed a
    // pointer to this driver.
    TemoinDialogues temoin;
    auto host = Lance();
    host->Dialogs().SetModalDriver(&temoin);
    ::testing::internal::CaptureStderr();
    // Messages from the launch are dropped, so a pair that occurred only at startup cannot satisfy
    // the list. The "AI Notify" pair expected below therefore comes from Quit.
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
    // These two pairs are sent directly to the module instead of through a simulated menu or mouse
    // action. This About message shows the framework's box and not a modal dialog, which is why
    // the driver sees two dialogs in total.
    host->SendInterface(*ModuleZidede(*host), host::kCallerInterface, host::kSelectorAbout);
    host->SendInterface(*ModuleZidede(*host), host::kCallerCaches, host::kSelectorFlush);
    // Choosing another tool is what sends "AI Deselect" to the plug-in's tool. It has to come
    // before Quit.
    host->SelectTool("Hand Tool");
    host->Quit();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // The set merges repeats, so a count of 1 means "at least once". Pairs outside the list are
    // allowed as long as they return kNoErr.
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

// The annotator is looked up again after each selection, so the test reads its current flag.
// Choosing any other tool is enough to put it to sleep; here it is the Selection Tool.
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
    // The item keeps the name "Hide QEV•Zidede" for life and only its text changes, so the lookup
    // uses that name even while the menu reads "Show". The text follows the panel when UpdateMenus
    // runs, hence the call before each reading.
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
    // The item outlives the panel. Choosing it now must succeed without doing anything, and in
    // particular must not open a new panel during shutdown.
    EXPECT_EQ(host->ChooseMenuItem("Show QEV•Zidede"), kNoErr);
    EXPECT_FALSE(Panneau(*host).has_value());
}

// The dock code must be read while the panel still exists, yet it is checked after Quit, when the
// panel is gone.
TEST_F(SessionTest, ShutdownStoresTheDockingCodeThePanelHadBeforeItWentAndThePanelState) {
    auto host = Lance();
    host::DialogHandle panneau = host->Dialogs().FindDialog("Rededozuru");
    // 4321 differs from the 7168 of a fresh panel, so a default written at shutdown would not pass
    // for the panel's real code.
    ASSERT_EQ(host->Dialogs().Groups().SetDialogGroupInfo(panneau, "Mine", 4321), kNoErr);
    ASSERT_EQ(host->ChooseMenuItem("Hide QEV•Zidede"), kNoErr);
    host->Quit();  // the shutdown notification, then "Shutdown"
    std::int32_t code = 0;
    ASSERT_EQ(host->Preferences().GetInteger("Rededozuru", "kADM_DPDockCodeStr", &code), kNoErr);
    EXPECT_EQ(code, 4321);
    // at() throws for an absent key, so an entry that was not stored fails the test as surely as a
    // wrong value.
    const auto entrees = Entrees(host->Preferences());
    EXPECT_EQ(entrees.at("PanneauVisible"), emu::PreferenceStore::Value(false));
    EXPECT_EQ(entrees.at("PanneauGrand"), emu::PreferenceStore::Value(true));
    EXPECT_EQ(entrees.at("Auto"), emu::PreferenceStore::Value(false));  // a first launch's free text
}

// The first session changes the dock code and hides the panel, then quits. The second must show
// both changes and leave the stored entries as they were.
TEST_F(SessionTest, ARestartReadsBackWhatTheFirstLaunchAndItsShutdownStored) {
    std::map<std::string, emu::PreferenceStore::Value> apresPremiere;
    {
        auto host = Lance();
        const auto entrees = Entrees(host->Preferences());
        // Counted before anything is changed, so adding or dropping a factory entry has to be
        // matched here.
        EXPECT_EQ(entrees.size(), 190u);  // the factory entries
        EXPECT_EQ(entrees.count("TexteAvant") + entrees.count("TexteApres"), 0u);
        EXPECT_EQ(
            host->Dialogs().Groups().SetDialogGroupInfo(host->Dialogs().FindDialog("Rededozuru"), "SDK Dialogs", 555),
            kNoErr);
        host->ChooseMenuItem("Hide QEV•Zidede");
        host->Quit();
        // A new store on the same path reads what reached the file, not what the first host still
        // holds in memory. The block then ends that host before the next one starts.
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

}  // namespace
}  // namespace zidede::testing
