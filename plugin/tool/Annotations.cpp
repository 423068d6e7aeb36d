#include "tool/Annotations.h"

#include <string>
#include <vector>

#include "colours/Couleurs.h"
#include "host/PathSuites.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"
#include "tool/EtatOutil.h"

using host::ErrCode;
using host::kNoErr;

namespace {

// The smart guides' colour among the host's own preferences (no prefix), each a fraction 0..1.
constexpr const char* kPrefRougeGuides = "snapomatic/Color/red";
constexpr const char* kPrefVertGuides = "snapomatic/Color/green";
constexpr const char* kPrefBleuGuides = "snapomatic/Color/blue";

// The text box about the cursor's pixel (v, h): v - 8 to v + 4, h + 12 to h + 112.
constexpr std::int32_t kTexteHaut = 8;
constexpr std::int32_t kTexteBas = 4;
constexpr std::int32_t kTexteGauche = 12;
constexpr std::int32_t kTexteDroite = 112;
// The texts the annotation shows: the automatic one while its length plus one stays below
// 255, the free one from 1 to 255 bytes.
constexpr std::size_t kMaxTexteAutoEtZero = 255;
constexpr std::size_t kMaxTexteLibre = 255;
// The hollow square of a point reaches this far on every side.
constexpr std::int32_t kDemiCotePoint = 2;
// The width of the segment's and the path's highlight.
constexpr float kLargeurTrait = 1;

ErrCode Premier(ErrCode premier, ErrCode second) { return premier != kNoErr ? premier : second; }

// One channel of the smart guides' colour; 0 when the host does not answer.
std::uint16_t CanalGuides(const char* cle) { return CanalPreferenceHote(cle, 0); }

ErrCode EnPixels(const host::AnnotatorMessage& message, host::RealPoint point, host::PixelPoint* pixel) {
    return hote.View->ArtworkPointToViewPoint(message.view, point, pixel);
}

// The text the next label will carry; false when it is not to be shown.
bool TexteAnnote(std::string* texte) {
    const Reglages& r = reglages;
    if (r.FlagAuto) {
        *texte =
            std::string(r.PtrTexteAvant.Vue()) + std::string(r.PtrTexteAuto.Vue()) + std::string(r.PtrTexteApres.Vue());
        return texte->size() + 1 < kMaxTexteAutoEtZero;
    }
    *texte = std::string(r.PtrTexteLibre.Vue());
    return !texte->empty() && texte->size() <= kMaxTexteLibre;
}

}  // namespace

ErrCode AnnoteOutil(const host::AnnotatorMessage& message) {
    host::RGBColour16 marque;
    host::LayerHandle calque = nullptr;
    if (hote.Layer->GetCurrentLayer(&calque) == kNoErr) hote.Layer->GetLayerColour(calque, &marque);

    bool guides = false;
    const ErrCode erreur = hote.CursorSnap->UseSmartGuides(message.view, &guides);
    if (erreur != kNoErr || !guides) return erreur;

    const host::RGBColour16 couleurTexte{CanalGuides(kPrefRougeGuides), CanalGuides(kPrefVertGuides),
                                         CanalGuides(kPrefBleuGuides)};
    const ErrCode texte = TraceAnnoteTexteEtiquette(message, couleurTexte);

    ErrCode marques = kNoErr;
    if (outil.SurPoint)
        marques = TraceAnnotePointVide(message, outil.SurPointClique, marque);
    else if (outil.SurSegment)
        marques = TraceAnnoteSegment(message, outil.Provis, outil.Provis2, kLargeurTrait, marque);
    else if (outil.SurBezier)
        marques = TraceAnnoteCourbeEntiereBezier(message, kLargeurTrait, marque, outil.SurChemin);
    return Premier(texte, marques);
}

ErrCode TraceAnnoteTexteEtiquette(const host::AnnotatorMessage& message, const host::RGBColour16& couleur) {
    host::PixelPoint curseur;
    ErrCode erreur = EnPixels(message, outil.PosTexteAnno, &curseur);
    if (erreur != kNoErr) return erreur;
    const host::PixelRect boite{curseur.v - kTexteHaut, curseur.h + kTexteGauche, curseur.v + kTexteBas,
                                curseur.h + kTexteDroite};
    erreur = hote.AnnotationDrawer->SetColour(message.drawer, couleur);
    erreur = Premier(erreur, hote.AnnotationDrawer->SetDefaultFont(message.drawer));
    std::string texte;
    if (erreur != kNoErr || !TexteAnnote(&texte)) return erreur;
    return hote.AnnotationDrawer->DrawText(message.drawer, boite, texte.c_str());
}

ErrCode TraceAnnotePointVide(const host::AnnotatorMessage& message, host::RealPoint point,
                             const host::RGBColour16& couleur) {
    host::PixelPoint centre;
    const ErrCode erreur = EnPixels(message, point, &centre);
    if (erreur != kNoErr) return erreur;
    const host::PixelRect carre{centre.v - kDemiCotePoint, centre.h - kDemiCotePoint, centre.v + kDemiCotePoint,
                                centre.h + kDemiCotePoint};
    const ErrCode couleurMise = hote.AnnotationDrawer->SetColour(message.drawer, couleur);
    return Premier(couleurMise, hote.AnnotationDrawer->DrawRect(message.drawer, carre, false));
}

ErrCode TraceAnnoteSegment(const host::AnnotatorMessage& message, host::RealPoint p1, host::RealPoint p2, float largeur,
                           const host::RGBColour16& couleur) {
    ErrCode erreur = hote.AnnotationDrawer->SetColour(message.drawer, couleur);
    host::PixelPoint de, a;
    erreur = Premier(erreur, EnPixels(message, p1, &de));
    erreur = Premier(erreur, EnPixels(message, p2, &a));
    if (erreur != kNoErr) return erreur;
    erreur = hote.AnnotationDrawer->SetLineWidth(message.drawer, largeur);
    return Premier(erreur, hote.AnnotationDrawer->DrawLine(message.drawer, de, a));
}

ErrCode TraceAnnoteCourbeEntiereBezier(const host::AnnotatorMessage& message, float largeur,
                                       const host::RGBColour16& couleur, host::ArtHandle chemin) {
    if (!hote.Art->IsLiveArt(chemin)) return kNoErr;
    std::int32_t nombre = 0;
    bool ferme = false;
    ErrCode erreur = hote.Path->GetPathSegmentCount(chemin, &nombre);
    erreur = Premier(erreur, hote.Path->GetPathClosed(chemin, &ferme));
    if (erreur != kNoErr || nombre < 1) return erreur;
    std::vector<host::PathSegment> segments(static_cast<std::size_t>(nombre));
    erreur = hote.Path->GetPathSegments(chemin, 0, nombre, segments.data());
    if (erreur != kNoErr) return erreur;

    erreur = hote.AnnotationDrawer->SetLineWidth(message.drawer, largeur);
    erreur = Premier(erreur, hote.AnnotationDrawer->SetColour(message.drawer, couleur));
    // The first anchor, then for each segment the outgoing control, the incoming one and the
    // next anchor; a closed path's last segment runs back to the first anchor.
    const std::size_t courbes = segments.size() - 1 + (ferme ? 1 : 0);
    std::vector<host::PixelPoint> points(1 + 3 * courbes);
    erreur = Premier(erreur, EnPixels(message, segments[0].p, &points[0]));
    for (std::size_t i = 0; i < courbes && erreur == kNoErr; ++i) {
        const host::PathSegment& depart = segments[i];
        const host::PathSegment& arrivee = segments[(i + 1) % segments.size()];
        erreur = EnPixels(message, depart.out, &points[1 + 3 * i]);
        erreur = Premier(erreur, EnPixels(message, arrivee.in, &points[2 + 3 * i]));
        erreur = Premier(erreur, EnPixels(message, arrivee.p, &points[3 + 3 * i]));
    }
    if (erreur != kNoErr) return erreur;
    return hote.AnnotationDrawer->DrawBeziers(message.drawer, points.data(), static_cast<std::int32_t>(points.size()),
                                              false);
}
