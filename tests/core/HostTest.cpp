// The host loading modules (the probe plug-ins of plugins/) or attaching plug-ins linked in,
// sending them messages, and reporting on its diagnostics sink.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "base/Handles.h"
#include "core/FontNamesFile.h"
#include "core/Host.h"
#include "framework/Plugin.h"
#include "support/TestFiles.h"

namespace {

using namespace host;
namespace fs = std::filesystem;
using zidede::testing::WriteBytes;

// The reports a host made, with their levels.
class RecordingDiagnostics final : public emu::Diagnostics {
public:
    // Kept in the order reported, since the test compares level and text position by position.
    std::vector<std::pair<emu::DiagnosticLevel, std::string>> lines;
    // emplace_back is needed: it builds the string from the string_view in place, a conversion the
    // language allows only when it is asked for explicitly.
    void Report(emu::DiagnosticLevel level, std::string_view line) override { lines.emplace_back(level, line); }
};

// The messages the listening plug-in heard, "caller/selector".
std::vector<std::string> gHeard;
// An entry point is a plain function without state of its own, so what it hears goes into the
// global above. A test that reads gHeard must clear it first.
ErrCode ListeningMain(const char* caller, const char* selector, void*) {
    gHeard.push_back(std::string(caller) + "/" + selector);
    return kNoErr;
}

class HostTest : public ::testing::Test {
protected:
    // By default the host looks at the folder of probe modules. Preferences go to the test's own
    // folder, so no test finds the settings left by another.
    emu::HostOptions Options(const fs::path& plugins = ZIDEDE_TEST_PLUGINS_DIR) {
        emu::HostOptions options;
        options.pluginsDir = plugins;
        options.preferencesFile = folder_ / "preferences.json";
        options.errors = &errors_;
        return options;
    }

    // For tests that need nothing done between construction and launch; the others build the host
    // from Options themselves.
    std::unique_ptr<emu::Host> Launch(const fs::path& plugins = ZIDEDE_TEST_PLUGINS_DIR) {
        auto host = std::make_unique<emu::Host>(Options(plugins));
        host->Launch();
        return host;
    }

    // "plugin caller/selector" for each message sent, with the notifier type when there is one.
    static std::vector<std::string> Messages(emu::Host& host) {
        std::vector<std::string> lines;
        // The detail is added whenever it is not empty. Menu messages carry the item's text there,
        // so they read "probe_a AI Menu/AI Go Hide ProbeA".
        for (const auto& m : host.Recorded().messages)
            lines.push_back(m.plugin + " " + m.caller + "/" + m.selector + (m.detail.empty() ? "" : " " + m.detail));
        return lines;
    }

    // Ends a death test's child, which never runs the fixture's destructor, removing its folder.
    [[noreturn]] void ExitChild(int status) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        std::exit(status);
    }

    // Returns null when no tool has the title, which the tests also use to show that a plug-in
    // added none.
    static const emu::Tool* ToolTitled(emu::Host& host, const std::string& title) {
        for (const emu::Tool& tool : host.Tools())
            if (tool.title == title) return &tool;
        return nullptr;
    }

    // folder_ is taken from temp_ and so must be declared after it.
    zidede::testing::TempFolder temp_{"host"};
    fs::path folder_ = temp_.path();
    std::ostringstream errors_;
};

TEST_F(HostTest, ModulesStartInOrderAndBadOnesAreReportedAndSkipped) {
    auto host = Launch();
    // The list is filtered by started because plug-ins that did not start can still have an entry
    // in Plugins().
    std::vector<std::string> started;
    for (const auto& plugin : host->Plugins())
        if (plugin->started) started.push_back(plugin->name);
    EXPECT_EQ(started, (std::vector<std::string>{"probe_a", "probe_b"}));

    // One line each for the module without PluginMain and the one whose startup failed.
    const std::string report = errors_.str();
    // The lines are counted as well as searched for, so a third report, about a good module for
    // instance, fails the test.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2) << report;
    EXPECT_NE(report.find("no_entry.so: no PluginMain, skipped"), std::string::npos) << report;
    EXPECT_NE(report.find("failing.so: startup failed ('CANT'), skipped"), std::string::npos) << report;

    // Quit comes before the messages are read, so that the list below covers the whole life of the
    // plug-ins.
    host->Quit();
    // Each stage goes to both probes before the next begins: startup, the started notifier, the
    // shutdown notifier, then shutdown. The failing module hears its startup and nothing after it,
    // and the one without an entry point hears nothing at all.
    EXPECT_EQ(Messages(*host), (std::vector<std::string>{
                                   "failing SP Interface/Startup",
                                   "probe_a SP Interface/Startup",
                                   "probe_b SP Interface/Startup",
                                   "probe_a AI Notifier/AI Notify AI Application Started Notifier",
                                   "probe_b AI Notifier/AI Notify AI Application Started Notifier",
                                   "probe_a AI Notifier/AI Notify AI Application Shutdown Notifier",
                                   "probe_b AI Notifier/AI Notify AI Application Shutdown Notifier",
                                   "probe_a SP Interface/Shutdown",
                                   "probe_b SP Interface/Shutdown",
                               }));
    for (const auto& plugin : host->Plugins()) EXPECT_EQ(plugin->library, nullptr);
}

TEST_F(HostTest, AMissingSuiteMakesStartupFailWithTheHostsCode) {
    emu::Host host(Options());
    // Offering null takes the suite away. It has to happen after the host is built and before
    // Launch sends startup, which is why the Launch helper is not used here.
    host.Suites().Offer<HitTestSuite>(nullptr);
    host.Launch();
    EXPECT_NE(errors_.str().find("probe_a.so: startup failed ('SUIT'), skipped"), std::string::npos) << errors_.str();
    for (const auto& plugin : host.Plugins()) EXPECT_FALSE(plugin->started);
}

TEST_F(HostTest, AStartupFailureChosenInThePreferencesSkipsThatPluginOnly) {
    {
        // The store lives in its own block and is flushed with a check, so the setting is on disk
        // before the host opens the same file.
        emu::PreferenceStore store(folder_ / "preferences.json");
        ASSERT_EQ(store.PutBoolean("ProbeB", "FailStartup", true), kNoErr);
        ASSERT_EQ(store.Flush(), kNoErr);
    }
    auto host = Launch();
    EXPECT_NE(errors_.str().find("probe_b.so: startup failed ('CANT')"), std::string::npos);
    // The tools show how far the failure reaches: the first probe's is there, and the second left
    // none behind.
    EXPECT_NE(ToolTitled(*host, "ProbeA Tool"), nullptr);
    EXPECT_EQ(ToolTitled(*host, "ProbeB Tool"), nullptr);
}

TEST_F(HostTest, AboutGroupIsMadeOnceAndReused) {
    auto host = Launch();
    int groups = 0;
    // The comparison adds 1 for each group of that name; a probe that made its own group instead
    // of using the one found would bring the sum to 2.
    for (const emu::MenuGroup& group : host->MenuGroups()) groups += group.name == "About Probes…";
    EXPECT_EQ(groups, 1);
    // The probes' group must hold one item from each, in starting order, while the application's
    // own About group holds the single entry that leads to it.
    std::vector<std::string> inGroup, inAbout;
    for (const emu::MenuItem& item : host->MenuItems()) {
        if (item.group == "About Probes…") inGroup.push_back(item.text);
        if (item.group == kAboutMenuGroup) inAbout.push_back(item.text);
    }
    EXPECT_EQ(inGroup, (std::vector<std::string>{"ProbeA…", "ProbeB…"}));
    EXPECT_EQ(inAbout, (std::vector<std::string>{"About Probes…"}));
}

TEST_F(HostTest, ToolsJoinTheSlotOfTheToolTheyName) {
    auto host = Launch();
    const emu::Tool* eyedropper = ToolTitled(*host, "Adobe Eyedropper Tool");
    const emu::Tool* a = ToolTitled(*host, "ProbeA Tool");
    const emu::Tool* b = ToolTitled(*host, "ProbeB Tool");
    // The pointers are checked together before they are followed, as a title that is not found
    // gives null.
    ASSERT_TRUE(eyedropper && a && b);
    EXPECT_EQ(a->tooltip, "ProbeA Tool tip");
    EXPECT_EQ(a->icon, 1012);
    const auto& slots = host->ToolGroups();
    // A slot is a list of tool numbers, and the one wanted is found by its first member, the
    // eyedropper.
    auto slot =
        std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s.front() == eyedropper->number; });
    ASSERT_NE(slot, slots.end());
    // Each goes right after the eyedropper: the later one first.
    EXPECT_EQ(*slot, (std::vector<std::int32_t>{eyedropper->number, b->number, a->number,
                                                ToolTitled(*host, "Measure Tool")->number}));
}

TEST_F(HostTest, TheSelectedToolTracksTheCursorFillsTheInfoPanelAndAnnotates) {
    auto host = Launch();
    emu::Document& document = *host->CurrentDocument();
    // The path goes into the first layer of the document the host starts with.
    emu::Art* path = document.NewArt(ArtKind::Path, PaintOrder::InsideOnTop, document.Layers()[0]->group);
    // The three coordinates of each point are equal, so the path is a straight line along y = 0
    // from x = 0 to x = 100.
    document.SetSegments(*path, {{{0, 0}, {0, 0}, {0, 0}, true}, {{100, 0}, {100, 0}, {100, 0}, true}});

    ASSERT_EQ(host->SelectTool("ProbeA Tool"), kNoErr);
    // Selecting the tool may send messages of its own; they are dropped so that the list shows
    // what one mouse move causes.
    host->Recorded().messages.clear();
    ASSERT_EQ(host->MouseMove({50, 2}, kModifierShift), kNoErr);
    EXPECT_EQ(Messages(*host),
              (std::vector<std::string>{"probe_a AI Tool/AI Track Cursor", "probe_a AI Annotation/AI Draw"}));
    ASSERT_EQ(host->Info().size(), 3u);
    // The pointer is at (50, 2), but the panel shows 50 and 0: the position was snapped to the
    // line, 2 below or above it, and the third value names what was hit.
    EXPECT_FLOAT_EQ(host->Info()[0].number, 50);
    EXPECT_FLOAT_EQ(host->Info()[1].number, 0);
    EXPECT_EQ(host->Info()[2].text, "segment");
    // The probe writes what its tool hears into a preference, and the test reads it there because
    // the module's own state is out of reach.
    char heard[64] = "";
    ASSERT_EQ(host->Preferences().GetString("ProbeA", "ToolLog", heard, sizeof heard), kNoErr);
    EXPECT_EQ(std::string(heard), "move:0200 ");  // shift, as the event's bit
    ASSERT_EQ(host->Annotations().size(), 2u);
    EXPECT_EQ(host->Annotations()[1].kind, emu::AnnotationOp::Kind::Line);
    // Outside its draw pass a drawer draws nothing.
    void* drawers = nullptr;
    // The suite is acquired by name and version through the basic suite, as a plug-in would do it.
    ASSERT_EQ(host->Basic().AcquireSuite(AnnotationDrawerSuite::kName, AnnotationDrawerSuite::kVersion, &drawers),
              kNoErr);
    // A drawer handle is good during a draw message alone. This one is used after the pass has
    // ended, so it is stale, and the count below shows that nothing was added.
    EXPECT_EQ(static_cast<AnnotationDrawerSuite*>(drawers)->DrawLine(emu::HandleOfNumber<AnnotationDrawer>(1), {}, {}),
              kStaleHandleErr);
    EXPECT_EQ(host->Annotations().size(), 2u);

    // Another tool: the probe is deselected and its annotator goes quiet.
    ASSERT_EQ(host->SelectTool("Hand Tool"), kNoErr);
    // Cleared after the change of tool, so that any message found below could come only from the
    // mouse move.
    host->Recorded().messages.clear();
    ASSERT_EQ(host->MouseMove({50, 2}, 0), kNoErr);
    EXPECT_TRUE(host->Recorded().messages.empty());
    EXPECT_TRUE(host->Annotations().empty());
}

TEST_F(HostTest, MenuItemsAreUpdatedBeforeTheyAreChosen) {
    auto host = Launch();
    // Launching sent startup and notifier messages, which would otherwise stand before the menu
    // messages compared here.
    host->Recorded().messages.clear();
    // Opening the menus updates every item that asks, before the text is read.
    ASSERT_EQ(host->ChooseMenuItem("Hide ProbeA"), kNoErr);
    EXPECT_EQ(Messages(*host),
              (std::vector<std::string>{"probe_a AI Menu/AI Update Hide ProbeA",
                                        "probe_b AI Menu/AI Update Hide ProbeB", "probe_a AI Menu/AI Go Hide ProbeA"}));
    // Choosing the item switched the palette, but the text follows at the next update. Without
    // this call the list below could still hold "Hide ProbeA".
    host->UpdateMenus();
    std::vector<std::string> texts;
    for (const emu::MenuItem& item : host->MenuItems())
        if (item.group == kToolPalettesMenuGroup) texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Show ProbeA", "Hide ProbeB"}));
    // The item is found by the text a person sees now; the old one is gone.
    EXPECT_EQ(host->ChooseMenuItem("Hide ProbeA"), kNotFoundErr);
    // The update and the failed choice above were made for other checks, so their messages are
    // dropped.
    host->Recorded().messages.clear();
    ASSERT_EQ(host->ChooseMenuItem("Show ProbeA"), kNoErr);
    // The updates come before the choice, so the last message is the one that matters here.
    EXPECT_EQ(Messages(*host).back(), "probe_a AI Menu/AI Go Show ProbeA");
    EXPECT_EQ(host->ChooseMenuItem("No such item"), kNotFoundErr);

    ASSERT_EQ(host->ChooseMenuItem("ProbeB…"), kNoErr);
    ASSERT_EQ(host->Recorded().alerts.size(), 1u);
    EXPECT_EQ(host->Recorded().alerts[0].text, "ProbeB about");
}

TEST_F(HostTest, PreferencesLandOnDiskAfterTheMessageThatChangedThem) {
    auto host = Launch();
    // No flush is called in this test: the host itself must have saved the change by the time the
    // choice returns.
    ASSERT_EQ(host->ChooseMenuItem("ProbeA…"), kNoErr);
    ASSERT_FALSE(host->Preferences().Dirty());
    // A second store reads the file afresh, so the value cannot come from the memory of the host's
    // own store.
    emu::PreferenceStore onDisk(folder_ / "preferences.json");
    std::int32_t chosen = 0;
    ASSERT_EQ(onDisk.GetInteger("ProbeA", "AboutChosen", &chosen), kNoErr);
    EXPECT_EQ(chosen, 1);
}

TEST_F(HostTest, TheFrameworksErrorReportFindsTheTextPairedWithTheCode) {
    auto host = Launch();
    // Entry 0 belongs to a plug-in that did not start, as probe_a is the first that does. Adding a
    // probe module that sorts before it would shift this index.
    const PluginRef probe = emu::Host::Ref(host->Plugins()[1].get());  // probe_a
    // The report is made through the host's basic suite with the probe's reference, so the text is
    // looked up for that plug-in.
    Plugin::ReportError(&host->Basic(), probe, kCantHappenErr);
    Plugin::ReportError(&host->Basic(), probe, kOutOfMemoryErr);
    ASSERT_EQ(host->Recorded().alerts.size(), 2u);
    EXPECT_EQ(host->Recorded().alerts[0].text, "The probe could not finish.");
    // This code has no text paired with it, so the report falls back to a general sentence with
    // the code's four characters in it.
    EXPECT_EQ(host->Recorded().alerts[1].text, "Error !MEM.");
}

TEST_F(HostTest, TheRealPluginModuleStartsAndStops) {
    auto host = Launch(ZIDEDE_PLUGINS_DIR);
    ASSERT_EQ(host->Plugins().size(), 1u);
    EXPECT_TRUE(host->Plugins()[0]->started);
    EXPECT_TRUE(errors_.str().empty()) << errors_.str();
    host->Quit();
    // The last message recorded is the shutdown, and its result shows that the plug-in ended
    // without an error.
    EXPECT_EQ(host->Recorded().messages.back().selector, "Shutdown");
    EXPECT_EQ(host->Recorded().messages.back().result, kNoErr);
}

// The text stack is the process's (SharedTextLayout): each launch runs in a fresh process. The
// probes ask nothing of fonts; the real plug-in's panel fills its font pop-up, which lists the
// fonts; neither measures a text, so the font map is not built.
TEST_F(HostTest, ALaunchBuildsOnlyTheTextStackItsPluginsAskFor) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int kListed = 1, kBuilt = 2;  // bits of the exit status
    const std::pair<fs::path, int> cases[] = {{ZIDEDE_TEST_PLUGINS_DIR, 0}, {ZIDEDE_PLUGINS_DIR, kListed}};
    for (const auto& [plugins, expected] : cases) {
        EXPECT_EXIT(
            {
                auto host = Launch(plugins);
                const int status = (host->Fonts().IsListed() ? kListed : 0) | (host->Layout().IsBuilt() ? kBuilt : 0);
                host.reset();
                ExitChild(status);
            },
            ::testing::ExitedWithCode(expected), "")
            << plugins;
    }
}

// With a record of the font names, a launch that lists the fonts writes it at quit, and the next
// launch (a fresh process) answers the real plug-in's panel from it without listing the fonts;
// a damaged record is listed past and written anew. Each launch runs in a child of this process,
// which names the record's folder by its own process id.
TEST_F(HostTest, ALaunchTakesTheFontNamesFromTheirRecord) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto recordOf = [](pid_t test) {
        return fs::temp_directory_path() / ("zidede-font-names-" + std::to_string(test)) / "font-names.json";
    };
    constexpr int kListed = 1, kRecorded = 2;  // bits of the exit status
    const auto launch = [&] {
        const fs::path record = recordOf(::getppid());
        emu::HostOptions options = Options(ZIDEDE_PLUGINS_DIR);
        options.fontNamesFile = record;
        emu::Host host(options);
        host.Launch();
        const bool listed = host.Fonts().IsListed();
        const bool named = host.Fonts().Count() > 0 && host.Fonts().Name(0) != nullptr;
        host.Quit();
        ExitChild((listed ? kListed : 0) | (named && fs::exists(record) ? kRecorded : 0));
    };
    const fs::path record = recordOf(::getpid());
    EXPECT_EXIT(launch(), ::testing::ExitedWithCode(kListed | kRecorded), "");
    EXPECT_EXIT(launch(), ::testing::ExitedWithCode(kRecorded), "");
    WriteBytes(record, "{\"version\": 1, \"names\": [");
    EXPECT_EXIT(launch(), ::testing::ExitedWithCode(kListed | kRecorded), "");
    EXPECT_EXIT(launch(), ::testing::ExitedWithCode(kRecorded), "");
    std::error_code ignored;
    fs::remove_all(record.parent_path(), ignored);
}

// A record whose names the listing does not give is removed; with none offered, fonts listed
// without being asked to keep a record write nothing.
TEST_F(HostTest, ARecordOfOtherNamesThanTheListingsIsRemoved) {
    const fs::path record = folder_ / "font-names.json";
    // The contents do not matter to this test, which looks at whether the file is still there.
    WriteBytes(record, "a record");
    const emu::FontCatalogue fonts;
    // Counting makes the catalogue list its fonts. It also guards the comparisons below, which
    // would say little with no names at all.
    ASSERT_GT(fonts.Count(), 0);  // listed
    // The third argument is the names that were offered from a record. With none offered the file
    // is left alone; with the listed names it stays too; with others it goes. The removing call
    // must come last.
    emu::RecordFontNames(fonts, record, std::nullopt);
    EXPECT_TRUE(fs::exists(record));
    emu::RecordFontNames(fonts, record, fonts.Names());
    EXPECT_TRUE(fs::exists(record));
    emu::RecordFontNames(fonts, record, std::vector<std::string>{"Not A Font"});
    EXPECT_FALSE(fs::exists(record));
}

TEST_F(HostTest, APluginAttachedInProcessIsStartedByItsCallerAndStoppedAtQuit) {
    gHeard.clear();
    // The folder has to exist: one that cannot be read is reported as a warning, and the check at
    // the end wants no report at all.
    fs::create_directories(folder_ / "empty");
    emu::Host host(Options(folder_ / "empty"));
    // The resources of a probe are borrowed to show that an attached plug-in gets those of the
    // folder it is given, here icon 1012.
    emu::LoadedPlugin& plugin =
        host.AttachInProcess("listener", &ListeningMain, fs::path(ZIDEDE_TEST_PLUGINS_DIR) / "probe_a.resources");
    EXPECT_EQ(plugin.name, "listener");
    EXPECT_TRUE(plugin.file.empty());
    EXPECT_FALSE(plugin.started);
    EXPECT_NE(plugin.resources.Icon(1012), nullptr);
    EXPECT_EQ(host.FindPlugin(emu::Host::Ref(&plugin)), &plugin);

    // Attaching sends nothing and leaves started false, so the caller sends the startup message
    // and then sets the flag itself.
    ASSERT_EQ(host.SendInterface(plugin, kCallerInterface, kSelectorStartup), kNoErr);
    plugin.started = true;
    host.Launch();  // starts only the modules it loads
    host.Quit();
    // One startup and one shutdown: a second startup in the list would mean that Launch had
    // started a plug-in it did not load.
    EXPECT_EQ(gHeard, (std::vector<std::string>{"SP Interface/Startup", "SP Interface/Shutdown"}));
    // The entry outlives Quit, so the reference is still good, but its entry point has been
    // cleared.
    EXPECT_EQ(plugin.main, nullptr);

    // An empty name and a null entry point are both refused by an exception, and the count below
    // shows that neither attempt left an entry.
    EXPECT_THROW(host.AttachInProcess("", &ListeningMain, folder_), std::invalid_argument);
    EXPECT_THROW(host.AttachInProcess("none", nullptr, folder_), std::invalid_argument);
    EXPECT_EQ(host.Plugins().size(), 1u);
    EXPECT_TRUE(errors_.str().empty()) << errors_.str();
}

// The store's, the resources' and the host's own reports reach the one sink given.
TEST_F(HostTest, EveryReportGoesToTheSinkGivenWithItsLevel) {
    // Each fault is prepared before the host is built, because the preferences are read at
    // construction.
    WriteBytes(folder_ / "preferences.json", "not JSON");
    fs::create_directories(folder_ / "bad.resources");
    // This is valid JSON of the wrong shape, a list where an object keyed by number belongs, and
    // it is reported as damaged.
    WriteBytes(folder_ / "bad.resources" / "resources.json", R"({"icons": []})");
    RecordingDiagnostics sink;
    emu::HostOptions options = Options(folder_ / "no-such-folder");
    // Options has also set the error stream. Giving a sink replaces the standard one, so both that
    // stream and the journal's warnings must stay empty.
    options.diagnostics = &sink;
    {
        emu::Host host(options);
        host.AttachInProcess("bad", &ListeningMain, folder_ / "bad.resources");
        host.Launch();
        // A folder in the file's place makes the write fail whatever the user's rights. It can be
        // created only because the damaged file no longer has that name.
        fs::create_directory(folder_ / "preferences.json");  // the damaged file was set aside
        // The store needs a change to save; without one, Flush would have no reason to write and
        // so to fail.
        ASSERT_EQ(host.Preferences().PutInteger("P", "n", 1), kNoErr);
        EXPECT_EQ(host.Preferences().Flush(), emu::kPrefsWriteErr);
        EXPECT_TRUE(host.Recorded().warnings.empty());
    }  // its last flush fails the same way, and is not reported again

    using emu::DiagnosticLevel;
    // The order follows the host's life: construction, attaching, launch, then the flush. The last
    // is an Error because a change could not be saved, while the others are Warnings.
    const std::vector<std::pair<DiagnosticLevel, std::string>> expected = {
        {DiagnosticLevel::Warning, "preferences file \"" + (folder_ / "preferences.json").string() + "\" is damaged"},
        {DiagnosticLevel::Warning, (folder_ / "bad.resources" / "resources.json").string() + ": damaged resources"},
        {DiagnosticLevel::Warning, (folder_ / "no-such-folder").string() + ": cannot read the plug-ins folder"},
        {DiagnosticLevel::Error, "cannot write preferences file \"" + (folder_ / "preferences.json").string() + "\""},
    };
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(sink.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sink.lines[i].first, expected[i].first) << sink.lines[i].second;
        // Only the start is compared, as the rest of a line may hold details that differ between
        // systems.
        EXPECT_TRUE(sink.lines[i].second.starts_with(expected[i].second)) << sink.lines[i].second;
    }
    EXPECT_TRUE(errors_.str().empty()) << errors_.str();
}

TEST_F(HostTest, TheStandardSinkWritesEveryLineAndKeepsWarningsAndErrorsInTheJournal) {
    // The host is not launched, so the stream holds these three reports and nothing about
    // plug-ins.
    emu::Host host(Options(ZIDEDE_PLUGINS_DIR));
    host.Warn("line 3: snapshot not available without a display");
    // A note is written to the stream like the others but is left out of the journal, which is why
    // three lines there answer to two warnings below.
    host.Sink().Report(emu::DiagnosticLevel::Note, "a note");
    host.Sink().Report(emu::DiagnosticLevel::Error, "an error");
    EXPECT_EQ(errors_.str(),
              "zidede-host: line 3: snapshot not available without a display\n"
              "zidede-host: a note\n"
              "zidede-host: an error\n");
    // The journal keeps the bare text; the host's prefix and the line end belong to the stream.
    EXPECT_EQ(host.Recorded().warnings,
              (std::vector<std::string>{"line 3: snapshot not available without a display", "an error"}));
}

}  // namespace
