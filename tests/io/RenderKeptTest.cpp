// Art that keeps a clip path, a mask, a filter or markers from its file, <use> copies of modelled
// art and texts, drawn by the host as rsvg-convert draws the same file: the PNG export, a view drawn
// in tiles (as the desktop and snapshots draw it) and a vector surface (as the PDF export draws).
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "io/Render.h"
#include "io/SvgReader.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using emu::Art;
using emu::Document;

// The fixtures' page: 48 CSS pixels a side, which rsvg-convert draws at 48 pixels.
constexpr int kSide = 48;
constexpr double kPixelsPerPoint = 1 / emu::kSvgPointsPerPixel;
// The share of the reference's inked pixels (png_compare's measure, in %) a picture may draw otherwise:
// antialiasing of the same edges by two renderers.
constexpr double kMaxShare = 1;
constexpr double kWhole = 100;  // the share of a picture that differs everywhere
// The tiles of the tiled view, in pixels a side: four of them on the page.
constexpr int kTile = kSide / 2;

std::string Page(const std::string& content) {
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="48" )svg"
           R"svg(height="48" viewBox="0 0 48 48">)svg" +
           content + "</svg>";
}

struct Case {
    const char* name;
    std::string svg;
};

// Each in a user space other than the page's, so that the art's own space is what its references
// are read in.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"markers",
         Page(R"svg(<defs><marker id="arrow" viewBox="0 0 10 10" refX="5" refY="5" markerWidth="3" )svg"
              R"svg(markerHeight="3" orient="auto"><path d="M0 0L10 5L0 10z" fill="#c00000"/></marker>)svg"
              R"svg(<marker id="box" markerUnits="userSpaceOnUse" markerWidth="8" markerHeight="8" refX="4" )svg"
              R"svg(refY="4" orient="30"><rect width="8" height="4" fill="#0000c0"/></marker></defs>)svg"
              R"svg(<g transform="translate(2 2) scale(1.25)"><path d="M4 24L12 6L22 24L30 8" fill="none" )svg"
              R"svg(stroke="#000000" stroke-width="1.5" marker-start="url(#arrow)" marker-mid="url(#arrow)" )svg"
              R"svg(marker-end="url(#arrow)"/></g>)svg"
              R"svg(<path d="M6 42H34" stroke="#000000" stroke-width="2" transform="rotate(-10 20 42)" )svg"
              R"svg(style="marker-end:url(#box)"/>)svg")},
        {"clip",
         Page(R"svg(<defs><clipPath id="c"><rect x="10" y="8" width="20" height="28"/></clipPath></defs>)svg"
              R"svg(<g transform="rotate(20 24 24)"><rect x="4" y="4" width="40" height="40" fill="#0060c0" )svg"
              R"svg(clip-path="url(#c)" transform="translate(3 0)"/></g>)svg")},
        {"mask",
         Page(
             R"svg(<defs><linearGradient id="fade"><stop offset="0" stop-color="#ffffff"/>)svg"
             R"svg(<stop offset="1" stop-color="#000000"/></linearGradient><mask id="k" maskUnits="userSpaceOnUse" )svg"
             R"svg(x="0" y="0" width="40" height="40"><rect width="40" height="40" fill="url(#fade)"/></mask></defs>)svg"
             R"svg(<g transform="translate(4 4)"><circle cx="20" cy="20" r="18" fill="#008000" mask="url(#k)"/></g>)svg")},
        {"blur",
         Page(R"svg(<defs><filter id="b"><feGaussianBlur stdDeviation="3"/></filter></defs>)svg"
              R"svg(<g transform="scale(0.5)"><rect x="12" y="12" width="40" height="40" fill="#202020" )svg"
              R"svg(filter="url(#b)"/></g>)svg"
              R"svg(<g filter="url(#b)" opacity="0.6" transform="translate(30 30)"><rect width="12" height="12" )svg"
              R"svg(fill="#c00000"/><circle cx="12" cy="12" r="5" fill="#0000c0"/></g>)svg")},
        // Uses of a path, and a use of a use (opaque art a link refers to).
        {"use",
         Page(R"svg(<g transform="translate(4 2)"><path id="p" d="M2 2H16V16H2Z" fill="#c00000" stroke="#000000" )svg"
              R"svg(stroke-width="2" transform="rotate(10 9 9)"/></g><use id="u" href="#p" x="22" y="26"/>)svg"
              R"svg(<use xlink:href="#p" x="24" transform="scale(0.9)"/><use href="#u" x="-22"/>)svg")},
        // What the serializer writes of paint: a compound path filling even-odd with a gradient in
        // user space, a dashed stroke at an opacity, moved by a crisp filter; a text.
        {"paints",
         Page(R"svg(<defs><filter id="o"><feOffset dx="3" dy="2"/></filter><linearGradient id="g" )svg"
              R"svg(gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="20" y2="0"><stop offset="0" )svg"
              R"svg(stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/></linearGradient></defs>)svg"
              R"svg(<g transform="translate(2 2) rotate(15 10 10)"><path d="M0 0H20V20H0ZM6 6V14H14V6Z" )svg"
              R"svg(fill="url(#g)" fill-rule="evenodd" stroke="#000000" stroke-width="1.5" stroke-opacity="0.7" )svg"
              R"svg(stroke-dasharray="3 1" stroke-linejoin="round" filter="url(#o)"/></g>)svg"
              R"svg(<text x="6" y="44" font-family="DejaVu Sans" font-size="12" fill="#006000" )svg"
              R"svg(filter="url(#o)" transform="scale(1.2 1)">Zi<tspan font-weight="bold">de</tspan></text>)svg")},
        // Texts painted as the document does not paint them: stroked, filled with a gradient in
        // box units, across two lines.
        {"painted texts",
         Page(
             R"svg(<defs><linearGradient id="g" x1="0" x2="1"><stop offset="0" stop-color="#ff0000"/>)svg"
             R"svg(<stop offset="1" stop-color="#0000ff"/></linearGradient></defs><g transform="rotate(-4 24 24)">)svg"
             R"svg(<text x="3" y="20" font-family="DejaVu Sans" font-weight="bold" font-size="16" fill="#ffe000" )svg"
             R"svg(stroke="#000000" stroke-width="1.5">Zid</text></g><text x="2" y="42" font-family="DejaVu Sans" )svg"
             R"svg(font-weight="bold" font-size="18" fill="url(#g)">e<tspan x="24" y="34" stroke="#00a000">de</tspan>)svg"
             R"svg(</text>)svg")},
        // A layer with a clip, holding groups, a marked path and a use of another path in it.
        {"nested",
         Page(R"svg(<defs><clipPath id="c" clipPathUnits="objectBoundingBox"><circle cx="0.5" cy="0.5" )svg"
              R"svg(r="0.5"/></clipPath><marker id="m" markerWidth="4" markerHeight="4" refX="2" refY="2">)svg"
              R"svg(<circle cx="2" cy="2" r="2" fill="#c00000"/></marker></defs>)svg"
              R"svg(<g inkscape:groupmode="layer" inkscape:label="Clipped" clip-path="url(#c)" )svg"
              R"svg(xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" transform="translate(2 1)">)svg"
              R"svg(<rect width="44" height="44" fill="#c0c0ff"/><g transform="scale(1.5)"><path id="q" )svg"
              R"svg(d="M4 4L14 10L4 20" fill="none" stroke="#000000" marker-mid="url(#m)"/></g>)svg"
              R"svg(<use href="#q" x="12" opacity="0.5"/></g>)svg")},
    };
    return cases;
}

bool Meets(const host::RealRect& a, const host::RealRect& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// The first line a command prints; empty when it cannot be run.
std::string Output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    constexpr int kLongestLine = 256;  // png_compare's line is far shorter
    char line[kLongestLine] = {};
    return std::fgets(line, sizeof line, pipe.get()) != nullptr ? std::string(line) : std::string();
}

std::string Quoted(const fs::path& file) { return "'" + file.string() + "'"; }

class RenderKeptTest : public ::testing::Test {
protected:
    RenderKeptTest() : layout_(fonts_) {}

    // The share (%) of `reference`'s ink `candidate` draws otherwise, as png_compare measures it.
    static double Share(const fs::path& reference, const fs::path& candidate) {
        const std::string line = Output(std::string(ZIDEDE_PNG_COMPARE) + " " + Quoted(reference) + " " +
                                        Quoted(candidate) + " --diff " + Quoted(candidate.string() + ".diff.png"));
        EXPECT_FALSE(line.empty()) << "png_compare did not answer";
        return line.empty() ? kWhole : std::stod(line);
    }

    // rsvg-convert's picture of `svg` at `zoom` pixels a CSS pixel, written beside it;
    // `environment` comes before the command (NAME=value and a space each).
    fs::path Reference(const fs::path& svg, double zoom = 1, const std::string& environment = {}) {
        const fs::path png = folder_ / (svg.stem().string() + "-reference-" + std::to_string(zoom) + ".png");
        const std::string command = environment + std::string(ZIDEDE_RSVG_CONVERT) + " -z " + std::to_string(zoom) +
                                    " -o " + Quoted(png) + " " + Quoted(svg) + " 2>&1 && echo drawn";
        EXPECT_EQ(Output(command), "drawn\n") << "rsvg-convert (librsvg2-bin, make deps) could not draw " << svg;
        return png;
    }

    // The document in a view of the page, drawn tile by tile as the desktop draws it: each tile
    // clipped to itself with only the top-level art whose ink reaches it, its area that tile's.
    static void DrawTiles(const Document& document, cairo_t* cr) {
        for (int top = 0; top < kSide; top += kTile)
            for (int left = 0; left < kSide; left += kTile) {
                emu::ViewPicture view;
                view.width = view.height = kSide;
                cairo_matrix_init(&view.documentToView, kPixelsPerPoint, 0, 0, -kPixelsPerPoint, 0, kSide);
                const host::RealRect area{float(left / kPixelsPerPoint), float(document.height - top / kPixelsPerPoint),
                                          float((left + kTile) / kPixelsPerPoint),
                                          float(document.height - (top + kTile) / kPixelsPerPoint)};
                view.scope.area = area;
                view.scope.drawTop = [&](const Art& art) {
                    const std::optional<host::RealRect> ink = emu::InkBounds(document, art);
                    return !ink || Meets(*ink, area);
                };
                cairo_save(cr);
                cairo_rectangle(cr, left, top, kTile, kTile);
                cairo_clip(cr);
                emu::DrawView(document, view, cr);
                cairo_restore(cr);
            }
    }

    // The document drawn onto a vector surface, as the PDF export draws it, then onto pixels a
    // point each: librsvg draws filters there at the vector surface's resolution, a pixel a point.
    static void DrawRecorded(const Document& document, cairo_t* cr) {
        cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* vector = cairo_create(recording);
        emu::DrawDocument(document, vector);
        cairo_destroy(vector);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_surface(cr, recording, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(recording);
    }

    // `document` (texts the host draws itself), exported and drawn in tiles, within kMaxShare of
    // `reference`; the pictures are written at `stem` and a suffix.
    static void ExpectDrawnAs(const Document& document, const fs::path& reference, const fs::path& stem) {
        std::string error;
        const fs::path exported = stem.string() + "-export.png";
        ASSERT_TRUE(emu::ExportPng(document, exported, {kPixelsPerPoint}, &error)) << error;
        EXPECT_LE(Share(reference, exported), kMaxShare) << "the PNG export";
        const fs::path tiled = stem.string() + "-tiles.png";
        ASSERT_TRUE(emu::WritePng(kSide, kSide, tiled, &error, [&](cairo_t* cr) { DrawTiles(document, cr); })) << error;
        EXPECT_LE(Share(reference, tiled), kMaxShare) << "the view in tiles";
    }

    std::unique_ptr<Document> Open(const fs::path& file) {
        emu::SvgError error;
        auto document = emu::OpenSvg(file, layout_, &error);
        EXPECT_NE(document, nullptr) << error.message;
        return document;
    }

    emu::FontCatalogue fonts_;
    emu::TextLayout layout_;
    zidede::testing::TempFolder temp_{"render-kept"};
    fs::path folder_ = temp_.path();
};

TEST_F(RenderKeptTest, EveryPictureOfTheHostAgreesWithRsvgConvert) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const fs::path svg = folder_ / (std::string(c.name) + ".svg");
        zidede::testing::WriteBytes(svg, c.svg);
        const fs::path reference = Reference(svg);
        auto document = Open(svg);
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(std::ceil(document->width * kPixelsPerPoint), kSide);

        const fs::path exported = folder_ / (std::string(c.name) + "-export.png");
        std::string error;
        ASSERT_TRUE(emu::ExportPng(*document, exported, {kPixelsPerPoint}, &error)) << error;
        EXPECT_LE(Share(reference, exported), kMaxShare) << "the PNG export";

        const fs::path tiled = folder_ / (std::string(c.name) + "-tiles.png");
        ASSERT_TRUE(emu::WritePng(kSide, kSide, tiled, &error, [&](cairo_t* cr) { DrawTiles(*document, cr); }))
            << error;
        EXPECT_LE(Share(reference, tiled), kMaxShare) << "the view in tiles";

        const fs::path recorded = folder_ / (std::string(c.name) + "-vector.png");
        const int points = int(std::ceil(document->width));
        ASSERT_TRUE(emu::WritePng(points, points, recorded, &error, [&](cairo_t* cr) { DrawRecorded(*document, cr); }))
            << error;
        EXPECT_LE(Share(Reference(svg, emu::kSvgPointsPerPixel), recorded), kMaxShare) << "a vector surface";
        EXPECT_TRUE(emu::ExportPdf(*document, folder_ / (std::string(c.name) + ".pdf"), &error)) << error;
    }
}

// Small texts at fractions of a pixel: no glyph is moved to a whole pixel.
TEST_F(RenderKeptTest, TextsAtFractionsOfAPixelDrawAsRsvgConvertDrawsThem) {
    const fs::path svg = folder_ / "fractions.svg";
    zidede::testing::WriteBytes(
        svg, Page(R"svg(<text x="2.3" y="14.6" font-family="DejaVu Sans" font-size="9">Wimbledon</text>)svg"
                  R"svg(<text x="3.7" y="30.2" font-family="DejaVu Sans" font-size="7.5" fill="#200080">illicit )svg"
                  R"svg(filling</text><text x="1.45" y="42.8" font-family="DejaVu Serif" font-size="11" )svg"
                  R"svg(transform="rotate(3)" fill="#600000">Ajax 42</text>)svg"));
    auto document = Open(svg);
    ASSERT_NE(document, nullptr);
    ExpectDrawnAs(*document, Reference(svg), folder_ / "fractions");
}

// Families that are not installed are found as fontconfig's configuration finds them, for
// rsvg-convert and the host alike: what "serif" and "monospace" stand for, a family's twin.
TEST_F(RenderKeptTest, FamiliesNotInstalledAreTheOnesFontconfigPutsInTheirPlace) {
    const char* pinned = std::getenv("FONTCONFIG_FILE");
    const fs::path conf = folder_ / "aliases.conf";
    zidede::testing::WriteBytes(
        conf, std::string(R"(<?xml version="1.0"?><fontconfig><include ignore_missing="no">)") +
                  (pinned != nullptr ? pinned : "/etc/fonts/fonts.conf") +
                  R"(</include><alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>)"
                  R"(<alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>)"
                  R"(<alias><family>Bitstream Vera Serif</family><prefer><family>DejaVu Serif</family></prefer>)"
                  R"(</alias></fontconfig>)");
    FcConfig* config = FcConfigCreate();
    ASSERT_TRUE(FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue));
    ASSERT_TRUE(FcConfigBuildFonts(config));
    emu::FontCatalogue fonts(config);
    FcConfigDestroy(config);  // the catalogue holds its own reference
    const emu::TextLayout layout(fonts);

    const fs::path svg = folder_ / "families.svg";
    zidede::testing::WriteBytes(
        svg, Page(R"svg(<text x="2" y="14" font-family="serif" font-size="12">Ajax</text><text x="2" y="28" )svg"
                  R"svg(font-family="Unknown Face, monospace" font-size="10">iiMM</text><text x="2" y="42" )svg"
                  R"svg(font-family="'Bitstream Vera Serif', sans-serif" font-size="12">Rif</text>)svg"));
    emu::SvgError error;
    auto document = emu::OpenSvg(svg, layout, &error);
    ASSERT_NE(document, nullptr) << error.message;
    ExpectDrawnAs(*document, Reference(svg, 1, "FONTCONFIG_FILE=" + Quoted(conf) + " "), folder_ / "families");
}

// What librsvg draws for art reaches past its geometry (a blur, markers) or depends on all of it
// (a clip or mask over a group): its ink cannot be told from its geometry, nor that of art under a
// layer that keeps such an attribute. Art beside it keeps its bounds.
TEST_F(RenderKeptTest, ArtDrawnThroughLibrsvgHasNoInkBounds) {
    const fs::path svg = folder_ / "ink.svg";
    zidede::testing::WriteBytes(
        svg, Page(R"svg(<defs><filter id="b"><feGaussianBlur stdDeviation="3"/></filter></defs>)svg"
                  R"svg(<g id="plain"><rect x="2" y="2" width="8" height="8"/></g>)svg"
                  R"svg(<g id="blurred"><rect x="12" y="12" width="8" height="8" filter="url(#b)"/></g>)svg"
                  R"svg(<rect id="bare" x="24" y="24" width="8" height="8" filter="none"/>)svg"
                  R"svg(<g inkscape:groupmode="layer" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" )svg"
                  R"svg(inkscape:label="Blurred" filter="url(#b)"><rect id="under" width="4" height="4"/></g>)svg"));
    auto document = Open(svg);
    ASSERT_NE(document, nullptr);
    std::vector<std::pair<std::string, bool>> seen;
    for (const auto& layer : document->Layers())
        for (const Art* top = layer->group->top; top != nullptr; top = top->below)
            seen.emplace_back(top->fileId, emu::InkBounds(*document, *top).has_value());
    const std::vector<std::pair<std::string, bool>> expected = {
        {"under", false}, {"bare", true}, {"blurred", false}, {"plain", true}, {"", false}};  // "": the defs
    EXPECT_EQ(seen, expected);
}

}  // namespace
