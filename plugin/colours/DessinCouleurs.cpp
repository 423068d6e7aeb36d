/*
 * Paints the colours dialog: ramps, swatches, coloured words, and the previews and letter buttons
 * drawn as separate items. CouleursDraw lets the host draw first, picks the CMYK or the
 * RGB-and-gray ramps from the document's model, then adds the marks that depend on the colour
 * being edited. Everything shows the provisional settings, which are read here and not changed.
 * The drawer's current colour and font are shared by all the helpers, so each piece sets what it
 * needs before painting.
 */
#include "colours/DessinCouleurs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "colours/Couleurs.h"
#include "colours/EtatDialogueCouleurs.h"
#include "settings/ItemsDialogue.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

namespace {

namespace ic = itemcouleurs;
using host::PixelPoint;
using host::PixelRect;

constexpr auto kPoliceSignes = host::kSmallPaletteFont;
constexpr auto kPoliceMots = host::kDialogFont;
constexpr auto kCouleurSansFond = host::kRedColour;

// Ramps: 62 cells 3 pixels wide, a row every 24 pixels.
constexpr int kCellules = 62, kDerniereCellule = kCellules - 1;
// The ramps start 95 pixels down and 43 across; 62 cells of 3 pixels end at 43 + 186 = 229.
constexpr std::int32_t kHautRampe = 95, kGaucheRampe = 43, kLargeurCellule = 3, kHauteurCellule = 4, kPasRang = 24;
// A ramp's step; its brightest cell is held to kRampeMax (the last RGB cell, the first gray one).
constexpr std::int32_t kPasRampeRVB = 1074, kDepartRampeGris = 65514, kRampeMax = 65513;
constexpr float kEcranParNiveau = 255;
constexpr float kCent = 100;

// Rectangles are given as top, left, bottom, right: this square is 12 pixels each way.
constexpr PixelRect kCarreFond{113, 13, 125, 25};
constexpr PixelRect kPastille{90, 10, 107, 27}, kPastilleCadre{89, 9, 108, 28};

// Swaps the order: coordinates are written vertical first here, as in the rectangles, while
// PixelPoint takes the horizontal one first.
PixelPoint Pt(std::int32_t v, std::int32_t h) { return {h, v}; }

void Trait(host::Drawer d, std::int32_t v1, std::int32_t h1, std::int32_t v2, std::int32_t h2) {
    hote.Drawer->DrawLine(d, Pt(v1, h1), Pt(v2, h2));
}

void Ecrit(host::Drawer d, const char* texte, std::int32_t v, std::int32_t h) {
    hote.Drawer->DrawText(d, texte, Pt(v, h));
}

void Efface(host::Drawer d, const PixelRect& rect) { hote.Drawer->ClearRect(d, rect); }

void EffaceItem(host::Drawer d) {
    PixelRect rect;
    // Without bounds nothing is cleared, so `rect` is not used when the call fails.
    if (hote.Drawer->GetBoundsRect(d, &rect) == host::kNoErr) hote.Drawer->ClearRect(d, rect);
}

// Cells touch without a gap, the right edge of one being the left edge of the next. Row 1, cell 2
// is top 119, left 49, bottom 123, right 52.
host::PixelRect Cellule(int rang, int j) {
    return {kHautRampe + kPasRang * rang, kGaucheRampe + kLargeurCellule * j,
            kHautRampe + kHauteurCellule + kPasRang * rang, kGaucheRampe + kLargeurCellule * (j + 1)};
}

void SignePourcent(host::Drawer d, int rang) {
    hote.Drawer->SetColour(d, host::kBlackColour);
    hote.Drawer->SetFont(d, kPoliceSignes);
    // Clears the old sign first so that repeated drawing does not pile glyphs up. For row 1 the
    // area runs from 115 to 127 vertically.
    Efface(d, {91 + kPasRang * rang, 298, 103 + kPasRang * rang, 306});
    Ecrit(d, "%", 101 + kPasRang * rang, 298);
}

// Only the top is held, so callers must not pass a negative level; the ramps stay between 0 and 61
// × 1074 = 65514, which becomes 65513.
std::uint16_t Canal(std::int32_t niveau) { return static_cast<std::uint16_t>(std::min(niveau, kRampeMax)); }

// The sign for no background: a white, black-framed square crossed by three strokes.
void SansFond(host::Drawer d, const PixelRect& carre, const std::int32_t (&traits)[3][4]) {
    hote.Drawer->SetColour(d, host::kWhiteColour);
    hote.Drawer->FillRect(d, carre);
    hote.Drawer->SetColour(d, host::kBlackColour);
    hote.Drawer->FrameRect(d, carre);
    hote.Drawer->SetColour(d, kCouleurSansFond);
    // Each stroke is start v, start h, end v, end h. The three are neighbouring diagonals one
    // pixel apart, which together make one thick bar, drawn last to lie over the frame.
    for (const auto& t : traits) Trait(d, t[0], t[1], t[2], t[3]);
}

// A word beside a radio button, in its colour.
void Mot(host::DialogHandle dialog, host::Drawer d, std::int32_t radio, const char* mot,
         const host::RGBColour16& couleur) {
    host::ItemHandle item = ItemDialogue(dialog, radio);
    PixelRect r;
    // A missing radio button or unreadable bounds means no word, since its place is measured from
    // the button.
    if (item == nullptr || hote.Item->GetBoundsRect(item, &r) != host::kNoErr) return;
    // The word starts 20 pixels right of the button's left edge and has 40 pixels cleared for it.
    Efface(d, {r.top, r.left + 20, r.bottom, r.left + 60});
    hote.Drawer->SetRGBColour(d, couleur);
    hote.Drawer->SetFont(d, kPoliceMots);
    Ecrit(d, mot, r.top + 16, r.left + 20);
}

// A letter button: its letter and tooltip by the document's model and the edited colour's kind.
struct Lettre {
    // Null leaves the button blank.
    const char* lettre;
    std::int32_t v, h;
    // Null leaves the item's tooltip as it was.
    const char* bulle;
};
void DessineLettre(host::ItemHandle item, host::Drawer d, const Lettre& cmjn, const Lettre& rvb, const Lettre& gris) {
    EffaceItem(d);
    // The document's model decides first; the RGB-or-gray flag of the edited colour counts only
    // outside CMYK.
    const Lettre& l = DocumentCMJN() ? cmjn : (*ProvDe(Editee()).rvb ? rvb : gris);
    if (l.bulle != nullptr) hote.Item->SetTipString(item, l.bulle);
    if (l.lettre == nullptr) return;
    hote.Drawer->SetColour(d, host::kBlackColour);
    hote.Drawer->SetFont(d, kPoliceSignes);
    Ecrit(d, l.lettre, l.v, l.h);
}

// Used where a button has no channel to name, as green has none in a gray.
constexpr Lettre kRien{nullptr, 0, 0, nullptr};

float Radians(float degres) { return degres * std::numbers::pi_v<float> / 180; }

}  // namespace

void CouleursDraw(host::DialogHandle dialog, host::Drawer drawer) {
    const Reglages& r = reglages;
    // Comes first so that the custom drawing below lands on top of the host's own.
    hote.Dialog->DefaultDraw(dialog, drawer);
    if (DocumentCMJN())
        DessineCouleursCMJN(drawer);
    else
        DessineCouleursRVB(drawer);

    hote.Drawer->SetColour(drawer, host::kBlackColour);
    hote.Drawer->SetFont(drawer, kPoliceSignes);
    Efface(drawer, {9, 93, 13, 98});
    Efface(drawer, {9, 294, 13, 299});
    Ecrit(drawer, "°", 18, 93);
    Ecrit(drawer, "°", 18, 294);

    const host::RGBColour16 L = EcranContourProv(), F = EcranFondProv();
    // Follows the same padlock rule as TrouveCouleurTexte, on the provisional settings, so the
    // word "Text" previews the colour the text would take.
    const host::RGBColour16 T = r.CadenasCouleurProv ? L : EcranTexteProv();
    const bool fond = Editee() == CouleurEditee::Fond;

    Efface(drawer, kCarreFond);
    // The small square shows the opposite state of the swatch below it: the no-background sign
    // while there is a background, the background's colour while there is none. For lines and text
    // it stays cleared.
    if (fond && r.AvecFondProv) {
        SansFond(drawer, kCarreFond, {{114, 23, 123, 14}, {114, 22, 122, 14}, {115, 23, 123, 15}});
    } else if (fond) {
        hote.Drawer->SetRGBColour(drawer, F);
        hote.Drawer->FillRect(drawer, kCarreFond);
        hote.Drawer->SetColour(drawer, host::kBlackColour);
        hote.Drawer->FrameRect(drawer, kCarreFond);
    }

    if (fond && !r.AvecFondProv) {
        // The sign covers one pixel more on each side than the plain swatch.
        SansFond(drawer, kPastilleCadre, {{90, 26, 106, 10}, {90, 25, 105, 10}, {91, 26, 106, 11}});
    } else {
        hote.Drawer->SetRGBColour(drawer, EcranEditeeProv());
        hote.Drawer->FillRect(drawer, kPastille);
    }

    Mot(dialog, drawer, ic::RadioContour, "Lines", L);
    Mot(dialog, drawer, ic::RadioTexte, "Text", T);
}

// Each row varies one ink from 0 to 1 across its 62 cells and holds the other three at their
// provisional values, so a cell shows the colour that choosing it would give.
void DessineCouleursCMJN(host::Drawer drawer) {
    const ReglagesCouleur c = ProvDe(Editee());
    for (int f = 0; f < ic::kRangsCMJN; ++f) {
        float fractions[ic::kRangsCMJN];
        // Reloaded for each row, because the loop over the cells overwrites the fraction of the
        // row's own ink.
        for (int i = 0; i < ic::kRangsCMJN; ++i) fractions[i] = *c.cmjn[i] / kCent;
        for (int j = 0; j < kCellules; ++j) {
            // Dividing by 61 rather than 62 makes the last cell exactly 1.
            fractions[f] = static_cast<float>(j) / kDerniereCellule;
            hote.Drawer->SetRGBColour(drawer, CMJNenRVB(fractions[0], fractions[1], fractions[2], fractions[3]));
            hote.Drawer->FillRect(drawer, Cellule(f, j));
        }
        SignePourcent(drawer, f);
    }
}

void DessineCouleursRVB(host::Drawer drawer) {
    // Removes the percent sign a gray ramp leaves beside row 0, since RGB levels are not
    // percentages.
    Efface(drawer, {91, 298, 103, 306});
    const ReglagesCouleur c = ProvDe(Editee());
    if (*c.rvb) {
        for (int b = 0; b < ic::kRangsRVB; ++b) {
            std::uint16_t niveaux[ic::kRangsRVB];
            // Levels use the same × 255 scale as CouleurEcran, so 128 becomes 32640; reloaded for
            // each row because the cells overwrite one channel.
            for (int i = 0; i < ic::kRangsRVB; ++i) niveaux[i] = CanalEcran(*c.rvbNiveaux[i] * kEcranParNiveau);
            for (int j = 0; j < kCellules; ++j) {
                niveaux[b] = Canal(kPasRampeRVB * j);
                hote.Drawer->SetRGBColour(drawer, {niveaux[0], niveaux[1], niveaux[2]});
                hote.Drawer->FillRect(drawer, Cellule(b, j));
            }
        }
        return;
    }
    for (int j = 0; j < kCellules; ++j) {
        // Runs from light to dark as the percentage grows: cell 0 is held to 65513, cell 30 is
        // 33294 and cell 61 is 0.
        const std::uint16_t gris = Canal(kDepartRampeGris - kPasRampeRVB * j);
        hote.Drawer->SetRGBColour(drawer, {gris, gris, gris});
        hote.Drawer->FillRect(drawer, Cellule(0, j));
    }
    SignePourcent(drawer, 0);
}

// Previews an open arrowhead with its tip at the left and two barbs 15 pixels long, each at the
// set angle from the shaft. At 30 degrees `s` is 7 and `c` is 12, both truncated, so the barbs end
// at v 8 and v 22, h 12.
void AnglePt1Draw(host::ItemHandle, host::Drawer drawer) {
    EffaceItem(drawer);
    hote.Drawer->SetRGBColour(drawer, EcranContourProv());
    const float a = Radians(reglages.AnglePointe1Prov);
    const auto s = static_cast<std::int32_t>(15 * std::sin(a)), c = static_cast<std::int32_t>(15 * std::cos(a));
    Trait(drawer, 15, 1, 15, 20);
    Trait(drawer, 15, 0, 15 - s, c);
    Trait(drawer, 15, 0, 15 + s, c);
}

void AnglePt2Draw(host::ItemHandle, host::Drawer drawer) {
    EffaceItem(drawer);
    hote.Drawer->SetRGBColour(drawer, EcranContourProv());
    const float a = Radians(reglages.AnglePointe2Prov);
    const auto s = static_cast<std::int32_t>(15 * std::sin(a));
    // The tip is at h 23 and the base lies to its right: at 30 degrees `e` is 12 + 23 = 35.
    const std::int32_t e = static_cast<std::int32_t>(15 * std::cos(a)) + 23;
    // The shaft starts at the base, not at the tip, so no line crosses the inside of a hollow
    // arrowhead.
    Trait(drawer, 11, e, 11, 43);
    const PixelPoint triangle[] = {Pt(11 - s, e), Pt(11, 23), Pt(11 + s, e)};
    hote.Drawer->FramePolygon(drawer, triangle, 3);
    if (!reglages.FlagFlecheCreuseProv) hote.Drawer->FillPolygon(drawer, triangle, 3);
}

// Previews the margins between the text and its label's edge as a box around a letter T, the box's
// right edge staying fixed.
void DecalageTxtDraw(host::ItemHandle, host::Drawer drawer) {
    constexpr std::int32_t kMilieu = 23, kBas = 46, kDroite = 215, kMargeBoite = 10;
    constexpr float kMargeVPleine = 23, kMargeHPleine = 92;
    const Reglages& r = reglages;
    Efface(drawer, {0, 0, 47, 216});
    const float mv = r.MargeVertiProv, mh = r.MargeHorizProv;
    PixelRect boite{0, 0, kBas, kDroite};
    // The box is centred on v 23, so a margin of 10 gives 13 to 33; from 23 up it keeps its full
    // height.
    if (mv < kMargeVPleine) {
        boite.top = static_cast<std::int32_t>(kMilieu - mv);
        boite.bottom = static_cast<std::int32_t>(kMilieu + mv);
    }
    // The margin counts on both sides: 30 puts the left edge at 215 - 60 - 10 = 145. From 92 up it
    // stays at 0.
    if (mh < kMargeHPleine) boite.left = static_cast<std::int32_t>(kDroite - 2 * mh - kMargeBoite);
    if (r.AvecFondProv) {
        hote.Drawer->SetRGBColour(drawer, EcranFondProv());
        hote.Drawer->FillRect(drawer, boite);
    }
    hote.Drawer->SetRGBColour(drawer, EcranContourProv());
    hote.Drawer->FrameRect(drawer, boite);
    // A second frame one pixel inside the first makes the outline two pixels thick.
    const PixelRect interieur{boite.top + 1, boite.left + 1, boite.bottom - 1, boite.right - 1};
    hote.Drawer->FrameRect(drawer, interieur);
    hote.Drawer->SetRGBColour(drawer, EcranTexteProv());
    // Centres the T between the inner edges: with the left edge at 145, `l` is 146 and `x` is 146
    // + 34 - 4 = 176. Bar and stem are each two strokes thick.
    const std::int32_t l = interieur.left, x = l + (214 - l) / 2 - 4;
    Trait(drawer, 18, x, 18, x + 7);
    Trait(drawer, 19, x, 19, x + 7);
    Trait(drawer, 20, x + 4, 27, x + 4);
    Trait(drawer, 20, x + 3, 27, x + 3);
}

void CadenasCouleurDraw(host::ItemHandle, host::Drawer drawer) {
    constexpr std::int32_t kCadenasOuvert = 1028, kCadenasFerme = 1029;
    // Cleared first so that the icon of the other state does not show around the new one.
    EffaceItem(drawer);
    if (reglages.CadenasCouleurProv)
        hote.Drawer->DrawResourceIcon(drawer, kCadenasFerme, Pt(1, 0));
    else
        hote.Drawer->DrawResourceIcon(drawer, kCadenasOuvert, Pt(0, 0));
}

// The first button serves cyan, red or the gray level, as red and gray share one stored value.
void RouNDraw(host::ItemHandle item, host::Drawer drawer) {
    DessineLettre(item, drawer, {"C", 13, 6, "Cyan"}, {"R", 14, 0, "Red"}, {"B", 14, 0, "Black"});
}

void VDraw(host::ItemHandle item, host::Drawer drawer) {
    DessineLettre(item, drawer, {"M", 13, 5, "Magenta"}, {"G", 14, 0, "Green"}, kRien);
}

void BDraw(host::ItemHandle item, host::Drawer drawer) {
    DessineLettre(item, drawer, {"Y", 13, 6, "Yellow"}, {"B", 14, 0, "Blue"}, kRien);
}

// Black has a button of its own only in CMYK; a gray's black is on the first button.
void NDraw(host::ItemHandle item, host::Drawer drawer) {
    DessineLettre(item, drawer, {"K", 13, 6, "Black"}, kRien, kRien);
}
