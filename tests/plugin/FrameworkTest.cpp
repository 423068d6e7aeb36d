// The framework the plug-in object derives from: its routing table and its import list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/SuiteRegistry.h"
#include "framework/Plugin.h"

namespace {

using namespace host;

// Records which handler each message reached.
class Recorder final : public Plugin {
public:
    explicit Recorder(const MessageData& data) : Plugin(data) {}
    // Handler names in the order they ran. A single message may add two entries, so the order is
    // part of what is compared.
    std::vector<std::string> reached;

    // None of these overrides calls the base version, so the routing is seen apart from the
    // framework's own startup, reload and unload work. Message data without a basic suite is
    // therefore enough to build a Recorder.
    ErrCode StartupPlugin(InterfaceMessage*) override { return Note("StartupPlugin"); }
    ErrCode PostStartupPlugin() override { return Note("PostStartupPlugin"); }
    ErrCode ShutdownPlugin(InterfaceMessage*) override { return Note("ShutdownPlugin"); }
    ErrCode Notify(NotifierMessage*) override { return Note("Notify"); }
    ErrCode GoMenuItem(MenuMessage*) override { return Note("GoMenuItem"); }
    ErrCode UpdateMenuItem(MenuMessage*) override { return Note("UpdateMenuItem"); }
    ErrCode EditTool(ToolMessage*) override { return Note("EditTool"); }
    ErrCode TrackToolCursor(ToolMessage*) override { return Note("TrackToolCursor"); }
    ErrCode ToolMouseDown(ToolMessage*) override { return Note("ToolMouseDown"); }
    ErrCode ToolMouseDrag(ToolMessage*) override { return Note("ToolMouseDrag"); }
    ErrCode ToolMouseUp(ToolMessage*) override { return Note("ToolMouseUp"); }
    ErrCode SelectTool(ToolMessage*) override { return Note("SelectTool"); }
    ErrCode DeselectTool(ToolMessage*) override { return Note("DeselectTool"); }
    ErrCode About(InterfaceMessage*) override { return Note("About"); }
    ErrCode ReloadPlugin(InterfaceMessage*) override { return Note("ReloadPlugin"); }
    ErrCode UnloadPlugin(InterfaceMessage*) override { return Note("UnloadPlugin"); }
    ErrCode Annotate(AnnotatorMessage*) override { return Note("Annotate"); }

    using Plugin::SetImportList;

private:
    // Each handler reports success, so the result of Message can't tell which one ran; only the
    // recorded name does.
    ErrCode Note(const char* handler) {
        reached.emplace_back(handler);
        return kNoErr;
    }
};

// One message and the handlers it must reach, in order. An empty list means that the pair is
// routed but ends in none of the recorded handlers.
struct RouteCase {
    const char* caller;
    const char* selector;
    const char* notifierType;  // for notifications
    std::vector<std::string> reached;
};

TEST(PluginRouting, EveryPairReachesItsHandlerAndOthersAreUnhandled) {
    const std::vector<RouteCase> cases = {
        {kCallerInterface, kSelectorStartup, nullptr, {"StartupPlugin"}},
        {kCallerInterface, kSelectorShutdown, nullptr, {"ShutdownPlugin"}},
        {kCallerInterface, kSelectorAbout, nullptr, {"About"}},
        {kCallerAccess, kSelectorReload, nullptr, {"ReloadPlugin"}},
        {kCallerAccess, kSelectorUnload, nullptr, {"UnloadPlugin"}},
        {kCallerCaches, kSelectorFlush, nullptr, {}},
        {kCallerNotifier, kSelectorNotify, kApplicationStartedNotifier, {"PostStartupPlugin", "Notify"}},
        {kCallerNotifier, kSelectorNotify, kApplicationShutdownNotifier, {"Notify"}},
        {kCallerMenu, kSelectorGoMenuItem, nullptr, {"GoMenuItem"}},
        {kCallerMenu, kSelectorUpdateMenuItem, nullptr, {"UpdateMenuItem"}},
        {kCallerTool, kSelectorEditOptions, nullptr, {"EditTool"}},
        {kCallerTool, kSelectorTrackCursor, nullptr, {"TrackToolCursor"}},
        {kCallerTool, kSelectorMouseDown, nullptr, {"ToolMouseDown"}},
        {kCallerTool, kSelectorMouseDrag, nullptr, {"ToolMouseDrag"}},
        {kCallerTool, kSelectorMouseUp, nullptr, {"ToolMouseUp"}},
        {kCallerTool, kSelectorSelect, nullptr, {"SelectTool"}},
        {kCallerTool, kSelectorDeselect, nullptr, {"DeselectTool"}},
        {kCallerAnnotation, kSelectorDraw, nullptr, {"Annotate"}},
    };
    // The 18 rows cover 17 caller and selector pairs, so a route added to the table without a row
    // here makes this check fail.
    EXPECT_EQ(Plugin::Routes().size(), cases.size() - 1);  // one row takes both notifications
    for (const RouteCase& c : cases) {
        Recorder plugin(MessageData{});
        // A record large enough for every kind of message.
        NotifierMessage message;
        // Null except in the two notification rows, which share caller and selector and differ
        // only in this type. The started notifier must reach PostStartupPlugin and then Notify,
        // the shutdown one Notify alone.
        message.type = c.notifierType;
        // The flush row expects kNoErr although no handler is recorded, which sets a routed pair
        // without a handler apart from an unknown pair, answered with kUnhandledMsgErr below.
        EXPECT_EQ(plugin.Message(c.caller, c.selector, &message), kNoErr) << c.caller << " / " << c.selector;
        EXPECT_EQ(plugin.reached, c.reached) << c.caller << " / " << c.selector;
    }

    Recorder plugin(MessageData{});
    InterfaceMessage message;
    // The three pairs are a known caller with an unknown selector, an unknown caller with a known
    // selector, and two known names that don't belong together. The last one fails if caller and
    // selector are looked up separately instead of as a pair.
    for (const auto& [caller, selector] : std::vector<std::pair<const char*, const char*>>{
             {kCallerAnnotation, "AI Erase"}, {"AI Other", kSelectorDraw}, {kCallerTool, kSelectorStartup}})
        EXPECT_EQ(plugin.Message(caller, selector, &message), kUnhandledMsgErr) << caller << " / " << selector;
    EXPECT_TRUE(plugin.reached.empty());
}

// A basic suite over a registry of the suites named; any pointer stands for a suite.
class Basic final : public BasicSuite {
public:
    // Every name is offered at version 1 with this object's address as the suite, so a test may
    // compare an acquired pointer with null but must not call through it.
    explicit Basic(const std::vector<const char*>& offered) {
        for (const char* name : offered) registry_.OfferSuite(name, 1, this);
    }
    std::vector<std::string> log;
    // Logged before the registry is asked, so a failed attempt shows up too. That is why the
    // missing Web Browser Suite has an "acquire" entry in the expected log.
    ErrCode AcquireSuite(const char* name, std::int32_t version, void** suite) override {
        log.push_back(std::string("acquire ") + name);
        return registry_.Acquire(name, version, suite);
    }
    ErrCode ReleaseSuite(const char* name, std::int32_t version) override {
        log.push_back(std::string("release ") + name);
        return registry_.Release(name, version);
    }

private:
    emu::SuiteRegistry registry_;
};

// Acquires the suites as the framework's startup does, without adding its notifier.
class Importer final : public Plugin {
public:
    explicit Importer(const MessageData& data) : Plugin(data) {}
    using Plugin::SetImportList;
    // Calls the inherited handler directly, without going through Message, and with no message
    // record: this path relies on the handler working without one.
    ErrCode Acquire() { return ReloadPlugin(nullptr); }
    ErrCode Release() { return UnloadPlugin(nullptr); }
};

TEST(PluginImports, ARequiredSuiteIsNeededAnOptionalOneMayBeMissing) {
    // Both pointers outlive the two blocks below, so what the first block's release leaves in art
    // is what the second block starts from.
    ArtSuite* art = nullptr;
    WebBrowserSuite* browser = nullptr;
    {
        // The framework's own suites come from the list when it names them.
        Basic basic({MenuSuite::kName, NotifierSuite::kName, BasicServicesSuite::kName, ArtSuite::kName});
        MessageData data;
        data.basic = &basic;
        Importer plugin(data);
        MenuSuite* menus = nullptr;
        // The list order fixes the acquire order: menus, art, browser, then the framework's own
        // suites that the list doesn't name. Menu Suite is named, so it is acquired once only.
        plugin.SetImportList({Import(&menus), Import(&art), ImportOptional(&browser)});
        EXPECT_EQ(plugin.Acquire(), kNoErr);
        // True although browser stayed null: a missing optional suite doesn't count against the
        // plug-in.
        EXPECT_TRUE(plugin.SuitesAcquired());
        EXPECT_NE(menus, nullptr);
        EXPECT_NE(art, nullptr);
        EXPECT_EQ(browser, nullptr);
        EXPECT_EQ(basic.log,
                  (std::vector<std::string>{"acquire Menu Suite", "acquire Art Suite", "acquire Web Browser Suite",
                                            "acquire Notifier Suite", "acquire Basic Services Suite"}));
        // Emptied so that the next comparison sees the releases alone.
        basic.log.clear();
        EXPECT_EQ(plugin.Release(), kNoErr);
        // Releasing also writes null back into the imported variable, so no pointer to a released
        // suite is left behind.
        EXPECT_EQ(art, nullptr);
        // Released in the reverse order; the missing optional suite is not released.
        EXPECT_EQ(basic.log, (std::vector<std::string>{"release Basic Services Suite", "release Notifier Suite",
                                                       "release Art Suite", "release Menu Suite"}));
    }
    {
        // The framework's own suites are all offered here and Art Suite is not, so the failure
        // below can only come from the required import.
        Basic basic({MenuSuite::kName, NotifierSuite::kName, BasicServicesSuite::kName});
        MessageData data;
        data.basic = &basic;
        Importer plugin(data);
        plugin.SetImportList({Import(&art)});
        EXPECT_EQ(plugin.Acquire(), kSuiteNotFoundErr);
        EXPECT_FALSE(plugin.SuitesAcquired());
        // Already null after the first block's release, so this shows that the failed import
        // stored nothing.
        EXPECT_EQ(art, nullptr);
    }
}

}  // namespace
