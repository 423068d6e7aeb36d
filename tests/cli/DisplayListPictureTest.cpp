// The replay of display lists with cairo: each kind of record in the list's pixels, texts in the
// dialog fonts at the widths they measure, the plug-in's pictures and icons from SVG resources.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "PictureTestSupport.h"
#include "dialogs/DialogFonts.h"
#include "dialogs/DisplayListPicture.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace zidede::testing::pictures;
using emu::DrawOp;
using emu::DrawRecord;
using host::PixelPoint;
using host::PixelRect;

constexpr int kSide = 40;
constexpr PixelRect kWhole{0, 0, kSide, kSide};
// `kShadow` and `kLight` are the greys expected on sunken and raised edges; `kCyan` is what
// inverting `kRed` must show.
constexpr Rgb kShadow{0x88, 0x88, 0x88}, kLight{0xEE, 0xEE, 0xEE}, kCyan{0, 255, 255}, kGreen{0, 192, 0};

// Widens 8 bits a channel to 16. The factor 257 repeats the byte, so 0x88 becomes 0x8888 and 255
// becomes 65535, the full range.
host::RGBColour16 Sixteen(Rgb c) {
    return {std::uint16_t(c.red * 257), std::uint16_t(c.green * 257), std::uint16_t(c.blue * 257)};
}
// Builds a record placed by a rectangle. Its clip defaults to the whole kSide picture, so a test
// on a larger picture must set a wider one.
DrawRecord Shape(DrawOp op, PixelRect rect, Rgb colour = kBlack, PixelRect clip = kWhole) {
    DrawRecord record;
    record.op = op;
    record.rect = rect;
    record.colour = Sixteen(colour);
    record.clip = clip;
    return record;
}
// Builds a record placed by points and leaves its rectangle empty.
DrawRecord Points(DrawOp op, std::vector<PixelPoint> points, Rgb colour = kBlack) {
    DrawRecord record = Shape(op, {}, colour);
    record.points = std::move(points);
    return record;
}

// Each kind of record, replayed on a white picture of kSide by kSide pixels.
struct RecordCase {
    const char* name;
    std::vector<DrawRecord> records;
    std::vector<std::pair<PixelPoint, Rgb>> expected;  // pixels and the colour each shows
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `RecordCase`. Failures then show the case's name instead of its bytes.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

// Fits in 32 bits, but the distance from -kFar to kFar is 2^31, which does not: such a rectangle's
// width overflows if it is taken in 32-bit arithmetic.
constexpr std::int32_t kFar = 1 << 30;

// Rectangles are written top, left, bottom, right, but points are column, row. The first case, {5,
// 6, 9, 12}, thus covers rows 5 to 8 and columns 6 to 11, and its pixel {11, 8} is the last one
// inside. Pixels are picked at edges and just beyond them; those not listed go unchecked. In the
// last case the blue rectangle comes after the records that draw nothing, to show that the replay
// carries on past them.
const RecordCase kRecordCases[] = {
    {"a filled rectangle covers top and left, not bottom and right",
     {Shape(DrawOp::FillRect, {5, 6, 9, 12}, kBlue)},
     {{{6, 5}, kBlue}, {{11, 8}, kBlue}, {{12, 8}, kWhite}, {{11, 9}, kWhite}, {{5, 5}, kWhite}, {{6, 4}, kWhite}}},
    {"a clear fills its rectangle in its colour",
     {Shape(DrawOp::Clear, {0, 0, 10, 10}, kShadow)},
     {{{0, 0}, kShadow}, {{9, 9}, kShadow}, {{10, 9}, kWhite}}},
    {"a frame lies one pixel inside its rectangle",
     {Shape(DrawOp::FrameRect, {5, 6, 15, 20})},
     {{{6, 5}, kBlack}, {{19, 14}, kBlack}, {{12, 5}, kBlack}, {{12, 10}, kWhite}, {{20, 14}, kWhite}}},
    {"a line covers its end pixels, one pixel wide",
     {Points(DrawOp::Line, {{5, 10}, {15, 10}}, kRed), Points(DrawOp::Line, {{4, 0}, {4, 3}}, kBlue)},
     {{{5, 10}, kRed},
      {{15, 10}, kRed},
      {{4, 10}, kWhite},
      {{16, 10}, kWhite},
      {{10, 9}, kWhite},
      {{10, 11}, kWhite},
      {{4, 0}, kBlue},
      {{4, 3}, kBlue},
      {{4, 4}, kWhite}}},
    {"a filled oval is inscribed in its rectangle",
     {Shape(DrawOp::FillOval, {10, 10, 30, 30}, kBlue)},
     {{{20, 20}, kBlue}, {{10, 20}, kBlue}, {{29, 20}, kBlue}, {{11, 11}, kWhite}, {{9, 20}, kWhite}}},
    {"a framed oval is its edge only",
     {Shape(DrawOp::FrameOval, {10, 10, 30, 30})},
     {{{20, 10}, kBlack}, {{10, 20}, kBlack}, {{20, 29}, kBlack}, {{20, 20}, kWhite}, {{11, 11}, kWhite}}},
    {"a filled polygon runs through its points' pixels",
     {Points(DrawOp::FillPolygon, {{5, 5}, {25, 5}, {5, 25}}, kBlue)},
     {{{8, 8}, kBlue}, {{5, 5}, kBlue}, {{22, 22}, kWhite}}},
    {"a framed polygon is closed",
     {Points(DrawOp::FramePolygon, {{5, 5}, {25, 5}, {5, 25}})},
     {{{15, 5}, kBlack}, {{5, 15}, kBlack}, {{15, 15}, kBlack}, {{9, 9}, kWhite}}},
    {"sunken edges: shadow top and left, light bottom and right with the off corners",
     {Shape(DrawOp::SunkenRect, {5, 5, 15, 15}, kRed)},
     {{{5, 5}, kShadow},
      {{10, 5}, kShadow},
      {{5, 10}, kShadow},
      {{14, 14}, kLight},
      {{14, 5}, kLight},
      {{5, 14}, kLight},
      {{10, 10}, kWhite},
      {{15, 15}, kWhite}}},
    {"raised edges: the reverse",
     {Shape(DrawOp::RaisedRect, {5, 5, 15, 15})},
     {{{5, 5}, kLight}, {{10, 5}, kLight}, {{14, 14}, kShadow}, {{14, 5}, kShadow}, {{5, 14}, kShadow}}},
    {"an inverted rectangle inverts what lies inside it",
     {Shape(DrawOp::FillRect, {0, 0, 20, 20}, kRed), Shape(DrawOp::InvertRect, {5, 5, 10, 10}),
      Shape(DrawOp::InvertRect, {20, 20, 25, 25})},
     {{{7, 7}, kCyan}, {{5, 5}, kCyan}, {{10, 10}, kRed}, {{2, 2}, kRed}, {{22, 22}, kBlack}, {{25, 25}, kWhite}}},
    {"a record is drawn within its clip only",
     {Shape(DrawOp::FillRect, kWhole, kBlue, {10, 10, 20, 20})},
     {{{15, 15}, kBlue}, {{10, 10}, kBlue}, {{9, 15}, kWhite}, {{20, 20}, kWhite}}},
    {"rectangles far outside are drawn as far as they show; far points are skipped",
     {Shape(DrawOp::FillRect, {-kFar, -kFar, 20, kFar}, kBlue), Points(DrawOp::Line, {{-kFar, 30}, {kFar, 30}}),
      Shape(DrawOp::FillRect, {30, 0, 35, 5}, kRed, {INT_MIN, INT_MIN, INT_MAX, INT_MAX})},
     {{{0, 0}, kBlue}, {{39, 19}, kBlue}, {{20, 30}, kWhite}, {{2, 32}, kRed}}},
    {"what cannot be drawn is skipped",
     {Shape(DrawOp::FillRect, {9, 9, 5, 5}), Shape(DrawOp::FrameRect, {5, 5, 5, 20}), Points(DrawOp::Line, {{5, 10}}),
      Points(DrawOp::FillPolygon, {{5, 5}}), Points(DrawOp::Text, {}), Shape(DrawOp::FillRect, kWhole, kRed, {}),
      Shape(DrawOp::FillRect, {30, 30, 35, 35}, kBlue)},
     {{{7, 7}, kWhite}, {{10, 5}, kWhite}, {{5, 10}, kWhite}, {{20, 20}, kWhite}, {{32, 32}, kBlue}}},
};

class Replay : public ::testing::Test {
protected:
    // The resource lookups are null, which is enough for tests without picture or icon records;
    // `ResourceReplay` passes its own `ResourcePictures` to the second `Draw`.
    Replay() : layout_(fonts_), pictures_(nullptr, nullptr, layout_) {}

    // The records replayed on a white picture.
    Picture Draw(const std::vector<DrawRecord>& records, int width = kSide, int height = kSide) {
        return Draw(records, pictures_, width, height);
    }
    Picture Draw(const std::vector<DrawRecord>& records, emu::ResourcePictures& pictures, int width = kSide,
                 int height = kSide) {
        Picture picture = Picture::White(width, height);
        cairo_t* cr = cairo_create(picture.Surface());
        emu::ReplayDisplayList(records, pictures, layout_, cr);
        // A cairo context keeps its first error, so one check after the replay covers all its
        // drawing calls. ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
        cairo_destroy(cr);
        return picture;
    }

    // The order of these members matters: they are initialised as declared, and `layout_` is built
    // from `fonts_`, then `pictures_` from `layout_`.
    emu::FontCatalogue fonts_;
    emu::TextLayout layout_;
    emu::ResourcePictures pictures_;
};

class RecordTest : public Replay, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, RecordsAreDrawnInTheListsPixels) {
    const RecordCase& c = GetParam();
    SCOPED_TRACE(c.name);
    const Picture picture = Draw(c.records);
    for (const auto& [pixel, colour] : c.expected)
        EXPECT_PRED2(Close, picture.At(pixel), colour) << pixel.h << ", " << pixel.v;
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecordTest, ::testing::ValuesIn(kRecordCases),
                         [](const ::testing::TestParamInfo<RecordCase>& param) {
                             // Test names cannot hold the spaces and punctuation of the cases'
                             // names, so the index stands in and SCOPED_TRACE shows the real name.
                             // Inserting a case renumbers those after it.
                             return "Case" + std::to_string(param.index);
                         });

// Where a picture has ink (pixels that are not white): its columns and rows, and whether any lies
// outside `box`.
struct Ink {
    // The limits start reversed, so the first inked pixel sets all four. A blank picture leaves
    // `left` at INT_MAX and `right` at INT_MIN, far from any place a test expects.
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    bool outside = false;
    std::vector<bool> rows;
};
Ink InkOf(const Picture& picture, PixelRect box) {
    Ink ink;
    ink.rows.assign(picture.Height(), false);
    for (int row = 0; row < picture.Height(); ++row)
        for (int column = 0; column < picture.Width(); ++column) {
            // With a tolerance of 0, even the faint pixels of a smoothed glyph edge count as ink,
            // so spill outside the box by a single pale pixel is caught.
            if (Near(picture.At(column, row), kWhite, 0)) continue;
            ink.left = std::min(ink.left, column);
            ink.right = std::max(ink.right, column);
            ink.top = std::min(ink.top, row);
            ink.bottom = std::max(ink.bottom, row);
            ink.rows[row] = true;
            ink.outside |= column < box.left || column >= box.right || row < box.top || row >= box.bottom;
        }
    return ink;
}
// Runs of rows with ink.
int Bands(const Ink& ink) {
    int bands = 0;
    // Counts a row that has ink when the row above has none: rows 0 1 1 0 1 give 2. Row 0 is
    // tested first because it has no row above. Lines of text that touch would count as one band.
    for (std::size_t row = 0; row < ink.rows.size(); ++row) bands += ink.rows[row] && (row == 0 || !ink.rows[row - 1]);
    return bands;
}

// The clip is 200 by 200 because these texts go on pictures wider than kSide; the default of
// `Shape` would cut them at column 40.
DrawRecord TextInBox(PixelRect box, std::string text, std::int32_t justification, std::int32_t font = 0) {
    DrawRecord record = Shape(DrawOp::TextInBox, box, kBlack, {0, 0, 200, 200});
    record.text = std::move(text);
    record.justification = justification;
    record.font = font;
    return record;
}

// A text is placed by its justification at the width it measures in its dialog font, centred on
// a box of one line's height, and never drawn outside its box.
TEST_F(Replay, ATextInABoxIsPlacedByItsJustificationAtItsMeasuredWidth) {
    const PixelRect box{5, 10, 25, 150};
    for (const std::int32_t font : {host::kDefaultFont, host::kPaletteFont, host::kBoldDialogFont}) {
        const emu::TextStyle style = emu::DialogFontStyle(fonts_, font);
        const emu::TextSpan span{"HHHH", style};
        // Measured with the same layout that the replay draws with, so the expected places follow
        // the installed font and need no fixed widths.
        const double width = layout_.Measure({&span, 1}).width;
        struct Placement {
            std::int32_t justification;
            double left;  // where the text's advance starts
        };
        // The box spans columns 10 to 149. A text 40 pixels wide would start at 10 on the left, at
        // 10 + (140 - 40) / 2 = 60 in the centre and at 150 - 40 = 110 on the right.
        for (const Placement p : {Placement{host::kJustifyTextLeft, double(box.left)},
                                  Placement{host::kJustifyTextCentre, box.left + (box.right - box.left - width) / 2},
                                  Placement{host::kJustifyTextRight, box.right - width}}) {
            SCOPED_TRACE(testing::Message() << "font " << font << ", justification " << p.justification);
            const Ink ink = InkOf(Draw({TextInBox(box, "HHHH", p.justification, font)}, 200, 40), box);
            EXPECT_FALSE(ink.outside);
            // The H's stems stand within a pixel or two of the advance's ends.
            EXPECT_NEAR(ink.left, p.left, 2.5);
            // `right` is the last inked column, so one is added to compare it with the end of the
            // advance, which is exclusive. The vertical centre below needs the same step.
            EXPECT_NEAR(ink.right + 1, p.left + width, 2.5);
            EXPECT_NEAR((ink.top + ink.bottom + 1) / 2.0, (box.top + box.bottom) / 2.0, 3);
        }
    }
}

TEST_F(Replay, ATallBoxBreaksItsTextAtLineEndsAndWrapsItAtSpaces) {
    const PixelRect tall{0, 0, 120, 60};
    // Covers the three line ends: a lone carriage return, the pair and a lone line feed. An empty
    // line has no ink, so the count shows four separate lines of words but not the spacing between
    // them.
    EXPECT_EQ(Bands(InkOf(Draw({TextInBox(tall, "One\rTwo\r\nThree\nFour", 0)}, 200, 200), tall)), 4);
    const Ink wrapped = InkOf(Draw({TextInBox(tall, "Wrap these words", 0)}, 200, 200), tall);
    // One band for each word: no two neighbouring words share a line in 60 pixels.
    EXPECT_EQ(Bands(wrapped), 3);
    EXPECT_FALSE(wrapped.outside);
    // A box of one line shows the first line only, whole or clipped.
    const PixelRect low{0, 0, 16, 60};
    // Two low boxes on one picture, each expected to show a single line. Rows 16 to 19 between
    // them stay white, which keeps their bands apart. The first text has a line end, the second is
    // too long for its width.
    const Ink one =
        InkOf(Draw({TextInBox(low, "One\rTwo", 0), TextInBox({20, 0, 36, 60}, "Wrap these words", 0)}, 200, 200),
              {0, 0, 36, 60});
    EXPECT_EQ(Bands(one), 2);
    EXPECT_FALSE(one.outside);
}

// A text from a point: the left end of its baseline.
TEST_F(Replay, ATextStandsOnItsBaseline) {
    DrawRecord text = Points(DrawOp::Text, {{8, 20}}, kRed);
    text.text = "HH";
    text.font = host::kSmallPaletteFont;
    const Ink ink = InkOf(Draw({text}), kWhole);
    // The glyph's own side margin moves the ink a little off the point, hence the tolerance.
    EXPECT_NEAR(ink.left, 8, 2);
    EXPECT_EQ(ink.bottom, 19);                      // capitals sit on the baseline, above row 20
    EXPECT_NEAR(ink.bottom - ink.top + 1, 7, 1.5);  // DejaVu's capitals are 0.73 em high at 9 pixels
}

class ResourceReplay : public Replay {
protected:
    // Writes the two resources. The block is 6 by 4 pixels in the colour of `kGreen`; the other
    // file ends inside its opening tag, so it cannot be parsed.
    ResourceReplay() {
        zidede::testing::WriteBytes(block_, R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="4">)"
                                            R"(<path d="M0 0 H6 V4 H0 Z" fill="#00c000"/></svg>)");
        zidede::testing::WriteBytes(broken_, "<svg");
    }
    // Pictures and icons have separate numbers: 1 and 2 exist only as pictures, 5 only as an icon,
    // and null means there is no such resource. The lookups capture `this` and return pointers to
    // the fixture's paths, so the result must not outlive the fixture.
    emu::ResourcePictures Pictures() {
        return emu::ResourcePictures(
            [this](std::int32_t id) { return id == 1   ? &block_
                                             : id == 2 ? &broken_
                                                       : nullptr; },
            [this](std::int32_t id) { return id == 5 ? &block_ : nullptr; }, layout_);
    }
    // Builds a picture or icon record, which takes its place from a single point.
    static DrawRecord Resource(DrawOp op, std::int32_t id, PixelPoint corner, std::int32_t variant = 0) {
        DrawRecord record = Points(op, {corner});
        record.resourceId = id;
        record.variant = variant;
        return record;
    }

    // Must be declared before the paths, which are made from it. The constructor's body then finds
    // the folder ready to write in.
    zidede::testing::TempFolder temp_{"replay"};
    fs::path block_ = temp_ / "block.svg", broken_ = temp_ / "broken.svg";
};

// A picture or an icon is its SVG, a pixel for each CSS pixel, its top-left corner on the point.
TEST_F(ResourceReplay, PicturesAndIconsAreDrawnFromTheirCorner) {
    emu::ResourcePictures pictures = Pictures();
    // The third record asks for the recoloured variant and is held to the same place, size and
    // green as the plain ones.
    const Picture picture = Draw({Resource(DrawOp::Picture, 1, {10, 10}), Resource(DrawOp::Icon, 5, {20, 30}),
                                  Resource(DrawOp::Picture, 1, {2, 30}, host::kRecolouredPicture)},
                                 pictures);
    for (const PixelPoint corner : {PixelPoint{10, 10}, PixelPoint{20, 30}, PixelPoint{2, 30}}) {
        SCOPED_TRACE(testing::Message() << corner.h << ", " << corner.v);
        // These checks can be exact because the block is drawn unscaled on whole pixels. From {10,
        // 10} it covers columns 10 to 15 and rows 10 to 13, so offsets 5 and 3 are the last inside
        // and 6 and 4 the first outside.
        EXPECT_PRED2(Exactly, picture.At(corner.h, corner.v), kGreen);
        EXPECT_PRED2(Exactly, picture.At(corner.h + 5, corner.v + 3), kGreen);
        EXPECT_PRED2(Exactly, picture.At(corner.h + 6, corner.v), kWhite);
        EXPECT_PRED2(Exactly, picture.At(corner.h, corner.v + 4), kWhite);
        EXPECT_PRED2(Exactly, picture.At(corner.h - 1, corner.v - 1), kWhite);
    }
    EXPECT_TRUE(pictures.Warnings().empty());
}

// A resource that is missing or cannot be read draws nothing and is named once.
TEST_F(ResourceReplay, APictureLeftOutIsNamedOnce) {
    emu::ResourcePictures pictures = Pictures();
    // One record for each way to fail: a file that cannot be read, a number without a resource,
    // and an icon number that exists only as a picture. The repeated picture 2 must add no second
    // warning, so four records give three warnings, in the order of first use.
    const Picture picture = Draw({Resource(DrawOp::Picture, 2, {10, 10}), Resource(DrawOp::Picture, 3, {10, 10}),
                                  Resource(DrawOp::Icon, 1, {10, 10}), Resource(DrawOp::Picture, 2, {10, 10})},
                                 pictures);
    EXPECT_PRED2(Exactly, picture.At(10, 10), kWhite);
    ASSERT_EQ(pictures.Warnings().size(), 3u);
    // Searching backwards from position 0 tests only the beginning of the string, so the reader's
    // own reason inside the last brackets is left open.
    EXPECT_EQ(pictures.Warnings()[0].rfind("picture 2 (" + broken_.string() + ") is left out (", 0), 0u)
        << pictures.Warnings()[0];
    EXPECT_EQ(pictures.Warnings()[1], "picture 3 is left out (the plug-in has no such resource)");
    EXPECT_EQ(pictures.Warnings()[2], "icon 1 is left out (the plug-in has no such resource)");
}

}  // namespace
