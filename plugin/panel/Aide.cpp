/*
 * Holds the texts of the panel's help and leafs through them. Each button's procedure moves
 * panneau.PageAide by one, holds it to 1..NbrPages, sets the buttons' tooltips and ends in
 * MontrePage, which writes the page number and lets TexteAide write the text and enable the
 * buttons. TexteAide reads the page from panneau instead of taking it as a parameter, so PageAide
 * must be set before it is called.
 */
#include "panel/Aide.h"

#include "panel/Affichage.h"
#include "panel/Bulles.h"
#include "panel/EtatPanneau.h"
#include "panel/Items.h"
#include "settings/ItemsDialogue.h"
#include "settings/Reglages.h"

namespace {

// The pages; "\r" ends a line, an empty line separates paragraphs.
constexpr const char* kPages[kNombrePagesAide] = {
    // 1
    "ALT-CLICK on the workspace shows or hides the panel.\r\r"
    "SHIFT-CLICK: the next label shape (rectangle, circle, triangle, none).\r\r"
    "QEV: the default values of the preferences.\r\r"
    "COMMAND-QEV: the pending label goes too.",
    // 2
    "SIMPLE LABEL\r\rDrawing a label is simple, you just have to click and drag.\r\r"
    "The cursor changes its shape when it is over a point, a segment or a Bezier curve: the arrow's extremity "
    "will be placed on what it shows.\r\r"
    "When the smart guides are on, annotations show what is under the cursor, and the label's text is shown "
    "beside the cursor.",
    // 3
    "MULTIPLE LABEL\r\rIt's possible to draw a multiple label. That means a label with several arrows and a single "
    "text.\rTo do this, you just have to click several times before dragging to create the multiple label.",
    // 4
    "NUMBERS\r\rThe number (0 to 2 147 483 647) grows by the increment, typed right of the text zone.\r\r"
    "LETTERS\r\rLetters keep their case: a, b … z, aa …; A … Z, AA …; by 2: Aa, Ac …",
    // 5
    " MODIFICATION OF A LABEL\r\rNow, modifying a label is possible.\r"
    "Choose the new parameters in the panel, then click the label when the cursor shows an M: the label is drawn "
    "again with the new parameters.\r\r"
    "It works the same way for simple labels and for multiple labels.\r\r"
    "For a new text, type it in the panel before clicking the label.",
    // 6
    "FREE TEXT\r\rIt's possible to use directly a memorised free text, using a pop-up menu at the right of the text "
    "zone in the panel. The prefered free text may be changed using the prefered free text dialog.",
    // 7
    "COLORS\r\rClicking the color zone (at the left of the line weight zone), or choosing Colors… in the panel's "
    "local menu, opens a dialog.\r"
    "This dialog is not the same for a RGB document and for a CMYK document.\r\r"
    "It sets the colors of the lines, of the background and of the text, the gap between the shape and the text, "
    "and the parameters of two of the four arrows.\rThese values become the default values.",
    // 8
    "ALT\r\rIf you create a label, clicking a segment, if you add the ALT key, the arrow's extremity will be placed "
    "at the middle of the segment.\r\rSHIFT\r\rTo force the label's angle (0°, 45°, 90°, 135°, 180°, 225°, 270° or "
    "315°) while dragging.",
    // 9
    "ARROWS/POINTS\r\rClicking the Arrows/Points icon at the left of the arrows size zone, changes the 4 arrows "
    "shapes into 4 new shapes (disk, circle, solid square and square). ",
    // 10
    " ARROWS EDITOR\r\rThis article of the panel pop-up menu is used to customize the arrowhead number 4.\r\rThis "
    "arrow is drawn with a question mark in the panel.\rALT-CLICK on this arrow in the panel open directly the "
    "Arrows Editor…",
    // 11
    "SHAPE EDITOR\r\rThis article of the panel pop-up menu is used to customize the label's shape.\r\rThis shape is "
    "used when you select the shape with a question mark in the panel.\rALT-CLICK on this shape in the panel open "
    "directly the Shape Editor… ",
};

// The page number shows the page, and the page is shown.
void MontrePage() {
    // The number and the text both come from PageAide, which the callers have already held to its
    // range, so the two stay in step.
    MontreEntier(item::PageAide, panneau.PageAide);
    TexteAide(reglages.PaletteFlo);
}

}  // namespace

// Pages count from 1 and the array from 0: page 1 is kPages[0], page 11 is kPages[10]. The range
// is tested before the subtraction is used, so 0 or 12 gives null and no read outside the array.
const char* PageDAide(std::int32_t page) { return page >= 1 && page <= kNombrePagesAide ? kPages[page - 1] : nullptr; }

// The buttons follow NbrPages while the text lookup follows kNombrePagesAide, so the two limits
// must agree: with NbrPages at 12, page 12 could be reached but would keep page 11's text.
void TexteAide(host::DialogHandle) {
    ActiveItem(item::AidePrecedente, panneau.PageAide > 1);
    ActiveItem(item::AideSuivante, panneau.PageAide < panneau.NbrPages);
    // Null means there is no such page; the item then keeps the text it had.
    if (const char* texte = PageDAide(panneau.PageAide)) MontreTexte(item::TexteAide, texte);
    ActiveItem(item::TexteAide, true);
}

void FlecheDroiteCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    ++panneau.PageAide;
    // The step is taken first and then held: from page 10 of 11 it gives 11, and from 11 it gives
    // 12, brought back to 11.
    if (panneau.PageAide >= panneau.NbrPages) panneau.PageAide = panneau.NbrPages;
    BulleItem(item::AideSuivante, kBulleAideSuivante);
    ActiveItem(item::AideSuivante, panneau.PageAide < panneau.NbrPages);
    // A step forward normally leaves page 1 behind. With a single page it does not, and TexteAide,
    // run last through MontrePage, disables the button again.
    ActiveItem(item::AidePrecedente, true);
    // FlecheGaucheCBP leaves the first-page tooltip here on reaching page 1, so moving on has to
    // put the ordinary one back.
    BulleItem(item::AidePrecedente, kBulleAidePrecedente);
    MontrePage();
}

void FlecheGaucheCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    --panneau.PageAide;
    // From page 1 the step gives 0, brought back to 1 before anything reads the page.
    if (panneau.PageAide <= 1) panneau.PageAide = 1;
    BulleItem(item::AidePrecedente, panneau.PageAide > 1 ? kBulleAidePrecedente : kBulleAidePremiere);
    ActiveItem(item::AidePrecedente, panneau.PageAide > 1);
    ActiveItem(item::AideSuivante, true);
    BulleItem(item::AideSuivante, kBulleAideSuivante);
    MontrePage();
}
