/*
 * Sends simulated clicks, drags, hovers and a close to a floating dialog and compares what its
 * trackers and notify procedures were told, in order. The track procedures installed here turn the
 * tracker handle into a line of text and add it to the shared log, where the item notifications
 * land too, so one vector comparison checks both content and sequence. These procedures capture
 * nothing: they reach the manager through DialogTest::current() and pass results out through the
 * log or through statics. The log keeps growing until a test clears it.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

namespace emu::testing {
namespace {

using Action = DialogAction;

// Action and state start at -1, so a getter that writes nothing shows up in the log as -1. A press
// at 4,9 with the command key reads "track 2 1 4,9 command": action, button state, point, then the
// held modifiers in the fixed order shift, command, alt.
std::string Describe(host::TrackerSuite& trackers, host::Tracker tracker) {
    auto action = static_cast<host::TrackAction>(-1);
    auto state = static_cast<host::TrackMouseState>(-1);
    host::PixelPoint point;
    trackers.GetAction(tracker, &action);
    trackers.GetMouseState(tracker, &state);
    trackers.GetPoint(tracker, &point);
    std::string text = "track " + std::to_string(action) + " " + std::to_string(state) + " " + std::to_string(point.h) +
                       "," + std::to_string(point.v);
    if (trackers.TestModifiers(tracker, host::kTrackShiftModifier)) text += " shift";
    if (trackers.TestModifiers(tracker, host::kTrackCommandModifier)) text += " command";
    if (trackers.TestModifiers(tracker, host::kTrackAltModifier)) text += " alt";
    return text;
}

// Logs what it is told, then answers the default tracking, as the plug-in's trackers do.
bool RecordingTrack(host::ItemHandle item, host::Tracker tracker) {
    DialogManager& m = DialogTest::current()->manager;
    // Logged before the default tracking runs, so whatever that tracking notifies comes after this
    // line in the log.
    Log().push_back(Describe(m.Trackers(), tracker));
    bool done = false;
    EXPECT_EQ(m.Items().DefaultTrack(item, tracker, &done), host::kNoErr);
    return done;
}

// Answers true at its first call without running the default tracking. That ends the tracking at
// the press, and later moves and the release do not reach it.
bool EndsAtPress(host::ItemHandle, host::Tracker tracker) {
    Log().push_back(Describe(DialogTest::current()->manager.Trackers(), tracker));
    return true;
}

class TrackerTest : public DialogTest {
protected:
    // The panel must exist before the zone is added to it. The rectangle reads top, left, bottom,
    // right, so the centre in the zone's own pixels is 8 / 2 = 4 across and 19 / 2 = 9 down, the
    // 4,9 that the click tests expect.
    TrackerTest() {
        panel = Floating("panel");
        zone = Add(panel, 17, host::kPicturePushButtonType, {79, 15, 98, 23});  // 8 wide, 19 high
        manager.Items().SetTrackProc(zone, RecordingTrack);
    }
    // Aims each action at the dialog named "panel", so the tests give only the item and the
    // points.
    host::ErrCode Do(Action action) { return manager.Perform(action.In("panel")); }

    host::DialogHandle panel = nullptr;
    host::ItemHandle zone = nullptr;
};

TEST_F(TrackerTest, AClickIsTrackedAtTheCentreThenReachesTheNotifyProcedure) {
    ASSERT_EQ(Do(Action::Click(17, host::kTrackCommandModifier)), host::kNoErr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"track 2 1 4,9 command", "track 3 0 4,9 command", "17 user 0"}));
}

TEST_F(TrackerTest, ModifierTestsNeedEveryKeyOfTheMask) {
    struct Case {
        std::uint32_t held;
        std::uint32_t mask;
        bool expected;
    };
    // A mask of 0 asks for no key and passes whatever is held, while shift alone does not meet a
    // mask of shift and alt.
    const Case cases[] = {
        {0, host::kTrackShiftModifier, false},
        {host::kTrackShiftModifier, host::kTrackShiftModifier, true},
        {host::kTrackShiftModifier | host::kTrackAltModifier, host::kTrackAltModifier, true},
        {host::kTrackShiftModifier, host::kTrackShiftModifier | host::kTrackAltModifier, false},
        {host::kTrackCommandModifier, host::kTrackShiftModifier, false},
        {host::kTrackCommandModifier, 0, true},
    };
    // The lambda captures nothing, so the mask goes in and the answer comes out through statics.
    static std::uint32_t mask = 0;
    static bool result = false;
    manager.Items().SetTrackProc(zone, [](host::ItemHandle, host::Tracker tracker) {
        result = DialogTest::current()->manager.Trackers().TestModifiers(tracker, mask);
        return false;
    });
    for (const Case& c : cases) {
        mask = c.mask;
        // Starting from the wrong answer makes the check fail if the tracker is never called.
        result = !c.expected;
        ASSERT_EQ(Do(Action::Click(17, c.held)), host::kNoErr);
        EXPECT_EQ(result, c.expected) << "held " << c.held << " mask " << c.mask;
    }
}

TEST_F(TrackerTest, ADragPressesMovesWithTheButtonHeldAndReleases) {
    ASSERT_EQ(Do(Action::Drag(17, {{1, 2}, {3, 4}, {5, 6}}, host::kTrackShiftModifier)), host::kNoErr);
    // The first point is the press, each later one a move, and the release comes at the last point
    // again: three points make four calls.
    EXPECT_EQ(Log(), (std::vector<std::string>{"track 2 1 1,2 shift", "track 4 1 3,4 shift", "track 4 1 5,6 shift",
                                               "track 3 0 5,6 shift", "17 user 0"}));
    Log().clear();
    // 40 lies beyond the zone's 8 pixels of width, yet the move and the release still go to the
    // item that was pressed.
    ASSERT_EQ(Do(Action::Drag(17, {{1, 2}, {40, 4}})), host::kNoErr);  // released outside: no click
    EXPECT_EQ(Log(), (std::vector<std::string>{"track 2 1 1,2", "track 4 1 40,4", "track 3 0 40,4"}));
}

// A drag told as it happens (press, moves, release) sends what one Drag along the same points
// sends, to the item pressed and in its pixels, for items, sliders and a tracker that ends at the
// press; moves or a release with nothing pressed are refused.
TEST_F(TrackerTest, ADragToldAsItHappensSendsWhatTheWholeDragSends) {
    const host::ItemHandle slider = Add(panel, 30, host::kSliderType, {106, 25, 113, 125});
    const struct {
        std::int32_t item;
        std::vector<host::PixelPoint> path;
        bool endsAtPress;
    } cases[] = {{17, {{1, 2}, {3, 4}, {5, 6}}, false},
                 {17, {{1, 2}, {40, 4}}, false},
                 {17, {{2, 2}}, false},
                 {30, {{0, 3}, {50, 3}, {150, 3}}, false},
                 {17, {{1, 1}, {2, 2}}, true}};
    for (const auto& c : cases) {
        // Set anew for each case, because the last one swaps in the tracker that ends at the
        // press.
        manager.Items().SetTrackProc(zone, c.endsAtPress ? EndsAtPress : RecordingTrack);
        // Both runs must start from the same value, or the slider could report different steps.
        ASSERT_EQ(manager.Items().SetFloatValue(slider, 0), host::kNoErr);
        Log().clear();
        ASSERT_EQ(Do(Action::Drag(c.item, c.path, host::kTrackAltModifier)), host::kNoErr);
        // A copy, as the log is cleared before the second run.
        const std::vector<std::string> whole = Log();
        ASSERT_EQ(manager.Items().SetFloatValue(slider, 0), host::kNoErr);
        Log().clear();
        ASSERT_EQ(Do(Action::Press(c.item, c.path.front(), host::kTrackAltModifier)), host::kNoErr);
        // The first point was the press, so the moves start at index 1. The path of one point
        // sends none and is released where it was pressed.
        for (std::size_t i = 1; i < c.path.size(); ++i)
            ASSERT_EQ(Do(Action::DragTo(c.path[i], host::kTrackAltModifier)), host::kNoErr);
        // In the last case the tracker has already ended at the press, and the release must still
        // be accepted.
        ASSERT_EQ(Do(Action::Release(c.path.back(), host::kTrackAltModifier)), host::kNoErr);
        EXPECT_EQ(Log(), whole) << "item " << c.item << ", " << c.path.size() << " points";
    }
    EXPECT_EQ(Do(Action::DragTo({1, 1})), host::kBadParameterErr);
    EXPECT_EQ(Do(Action::Release({1, 1})), host::kBadParameterErr);
}

TEST_F(TrackerTest, TheMaskChoosesWhatReachesTheTracker) {
    manager.Items().SetMask(zone, host::kTrackButtonDown);  // the release gets the default tracking
    ASSERT_EQ(Do(Action::Click(17)), host::kNoErr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"track 2 1 4,9", "17 user 0"}));

    Log().clear();
    ASSERT_EQ(Do(Action::Hover(17, {2, 2})), host::kNoErr);
    EXPECT_TRUE(Log().empty());
    manager.Items().SetMask(zone, 0x20046);  // press, release, drag and hover
    ASSERT_EQ(Do(Action::Hover(17, {2, 2})), host::kNoErr);
    EXPECT_EQ(Log(), std::vector<std::string>{"track 1 0 2,2"});
}

TEST_F(TrackerTest, ATrackerThatEndsTheTrackingSendsTheClickAtOnce) {
    manager.Items().SetTrackProc(zone, EndsAtPress);
    ASSERT_EQ(Do(Action::Drag(17, {{1, 1}, {2, 2}})), host::kNoErr);
    // The second point never reaches the tracker, and the click is notified although no release
    // was tracked.
    EXPECT_EQ(Log(), (std::vector<std::string>{"track 2 1 1,1", "17 user 0"}));
}

TEST_F(TrackerTest, ASliderFollowsTheDragAndCommitsAtTheRelease) {
    Add(panel, 30, host::kSliderType, {106, 25, 113, 125});  // 100 wide, 0 to 100
    ASSERT_EQ(Do(Action::Drag(30, {{0, 3}, {50, 3}, {150, 3}})), host::kNoErr);
    // The press at 0 reports nothing, 50 of 100 pixels gives 50, and 150 is held at the maximum of
    // 100. The release then sends the final value as a user change.
    EXPECT_EQ(Log(), (std::vector<std::string>{"30 intermediate 50", "30 intermediate 100", "30 user 100"}));
}

TEST_F(TrackerTest, TheDialogTracksAndHearsWhatHappensOutsideItsItems) {
    manager.Dialogs().SetTrackProc(panel, [](host::DialogHandle dialog, host::Tracker tracker) {
        DialogManager& m = DialogTest::current()->manager;
        Log().push_back(Describe(m.Trackers(), tracker));
        bool done = false;
        m.Dialogs().DefaultTrack(dialog, tracker, &done);
        return done;
    });
    manager.Dialogs().SetNotifyProc(panel, [](host::DialogHandle dialog, host::DialogNotifier notifier) {
        DialogManager& m = DialogTest::current()->manager;
        host::ItemHandle item = nullptr;
        // A notification of the dialog itself belongs to no item.
        EXPECT_EQ(m.Notifiers().GetItem(notifier, &item), host::kNotFoundErr);
        Log().push_back(std::string("dialog ") + ShortKind(m.Notifiers(), notifier));
        m.Dialogs().DefaultNotify(dialog, notifier);
    });
    ASSERT_EQ(Do(Action::ClickAt(kDialogBackground, {5, 6})), host::kNoErr);
    ASSERT_EQ(Do(Action::Close()), host::kNoErr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"track 2 1 5,6", "track 3 0 5,6", "dialog user", "dialog close"}));
    // Starts as true so that a call which writes nothing fails the check.
    bool visible = true;
    manager.Dialogs().IsVisible(panel, &visible);
    EXPECT_FALSE(visible);  // closing a floating dialog hides it
}

TEST_F(TrackerTest, TrackerHandlesLiveOnlyDuringTheCall) {
    static host::Tracker kept = nullptr;
    manager.Items().SetTrackProc(zone, [](host::ItemHandle, host::Tracker tracker) {
        kept = tracker;
        return false;
    });
    ASSERT_EQ(Do(Action::Click(17)), host::kNoErr);
    host::TrackAction action = host::kTrackNoAction;
    EXPECT_EQ(manager.Trackers().GetAction(kept, &action), host::kStaleHandleErr);
    // A mask of 0 passes for a live tracker whatever keys are held, so false here comes from the
    // stale handle.
    EXPECT_FALSE(manager.Trackers().TestModifiers(kept, 0));
}

}  // namespace
}  // namespace emu::testing
