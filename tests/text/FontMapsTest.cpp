// The process's font maps: layouts over the same fonts share one, which outlives them, so that
// layouts made and destroyed without end, on several threads at once, never tear a map down
// under Pango's font thread.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "text/FontMaps.h"
#include "text/TextLayout.h"

namespace {

using emu::FontCatalogue;
using emu::FontMapFor;
using emu::TextLayout;
using emu::TextSpan;

constexpr int kThreads = 4;
constexpr int kLayoutsPerThread = 40;
// Texts that ask the font thread for fallbacks too: a letter the face lacks, several sizes.
constexpr const char* kTexts[] = {"Hello", "Grüße ∑ 漢字", "é\xCC\x81\xCC\x81 ok", "ﬁ ligature"};
constexpr float kSizes[] = {9, 12, 30};

TEST(FontMapsTest, CataloguesOfTheSameFontsShareOneMap) {
    const FontCatalogue first, second;
    const emu::SharedFontMap a = FontMapFor(first), b = FontMapFor(second);
    ASSERT_NE(a.map, nullptr);
    EXPECT_EQ(a.map, b.map);
    EXPECT_EQ(a.lock, b.lock);
}

TEST(FontMapsTest, ACatalogueWithoutFontsHasNoMap) {
    FcConfig* empty = FcConfigCreate();
    const FontCatalogue fonts(empty);
    FcConfigDestroy(empty);
    const emu::SharedFontMap none = FontMapFor(fonts);
    EXPECT_EQ(none.map, nullptr);
    EXPECT_EQ(none.lock, nullptr);
}

// The map a layout reached is still the catalogue's after the layout is gone.
TEST(FontMapsTest, ADestroyedLayoutLeavesItsMapToTheNextOne) {
    const FontCatalogue fonts;
    const TextSpan span{"Hello", {}};
    float width = 0;
    {
        const TextLayout layout(fonts);
        width = layout.Measure({&span, 1}).width;
    }
    const PangoFontMap* map = FontMapFor(fonts).map;
    const TextLayout again(fonts);
    EXPECT_EQ(again.Measure({&span, 1}).width, width);
    EXPECT_EQ(FontMapFor(fonts).map, map);
}

// Each thread makes, uses and destroys its own layouts, as the benchmark and the desktop do, and
// uses one long-lived layout beside them; every width agrees with that layout's first ones.
TEST(FontMapsTest, LayoutsMadeAndDestroyedOnSeveralThreadsMeasureAlike) {
    const FontCatalogue fonts;
    const TextLayout reference(fonts);
    std::vector<float> expected;
    for (const char* text : kTexts)
        for (float size : kSizes) {
            const TextSpan span{text, {fonts.DefaultFace(), size}};
            expected.push_back(reference.Measure({&span, 1}).width);
        }

    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 32);
            cairo_t* cr = cairo_create(surface);
            for (int i = 0; i < kLayoutsPerThread; ++i) {
                const TextLayout layout(fonts);
                std::size_t k = 0;
                for (const char* text : kTexts)
                    for (float size : kSizes) {
                        const TextSpan span{text, {fonts.DefaultFace(), size}};
                        mismatches[t] += layout.Measure({&span, 1}).width != expected[k];
                        mismatches[t] += reference.Measure({&span, 1}).width != expected[k++];
                        cairo_move_to(cr, 0, 20);
                        layout.Draw(cr, {&span, 1});
                    }
            }
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        });
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
