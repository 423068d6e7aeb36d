// Every tooltip the floating panel sets, named once for its construction, its controls, its menu
// and its help pages. Texts are UTF-8 and are the panel's own, shown as they stand.
#pragma once

// The inert panel's cover (item 70) and the command button (1).
inline constexpr const char* kBulleCouverture = "Click the panel to activate the tool.";
inline constexpr const char* kBulleQEV =
    "QEV•Tools. Click: the default values; COMMAND-click: the pending label goes too.";

// The web-page button (2) shows the address it opens, kPageWeb (panel/MenuPanneau.h).

// The margins' sliders and readouts (4, 5, 57, 58) and the padlock (3), which follows Cadenas.
inline constexpr const char* kBulleMargeHoriz = "Horizontal margin.";
inline constexpr const char* kBulleMargeVerti = "Vertical margin.";
inline constexpr const char* kBulleMargesEgales = "Horizontal margin and vertical margin will be equal.";
inline constexpr const char* kBulleMargesIndependantes = "Horizontal margin and vertical margin will be independent.";

// The shape buttons (6 to 10), in their order.
inline constexpr const char* kBulleSansForme = "No label.";
inline constexpr const char* kBulleRectangle = "Rectangular label.";
inline constexpr const char* kBulleEllipse = "Round or oval label.";
inline constexpr const char* kBulleTriangle = "Triangular or trapezoid-shaped label.";
inline constexpr const char* kBulleFormeEditable = "Customizable label.";

// The arrowhead buttons (12 to 14, and 15 which opens the arrows editor).
inline constexpr const char* kBullePointes = "Arrowheads shape.";
inline constexpr const char* kBullePointeEditable = "Arrowheads shape or Arrows Editor dialog…(ALT key pressed).";

// The line weight (16, 17), the colour zones (21, 22), the arrowhead size (18, 19) and the
// arrows/points switch (20).
inline constexpr const char* kBulleEpaisseur = "Lines weights.";
inline constexpr const char* kBulleCouleurs = "Display the colors dialog.";
inline constexpr const char* kBulleZoom = "Arrowheads size.";
inline constexpr const char* kBulleFlechesOuPoints = "Arrows/Points.";

// The tie-line field and its zone (26, 27) by pole mode: normal poles take tie lines of either
// sign, horizontal and vertical ones only positive lengths.
inline constexpr const char* kBulleAttacheSignee = "Length of the tie line (+ or -).";
inline constexpr const char* kBulleAttachePositive = "Length of the tie line (positive only).";

// Pole 0's length (28, 29) and angle: the slider (30) and its two buttons (31, 32).
inline constexpr const char* kBulleLongueurHampe = "Label's pole length.";
inline constexpr const char* kBulleAngle = "Label's pole angle (from 0° to 360°).";
inline constexpr const char* kBulleAngleAugmente = "Increase the label angle (shift to increase from 10° to 10°).";
inline constexpr const char* kBulleAngleDiminue = "Decrease the label angle (shift to decrease from 10° to 10°).";

// The font list (23), the text size (24, 25) and the text gaps (33 to 36).
inline constexpr const char* kBullePolices = "Names of the installed fonts.";
inline constexpr const char* kBulleCorps = "Size of the text.";
inline constexpr const char* kBulleDecalageVerti = "Vertical text gap (+ or -).";
inline constexpr const char* kBulleDecalageHoriz = "Horizontal text gap (+ or -).";

// The text zone. The text kind list (37) at construction; then, by the kind in force, the
// automatic text's tooltip on items 37 and 42, or the free text's on item 37 (also the tooltip
// of the preferred free texts' menu, 47, and the list's entry of that kind).
inline constexpr const char* kBulleTypeTexte = "Number/Text automatic or free text.";
inline constexpr const char* kBulleTexteAuto = "Label with number or letters automatic text.";
inline constexpr const char* kBulleTexteLibre = "Free Text";
// The fixed texts (38, 39 and 43, 44) and the increment (45, 46).
inline constexpr const char* kBulleTexteAvant = "Fixed text before the variable label's text.";
inline constexpr const char* kBulleTexteApres = "Fixed text after the variable label's text.";
inline constexpr const char* kBulleIncrement = "Increment (will be added to the current label's texte).";

// The help pages: the text (50), the next (51) and previous (52) page buttons, the previous one
// on page 1, and the page number (54).
inline constexpr const char* kBulleTexteAide = "Help text.";
inline constexpr const char* kBulleAideSuivante = "Help next page.";
inline constexpr const char* kBulleAidePrecedente = "Help previous page.";
inline constexpr const char* kBulleAidePremiere = "Help first page.";
inline constexpr const char* kBulleNumeroPage = "Help page number.";
