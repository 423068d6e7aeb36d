/*
 * Answers presses on the panel's items and then lets the host track them as usual. Each tracker
 * asks Appui whether the event is a press with its modifier held, applies its shortcut to the
 * shared settings, the pending label or an editor, and ends with SuiteParDefaut whatever happened.
 * The two angle buttons share ChangeAngle and the two text gaps share RemetDecalage.
 */
#include "panel/Raccourcis.h"

#include <cmath>

#include "colours/Couleurs.h"
#include "editors/DialogueEditeurArrondi.h"
#include "editors/DialogueEditeurFleches.h"
#include "label/Etiquette.h"
#include "label/RezedudeviTexte.h"
#include "label/RezedudeviTraces.h"
#include "panel/Affichage.h"
#include "panel/Controles.h"
#include "panel/Items.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

using host::kNoErr;

namespace {

// Angles in degrees: a whole turn and the buttons' steps.
constexpr float kTour = 360;
constexpr float kPasAngle = 1;
constexpr float kPasAngleShift = 10;

// x wrapped into [0, 360).
float Enroule(float x) {
    // The floor takes off whole turns in both directions: 365 gives 5 and -1 gives 359. A tiny
    // negative angle can round to exactly 360 in a float; the last test turns that into 0.
    const float y = x - std::floor(x / kTour) * kTour;
    return y >= 0 && y < kTour ? y : 0;
}

// The angle buttons: AngleHampe[0] moved by `sens` (+1 or -1) steps, Shift to the tens.
void ChangeAngle(float sens, bool shift) {
    // With Shift the angle first drops to a ten: from 5, down gives 0 - 10, wrapped to 350; from
    // 350, up gives 360, wrapped to 0. Without Shift the fraction stays: 45.5 goes up to 46.5.
    const float x = etiquette.AngleHampe[0];
    const float nouvel =
        shift ? std::floor(x / kPasAngleShift) * kPasAngleShift + sens * kPasAngleShift : x + sens * kPasAngle;
    etiquette.AngleHampe[0] = Enroule(nouvel);
    MontreReel(item::AngleHampe, etiquette.AngleHampe[0]);
    RedessineItem(item::LectureAngle);
    // Arrow 0 is redrawn first; each of the others goes through SuitAngle before its angle is read
    // for the drawing.
    const int n = NombreFleches();
    for (int k = 0; k < n; ++k) {
        if (k > 0) SuitAngle(k);
        TraceFleche(static_cast<std::int8_t>(k), etiquette.Clic[k], etiquette.AngleHampe[k], false);
    }
}

// A Command-click on a text gap's icon: the gap back to 0 in its setting and field.
void RemetDecalage(float& decalage, std::int32_t champ) {
    decalage = 0;
    MontreReel(champ, decalage);
    TraceTexte(false);
}

}  // namespace

bool Appui(host::Tracker tracker, std::uint32_t masque) {
    host::TrackAction action = host::kTrackNoAction;
    // Other tracker actions fail this test, so a shortcut acts on the press and not again during
    // the same click. An action that cannot be read counts as no press.
    if (hote.Tracker->GetAction(tracker, &action) != kNoErr || action != host::kTrackButtonPressedAction) return false;
    return masque == 0 || hote.Tracker->TestModifiers(tracker, masque);
}

bool SuiteParDefaut(host::ItemHandle item, host::Tracker tracker) {
    // False is the answer if the host sets none.
    bool fini = false;
    hote.Item->DefaultTrack(item, tracker, &fini);
    return fini;
}

bool EpaisTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, host::kTrackCommandModifier)) {
        Reglages& r = reglages;
        r.Epaisseur = r.EpaisseurDefaut;
        MontreReel(item::Epaisseur, r.Epaisseur);
        // The two styles hold their own stroke width, so changing the setting alone would leave
        // them at the old one.
        couleurs.StyleHampe.stroke.width = r.Epaisseur;
        couleurs.StyleEtiquette.stroke.width = r.Epaisseur;
    }
    return SuiteParDefaut(item, tracker);
}

bool ZoomTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, host::kTrackCommandModifier)) {
        reglages.Zoom = reglages.ZoomDefaut;
        MontreReel(item::Zoom, reglages.Zoom);
    }
    return SuiteParDefaut(item, tracker);
}

bool AttacheTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, host::kTrackCommandModifier)) {
        reglages.LongueurAttache = reglages.LongueurAttacheDefaut;
        RetraceFleche0(false);
        MontreReel(item::Attache, reglages.LongueurAttache);
    }
    return SuiteParDefaut(item, tracker);
}

bool DecalageVertiTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, host::kTrackCommandModifier))
        RemetDecalage(reglages.DecalageVertiTexteEtiquette, item::DecalageVerti);
    return SuiteParDefaut(item, tracker);
}

bool DecalageHorizTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, host::kTrackCommandModifier))
        RemetDecalage(reglages.DecalageHorizTexteEtiquette, item::DecalageHoriz);
    return SuiteParDefaut(item, tracker);
}

bool AngleHampeAugmenteTrackProc(host::ItemHandle item, host::Tracker tracker) {
    // The mask 0 accepts any press; Shift is asked for separately because it changes the size of
    // the step, not whether there is one.
    if (Appui(tracker, 0)) ChangeAngle(1, hote.Tracker->TestModifiers(tracker, host::kTrackShiftModifier));
    return SuiteParDefaut(item, tracker);
}

bool AngleHampeDiminueTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, 0)) ChangeAngle(-1, hote.Tracker->TestModifiers(tracker, host::kTrackShiftModifier));
    return SuiteParDefaut(item, tracker);
}

bool FlecheSpecialeTrackProc(host::ItemHandle item, host::Tracker tracker) {
    // With FlechesOuPoints at 0 an Alt press gets the default tracking only.
    if (Appui(tracker, host::kTrackAltModifier) && reglages.FlechesOuPoints) OuvreEditeurFleches(kNomEditeurFleches);
    return SuiteParDefaut(item, tracker);
}

bool RezedudevIpecialeTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, host::kTrackAltModifier)) OuvreEditeurArrondi(kNomEditeurArrondi);
    return SuiteParDefaut(item, tracker);
}
