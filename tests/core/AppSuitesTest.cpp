// The application suites over a host with one plug-in attached in process: what they show goes
// to the front end, and their faults come in the boundary's order.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "base/Handles.h"
#include "core/Host.h"
#include "support/TestFiles.h"

namespace {

using namespace host;
namespace fs = std::filesystem;

// What the host showed, one line each.
class RecordingFrontEnd final : public emu::FrontEnd {
public:
    // Lines are kept in call order and the test compares the whole vector, so an extra, absent or
    // reordered call fails it.
    std::vector<std::string> shown;

    // The kind is written as its number, so kWarningAlert with "Careful" gives "alert 1 Careful".
    // The text is copied into the line because a string_view does not own its characters.
    void Alert(AlertKind kind, std::string_view text) override {
        shown.push_back("alert " + std::to_string(kind) + " " + std::string(text));
    }
    void AboutBox(const emu::LoadedPlugin& plugin, std::string_view text1, std::string_view text2) override {
        shown.push_back("about " + plugin.name + " " + std::string(text1) + " " + std::string(text2));
    }
    void Beep() override { shown.push_back("beep"); }
    // The line holds the plug-in's name and the resource number, not the resource's contents:
    // "sound quiet 5" says whose sound 5 was asked for.
    void PlaySound(const emu::LoadedPlugin& plugin, std::int32_t id) override {
        shown.push_back("sound " + plugin.name + " " + std::to_string(id));
    }
    void OpenUrl(std::string_view url) override { shown.push_back("url " + std::string(url)); }
    void SetCursor(const emu::LoadedPlugin& plugin, std::int32_t id) override {
        shown.push_back("cursor " + plugin.name + " " + std::to_string(id));
    }
    // A view is told apart by the number behind its handle, which lets a test build the same line
    // from the handle it passed in.
    void RedrawView(ViewHandle view) override {
        shown.push_back("redraw view " + std::to_string(emu::NumberOfHandle(view)));
    }
    // The last branch takes whatever is neither Menus nor ToolPalette, so a surface added to the
    // enumeration would be recorded as the info panel until it gets its own branch.
    void Redraw(emu::Surface surface) override {
        shown.push_back(surface == emu::Surface::Menus         ? "redraw menus"
                        : surface == emu::Surface::ToolPalette ? "redraw tool palette"
                                                               : "redraw info panel");
    }
};

// A plug-in that answers every message.
ErrCode QuietMain(const char*, const char*, void*) { return kNoErr; }

// This number and the next two repeat the keys of the resources.json written by the fixture's
// constructor; a change there must be made here too.
constexpr std::int32_t kSound = 5;
constexpr std::int32_t kCursor = 7;
constexpr std::int32_t kStrings = 16000;
// It is also cast to AlertKind, Units and InfoVariable, where it stands for a value those
// enumerations do not know.
constexpr std::int32_t kMissing = 99;   // no resource has this number
// HandleOfNumber turns it into a handle of whichever type a case needs, well formed but naming
// nothing. The number after it, 1001, marks outputs that must stay untouched.
constexpr std::uint64_t kStale = 1000;  // no registry has this many entries

class AppSuitesTest : public ::testing::Test {
protected:
    // The resources must be on disk before Start hands their folder to AttachInProcess. The host
    // itself is not made here, because each test chooses its own front end.
    AppSuitesTest() {
        fs::create_directories(resources_);
        // One entry of each kind is enough: sound 5, cursor 7 and string list 16000. Asking for
        // number 99 of the same kinds gives the not-found cases.
        zidede::testing::WriteBytes(resources_ / "resources.json", R"({
          "sounds": {"5": "ding.wav"},
          "cursors": {"7": {"file": "hand.png", "hotSpot": [1, 2]}},
          "strings": {"16000": ["one"]}
        })");
    }

    // A host with the quiet plug-in attached; `front` shows what it shows, null for the journal.
    void Start(emu::FrontEnd* front) {
        // The options name a plug-ins folder that is not created. The tests here do not call
        // Launch, so no report about that folder reaches errors_, which the last test compares in
        // full.
        emu::HostOptions options;
        options.pluginsDir = temp_ / "no-plugins";
        options.preferencesFile = temp_ / "preferences.json";
        // The host is given the address of the stream, so errors_ has to outlive host_; the order
        // of the members below sees to that.
        options.errors = &errors_;
        options.frontEnd = front;
        host_ = std::make_unique<emu::Host>(options);
        // The suites take a PluginRef and not the LoadedPlugin, hence the conversion. No startup
        // message is sent to the plug-in: attaching it is enough for the suites to accept its
        // reference.
        plugin_ = emu::Host::Ref(&host_->AttachInProcess("quiet", &QuietMain, resources_));
    }

    // Finds a suite by its type. It throws where a test body would use ASSERT, since the ASSERT
    // macros need a function returning void; GoogleTest reports the exception as a failure of the
    // test. Start must have run, as host_ is null until then.
    template <typename Suite>
    Suite& Get() {
        Suite* suite = host_->Suites().Find<Suite>();
        if (suite == nullptr) throw std::logic_error(std::string(Suite::kName) + " is not offered");
        return *suite;
    }

    // Asks every basic service that shows something once, and once more where it must fail.
    void ShowEverything() {
        // Two tests share this helper, one with a front end and one without, so a call added here
        // needs a matching expectation in both. A failed ASSERT leaves this helper but not the
        // test that called it.
        auto& basic = Get<BasicServicesSuite>();
        ASSERT_EQ(basic.Alert(kWarningAlert, "Careful"), kNoErr);
        ASSERT_EQ(basic.AboutBox(plugin_, "Quiet", "1.0"), kNoErr);
        ASSERT_EQ(basic.Beep(), kNoErr);
        ASSERT_EQ(basic.PlaySound(plugin_, kSound), kNoErr);
        // The refused sound must leave no trace: the recording front end expects the one line
        // "sound quiet 5", and the journal the one number 5.
        ASSERT_EQ(basic.PlaySound(plugin_, kMissing), kNotFoundErr);
        ASSERT_EQ(basic.SetCursor(plugin_, kCursor), kNoErr);
        // The refused cursor comes after the accepted one on purpose. The journal test then finds
        // cursor 7 still current, which it could not show if the order were reversed.
        ASSERT_EQ(basic.SetCursor(plugin_, kMissing), kNotFoundErr);
        ASSERT_EQ(Get<WebBrowserSuite>().OpenURL("https://example.org/"), kNoErr);
        // A well-formed address is still refused for its scheme, with the code for a bad argument,
        // and so it is absent from both the front end's lines and the journal's.
        ASSERT_EQ(Get<WebBrowserSuite>().OpenURL("ftp://example.org/"), kBadParameterErr);
    }

    // Members are built in this order and destroyed in reverse. resources_ is made from temp_, so
    // it must follow it, and host_ goes before the stream and the folder it was given.
    zidede::testing::TempFolder temp_{"suites"};
    fs::path resources_ = temp_ / "quiet.resources";
    std::ostringstream errors_;
    std::unique_ptr<emu::Host> host_;
    // Null until Start; it refers to a plug-in held by host_ and is of no use once that host is
    // gone.
    PluginRef plugin_ = nullptr;
};

// Beyond the basic services, this covers the redraws that other calls bring about. Their lines
// follow those of ShowEverything, so the calls below must stay in the order of the expected list.
TEST_F(AppSuitesTest, WhatTheSuitesShowGoesToTheFrontEnd) {
    RecordingFrontEnd front;
    Start(&front);
    ShowEverything();
    // A host that was not told to open a file already has a current document with a view, so there
    // is a live handle to invalidate.
    const ViewHandle view = emu::Document::Handle(&host_->CurrentDocument()->FirstView());
    ASSERT_EQ(Get<AnnotatorSuite>().InvalidateView(view), kNoErr);
    // Adding one item asks for one redraw of the menus.
    MenuItemHandle item = nullptr;
    ASSERT_EQ(Get<MenuSuite>().AddMenuItem(plugin_, "item", kAboutMenuGroup, "Quiet…", 0, &item), kNoErr);
    // Selecting a tool asks for two redraws, the tool palette first and then the info panel, which
    // accounts for the last two expected lines.
    ASSERT_EQ(host_->SelectTool("Hand Tool"), kNoErr);

    EXPECT_EQ(front.shown, (std::vector<std::string>{
                               "alert 1 Careful",
                               "about quiet Quiet 1.0",
                               "beep",
                               "sound quiet 5",
                               "cursor quiet 7",
                               "url https://example.org/",
                               "redraw view " + std::to_string(emu::NumberOfHandle(view)),
                               "redraw menus",
                               "redraw tool palette",
                               "redraw info panel",
                           }));
    // A front end takes the place of the journal for what is shown, so these records must stay
    // empty. Were both filled, a report would be counted twice.
    const emu::Journal& journal = host_->Recorded();
    EXPECT_TRUE(journal.alerts.empty() && journal.aboutBoxes.empty() && journal.sounds.empty() &&
                journal.urls.empty() && journal.beeps == 0 && journal.cursor.plugin.empty());
}

TEST_F(AppSuitesTest, APlugInSelectsAToolAsAClickOnItsButtonWould) {
    Start(nullptr);
    auto& tools = Get<ToolSuite>();
    // The suite gives a tool's number from its title. The handle is then read back after selecting
    // that number, which checks that host and suite mean the same tool.
    std::int32_t hand = 0;
    ASSERT_EQ(tools.GetToolNumberFromTitle("Hand Tool", &hand), kNoErr);
    ToolHandle handle = nullptr;
    ASSERT_EQ(host_->SelectToolNumber(hand), kNoErr);
    ASSERT_EQ(tools.GetSelectedTool(&handle), kNoErr);
    // The selection is moved away first, and the next line makes sure it really moved; otherwise
    // SetSelectedTool would have nothing to change and the test would pass without proving
    // anything.
    ASSERT_EQ(host_->SelectTool("Selection Tool"), kNoErr);
    ASSERT_NE(host_->SelectedTool(), hand);
    EXPECT_EQ(tools.SetSelectedTool(handle), kNoErr);
    EXPECT_EQ(host_->SelectedTool(), hand);
    EXPECT_EQ(tools.SetSelectedTool(handle), kNoErr);  // already selected: nothing more
    EXPECT_EQ(host_->SelectedTool(), hand);
}

// The same calls as in the front-end test, with a null front end: what would have been shown is
// kept in the journal as separate fields and not as lines of text.
TEST_F(AppSuitesTest, TheCommandLineFrontEndRecordsInTheJournal) {
    Start(nullptr);
    ShowEverything();
    const emu::Journal& journal = host_->Recorded();
    ASSERT_EQ(journal.alerts.size(), 1u);
    EXPECT_EQ(journal.alerts[0].kind, kWarningAlert);
    EXPECT_EQ(journal.alerts[0].text, "Careful");
    ASSERT_EQ(journal.aboutBoxes.size(), 1u);
    EXPECT_EQ(journal.aboutBoxes[0].plugin + " " + journal.aboutBoxes[0].text1 + " " + journal.aboutBoxes[0].text2,
              "quiet Quiet 1.0");
    // Beeps carry no data, so they are kept as a count.
    EXPECT_EQ(journal.beeps, 1);
    EXPECT_EQ(journal.sounds, std::vector<std::int32_t>{kSound});
    EXPECT_EQ(journal.urls, std::vector<std::string>{"https://example.org/"});
    // The cursor is a current state and not a list, so it is the last accepted SetCursor that
    // counts.
    EXPECT_EQ(host_->CurrentCursor().plugin, "quiet");
    EXPECT_EQ(host_->CurrentCursor().id, kCursor);  // the failed call left it
}

// One case per pair of faults: the first in the boundary's order wins (arguments, handle,
// output, state), and a failed call writes no output, shows nothing and adds nothing.
TEST_F(AppSuitesTest, FaultsComeInTheBoundarysOrder) {
    RecordingFrontEnd front;
    Start(&front);
    // The suites are fetched once, up front, because the lambdas of the table capture these
    // references and call through them later.
    auto& menus = Get<MenuSuite>();
    auto& tools = Get<ToolSuite>();
    auto& notifiers = Get<NotifierSuite>();
    auto& annotators = Get<AnnotatorSuite>();
    auto& drawer = Get<AnnotationDrawerSuite>();
    auto& snap = Get<CursorSnapSuite>();
    auto& icons = Get<IconSuite>();
    auto& basic = Get<BasicServicesSuite>();
    auto& log = Get<LogSuite>();

    MenuItemHandle item = nullptr;
    // A live item is needed as the parent in the submenu cases, so that a taken name or a null
    // output is their sole fault. Adding it draws a menu redraw, which the next line clears away.
    ASSERT_EQ(menus.AddMenuItem(plugin_, "item", kAboutMenuGroup, "Quiet…", 0, &item), kNoErr);
    front.shown.clear();
    // Counted after that item was added, so the checks at the end compare with the state just
    // before the first failing call.
    const std::size_t items = host_->MenuItems().size(), groups = host_->MenuGroups().size(),
                      toolCount = host_->Tools().size();

    const PluginRef stalePlugin = emu::HandleOfNumber<PluginRef>(kStale);
    const auto staleItem = emu::HandleOfNumber<MenuItemHandle>(kStale);
    const auto staleTool = emu::HandleOfNumber<ToolHandle>(kStale);
    const auto staleIcon = emu::HandleOfNumber<IconHandle>(kStale);
    const auto staleView = emu::HandleOfNumber<ViewHandle>(kStale);
    // The byte C3 opens a two-byte UTF-8 sequence, and the string ends before its second byte.
    const char* const bad = "caf\xC3";  // cut short: not UTF-8
    // untitled lacks a title, titled has an unused one and taken has that of a tool the host
    // already offers. staleIconed also has an unused title, which leaves its icon as the one fault
    // in the tool's data.
    ToolData untitled, titled, taken, staleIconed;
    titled.title = "Quiet Tool";
    taken.title = "Hand Tool";
    staleIconed.title = "Quiet Tool";
    staleIconed.icon = staleIcon;
    // Variable lists are ended by kInfoEndOfList, so this one holds a single entry, and that entry
    // is unknown.
    const InfoVariable unknown[] = {static_cast<InfoVariable>(kMissing), kInfoEndOfList};
    const InfoVariable textual[] = {kInfoText, kInfoEndOfList};
    // One value goes with the one variable of textual. badText and goodText differ in the text
    // alone: the first must fail on it before the tool is looked at, the second must get as far as
    // the stale tool.
    const host::InfoValue badText[] = {{0, bad}};
    const host::InfoValue goodText[] = {{0, "ok"}};

    // Outputs the failing calls must leave as they are.
    const auto sentinel = emu::HandleOfNumber<MenuItemHandle>(kStale + 1);
    // The start values are recognisable and not null or zero, so that a call which clears its
    // output before failing is caught as well as one which fills it.
    MenuItemHandle itemOut = sentinel;
    MenuGroupHandle groupOut = emu::HandleOfNumber<MenuGroupHandle>(kStale + 1);
    ToolHandle toolOut = emu::HandleOfNumber<ToolHandle>(kStale + 1);
    std::int32_t number = -7;
    float real = -7;
    char text[8] = "keep";

    // The call is stored and not made while the table is built, so the loop can print the case's
    // name beside its result. The lambdas refer to the locals above, which must live until the
    // loop is done.
    struct Case {
        const char* name;
        std::function<ErrCode()> call;
        ErrCode expected;
    };
    // Read neighbouring cases as steps down the order. For AddMenuItem, a bad text beats a stale
    // plug-in (kBadParameterErr), the stale plug-in beats a null output (kStaleHandleErr), the
    // null output beats an unknown group (kBadParameterErr), and the unknown group alone gives
    // kNotFoundErr. Arguments and outputs share one code, so a case must pair faults whose codes
    // differ, or it could not tell which one won.
    const Case cases[] = {
        {"AddMenuItem: a bad text, a stale plug-in",
         [&] { return menus.AddMenuItem(stalePlugin, "n", kAboutMenuGroup, bad, 0, nullptr); }, kBadParameterErr},
        {"AddMenuItem: a stale plug-in, no output",
         [&] { return menus.AddMenuItem(stalePlugin, "n", kAboutMenuGroup, "t", 0, nullptr); }, kStaleHandleErr},
        {"AddMenuItem: no output, no such group",
         [&] { return menus.AddMenuItem(plugin_, "n", "No Group", "t", 0, nullptr); }, kBadParameterErr},
        {"AddMenuItem: no such group", [&] { return menus.AddMenuItem(plugin_, "n", "No Group", "t", 0, &itemOut); },
         kNotFoundErr},
        {"AddMenuGroupAsSubMenu: a bad name, a stale parent",
         [&] { return menus.AddMenuGroupAsSubMenu(bad, 0, staleItem, nullptr); }, kBadParameterErr},
        {"AddMenuGroupAsSubMenu: a stale parent, no output",
         [&] { return menus.AddMenuGroupAsSubMenu("g", 0, staleItem, nullptr); }, kStaleHandleErr},
        {"AddMenuGroupAsSubMenu: no output, a taken name",
         [&] { return menus.AddMenuGroupAsSubMenu(kAboutMenuGroup, 0, item, nullptr); }, kBadParameterErr},
        {"AddMenuGroupAsSubMenu: a taken name",
         [&] { return menus.AddMenuGroupAsSubMenu(kAboutMenuGroup, 0, item, &groupOut); }, kAlreadyExistsErr},
        {"GetNthMenuGroup: an index out of range, no output", [&] { return menus.GetNthMenuGroup(-1, nullptr); },
         kOutOfRangeErr},
        {"SetItemText: a bad text, a stale item", [&] { return menus.SetItemText(staleItem, bad); }, kBadParameterErr},
        {"IsItemChecked: a stale item, no output", [&] { return menus.IsItemChecked(staleItem, nullptr); },
         kStaleHandleErr},
        {"AddTool: no title, a stale plug-in", [&] { return tools.AddTool(stalePlugin, "n", untitled, 0, nullptr); },
         kBadParameterErr},
        {"AddTool: a stale plug-in, no output", [&] { return tools.AddTool(stalePlugin, "n", titled, 0, nullptr); },
         kStaleHandleErr},
        {"AddTool: a stale icon, no output", [&] { return tools.AddTool(plugin_, "n", staleIconed, 0, nullptr); },
         kStaleHandleErr},
        {"AddTool: no output, a taken title", [&] { return tools.AddTool(plugin_, "n", taken, 0, nullptr); },
         kBadParameterErr},
        {"AddTool: a taken title", [&] { return tools.AddTool(plugin_, "n", taken, 0, &toolOut); }, kAlreadyExistsErr},
        {"GetToolNumberFromTitle: a bad title", [&] { return tools.GetToolNumberFromTitle(bad, &number); },
         kBadParameterErr},
        {"GetToolNumber: a stale tool, no output", [&] { return tools.GetToolNumber(staleTool, nullptr); },
         kStaleHandleErr},
        {"SetToolInfoVars: an unknown variable, a stale tool",
         [&] { return tools.SetToolInfoVars(staleTool, unknown); }, kBadParameterErr},
        {"SetToolInfoVarValues: a bad text, a stale tool",
         [&] { return tools.SetToolInfoVarValues(staleTool, textual, badText); }, kBadParameterErr},
        {"SetToolInfoVarValues: a stale tool", [&] { return tools.SetToolInfoVarValues(staleTool, textual, goodText); },
         kStaleHandleErr},
        {"SetSelectedTool: a stale tool", [&] { return tools.SetSelectedTool(staleTool); }, kStaleHandleErr},
        {"AddNotifier: no type, a stale plug-in",
         [&] { return notifiers.AddNotifier(stalePlugin, "n", nullptr, nullptr); }, kBadParameterErr},
        {"AddNotifier: a stale plug-in, no output",
         [&] { return notifiers.AddNotifier(stalePlugin, "n", "type", nullptr); }, kStaleHandleErr},
        {"GetNotifierActive: a stale notifier, no output",
         [&] { return notifiers.GetNotifierActive(emu::HandleOfNumber<NotifierHandle>(kStale), nullptr); },
         kStaleHandleErr},
        {"AddAnnotator: a stale plug-in, no output", [&] { return annotators.AddAnnotator(stalePlugin, "a", nullptr); },
         kStaleHandleErr},
        {"GetAnnotatorActive: a stale annotator, no output",
         [&] { return annotators.GetAnnotatorActive(emu::HandleOfNumber<AnnotatorHandle>(kStale), nullptr); },
         kStaleHandleErr},
        {"InvalidateView: a stale view", [&] { return annotators.InvalidateView(staleView); }, kStaleHandleErr},
        {"DrawText: a bad text, no draw pass",
         [&] { return drawer.DrawText(emu::HandleOfNumber<AnnotationDrawer>(1), {}, bad); }, kBadParameterErr},
        {"UseSmartGuides: a stale view, no output", [&] { return snap.UseSmartGuides(staleView, nullptr); },
         kStaleHandleErr},
        {"GetFromResource: a stale plug-in, no output", [&] { return icons.GetFromResource(stalePlugin, 1, nullptr); },
         kStaleHandleErr},
        {"GetSize: a stale icon, no outputs", [&] { return icons.GetSize(staleIcon, nullptr, nullptr); },
         kStaleHandleErr},
        {"Alert: an unknown kind", [&] { return basic.Alert(static_cast<AlertKind>(kMissing), "text"); },
         kBadParameterErr},
        {"AboutBox: a bad text, a stale plug-in", [&] { return basic.AboutBox(stalePlugin, bad, "b"); },
         kBadParameterErr},
        {"ValueToText: unknown units, no buffer",
         [&] { return basic.ValueToText(1, static_cast<Units>(kMissing), 2, nullptr, 0); }, kBadParameterErr},
        {"TextToValue: a bad text", [&] { return basic.TextToValue(bad, kPointUnits, &real); }, kBadParameterErr},
        {"GetIndexString: a stale plug-in, no buffer",
         [&] { return basic.GetIndexString(stalePlugin, kStrings, 1, nullptr, 0); }, kStaleHandleErr},
        {"GetIndexString: no buffer, no such list",
         [&] { return basic.GetIndexString(plugin_, kMissing, 1, nullptr, 0); }, kBadParameterErr},
        {"GetIndexString: no such list", [&] { return basic.GetIndexString(plugin_, kMissing, 1, text, sizeof text); },
         kNotFoundErr},
        {"SetCursor: a stale plug-in", [&] { return basic.SetCursor(stalePlugin, kCursor); }, kStaleHandleErr},
        {"SetCursor: no such cursor", [&] { return basic.SetCursor(plugin_, kMissing); }, kNotFoundErr},
        {"ReportWarning: a bad text, a stale plug-in", [&] { return log.ReportWarning(stalePlugin, bad); },
         kBadParameterErr},
        {"ReportWarning: no text", [&] { return log.ReportWarning(plugin_, nullptr); }, kBadParameterErr},
        {"ReportWarning: an empty text", [&] { return log.ReportWarning(plugin_, ""); }, kBadParameterErr},
        {"ReportWarning: two lines", [&] { return log.ReportWarning(plugin_, "one\ntwo"); }, kBadParameterErr},
        {"ReportWarning: a carriage return", [&] { return log.ReportWarning(plugin_, "one\r"); }, kBadParameterErr},
        {"ReportWarning: a stale plug-in", [&] { return log.ReportWarning(stalePlugin, "text"); }, kStaleHandleErr},
    };
    // EXPECT and not ASSERT, so one wrong code does not hide the cases after it.
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.name;

    // Checked once after the whole table: a changed value says that some case wrote an output, not
    // which one.
    EXPECT_EQ(itemOut, sentinel);
    EXPECT_EQ(groupOut, emu::HandleOfNumber<MenuGroupHandle>(kStale + 1));
    EXPECT_EQ(toolOut, emu::HandleOfNumber<ToolHandle>(kStale + 1));
    EXPECT_EQ(number, -7);
    EXPECT_EQ(real, -7);
    EXPECT_STREQ(text, "keep");
    // The message after << is evaluated when the check fails, that is when the vector has a first
    // element, so front() is not called on an empty one.
    EXPECT_TRUE(front.shown.empty()) << front.shown.front();
    EXPECT_EQ(host_->MenuItems().size(), items);
    EXPECT_EQ(host_->MenuGroups().size(), groups);
    EXPECT_EQ(host_->Tools().size(), toolCount);
    // The setup added no notifier, annotator or icon, so these lists are compared with empty and
    // not with a count taken earlier.
    EXPECT_TRUE(host_->Notifiers().empty());
    EXPECT_TRUE(host_->Annotators().empty());
    EXPECT_TRUE(host_->Icons().empty());
    // The refused ReportWarning calls must not have warned. A text with a line break, for one,
    // would have spread a single report over two lines.
    EXPECT_TRUE(host_->Recorded().warnings.empty()) << host_->Recorded().warnings.front();
}

TEST_F(AppSuitesTest, APlugInsReportIsOneWarningOfTheHostUnderThePlugInsName) {
    Start(nullptr);
    ASSERT_EQ(Get<LogSuite>().ReportWarning(plugin_, "a stored value was mended: 2 is used"), kNoErr);
    // The journal keeps the report with the plug-in's name in front; the stream has the host's own
    // prefix before that and a line end after it. The colon inside the text is left as it is.
    EXPECT_EQ(host_->Recorded().warnings, std::vector<std::string>{"quiet: a stored value was mended: 2 is used"});
    EXPECT_EQ(errors_.str(), "zidede-host: quiet: a stored value was mended: 2 is used\n");
    EXPECT_TRUE(host_->Recorded().alerts.empty());  // nothing for the user to answer
}

}  // namespace
