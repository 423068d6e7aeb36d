// The colours dialog's preview trackers (declared in DessinCouleurs.h): the two arrowhead angles,
// the second arrowhead's hollow-or-solid switch and the default margins.
#include <algorithm>

#include "colours/DessinCouleurs.h"
#include "colours/DialogueCouleursItems.h"
#include "colours/EtatDialogueCouleurs.h"
#include "settings/ItemsDialogue.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

namespace {

namespace ic = itemcouleurs;

constexpr std::int32_t kCurseurGlisse = 1202, kCurseurPleine = 1203, kCurseurCreuse = 1204;
constexpr std::int32_t kLargeurAngle1 = 24, kLargeurAngle2 = 64;
constexpr std::int32_t kHautInterrupteur = 23, kBasCurseurAngle = 21;
constexpr float kPasAngle = 2, kAngleMax = 90;

// `fini` starts false, so a default tracker that leaves it unwritten counts as not finished. The
// trackers below all end here, which leaves the end of the tracking to the host.
bool ParDefaut(host::ItemHandle item, host::Tracker tracker) {
    bool fini = false;
    hote.Item->DefaultTrack(item, tracker, &fini);
    return fini;
}

host::PixelPoint Point(host::Tracker tracker) {
    host::PixelPoint p;
    hote.Tracker->GetPoint(tracker, &p);
    return p;
}

// A failed query counts as a released button, so a setting cannot change on an unknown mouse
// state.
bool Tenu(host::Tracker tracker) {
    host::TrackMouseState etat = host::kMouseButtonUp;
    return hote.Tracker->GetMouseState(tracker, &etat) == host::kNoErr && etat == host::kMouseButtonDown;
}

// The cursor is only a hint: without the basic suite the shape stays as it is and the tracking
// goes on.
void Curseur(std::int32_t numero) {
    if (hote.BasicServices != nullptr) hote.BasicServices->SetCursor(hote.Self, numero);
}

// The angle rule: Command brings back the committed angle; else 2° more when the pointer did not
// move left (or is at 0), 2° less otherwise; held to 0..90.
void TourneAngle(host::Tracker tracker, float& prov, float engage, std::int32_t h) {
    if (hote.Tracker->TestModifiers(tracker, host::kTrackCommandModifier)) {
        prov = engage;
    } else {
        // `p` is where the pointer was at the previous turn; both angle trackers share this one
        // memory.
        const std::int32_t p = dialcouleurs.PlaceActuelle.h;
        // With h = 10, coming from 8 gives 10 * -2 = -20 and adds 2°; coming from 12 gives 20 and
        // takes 2° off. A still pointer or h = 0 gives 0, so the angle goes on rising.
        prov += h * (p - h) < 1 ? kPasAngle : -kPasAngle;
        // Kept for the next call, which finds the direction from it. The Command branch leaves it
        // alone.
        dialcouleurs.PlaceActuelle.h = h;
    }
    // Applies to both branches: 89 + 2 is brought back to 90.
    prov = std::clamp(prov, 0.0f, kAngleMax);
}

void MontreChamp(host::DialogHandle dialog, std::int32_t numero, float valeur) {
    if (host::ItemHandle champ = ItemDialogue(dialog, numero)) hote.Item->SetFloatValue(champ, valeur);
}

}  // namespace

// Edits the provisional angle alone; the committed one serves for the Command key and changes with
// OK. Each call with the button held turns the angle by one step.
bool Angle1TracProc(host::ItemHandle item, host::Tracker tracker) {
    const host::PixelPoint pt = Point(tracker);
    // 24 is the width of the AnglePt1 item (34 - 10). Beyond it the host's default tracking works
    // alone, with no change of cursor or angle.
    if (pt.h < 0 || pt.h > kLargeurAngle1) return ParDefaut(item, tracker);
    Curseur(kCurseurGlisse);
    if (Tenu(tracker)) {
        Reglages& r = reglages;
        TourneAngle(tracker, r.AnglePointe1Prov, r.AnglePointe1, pt.h);
        const host::DialogHandle dialog = DialogueDeItem(item);
        // Picture and field are both refreshed from the same provisional value, so they stay in
        // step.
        RedessineItem(dialog, ic::AnglePt1);
        MontreChamp(dialog, ic::Angle1, r.AnglePointe1Prov);
        FocusItem(dialog, ic::Angle1);
    }
    return ParDefaut(item, tracker);
}

bool Angle2TracProc(host::ItemHandle item, host::Tracker tracker) {
    Reglages& r = reglages;
    const host::PixelPoint pt = Point(tracker);
    if (pt.h < 0 || pt.h > kLargeurAngle2) return ParDefaut(item, tracker);
    Curseur(pt.v <= kBasCurseurAngle ? kCurseurGlisse : r.FlagFlecheCreuseProv ? kCurseurCreuse : kCurseurPleine);
    if (Tenu(tracker)) {
        const host::DialogHandle dialog = DialogueDeItem(item);
        // The upper part of the picture turns the angle, the part from 23 down switches between
        // hollow and solid.
        if (pt.v < kHautInterrupteur) {
            TourneAngle(tracker, r.AnglePointe2Prov, r.AnglePointe2, pt.h);
        } else {
            // The flag is kept as 0 or 1; any non-zero value goes to 0.
            r.FlagFlecheCreuseProv = r.FlagFlecheCreuseProv ? 0 : 1;
            BullesAngle2EtCadenas(dialog);
        }
        RedessineItem(dialog, ic::AnglePt2);
        MontreChamp(dialog, ic::Angle2, r.AnglePointe2Prov);
        FocusItem(dialog, ic::Angle2);
    }
    return ParDefaut(item, tracker);
}

bool DecalageTxtTrackProc(host::ItemHandle item, host::Tracker tracker) {
    constexpr std::int32_t kDroiteMarge = 184, kBaseH = 186, kBasMarge = 45, kBaseV = 46;
    constexpr float kMargeVBas = 7;
    Curseur(kCurseurGlisse);
    if (Tenu(tracker)) {
        Reglages& r = reglages;
        const host::PixelPoint pt = Point(tracker);
        // Two pixels make one point, counted leftwards from 186: h = 170 gives 8. The division is
        // on integers, so h = 183 gives 1, not 1.5, and the margins stay whole.
        r.MargeHorizProv = pt.h > kDroiteMarge ? 0.0f : static_cast<float>((kBaseH - pt.h) / 2);
        r.MargeVertiProv = pt.v > kBasMarge ? kMargeVBas : static_cast<float>((kBaseV - pt.v) / 2);
        const host::DialogHandle dialog = DialogueDeItem(item);
        RedessineItem(dialog, ic::DecalageTxt);
        MontreChamp(dialog, ic::MargeHoriz, r.MargeHorizProv);
        MontreChamp(dialog, ic::MargeVerti, r.MargeVertiProv);
        FocusItem(dialog, ic::MargeHoriz);
    }
    return ParDefaut(item, tracker);
}
