/*
 * Builds the art tree of a label and keeps its names and tags in step with the settings.
 * CreationGroupes comes first: it picks the layer, makes the label group and stores its handle in
 * `etiquette`, where the other routines find it. The shape path is placed relative to the label's
 * text, so that text must exist before CreationTraceEtiquette runs. Names follow the shape
 * settings, and tags follow the arrowhead settings.
 */
#include "label/Groupes.h"

#include <cstring>

#include "host/ArtSuite.h"
#include "label/Etiquette.h"
#include "settings/Reglages.h"
#include "suites/Alerte.h"
#include "suites/SuitesHote.h"

using host::ErrCode;
using host::kNoErr;

namespace {

// A layer title read into this buffer is compared whole: a longer title comes back cut to
// more bytes than kCalqueEtiquettes has, so it never compares equal.
constexpr std::size_t kTailleTitre = 256;
// A group name is read only to learn whether the group still answers.
constexpr std::size_t kTailleNomGroupe = 256;

// The shapes of NumeroEtiq, as the names know them.
constexpr std::int32_t kEtiqSans = 0;
constexpr std::int32_t kEtiqRectangle = 1;
constexpr std::int32_t kEtiqEllipse = 2;
// The values 0 to 4 match the shape numbers in Formes.h, where 3 is kFormeTrapeze, so the two sets
// must change together.
constexpr std::int32_t kEtiqTriangle = 3;
constexpr std::int32_t kEtiqEditable = 4;

// The arrowhead kinds whose tag in the arrows set is "FlEl" (the others' is "FlTri").
bool PointeFlEl(std::int32_t numero) { return numero == 0 || numero == 3; }

// The locked-layer alert, answered as "nothing made".
ErrCode Verrouille(bool* verrouille) {
    // Since the answer is kNoErr, a caller that passes no flag cannot tell this case from success.
    AlerteOutil(kAlerteCalqueVerrouille);
    if (verrouille != nullptr) *verrouille = true;
    return kNoErr;
}

// The first layer titled kCalqueEtiquettes in the host's order, or null.
ErrCode TrouveCalqueEtiquettes(host::LayerHandle* trouve) {
    *trouve = nullptr;
    std::int32_t nombre = 0;
    if (ErrCode e = hote.Layer->CountLayers(&nombre)) return e;
    for (std::int32_t i = 0; i < nombre; ++i) {
        host::LayerHandle calque = nullptr;
        if (ErrCode e = hote.Layer->GetNthLayer(i, &calque)) return e;
        char titre[kTailleTitre] = {};
        if (ErrCode e = hote.Layer->GetLayerTitle(calque, titre, sizeof titre)) return e;
        if (std::strcmp(titre, kCalqueEtiquettes) == 0) {
            *trouve = calque;
            return kNoErr;
        }
    }
    // A null layer with kNoErr means that no title matched, which CreationGroupes answers by
    // inserting the layer.
    return kNoErr;
}

ErrCode Modifiable(host::LayerHandle calque, bool* modifiable) {
    return hote.Layer->GetLayerEditable(calque, modifiable);
}

ErrCode Tag(host::ArtHandle art, const char* nom) { return hote.Tag->SetTag(art, nom, kTypeTag, kValeurTag); }

ErrCode NouveauGroupe(host::PaintOrder ordre, host::ArtHandle parent, const char* nom, host::ArtHandle* groupe) {
    host::ArtHandle fait = nullptr;
    if (ErrCode e = hote.Art->NewArt(host::ArtKind::Group, ordre, parent, &fait)) return e;
    *groupe = fait;
    // The handle is handed over before the naming, so the caller still holds the new group if
    // SetArtName fails.
    return hote.Art->SetArtName(fait, nom);
}

}  // namespace

ErrCode CreationGroupes(bool* verrouille) {
    if (verrouille != nullptr) *verrouille = false;
    host::LayerHandle courant = nullptr;
    if (ErrCode e = hote.Layer->GetCurrentLayer(&courant)) return e;
    bool modifiable = false;
    host::LayerHandle cible = courant;

    if (reglages.CalqueSepareDefaut) {
        if (ErrCode e = TrouveCalqueEtiquettes(&cible)) return e;
        if (cible != nullptr) {
            if (ErrCode e = Modifiable(cible, &modifiable)) return e;
            if (!modifiable) return Verrouille(verrouille);
        } else {
            if (ErrCode e = hote.Layer->InsertLayer(nullptr, host::PaintOrder::Above, &cible)) return e;
            if (ErrCode e = hote.Layer->SetLayerTitle(cible, kCalqueEtiquettes)) return e;
            // A host may make the new layer current: the user's own work stays on the user's layer.
            if (ErrCode e = hote.Layer->SetCurrentLayer(courant)) return e;
        }
    }
    if (ErrCode e = Modifiable(courant, &modifiable)) return e;
    if (!modifiable) return Verrouille(verrouille);

    host::ArtHandle parent = nullptr;
    if (ErrCode e = hote.Art->GetFirstArtOfLayer(cible, &parent)) return e;

    if (ArtVivant(etiquette.AHGroupe)) {
        host::ArtHandle enfant = nullptr;
        if (ErrCode e = hote.Art->GetArtFirstChild(etiquette.AHGroupe, &enfant)) return e;
        // Only a group with no child at all is removed. A group that still holds its "Arrows" and
        // "Poles" sub-groups has children, so it stays.
        if (enfant == nullptr) {
            if (ErrCode e = hote.Art->DisposeArt(etiquette.AHGroupe)) return e;
        }
    }

    host::ArtHandle groupe = nullptr;
    if (ErrCode e = hote.Art->NewArt(host::ArtKind::Group, host::PaintOrder::InsideOnTop, parent, &groupe)) return e;
    // Replaced only once the new group exists. If NewArt fails after the disposal above, the old
    // handle remains and ArtVivant rejects it.
    etiquette.AHGroupe = groupe;

    if (etiquette.NombrePointesMultiples == 0) {
        if (ErrCode e =
                NouveauGroupe(host::PaintOrder::InsideOnTop, groupe, kNomGroupePointes, &etiquette.AHGroupePointes))
            return e;
        // Made second and also placed on top, so "Poles" ends up above "Arrows" in the painting
        // order.
        if (ErrCode e =
                NouveauGroupe(host::PaintOrder::InsideOnTop, groupe, kNomGroupeTraits, &etiquette.AHGroupeTraits))
            return e;
        return AdapteNomGroupe(0);
    }
    return kNoErr;
}

ErrCode CreationTraceEtiquette() {
    host::ArtHandle trace = nullptr;
    // Placing the path below the text keeps the painted shape from covering it.
    if (ErrCode e = hote.Art->NewArt(host::ArtKind::Path, host::PaintOrder::Below, etiquette.AHTexte, &trace)) return e;
    etiquette.AHEtiquette = trace;
    return hote.Art->SetArtName(trace, kNomTraceEtiquette);
}

ErrCode RecreeGroupePointes() {
    if (ArtVivant(etiquette.AHGroupePointes)) return kNoErr;
    // The bottom position restores the order set up by CreationGroupes, with "Arrows" beneath
    // "Poles".
    return NouveauGroupe(host::PaintOrder::InsideOnBottom, etiquette.AHGroupe, kNomGroupePointes,
                         &etiquette.AHGroupePointes);
}

const char* NomGroupe() {
    const Reglages& r = reglages;
    const bool cadenas = r.Cadenas != 0;
    switch (r.NumeroEtiq) {
        case kEtiqRectangle:
            // Only the sign of Radius matters here, not its size. Shape 1 with Radius -4 and
            // Cadenas set gives "Label (round square -)".
            if (r.Radius > 0) return cadenas ? kNomCarreArrondi : kNomRectangleArrondi;
            if (r.Radius < 0) return cadenas ? kNomCarreCreuse : kNomRectangleCreuse;
            return cadenas ? kNomCarre : kNomRectangle;
        case kEtiqEllipse:
            return cadenas ? kNomCercle : kNomEllipse;
        case kEtiqTriangle:
            return cadenas ? kNomTriangle : kNomTrapeze;
        case kEtiqEditable:
            return kNomEditable;
        case kEtiqSans:
        default:
            return kNomSansForme;
    }
}

ErrCode AdapteNomGroupe(std::uint8_t seulementSiLisible) {
    if (seulementSiLisible != 0) {
        char nom[kTailleNomGroupe] = {};
        // The text read is not used; a failed read means there is no group to rename, which is not
        // reported as an error.
        if (hote.Art->GetArtName(etiquette.AHGroupe, nom, sizeof nom, nullptr) != kNoErr) return kNoErr;
    }
    return hote.Art->SetArtName(etiquette.AHGroupe, NomGroupe());
}

void ActualiseTags() {
    const int nombre = NombreFleches();
    const bool fleches = reglages.FlechesOuPoints != 0;
    const char* tag = nullptr;
    // `tag` stays null in one case, the arrows set with kind 1 or 2, and the loop below then only
    // removes tags.
    if (PointeFlEl(reglages.NumeroFleche)) {
        tag = fleches ? kTagFlEl : kTagFlPo;
    } else if (!fleches) {
        tag = kTagFlPo;
    }
    for (int k = 0; k < nombre; ++k) {
        const host::ArtHandle pointe = etiquette.AHBout[k];
        if (!ArtVivant(pointe)) continue;
        // Both tags go first because the arrowhead may carry the one from the previous setting:
        // kind 3 switched from arrows to points loses "FlEl" and gains "FlPo". Host codes are
        // ignored, so a failure on one arrowhead does not stop the rest.
        hote.Tag->RemoveTag(pointe, kTagFlPo);
        hote.Tag->RemoveTag(pointe, kTagFlEl);
        if (tag != nullptr) Tag(pointe, tag);
    }
}

ErrCode TagsNouvellePointe(host::ArtHandle pointe) {
    // Nothing is removed first, so this suits only an arrowhead that has no kind tag yet.
    if (!reglages.FlechesOuPoints) return Tag(pointe, kTagFlPo);
    return Tag(pointe, PointeFlEl(reglages.NumeroFleche) ? kTagFlEl : kTagFlTri);
}

void DetruitTrace(host::ArtHandle art) {
    // The test lets callers pass null or a handle whose art is already gone. The host's code is
    // dropped, so a failed disposal goes unnoticed.
    if (ArtVivant(art)) hote.Art->DisposeArt(art);
}
