/*
 * Draws small documents through the PNG, PDF and view entry points of io/Render.h and checks the
 * pixels, bytes and folder listings that result. Free helpers build colours, segments, styles and
 * art; the RenderTest fixture supplies fonts, a layout and a temporary folder, and its Png exports
 * a document and hands back an Image that is probed by document point, y up, or walked pixel by
 * pixel. The tests of strokes cut to an area and of ink bounds draw in memory through DrawnPixels
 * instead. Painting order follows insertion order, so the order of the AddPath and AddText calls
 * is part of many expectations. A text whose fields are edited directly is followed by TextChanged
 * before it is measured or drawn.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "io/Render.h"
#include "io/SvgReader.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using emu::Art;
using emu::Document;
using host::ArtKind;
using host::PaintOrder;
using host::PathSegment;
using host::PathStyle;
using host::RealPoint;

// Sets the kind along with the channels, which run from 0 to 1: Rgb(1, 0, 0) is expected back from
// an export as a pixel close to 255, 0, 0.
host::Colour Rgb(float red, float green, float blue) {
    host::Colour colour;
    colour.kind = host::ColourKind::Rgb;
    colour.red = red;
    colour.green = green;
    colour.blue = blue;
    return colour;
}
// Fully saturated, so that the wide thresholds in Pixel still tell these colours apart after
// antialiasing.
const host::Colour kRed = Rgb(1, 0, 0);
const host::Colour kBlue = Rgb(0, 0, 1);
const host::Colour kGreen = Rgb(0, 1, 0);
const host::Colour kBlack = Rgb(0, 0, 0);

// The order is anchor, in control, out control. Both controls sit on the anchor, so the line
// between two corners is straight.
PathSegment Corner(float x, float y) { return {{x, y}, {x, y}, {x, y}, true}; }
// Runs counter-clockwise from the bottom left, y up. The arguments go left, bottom, right, top,
// while host::RealRect is filled as left, top, right, bottom; mixing the two turns a box upside
// down.
std::vector<PathSegment> Rectangle(float left, float bottom, float right, float top) {
    return {Corner(left, bottom), Corner(right, bottom), Corner(right, top), Corner(left, top)};
}

// strokePaint keeps its default of false, so the fill is drawn without an outline.
PathStyle Filled(const host::Colour& colour) {
    PathStyle style;
    style.fillPaint = true;
    style.fill.colour = colour;
    return style;
}
// Leaves fillPaint as PathStyle sets it. A case that needs the inside of a closed shape empty
// turns the fill off itself, as the outlined style further down does.
PathStyle Stroked(float width, host::LineCap cap = host::kButtCap, host::LineJoin join = host::kMiterJoin,
                  float miter = 10) {
    PathStyle style;
    style.strokePaint = true;
    style.stroke.colour = kBlack;
    style.stroke.width = width;
    style.stroke.cap = cap;
    style.stroke.join = join;
    style.stroke.miterLimit = miter;
    return style;
}

// Puts the path on top of what the group already holds, so a later call paints over an earlier
// one. The pointer stays usable for setting paint or opacity afterwards, and the tests do not free
// it.
Art* AddPath(Document& document, Art* group, std::vector<PathSegment> segments, bool closed, const PathStyle& style) {
    Art* path = document.NewArt(ArtKind::Path, PaintOrder::InsideOnTop, group);
    document.SetSegments(*path, std::move(segments));
    document.SetClosed(*path, closed);
    path->style = style;
    return path;
}

// Relies on a new text having one run to fill in. The anchor becomes the translation of the text's
// matrix, the rest of which is left alone. TextChanged comes last so that it sees the final
// characters, style and justification; a test that edits the text after this call has to call it
// again.
Art* AddText(Document& document, Art* group, std::u32string chars, RealPoint anchor, float size = 24,
             host::Justification justification = host::kJustifyLeft) {
    Art* text = document.NewArt(ArtKind::Text, PaintOrder::InsideOnTop, group);
    text->text->matrix.tx = anchor.x;
    text->text->matrix.ty = anchor.y;
    text->text->runs.front().chars = std::move(chars);
    text->text->runs.front().style.font = document.Layout().Fonts().DefaultFace();
    text->text->runs.front().style.size = size;
    text->text->paragraph.justification = justification;
    document.TextChanged(*text);
    return text;
}

// Channels run from 0 to 255. Dark, White, Red, Green and Blue exclude one another, and a blended
// edge pixel may satisfy none of them, so probes are placed well inside or outside a shape.
struct Pixel {
    int red = 0, green = 0, blue = 0;
    bool Dark() const { return red < 90 && green < 90 && blue < 90; }
    bool White() const { return red > 245 && green > 245 && blue > 245; }
    bool Red() const { return red > 220 && green < 40 && blue < 40; }
    bool Green() const { return green > 220 && red < 40 && blue < 40; }
    bool Blue() const { return blue > 220 && red < 40 && green < 40; }
    // Looser than Red, so that glyph edges count too: red half covering white is about (255, 128,
    // 128), which fails Red but passes here, as 255 is more than 128 + 60.
    bool Reddish() const { return red > blue + 60; }
    bool Bluish() const { return blue > red + 60; }
};

// What a pixel is expected to show.
enum class Ink { White, Dark, Red };

// Uses EXPECT, so a wrong pixel does not stop the remaining cases of a table; the SCOPED_TRACE of
// the caller says which case it was.
void ExpectInk(const Pixel& pixel, Ink ink) {
    switch (ink) {
        case Ink::White:
            EXPECT_TRUE(pixel.White());
            break;
        case Ink::Dark:
            EXPECT_TRUE(pixel.Dark());
            break;
        case Ink::Red:
            EXPECT_TRUE(pixel.Red());
            break;
    }
}

// A PNG read back, addressed in document points (y up) at the export's scale.
class Image {
public:
    // cairo returns a surface in an error state, not null, when the file cannot be read, and
    // Loaded reports that. The page height serves to flip y; a test that addresses pixels by
    // column and row alone may pass 0.
    Image(const fs::path& file, double scale, double pageHeight)
        : surface_(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy),
          scale_(scale),
          pageHeight_(pageHeight) {}
    bool Loaded() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface_.get()); }
    int Height() const { return cairo_image_surface_get_height(surface_.get()); }

    // Each pixel is a 32-bit word in native byte order with red in bits 16 to 23, green in 8 to 15
    // and blue in 0 to 7. Alpha is dropped, so a fully transparent pixel would read as black, not
    // white. Column and row must lie inside the picture, as there is no range check.
    Pixel At(int column, int row) const {
        // cairo asks for a flush before the pixels of a surface are read directly.
        cairo_surface_flush(surface_.get());
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const int stride = cairo_image_surface_get_stride(surface_.get());
        std::uint32_t value = 0;
        // Copied byte by byte into an integer, since reading the char buffer through an integer
        // pointer would break the aliasing rules.
        std::memcpy(&value, data + row * stride + column * 4, sizeof value);
        return {int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)};
    }
    // The pixel over a document point.
    Pixel At(RealPoint p) const {
        // Rounds down to the pixel holding the point, with y flipped. On a page 100 high at scale
        // 2, (40, 40) is column 80, row (100 - 40) * 2 = 120. A point at y = 0 would give row 200,
        // one past the last, so probes stay strictly inside the page.
        return At(int(std::floor(p.x * scale_)), int(std::floor((pageHeight_ - p.y) * scale_)));
    }
    // Calls visit(pixel, its document rectangle) for every pixel.
    template <typename Visit>
    void Each(Visit visit) const {
        for (int row = 0; row < Height(); ++row)
            for (int column = 0; column < Width(); ++column) {
                // The rectangle is left, top, right, bottom in points. At scale 2 on a page 100
                // high, column 80 of row 120 covers x from 40 to 40.5 and y from 40 down to 39.5.
                const host::RealRect area{float(column / scale_), float(pageHeight_ - row / scale_),
                                          float((column + 1) / scale_), float(pageHeight_ - (row + 1) / scale_)};
                visit(At(column, row), area);
            }
    }

private:
    // The single owner of the surface, which lets an Image be moved out of Png but not copied.
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
    double scale_;
    double pageHeight_;
};

// Holds for a pixel that lies wholly in the box, edges included. Together with Overlaps it leaves
// pixels that straddle the border uncounted: they are not Inside, yet they do overlap.
bool Inside(const host::RealRect& area, const host::RealRect& box) {
    return area.left >= box.left && area.right <= box.right && area.bottom >= box.bottom && area.top <= box.top;
}
// Strict comparisons, so a pixel that merely touches the box along an edge counts as being outside
// it.
bool Overlaps(const host::RealRect& area, const host::RealRect& box) {
    return area.left < box.right && area.right > box.left && area.bottom < box.top && area.top > box.bottom;
}
// With y up, growing raises the top and lowers the bottom.
host::RealRect Grown(host::RealRect box, float by) {
    return {box.left - by, box.top + by, box.right + by, box.bottom - by};
}

using zidede::testing::ReadBytes;

// GoogleTest builds a new fixture for each test, so files and documents do not carry over from one
// test to the next. Several tests rely on the folder being empty when they start, as they list it
// to prove that nothing was written.
class RenderTest : public ::testing::Test {
protected:
    // In points. At Png's default scale of 2 this page becomes a picture of 400 by 200 pixels.
    static constexpr float kWidth = 200, kHeight = 100;

    RenderTest() : layout_(fonts_) {}

    std::unique_ptr<Document> NewDocument(float width = kWidth, float height = kHeight) {
        return std::make_unique<Document>(layout_, host::kDocumentRgb, width, height);
    }
    // A new document already has a layer, which is what index 0 refers to. The index is not
    // checked.
    static Art* Group(const Document& document, std::size_t layer = 0) { return document.Layers()[layer]->group; }

    // Exports at `scale` into the test's folder and reads the image back.
    Image Png(const Document& document, double scale = 2) {
        // Repeated calls within a test overwrite the same file. That is harmless to earlier
        // Images, as cairo has read the whole picture into memory by the time the constructor
        // returns.
        const fs::path file = folder_ / "out.png";
        std::string error;
        // EXPECT and not ASSERT, since GoogleTest's fatal assertions can only be used in functions
        // that return void. A failed export therefore still yields an Image, which is why many
        // tests assert Loaded before they probe it.
        EXPECT_TRUE(emu::ExportPng(document, file, {scale}, &error)) << error;
        return Image(file, scale, document.height);
    }

    // The declaration order matters: members are built from top to bottom, layout_ is made from
    // fonts_, and folder_ takes its path from temp_.
    emu::FontCatalogue fonts_;
    emu::TextLayout layout_;
    zidede::testing::TempFolder temp_{"render"};
    fs::path folder_ = temp_.path();
};

// One fill, one stroke and one text, each probed where the others do not paint. The White checks
// also prove that the page is opaque, because a transparent pixel would read as black.
TEST_F(RenderTest, PngShowsTheDocumentOnWhite) {
    auto document = NewDocument();
    Art* layer = Group(*document);
    AddPath(*document, layer, Rectangle(20, 20, 60, 60), true, Filled(kRed));
    AddPath(*document, layer, {Corner(80, 80), Corner(180, 80)}, false, Stroked(4));
    Art* text = AddText(*document, layer, U"Label", {90, 30});

    const Image image = Png(*document);
    ASSERT_TRUE(image.Loaded());
    EXPECT_EQ(image.Width(), 400);
    EXPECT_EQ(image.Height(), 200);
    EXPECT_TRUE(image.At(RealPoint{40, 40}).Red());
    // The stroke is 4 wide and centred on y = 80, so it covers 78 to 82; the next probe, at y =
    // 90, is well clear of it.
    EXPECT_TRUE(image.At(RealPoint{130, 80}).Dark());
    EXPECT_TRUE(image.At(RealPoint{130, 90}).White());
    EXPECT_TRUE(image.At(RealPoint{10, 90}).White());

    // The text is checked by counting dark pixels in its box, not by probing a point, since where
    // a letter's strokes fall depends on the font. At scale 2 a pixel is a quarter of a square
    // point.
    const host::RealRect box = document->Bounds(*text);
    int dark = 0;
    image.Each([&](Pixel pixel, host::RealRect area) { dark += pixel.Dark() && Inside(area, box); });
    EXPECT_GT(dark, 100);
}

// 101.3 * 1.5 = 151.95 gives 152 columns and 50.2 * 1.5 = 75.3 gives 76 rows. Rounding down or to
// the nearest would lose the strip of the page in the last row.
TEST_F(RenderTest, PngSizeRoundsUp) {
    auto document = NewDocument(101.3f, 50.2f);
    const Image image = Png(*document, 1.5);
    ASSERT_TRUE(image.Loaded());
    EXPECT_EQ(image.Width(), 152);
    EXPECT_EQ(image.Height(), 76);
    // The page covers just part of this last pixel, about 0.3 of its height, yet it must be plain
    // white, with no darker seam along the edge.
    EXPECT_TRUE(image.At(151, 75).White());
}

// The ink of a text lies in its measured box, whatever its justification and matrix: the drawing
// and the measure agree, and the text is upright in the document.
TEST_F(RenderTest, TextInkStaysInItsMeasuredBox) {
    struct Case {
        const char* name;
        host::Justification justification;
        host::RealMatrix matrix;  // tx, ty: the anchor
    };
    // The matrices read a, b, c, d, tx, ty. The quarter turn sends the text's x axis to (0, 0.8),
    // so the line climbs the page from y = 5 at four fifths of its size. The slanted one halves
    // the text and moves it 0.3 to the right for each unit of height.
    const Case cases[] = {
        {"left", host::kJustifyLeft, {1, 0, 0, 1, 20, 40}},
        {"centre", host::kJustifyCentre, {1, 0, 0, 1, 100, 40}},
        {"right", host::kJustifyRight, {1, 0, 0, 1, 180, 40}},
        {"turned a quarter left", host::kJustifyLeft, {0, 0.8f, -0.8f, 0, 100, 5}},
        {"half size, slanted", host::kJustifyCentre, {0.5f, 0, 0.3f, 0.5f, 100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = NewDocument();
        // The letters reach above and below the baseline, so both the top and the bottom of the
        // box are put to the test. The anchor given here is a placeholder, as the whole matrix is
        // replaced next.
        Art* text = AddText(*document, Group(*document), U"Hgyp", {0, 0}, 40, c.justification);
        text->text->matrix = c.matrix;
        // The matrix changed after AddText made its own call, so the text must be measured again
        // before Bounds is read.
        document->TextChanged(*text);
        const host::RealRect box = document->Bounds(*text);
        // Half a point is one pixel at scale 2, which leaves room for the antialiased fringe of
        // the glyphs.
        const host::RealRect margin = Grown(box, 0.5f);

        int inside = 0, outside = 0;
        Png(*document).Each([&](Pixel pixel, host::RealRect area) {
            if (pixel.White()) return;
            // The two counts are not complements: a pixel across the border adds to neither. The
            // test wants plenty of ink within the margin and not a single inked pixel wholly
            // beyond it.
            inside += Inside(area, margin);
            outside += !Overlaps(area, margin);
        });
        EXPECT_GT(inside, 100);
        EXPECT_EQ(outside, 0);
    }
}

// Runs of other fills are drawn apart, each where the whole line puts it, tracking included.
TEST_F(RenderTest, TextRunsKeepTheirFillsAndPlaces) {
    auto document = NewDocument();
    Art* text = AddText(*document, Group(*document), U"ab", {20, 40}, 40);
    // Copied before the tracking and the red fill are set, so the second run shares the font and
    // size of the first but has neither of those.
    emu::TextRun second = text->text->runs.front();
    text->text->runs.front().style.tracking = 200;
    text->text->runs.front().fill = kRed;
    second.chars = U"Bd";
    second.fill = kBlue;
    text->text->runs.push_back(second);
    // An unpainted run at the end of the line. It still has a width and so a place, but it must
    // leave no ink, which is why blue may not reach past hiddenStart.
    emu::TextRun hidden = second;
    hidden.chars = U"W";
    hidden.fillPaint = false;
    text->text->runs.push_back(hidden);
    document->TextChanged(*text);

    const std::string ab = "ab", bd = "Bd", w = "W";
    const emu::TextStyle first = text->text->runs.front().style;
    // The same line again as spans, the form in which Measure takes it. The styles are read back
    // from the runs so that the tracking is included.
    const emu::TextSpan line[] = {{ab, first}, {bd, second.style}, {w, hidden.style}};
    const std::span<const emu::TextSpan> spans(line);
    // A run starts where the line up to and including it ends, less its own width. If "abBd"
    // measured 110 and "Bd" alone 50, blue would start at 20 + 60 = 80. Measured this way, space
    // that falls between the two runs counts as lying before the second.
    const float blueStart = 20 + layout_.Measure(spans.first(2)).width - layout_.Measure(spans.subspan(1, 1)).width;
    const float hiddenStart = 20 + layout_.Measure(spans).width - layout_.Measure(spans.last(1)).width;

    int red = 0, blue = 0, misplaced = 0, other = 0;
    Png(*document).Each([&](Pixel pixel, host::RealRect area) {
        if (pixel.White()) return;
        if (pixel.Reddish()) {
            // Red ink has to end by the start of the blue run, and blue ink has to stay between
            // its own start and that of the unpainted run. There is no slack, so a shift of one
            // run against the measured line shows up here.
            ++red;
            misplaced += area.right > blueStart;
        } else if (pixel.Bluish()) {
            ++blue;
            misplaced += area.left < blueStart || area.right > hiddenStart;
        } else {
            // Neither hue wins. Faint edge pixels land here too: (255, 210, 210) is not Reddish,
            // as 255 is less than 270, so the limit below is a share of the ink and not zero.
            ++other;
        }
    });
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    EXPECT_EQ(misplaced, 0);
    EXPECT_LT(other, (red + blue) / 4);  // only the blend where the inks meet, if any
}

TEST_F(RenderTest, LayersAndGroupsPaintBottomFirst) {
    auto document = NewDocument();
    AddPath(*document, Group(*document), Rectangle(0, 0, 100, 100), true, Filled(kRed));
    // No neighbour is named, and the new layer is expected to lie over the one the document
    // started with.
    emu::Layer* upper = document->InsertLayer(nullptr, PaintOrder::Above);
    ASSERT_NE(upper, nullptr);
    // Inside the upper layer: a group over a green square, and in that group a nested one whose
    // blue square is the topmost art.
    AddPath(*document, upper->group, Rectangle(40, 0, 160, 100), true, Filled(kGreen));
    Art* outer = document->NewArt(ArtKind::Group, PaintOrder::InsideOnTop, upper->group);
    document->NewArt(ArtKind::Group, PaintOrder::InsideOnTop, outer);  // an empty group on the way
    // Goes in at the bottom of the outer group, beneath the empty group. Blue still shows, as an
    // empty group paints nothing over it.
    Art* inner = document->NewArt(ArtKind::Group, PaintOrder::InsideOnBottom, outer);
    AddPath(*document, inner, Rectangle(80, 0, 120, 100), true, Filled(kBlue));

    // The squares span x from 0 to 100 in red, 40 to 160 in green and 80 to 120 in blue. The
    // probes at 20, 60, 100 and 140 meet red alone, green over red, blue over both, and green
    // alone.
    const Image image = Png(*document);
    EXPECT_TRUE(image.At(RealPoint{20, 50}).Red());
    EXPECT_TRUE(image.At(RealPoint{60, 50}).Green());
    EXPECT_TRUE(image.At(RealPoint{100, 50}).Blue());
    EXPECT_TRUE(image.At(RealPoint{140, 50}).Green());
}

// The red square below is visible, and the hidden layer holds a path and a text. At x = 75 the two
// squares overlap, so red there means the blue one was left out; right of x = 100 the hidden layer
// alone has art, so that part must be blank.
TEST_F(RenderTest, HiddenLayersAreNotDrawn) {
    auto document = NewDocument();
    AddPath(*document, Group(*document), Rectangle(0, 0, 100, 100), true, Filled(kRed));
    emu::Layer* upper = document->InsertLayer(nullptr, PaintOrder::Above);
    AddPath(*document, upper->group, Rectangle(50, 0, 150, 100), true, Filled(kBlue));
    AddText(*document, upper->group, U"Hidden", {110, 40});
    upper->visible = false;

    const Image image = Png(*document);
    EXPECT_TRUE(image.At(RealPoint{75, 50}).Red());
    int painted = 0;
    image.Each([&](Pixel pixel, host::RealRect area) { painted += !pixel.White() && area.left >= 100; });
    EXPECT_EQ(painted, 0);
}

// One path per case, and what shows at a probe point.
TEST_F(RenderTest, PathsFollowTheirGeometryAndStyle) {
    // A five-pointed star drawn in one stroke, so its outline circles the middle twice. The
    // non-zero rule fills a winding of 2, while even-odd leaves it empty; the points are circled
    // once and filled by both.
    const std::vector<PathSegment> star = {Corner(100, 95), Corner(129, 5), Corner(52, 61), Corner(148, 61),
                                           Corner(71, 5)};
    // A lens: the upper curve from the anchors' out and in controls, the lower one from the
    // closing segment.
    const std::vector<PathSegment> lens = {{{40, 50}, {40, 10}, {40, 90}, true},
                                           {{160, 50}, {160, 90}, {160, 10}, true}};
    // A right-angled turn at (80, 20). At width 10 the miter's tip is (85, 15), so it covers the
    // probe (84, 16). That probe is 5.66 from the corner, outside a round join of radius 5, and
    // beyond the bevel's edge. The miter's length is 1.41 times the width, so a limit of 10 keeps
    // it and 1.2 cuts it to a bevel.
    const std::vector<PathSegment> bend = {Corner(20, 20), Corner(80, 20), Corner(80, 80)};
    // Ends at x = 100. At width 10 a butt cap stops there, a projecting one adds a square out to
    // 105 that covers (104, 54), and a round one reaches 105 on the axis but misses (104, 54),
    // which is 5.66 from the end. At width 4 the stroke covers y from 48 to 52.
    const std::vector<PathSegment> line = {Corner(20, 50), Corner(100, 50)};
    PathStyle evenOdd = Filled(kRed);
    evenOdd.evenOdd = true;
    PathStyle outlined = Stroked(4);
    outlined.fillPaint = false;
    // A stroke is described but not switched on. The probe at x = 79.5 lies where a stroke 4 wide
    // along x = 80 would cover it, so red there means the stroke was left out.
    PathStyle hiddenStroke = Filled(kRed);
    hiddenStroke.stroke = Stroked(4).stroke;  // strokePaint stays false
    // Counted from the line's start at x = 20: ink to 30, a gap to 40, and so on. The probe at 25
    // is in the first dash and the one at 35 in the first gap.
    PathStyle dashed = Stroked(4);
    dashed.stroke.dash.count = 2;
    dashed.stroke.dash.lengths[0] = 10;
    dashed.stroke.dash.lengths[1] = 10;
    // Starts 10 into the pattern, so the line begins with the gap and x = 25, dark without the
    // offset, is white.
    PathStyle offsetDash = dashed;
    offsetDash.stroke.dash.offset = 10;
    PathStyle zeros = Stroked(4);  // a dash of zeros cannot be drawn: the stroke is solid
    zeros.stroke.dash.count = 2;

    struct Case {
        const char* name;
        std::vector<PathSegment> segments;
        bool closed;
        PathStyle style;
        RealPoint probe;
        Ink ink;
    };
    // At x = 100 the lens peaks at (50 + 3 * 90 + 3 * 90 + 50) / 8 = 80 and dips to 20, so y = 75
    // and 25 are inside the closed curve. Left open, it is closed for filling along y = 50, and y
    // = 45 falls outside. The squares show the same split for strokes: closed, the corner at (20,
    // 20) has a miter covering (16, 16); open, it is a butt end that misses (18, 18).
    const Case cases[] = {
        {"non-zero fills the star's middle", star, true, Filled(kRed), {100, 45}, Ink::Red},
        {"even-odd leaves it empty", star, true, evenOdd, {100, 45}, Ink::White},
        {"even-odd fills the points", star, true, evenOdd, {100, 85}, Ink::Red},
        {"curves through the controls", lens, true, Filled(kRed), {100, 75}, Ink::Red},
        {"the closing segment is curved", lens, true, Filled(kRed), {100, 25}, Ink::Red},
        {"an open path fills as if closed", lens, false, Filled(kRed), {100, 75}, Ink::Red},
        {"... but only by a straight closing", lens, false, Filled(kRed), {100, 45}, Ink::White},
        {"an unpainted fill shows the page", Rectangle(20, 20, 80, 80), true, outlined, {50, 50}, Ink::White},
        {"... under its stroke", Rectangle(20, 20, 80, 80), true, outlined, {50, 80}, Ink::Dark},
        {"the closing segment is stroked", Rectangle(20, 20, 80, 80), true, outlined, {20, 50}, Ink::Dark},
        {"an open path's closing is not", Rectangle(20, 20, 80, 80), false, outlined, {20, 50}, Ink::White},
        {"a closed path joins at its start", Rectangle(20, 20, 80, 80), true, Stroked(10), {16, 16}, Ink::Dark},
        {"an open one has its ends", Rectangle(20, 20, 80, 80), false, Stroked(10), {18, 18}, Ink::White},
        {"an unpainted stroke is not drawn", Rectangle(20, 20, 80, 80), true, hiddenStroke, {79.5f, 50}, Ink::Red},
        {"a zero width draws nothing", line, false, Stroked(0), {60, 50}, Ink::White},
        {"a negative width draws nothing", line, false, Stroked(-3), {60, 50}, Ink::White},
        {"the width", line, false, Stroked(4), {60, 51.5f}, Ink::Dark},
        {"... and no more", line, false, Stroked(4), {60, 52.7f}, Ink::White},
        {"a dash", line, false, dashed, {25, 50}, Ink::Dark},
        {"a gap", line, false, dashed, {35, 50}, Ink::White},
        {"a dash offset", line, false, offsetDash, {25, 50}, Ink::White},
        {"a dash of zeros", line, false, zeros, {35, 50}, Ink::Dark},
        {"butt cap", line, false, Stroked(10, host::kButtCap), {103, 50}, Ink::White},
        {"projecting cap", line, false, Stroked(10, host::kProjectingCap), {104, 54}, Ink::Dark},
        {"round cap", line, false, Stroked(10, host::kRoundCap), {103, 50}, Ink::Dark},
        {"round cap corner", line, false, Stroked(10, host::kRoundCap), {104, 54}, Ink::White},
        {"miter join", bend, false, Stroked(10, host::kButtCap, host::kMiterJoin), {84, 16}, Ink::Dark},
        {"miter over its limit",
         bend,
         false,
         Stroked(10, host::kButtCap, host::kMiterJoin, 1.2f),
         {84, 16},
         Ink::White},
        {"a miter limit of 0 bevels",
         bend,
         false,
         Stroked(10, host::kButtCap, host::kMiterJoin, 0),
         {84, 16},
         Ink::White},
        {"bevel join", bend, false, Stroked(10, host::kButtCap, host::kBevelJoin), {84, 16}, Ink::White},
        {"bevel join inside", bend, false, Stroked(10, host::kButtCap, host::kBevelJoin), {81, 18}, Ink::Dark},
        {"round join", bend, false, Stroked(10, host::kButtCap, host::kRoundJoin), {84, 16}, Ink::White},
        {"round join inside", bend, false, Stroked(10, host::kButtCap, host::kRoundJoin), {82.5f, 17.5f}, Ink::Dark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case, so that ink from an earlier one cannot lie under the
        // probe.
        auto document = NewDocument();
        AddPath(*document, Group(*document), c.segments, c.closed, c.style);
        const Pixel pixel = Png(*document).At(c.probe);
        ExpectInk(pixel, c.ink);
    }
}

// Art that cannot be drawn is skipped without spoiling what comes after it.
TEST_F(RenderTest, UndrawableArtIsSkipped) {
    auto document = NewDocument();
    Art* layer = Group(*document);
    // A coordinate that is not a number makes the whole path undrawable, and none of its blue may
    // show.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AddPath(*document, layer, {Corner(0, 0), Corner(nan, 50), Corner(100, 100)}, true, Filled(kBlue));
    // A negative dash length is an error to cairo. The line is expected to come out solid.
    PathStyle negativeDash = Stroked(4);
    negativeDash.stroke.dash.count = 2;
    negativeDash.stroke.dash.lengths[0] = -5;
    negativeDash.stroke.dash.lengths[1] = 5;
    AddPath(*document, layer, {Corner(0, 10), Corner(200, 10)}, false, negativeDash);
    PathStyle tooManyDashes = Stroked(4);
    // Far more dashes than the style's array holds, so the count cannot be used as it stands. This
    // line, too, is expected to be solid.
    tooManyDashes.stroke.dash.count = 1000;
    AddPath(*document, layer, {Corner(0, 20), Corner(200, 20)}, false, tooManyDashes);
    Art* flat = AddText(*document, layer, U"Flat", {20, 50});
    // Squashes the text flat. Such a matrix has no inverse, and cairo refuses to draw under one.
    flat->text->matrix.d = 0;
    document->TextChanged(*flat);
    // Added last on purpose. cairo keeps an error in its drawing context and ignores what is drawn
    // afterwards, so a bad matrix or dash that got through to it would leave this square
    // unpainted.
    AddPath(*document, layer, Rectangle(120, 40, 180, 90), true, Filled(kRed));

    const Image image = Png(*document);
    EXPECT_TRUE(image.At(RealPoint{150, 60}).Red());
    // Lies between the two good corners of the blue path and just above the baseline of the flat
    // text, so white here means that neither left ink.
    EXPECT_TRUE(image.At(RealPoint{50, 60}).White());
    EXPECT_TRUE(image.At(RealPoint{100, 10}).Dark());  // drawn solid
    EXPECT_TRUE(image.At(RealPoint{100, 20}).Dark());
}

// A view that shows exactly the page at the export's scale is the export, byte for byte: both
// draw through the one renderer.
TEST_F(RenderTest, AViewOfThePageAtTheExportsScaleIsTheExport) {
    auto document = NewDocument();
    AddPath(*document, Group(*document), Rectangle(20, 20, 60, 60), true, Filled(kRed));
    AddPath(*document, Group(*document), {Corner(80, 80), Corner(180, 30)}, false, Stroked(3));
    AddText(*document, Group(*document), U"View", {90, 40});
    constexpr double kScale = 2;
    emu::ViewPicture view;
    view.width = int(kWidth * kScale);
    view.height = int(kHeight * kScale);
    // Maps (x, y) to (2x, 200 - 2y), which puts the page's top left corner at pixel (0, 0) and
    // turns y to run downwards, as the export does.
    cairo_matrix_init(&view.documentToView, kScale, 0, 0, -kScale, 0, kHeight * kScale);
    std::string error;
    ASSERT_TRUE(emu::ExportPng(*document, folder_ / "page.png", {kScale}, &error)) << error;
    ASSERT_TRUE(emu::ExportViewPng(*document, view, folder_ / "view.png", &error)) << error;
    // Comparing the files covers the size, the pixels and the PNG encoding together, so a
    // difference in any of them fails the test.
    EXPECT_EQ(ReadBytes(folder_ / "view.png"), ReadBytes(folder_ / "page.png"));
}

// The pasteboard about the page, the page on white, the document through the view's mapping, and
// the overlay over all of it in view pixels.
TEST_F(RenderTest, AViewShowsThePageOnThePasteboardAndTheOverlayOnTop) {
    auto document = NewDocument();
    AddPath(*document, Group(*document), Rectangle(20, 20, 60, 60), true, Filled(kRed));
    AddPath(*document, Group(*document), Rectangle(150, -40, 250, 10), true, Filled(kGreen));  // past the page
    emu::ViewPicture view;
    view.width = 300;
    view.height = 200;
    cairo_matrix_init(&view.documentToView, 1, 0, 0, -1, 50, 150);  // the page from (50, 50) to (250, 150)
    // Called with view pixels, y down, and not document points. The rectangle covers columns 80 to
    // 100 and rows 100 to 120, within the red square's 70 to 110 by 90 to 130; under the
    // document's mapping it would land elsewhere.
    view.overlay = [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_rectangle(cr, 80, 100, 20, 20);  // over the red square's corner
        cairo_fill(cr);
    };
    std::string error;
    ASSERT_TRUE(emu::ExportViewPng(*document, view, folder_ / "view.png", &error)) << error;
    // The page height is 0 because this picture is addressed by column and row, not by document
    // point.
    const Image image(folder_ / "view.png", 1, 0);
    ASSERT_TRUE(image.Loaded());
    EXPECT_EQ(image.Width(), 300);
    EXPECT_EQ(image.Height(), 200);
    const int gray = int(std::lround(emu::kPasteboardGray * 255));
    // A far corner of the pasteboard, then pixels just past the left, right and bottom edges of
    // the page. The white probes that follow sit on the first or last pixels inside it, so a page
    // displaced by a pixel to the left or right is caught.
    for (const auto& [column, row] : {std::pair{10, 10}, {49, 100}, {250, 100}, {150, 151}}) {
        const Pixel pixel = image.At(column, row);
        EXPECT_TRUE(pixel.red == gray && pixel.green == gray && pixel.blue == gray) << column << ", " << row;
    }
    EXPECT_TRUE(image.At(50, 50).White());
    EXPECT_TRUE(image.At(249, 50).White());
    EXPECT_TRUE(image.At(50, 149).White());
    // A document point (x, y) falls on pixel (50 + x, 150 - y), so (25, 25) is column 75, row 125.
    EXPECT_TRUE(image.At(75, 125).Red());     // document (25, 25)
    EXPECT_TRUE(image.At(109, 91).Red());     // document (59, 59)
    EXPECT_TRUE(image.At(85, 105).Blue());    // the overlay over the square
    EXPECT_TRUE(image.At(240, 170).Green());  // art past the page shows on the pasteboard
}

TEST_F(RenderTest, RefusedViewsWriteNothing) {
    auto document = NewDocument();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        int width, height;
        cairo_matrix_t mapping;
    };
    // The singular mapping has the determinant 1 * 0 - 2 * 0 = 0, so it flattens the page onto a
    // line. A width of 16385 is one more than the largest picture side, which the test of refused
    // exports pins at 16384.
    const Case cases[] = {
        {"no width", 0, 100, {1, 0, 0, -1, 0, 100}},
        {"a negative height", 100, -1, {1, 0, 0, -1, 0, 100}},
        {"too wide", 16385, 10, {1, 0, 0, -1, 0, 100}},
        {"a singular mapping", 100, 100, {1, 0, 2, 0, 0, 0}},
        {"a mapping that is not a number", 100, 100, {nan, 0, 0, -1, 0, 100}},
        {"an endless origin", 100, 100, {1, 0, 0, -1, std::numeric_limits<double>::infinity(), 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emu::ViewPicture view;
        view.width = c.width;
        view.height = c.height;
        view.documentToView = c.mapping;
        std::string error;
        EXPECT_FALSE(emu::ExportViewPng(*document, view, folder_ / "out.png", &error));
        EXPECT_FALSE(error.empty());
        // The message has to fit on one line; an error with a line break in it fails.
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // An empty listing rules out a temporary file as well as the picture itself.
        EXPECT_TRUE(zidede::testing::Listing(folder_).empty());
    }
}

TEST_F(RenderTest, PdfIsOnePageOfTheDocumentsSize) {
    auto document = NewDocument(300, 150.5f);
    AddPath(*document, Group(*document), Rectangle(20, 20, 60, 60), true, Filled(kRed));
    AddText(*document, Group(*document), U"Label", {90, 30});
    const fs::path file = folder_ / "out.pdf";
    std::string error;
    ASSERT_TRUE(emu::ExportPdf(*document, file, &error)) << error;

    const std::string pdf = ReadBytes(file);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // Reads page sizes straight from the file's bytes and accepts a box whose origin is 0 0. The
    // page of 300 by 150.5 points must keep its half point, as a PDF has no pixels to round to.
    const std::regex mediaBox(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    std::vector<std::pair<double, double>> pages;
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), mediaBox); it != std::sregex_iterator(); ++it)
        pages.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    // One box found means one page. This is fatal when it fails because the next lines index
    // pages[0].
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].first, 300, 1e-3);
    EXPECT_NEAR(pages[0].second, 150.5, 1e-3);
    EXPECT_NE(pdf.find("DejaVuSans"), std::string::npos);  // the text's font is embedded
}

TEST_F(RenderTest, RefusedExportsWriteNothing) {
    auto page = NewDocument();
    auto flat = NewDocument(200, 0);
    auto endless = NewDocument(std::numeric_limits<float>::infinity(), 100);
    // A page one point high, so that a picture near the width limit stays small: at scale 82 it
    // would be 16400 pixels wide but just 82 high.
    auto strip = NewDocument(200, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        const Document& document;
        double scale;
        bool pdf;
    };
    // The PDF cases are about the page's size alone, as ExportPdf takes no scale. A height of 0
    // and an endless width must be refused in both formats.
    const Case cases[] = {
        {"zero scale", *page, 0, false},
        {"negative scale", *page, -2, false},
        {"scale not a number", *page, nan, false},
        {"infinite scale", *page, std::numeric_limits<double>::infinity(), false},
        {"too wide", *strip, 82, false},  // 16400 pixels
        {"a flat page", *flat, 2, false},
        {"an endless page", *endless, 2, false},
        {"a flat page as PDF", *flat, 2, true},
        {"an endless page as PDF", *endless, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const bool done = c.pdf ? emu::ExportPdf(c.document, folder_ / "out", &error)
                                : emu::ExportPng(c.document, folder_ / "out", {c.scale}, &error);
        EXPECT_FALSE(done);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_TRUE(zidede::testing::Listing(folder_).empty());
    }
    std::string error;
    // The other side of the limit: 200 * 81.92 = 16384 is accepted, so the refusal of 16400 above
    // comes from the width and not from the strip's shape.
    EXPECT_TRUE(emu::ExportPng(*strip, folder_ / "out", {81.92}, &error)) << error;  // 16384 pixels: the most
}

TEST_F(RenderTest, MissingFolderFailsAndWritesNothing) {
    auto document = NewDocument();
    const fs::path missing = folder_ / "missing";
    std::string pngError, pdfError;
    // The empty braces ask for the default options.
    EXPECT_FALSE(emu::ExportPng(*document, missing / "out.png", {}, &pngError));
    EXPECT_FALSE(emu::ExportPdf(*document, missing / "out.pdf", &pdfError));
    for (const std::string& error : {pngError, pdfError}) {
        // The message has to name the folder, so that the user can tell which path was wrong.
        EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    // The missing folder must not be created along the way either.
    EXPECT_TRUE(zidede::testing::Listing(folder_).empty());
}

TEST_F(RenderTest, ExistingFilesAreReplacedWhole) {
    auto document = NewDocument();
    auto flat = NewDocument(200, 0);
    AddPath(*document, Group(*document), Rectangle(20, 20, 60, 60), true, Filled(kRed));
    const std::string old(100000, 'x');  // longer than either export
    for (const char* name : {"out.png", "out.pdf"}) {
        SCOPED_TRACE(name);
        const fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary) << old;
        std::string error;
        const bool png = std::string(name).ends_with(".png");

        // A refused export leaves the old file as it was.
        if (png) {
            // Each format needs its own way to be refused: a negative scale for PNG, and a page
            // without height for PDF, which has no scale to get wrong.
            EXPECT_FALSE(emu::ExportPng(*document, file, {-1}, &error));
        } else {
            EXPECT_FALSE(emu::ExportPdf(*flat, file, &error));
        }
        EXPECT_EQ(ReadBytes(file), old);

        ASSERT_TRUE(png ? emu::ExportPng(*document, file, {}, &error) : emu::ExportPdf(*document, file, &error))
            << error;
        const std::string written = ReadBytes(file);
        // The first bytes of each format's signature, which show that the file starts anew and is
        // not appended to the old one.
        EXPECT_EQ(written.substr(0, 4), png ? "\x89PNG" : "%PDF");
        // A run of x here would be the old content showing past the end of a shorter new file.
        EXPECT_EQ(written.find("xxxx"), std::string::npos);
        if (png) {
            // Read back at 2 pixels a point, the scale that default options give.
            EXPECT_TRUE(Image(file, 2, kHeight).At(RealPoint{40, 40}).Red());
        } else {
            // The closing marker of a PDF, which shows that the file was written to its end.
            EXPECT_NE(written.find("%%EOF"), std::string::npos);
        }
        EXPECT_EQ(zidede::testing::Listing(folder_), std::vector<std::string>{name});
        // Cleared so that the next format's listing again holds its own file alone.
        fs::remove(file);
    }
}

// A target that cannot be replaced (a folder) fails after the temporary file is written, which
// is then removed.
TEST_F(RenderTest, FailedRenameLeavesNoTemporaryFile) {
    auto document = NewDocument();
    const fs::path target = folder_ / "taken";
    // A folder with something in it, which a rename cannot replace with a file.
    fs::create_directories(target / "inside");
    std::string pngError, pdfError;
    EXPECT_FALSE(emu::ExportPng(*document, target, {}, &pngError));
    EXPECT_FALSE(emu::ExportPdf(*document, target, &pdfError));
    // The error must name the path the caller asked for, not that of the temporary file.
    EXPECT_NE(pngError.find(target.string()), std::string::npos) << pngError;
    EXPECT_NE(pdfError.find(target.string()), std::string::npos) << pdfError;
    EXPECT_EQ(zidede::testing::Listing(folder_), std::vector<std::string>{"taken"});
    // The folder in the way keeps its content, so a failed export does not clear it to make room.
    EXPECT_EQ(zidede::testing::Listing(target), std::vector<std::string>{"inside"});
}

// ---------------------------------------------------------------------------------------------
// Opacity, gradients and dashes

// A half-opaque black square over white shows mid-gray, whether the opacity is the path's fill
// opacity, the path's own or its group's (which composites the group whole: two overlapping
// half-opaque squares in it show one gray, not a darker overlap).
TEST_F(RenderTest, OpacityFadesPathsAndGroupsAsAWhole) {
    struct Case {
        const char* what;
        bool fillOpacity, pathOpacity, groupOpacity;
    };
    // Each case sets one of the three opacities, so a wrong gray points at the one that was
    // misapplied.
    for (const Case& c : {Case{"fill opacity", true, false, false}, Case{"path opacity", false, true, false},
                          Case{"group opacity", false, false, true}}) {
        auto document = NewDocument();
        Art* group = document->NewArt(ArtKind::Group, PaintOrder::InsideOnTop, Group(*document));
        // The squares span x from 20 to 80 and from 60 to 120, so x = 40 meets the first alone and
        // x = 70 meets both.
        for (const float left : {20.0f, 60.0f}) {
            Art* square = AddPath(*document, group, Rectangle(left, 20, left + 60, 80), true, Filled(kBlack));
            if (c.fillOpacity) {
                auto paint = std::make_shared<emu::PathPaint>();
                paint->fillOpacity = 0.5f;
                square->paint = paint;
            }
            if (c.pathOpacity) square->opacity = 0.5f;
        }
        if (c.groupOpacity) group->opacity = 0.5f;
        const Image image = Png(*document);
        ASSERT_TRUE(image.Loaded()) << c.what;
        const Pixel alone = image.At(RealPoint{40, 50});
        // Black at one half over white leaves 255 * 0.5, about 128. Where two such squares are
        // painted one after the other, the second halves that again to 64; a group faded as a
        // whole stays at 128.
        EXPECT_NEAR(alone.red, 128, 3) << c.what;
        EXPECT_EQ(alone.red, alone.green) << c.what;
        const Pixel overlap = image.At(RealPoint{70, 50});
        if (c.groupOpacity)
            EXPECT_NEAR(overlap.red, 128, 3) << c.what;
        else
            EXPECT_NEAR(overlap.red, 64, 3) << c.what;  // one half-opaque square over the other
        EXPECT_TRUE(image.At(RealPoint{150, 50}).White()) << c.what;
    }
}

// A horizontal black-to-white gradient is dark on the left and light on the right, in box units
// or page units, and its stops' opacity shows through.
TEST_F(RenderTest, LinearGradientsRunAcrossTheirBoxOrThePage) {
    // Both unit systems describe the same run, so they share one set of expectations. From x = 20
    // to 180 the probe at 100 is exactly half way, while 25 and 175 lie 5 / 160, about 3%, from
    // either end.
    for (const bool box : {true, false}) {
        auto document = NewDocument();
        Art* square = AddPath(*document, Group(*document), Rectangle(20, 20, 180, 80), true, Filled(kBlack));
        auto gradient = std::make_shared<emu::Gradient>();
        gradient->boundingBox = box;
        if (!box) {  // page points, y down: the same run across the square
            gradient->x1 = 20;
            gradient->x2 = 180;
        }
        // A stop is its offset, its colour as 0xRRGGBB and its opacity.
        gradient->stops = {{0, 0x000000, 1}, {1, 0xFFFFFF, 1}};
        auto paint = std::make_shared<emu::PathPaint>();
        // The style still says solid black. If the paint's gradient were ignored, the middle and
        // right probes would be black and fail.
        paint->fill = gradient;
        square->paint = paint;
        const Image image = Png(*document);
        ASSERT_TRUE(image.Loaded());
        const Pixel left = image.At(RealPoint{25, 50}), middle = image.At(RealPoint{100, 50}),
                    right = image.At(RealPoint{175, 50});
        EXPECT_LT(left.red, 30) << box;
        EXPECT_NEAR(middle.red, 128, 8) << box;
        EXPECT_GT(right.red, 225) << box;
    }
}

// The gradient keeps its default geometry, red at the centre of the square and blue at the rim.
// The corner probe is 28 * √2, about 39.6, from the centre, while the sides of the square are 30
// away.
TEST_F(RenderTest, RadialGradientsAndDashesOfAnyLength) {
    auto document = NewDocument();
    Art* disc = AddPath(*document, Group(*document), Rectangle(20, 20, 80, 80), true, Filled(kBlack));
    auto gradient = std::make_shared<emu::Gradient>();
    gradient->kind = emu::Gradient::Kind::Radial;
    gradient->stops = {{0, 0xFF0000, 1}, {1, 0x0000FF, 1}};
    auto paint = std::make_shared<emu::PathPaint>();
    paint->fill = gradient;
    disc->paint = paint;
    // A stroke of eight dashes: on 10 off 10 six times, then on 2 off 58, along y = 10.
    Art* line = AddPath(*document, Group(*document), {Corner(100, 10), Corner(200, 10)}, false, Stroked(4));
    // The style holds as many dashes as its array can, the first six; the full list goes in the
    // path's paint, as a document with a longer pattern would have it.
    line->style.stroke.dash = {0, host::kMaxDashes, {10, 10, 10, 10, 10, 10}};
    auto dashes = std::make_shared<emu::PathPaint>();
    // Along the line from x = 100 the ink covers 100 to 110, 120 to 130, 140 to 150 and 160 to
    // 162, and the last gap would run to 220, past the line's end at 200. The seventh dash is
    // therefore probed at 161.
    dashes->dashes = {10, 10, 10, 10, 10, 10, 2, 58};
    line->paint = dashes;
    const Image image = Png(*document);
    ASSERT_TRUE(image.Loaded());
    EXPECT_TRUE(image.At(RealPoint{50, 50}).Reddish());  // the centre
    EXPECT_TRUE(image.At(RealPoint{22, 22}).Bluish());   // a corner, past the circle: padded
    EXPECT_TRUE(image.At(RealPoint{105, 10}).Dark());
    EXPECT_TRUE(image.At(RealPoint{115, 10}).White());
    EXPECT_TRUE(image.At(RealPoint{161, 10}).Dark());   // the seventh dash
    EXPECT_TRUE(image.At(RealPoint{170, 10}).White());  // the long gap the style's six cannot hold
}

// A stroke kept in a space three times as tall as wide: a horizontal line of width 2 there is 6
// points thick on the page and 2 long past its ends (the round caps are ellipses), though the
// style shows one width, 2·√3. Without the space the same style draws a thinner, rounder stroke.
TEST_F(RenderTest, AStrokeWithASpaceOfItsOwnIsDrawnInIt) {
    for (const bool kept : {true, false}) {
        auto document = NewDocument();
        // 2√3, about 3.46, is the width 2 times the square root of the space's area scale, 1 * 3.
        // Half of it, about 1.73, is the radius of the plain stroke.
        PathStyle style = Stroked(static_cast<float>(2 * std::sqrt(3.0)), host::kRoundCap);
        Art* line = AddPath(*document, Group(*document), {Corner(50, 50), Corner(150, 50)}, false, style);
        if (kept) {
            auto paint = std::make_shared<emu::PathPaint>();
            paint->userSpace = host::RealMatrix{1, 0, 0, 3, 0, 0};
            line->paint = paint;
        }
        const Image image = Png(*document);
        ASSERT_TRUE(image.Loaded());
        // A half width of 3 covers a point 2.5 from the axis and one of 1.73 does not, so the
        // probe is dark exactly when the space is kept. The probe past the end works the other way
        // round: 1.2 is beyond the squeezed cap's 1 but within 1.73.
        EXPECT_TRUE(image.At(RealPoint{100, 52.5f}).Dark() == kept) << kept;  // 2.5 above: inside 3, past √3
        EXPECT_TRUE(image.At(RealPoint{100, 47.5f}).Dark() == kept) << kept;
        EXPECT_TRUE(image.At(RealPoint{151.2f, 50}).Dark() != kept) << kept;  // past the end: past 1, inside √3
        EXPECT_TRUE(image.At(RealPoint{100, 50}).Dark()) << kept;
    }
}

// A ring: one compound path of an outer square and a hole, filled as one shape by its fill rule
// and stroked along both subpaths.
TEST_F(RenderTest, ACompoundPathFillsByItsRuleAndStrokesEverySubpath) {
    struct Case {
        const char* name;
        bool evenOdd;
        bool holeReversed;  // the hole wound against the outer square
        RealPoint probe;
        Ink ink;
    };
    // The outer square spans 20 to 120 by 10 to 90 and the hole 50 to 90 by 30 to 70. Wound alike,
    // the hole has a winding of 2, filled by non-zero but not by even-odd; wound against, it is 1
    // - 1 = 0 and stays empty.
    const Case cases[] = {
        {"even-odd: the hole shows the page", true, false, {70, 50}, Ink::White},
        {"even-odd: the ring is filled", true, false, {30, 50}, Ink::Red},
        {"non-zero, wound against: the hole shows the page", false, true, {70, 50}, Ink::White},
        {"non-zero, wound against: the ring is filled", false, true, {30, 50}, Ink::Red},
        {"non-zero, wound alike: the hole is filled", false, false, {70, 50}, Ink::Red},
        {"the hole's edge is stroked", true, false, {50, 50}, Ink::Dark},
        {"the outer edge is stroked", true, false, {20, 50}, Ink::Dark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = NewDocument();
        Art* ring = document->NewArt(ArtKind::CompoundPath, PaintOrder::InsideOnTop, Group(*document));
        PathStyle style = Filled(kRed);
        style.strokePaint = true;
        style.stroke = Stroked(2).stroke;
        style.evenOdd = c.evenOdd;
        // The style belongs to the compound path. The two child paths below receive geometry
        // alone, so both subpaths have to be painted through their parent.
        document->SetStyle(*ring, style);
        auto hole = Rectangle(50, 30, 90, 70);
        // Reversing the order of the anchors is enough to turn the winding here because the
        // controls of a corner coincide. A curved path would need its in and out controls
        // exchanged as well.
        if (c.holeReversed) std::reverse(hole.begin(), hole.end());
        Art* outer = document->NewArt(ArtKind::Path, PaintOrder::InsideOnTop, ring);
        document->SetSegments(*outer, Rectangle(20, 10, 120, 90));
        document->SetClosed(*outer, true);
        Art* inner = document->NewArt(ArtKind::Path, PaintOrder::InsideOnTop, ring);
        document->SetSegments(*inner, hole);
        document->SetClosed(*inner, true);
        const Pixel pixel = Png(*document).At(c.probe);
        ExpectInk(pixel, c.ink);
    }
}

}  // namespace

// Opaque art is drawn through librsvg with the file's definitions: a use of a red square shows
// it at the use's place; a fragment librsvg cannot load draws nothing and the export goes on.
TEST_F(RenderTest, OpaqueArtIsDrawnWithTheFilesDefinitions) {
    const fs::path file = folder_ / "opaque.svg";
    std::ofstream(file)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200pt" height="100pt" viewBox="0 0 200 100">)"
           R"(<defs><rect id="r" width="50" height="50" fill="#ff0000"/></defs>)"
           R"(<use href="#r" x="10" y="10"/><use href="#r" x="110" y="10"/></svg>)";
    for (const bool broken : {false, true}) {
        emu::SvgError error;
        // Opened anew for each round, so the second starts from art as the reader made it.
        auto document = emu::OpenSvg(file, layout_, &error);
        ASSERT_NE(document, nullptr) << error.message;
        std::vector<Art*> uses;
        // Walks the layer from the top down, so the uses are collected in the reverse of their
        // file order. The name check keeps out other opaque art, such as the definitions.
        for (Art* art = Group(*document)->top; art != nullptr; art = art->below)
            if (art->kind == ArtKind::Unknown && art->kept && emu::ElementName(*art->kept) == "use")
                uses.push_back(art);
        ASSERT_EQ(uses.size(), 2u);
        // The bottom one, first in the file: the use at x = 10.
        Art* first = uses.back();
        if (broken) {
            // Damages a copy and swaps it in, so another holder of the shared original would not
            // see the change.
            auto damaged = std::make_shared<emu::ArtKept>(*first->kept);
            // The tag is never closed, so this is not well-formed XML and librsvg cannot load it.
            damaged->xml = "<use href=\"#r\" x=\"10\" y=\"10\"";
            first->kept = damaged;
        }
        const Image image = Png(*document);
        ASSERT_TRUE(image.Loaded()) << broken;
        std::string why;
        // The PDF must succeed in the damaged round too: one fragment that fails may not fail the
        // file.
        EXPECT_TRUE(emu::ExportPdf(*document, folder_ / "out.pdf", &why)) << broken << " " << why;
        // Page points y down 10..60 are document points y up 40..90.
        EXPECT_EQ(image.At(RealPoint{35, 65}).Red(), !broken) << broken;
        EXPECT_EQ(image.At(RealPoint{35, 65}).White(), broken) << broken;
        // The second use, at x from 110 to 160, has to show in both rounds, which proves that the
        // drawing carries on after the damaged one.
        EXPECT_TRUE(image.At(RealPoint{135, 65}).Red()) << broken;
        for (const RealPoint outside : {RealPoint{5, 95}, RealPoint{85, 65}, RealPoint{35, 20}, RealPoint{195, 5}})
            EXPECT_TRUE(image.At(outside).White()) << broken << " " << outside.x << "," << outside.y;
    }
}

// A fill of a pattern the document keeps whole is drawn through librsvg with the file's
// definitions, in the path's own user space: a red and white tile of 10 user units, under a map
// that doubles them. The fallback colour stands in only where the pattern is not found.
TEST_F(RenderTest, APatternFillIsDrawnFromItsDefinitionInThePathsSpace) {
    const fs::path file = folder_ / "pattern.svg";
    // The later pieces carry a delimiter of their own because scale(2) is followed by a quote, a
    // pair of characters that would end a plain raw string.
    std::ofstream(file)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200pt" height="100pt" viewBox="0 0 200 100">)"
           R"(<defs><pattern id="p" width="10" height="10" patternUnits="userSpaceOnUse">)"
           R"(<rect width="5" height="10" fill="#ff0000"/></pattern></defs>)"
           R"svg(<rect x="0" y="0" width="40" height="40" fill="url(#p) #0000ff" transform="scale(2)"/>)svg"
           R"svg(<rect x="120" y="10" width="50" height="50" fill="url(#missing) #000000"/></svg>)svg";
    emu::SvgError error;
    auto document = emu::OpenSvg(file, layout_, &error);
    ASSERT_NE(document, nullptr) << error.message;
    const Image image = Png(*document);
    ASSERT_TRUE(image.Loaded());
    // Page x 0..10 red, 10..20 white (the tile doubled), and again; page y down 0..80 is up 20..100.
    EXPECT_TRUE(image.At(RealPoint{5, 60}).Red());
    // Without the doubling the stripes would be 5 wide, and x = 5 and 25 would fall on white;
    // without the pattern the fallback would make all four probes blue.
    EXPECT_TRUE(image.At(RealPoint{15, 60}).White());
    EXPECT_TRUE(image.At(RealPoint{25, 60}).Red());
    EXPECT_TRUE(image.At(RealPoint{35, 60}).White());
    EXPECT_TRUE(image.At(RealPoint{145, 65}).Dark());  // the fallback of a reference that finds nothing
}

// The page drawn in memory at `scale` pixels a point, as a view draws it, through `scope`, clipped
// to `clip` (pixels, left top right bottom) when it is set; the pixels as 0xAARRGGBB.
std::vector<std::uint32_t> DrawnPixels(const Document& document, double scale, const emu::DrawScope& scope,
                                       const std::array<int, 4>* clip = nullptr) {
    // Rounded up as in an export. The result has no size of its own, so callers work out the same
    // width to index it as row * width + column.
    const int width = int(std::ceil(document.width * scale)), height = int(std::ceil(document.height * scale));
    // A new cairo surface is fully transparent, so pixels outside the clip stay 0.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    if (clip != nullptr) {
        // Set before the view's mapping exists, so these numbers are plain pixels with y down.
        cairo_rectangle(cr, (*clip)[0], (*clip)[1], (*clip)[2] - (*clip)[0], (*clip)[3] - (*clip)[1]);
        cairo_clip(cr);
    }
    emu::ViewPicture view;
    view.width = width;
    view.height = height;
    cairo_matrix_init(&view.documentToView, scale, 0, 0, -scale, 0, document.height * scale);
    view.scope = scope;
    emu::DrawView(document, view, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    // A row of a cairo surface may be padded beyond width * 4 bytes, so the rows are copied one at
    // a time into the unpadded vector.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row)
        std::memcpy(&pixels[std::size_t(row) * width], cairo_image_surface_get_data(surface) + row * stride,
                    std::size_t(width) * 4);
    cairo_surface_destroy(surface);
    return pixels;
}

// The largest difference over the four bytes of a pixel, alpha included: 0xFF102030 against
// 0xFF182030 gives 8.
int ChannelGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8)
        gap = std::max(gap, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return gap;
}

// Strokes of every join and cap, curved, closed and open, drawn for a part of the page with only
// their curves that reach it, paint that part as the whole strokes clipped to it do, but for the
// antialiasing of edges: cairo's coverage of an edge shifts by a few levels with the other edges
// of the path (as it does between a clipped stroke and an unclipped one); a join or cap missing
// or misplaced differs by far more.
TEST_F(RenderTest, AStrokeCutToAnAreaPaintsThatAreaAsTheWholeStroke) {
    auto document = NewDocument();
    Art* group = Group(*document);
    const struct {
        float width;
        host::LineCap cap;
        host::LineJoin join;
        float miter;
    } styles[] = {{6, host::kButtCap, host::kMiterJoin, 10},
                  {9, host::kRoundCap, host::kRoundJoin, 4},
                  {7, host::kProjectingCap, host::kBevelJoin, 4},
                  {1, host::kButtCap, host::kMiterJoin, 1}};
    // A fixed seed, so a failure comes back on the next run with the same strokes.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), step(-30, 30);
    for (int i = 0; i < 24; ++i) {
        std::vector<PathSegment> segments;
        RealPoint at{x(random), y(random)};
        for (int s = 0; s < 7; ++s) {
            PathSegment segment = Corner(at.x, at.y);
            // Of seven anchors, the second and fifth become smooth curve points. Their out control
            // mirrors the in control through the anchor: with the anchor at (50, 50) and in at
            // (40, 45), out is (60, 55).
            if (s % 3 == 1) {
                segment.in = {at.x + step(random), at.y + step(random)};
                segment.out = {2 * at.x - segment.in.x, 2 * at.y - segment.in.y};
                segment.corner = false;
            }
            segments.push_back(segment);
            at = {at.x + step(random), at.y + step(random)};
        }
        // Styles repeat every four paths, while every fifth path is closed. As 4 and 5 share no
        // factor, the closed ones (0, 5, 10, 15 and 20) between them use all four styles.
        const auto& style = styles[i % std::size(styles)];
        AddPath(*document, group, std::move(segments), i % 5 == 0,
                Stroked(style.width, style.cap, style.join, style.miter));
    }
    constexpr double kScale = 3;
    constexpr int kEdgeSlack = 8;  // of 255
    const int width = int(std::ceil(kWidth * kScale));
    // Tiles in pixels of a picture 600 by 300: two corners, an inner one, one low on the page, and
    // a narrow strip of full height that cuts across many strokes.
    for (const std::array<int, 4> tile : {std::array<int, 4>{0, 0, 64, 64},
                                          {100, 40, 164, 104},
                                          {300, 150, 364, 214},
                                          {500, 200, 600, 300},
                                          {230, 0, 262, 300}}) {
        emu::DrawScope scope;
        // The tile's pixels as document points, left, top, right, bottom, y up. The tile from
        // (100, 40) to (164, 104) becomes about x 33.3 to 54.7 and y 86.7 down to 65.3.
        scope.area = host::RealRect{float(tile[0] / kScale), float(kHeight - tile[1] / kScale), float(tile[2] / kScale),
                                    float(kHeight - tile[3] / kScale)};
        // Both drawings use the same clip and differ in the scope alone, so a gap between them can
        // be put down to the curves that were left out.
        const std::vector<std::uint32_t> whole = DrawnPixels(*document, kScale, {}, &tile);
        const std::vector<std::uint32_t> cut = DrawnPixels(*document, kScale, scope, &tile);
        int worst = 0;
        for (int row = tile[1]; row < tile[3]; ++row)
            for (int column = tile[0]; column < tile[2]; ++column)
                worst = std::max(worst, ChannelGap(whole[std::size_t(row) * width + column],
                                                   cut[std::size_t(row) * width + column]));
        EXPECT_LE(worst, kEdgeSlack) << "tile at " << tile[0] << "," << tile[1];
    }
}

// Whatever art paints lies inside its ink bounds; art that may paint anywhere has none.
TEST_F(RenderTest, InkBoundsHoldWhatArtPaints) {
    constexpr double kScale = 4;
    const struct {
        const char* what;
        std::function<Art*(Document&, Art*)> make;
    } cases[] = {
        {"a sharp miter",
         [](Document& d, Art* g) {
             // A right-angled peak at (100, 70) with a half width of 4. The miter's tip rises 4√2,
             // about 5.7, to 75.7, so bounds grown by the half width alone would stop short at 74.
             return AddPath(d, g, {Corner(60, 30), Corner(100, 70), Corner(140, 30)}, false,
                            Stroked(8, host::kButtCap, host::kMiterJoin, 10));
         }},
        {"square caps",
         [](Document& d, Art* g) {
             // Square caps on a line slightly off the horizontal: the far cap's corner reaches x
             // of about 156.1, a little more than the 6 that half the width adds.
             return AddPath(d, g, {Corner(50, 50), Corner(150, 52)}, false, Stroked(12, host::kProjectingCap));
         }},
        {"a filled curve",
         [](Document& d, Art* g) {
             // Both anchors are at y = 20 while the curve climbs to (20 + 3 * 95 + 3 * 95 + 20) /
             // 8 = 76.25, so bounds taken from the anchors would miss nearly all of it.
             return AddPath(d, g, {{{60, 20}, {60, 20}, {90, 95}, false}, {{140, 20}, {110, 95}, {140, 20}, false}},
                            true, Filled(kRed));
         }},
        {"a text",
         [](Document& d, Art* g) {
             // An accented capital, descenders and a bar, so the ink reaches well above and below
             // the ordinary letters.
             return AddText(d, g, U"Ágjy|", {40, 40}, 30);
         }},
        {"a group of both",
         [](Document& d, Art* g) {
             // Returns the group and not its children, so the bounds have to take in a text on the
             // right and a stroke on the left.
             Art* group = d.NewArt(ArtKind::Group, PaintOrder::InsideOnTop, g);
             AddText(d, group, U"Wj", {120, 30}, 20);
             AddPath(d, group, {Corner(30, 80), Corner(80, 20)}, false, Stroked(5, host::kRoundCap));
             return group;
         }},
    };
    for (const auto& c : cases) {
        auto document = NewDocument();
        const Art* art = c.make(*document, Group(*document));
        const std::optional<host::RealRect> ink = emu::InkBounds(*document, *art);
        ASSERT_TRUE(ink.has_value()) << c.what;
        const std::vector<std::uint32_t> pixels = DrawnPixels(*document, kScale, {});
        const int width = int(std::ceil(kWidth * kScale));
        int painted = 0, outside = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if ((pixels[i] & 0xFFFFFF) == 0xFFFFFF) continue;  // the white page
            ++painted;
            // Turns the index back into a place on the page. Rows are 800 pixels wide at this
            // scale, so index 32100 is row 40, column 100: left 25, top 90.
            const double left = double(i % width) / kScale, top = kHeight - double(i / width) / kScale;
            const host::RealRect area{float(left), float(top), float(left + 1 / kScale), float(top - 1 / kScale)};
            // A pixel that overlaps the bounds even slightly passes, which absorbs antialiasing;
            // one wholly outside fails the case.
            if (!Overlaps(area, *ink)) ++outside;
        }
        // Guards against a blank picture, for which the check of stray ink would pass without
        // proving anything.
        EXPECT_GT(painted, 0) << c.what;
        EXPECT_EQ(outside, 0) << c.what;
    }
    // Opaque art may paint anywhere.
    auto document = NewDocument();
    auto kept = std::make_unique<emu::ArtKept>();
    kept->xml = "<circle cx='10' cy='10' r='5'/>";
    // Takes the kept element over, so the local pointer is empty after this call.
    const Art* opaque = document->NewOpaqueArt(Group(*document), std::move(kept));
    EXPECT_FALSE(emu::InkBounds(*document, *opaque).has_value());
}
