// `snapshot view`: the document as the host's view shows it, the annotators' marks and the cursor
// over it, in the view's pixels; and the replay of each kind of mark.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

#include "PictureTestSupport.h"
#include "cli/Session.h"
#include "cli/Snapshot.h"
#include "dialogs/DialogFonts.h"
#include "dialogs/DialogPicture.h"
#include "support/SessionScript.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace zidede::testing::pictures;
using host::PixelPoint;
using host::PixelRect;
using host::RealPoint;
using Op = emu::AnnotationOp;

// The probe's cursors: 7 a magenta block of 8 by 6 CSS pixels with its hot spot at (2, 3); 8 a
// picture that cannot be read.
constexpr std::int32_t kBlockCursor = 7, kBrokenCursor = 8;
constexpr int kBlockWidth = 8, kBlockHeight = 6, kHotH = 2, kHotV = 3;

class SnapshotTest : public ::testing::Test {
protected:
    SnapshotTest() {
        fs::create_directories(plugins_ / "probe_a.resources" / "cursors");
        fs::copy_file(fs::path(ZIDEDE_TEST_PLUGINS_DIR) / "probe_a.so", plugins_ / "probe_a.so");
        zidede::testing::WriteBytes(plugins_ / "probe_a.resources" / "resources.json", R"({"cursors": {
            "7": {"file": "cursors/block.svg", "hotSpot": [2, 3]},
            "8": {"file": "cursors/broken.svg", "hotSpot": [0, 0]}},
            "pictures": {"1": "cursors/green.svg"}, "icons": {"1012": "cursors/yellow.svg"},
            "dialogs": {"100": {"width": 200, "height": 100}, "101": {"width": 120, "height": 90}},
            "menus": {"128": ["One", "-", "Three"]}})");
        // The probe's button picture: a green square filling the button's face; the swatch's icon,
        // a yellow block.
        zidede::testing::WriteBytes(plugins_ / "probe_a.resources" / "cursors" / "green.svg",
                                    R"(<svg xmlns="http://www.w3.org/2000/svg" width="14" height="14">)"
                                    R"(<path d="M0 0 H14 V14 H0 Z" fill="#00c000"/></svg>)");
        zidede::testing::WriteBytes(plugins_ / "probe_a.resources" / "cursors" / "yellow.svg",
                                    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">)"
                                    R"(<path d="M0 0 H4 V4 H0 Z" fill="#ffff00"/></svg>)");
        zidede::testing::WriteBytes(plugins_ / "probe_a.resources" / "cursors" / "block.svg",
                                    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6" viewBox="0 0 8 6">)"
                                    R"(<path d="M0 0 H8 V6 H0 Z" fill="#ff00ff"/></svg>)");
        zidede::testing::WriteBytes(plugins_ / "probe_a.resources" / "cursors" / "broken.svg", "<svg");
        options_.pluginsDir = plugins_;
        options_.preferencesFile = folder_ / "preferences.json";
        options_.errors = &errors_;
    }

    // A launched session whose probe sets `cursor` at each cursor move (none for 0) and marks.
    std::unique_ptr<emu::Session> Launch(std::int32_t cursor = kBlockCursor) {
        auto session = std::make_unique<emu::Session>(options_);
        session->Launch();
        if (cursor != 0) session->Core().Preferences().PutInteger("ProbeA", "Cursor", cursor);
        session->Core().Preferences().PutBoolean("ProbeA", "Marks", true);
        return session;
    }
    // Runs a script in the session; the error line, empty when it ran through.
    std::string Run(emu::Session& session, const std::string& script) {
        return zidede::testing::RunScript(session, script, folder_);
    }

    static host::ViewSuite& Views(emu::Session& session) { return *session.Core().Suites().Find<host::ViewSuite>(); }
    static host::ViewHandle FirstView(emu::Session& session) {
        host::ViewHandle view = nullptr;
        EXPECT_EQ(Views(session).GetFirstView(&view), host::kNoErr);
        return view;
    }
    // The view pixel of a document point, by the host's own conversion.
    static PixelPoint Pixel(emu::Session& session, RealPoint point) {
        PixelPoint pixel;
        EXPECT_EQ(Views(session).ArtworkPointToViewPoint(FirstView(session), point, &pixel), host::kNoErr);
        return pixel;
    }

    zidede::testing::TempFolder temp_{"snapshot"};
    fs::path folder_ = temp_.path();
    fs::path plugins_ = folder_ / "plugins";
    std::ostringstream errors_;
    emu::HostOptions options_;
};

TEST_F(SnapshotTest, TheViewShowsTheDocumentTheMarksAndTheCursor) {
    auto session = Launch();
    ASSERT_EQ(Run(*session,
                  "draw line 100 400 300 400\n"
                  "tool select \"ProbeA Tool\"\n"
                  "mouse move 250 200\n"
                  "snapshot view view.png\n"),
              "");
    const Picture picture = Picture::Read(folder_ / "view.png");
    ASSERT_TRUE(picture.Loaded());
    PixelRect bounds;
    ASSERT_EQ(Views(*session).GetViewBounds(FirstView(*session), &bounds), host::kNoErr);
    EXPECT_EQ(picture.Width(), bounds.right);
    EXPECT_EQ(picture.Height(), bounds.bottom);

    // The document: the path inked where the view puts it, the page white about it, the
    // pasteboard beyond the page's left edge.
    const PixelPoint onPath = Pixel(*session, {200, 400});
    EXPECT_PRED2(Close, picture.At(onPath), kBlack);
    EXPECT_PRED2(Close, picture.At(onPath.h, onPath.v - 3), kWhite);
    const PixelPoint pageCorner = Pixel(*session, {0, 842});
    const int gray = int(std::lround(emu::kPasteboardGray * 255));
    EXPECT_PRED2(Exactly, picture.At(pageCorner.h - 2, onPath.v), (Rgb{gray, gray, gray}));
    EXPECT_PRED2(Close, picture.At(pageCorner.h + 2, onPath.v), kWhite);

    // The probe's filled rectangle, in the colour set before it, covers its pixels.
    const auto& ops = session->Core().Annotations();
    const auto rect =
        std::find_if(ops.begin(), ops.end(), [](const Op& op) { return op.kind == Op::Kind::FilledRect; });
    ASSERT_NE(rect, ops.end());
    ASSERT_EQ(std::prev(rect)->kind, Op::Kind::Colour);
    const Rgb markColour = Eight(std::prev(rect)->colour);
    const PixelRect mark = rect->rect;
    EXPECT_PRED2(Exactly, picture.At(mark.left, mark.top), markColour);
    EXPECT_PRED2(Exactly, picture.At(mark.right - 1, mark.bottom - 1), markColour);
    EXPECT_FALSE(Close(picture.At(mark.right, mark.bottom), markColour));

    // The cursor's block, its hot spot on the mouse's pixel, and nothing of it beyond.
    const PixelPoint mouse = Pixel(*session, {250, 200});
    const int left = mouse.h - kHotH, top = mouse.v - kHotV;
    for (const PixelPoint inside :
         {mouse, PixelPoint{left, top}, PixelPoint{left + kBlockWidth - 1, top + kBlockHeight - 1}})
        EXPECT_PRED2(Exactly, picture.At(inside), kMagenta) << inside.h << ", " << inside.v;
    for (const PixelPoint outside : {PixelPoint{left - 1, mouse.v}, PixelPoint{left + kBlockWidth, mouse.v},
                                     PixelPoint{mouse.h, top - 1}, PixelPoint{mouse.h, top + kBlockHeight}})
        EXPECT_PRED2(Close, picture.At(outside), kWhite) << outside.h << ", " << outside.v;
}

// The picture follows the view's zoom: the host's own mapping, whatever it is.
TEST_F(SnapshotTest, TheViewsZoomMapsTheDocument) {
    auto session = Launch(0);
    ASSERT_EQ(Run(*session, "draw line 100 400 300 400"), "");
    for (const float zoom : {0.5f, 1.0f, 2.0f, 5.0f}) {
        SCOPED_TRACE(zoom);
        ASSERT_EQ(Views(*session).SetViewZoom(FirstView(*session), zoom), host::kNoErr);
        ASSERT_EQ(Run(*session, "snapshot view zoomed.png"), "");
        const Picture picture = Picture::Read(folder_ / "zoomed.png");
        ASSERT_TRUE(picture.Loaded());
        const PixelPoint onPath = Pixel(*session, {200, 400});
        const int clear = int(std::ceil(zoom)) + 2;  // beyond the stroke's half width
        if (zoom >= 1) {
            EXPECT_PRED2(Close, picture.At(onPath), kBlack);
        }
        EXPECT_LT(picture.At(onPath).red, 200);  // half a pixel wide at zoom 0.5, it still shows
        EXPECT_PRED2(Exactly, picture.At(onPath.h, onPath.v - clear), kWhite);
        EXPECT_PRED2(Exactly, picture.At(onPath.h, onPath.v + clear), kWhite);
        // Where the path ends.
        const PixelPoint beyond = Pixel(*session, {300, 400});
        EXPECT_PRED2(Exactly, picture.At(beyond.h + clear, beyond.v), kWhite);
    }
}

TEST_F(SnapshotTest, ACursorWhosePictureCannotBeReadIsLeftOut) {
    auto session = Launch(kBrokenCursor);
    ASSERT_EQ(Run(*session, "tool select \"ProbeA Tool\"\nmouse move 250 200\nsnapshot view view.png"), "");
    ASSERT_EQ(session->Core().CurrentCursor().id, kBrokenCursor);
    const Picture picture = Picture::Read(folder_ / "view.png");
    ASSERT_TRUE(picture.Loaded());
    EXPECT_PRED2(Close, picture.At(Pixel(*session, {250, 200})), kWhite);
    const auto& warnings = session->Core().Recorded().warnings;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("test.script:3: warning: the cursor's picture ", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("broken.svg"), std::string::npos) << warnings[0];
}

// No cursor before the first mouse event, even when one is set.
TEST_F(SnapshotTest, NoMouseEventNoCursor) {
    auto session = Launch();
    auto* services = session->Core().Suites().Find<host::BasicServicesSuite>();
    ASSERT_NE(services, nullptr);
    ASSERT_EQ(services->SetCursor(emu::Host::Ref(session->Core().Plugins()[0].get()), kBlockCursor), host::kNoErr);
    ASSERT_EQ(Run(*session, "snapshot view view.png"), "");
    const Picture picture = Picture::Read(folder_ / "view.png");
    ASSERT_TRUE(picture.Loaded());
    int magenta = 0;
    for (int row = 0; row < picture.Height(); ++row)
        for (int column = 0; column < picture.Width(); ++column) magenta += Close(picture.At(column, row), kMagenta);
    EXPECT_EQ(magenta, 0);
}

TEST_F(SnapshotTest, AViewThatCannotBeWrittenFailsTheLine) {
    auto session = Launch();
    const std::string error = Run(*session, "snapshot view missing/view.png");
    EXPECT_EQ(error.rfind("1: ", 0), 0u) << error;
    EXPECT_NE(error.find((folder_ / "missing").string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

// The dialogs' standard colours, 8 bits a channel.
Rgb Standard(std::int32_t colour) {
    host::RGBColour16 rgb;
    EXPECT_TRUE(emu::StandardColourRGB(colour, &rgb));
    return Eight(rgb);
}
// What the standard colour becomes over a disabled item: kDisabledWash of the way to the background.
Rgb Greyed(std::int32_t colour) {
    const Rgb from = Standard(colour), to = Standard(host::kBackgroundColour);
    const auto mix = [](int a, int b) { return int(std::lround(a + (b - a) * emu::kDisabledWash)); };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}
// How many pixels inside `box` are darker than mid-grey: the ink of a text.
int DarkPixels(const Picture& picture, PixelRect box) {
    int dark = 0;
    for (int row = box.top; row < box.bottom; ++row)
        for (int column = box.left; column < box.right; ++column) dark += picture.At(column, row).green < 128;
    return dark;
}
PixelRect Inside(PixelRect r) { return {r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}; }

// The probe's panel (ProbePlugin.cpp): each item's state shows where a person would see it.
TEST_F(SnapshotTest, ThePanelIsPicturedAsAPersonSeesIt) {
    auto session = Launch(0);
    ASSERT_EQ(Run(*session, "snapshot panel panel.png"), "");
    const Picture picture = Picture::Read(folder_ / "panel.png");
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.Width(), 120);  // its window's size
    EXPECT_EQ(picture.Height(), 90);
    EXPECT_TRUE(session->Core().Recorded().warnings.empty());
    const Rgb background = Standard(host::kBackgroundColour);
    EXPECT_PRED2(Exactly, picture.At(2, 2), background);

    // Picture button 13 is on: sunken, its green face inverted; 14 is off: raised, green.
    const Rgb green{0, 192, 0}, inverted{255, 63, 255};
    EXPECT_PRED2(Exactly, picture.At(85, 5), Standard(host::kShadowColour));
    EXPECT_PRED2(Exactly, picture.At(100, 20), Standard(host::kLightColour));
    EXPECT_PRED2(Exactly, picture.At(90, 10), inverted);
    EXPECT_PRED2(Exactly, picture.At(102, 5), Standard(host::kLightColour));
    EXPECT_PRED2(Exactly, picture.At(117, 20), Standard(host::kShadowColour));
    EXPECT_PRED2(Exactly, picture.At(107, 10), green);

    // The swatch's fill in its colour, its icon from the plug-in's resources over it.
    EXPECT_PRED2(Exactly, picture.At(86, 26), (Rgb{0, 30000 >> kChannelShift, 50000 >> kChannelShift}));
    EXPECT_PRED2(Exactly, picture.At(105, 27), (Rgb{255, 255, 0}));
    EXPECT_PRED2(Exactly, picture.At(108, 30), (Rgb{255, 255, 0}));
    EXPECT_PRED2(Exactly, picture.At(109, 31), (Rgb{0, 30000 >> kChannelShift, 50000 >> kChannelShift}));

    // Both check boxes are on: the enabled one's mark black, the disabled one's greyed.
    EXPECT_PRED2(Exactly, picture.At(90, 65), kBlack);
    EXPECT_PRED2(Exactly, picture.At(90, 50), Greyed(host::kDisabledColour));
    EXPECT_PRED2(Exactly, picture.At(85, 45), Greyed(host::kDisabledColour));  // its box's frame

    // The hidden red swatch is not there.
    for (const PixelPoint pixel : {PixelPoint{86, 77}, PixelPoint{100, 82}, PixelPoint{117, 87}})
        EXPECT_PRED2(Exactly, picture.At(pixel), background) << pixel.h << ", " << pixel.v;

    // The number field shows its text, "0 pt", inked on white; the button's face is plain.
    const PixelRect field{5, 5, 25, 80};
    EXPECT_PRED2(Exactly, picture.At(field.left, field.top), Standard(host::kShadowColour));
    EXPECT_PRED2(Exactly, picture.At(field.right - 5, field.top + 5), kWhite);
    EXPECT_GT(DarkPixels(picture, Inside(field)), 10);
    const PixelRect button{30, 5, 50, 80};
    EXPECT_EQ(DarkPixels(picture, Inside(button)), 0);  // no text
    EXPECT_PRED2(Exactly, picture.At(40, 40), Standard(host::kButtonUpColour));
}

// What is typed shows in the next picture.
TEST_F(SnapshotTest, ThePanelsPictureFollowsItsState) {
    auto session = Launch(0);
    ASSERT_EQ(Run(*session, "snapshot panel before.png\npanel text 10 \"88.8888\"\nsnapshot panel after.png"), "");
    const PixelRect field = Inside({5, 5, 25, 80});
    const int before = DarkPixels(Picture::Read(folder_ / "before.png"), field);
    const int after = DarkPixels(Picture::Read(folder_ / "after.png"), field);
    EXPECT_GT(after, 2 * before) << before << " then " << after;
}

// `snapshot dialog` lines run between the dialog lines: each is a picture of the dialog in front
// at that moment, and the dialog goes on.
TEST_F(SnapshotTest, TheModalDialogInFrontIsPicturedBetweenItsLines) {
    auto session = Launch(0);
    ASSERT_EQ(Run(*session,
                  "tool select \"ProbeA Tool\"\n"
                  "tool options\n"
                  "snapshot dialog before.png\n"
                  "dialog text 3 \"Hello\"\n"
                  "snapshot dialog after.png\n"
                  "dialog click 1\n"),
              "");
    std::int32_t ended = 0;
    ASSERT_EQ(session->Core().Preferences().GetInteger("ProbeA", "OptionsEndedWith", &ended), host::kNoErr);
    EXPECT_EQ(ended, host::kDialogOkItem);
    const Picture before = Picture::Read(folder_ / "before.png"), after = Picture::Read(folder_ / "after.png");
    ASSERT_TRUE(before.Loaded());
    ASSERT_TRUE(after.Loaded());
    EXPECT_EQ(after.Width(), 200);
    EXPECT_EQ(after.Height(), 100);
    const PixelRect field = Inside({20, 20, 40, 180}), ok = Inside({70, 110, 90, 170});
    EXPECT_EQ(DarkPixels(before, field), 0);
    EXPECT_GT(DarkPixels(after, field), 20);
    EXPECT_GT(DarkPixels(after, ok), 10);  // "OK"
    EXPECT_PRED2(Exactly, after.At(112, 72), Standard(host::kButtonUpColour));
}

TEST_F(SnapshotTest, PicturesThatCannotBeTakenFailTheirLine) {
    const struct {
        std::string script;
        std::string error;  // its start
    } cases[] = {
        {"snapshot dialog shot.png", "1: no command before this line opened a modal dialog"},
        {"smart-guides on\nsnapshot dialog shot.png", "2: no modal dialog was open for this line"},
        {"snapshot panel missing/shot.png", "1: cannot write in " + (folder_ / "missing").string()},
        {"tool select \"ProbeA Tool\"\ntool options\nsnapshot dialog missing/shot.png\ndialog click 1",
         "2: modal dialog \"ProbeA Options\": line 3: cannot write in " + (folder_ / "missing").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto session = Launch(0);
        const std::string error = Run(*session, c.script);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_FALSE(fs::exists(folder_ / "shot.png"));
        EXPECT_FALSE(fs::exists(folder_ / "missing"));
    }
    fs::remove(plugins_ / "probe_a.so");
    auto session = Launch(0);
    EXPECT_EQ(Run(*session, "snapshot panel shot.png"), "1: there is no panel");
}

TEST_F(SnapshotTest, AHiddenPanelIsPicturedWithAWarning) {
    auto session = Launch(0);
    emu::DialogManager& dialogs = session->Core().Dialogs();
    ASSERT_EQ(dialogs.Dialogs().Show(dialogs.FindDialog("ProbeA Panel"), false), host::kNoErr);
    ASSERT_EQ(Run(*session, "snapshot panel panel.png"), "");
    EXPECT_TRUE(Picture::Read(folder_ / "panel.png").Loaded());
    EXPECT_EQ(session->Core().Recorded().warnings,
              std::vector<std::string>{"test.script:1: warning: the panel is hidden: pictured as it would show"});
}

// Texts are drawn in the faces and sizes the plug-in's measures use: for every dialog font, the
// width the item suite measures is that of the style the picture draws with.
TEST_F(SnapshotTest, DialogTextsAreDrawnInTheFontsTheyAreMeasuredIn) {
    auto session = Launch(0);
    emu::DialogManager& dialogs = session->Core().Dialogs();
    host::ItemHandle item = nullptr;
    ASSERT_EQ(dialogs.Dialogs().GetItem(dialogs.FindDialog("ProbeA Panel"), 10, &item), host::kNoErr);
    const char* text = "Wide text, 0123 mm";
    for (std::int32_t font = host::kDefaultFont; font <= host::kSmallPaletteFont; ++font) {
        SCOPED_TRACE(font);
        ASSERT_EQ(dialogs.Items().SetFont(item, static_cast<host::DialogFont>(font)), host::kNoErr);
        std::int32_t measured = 0;
        ASSERT_EQ(dialogs.Items().MeasureText(item, text, &measured), host::kNoErr);
        const emu::TextStyle style = emu::DialogFontStyle(session->Core().Fonts(), font);
        ASSERT_GE(style.font, 0);  // a pinned DejaVu face
        const emu::TextSpan span{text, style};
        EXPECT_EQ(measured, std::lround(session->Core().Layout().Measure({&span, 1}).width));
    }
}

// The labels tool's own panel: the buttons of the selected shape and arrowhead are sunken, the
// others raised, and every picture and icon it draws is among its resources.
TEST_F(SnapshotTest, TheModulesPanelShowsItsSelectedButtons) {
    options_.pluginsDir = ZIDEDE_PLUGINS_DIR;
    auto session = Launch(0);
    ASSERT_EQ(Run(*session, "tool select \"Zidede Tool\"\nsnapshot panel panel.png"), "");
    EXPECT_TRUE(session->Core().Recorded().warnings.empty())
        << testing::PrintToString(session->Core().Recorded().warnings);
    const Picture picture = Picture::Read(folder_ / "panel.png");
    ASSERT_TRUE(picture.Loaded());
    emu::DialogManager& dialogs = session->Core().Dialogs();
    const host::DialogHandle handle = dialogs.FindDialog("Rededozuru");
    const auto panel = dialogs.Inspect(handle);
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(picture.Width(), panel->bounds.right - panel->bounds.left);
    EXPECT_EQ(picture.Height(), panel->bounds.bottom - panel->bounds.top);
    int sunken = 0, raised = 0;
    for (const emu::DrawRecord& record : dialogs.Render(handle)) {
        if (record.op != emu::DrawOp::SunkenRect && record.op != emu::DrawOp::RaisedRect) continue;
        const auto item = std::find_if(panel->items.begin(), panel->items.end(),
                                       [&](const emu::ItemState& i) { return i.number == record.item; });
        ASSERT_NE(item, panel->items.end());
        SCOPED_TRACE(item->number);
        ASSERT_TRUE(item->enabled);
        const bool on = record.op == emu::DrawOp::SunkenRect;
        EXPECT_EQ(on, item->value != 0);
        EXPECT_PRED2(Exactly, picture.At(record.rect.left, record.rect.top),
                     Standard(on ? host::kShadowColour : host::kLightColour));
        ++(on ? sunken : raised);
    }
    EXPECT_GE(sunken, 2);  // a shape and an arrowhead
    EXPECT_GE(raised, 6);
}

// Each kind of mark, replayed on a white picture of 40 by 40 pixels.
struct MarkCase {
    const char* name;
    std::vector<Op> ops;
    std::vector<std::pair<PixelPoint, Rgb>> expected;  // pixels and the colour each shows
};

void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

Op Colour(Rgb c) {
    Op op(Op::Kind::Colour);
    op.colour = {std::uint16_t(c.red * 257), std::uint16_t(c.green * 257), std::uint16_t(c.blue * 257)};
    return op;
}
Op Width(float width) {
    Op op(Op::Kind::LineWidth);
    op.width = width;
    return op;
}
Op Points(Op::Kind kind, std::vector<PixelPoint> points) {
    Op op(kind);
    op.points = std::move(points);
    return op;
}
Op Rect(Op::Kind kind, PixelRect rect) {
    Op op(kind);
    op.rect = rect;
    return op;
}
// As far as the view suite's pixels go.
constexpr std::int32_t kFar = 1 << 30;
// An arch from (-kFar, kFar) to (kFar, kFar) whose top, its midpoint, is (0, 20): nearly straight
// across the picture.
constexpr std::int32_t kFarEnd = kFar - 2, kFarControl = (2 * (kFar - 2) - 8 * 20) / 6;
const std::vector<PixelPoint> kFarArch{
    {-kFarEnd, kFarEnd}, {-kFarEnd, -kFarControl}, {kFarEnd, -kFarControl}, {kFarEnd, kFarEnd}};
// An arch from (5, 30) to (25, 30) whose top, (15, 21), is its midpoint.
const std::vector<PixelPoint> kArch{{5, 30}, {5, 18}, {25, 18}, {25, 30}};

const MarkCase kMarkCases[] = {
    {"a line covers its end pixels, one pixel wide",
     {Colour(kRed), Points(Op::Kind::Line, {{5, 10}, {15, 10}})},
     {{{5, 10}, kRed},
      {{10, 10}, kRed},
      {{15, 10}, kRed},
      {{4, 10}, kWhite},
      {{16, 10}, kWhite},
      {{10, 9}, kWhite},
      {{10, 11}, kWhite}}},
    {"marks start black", {Points(Op::Kind::Line, {{5, 10}, {15, 10}})}, {{{10, 10}, kBlack}}},
    {"a line width widens about the pixels' centres",
     {Width(3), Points(Op::Kind::Line, {{5, 10}, {15, 10}})},
     {{{10, 9}, kBlack}, {{10, 11}, kBlack}, {{10, 8}, kWhite}, {{10, 12}, kWhite}}},
    {"a width of 0 is one pixel",
     {Width(3), Width(0), Points(Op::Kind::Line, {{5, 10}, {15, 10}})},
     {{{10, 10}, kBlack}, {{10, 9}, kWhite}, {{10, 11}, kWhite}}},
    {"a filled rectangle covers top and left, not bottom and right",
     {Colour(kBlue), Rect(Op::Kind::FilledRect, {5, 6, 9, 12})},
     {{{6, 5}, kBlue}, {{11, 8}, kBlue}, {{12, 8}, kWhite}, {{11, 9}, kWhite}, {{5, 5}, kWhite}, {{6, 4}, kWhite}}},
    {"a frame lies inside its rectangle",
     {Rect(Op::Kind::Rect, {5, 6, 15, 20})},
     {{{6, 5}, kBlack},
      {{19, 14}, kBlack},
      {{12, 5}, kBlack},
      {{12, 10}, kWhite},
      {{5, 5}, kWhite},
      {{20, 14}, kWhite}}},
    {"a frame too small for its width is filled",
     {Width(3), Rect(Op::Kind::Rect, {5, 5, 9, 9})},
     {{{7, 7}, kBlack}, {{9, 9}, kWhite}}},
    {"curves run through their points",
     {Points(Op::Kind::Beziers, kArch)},
     {{{5, 30}, kBlack}, {{25, 30}, kBlack}, {{15, 21}, kBlack}, {{15, 26}, kWhite}, {{15, 19}, kWhite}}},
    {"filled curves fill what they close",
     {Colour(kBlue), Points(Op::Kind::FilledBeziers, kArch)},
     {{{15, 26}, kBlue}, {{15, 19}, kWhite}, {{3, 30}, kWhite}}},
    {"a colour holds until the next",
     {Colour(kRed), Rect(Op::Kind::FilledRect, {0, 0, 5, 5}), Colour(kBlue), Rect(Op::Kind::FilledRect, {0, 5, 5, 10})},
     {{{2, 2}, kRed}, {{7, 2}, kBlue}}},
    {"marks far outside the view are drawn as far as they show",
     {Colour(kBlue), Rect(Op::Kind::FilledRect, {-kFar, -kFar, 20, kFar}),
      Points(Op::Kind::Line, {{-kFar, 30}, {kFar, 30}})},
     {{{0, 0}, kBlue}, {{39, 19}, kBlue}, {{20, 30}, kBlue}, {{20, 25}, kWhite}}},
    {"curves reaching far outside the view are drawn as far as they show",
     {Colour(kBlue),
      Points(Op::Kind::FilledBeziers,
             {{-kFar, -kFar}, {-kFar, -kFar}, {kFar, -kFar}, {kFar, -kFar}, {kFar, -kFar}, {0, kFar}, {0, kFar}}),
      Colour(kBlack), Points(Op::Kind::Beziers, kFarArch)},
     {{{0, 20}, kBlack}, {{39, 20}, kBlack}, {{20, 18}, kBlue}, {{20, 22}, kBlue}, {{39, 39}, kBlue}}},
    {"what cannot be drawn is skipped",
     {Points(Op::Kind::Line, {{5, 10}}), Points(Op::Kind::Beziers, {}), Rect(Op::Kind::FilledRect, {9, 9, 5, 5}),
      Rect(Op::Kind::Rect, {5, 5, 5, 20}), Colour(kBlue), Rect(Op::Kind::FilledRect, {30, 30, 35, 35})},
     {{{5, 10}, kWhite}, {{7, 7}, kWhite}, {{10, 5}, kWhite}, {{32, 32}, kBlue}}},
};

class Marks : public ::testing::Test {
protected:
    Marks() : layout_(fonts_) {}
    emu::FontCatalogue fonts_;
    emu::TextLayout layout_;
};
class MarkTest : public Marks, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkTest, MarksAreDrawnInViewPixels) {
    const MarkCase& c = GetParam();
    SCOPED_TRACE(c.name);
    const Picture picture = Picture::White(40, 40);
    cairo_t* cr = cairo_create(picture.Surface());
    emu::DrawAnnotationOps(c.ops, layout_, cr);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    for (const auto& [pixel, colour] : c.expected)
        EXPECT_PRED2(Close, picture.At(pixel), colour) << pixel.h << ", " << pixel.v;
}

INSTANTIATE_TEST_SUITE_P(Kinds, MarkTest, ::testing::ValuesIn(kMarkCases),
                         [](const ::testing::TestParamInfo<MarkCase>& param) {
                             return "Case" + std::to_string(param.index);
                         });

TEST_F(Marks, ATextIsDrawnInItsBoxOnly) {
    const Picture picture = Picture::White(60, 40);
    cairo_t* cr = cairo_create(picture.Surface());
    const PixelRect box{5, 4, 30, 24};
    Op text = Rect(Op::Kind::Text, box);
    text.text = "WWWWW";  // wider than the box
    emu::DrawAnnotationOps({Op(Op::Kind::Font), Colour(kRed), text}, layout_, cr);
    cairo_destroy(cr);
    int inside = 0, outside = 0;
    for (int row = 0; row < picture.Height(); ++row)
        for (int column = 0; column < picture.Width(); ++column) {
            const bool in = column >= box.left && column < box.right && row >= box.top && row < box.bottom;
            const bool inked = !Near(picture.At(column, row), kWhite, 0);
            (in ? inside : outside) += inked;
        }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

}  // namespace
