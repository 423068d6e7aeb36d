#include "tool/Presse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/ArtSuite.h"
#include "host/BasicServicesSuite.h"
#include "host/HitTestSuite.h"
#include "host/TagSuite.h"
#include "host/TextSuites.h"
#include "host/TransformSuite.h"
#include "label/Etiquette.h"
#include "label/Groupes.h"
#include "label/RezedudeviTexte.h"
#include "label/RezedudeviTraces.h"
#include "label/Utilitaires.h"
#include "panel/Affichage.h"
#include "panel/Items.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"
#include "tool/EtatOutil.h"
#include "tool/Recuperation.h"

using host::ErrCode;
using host::kNoErr;
using host::RealPoint;

namespace {

// The shapes of NumeroEtiq, cycled by SHIFT-clicks.
constexpr std::int32_t kPremiereForme = 0;
constexpr std::int32_t kDerniereForme = 4;

// The step SHIFT holds the first pole's angle to, in degrees.
constexpr float kPas45 = 45;
// A quotient this close to a whole number of steps is that number: the angle of an exact
// diagonal or vertical drag comes out of single precision a few millionths off its multiple.
constexpr float kToleranceMultiple = 1e-4f;

// Vertical poles stand at this angle, horizontal ones at 0.
constexpr float kAngleVertical = 90;
constexpr float kAngleHorizontal = 0;

constexpr float kMoitie = 0.5f;

bool Tient(const host::ToolMessage& message, host::ModifierKeys touche) {
    return (message.event.modifiers & touche) != 0;
}

std::int32_t FormeSuivante(std::int32_t forme) {
    return forme >= kPremiereForme && forme < kDerniereForme ? forme + 1 : kPremiereForme;
}

// `degres` (in [0, 360)) rounded up to the next multiple of 45 degrees; a multiple, or an angle
// within single precision's reach of one, stays as it is (10 -> 45, 90 -> 90, 316 -> 360).
float ArrondiA45(float degres) {
    const float q = degres / kPas45;
    const float proche = std::round(q);
    const float pas = std::fabs(q - proche) <= kToleranceMultiple ? proche : std::ceil(q);
    return pas * kPas45;
}

// A pole is drawn once it runs somewhere: two anchors or more.
constexpr std::int32_t kPointsHampeTracee = 2;

// The pending label, when none of its poles was drawn (presses abandoned before a drag), is no
// label: its group goes, so that no invisible members are left in the document and its file.
void RetireEtiquetteSansHampe() {
    Etiquette& e = etiquette;
    if (!ArtVivant(e.AHGroupe)) return;
    for (int k = 0; k < std::min<int>(std::max<int>(e.NombrePointesMultiples, 1), kMaxFleches); ++k) {
        std::int32_t points = 0;
        if (ArtVivant(e.AHHampe[k]) && hote.Path->GetPathSegmentCount(e.AHHampe[k], &points) == kNoErr &&
            points >= kPointsHampeTracee)
            return;
    }
    DetruitTrace(e.AHGroupe);
    e.AHGroupe = nullptr;
}

// The first arrow of a new label: the label's groups, its text and its shape, on the layer
// CreationGroupes chooses. *verrouille tells that the locked-layer alert stopped it.
ErrCode CommenceEtiquette(RealPoint clic, bool* verrouille) {
    Etiquette& e = etiquette;
    RetireEtiquetteSansHampe();
    e.NombrePointesMultiples = 0;
    if (ErrCode err = CreationGroupes(verrouille)) return err;
    if (*verrouille) return kNoErr;

    // The previous label's shape stays its own.
    e.AHEtiquette = nullptr;
    e.Clic[0] = clic;
    e.AncienClic = clic;
    e.FlagSurSegment = false;
    if (outil.SurSegment) {
        e.MilieuSegment = {(outil.Provis.x + outil.Provis2.x) * kMoitie, (outil.Provis.y + outil.Provis2.y) * kMoitie};
        e.FlagSurSegment = true;
    }
    if (ErrCode err = hote.TextFrame->NewPointText(host::PaintOrder::InsideOnTop, e.AHGroupe, host::kHorizontalText,
                                                   {0, 0}, &e.AHTexte))
        return err;
    if (reglages.NumeroEtiq != 0) return CreationTraceEtiquette();
    return kNoErr;
}

// Arrow k's empty arrowhead, with its kind tag, and its empty pole, tagged as a label's.
ErrCode AjouteFleche(int k) {
    Etiquette& e = etiquette;
    // A label taken up at size 0 lost its "Arrows" group: it comes back for the new arrowhead.
    if (ErrCode err = RecreeGroupePointes()) return err;
    if (ErrCode err =
            hote.Art->NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, e.AHGroupePointes, &e.AHBout[k]))
        return err;
    if (ErrCode err = TagsNouvellePointe(e.AHBout[k])) return err;
    if (ErrCode err =
            hote.Art->NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, e.AHGroupeTraits, &e.AHHampe[k]))
        return err;
    return hote.Tag->SetTag(e.AHHampe[k], kTagHampe, kTypeTag, kValeurTag);
}

// COMMAND during the drag: the text alone, its anchor on the cursor.
ErrCode DeplaceTexte(RealPoint curseur) {
    const host::ArtHandle texte = etiquette.AHTexte;
    if (!ArtVivant(texte)) return kNoErr;
    RealPoint ancre;
    if (ErrCode err = hote.TextFrame->GetTextAnchor(texte, &ancre)) return err;
    const RealPoint pas = Difference(curseur, ancre);
    return hote.Transform->TransformArt(texte, Translation(pas.x, pas.y), 0);
}

// Arrow k's pole angle and length towards PosCurseur in the pole mode; with `contraint` (SHIFT,
// arrow 0, normal poles) the angle is held to multiples of 45 degrees and PosCurseur moves onto
// the constrained direction, so that the later poles aim at it.
void OrientePole(int k, bool contraint) {
    Etiquette& e = etiquette;
    const RealPoint clic = e.Clic[k];
    switch (reglages.TypeHampes) {
        case kHampesHorizontales:
            e.AngleHampe[k] = kAngleHorizontal;
            e.LongueurHampe[k] = std::fabs(clic.x - e.PosCurseur.x);
            return;
        case kHampesVerticales:
            e.AngleHampe[k] = kAngleVertical;
            e.LongueurHampe[k] = std::fabs(clic.y - e.PosCurseur.y);
            return;
        default: {
            float angle = AngleVers(clic, e.PosCurseur);
            if (contraint) {
                angle = ArrondiA45(angle);
                e.PosCurseur = PointPolaire(clic, Distance(clic, e.PosCurseur), angle);
            }
            e.AngleHampe[k] = angle;
            e.LongueurHampe[k] = Distance(clic, e.PosCurseur);
            return;
        }
    }
}

}  // namespace

ErrCode AppuiOutil(const host::ToolMessage& message, SuiteAppui* suite) {
    SuiteAppui ignoree = SuiteAppui::Rien;
    if (suite == nullptr) suite = &ignoree;
    *suite = SuiteAppui::Rien;
    Etiquette& e = etiquette;
    Reglages& r = reglages;

    if (e.PointesMultiplesTerminees) {
        e.NombrePointesMultiples = 0;
        e.PointesMultiplesTerminees = false;
    }
    if (Tient(message, host::kModifierAlt)) {
        *suite = SuiteAppui::BasculePanneau;
        return kNoErr;
    }
    if (Tient(message, host::kModifierShift)) {
        const std::int32_t ancienne = r.NumeroEtiq;
        r.NumeroEtiq = FormeSuivante(r.NumeroEtiq);
        // The shape buttons of the old and the new shape.
        RedessineItem(item::PremiereForme + ancienne);
        RedessineItem(item::PremiereForme + r.NumeroEtiq);
        return kNoErr;
    }

    host::HitData hit;
    if (ErrCode err = hote.HitTest->HitTest(nullptr, message.cursor, static_cast<float>(r.DistanceMagnetisme),
                                            host::kHitRequestAll, &hit))
        return err;
    if (outil.SurModif) return RecuperationTraces(hit, message);

    const int k = NombreFleches();
    if (k >= kMaxFleches) {
        hote.BasicServices->Beep();
        return kNoErr;
    }
    const RealPoint clic = hit.hit ? hit.point : message.cursor;
    if (k == 0) {
        bool verrouille = false;
        if (ErrCode err = CommenceEtiquette(clic, &verrouille)) return err;
        if (verrouille) return kNoErr;
    } else {
        e.Clic[k] = clic;
    }
    if (ErrCode err = AjouteFleche(k)) return err;

    e.PosCurseur = message.cursor;
    e.NombrePointesMultiples = static_cast<std::int8_t>(k + 1);
    MontreTexte(item::TexteAuto, r.PtrTexteAuto.Vue());
    r.LongueurAttacheEnCours = r.LongueurAttache;
    return kNoErr;
}

ErrCode GlisseOutil(const host::ToolMessage& message) {
    Etiquette& e = etiquette;
    Reglages& r = reglages;
    // The first step after a press: the arrowheads are all redrawn in the current kind below, so
    // their tags follow it (a label taken up keeps the tags of the kind it was drawn with).
    const bool premierPas = !e.PointesMultiplesTerminees;
    e.PointesMultiplesTerminees = true;
    e.PosCurseur = message.cursor;
    e.FlagOrientation = false;
    const int n = NombreFleches();
    if (n == 0) return kNoErr;

    const RealPoint curseur = message.cursor;
    const RealPoint premier = e.Clic[0];
    e.FlagOrientation = EpineAuDernier(curseur);
    if (r.TypeHampes == kHampesVerticales) {
        r.LongueurAttache = std::fabs(premier.x - curseur.x);
        MontreReel(item::Attache, r.LongueurAttache);
    } else if (r.TypeHampes == kHampesHorizontales) {
        r.LongueurAttache = std::fabs(premier.y - curseur.y);
        MontreReel(item::Attache, r.LongueurAttache);
    }

    if (Tient(message, host::kModifierCommand)) return DeplaceTexte(curseur);

    r.LongueurAttache = Tient(message, host::kModifierControl) ? -r.LongueurAttacheEnCours : r.LongueurAttacheEnCours;
    if (Tient(message, host::kModifierAlt)) {
        if (e.FlagSurSegment) e.Clic[0] = e.MilieuSegment;
    } else if (!outil.SurModif) {
        e.Clic[0] = e.AncienClic;
    }
    if (premierPas && r.Zoom != 0) ActualiseTags();

    const bool shift = Tient(message, host::kModifierShift);
    ErrCode erreur = kNoErr;
    for (int k = 0; k < n; ++k) {
        OrientePole(k, shift && k == 0);
        // The text's content is the same for every arrow: it is rebuilt once, placed each time.
        erreur = TraceFleche(static_cast<std::int8_t>(k), e.Clic[k], e.AngleHampe[k], k == 0);
    }
    MontreReel(item::AngleHampe, e.AngleHampe[0]);
    MontreReel(item::LongueurHampe, e.LongueurHampe[0]);
    RedessineItem(item::LectureAngle);
    RedessinePanneau();
    return erreur;
}

ErrCode RelacheOutil(const host::ToolMessage& message) {
    Reglages& r = reglages;
    // A drag with no arrow under way (after an ALT or SHIFT click, a locked layer) drew nothing.
    if (!etiquette.PointesMultiplesTerminees || !r.FlagAuto || NombreFleches() == 0) return kNoErr;
    // The increment field takes the bound of the value's kind; the setting keeps what the field
    // holds.
    const std::int32_t maximum = IncrementMaxAuto(r.PtrTexteAuto.Vue());
    MontreMaximum(item::Increment, static_cast<float>(maximum));
    r.IncrementNbr = std::min(r.IncrementNbr, maximum);
    const ErrCode erreur = AfficheProchainTexteAuto(Tient(message, host::kModifierCommand));
    MontreTexte(item::TexteAuto, r.PtrTexteAuto.Vue());
    r.LongueurAttache = r.LongueurAttacheEnCours;
    return erreur;
}
