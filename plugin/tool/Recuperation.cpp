#include "tool/Recuperation.h"

#include <algorithm>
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

// The most anchors a pole has: the spine's owner and pole 0 with its tie have three.
constexpr std::int32_t kAncresHampeMax = 3;

// The taken-up label's geometry read back from its poles, so that the next redraw changes only
// what the panel changes. Normal poles: pole 0's end (the label point), its angle and length from
// its arrow's point (FinHampeLue), and each other pole's angle to that end. Horizontal and
// vertical poles: the label point is the end of the spine's owner (pole 0 or the last, the one
// of three anchors), and the owner follows from it as the drag sets it. Poles that are not as the
// tool draws them leave the values as they were.
void LitHampes(int n) {
    Etiquette& e = etiquette;
    if (n < 1) return;
    const auto lit = [](ArtHandle hampe, host::PathSegment(&segments)[kAncresHampeMax]) {
        std::int32_t points = 0;
        if (hampe == nullptr || hote.Path->GetPathSegmentCount(hampe, &points) != kNoErr || points < 1 ||
            points > kAncresHampeMax)
            return 0;
        return hote.Path->GetPathSegments(hampe, 0, points, segments) == kNoErr ? static_cast<int>(points) : 0;
    };
    host::PathSegment segments[kAncresHampeMax];
    if (reglages.TypeHampes == kHampesNormales) {
        host::RealPoint fin;
        if (!FinHampeLue(segments, lit(e.AHHampe[0], segments), &fin)) return;
        e.FinHampe = fin;
        e.AngleHampe[0] = AngleVers(e.Clic[0], fin);
        e.LongueurHampe[0] = std::hypot(fin.x - e.Clic[0].x, fin.y - e.Clic[0].y);
        for (int k = 1; k < n; ++k) e.AngleHampe[k] = AngleVers(e.Clic[k], fin);
        return;
    }
    for (const int k : {0, n - 1}) {
        if (lit(e.AHHampe[k], segments) != kAncresHampeMax) continue;
        e.PosCurseur = segments[kAncresHampeMax - 1].p;
        e.FlagOrientation = EpineAuDernier(e.PosCurseur);
        return;
    }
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

    // The arrays in the order the arrows were made (the first at the bottom of its group), as
    // the drawing left them: pole 0 carries the tie, and the spine's owner is where it was.
    std::reverse(e.AHHampe, e.AHHampe + n);
    std::reverse(e.AHBout, e.AHBout + n);
    std::reverse(e.Clic, e.Clic + n);
    LitHampes(n);
    e.AncienClic = e.Clic[0];
    e.FlagSurSegment = false;
    r.LongueurAttacheEnCours = r.LongueurAttache;
    return erreur;
}
