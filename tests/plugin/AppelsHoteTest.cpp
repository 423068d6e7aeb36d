// The host calls of startup and shutdown, in order, through suites that log them; and a startup
// whose tool icon cannot be loaded.
#include "SessionTestSupport.h"

namespace zidede::testing {
namespace {

// Suites that log the calls of startup and shutdown, handed out by a basic suite that also logs
// the releases.
class Menus final : public host::MenuSuite {
public:
    // Keeps references to the host's real suite and to the shared journal, owning neither, so both
    // must outlive the wrapper.
    Menus(host::MenuSuite& c, std::vector<std::string>& j) : c_(c), j_(j) {}
    // Logged before the call is forwarded, so the journal holds the order of the requests,
    // including one the host would refuse. The host's result and the new handle go back unchanged.
    ErrCode AddMenuItem(host::PluginRef p, const char* n, const char* g, const char* t, std::uint32_t o,
                        host::MenuItemHandle* i) override {
        j_.push_back(std::string("menu item ") + n + " in " + g);
        return c_.AddMenuItem(p, n, g, t, o, i);
    }
    // The parent item arrives as a handle, so the journal can name only the group; its place right
    // after its item in the expected list shows the link.
    ErrCode AddMenuGroupAsSubMenu(const char* n, std::uint32_t o, host::MenuItemHandle p,
                                  host::MenuGroupHandle* g) override {
        j_.push_back(std::string("menu group ") + n);
        return c_.AddMenuGroupAsSubMenu(n, o, p, g);
    }
    // From here on the calls are forwarded without a journal line: text, enabling and check mark
    // changes can happen during startup without adding a step to the expected list.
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
// Only the adding of a notifier is logged; switching one on or off passes silently.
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
// Logs the adding of the tool and the two set-up calls that follow it. Later value updates through
// SetToolInfoVarValues, and tool selection, leave no line.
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
// Besides the adding, the active state is logged with its value, because startup is expected to
// leave the annotator inactive: "annotator active 0". View invalidations are not logged.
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
// Stands between the plug-in and the host's basic suite. Every suite wrapped here writes to the
// same journal, which is what makes the order of calls across different suites comparable.
class Basique final : public host::BasicSuite {
public:
    Basique(host::BasicSuite& c, std::vector<std::string>& j) : c_(c), j_(j) {}
    ErrCode AcquireSuite(const char* n, std::int32_t v, void** s) override {
        // The real suite is acquired first. On failure the error goes back at once and nothing is
        // wrapped, so a wrapper always has a real suite behind it.
        const ErrCode erreur = c_.AcquireSuite(n, v, s);
        if (erreur != kNoErr) return erreur;
        // Made a std::string so that == compares the characters of the name and not two pointers.
        // A suite matching none of the names below is handed out as the host gave it.
        const std::string nom = n;
        if (nom == host::MenuSuite::kName) *s = Garde<Menus, host::MenuSuite>(*s);
        if (nom == host::NotifierSuite::kName) *s = Garde<Notifiers, host::NotifierSuite>(*s);
        if (nom == host::ToolSuite::kName) *s = Garde<Outils, host::ToolSuite>(*s);
        if (nom == host::AnnotatorSuite::kName) *s = Garde<Annotateurs, host::AnnotatorSuite>(*s);
        if (nom == host::PreferenceSuite::kName) {
            prefs_ = std::make_unique<JournalPrefs>(*static_cast<host::PreferenceSuite*>(*s));
            // Joins the preference lines to the common journal; the "get " and "put " lines read
            // by the test come from there.
            prefs_->aussi = &j_;
            *s = static_cast<host::PreferenceSuite*>(prefs_.get());
        }
        return kNoErr;
    }
    // Logged before it is forwarded. The wrappers are not destroyed here but live as long as this
    // object.
    ErrCode ReleaseSuite(const char* n, std::int32_t v) override {
        j_.push_back(std::string("release ") + n);
        return c_.ReleaseSuite(n, v);
    }

private:
    // Wraps the suite and keeps the wrapper alive in gardes_. The way back goes through Enveloppe*
    // and then Suite* because the caller turns the void* into a Suite*: the address must be that
    // of the base class, which a direct cast from void* would not adjust.
    template <typename Enveloppe, typename Suite>
    void* Garde(void* suite) {
        gardes_.push_back(std::make_shared<Enveloppe>(*static_cast<Suite*>(suite), j_));
        return static_cast<Suite*>(static_cast<Enveloppe*>(gardes_.back().get()));
    }
    host::BasicSuite& c_;
    std::vector<std::string>& j_;
    // shared_ptr<void> holds wrappers of different classes in one list and still destroys each one
    // through its own type.
    std::vector<std::shared_ptr<void>> gardes_;
    std::unique_ptr<JournalPrefs> prefs_;
};

TEST_F(EnProcessusTest, StartupAndShutdownCallTheHostInOrder) {
    // The plug-in acquires its suites through a basic suite that logs what it is asked.
    std::vector<std::string> journal;
    // The startup message is filled and sent by hand so that it can carry the logging basic suite.
    // The globals are then copied back from the message and the plug-in is marked as started
    // before the launch. The basic suite is a local of the test, so Quit has to run before the
    // test ends: the releases still go through it.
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
    // Folds each unbroken run of preference lines into one step: get, get, put, tool gives
    // "preferences", "tool". A later run, once another call has come between, counts as a new
    // step, hence the two in the expected list.
    for (const auto& ligne : journal) {
        const bool prefs = ligne.rfind("get ", 0) == 0 || ligne.rfind("put ", 0) == 0;
        if (!prefs || etapes.empty() || etapes.back() != "preferences") etapes.push_back(prefs ? "preferences" : ligne);
    }
    // An item comes before the group opened under it, since the group is added with that item's
    // handle, and the group comes before the items placed in it.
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
    // Looked up in the raw journal: the eight notifier and menu lines take indices 0 to 7, so
    // index 8 makes the panel's visibility the very first preference read.
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "get boolean PanneauVisible") - journal.begin(), 8);

    // Emptied so that what follows is the shutdown's traffic alone.
    journal.clear();
    host_->Quit();
    // Guards the begin() + 4 below and requires at least one release after the four writes.
    ASSERT_GE(journal.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 4),
              (std::vector<std::string>{"put integer kADM_DPDockCodeStr", "put boolean PanneauVisible",
                                        "put boolean PanneauGrand", "put boolean Auto"}));
    // Once the first release is logged, nothing but releases may follow: a preference written
    // later would fail here. The menu suite has to be the last to go.
    for (std::size_t i = 4; i < journal.size(); ++i) EXPECT_EQ(journal[i].rfind("release ", 0), 0u) << journal[i];
    EXPECT_EQ(journal.back(), "release Menu Suite");
    EXPECT_EQ(plugin_->globals, nullptr);
}

TEST_F(EnProcessusTest, AnIconThatCannotBeLoadedAddsNoToolAndStartupGoesOn) {
    host_ = NouvelHote(Vide(), Prefs(), erreurs_);
    plugin_ = BrancheEnProcessus(*host_, false);
    // The resources are emptied after the plug-in is attached and before startup is sent, so the
    // icon is not there when the tool is to be added.
    plugin_->resources = emu::Resources();
    EXPECT_EQ(host_->SendInterface(*plugin_, host::kCallerInterface, host::kSelectorStartup), kNoErr);
    EXPECT_NE(plugin_->globals, nullptr);
    EXPECT_EQ(OutilNomme(*host_, "Zidede Tool"), nullptr);
    EXPECT_EQ(outil.Outil, nullptr);
    // In the startup order the annotator comes after the tool, so its presence shows that the
    // steps behind the missing tool still ran.
    EXPECT_NE(Annotateur(*host_), nullptr);
    EXPECT_NEAR(reglages.EpaisseurDefaut, 0.24f, 1e-6f);  // the settings were read all the same
    plugin_->started = true;
}

}  // namespace
}  // namespace zidede::testing
