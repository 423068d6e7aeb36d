// The panel's help pages: leafed through with their two buttons, and their exact texts.
#include "PanneauTestSupport.h"

namespace zidede::testing {
namespace {

// Walks the panel's single page counter from 1 up to 11 and back to 1. The three stages share that
// state, so each relies on the page where the one before it stopped.
TEST_F(PanneauTest, HelpPagesAreLeafedThroughWithTheirButtons) {
    // Checks that the number and text on show both belong to panneau.PageAide, then returns it so
    // the caller can compare it with the page it expects. Without that second comparison, a panel
    // consistently showing the wrong page would pass.
    const auto page = [&] {
        EXPECT_EQ(Item(item::PageAide).text, std::to_string(panneau.PageAide));
        EXPECT_EQ(Item(item::TexteAide).text, PageDAide(panneau.PageAide));
        return panneau.PageAide;
    };
    EXPECT_EQ(page(), 1);
    EXPECT_FALSE(Item(item::AidePrecedente).enabled);
    EXPECT_TRUE(Item(item::AideSuivante).enabled);
    // A click on the disabled button is refused with an error. The loop below also shows that the
    // page did not move, since its first click must land on 2.
    EXPECT_EQ(Clique(item::AidePrecedente), emu::kItemInactiveErr);

    for (int suivante = 2; suivante <= 11; ++suivante) {
        ASSERT_EQ(Clique(item::AideSuivante), kNoErr);
        EXPECT_EQ(page(), suivante);
        EXPECT_TRUE(Item(item::AidePrecedente).enabled);
        EXPECT_EQ(Item(item::AidePrecedente).tooltip, "Help previous page.");
        // Still enabled on page 10, disabled on reaching 11.
        EXPECT_EQ(Item(item::AideSuivante).enabled, suivante < 11);
        EXPECT_EQ(Item(item::AideSuivante).tooltip, "Help next page.");
    }
    EXPECT_EQ(Clique(item::AideSuivante), emu::kItemInactiveErr);
    EXPECT_EQ(page(), 11);

    // Starts at 10 because the refused click above left the panel on 11.
    for (int precedente = 10; precedente >= 1; --precedente) {
        ASSERT_EQ(Clique(item::AidePrecedente), kNoErr);
        EXPECT_EQ(page(), precedente);
        EXPECT_TRUE(Item(item::AideSuivante).enabled);
        EXPECT_EQ(Item(item::AidePrecedente).enabled, precedente > 1);
        // The tooltip changes with the button's state: on page 2 it still offers the previous
        // page, on page 1 it says this is the first.
        EXPECT_EQ(Item(item::AidePrecedente).tooltip, precedente > 1 ? "Help previous page." : "Help first page.");
    }
    EXPECT_EQ(Item(item::NombrePagesAide).text, "11");
}

// Sets the counter directly to one past the last page, which the buttons cannot do, then refreshes
// by hand. PageDAide(12) is null, so page 1's text stays on show.
TEST_F(PanneauTest, APageOutsideTheBookLeavesTheTextAsItWas) {
    panneau.PageAide = 12;
    TexteAide(reglages.PaletteFlo);
    EXPECT_EQ(Item(item::TexteAide).text, PageDAide(1));
    EXPECT_FALSE(Item(item::AideSuivante).enabled);
    EXPECT_EQ(PageDAide(0), nullptr);
    EXPECT_EQ(PageDAide(12), nullptr);
}

// Eight pages are compared whole and three by their opening, which together cover 1 to 11 once
// each.
TEST(PagesDAide, TheTextsKeepTheirExactWording) {
    struct Page {
        int numero;
        const char* texte;
    };
    // Spaces at either end count, as at the start of page 10 and the end of page 9. Each \r breaks
    // a line, and two leave a blank one.
    const Page entieres[] = {
        {3,
         "MULTIPLE LABEL\r\rIt's possible to draw a multiple label. That means a label with several arrows and a "
         "single text.\rTo do this, you just have to click several times before dragging to create the multiple "
         "label."},
        // Pages 1 and 4 are worded to fit the help text's box (LabelFaultsTest.EveryHelpPageFitsItsBox).
        {1,
         "ALT-CLICK on the workspace shows or hides the panel.\r\rSHIFT-CLICK: the next label shape (rectangle, "
         "circle, triangle, none).\r\rQEV: the default values of the preferences.\r\rCOMMAND-QEV: the pending label "
         "goes too."},
        {4,
         "NUMBERS\r\rThe number (0 to 2 147 483 647) grows by the increment, typed right of the text zone.\r\r"
         "LETTERS\r\rLetters keep their case: a, b … z, aa …; A … Z, AA …; by 2: Aa, Ac …"},
        {6,
         "FREE TEXT\r\rIt's possible to use directly a memorised free text, using a pop-up menu at the right of the "
         "text zone in the panel. The prefered free text may be changed using the prefered free text dialog."},
        {8,
         "ALT\r\rIf you create a label, clicking a segment, if you add the ALT key, the arrow's extremity will be "
         "placed at the middle of the segment.\r\rSHIFT\r\rTo force the label's angle (0°, 45°, 90°, 135°, 180°, "
         "225°, 270° or 315°) while dragging."},
        {9,
         "ARROWS/POINTS\r\rClicking the Arrows/Points icon at the left of the arrows size zone, changes the 4 arrows "
         "shapes into 4 new shapes (disk, circle, solid square and square). "},
        {10,
         " ARROWS EDITOR\r\rThis article of the panel pop-up menu is used to customize the arrowhead number "
         "4.\r\rThis arrow is drawn with a question mark in the panel.\rALT-CLICK on this arrow in the panel open "
         "directly the Arrows Editor…"},
        {11,
         "SHAPE EDITOR\r\rThis article of the panel pop-up menu is used to customize the label's shape.\r\rThis "
         "shape is used when you select the shape with a question mark in the panel.\rALT-CLICK on this shape in the "
         "panel open directly the Shape Editor… "},
    };
    // EXPECT_STREQ compares the characters, where EXPECT_EQ on two char pointers would compare
    // addresses. It also reports a null page as a failure.
    for (const Page& page : entieres) EXPECT_STREQ(PageDAide(page.numero), page.texte) << "page " << page.numero;

    const Page debuts[] = {
        {2, "SIMPLE LABEL\r\rDrawing a label is simple, you just have to click and drag."},
        {5, " MODIFICATION OF A LABEL\r\rNow, modifying a label is possible."},
        {7,
         "COLORS\r\rClicking the color zone (at the left of the line weight zone), or choosing Colors… in the "
         "panel's local menu, opens a dialog."},
    };
    for (const Page& page : debuts) {
        const std::string texte = PageDAide(page.numero);
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // or npos.
        EXPECT_EQ(texte.rfind(page.texte, 0), 0u) << "page " << page.numero;
        // A page cut down to just its opening would pass the check above, so the text must also
        // run on past it.
        EXPECT_GT(texte.size(), std::string(page.texte).size()) << "page " << page.numero;
    }
}

}  // namespace
}  // namespace zidede::testing
