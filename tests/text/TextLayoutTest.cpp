/*
 * Checks the measuring and drawing of a single line of styled spans. Expected widths and line
 * boxes come from the font files' own units, either as constants or read through FreeType by
 * FromFile, so they do not depend on the layout under test. What numbers cannot show is checked on
 * pixels: DrawInk draws a line on a cairo surface and reports where the ink fell. The fixture
 * shares one catalogue and one layout within a test; the last two tests make their own, to see
 * them before first use and without fonts.
 */
#include <ft2build.h>

#include "text/TextLayout.h"
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using emu::FontCatalogue;
using emu::LineMetrics;
using emu::TextLayout;
using emu::TextSpan;
using emu::TextStyle;

// DejaVu Sans: 2048 units per em, hhea ascender 1901 and descender -483; advances of "Hello"
// H 1540, e 1260, l 569, o 1253 (read with FreeType from DejaVuSans.ttf).
constexpr float kHelloUnits = 1540 + 1260 + 569 + 569 + 1253;
constexpr float kAscentUnits = 1901;
// Kept positive, as LineMetrics counts the descent downwards from the baseline; the font file
// stores it as a negative number.
constexpr float kDescentUnits = 483;
constexpr float kUnitsPerEm = 2048;
constexpr float kTolerance = 2e-3f;  // points

// A line of ASCII text in one font file, read with FreeType: the sum of the unscaled advances
// and the hhea ascender and descender, at `size` points.
LineMetrics FromFile(const std::string& file, const char* text, float size) {
    // Returned unchanged when the library or the file cannot be opened; a width of -1 then fails
    // the comparison with a measured one.
    LineMetrics metrics{-1, -1, -1};
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return metrics;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        long units = 0;
        // Each byte is taken as a character code, which holds for ASCII only. FT_LOAD_NO_SCALE
        // keeps the advances in font units, so no rounding to pixels enters the sum; kerning is
        // not added.
        for (const char* c = text; *c; ++c)
            if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_NO_SCALE) == 0)
                units += face->glyph->metrics.horiAdvance;
        // For "Hello" in DejaVu Sans at 12 points: 5191 units * 12 / 2048 = 30.416 points.
        const float scale = size / face->units_per_EM;
        metrics = {scale * static_cast<float>(units), scale * face->ascender, -scale * face->descender};
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return metrics;
}

// Where a line's ink lands, in user units, drawn with its origin at (x, y) at `scale` device
// pixels per point.
struct Ink {
    int width = 0, height = 0;  // pixels
    bool any = false;
    // The bounds start inside out, so the first inked pixel replaces all four; they mean nothing
    // while `any` is false.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    std::vector<unsigned char> alpha;
    double endX = 0, endY = 0;  // the current point after drawing
};

// Draws the spans on a transparent surface and scans it pixel by pixel. Any alpha above zero
// counts as ink, so the faint edges of antialiased glyphs widen the bounds too.
Ink DrawInk(const TextLayout& layout, std::span<const TextSpan> spans, double x, double y, double scale = 1,
            int width = 240, int height = 100) {
    Ink ink;
    ink.width = width;
    ink.height = height;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(surface);
    // Scaling comes before the move, so that x and y are read as points and not as device pixels.
    cairo_scale(cr, scale, scale);
    cairo_move_to(cr, x, y);
    layout.Draw(cr, spans);
    // The point must be read while the context exists; cairo gives it in user units, like x and y.
    cairo_get_current_point(cr, &ink.endX, &ink.endY);
    cairo_destroy(cr);
    // Cairo requires the flush before the pixels are read directly, so that pending drawing has
    // reached them.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows of the surface may be padded, so it is indexed by stride; the copy in `alpha` is packed
    // and is indexed by row * width + column.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned char a = data[row * stride + column];
            ink.alpha.push_back(a);
            if (a == 0) continue;
            ink.any = true;
            // A pixel covers the span from its column to the next: at scale 3, column 30 gives a
            // left edge of 10 and a right edge of 10.33 points.
            ink.left = std::min(ink.left, column / scale);
            ink.right = std::max(ink.right, (column + 1) / scale);
            ink.top = std::min(ink.top, row / scale);
            ink.bottom = std::max(ink.bottom, (row + 1) / scale);
        }
    }
    cairo_surface_destroy(surface);
    return ink;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // A missing font fails the test but does not stop it: -1 is still returned, so callers that go
    // on to use the face must check the index.
    std::int32_t FontNamed(const char* name) const {
        const std::int32_t index = fonts_.Find(name);
        EXPECT_GE(index, 0) << name;
        return index;
    }
    LineMetrics One(std::string_view text, TextStyle style) const {
        const TextSpan span{text, style};
        return layout_.Measure(std::span(&span, 1));
    }
    TextStyle Sans(float size = 12) const { return {sans_, size}; }

    // The order of these members matters: the layout is built on the catalogue, and the
    // initialiser of `sans_` already queries it.
    FontCatalogue fonts_;
    TextLayout layout_{fonts_};
    std::int32_t sans_ = FontNamed("DejaVu Sans");
};

TEST_F(TextLayoutTest, HelloHasTheFontsAdvancesAndLineBox) {
    const LineMetrics hello = One("Hello", Sans());
    EXPECT_NEAR(hello.width, 12 * kHelloUnits / kUnitsPerEm, kTolerance);  // 30.416 pt
    EXPECT_NEAR(hello.ascent, 12 * kAscentUnits / kUnitsPerEm, kTolerance);
    EXPECT_NEAR(hello.descent, 12 * kDescentUnits / kUnitsPerEm, kTolerance);
}

TEST_F(TextLayoutTest, MetricsScaleLinearlyWithTheSize) {
    // The tolerance stays absolute, so it is strictest at the large end: at 1000 points the width
    // of about 2534.67 must still be right to 0.002.
    for (const float size : {0.5f, 7.3f, 12.f, 100.f, 1000.f}) {
        SCOPED_TRACE(size);
        const LineMetrics hello = One("Hello", Sans(size));
        EXPECT_NEAR(hello.width, size * kHelloUnits / kUnitsPerEm, kTolerance);
        EXPECT_NEAR(hello.ascent, size * kAscentUnits / kUnitsPerEm, kTolerance);
        EXPECT_NEAR(hello.descent, size * kDescentUnits / kUnitsPerEm, kTolerance);
    }
}

TEST_F(TextLayoutTest, SizesOutOfRangeAreClamped) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Sizes are held between 0.1 and 4096 points. Whatever is not finite goes to the lower end,
    // positive infinity included; only a finite large size reaches the upper one.
    const struct {
        float size, expected;
    } table[] = {{0, 0.1f}, {-3, 0.1f}, {0.01f, 0.1f}, {nan, 0.1f}, {inf, 0.1f}, {-inf, 0.1f}, {1e30f, 4096}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.size);
        const LineMetrics hello = One("Hello", Sans(row.size));
        EXPECT_NEAR(hello.width, row.expected * kHelloUnits / kUnitsPerEm, kTolerance);
        EXPECT_NEAR(hello.ascent, row.expected * kAscentUnits / kUnitsPerEm, kTolerance);
    }
}

TEST_F(TextLayoutTest, AFontOutOfRangeIsTheDefaultFace) {
    const LineMetrics expected = One("Hello", Sans());
    // The middle value is the first index past the end, the nearest one that must fall back.
    for (const std::int32_t font : {-1, fonts_.Count(), 1 << 30}) {
        const LineMetrics hello = One("Hello", {font, 12});
        EXPECT_FLOAT_EQ(hello.width, expected.width) << font;
        EXPECT_FLOAT_EQ(hello.ascent, expected.ascent) << font;
    }
}

// The width each face gives "Hello" is the sum of the advances in that face's own file.
TEST_F(TextLayoutTest, EachFaceIsTheOneNamed) {
    for (const char* name : {"DejaVu Sans", "DejaVu Sans Bold", "DejaVu Sans Condensed Bold", "DejaVu Serif",
                             "DejaVu Serif Italic", "DejaVu Sans Mono"}) {
        SCOPED_TRACE(name);
        const std::int32_t font = FontNamed(name);
        // Face gives a null pointer for -1, which the next line would dereference.
        ASSERT_GE(font, 0);
        EXPECT_NEAR(One("Hello", {font, 12}).width, FromFile(fonts_.Face(font)->file, "Hello", 12).width, kTolerance);
    }
    // Guards against every name leading to one and the same face.
    EXPECT_GT(One("Hello", {FontNamed("DejaVu Sans Bold"), 12}).width, One("Hello", Sans()).width);
}

// Oblique and ExtraLight share Book's advances: only their glyphs tell them apart.
TEST_F(TextLayoutTest, FacesWithTheSameAdvancesDrawTheirOwnGlyphs) {
    const TextSpan book{"Hello", Sans(24)};
    const Ink regular = DrawInk(layout_, std::span(&book, 1), 10, 40);
    for (const char* name : {"DejaVu Sans Oblique", "DejaVu Sans ExtraLight"}) {
        SCOPED_TRACE(name);
        const TextSpan other{"Hello", {FontNamed(name), 24}};
        EXPECT_FLOAT_EQ(layout_.Measure(std::span(&other, 1)).width, layout_.Measure(std::span(&book, 1)).width);
        const Ink ink = DrawInk(layout_, std::span(&other, 1), 10, 40);
        ASSERT_TRUE(ink.any);
        // A pixel differs when its alpha is off by more than 64 of 255, which passes over small
        // differences in antialiasing. The count must exceed a fifth of the regular face's well
        // inked pixels, so a few stray pixels are not enough.
        int differing = 0, inked = 0;
        for (std::size_t i = 0; i < ink.alpha.size(); ++i) {
            differing += std::abs(ink.alpha[i] - regular.alpha[i]) > 64;
            inked += regular.alpha[i] > 64;
        }
        EXPECT_GT(differing, inked / 5);
    }
}

// Tracking goes after every character but the last: (graphemes - 1) gaps of tracking/1000 em.
TEST_F(TextLayoutTest, TrackingWidensTheLineBetweenCharacters) {
    // `gaps` is the number of characters as a reader sees them, less one: a lone "H" gets no
    // tracking at all, and the four Hebrew letters get three gaps.
    const struct {
        const char* text;
        float tracking;
        int gaps;
    } table[] = {
        {"Hello", 100, 4},
        {"Hello", -50, 4},
        {"H", 500, 0},
        {"e\xCC\x81"
         "e",
         200, 1},                                      // a combining accent stays with its letter
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", 250, 3},  // right to left
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        const LineMetrics plain = One(row.text, Sans(20));
        const LineMetrics tracked = One(row.text, {sans_, 20, row.tracking});
        // For "Hello" at 20 points with tracking 100: 4 * 100 / 1000 * 20 = 8 points wider.
        EXPECT_NEAR(tracked.width - plain.width, row.gaps * row.tracking / 1000 * 20, kTolerance);
        EXPECT_FLOAT_EQ(tracked.ascent, plain.ascent);
        EXPECT_FLOAT_EQ(tracked.descent, plain.descent);
    }
}

// Tracking turns ligatures off, so that "fi" shows its two letters a tracked em apart.
TEST_F(TextLayoutTest, TrackingSeparatesTheLettersOfALigature) {
    const TextSpan fi{"fi", {sans_, 24, 1000}};
    const Ink ink = DrawInk(layout_, std::span(&fi, 1), 10, 40);
    ASSERT_TRUE(ink.any);
    int emptyColumns = 0;
    // The scan runs between the outermost ink only, so blank margins do not count. At scale 1 a
    // column is one point wide, and tracking of 1000 at 24 points opens a gap of 24; a joined
    // glyph would leave no such gap.
    for (int column = static_cast<int>(ink.left); column < static_cast<int>(ink.right); ++column) {
        bool inked = false;
        for (int row = 0; row < ink.height; ++row)
            inked = inked || ink.alpha[static_cast<std::size_t>(row * ink.width + column)] != 0;
        emptyColumns += !inked;
    }
    EXPECT_GT(emptyColumns, 20);  // most of the 24 pt of tracking
}

// The tracking of a character is that of its own span, and only the line's last character has none.
TEST_F(TextLayoutTest, TrackingBelongsToEachCharactersSpan) {
    const float plain = One("Hello", Sans()).width;
    // A thousandth of an em at 12 points, 0.012 points, the unit in which tracking is given.
    const float em = 12.f / 1000;
    // `extra` is the widening expected over the plain line. In the last row "He" adds 2 * 100 *
    // 0.012 = 2.4 points, and "llo" takes off 2 * 20 * 0.012 = 0.48, its final "o" having no gap:
    // 1.92 in all.
    const struct {
        std::size_t split;
        float first, second, extra;
    } table[] = {
        {2, 100, 0, 2 * 100 * em},
        {3, 100, 0, 3 * 100 * em},
        {2, 0, 100, 2 * 100 * em},
        {2, 100, -20, 2 * 100 * em - 2 * 20 * em},
    };
    const std::string_view hello = "Hello";
    for (const auto& row : table) {
        SCOPED_TRACE(::testing::Message() << row.split << ": " << row.first << " " << row.second);
        const TextSpan spans[] = {{hello.substr(0, row.split), {sans_, 12, row.first}},
                                  {hello.substr(row.split), {sans_, 12, row.second}}};
        EXPECT_NEAR(layout_.Measure(spans).width - plain, row.extra, kTolerance);
    }
}

// The line box is the union of the spans' boxes: the ascent is the largest of ascent plus shift,
// the descent the largest of descent minus shift.
TEST_F(TextLayoutTest, BaselineShiftMovesTheLineBox) {
    const float ascent = 12 * kAscentUnits / kUnitsPerEm;
    const float descent = 12 * kDescentUnits / kUnitsPerEm;
    const float width = 12 * kHelloUnits / kUnitsPerEm;
    // The unshifted box is about 11.14 up and 2.83 down. With both spans raised by 3 the descent
    // becomes -0.17, so it is not held at zero; with shifts of -20 and 20 one span sets the bottom
    // and the other the top.
    const struct {
        float first, second, ascent, descent;
    } table[] = {
        {3, 3, ascent + 3, descent - 3},
        {0, 5, ascent + 5, descent},
        {0, -4, ascent, descent + 4},
        {-20, 20, ascent + 20, descent + 20},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(::testing::Message() << row.first << " " << row.second);
        const TextSpan spans[] = {{"He", {sans_, 12, 0, row.first}}, {"llo", {sans_, 12, 0, row.second}}};
        const LineMetrics metrics = layout_.Measure(spans);
        EXPECT_NEAR(metrics.width, width, kTolerance);
        EXPECT_NEAR(metrics.ascent, row.ascent, kTolerance);
        EXPECT_NEAR(metrics.descent, row.descent, kTolerance);
    }
}

TEST_F(TextLayoutTest, RunsInDifferentFontsAndSizesAddUp) {
    for (const char* second : {"DejaVu Serif Bold", "DejaVu Sans"}) {
        SCOPED_TRACE(second);
        const std::int32_t font = FontNamed(second);
        // The second run is twice the size of the first, so it alone decides the ascent and
        // descent, while the widths add up.
        const TextSpan spans[] = {{"Hel", {sans_, 12}}, {"lo", {font, 24}}};
        const LineMetrics first = FromFile(fonts_.Face(sans_)->file, "Hel", 12);
        const LineMetrics last = FromFile(fonts_.Face(font)->file, "lo", 24);  // Serif Bold: ascender 1923
        const LineMetrics metrics = layout_.Measure(spans);
        EXPECT_NEAR(metrics.width, first.width + last.width, kTolerance);
        EXPECT_NEAR(metrics.ascent, last.ascent, kTolerance);
        EXPECT_NEAR(metrics.descent, last.descent, kTolerance);
    }
}

TEST_F(TextLayoutTest, TheEmptyTextHasTheBoxOfItsFont) {
    // Without any span the box is that of the default face at 12 points.
    const LineMetrics none = layout_.Measure({});
    EXPECT_EQ(none.width, 0);
    EXPECT_NEAR(none.ascent, 12 * kAscentUnits / kUnitsPerEm, kTolerance);
    EXPECT_NEAR(none.descent, 12 * kDescentUnits / kUnitsPerEm, kTolerance);

    // When every span is empty the first one decides, with its size and its shift: 20 points
    // raised by 2, not the 40 points of the second. The Sans constants serve for Serif here
    // because the two faces share these line metrics.
    const TextSpan spans[] = {{"", {FontNamed("DejaVu Serif"), 20, 0, 2}}, {"", Sans(40)}};
    const LineMetrics empty = layout_.Measure(spans);
    EXPECT_EQ(empty.width, 0);
    EXPECT_NEAR(empty.ascent, 20 * kAscentUnits / kUnitsPerEm + 2, kTolerance);
    EXPECT_NEAR(empty.descent, 20 * kDescentUnits / kUnitsPerEm - 2, kTolerance);
}

TEST_F(TextLayoutTest, ByteSequencesThatAreNotUtf8LayOutAsReplacementCharacters) {
    const float replacement = One("\xEF\xBF\xBD", Sans()).width;
    // Were this zero, a layout that dropped bad bytes altogether would pass the comparisons below.
    ASSERT_GT(replacement, 0);
    EXPECT_NEAR(One("\xFF", Sans()).width, replacement, kTolerance);
    // The length is given because the zero byte would otherwise end the string after "H".
    EXPECT_NEAR(One(std::string_view("H\0o", 3), Sans()).width, One("H\xEF\xBF\xBDo", Sans()).width, kTolerance);
    EXPECT_NEAR(One("\xC3", Sans()).width, replacement, kTolerance);  // cut short
}

TEST_F(TextLayoutTest, LineSeparatorsDoNotBreakTheLine) {
    // The separators take up width of their own, and the box below stays one line high.
    const LineMetrics metrics = One("Hel\nlo\r\n", Sans());
    EXPECT_GT(metrics.width, One("Hello", Sans()).width);
    EXPECT_NEAR(metrics.ascent, 12 * kAscentUnits / kUnitsPerEm, kTolerance);
    EXPECT_NEAR(metrics.descent, 12 * kDescentUnits / kUnitsPerEm, kTolerance);
}

// Drawn at any scale, the ink stays inside the measured box and reaches its ends: tracking
// leaves no gap after the last character, left to right or right to left.
TEST_F(TextLayoutTest, DrawPutsTheInkInsideTheMeasuredBox) {
    // One line mixes fonts, sizes, tracking and a raised span; the other runs right to left, where
    // the last character stands at the left end.
    const TextSpan mixed[] = {{"Hel", {sans_, 20, 150}}, {"lo", {FontNamed("DejaVu Serif"), 16, 0, 6}}};
    const TextSpan hebrew[] = {{"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", {sans_, 20, 250}}};
    for (const std::span<const TextSpan> spans :
         {std::span<const TextSpan>(mixed), std::span<const TextSpan>(hebrew)}) {
        const LineMetrics box = layout_.Measure(spans);
        for (const double scale : {1.0, 3.0}) {
            SCOPED_TRACE(::testing::Message() << spans.size() << " spans at " << scale);
            // One device pixel in points, as an antialiased edge may touch the pixel next to the
            // box.
            const double x = 10, y = 40, slack = 1 / scale;
            // The surface grows with the scale, so it covers the same 160 by 60 points each time
            // and the ink is not cut off.
            const Ink ink =
                DrawInk(layout_, spans, x, y, scale, static_cast<int>(160 * scale), static_cast<int>(60 * scale));
            ASSERT_TRUE(ink.any);
            EXPECT_GE(ink.left, x - slack);
            EXPECT_LE(ink.right, x + box.width + slack);
            EXPECT_GE(ink.top, y - box.ascent - slack);
            EXPECT_LE(ink.bottom, y + box.descent + slack);
            // The limits so far would also hold for ink that falls short of the box; these ask it
            // to come near the ends. A gap left after the last Hebrew letter would be 250 / 1000 *
            // 20 = 5 points, more than the 3 allowed.
            EXPECT_LT(ink.left, x + 3);
            EXPECT_GT(ink.right, x + box.width - 3);
            EXPECT_LT(ink.top, y - box.ascent + 8);
            EXPECT_NEAR(ink.endX, x + box.width, 4e-3 / scale);  // cairo keeps points in 1/256 pixel
            // Drawing ends on the line's own baseline, even though the last of the mixed spans is
            // raised by 6.
            EXPECT_NEAR(ink.endY, y, 4e-3 / scale);
        }
    }
}

// "a" with `marks` acute accents, which stack above it.
std::string Accented(std::size_t marks) {
    std::string text = "a";
    for (std::size_t i = 0; i < marks; ++i) text += "\xCC\x81";  // U+0301
    return text;
}

// Marks past the limit on a character are left out, counted across spans and over the format
// characters between them; a new character starts a new count.
TEST_F(TextLayoutTest, MarksPastTheLimitOnACharacterAreNotLaidOut) {
    // The baseline lies 10 pixels above the bottom of a tall, narrow surface, which leaves the
    // room above it for the stacked accents.
    constexpr double kX = 10, kY = 390;
    constexpr int kWidth = 60, kHeight = 400;
    const auto draw = [&](std::span<const TextSpan> spans) {
        return DrawInk(layout_, spans, kX, kY, 1, kWidth, kHeight);
    };
    const std::string atLimit = Accented(emu::kMaxCombiningMarks);
    const std::string below = Accented(emu::kMaxCombiningMarks - 1);
    const TextSpan limit[] = {{atLimit, Sans()}}, fewer[] = {{below, Sans()}};
    // Without ink both tops would keep their starting value, and comparing them would say nothing.
    ASSERT_TRUE(draw(limit).any);
    EXPECT_LT(draw(limit).top, draw(fewer).top);  // every mark up to the limit shows

    const std::string over = Accented(emu::kMaxCombiningMarks + 1);
    const std::string joined = atLimit + "\xE2\x80\x8C\xCC\x81";  // ZWNJ, then one more mark
    const std::string half = Accented(emu::kMaxCombiningMarks / 2);
    // The cut falls after the "a" and half of the marks, so the second span begins with marks that
    // belong to a character in the first. The strings are named variables because the spans only
    // view their text.
    const std::string rest = atLimit.substr(half.size()), restOver = over.substr(half.size());
    const TextSpan oneOver[] = {{over, Sans()}}, overJoiner[] = {{joined, Sans()}};
    const TextSpan splitAtLimit[] = {{half, Sans()}, {rest, Sans()}},
                   splitOver[] = {{half, Sans()}, {restOver, Sans()}};
    // `given` has a mark too many and must come out exactly like `drawn`. The split case is
    // compared with a line split at the same place, so that the extra mark is the only difference.
    const struct {
        std::span<const TextSpan> given, drawn;
    } cases[] = {{oneOver, limit}, {overJoiner, limit}, {splitOver, splitAtLimit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.front().utf8.size());
        EXPECT_EQ(draw(c.given).alpha, draw(c.drawn).alpha);
        EXPECT_NEAR(layout_.Measure(c.given).width, layout_.Measure(c.drawn).width, kTolerance);
    }

    const std::string two = atLimit + atLimit, bare = atLimit + "a";
    const TextSpan twice[] = {{two, Sans()}}, second[] = {{bare, Sans()}};
    // If the count ran on from the first "a", all marks of the second would be dropped and the two
    // drawings would be equal.
    EXPECT_NE(draw(twice).alpha, draw(second).alpha);  // the second "a" keeps its own marks
}

// A layout made and never used asks its catalogue nothing; the first measure lists the fonts and
// builds the font map.
TEST(LazyTextLayoutTest, TheFirstMeasureListsTheFontsAndBuildsTheFontMap) {
    const FontCatalogue fonts;
    const TextLayout layout(fonts);
    EXPECT_FALSE(fonts.IsListed());
    EXPECT_FALSE(layout.IsBuilt());
    // The empty braces leave the style at its defaults, which must be enough to measure a line.
    const TextSpan span{"Hello", {}};
    EXPECT_GT(layout.Measure({&span, 1}).width, 0);
    EXPECT_TRUE(fonts.IsListed());
    EXPECT_TRUE(layout.IsBuilt());
}

// With no face to fall back on, font 0 is out of range too; measuring then gives a box of zeros
// and drawing leaves the surface blank.
TEST(TextLayoutWithoutFontsTest, MeasuresNothingAndDrawsNothing) {
    FcConfig* empty = FcConfigCreate();
    const FontCatalogue fonts(empty);
    FcConfigDestroy(empty);
    const TextLayout layout(fonts);
    const TextSpan span{"Hello", {0, 12}};
    const LineMetrics metrics = layout.Measure(std::span(&span, 1));
    EXPECT_EQ(metrics.width, 0);
    EXPECT_EQ(metrics.ascent, 0);
    EXPECT_EQ(metrics.descent, 0);
    EXPECT_FALSE(DrawInk(layout, std::span(&span, 1), 10, 40).any);
}

}  // namespace
