// `snapshot view`: the document as the host's view shows it, the annotators' marks and the cursor
// over it, in the view's pixels; and the replay of each kind of mark.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

#include "cli/Session.h"
#include "cli/Snapshot.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using host::PixelPoint;
using host::PixelRect;
using host::RealPoint;
using Op = emu::AnnotationOp;

struct Rgb {
    int red = 0, green = 0, blue = 0;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.red << ", " << c.green << ", " << c.blue << ")";
}
// Within `tolerance` on each channel.
bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}
// The colour itself, or the edge of a shape that covers nearly all of the pixel.
constexpr int kCloseTolerance = 40;
bool Close(const Rgb& a, const Rgb& b) { return Near(a, b, kCloseTolerance); }
// The colour itself, to rounding.
bool Exactly(const Rgb& a, const Rgb& b) { return Near(a, b, 1); }
constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kMagenta{255, 0, 255};
constexpr int kChannelShift = 8;  // 16-bit colour channels to 8
Rgb Eight(const host::RGBColour16& c) {
    return {c.red >> kChannelShift, c.green >> kChannelShift, c.blue >> kChannelShift};
}

// An RGB image surface, read from a PNG or drawn on; pixels by column and row.
class Picture {
public:
    explicit Picture(cairo_surface_t* surface) : surface_(surface, cairo_surface_destroy) {}
    static Picture Read(const fs::path& file) { return Picture(cairo_image_surface_create_from_png(file.c_str())); }
    static Picture White(int width, int height) {
        Picture picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
        cairo_t* cr = cairo_create(picture.Surface());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        return picture;
    }

    cairo_surface_t* Surface() const { return surface_.get(); }
    bool Loaded() const { return cairo_surface_status(Surface()) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(Surface()); }
    int Height() const { return cairo_image_surface_get_height(Surface()); }
    Rgb At(int column, int row) const {
        if (column < 0 || row < 0 || column >= Width() || row >= Height()) return {-1000, -1000, -1000};
        cairo_surface_flush(Surface());
        const unsigned char* data = cairo_image_surface_get_data(Surface());
        std::uint32_t value = 0;
        std::memcpy(&value, data + row * cairo_image_surface_get_stride(Surface()) + column * 4, sizeof value);
        return {int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)};
    }
    Rgb At(PixelPoint p) const { return At(p.h, p.v); }

private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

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
            "8": {"file": "cursors/broken.svg", "hotSpot": [0, 0]}}})");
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
        std::vector<emu::ScriptLine> lines;
        emu::ScriptError error;
        if (!emu::SplitScript(script, &lines, &error) || !session.Run(lines, folder_, &error))
            return std::to_string(error.line) + ": " + error.message;
        return "";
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
    EXPECT_EQ(warnings[0].rfind("line 3: the cursor's picture ", 0), 0u) << warnings[0];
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

// The panel and dialogs have no picture in this host: a warning, and nothing written.
TEST_F(SnapshotTest, PanelAndDialogSnapshotsOnlyWarn) {
    for (const char* what : {"panel", "dialog"}) {
        SCOPED_TRACE(what);
        auto session = Launch();
        ASSERT_EQ(Run(*session, std::string("snapshot ") + what + " shot.png"), "");
        EXPECT_EQ(session->Core().Recorded().warnings,
                  std::vector<std::string>{"line 1: snapshot not available without a display"});
        EXPECT_FALSE(fs::exists(folder_ / "shot.png"));
    }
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
