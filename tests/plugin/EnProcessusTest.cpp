// Whole sessions with the plug-in's code linked in, where its process-wide state is read: the
// cursors, unhandled messages, startup and the inert panel, the tool's double click, unloading,
// a restart, and exceptions in a handler.
#include <stdexcept>

#include "SessionTestSupport.h"

namespace zidede::testing {
namespace {

// Runs sessions in which the tests and the plug-in share one process, so globals such as reglages,
// etiquette, alerte and hote can be set and read directly. Each fixture test starts the plug-in
// with Lance(), acts on it through the host or through Envoie, which sends one caller and selector
// pair, and then reads the globals or the plug-in object. Values set by a test before an action
// are there to be changed, or to survive. The last test needs no host: it calls Message on a
// subclass whose handlers throw.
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
        // A fatal check, since the next line dereferences the pointer; the trace above tells which
        // id failed.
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
        // The sender sees success here, although Message called directly returns kUnhandledMsgErr
        // for a pair it does not know, as the last test shows.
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
    // Integer division: 610 / 3 gives 203.
    EXPECT_EQ(reglages.PosDialPrefs.top, (900 - 290) / 3);

    host_->NewDocument(host::kDocumentCmyk);
    // Both values are set to the opposite of what is expected below, so the checks pass only if
    // selecting the tool resets them.
    etiquette.PointesMultiplesTerminees = false;
    alerte.AlerteOuverte = 1;
    ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    EXPECT_TRUE(etiquette.PointesMultiplesTerminees);
    EXPECT_EQ(alerte.AlerteOuverte, 0);
    EXPECT_EQ(couleurs.ModeCouleurDoc, host::kDocumentCmyk);
}

TEST_F(EnProcessusTest, ADoubleClickOnTheToolWhileThePreferencesAreOpenDoesNothing) {
    TemoinDialogues temoin;
    Lance();
    host_->Dialogs().SetModalDriver(&temoin);
    ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    // With this flag at 1 the request still answers kNoErr but no dialog reaches the witness. The
    // second request, with the flag back at 0, shows that the witness does record dialogs and that
    // the empty list meant something.
    reglages.DialPrefsAffiche = 1;
    EXPECT_EQ(host_->EditToolOptions(), kNoErr);
    EXPECT_TRUE(temoin.vus.empty());
    reglages.DialPrefsAffiche = 0;
    EXPECT_EQ(host_->EditToolOptions(), kNoErr);
    EXPECT_EQ(temoin.vus.size(), 1u);
    // The witness is a local object while the host lives on into the fixture's teardown, so the
    // host must not keep a pointer to it.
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
    // The selection itself succeeds, so the inactive annotator is what shows that the plug-in
    // never got the message.
    EXPECT_FALSE(Annotateur(*host_)->active);
    // Leaves the tool, so that the selection after the reload is a real change of tool.
    host_->SelectTool("Hand Tool");

    ASSERT_EQ(Envoie(host::kCallerAccess, host::kSelectorReload, enveloppe), kNoErr);
    EXPECT_TRUE(objet->SuitesAcquired());
    // Same addresses before and after: the reload takes the suites back without building a new
    // object or panel, so pointers held elsewhere stay valid.
    EXPECT_EQ(Objet(*plugin_), objet);
    EXPECT_EQ(objet->Panneau, panneau);
    ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    EXPECT_TRUE(Annotateur(*host_)->active);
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
    // Two empty names would also pass the comparison above, so the name must be checked for
    // content as well.
    EXPECT_NE(reglages.NomPolice[0], '\0');
}

// A handler that throws: Message gives the host the failure's code, or 'CANT'.
class Lanceur final : public RezedudeviPlugIn {
public:
    using RezedudeviPlugIn::RezedudeviPlugIn;
    // The two HostFailure overrides carry different codes, so a Message that returned one fixed
    // code for them would fail. The two standard exceptions carry no host code and both end as
    // kCantHappenErr.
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
    // An unknown selector is refused before Annotate is reached; otherwise the override would
    // throw and the result would be kStaleHandleErr.
    EXPECT_EQ(objet.Message(host::kCallerAnnotation, "AI Erase", &dessin), host::kUnhandledMsgErr);
    EtatDeChargement();
}

}  // namespace
}  // namespace zidede::testing
