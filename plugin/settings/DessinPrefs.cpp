/*
 * Paints the parts of the preferences dialog that the default drawing leaves out, taking what it
 * shows from reglages, mainly the provisional settings. PrefsDraw lays pictures, separators, boxes
 * for hidden text fields and the note over the default drawing, while the other three routines
 * paint a single item each. The two radio routines turn an item number into a rank from 0, choose
 * a picture by that rank and pass it to DessineBouton with the selected state. No setting is
 * changed here, so a new value shows only when its item is painted again.
 */
#include "settings/DessinPrefs.h"

#include "colours/Couleurs.h"
#include "panel/Dessin.h"
#include "settings/ItemsDialogue.h"
#include "settings/ItemsPrefs.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

namespace {

using namespace placeprefs;

// Pictures and icons by number.
namespace ressource {
constexpr std::int32_t SwitchFleches = 1023, SwitchPoints = 1024;  // icons
constexpr std::int32_t EcartTexteHoriz = 1025, EcartTexteVerti = 1026;
constexpr std::int32_t CouleurTexte = 1027;
constexpr std::int32_t Attache = 1065;
constexpr std::int32_t Rayon = 1068, Magnetisme = 1030;  // pictures
constexpr std::int32_t SansForme = 1054, Rectangle = 1055, RectangleConvexe = 1056, RectangleConcave = 1057;
constexpr std::int32_t Ellipse = 1058, TriangleTrapeze = 1060, FormeEditable = 1061;
// The index, here and in Points, is the button's rank from PremierePointe, so both tables must
// follow the order of the dialog's items.
constexpr std::int32_t Fleches[4] = {1014, 1015, 1016, 1017};
constexpr std::int32_t FlecheCreuse = 1018;
constexpr std::int32_t Points[4] = {1019, 1020, 1021, 1022};
}  // namespace ressource

// Ranks within the two button rows: 1 is the rectangle's place in kImages, 2 the place in Fleches
// that has a hollow picture.
constexpr std::int32_t kFormeRectangle = 1;
constexpr std::int32_t kPointeTriangle = 2;

constexpr const char* kMotAvant = "Before";
constexpr const char* kMotApres = "After";
constexpr const char* kAsterisqueTexte = "*";
constexpr const char* kNoteTexte = "* The next time Illustrator will be launched.";
// The caption's part of a fixed text's box, from its left edge.
constexpr std::int32_t kLargeurLegende = 42;

// A button: the picture inside its edges, the edges, the face.

// The text colour's swatch on the glyph of item 112.
constexpr host::PixelRect kCadrePastilleTexte{2, 6, 11, 15};
// One pixel inside kCadrePastilleTexte on each side, so that filling it leaves the black frame
// showing.
constexpr host::PixelRect kPastilleTexte{3, 7, 10, 14};

host::PixelRect Retrait(host::PixelRect rect, std::int32_t marge) {
    return {rect.top + marge, rect.left + marge, rect.bottom - marge, rect.right - marge};
}

// A fixed text whose field is hidden: a framed box in the field's place, its caption, its text.
void DessineTexteFixe(host::DialogHandle dialogue, host::Drawer drawer, std::int32_t champ,
                      const host::PixelRect& boite, const char* legende, const Texte& texte) {
    host::ItemHandle item = ItemDialogue(dialogue, champ);
    bool visible = true;
    // Draws only once the host has confirmed that the field is hidden: a missing item, a failed
    // query or a visible field ends here, so the box does not cover a field in use.
    if (item == nullptr || hote.Item->IsVisible(item, &visible) != host::kNoErr || visible) return;
    const host::PixelRect dedans = Retrait(boite, 1);
    hote.Drawer->SetColour(drawer, host::kBackgroundColour);
    // The whole box is cleared first, so a repaint leaves nothing of a longer earlier text; the
    // frame then sits one pixel inside it.
    hote.Drawer->FillRect(drawer, boite);
    hote.Drawer->SetColour(drawer, host::kShadowColour);
    hote.Drawer->FrameRect(drawer, dedans);
    hote.Drawer->SetColour(drawer, host::kBlackColour);
    hote.Drawer->SetFont(drawer, host::kDialogFont);
    // Both zones are measured from the inset frame: with its left edge at 100, the caption runs
    // from 102 to 142 and the text from 142 to 2 pixels short of the right edge.
    const host::PixelRect zoneLegende{dedans.top, dedans.left + 2, dedans.bottom, dedans.left + kLargeurLegende};
    const host::PixelRect zoneTexte{dedans.top, dedans.left + kLargeurLegende, dedans.bottom, dedans.right - 2};
    hote.Drawer->DrawTextInBox(drawer, zoneLegende, legende, host::kJustifyTextLeft);
    hote.Drawer->DrawTextInBox(drawer, zoneTexte, texte.EstNul() ? "" : texte.Chaine(), host::kJustifyTextLeft);
}

}  // namespace

void PrefsDraw(host::DialogHandle dialog, host::Drawer drawer) {
    const Reglages& r = reglages;
    // Must come first, since everything after it is painted on top.
    hote.Dialog->DefaultDraw(dialog, drawer);
    DessineEpaisseur(kHautEchantillon, kGaucheEchantillon, drawer);
    hote.Drawer->DrawResourceIcon(drawer, r.FlechesOuPointsProv ? ressource::SwitchFleches : ressource::SwitchPoints,
                                  kSwitch);
    hote.Drawer->DrawResourceIcon(drawer, ressource::Attache, kAttache);
    hote.Drawer->DrawResourcePicture(drawer, ressource::Rayon, kRayon);
    hote.Drawer->DrawResourceIcon(drawer, ressource::EcartTexteHoriz, kEcartHoriz);
    hote.Drawer->DrawResourceIcon(drawer, ressource::EcartTexteVerti, kEcartVerti);
    hote.Drawer->DrawResourcePicture(drawer, ressource::Magnetisme, kMagnetisme);
    hote.Drawer->SetColour(drawer, host::kShadowColour);
    for (const auto& ligne : kSeparateurs) hote.Drawer->DrawLine(drawer, ligne[0], ligne[1]);

    DessineTexteFixe(dialog, drawer, itemprefs::TexteAvant, kTexteAvant, kMotAvant, r.PtrTexteAvantProv);
    DessineTexteFixe(dialog, drawer, itemprefs::TexteApres, kTexteApres, kMotApres, r.PtrTexteApresProv);

    if (r.OutilsGroupeProv) {
        // Colour and font are set again because the drawer still holds the separators' shadow
        // colour when neither fixed text was drawn.
        hote.Drawer->SetColour(drawer, host::kBlackColour);
        hote.Drawer->SetFont(drawer, host::kDialogFont);
        hote.Drawer->DrawText(drawer, kAsterisqueTexte, kAsterisque);
        hote.Drawer->SetFont(drawer, host::kSmallPaletteFont);
        hote.Drawer->DrawTextInBox(drawer, kNote, kNoteTexte, host::kJustifyTextLeft);
    }
}

void RadioEtiqPrefsDraw(host::ItemHandle item, host::Drawer drawer) {
    const Reglages& r = reglages;
    const std::int32_t k = NumeroItem(item) - itemprefs::PremiereForme;
    constexpr std::int32_t kImages[] = {ressource::SansForme, ressource::Rectangle, ressource::Ellipse,
                                        ressource::TriangleTrapeze, ressource::FormeEditable};
    // Tested before kImages is indexed; the table needs one entry for each item from PremiereForme
    // to DerniereForme.
    if (k < 0 || k > itemprefs::DerniereForme - itemprefs::PremiereForme) return;
    std::int32_t image = kImages[k];
    // Only the rectangle has variants: item 93 gives k = 1, so a RadiusProv of -5 shows 1057, 5
    // shows 1056 and 0 keeps 1055.
    if (k == kFormeRectangle && r.RadiusProv != 0)
        image = r.RadiusProv > 0 ? ressource::RectangleConvexe : ressource::RectangleConcave;
    DessineBouton(drawer, image, r.NumeroEtiqProv == k);
}

void RadioFlechesPrefsDraw(host::ItemHandle item, host::Drawer drawer) {
    const Reglages& r = reglages;
    const std::int32_t k = NumeroItem(item) - itemprefs::PremierePointe;
    if (k < 0 || k > itemprefs::DernierePointe - itemprefs::PremierePointe) return;
    std::int32_t image = r.FlechesOuPointsProv ? ressource::Fleches[k] : ressource::Points[k];
    // The hollow picture replaces the third arrowhead only; with points shown, k = 2 keeps 1021
    // whatever the flag says.
    if (r.FlechesOuPointsProv && k == kPointeTriangle && r.FlagFlecheCreuseDefaut) image = ressource::FlecheCreuse;
    DessineBouton(drawer, image, r.NumeroFlecheProv == k);
}

void CorpsPrefsDraw(host::ItemHandle, host::Drawer drawer) {
    hote.Drawer->DrawResourceIcon(drawer, ressource::CouleurTexte, {0, 0});
    hote.Drawer->SetColour(drawer, host::kBlackColour);
    hote.Drawer->FrameRect(drawer, kCadrePastilleTexte);
    // The screen colour is worked out at each repaint from the text's colour and the document's
    // colour mode, not kept between calls.
    hote.Drawer->SetRGBColour(drawer, CouleurEcran(CouleurDuTexte(), couleurs.ModeCouleurDoc));
    hote.Drawer->FillRect(drawer, kPastilleTexte);
}
