/*
 * Paints the panel's own drawings: PersoDraw covers the panel as a whole, and the other draw
 * procedures each paint one item. They read `reglages`, `etiquette` and `couleurs` at the moment
 * of painting and change none of them, so a control must write its setting before it asks for a
 * redraw. Buttons share DessineBouton, which shows the current choice as sunken and inverted, and
 * numeric readouts share DessineLecture. Drawing order matters throughout, since later calls paint
 * over earlier ones.
 */
#include "panel/Dessin.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "colours/Couleurs.h"
#include "label/Etiquette.h"
#include "label/RezedudeviTraces.h"
#include "panel/Affichage.h"
#include "panel/Items.h"
#include "settings/ItemsDialogue.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

namespace {

// Pictures and icons by number.
namespace ressource {
constexpr std::int32_t SwitchFleches = 1023, SwitchPoints = 1024;
constexpr std::int32_t EcartTexteHoriz = 1025, EcartTexteVerti = 1026;
constexpr std::int32_t CouleurTexte = 1027;
constexpr std::int32_t CadenasOuvert = 1028, CadenasFerme = 1029;
constexpr std::int32_t Angle = 1031;
constexpr std::int32_t HampeNormale = 1062, HampeVerticale = 1063, HampeHorizontale = 1064;
constexpr std::int32_t AttacheNormale = 1065, AttacheVerticale = 1066, AttacheHorizontale = 1067;
constexpr std::int32_t Fond = 17000;
// The shape buttons: none, rectangle (square, convex, concave corners), ellipse, triangle,
// trapezoid, customised.
constexpr std::int32_t SansForme = 1054, Rectangle = 1055, RectangleConvexe = 1056, RectangleConcave = 1057;
constexpr std::int32_t Ellipse = 1058, Triangle = 1059, Trapeze = 1060, FormeEditable = 1061;
// The arrowhead buttons by kind: the arrows set (kind 2 solid or hollow) and the points set.
constexpr std::int32_t Fleches[4] = {1014, 1015, 1016, 1017};
// Takes the place of Fleches[2] when FlagFlecheCreuseDefaut is set (RadioFlechesDraw).
constexpr std::int32_t FlecheCreuse = 1018;
// Indexed by kind like Fleches, so both tables must keep the same number of entries and the same
// order as the buttons.
constexpr std::int32_t Points[4] = {1019, 1020, 1021, 1022};
}  // namespace ressource

// Where PersoDraw paints, in panel pixels: points (h, v), rectangles (top, left, bottom, right).
constexpr std::int32_t kHautPastille = 80, kGauchePastille = 6;
// Top 60, left 2, bottom 74, right 22: a zone 20 pixels wide and 14 high.
constexpr host::PixelRect kZoneSwitch{60, 2, 74, 22};
constexpr host::PixelRect kBoiteTexteAvant{144, 3, 162, 53};
// The same size as the box before, 50 by 18 pixels, and on the same rows, 106 pixels further
// right.
constexpr host::PixelRect kBoiteTexteApres{144, 109, 162, 159};
constexpr host::PixelPoint kPositionFond{4, 4};
constexpr host::PixelPoint kPositionAngle{4, 102};
constexpr host::PixelRect kZoneAttache{61, 106, 73, 124};
constexpr host::PixelRect kZoneHampe{82, 106, 94, 124};
constexpr host::PixelPoint kPositionEcartHoriz{108, 129};
constexpr host::PixelPoint kPositionEcartVerti{161, 125};
constexpr const char* kMotAvant = "Before";
constexpr const char* kMotApres = "After";

// The buttons: the picture inside the edges, the edges, the face.
constexpr host::PixelPoint kPositionImageBouton{1, 1};
// The edges take the outer pixel of a 16 by 16 button; the face below is one pixel smaller on each
// side, so inverting it leaves the edges intact.
constexpr host::PixelRect kBordsBouton{0, 0, 16, 16};
constexpr host::PixelRect kFaceBouton{1, 1, 15, 15};

// The "+" of the increment: the start of its baseline.
constexpr host::PixelPoint kPositionPlus{0, 9};
constexpr const char* kPlus = "+";
constexpr const char* kDegre = "°";
// A readout's text: a number and its sign, with room to spare.
constexpr std::size_t kTailleLecture = 32;

// Moves each side inward by `marge`: {144, 3, 162, 53} with 1 gives {145, 4, 161, 52}. The size is
// not checked, so `marge` must stay below half the smaller side.
host::PixelRect Retrait(host::PixelRect rect, std::int32_t marge) {
    return {rect.top + marge, rect.left + marge, rect.bottom - marge, rect.right - marge};
}

// Rectangles start with the top but points with the horizontal value, so the two are exchanged:
// {61, 106, 73, 124} gives the point {106, 61}.
host::PixelPoint Coin(const host::PixelRect& rect) { return {rect.left, rect.top}; }

// An icon on its zone wiped clean first.
void IconeSurZone(host::Drawer drawer, const host::PixelRect& zone, std::int32_t icone) {
    // These zones alternate between several icons, so the previous one is erased to keep it from
    // showing around the new one.
    hote.Drawer->ClearRect(drawer, zone);
    hote.Drawer->DrawResourceIcon(drawer, icone, Coin(zone));
}

// A fixed text of the automatic label text, painted unless its field is open for editing.
void DessineTexteFixe(host::Drawer drawer, const host::PixelRect& boite, std::int32_t champ, const char* mot,
                      const Texte& texte) {
    host::ItemHandle item = ItemPanneau(champ);
    bool ouvert = false;
    // The field itself occupies the place while it is visible. A missing item or a failed query
    // counts as closed, and the text is then painted.
    if (item != nullptr && hote.Item->IsVisible(item, &ouvert) == host::kNoErr && ouvert) return;
    const host::PixelRect dedans = Retrait(boite, 1);
    hote.Drawer->SetColour(drawer, host::kBackgroundColour);
    // The background goes first, then the frame one pixel inside it, then the text, so that each
    // stays visible over the one before.
    hote.Drawer->FillRect(drawer, boite);
    hote.Drawer->SetColour(drawer, host::kShadowColour);
    hote.Drawer->FrameRect(drawer, dedans);
    hote.Drawer->SetColour(drawer, host::kBlackColour);
    hote.Drawer->SetFont(drawer, host::kPaletteFont);
    // A setting without text is read as an empty string, so both cases end in the same test and
    // show the word `mot` as a placeholder.
    const char* chaine = texte.EstNul() ? "" : texte.Chaine();
    if (chaine[0] == '\0')
        hote.Drawer->DrawTextInBox(drawer, dedans, mot, host::kJustifyTextLeft);
    else
        hote.Drawer->DrawTextInBox(drawer, dedans, chaine, host::kJustifyTextLeft);
}

std::int32_t IconeAttache() {
    switch (reglages.TypeHampes) {
        case kHampesVerticales:
            return ressource::AttacheVerticale;
        case kHampesHorizontales:
            return ressource::AttacheHorizontale;
        // Any other pole type gets the normal icon, so the function returns a valid resource in
        // every case.
        default:
            return ressource::AttacheNormale;
    }
}

std::int32_t IconeHampe() {
    switch (reglages.TypeHampes) {
        case kHampesVerticales:
            return ressource::HampeVerticale;
        case kHampesHorizontales:
            return ressource::HampeHorizontale;
        // As in IconeAttache, a pole type that is neither vertical nor horizontal falls back to
        // the normal icon.
        default:
            return ressource::HampeNormale;
    }
}

// A readout: its text in black, small font, in the item's own rectangle wiped clean.
void DessineLecture(host::Drawer drawer, const char* texte) {
    host::PixelRect boite;
    // Without the item's rectangle there is no place to draw, so the readout is left as it is.
    if (hote.Drawer->GetBoundsRect(drawer, &boite) != host::kNoErr) return;
    hote.Drawer->ClearRect(drawer, boite);
    hote.Drawer->SetColour(drawer, host::kBlackColour);
    hote.Drawer->SetFont(drawer, host::kSmallPaletteFont);
    hote.Drawer->DrawTextInBox(drawer, boite, texte, host::kJustifyTextLeft);
}

// A real truncated toward zero, held to the integers' range (0 for a NaN).
int Tronque(float valeur) {
    // A NaN fails both comparisons below and would reach the conversion, whose result is then
    // undefined.
    if (std::isnan(valeur)) return 0;
    // The largest int is rounded up when it becomes a float: for 32 bits, 2147483647 becomes
    // 2147483648. The test therefore includes equality, since that float no longer fits in an int.
    if (valeur >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (valeur <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // The fraction is dropped on both sides of zero: 12.9 gives 12 and -3.7 gives -3.
    return static_cast<int>(valeur);
}

void DessineMarge(host::Drawer drawer, float marge) {
    char texte[kTailleLecture];
    // The margin is shown as a whole number while the setting keeps its fraction: 4.6 is displayed
    // as 4.
    std::snprintf(texte, sizeof texte, "%d", Tronque(marge));
    DessineLecture(drawer, texte);
}

}  // namespace

void DessineBouton(host::Drawer drawer, std::int32_t image, bool choisi) {
    // The picture must come first, because InvertRect works on the pixels already there; inverting
    // before drawing would leave the chosen button with its normal picture.
    hote.Drawer->DrawResourcePicture(drawer, image, kPositionImageBouton);
    if (choisi) {
        hote.Drawer->DrawSunkenRect(drawer, kBordsBouton);
        hote.Drawer->InvertRect(drawer, kFaceBouton);
    } else {
        hote.Drawer->DrawRaisedRect(drawer, kBordsBouton);
    }
}

void PersoDraw(host::DialogHandle dialog, host::Drawer drawer) {
    const Reglages& r = reglages;
    // The default drawing comes first so that the drawings below lie on top of it instead of being
    // covered.
    hote.Dialog->DefaultDraw(dialog, drawer);
    DessineEpaisseur(kHautPastille, kGauchePastille, drawer);
    IconeSurZone(drawer, kZoneSwitch, r.FlechesOuPoints ? ressource::SwitchFleches : ressource::SwitchPoints);
    // The fixed texts belong to the automatic text only; with the free text their boxes are not
    // painted.
    if (r.FlagAuto) {
        DessineTexteFixe(drawer, kBoiteTexteAvant, item::TexteAvant, kMotAvant, r.PtrTexteAvant);
        DessineTexteFixe(drawer, kBoiteTexteApres, item::TexteApres, kMotApres, r.PtrTexteApres);
    }
    hote.Drawer->DrawResourcePictureVariant(drawer, ressource::Fond, host::kRecolouredPicture, kPositionFond);
    hote.Drawer->DrawResourceIcon(drawer, ressource::Angle, kPositionAngle);
    // The pole type selects this icon and the next, so both must be redrawn when TypeHampes
    // changes.
    IconeSurZone(drawer, kZoneAttache, IconeAttache());
    IconeSurZone(drawer, kZoneHampe, IconeHampe());
    hote.Drawer->DrawResourceIcon(drawer, ressource::EcartTexteHoriz, kPositionEcartHoriz);
    hote.Drawer->DrawResourceIcon(drawer, ressource::EcartTexteVerti, kPositionEcartVerti);
}

void DessineEpaisseur(std::int32_t haut, std::int32_t gauche, host::Drawer drawer) {
    const std::int16_t modele = couleurs.ModeCouleurDoc;
    hote.Drawer->SetColour(drawer, host::kBlackColour);
    // Everything here is an offset from the given corner. PersoDraw passes 80 and 6, so the black
    // frame covers {80, 6, 97, 16}, 10 pixels wide and 17 high.
    hote.Drawer->FrameRect(drawer, {haut, gauche, haut + 17, gauche + 10});
    hote.Drawer->SetRGBColour(drawer, CouleurEcran(CouleurContour(), modele));
    // The outline colour fills the inside of the frame, {81, 7, 96, 15} in the same example. The
    // background box is then painted over its middle.
    hote.Drawer->FillRect(drawer, {haut + 1, gauche + 1, haut + 16, gauche + 9});
    // The box is {83, 9, 94, 13} in that example, which leaves a band of outline colour two pixels
    // wide all around it.
    const host::PixelRect boite{haut + 3, gauche + 3, haut + 14, gauche + 7};
    if (reglages.AvecFond) {
        hote.Drawer->SetRGBColour(drawer, CouleurEcran(CouleurFond(), modele));
        hote.Drawer->FillRect(drawer, boite);
    } else {
        // No background: a white box crossed by one red stroke.
        hote.Drawer->SetColour(drawer, host::kWhiteColour);
        hote.Drawer->FillRect(drawer, boite);
        hote.Drawer->SetColour(drawer, host::kRedColour);
        // The points are (h, v), so the stroke rises from the lower left (9, 93) to the upper
        // right (12, 83) and stays within the white box.
        hote.Drawer->DrawLine(drawer, {gauche + 3, haut + 13}, {gauche + 6, haut + 3});
    }
}

void EtiqDraw(host::ItemHandle item, host::Drawer drawer) {
    // The same numbering as NumeroEtiq, which lets the last line compare the two directly: item 8
    // gives shape 2, the ellipse.
    const std::int32_t k = NumeroItem(item) - item::PremiereForme;
    // Used for shape 0, and also for a number that matches no case below.
    std::int32_t image = ressource::SansForme;
    switch (k) {
        case 1:
            // The sign of the corner radius picks the picture: 0 is square, 6 is convex and -6 is
            // concave.
            image = reglages.Radius == 0  ? ressource::Rectangle
                    : reglages.Radius > 0 ? ressource::RectangleConvexe
                                          : ressource::RectangleConcave;
            break;
        case 2:
            image = ressource::Ellipse;
            break;
        case 3:
            // One button serves two shapes: the triangle while the margins are locked together,
            // the trapezoid while they are free.
            image = reglages.Cadenas ? ressource::Triangle : ressource::Trapeze;
            break;
        case 4:
            image = ressource::FormeEditable;
            break;
        default:
            break;
    }
    DessineBouton(drawer, image, reglages.NumeroEtiq == k);
}

void RadioFlechesDraw(host::ItemHandle item, host::Drawer drawer) {
    const std::int32_t k = NumeroItem(item) - item::PremierePointe;
    // The kind serves as an index into the picture tables, so an item outside the arrowhead
    // buttons must be turned away first.
    if (k < kPremierePointe || k > kDernierePointe) return;
    std::int32_t image = reglages.FlechesOuPoints ? ressource::Fleches[k] : ressource::Points[k];
    // Only kind 2 of the arrows set has a hollow picture; the points set ignores this flag.
    if (reglages.FlechesOuPoints && k == 2 && reglages.FlagFlecheCreuseDefaut) image = ressource::FlecheCreuse;
    DessineBouton(drawer, image, reglages.NumeroFleche == k);
}

void CadenasDraw(host::ItemHandle, host::Drawer drawer) {
    // The open and closed padlocks are painted on the same spot, so the old one is erased first.
    hote.Drawer->Clear(drawer);
    hote.Drawer->DrawResourceIcon(drawer, reglages.Cadenas ? ressource::CadenasFerme : ressource::CadenasOuvert,
                                  {0, 0});
}

void CorpsDraw(host::ItemHandle, host::Drawer drawer) {
    // The icon goes down first, and the T in the text's colour is painted over it.
    hote.Drawer->DrawResourceIcon(drawer, ressource::CouleurTexte, {0, 0});
    // The text's own colour: the padlock of the colours is not taken into account here.
    hote.Drawer->SetRGBColour(drawer, CouleurEcran(CouleurDuTexte(), couleurs.ModeCouleurDoc));
    // A serifed T: the bar's two ends, the bar, the stem and its foot.
    hote.Drawer->DrawLine(drawer, {4, 0}, {4, 3});
    hote.Drawer->DrawLine(drawer, {15, 0}, {15, 3});
    hote.Drawer->DrawLine(drawer, {5, 0}, {5, 2});
    hote.Drawer->DrawLine(drawer, {14, 0}, {14, 2});
    // FillRect takes top, left, bottom, right, unlike the points of DrawLine: this bar lies on
    // rows 0 and 1, columns 6 to 13.
    hote.Drawer->FillRect(drawer, {0, 6, 2, 14});
    // The stem starts right under the bar and is two columns wide, 9 and 10, which centres it
    // below the bar.
    hote.Drawer->FillRect(drawer, {2, 9, 12, 11});
    hote.Drawer->DrawLine(drawer, {7, 12}, {12, 12});
}

void IncrementDraw(host::ItemHandle, host::Drawer drawer) {
    // Erased before the mode is tested, so that going over to the free text removes the sign
    // instead of leaving it on the panel.
    hote.Drawer->Clear(drawer);
    if (!reglages.FlagAuto) return;
    hote.Drawer->SetColour(drawer, host::kBlackColour);
    hote.Drawer->SetFont(drawer, host::kSmallPaletteFont);
    hote.Drawer->DrawText(drawer, kPlus, kPositionPlus);
}

void ZoneAngleRotationDraw(host::ItemHandle, host::Drawer drawer) {
    char texte[kTailleLecture];
    // The angle is rounded down, not toward zero as the margins are: 45.8 shows 45°, and -0.5
    // shows -1°. Being whole by then, it is printed by %g without decimals.
    std::snprintf(texte, sizeof texte, "%g%s", std::floor(static_cast<double>(etiquette.AngleHampe[0])), kDegre);
    DessineLecture(drawer, texte);
}

// Reads the setting and not the slider, so a margin changed through the padlock is displayed just
// like one the user moved.
void ZoneMargeHorizTexteDraw(host::ItemHandle, host::Drawer drawer) { DessineMarge(drawer, reglages.MargeHoriz); }

void ZoneMargeVertiTexteDraw(host::ItemHandle, host::Drawer drawer) { DessineMarge(drawer, reglages.MargeVerti); }

// Paints nothing at all, so an item given this procedure gets no drawing from it.
void BidonDraw(host::ItemHandle, host::Drawer) {}

void BidonPanneauDraw(host::ItemHandle, host::Drawer) {}
