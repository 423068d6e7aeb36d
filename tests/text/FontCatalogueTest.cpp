/*
 * Checks the font catalogue against DejaVu faces expected on the machine and against a
 * configuration that has no fonts. Each test makes its own catalogue, so no listing is carried
 * from one to the next. An index from Find leads on to Face and Pattern; a miss is -1 from Find
 * and a null pointer from the other two.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "text/FontCatalogue.h"

namespace {

using emu::FontCatalogue;
using emu::FontFace;

struct Named {
    const char* fullName;
    const char* postScriptName;
    const char* family;
    const char* style;
    const char* file;
};

// Making a catalogue initialises nothing: every query lists the fonts first, once.
TEST(FontCatalogueTest, TheFontsAreListedOnTheFirstQuery) {
    const FontCatalogue fonts;
    EXPECT_FALSE(fonts.IsListed());
    // Even a query that finds nothing sets off the listing, while IsListed above does not.
    EXPECT_EQ(fonts.Face(-1), nullptr);
    EXPECT_TRUE(fonts.IsListed());
    const FontFace* first = fonts.Face(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fonts.Find(first->fullName), 0);
}

TEST(FontCatalogueTest, ListsThePinnedFacesByFullAndPostScriptName) {
    const FontCatalogue fonts;
    const Named table[] = {
        {"DejaVu Sans", "DejaVuSans", "DejaVu Sans", "Book", "DejaVuSans.ttf"},
        {"DejaVu Sans Bold", "DejaVuSans-Bold", "DejaVu Sans", "Bold", "DejaVuSans-Bold.ttf"},
        {"DejaVu Sans Oblique", "DejaVuSans-Oblique", "DejaVu Sans", "Oblique", "DejaVuSans-Oblique.ttf"},
        {"DejaVu Serif", "DejaVuSerif", "DejaVu Serif", "Book", "DejaVuSerif.ttf"},
        {"DejaVu Sans Mono", "DejaVuSansMono", "DejaVu Sans Mono", "Book", "DejaVuSansMono.ttf"},
    };
    for (const Named& named : table) {
        SCOPED_TRACE(named.fullName);
        const std::int32_t index = fonts.Find(named.fullName);
        ASSERT_GE(index, 0);
        // Both names must lead to one index, so a face is not entered once per name.
        EXPECT_EQ(fonts.Find(named.postScriptName), index);
        const FontFace* face = fonts.Face(index);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->fullName, named.fullName);
        EXPECT_EQ(face->postScriptName, named.postScriptName);
        EXPECT_EQ(face->family, named.family);
        EXPECT_EQ(face->style, named.style);
        // Only the file name is compared, as the folder depends on the installation.
        EXPECT_EQ(std::filesystem::path(face->file).filename(), named.file);
        EXPECT_EQ(face->faceIndex, 0);
        EXPECT_NE(fonts.Pattern(index), nullptr);
    }
    EXPECT_EQ(fonts.Face(fonts.DefaultFace())->fullName, "DejaVu Sans");
}

TEST(FontCatalogueTest, FacesAreSortedByFullNameWithoutDuplicates) {
    const FontCatalogue fonts;
    ASSERT_GE(fonts.Count(), 3);
    // The strict comparison proves the order and the absence of duplicates at once: two equal
    // neighbours would fail it.
    for (std::int32_t i = 1; i < fonts.Count(); ++i)
        EXPECT_LT(fonts.Face(i - 1)->fullName, fonts.Face(i)->fullName) << "at " << i;
    for (std::int32_t i = 0; i < fonts.Count(); ++i) {
        EXPECT_EQ(fonts.Find(fonts.Face(i)->fullName), i);
        EXPECT_FALSE(fonts.Face(i)->postScriptName.empty());
    }
}

TEST(FontCatalogueTest, UnknownNamesAndIndicesFindNothing) {
    const FontCatalogue fonts;
    // A name must match exactly: a mere beginning, another case or a trailing space finds nothing.
    for (const char* name : {"", "DejaVu", "dejavu sans", "DejaVu Sans ", "Helvetica"})
        EXPECT_EQ(fonts.Find(name), -1) << name;
    EXPECT_EQ(fonts.Face(-1), nullptr);
    EXPECT_EQ(fonts.Face(fonts.Count()), nullptr);
    EXPECT_EQ(fonts.Pattern(fonts.Count()), nullptr);
}

TEST(FontCatalogueTest, AConfigurationWithoutFontsGivesAnEmptyCatalogue) {
    FcConfig* empty = FcConfigCreate();
    const FontCatalogue fonts(empty);
    // The test drops its reference before the first query, so the catalogue cannot rely on the
    // caller keeping the configuration.
    FcConfigDestroy(empty);
    EXPECT_EQ(fonts.Count(), 0);
    EXPECT_EQ(fonts.DefaultFace(), -1);
    EXPECT_EQ(fonts.Face(0), nullptr);
    EXPECT_EQ(fonts.Find("DejaVu Sans"), -1);
}

}  // namespace
