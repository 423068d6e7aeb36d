// How a laid-out line reaches the surface: on pixels the glyphs' outlines, filled at their exact
// places (as librsvg draws them), by the nonzero rule whatever cairo's fill rule; on a PDF the
// glyphs as text.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "text/TextLayout.h"

namespace {

using emu::TextLayout;
using emu::TextSpan;
using emu::TextStyle;

constexpr int kWidth = 120, kHeight = 60;  // pixels of the pictures
constexpr double kBaseline = 40;

// An A8 picture of `text` with its origin at (x, kBaseline), one pixel a point; `rule` is
// cairo's fill rule when the text is drawn.
std::vector<unsigned char> Alpha(const TextLayout& layout, const TextSpan& text, double x,
                                 cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING, cairo_fill_rule_t* after = nullptr) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_fill_rule(cr, rule);
    cairo_move_to(cr, x, kBaseline);
    layout.Draw(cr, {&text, 1});
    if (after != nullptr) *after = cairo_get_fill_rule(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> alpha;
    for (int row = 0; row < kHeight; ++row)
        alpha.insert(alpha.end(), data + row * stride, data + row * stride + kWidth);
    cairo_surface_destroy(surface);
    return alpha;
}

// The ink's centre across, in pixels; NaN without ink.
double CentreX(const std::vector<unsigned char>& alpha) {
    double sum = 0, weighted = 0;
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        sum += alpha[i];
        weighted += alpha[i] * (static_cast<double>(i % kWidth) + 0.5);
    }
    return sum > 0 ? weighted / sum : std::nan("");
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

class TextOutlinesTest : public ::testing::Test {
protected:
    TextStyle Sans(float size) const { return {fonts_.Find("DejaVu Sans"), size}; }

    emu::FontCatalogue fonts_;
    TextLayout layout_{fonts_};
};

// A text moved by a quarter of a pixel moves its ink by a quarter of a pixel: no glyph is
// rounded to a whole pixel, small sizes included.
TEST_F(TextOutlinesTest, AFractionOfAPixelMovesTheInkByAsMuch) {
    constexpr double kStep = 0.25, kSlack = 0.05;  // pixels: antialiasing's own
    for (const float size : {7.5f, 11.f}) {
        SCOPED_TRACE(size);
        const TextSpan text{"Wimbledon illicit", Sans(size)};
        const double origin = CentreX(Alpha(layout_, text, 3));
        ASSERT_TRUE(std::isfinite(origin));
        for (int k = 1; k <= 4; ++k)
            EXPECT_NEAR(CentreX(Alpha(layout_, text, 3 + k * kStep)) - origin, k * kStep, kSlack) << k;
    }
}

// U+1EC7 (e, circumflex, dot below) is drawn in DejaVu Sans of overlapping parts: filled
// even-odd, their overlap would be a hole. Cairo's rule is left as it was.
TEST_F(TextOutlinesTest, GlyphsFillByTheNonZeroRuleWhateverCairosRule) {
    const TextSpan text{"\xE1\xBB\x87\xE1\xBB\x87", Sans(48)};
    cairo_fill_rule_t after = CAIRO_FILL_RULE_WINDING;
    const std::vector<unsigned char> evenOdd = Alpha(layout_, text, 4, CAIRO_FILL_RULE_EVEN_ODD, &after);
    EXPECT_EQ(evenOdd, Alpha(layout_, text, 4));
    EXPECT_EQ(after, CAIRO_FILL_RULE_EVEN_ODD);
}

// A PDF gets a font and the glyphs as text, not their outlines.
TEST_F(TextOutlinesTest, APdfKeepsTheGlyphsAsText) {
    std::string pdf;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Append, &pdf, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    const TextSpan text{"Zidede", Sans(12)};
    cairo_move_to(cr, 4, kBaseline);
    layout_.Draw(cr, {&text, 1});
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    EXPECT_NE(pdf.find("/FontFile"), std::string::npos);
    EXPECT_NE(pdf.find("DejaVuSans"), std::string::npos);
}

}  // namespace
