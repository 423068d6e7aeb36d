// Pictures drawn in bands on several threads: the bands cover the picture's rows once each, and a
// page drawn in bands is byte for byte the page drawn whole on one thread, with art across the
// bands' edges of every kind the renderer draws.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "io/Render.h"
#include "io/RenderBands.h"
#include "io/SvgReader.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Strokes (joins, caps, dashes, curves, a gradient in box units), fills by both rules with
// gradients, a group at an opacity, texts, and what librsvg draws: a clip path, a blur, a
// pattern fill and a <use>; all across the edges of bands of kBandRows rows.
const char* const kPage =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="160" )svg"
    R"svg(height="120" viewBox="0 0 160 120"><defs>)svg"
    R"svg(<linearGradient id="across"><stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/>)svg"
    R"svg(</linearGradient><radialGradient id="round" cx="0.4" cy="0.4" r="0.7"><stop offset="0" )svg"
    R"svg(stop-color="#ffff00"/><stop offset="1" stop-color="#008000" stop-opacity="0.5"/></radialGradient>)svg"
    R"svg(<linearGradient id="page" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="120">)svg"
    R"svg(<stop offset="0" stop-color="#000080"/><stop offset="1" stop-color="#80ff80"/></linearGradient>)svg"
    R"svg(<clipPath id="clip"><circle cx="120" cy="40" r="22"/></clipPath>)svg"
    R"svg(<filter id="blur"><feGaussianBlur stdDeviation="2.5"/></filter>)svg"
    R"svg(<pattern id="checks" width="6" height="6" patternUnits="userSpaceOnUse"><rect width="3" height="3" )svg"
    R"svg(fill="#804000"/></pattern></defs>)svg"
    R"svg(<path d="M3 3L150 115" fill="none" stroke="#000000" stroke-width="1.3"/>)svg"
    R"svg(<path d="M10 100L30 20L50 100L70 20" fill="none" stroke="#303030" stroke-width="5" )svg"
    R"svg(stroke-linejoin="miter" stroke-miterlimit="10"/>)svg"
    R"svg(<path d="M80 110C60 60 140 80 100 10" fill="none" stroke="#c00000" stroke-width="3" )svg"
    R"svg(stroke-linecap="round" stroke-dasharray="7 3"/>)svg"
    R"svg(<path d="M5 60C40 20 60 100 95 50" fill="none" stroke="url(#across)" stroke-width="4"/>)svg"
    R"svg(<ellipse cx="40" cy="50" rx="30" ry="22" fill="url(#round)"/>)svg"
    R"svg(<path d="M100 70H150V115H100ZM110 80V105H140V80Z" fill="url(#page)" fill-rule="evenodd" )svg"
    R"svg(stroke="#000000" stroke-width="0.7"/>)svg"
    R"svg(<g opacity="0.5"><rect x="20" y="15" width="40" height="40" fill="#0080ff"/><circle cx="55" cy="50" )svg"
    R"svg(r="15" fill="#ff8000"/></g>)svg"
    R"svg(<text x="8" y="80" font-family="DejaVu Sans" font-size="26" fill="#006060">Bands <tspan )svg"
    R"svg(font-weight="bold" fill="#600060">ÀÉg</tspan></text>)svg"
    R"svg(<g clip-path="url(#clip)"><rect x="90" y="10" width="60" height="60" fill="#00a0a0"/>)svg"
    R"svg(<path d="M90 10L150 70" stroke="#ffffff" stroke-width="4"/></g>)svg"
    R"svg(<rect id="soft" x="60" y="28" width="24" height="20" fill="#202020" filter="url(#blur)"/>)svg"
    R"svg(<rect x="5" y="88" width="40" height="28" fill="url(#checks) #804000"/>)svg"
    R"svg(<use href="#soft" x="70" y="60" opacity="0.7"/></svg>)svg";

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RenderBandsTest : public ::testing::Test {
protected:
    RenderBandsTest() : layout_(fonts_) {}

    emu::FontCatalogue fonts_;
    emu::TextLayout layout_;
    zidede::testing::TempFolder temp_{"render-bands"};
    fs::path folder_ = temp_.path();
};

TEST_F(RenderBandsTest, BandsCoverEveryRowOnceAndDrawWithinTheirRows) {
    constexpr int kWidth = 7, kRows = 5 * emu::kBandRows + 3;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kRows);
    std::mutex lock;
    std::vector<std::pair<int, int>> bands;
    const cairo_status_t status = emu::DrawInBands(image, 3, [&](cairo_t* cr, const emu::Band& band) {
        {
            const std::lock_guard<std::mutex> held(lock);
            bands.emplace_back(band.top, band.bottom);
        }
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);  // each row darkened once per band that paints it
        cairo_paint(cr);
    });
    EXPECT_EQ(status, CAIRO_STATUS_SUCCESS);
    std::sort(bands.begin(), bands.end());
    ASSERT_EQ(bands.size(), 6u);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].first, i == 0 ? 0 : bands[i - 1].second);
        EXPECT_LE(bands[i].second - bands[i].first, emu::kBandRows);
    }
    EXPECT_EQ(bands.back().second, kRows);
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(image) + x * 4);
    };
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(pixel(x, y), pixel(0, 0)) << x << ", " << y;
    EXPECT_EQ(pixel(0, 0) >> 24, 64u);  // painted once
    cairo_surface_destroy(image);

    cairo_surface_t* vector = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    EXPECT_EQ(emu::DrawInBands(vector, 2, [](cairo_t*, const emu::Band&) { FAIL() << "drawn"; }),
              CAIRO_STATUS_SURFACE_TYPE_MISMATCH);
    cairo_surface_destroy(vector);
}

TEST_F(RenderBandsTest, APageDrawnInBandsIsThePageDrawnWhole) {
    emu::SvgError error;
    const std::unique_ptr<emu::Document> document = emu::ParseSvg(kPage, layout_, &error);
    ASSERT_NE(document, nullptr) << error.message;
    // Scales whose pixels fall on points and between them; threads fewer and more than the bands.
    for (const double scale : {2.0, 1.37, 3.1}) {
        emu::RenderOptions whole;
        whole.scale = scale;
        whole.threads = 1;
        const fs::path reference = folder_ / "whole.png";
        std::string why;
        ASSERT_TRUE(emu::ExportPng(*document, reference, whole, &why)) << why;
        for (const int threads : {2, 5, 0}) {
            SCOPED_TRACE(std::to_string(scale) + " pixels a point, " + std::to_string(threads) + " threads");
            emu::RenderOptions banded = whole;
            banded.threads = threads;
            const fs::path file = folder_ / ("banded-" + std::to_string(threads) + ".png");
            ASSERT_TRUE(emu::ExportPng(*document, file, banded, &why)) << why;
            EXPECT_TRUE(Bytes(file) == Bytes(reference)) << "see " << file << " beside " << reference;
        }
        // On no background: the picture keeps its alpha.
        emu::RenderOptions clear = whole;
        clear.background = std::nullopt;
        ASSERT_TRUE(emu::ExportPng(*document, reference, clear, &why)) << why;
        clear.threads = 0;
        const fs::path file = folder_ / "banded-clear.png";
        ASSERT_TRUE(emu::ExportPng(*document, file, clear, &why)) << why;
        EXPECT_TRUE(Bytes(file) == Bytes(reference)) << "on no background, see " << file;
    }
}

// A stroke painted with a gradient over its box, drawn for a part of the page (as the desktop's
// tiles draw it), is drawn whole: its curves away from that part still make the box.
TEST_F(RenderBandsTest, AGradientStrokeDrawnForAnAreaKeepsItsWholeBox) {
    emu::SvgError error;
    const std::unique_ptr<emu::Document> document = emu::ParseSvg(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="40"><defs><linearGradient id="g">)svg"
        R"svg(<stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/></linearGradient>)svg"
        R"svg(</defs><path d="M5 20C30 5 50 35 80 20S130 5 155 20" fill="none" stroke="url(#g)" )svg"
        R"svg(stroke-width="6"/></svg>)svg",
        layout_, &error);
    ASSERT_NE(document, nullptr) << error.message;
    constexpr int kWidth = 160, kHeight = 40, kLeft = 0, kRight = 30;  // points of the page; the area's columns
    constexpr int kEdgeSlack = 8;                                      // of 255, for antialiased edges
    const auto draw = [&](const emu::DrawScope& scope) {
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_rectangle(cr, kLeft, 0, kRight - kLeft, kHeight);
        cairo_clip(cr);
        emu::DrawDocument(*document, cr, scope);
        cairo_destroy(cr);
        cairo_surface_flush(image);
        return image;
    };
    emu::DrawScope part;
    part.area = host::RealRect{kLeft, kHeight, kRight, 0};
    cairo_surface_t* whole = draw({});
    cairo_surface_t* cut = draw(part);
    const int stride = cairo_image_surface_get_stride(whole);
    int worst = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = kLeft; x < kRight; ++x)
            for (const int shift : {0, 8, 16}) {
                const auto channel = [&](cairo_surface_t* image) {
                    const unsigned char* row = cairo_image_surface_get_data(image) + y * stride;
                    return int(reinterpret_cast<const std::uint32_t*>(row)[x] >> shift & 0xff);
                };
                worst = std::max(worst, std::abs(channel(whole) - channel(cut)));
            }
    EXPECT_LE(worst, kEdgeSlack);
    cairo_surface_destroy(whole);
    cairo_surface_destroy(cut);
}

}  // namespace
