#include "tool/Recuperation.h"

#include <cmath>
#include <cstring>

#include "host/ArtSuite.h"
#include "host/PathSuites.h"
#include "host/TagSuite.h"
#include "host/TextSuites.h"
#include "label/Etiquette.h"
#include "label/Groupes.h"
#include "label/RezedudeviTraces.h"
#include "label/Utilitaires.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

using host::ArtHandle;
using host::ArtKind;
using host::ErrCode;
using host::kNoErr;
using host::RealPoint;

namespace {

// A name is read whole into this buffer; a longer one comes back cut and compares unequal.
constexpr std::size_t kTailleNom = 256;

// The anchors a tip is read from: "FlPo" the middle of 0 and 2, "FlEl" anchor 0, others anchor 1.
constexpr int kAncresPoint = 3;
constexpr int kAncresFlEl = 1;
constexpr int kAncresAutre = 2;
constexpr int kAncresLues = 3;
constexpr float kMoitie = 0.5f;

bool EstDeSorte(ArtHandle art, ArtKind sorte) {
    ArtKind vue = ArtKind::Unknown;
    return art != nullptr && hote.Art->GetArtKind(art, &vue) == kNoErr && vue == sorte;
}

ArtHandle Parent(ArtHandle art) {
    ArtHandle parent = nullptr;
    return hote.Art->GetArtParent(art, &parent) == kNoErr ? parent : nullptr;
}

ArtHandle PremierEnfant(ArtHandle groupe) {
    ArtHandle enfant = nullptr;
    return hote.Art->GetArtFirstChild(groupe, &enfant) == kNoErr ? enfant : nullptr;
}

ArtHandle Dessous(ArtHandle art) {
    ArtHandle suivant = nullptr;
    return hote.Art->GetArtSibling(art, &suivant) == kNoErr ? suivant : nullptr;
}

bool PorteTag(ArtHandle art, const char* tag) { return hote.Tag->GetTag(art, tag, nullptr, 0) == kNoErr; }

bool Nomme(ArtHandle art, const char* nom) {
    char lu[kTailleNom] = {};
    return hote.Art->GetArtName(art, lu, sizeof lu, nullptr) == kNoErr && std::strcmp(lu, nom) == 0;
}

// The first anchors of `chemin`, at most kAncresLues; their number.
int Ancres(ArtHandle chemin, RealPoint (&ancres)[kAncresLues]) {
    std::int32_t nombre = 0;
    if (!EstDeSorte(chemin, ArtKind::Path) || hote.Path->GetPathSegmentCount(chemin, &nombre) != kNoErr || nombre <= 0)
        return 0;
    const std::int32_t lus = nombre < kAncresLues ? nombre : kAncresLues;
    host::PathSegment segments[kAncresLues];
    if (hote.Path->GetPathSegments(chemin, 0, lus, segments) != kNoErr) return 0;
    for (std::int32_t i = 0; i < lus; ++i) ancres[i] = segments[i].p;
    return lus;
}

// The first anchor of a pole, else `secours`.
RealPoint DebutPole(ArtHandle hampe, RealPoint secours) {
    RealPoint ancres[kAncresLues];
    return Ancres(hampe, ancres) > 0 ? ancres[0] : secours;
}

// The tip an arrowhead marks, by its kind tag; a path too short for its tag (or none) gives the
// pole's first anchor, else `secours`.
RealPoint PointeLue(ArtHandle bout, ArtHandle hampe, RealPoint secours) {
    RealPoint ancres[kAncresLues];
    const int n = Ancres(bout, ancres);
    if (PorteTag(bout, kTagFlPo)) {
        if (n >= kAncresPoint) return {(ancres[0].x + ancres[2].x) * kMoitie, (ancres[0].y + ancres[2].y) * kMoitie};
    } else if (PorteTag(bout, kTagFlEl)) {
        if (n >= kAncresFlEl) return ancres[0];
    } else if (n >= kAncresAutre) {
        return ancres[1];
    }
    return DebutPole(hampe, secours);
}

// Whether `groupe`'s members are a label's own, top to bottom: its text, its path named "Label",
// `traits` (the "Poles" group, of paths tagged "lab"), a group named "Arrows" of paths. The text,
// the shape and the arrows may be missing (the take-up makes them again); any other member, or
// one out of its place, makes the group the user's.
bool MembresEtiquette(ArtHandle groupe, ArtHandle traits) {
    ArtHandle membre = PremierEnfant(groupe);
    if (EstDeSorte(membre, ArtKind::Text)) membre = Dessous(membre);
    if (EstDeSorte(membre, ArtKind::Path) && Nomme(membre, kNomTraceEtiquette)) membre = Dessous(membre);
    if (membre != traits) return false;
    for (ArtHandle hampe = PremierEnfant(traits); hampe != nullptr; hampe = Dessous(hampe))
        if (!EstDeSorte(hampe, ArtKind::Path) || !PorteTag(hampe, kTagHampe)) return false;
    membre = Dessous(traits);
    if (EstDeSorte(membre, ArtKind::Group) && Nomme(membre, kNomGroupePointes)) {
        for (ArtHandle bout = PremierEnfant(membre); bout != nullptr; bout = Dessous(bout))
            if (!EstDeSorte(bout, ArtKind::Path)) return false;
        membre = Dessous(membre);
    }
    return membre == nullptr;
}

// The label group of a pole, or null when the pole is not a pole of a label laid out as the tool
// lays it out (MembresEtiquette).
ArtHandle GroupeEtiquette(ArtHandle hampe, ArtHandle* traits) {
    if (!EstDeSorte(hampe, ArtKind::Path) || !PorteTag(hampe, kTagHampe)) return nullptr;
    const ArtHandle poles = Parent(hampe);
    if (!EstDeSorte(poles, ArtKind::Group) || !Nomme(poles, kNomGroupeTraits)) return nullptr;
    const ArtHandle groupe = Parent(poles);
    // A layer's top-level group holds the user's art, never a label's members.
    if (!EstDeSorte(groupe, ArtKind::Group) || Parent(groupe) == nullptr) return nullptr;
    if (!MembresEtiquette(groupe, poles)) return nullptr;
    *traits = poles;
    return groupe;
}

// A pole drawn with its tie line: its start, the end of the pole, the end of the tie.
constexpr std::int32_t kPointsHampeEtAttache = 3;

// With normal poles, the taken-up label's geometry read back from its poles, so that the next
// redraw changes only what the panel changes: pole 0's end (the label point), its angle and length
// from its arrow's point, and each other pole's angle to that end. A pole 0 without its tie (a
// straight pole) leaves them as they were.
void LitHampesNormales(int n) {
    Etiquette& e = etiquette;
    if (reglages.TypeHampes != kHampesNormales || n < 1 || e.AHHampe[0] == nullptr) return;
    std::int32_t points = 0;
    if (hote.Path->GetPathSegmentCount(e.AHHampe[0], &points) != kNoErr || points != kPointsHampeEtAttache) return;
    host::PathSegment segments[kPointsHampeEtAttache];
    if (hote.Path->GetPathSegments(e.AHHampe[0], 0, kPointsHampeEtAttache, segments) != kNoErr) return;
    const host::RealPoint fin = segments[1].p;
    e.FinHampe = fin;
    e.AngleHampe[0] = AngleVers(e.Clic[0], fin);
    e.LongueurHampe[0] = std::hypot(fin.x - e.Clic[0].x, fin.y - e.Clic[0].y);
    for (int k = 1; k < n; ++k) e.AngleHampe[k] = AngleVers(e.Clic[k], fin);
}

}  // namespace

ErrCode RecuperationTraces(const host::HitData& hit, const host::ToolMessage&) {
    ArtHandle traits = nullptr;
    const ArtHandle groupe = hit.hit ? GroupeEtiquette(hit.object, &traits) : nullptr;
    if (groupe == nullptr) return kNoErr;

    Etiquette& e = etiquette;
    Reglages& r = reglages;
    // The last failing code, kNoErr while every call succeeded.
    ErrCode erreur = kNoErr;
    const auto note = [&erreur](ErrCode code) {
        if (code != kNoErr) erreur = code;
    };
    e.AHGroupe = groupe;
    e.AHGroupeTraits = traits;
    e.AHGroupePointes = nullptr;
    e.AHEtiquette = nullptr;
    for (int k = 0; k < kMaxFleches; ++k) e.AHBout[k] = e.AHHampe[k] = nullptr;

    // The text, then the shape below it.
    const ArtHandle premier = PremierEnfant(groupe);
    e.AHTexte = EstDeSorte(premier, ArtKind::Text) ? premier : nullptr;
    const ArtHandle sousTexte = e.AHTexte != nullptr ? Dessous(e.AHTexte) : premier;
    if (e.AHTexte == nullptr) {
        note(hote.TextFrame->NewPointText(host::PaintOrder::InsideOnTop, groupe, host::kHorizontalText, {0, 0},
                                          &e.AHTexte));
    }
    if (EstDeSorte(sousTexte, ArtKind::Path)) {
        if (r.NumeroEtiq == 0) {
            DetruitTrace(sousTexte);
        } else {
            e.AHEtiquette = sousTexte;
            note(hote.Art->SetArtName(sousTexte, kNomTraceEtiquette));
        }
    } else if (r.NumeroEtiq != 0) {
        note(CreationTraceEtiquette());
    }
    // The group is named after the shape it now has.
    note(AdapteNomGroupe(0));

    // The poles, with the place of each among the children of "Poles".
    int places[kMaxFleches] = {};
    int n = 0;
    int place = 0;
    for (ArtHandle enfant = PremierEnfant(traits); enfant != nullptr && n < kMaxFleches;
         enfant = Dessous(enfant), ++place) {
        if (!EstDeSorte(enfant, ArtKind::Path)) continue;
        e.AHHampe[n] = enfant;
        places[n] = place;
        ++n;
    }

    e.NombrePointesMultiples = static_cast<std::int8_t>(n);

    // The arrowheads: the child at the pole's place in the "Arrows" group below "Poles" (another
    // group there is not the label's to read or dispose of).
    const ArtHandle pointes = Dessous(traits);
    if (EstDeSorte(pointes, ArtKind::Group) && Nomme(pointes, kNomGroupePointes)) {
        e.AHGroupePointes = pointes;
        ArtHandle enfant = PremierEnfant(pointes);
        int lu = 0;
        for (int k = 0; k < n; ++k) {
            while (enfant != nullptr && lu < places[k]) {
                enfant = Dessous(enfant);
                ++lu;
            }
            const ArtHandle bout = enfant != nullptr && EstDeSorte(enfant, ArtKind::Path) ? enfant : nullptr;
            e.AHBout[k] = bout;
            e.Clic[k] = PointeLue(bout, e.AHHampe[k], hit.point);
        }
        if (r.Zoom == 0) {
            DetruitTrace(pointes);
            e.AHGroupePointes = nullptr;
            for (int k = 0; k < n; ++k) e.AHBout[k] = nullptr;
        } else if (PremierEnfant(pointes) == nullptr) {
            // Made arrowless from the panel (size 0), the label kept an empty "Arrows" group: its
            // heads come back, made as for a label without the group.
            for (int k = n - 1; k >= 0 && ArtVivant(e.AHGroupePointes); --k)
                note(hote.Art->NewArt(ArtKind::Path, host::PaintOrder::InsideOnTop, e.AHGroupePointes, &e.AHBout[k]));
            PointesParDefaut(r.NumeroFleche);
            ActualiseTags();
        }
    } else {
        for (int k = 0; k < n; ++k) e.Clic[k] = DebutPole(e.AHHampe[k], hit.point);
        if (r.Zoom != 0) {
            note(RecreeGroupePointes());
            // Made from the last arrow up, each on top: arrowhead k sits at the place of pole k.
            for (int k = n - 1; k >= 0 && ArtVivant(e.AHGroupePointes); --k) {
                note(hote.Art->NewArt(ArtKind::Path, host::PaintOrder::InsideOnTop, e.AHGroupePointes, &e.AHBout[k]));
            }
            PointesParDefaut(r.NumeroFleche);
            ActualiseTags();
        }
    }

    LitHampesNormales(n);
    e.AncienClic = e.Clic[0];
    e.FlagSurSegment = false;
    r.LongueurAttacheEnCours = r.LongueurAttache;
    return erreur;
}
