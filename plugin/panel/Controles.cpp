/*
 * Turns changes of the panel's controls into settings and redraws the pending label. A procedure
 * first filters the notification, then reads its item, writes reglages or etiquette, and last
 * calls a redraw, which reads those shared globals; a value written after the redraw would not
 * show. Redraws of several arrows start with arrow 0, because drawing its pole sets the end,
 * FinHampe, that the other normal poles run to. Arrowhead art has to exist before it can be
 * re-tipped, so leaving size 0 recreates the paths first.
 */
#include "panel/Controles.h"

#include <cstdint>

#include "colours/DialogueCouleurs.h"
#include "label/Etiquette.h"
#include "label/Formes.h"
#include "label/Groupes.h"
#include "label/Placement.h"
#include "label/RezedudeviTexte.h"
#include "label/RezedudeviTraces.h"
#include "label/Utilitaires.h"
#include "panel/Affichage.h"
#include "panel/Items.h"
#include "settings/ItemsDialogue.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"
#include "tool/EtatOutil.h"

using host::ErrCode;
using host::kNoErr;

namespace {

// Both ends are included, and the range relies on the items' numbers being consecutive.
void RedessineItems(std::int32_t premier, std::int32_t dernier) {
    for (std::int32_t numero = premier; numero <= dernier; ++numero) RedessineItem(numero);
}

// A margin slider: `marge` takes the value; under the padlock the other margin, its slider and
// its readout follow.
void ChangeMarge(host::ItemHandle item, float& marge, float& autre, std::int32_t sliderAutre, std::int32_t lecture,
                 std::int32_t lectureAutre) {
    // `marge` and `autre` refer to the fields of reglages themselves, so both margins are stored
    // before the redraw at the end.
    marge = ValeurReelle(item);
    if (reglages.Cadenas) {
        autre = marge;
        MontreReel(sliderAutre, autre);
        RedessineItem(lectureAutre);
    }
    RedessineItem(lecture);
    // One arrow is enough for a margin: TraceFleche also redraws the shape, which the whole label
    // shares.
    RetraceFleche0(false);
}

// The keyboard focus of each focus zone.
struct Focus {
    // The item that receives the click.
    std::int32_t zone;
    // The entry field that takes the keyboard in its place.
    std::int32_t champ;
};
// MotCBP searches this table; a zone missing from it simply gives no field the focus.
constexpr Focus kFocus[] = {
    {item::FocusEpaisseur, item::Epaisseur},
    {item::FocusZoom, item::Zoom},
    {item::FocusCorps, item::Corps},
    {item::FocusAttache, item::Attache},
    {item::FocusLongueurHampe, item::LongueurHampe},
    {item::FocusDecalageVerti, item::DecalageVerti},
    {item::FocusDecalageHoriz, item::DecalageHoriz},
    {item::FocusTexteAuto, item::TexteAuto},
    {item::FocusIncrement, item::Increment},
};

}  // namespace

// --- Shared redraws --------------------------------------------------------------------------

ErrCode RecreerPointes() {
    // The group comes first because the new paths are created inside it.
    if (ErrCode e = RecreeGroupePointes()) return e;
    const int n = NombreFleches();
    for (int k = 0; k < n; ++k) {
        // A label drawn at size 0 kept its empty arrowheads: they serve again.
        if (ArtVivant(etiquette.AHBout[k])) continue;
        // An error stops the loop and keeps the paths already made; a later call passes over those
        // that are live and goes on with the others.
        if (ErrCode e = hote.Art->NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, etiquette.AHGroupePointes,
                                         &etiquette.AHBout[k]))
            return e;
        if (ErrCode e = TagsNouvellePointe(etiquette.AHBout[k])) return e;
    }
    return kNoErr;
}

// Once disposed of, the paths are no longer live art, which is how RecreerPointes knows to make
// new ones.
void DetruitPointes() {
    const int n = NombreFleches();
    for (int k = 0; k < n; ++k) DetruitTrace(etiquette.AHBout[k]);
}

// Suits changes that leave the tips and the end of pole 0 in place, since the other poles keep
// their stored angles. The host's codes are not looked at, so a failure on one arrow does not stop
// the next.
void RepointeFleches() {
    const int n = NombreFleches();
    for (int k = 0; k < n; ++k) {
        const auto fleche = static_cast<std::int8_t>(k);
        TraceFlecheOuPoint(fleche, etiquette.Clic[k], DirectionPointe(k, etiquette.AngleHampe[k]));
        TraceHampeAttache(fleche, etiquette.AHHampe[k]);
    }
}

ErrCode RetraceFleche0(bool avecTexte) { return TraceFleche(0, etiquette.Clic[0], etiquette.AngleHampe[0], avecTexte); }

// FinHampe must already be up to date, so pole 0 is drawn before this is called. For example, a
// tip at (0, 0) and an end at (10, 10) give 45 degrees; a tip lying on the end gives 0.
void SuitAngle(int k) {
    if (k >= 0 && k < kMaxFleches) etiquette.AngleHampe[k] = AngleVers(etiquette.Clic[k], etiquette.FinHampe);
}

namespace {

// Every arrow of the pending label redrawn, arrow 0 first; each other one turned to aim at its new
// end before it is drawn.
void RetraceEnVisant() {
    Etiquette& e = etiquette;
    const int n = NombreFleches();
    for (int k = 0; k < n; ++k) {
        // Arrow 0 was drawn in the first pass, so with normal poles FinHampe is already the new
        // end; aiming earlier would use the old one.
        if (k > 0) SuitAngle(k);
        TraceFleche(static_cast<std::int8_t>(k), e.Clic[k], e.AngleHampe[k], false);
    }
}

}  // namespace

// --- Lines and arrowheads --------------------------------------------------------------------

void EpaisCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.Epaisseur = ValeurReelle(item);
    // Each arrow is redrawn, as TraceFleche is what carries Epaisseur into the styles before
    // painting.
    RetraceEtiquette(false);
}

void ZoomCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    // The old size is kept because crossing 0 in either direction, and not the new size alone,
    // decides whether art is made or removed: 0 to 50 creates the arrowheads, 50 to 0 disposes of
    // them, 50 to 80 only redraws.
    const float avant = reglages.Zoom;
    const float apres = ValeurReelle(item);
    reglages.Zoom = apres;
    if (avant == 0 && apres == 0) return;
    if (avant == 0) {
        RecreerPointes();
    } else if (apres == 0) {
        DetruitPointes();
    }
    // Also needed at size 0: the arrowheads draw nothing, but the poles start at a distance scaled
    // by Zoom and must now reach the tip.
    RepointeFleches();
}

void FlechesOuPointsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.FlechesOuPoints = reglages.FlechesOuPoints ? 0 : 1;
    RedessineItem(item::FlechesOuPoints);
    RedessineItem(item::FocusZoom);
    RedessineItems(item::PremierePointe, item::PointeEditable);
    // PointesParDefaut picks the outline from the set FlechesOuPoints names, so the toggle comes
    // before it and the redraw after it.
    PointesParDefaut(reglages.NumeroFleche);
    ActualiseTags();
    RepointeFleches();
}

void RadioPointesFlechesCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    // Items 12 to 15 give kinds 0 to 3.
    PointesParDefaut(NumeroItem(item) - item::PremierePointe);
    ActualiseTags();
    RedessineItems(item::PremierePointe, item::PointeEditable);
    RepointeFleches();
}

// --- Label shape and margins -----------------------------------------------------------------

void RadioEtiqCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    const std::int32_t numero = NumeroItem(item);
    // Checked before NumeroEtiq is written, so an item outside the shape buttons cannot store a
    // shape that does not exist.
    if (numero < item::PremiereForme || numero > item::FormeEditable) return;
    reglages.NumeroEtiq = numero - item::PremiereForme;
    if (reglages.NumeroEtiq == kSansForme) {
        DetruitTrace(etiquette.AHEtiquette);
    } else if (!ArtVivant(etiquette.AHEtiquette)) {
        // Only a label without a shape path gets one; going from one shape to another reuses the
        // same path.
        CreationTraceEtiquette();
    }
    AdapteNomGroupe(1);
    RedessineItems(item::PremiereForme, item::FormeEditable);
    TraceEtiquette();
    MettreTexteEnPlace();
}

void MargeHorizCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ToutChangement(item, notifier)) return;
    ChangeMarge(item, reglages.MargeHoriz, reglages.MargeVerti, item::MargeVerti, item::LectureMargeHoriz,
                item::LectureMargeVerti);
}

void MargeVertiCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ToutChangement(item, notifier)) return;
    ChangeMarge(item, reglages.MargeVerti, reglages.MargeHoriz, item::MargeHoriz, item::LectureMargeVerti,
                item::LectureMargeHoriz);
}

void CadenasCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    Reglages& r = reglages;
    r.Cadenas = r.Cadenas ? 0 : 1;
    BulleCadenas();
    // Closing the padlock copies the horizontal margin over the vertical one, so 12 and 5 become
    // 12 and 12. Opening it changes neither value, and the margins part only when a slider next
    // moves.
    if (r.Cadenas) {
        MontreReel(item::MargeVerti, r.MargeHoriz);
        r.MargeVerti = r.MargeHoriz;
    }
    RedessineItem(item::LectureMargeHoriz);
    RedessineItem(item::LectureMargeVerti);
    RedessineItem(item::CadenasMarges);
    RedessineItem(item::PremiereForme + kFormeTrapeze);
    AdapteNomGroupe(1);
    RetraceFleche0(false);
}

// --- Poles -----------------------------------------------------------------------------------

void AttacheCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    Etiquette& e = etiquette;
    const float a = ValeurReelle(item);
    reglages.LongueurAttache = a;
    if (reglages.TypeHampes == kHampesHorizontales) {
        // The label's point stays on its side of the tip, and equal heights count as below. With
        // one arrow, a pole starting at y 100 and a length of 25, it goes to 125 when it was above
        // the tip, else to 75.
        e.PosCurseur.y = e.PosCurseur.y > e.Clic[0].y ? e.DebutHampe.y + a : e.DebutHampe.y - a;
    } else if (reglages.TypeHampes == kHampesVerticales) {
        // Here FlagOrientation chooses the side: from a start at x 50, a length of 20 gives 30
        // when it is set and 70 otherwise.
        e.PosCurseur.x = e.FlagOrientation ? e.DebutHampe.x - a : e.DebutHampe.x + a;
    }
    RetraceFleche0(false);
}

void LongueurHampeCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    Etiquette& e = etiquette;
    const float l = ValeurReelle(item);
    e.LongueurHampe[0] = l;
    if (reglages.TypeHampes == kHampesHorizontales) {
        // Measured from the tip itself and not from DebutHampe: with the tip at x 100 and a length
        // of 60, the point goes to 160 when FlagOrientation is set, else to 40.
        e.PosCurseur.x = e.FlagOrientation ? e.Clic[0].x + l : e.Clic[0].x - l;
    } else if (reglages.TypeHampes == kHampesVerticales) {
        e.PosCurseur.y = e.PosCurseur.y > e.Clic[0].y ? e.Clic[0].y + l : e.Clic[0].y - l;
    }
    // A new length moves the end of pole 0, so the other arrows have to be aimed again, not just
    // redrawn.
    RetraceEnVisant();
}

void RotationEtiqCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ToutChangement(item, notifier)) return;
    Etiquette& e = etiquette;
    // Only arrow 0 takes the slider's angle; the others get theirs from the redraw. On horizontal
    // and vertical poles the arrowhead's direction comes from PosCurseur and not from this angle.
    e.AngleHampe[0] = ValeurReelle(item);
    RetraceEnVisant();
    RedessineItem(item::LectureAngle);
}

// --- Focus zones, dialogs, the inert panel ---------------------------------------------------

void MotCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ToutChangement(item, notifier)) return;
    const std::int32_t numero = NumeroItem(item);
    for (const Focus& focus : kFocus)
        if (focus.zone == numero) FocusItem(focus.champ);
}

void AppelDialogueCouleursCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier)) OuvreDialogueCouleurs(kNomDialogueCouleurs);
}

void ReveillePanneauCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    // Without a tool handle there is nothing to select, and the click is ignored.
    if (ChangementUtilisateur(item, notifier) && outil.Outil != nullptr) hote.Tool->SetSelectedTool(outil.Outil);
}
