// The outline editors' drawing area under the mouse: the move tool's drags and releases, the
// add-or-delete tool's hovers and presses (a drag with Command moves as the move tool does).
#include "editors/ItemsEditeurs.h"
#include "suites/Alerte.h"
#include "suites/SuitesHote.h"

namespace {

namespace ie = itemediteur;

void Curseur(std::int32_t numero) {
    // The cursor is only feedback: when the suite is not held, the edit itself still goes on.
    if (hote.BasicServices != nullptr) hote.BasicServices->SetCursor(hote.Self, numero);
}

bool ParDefaut(host::ItemHandle item, host::Tracker tracker) {
    // Starts false, so a DefaultTrack call that leaves it unwritten answers false.
    bool fini = false;
    hote.Item->DefaultTrack(item, tracker, &fini);
    return fini;
}

void Deplace(GenreContour genre, host::DialogHandle dialog, host::PixelPoint souris, bool shift) {
    EditeurOuvert& e = Editeur(genre);
    const ResultatDeplacement r = DeplacePoint(e.prov, e.etat, genre, souris, shift);
    // True only on the movement that catches an element, so the number field and navigation are
    // set once per drag, not at each pixel. The pole start has no number, hence navigation off for
    // it.
    if (r.saisi) {
        Curseur(kCurseurDeplacement);
        MontreNombrePoints(dialog, genre);
        ActiveNavigation(dialog, e.etat.PtClique != kSelectionDebutTrait);
    }
    if (!r.deplace) return;
    MontreElement(dialog, genre);
    BullesEtat(dialog, genre);
    RedessineContour(dialog, genre);
}

void AjouteOuSupprime(GenreContour genre, host::DialogHandle dialog, host::PixelPoint souris, bool presse) {
    EditeurOuvert& e = Editeur(genre);
    // Taken before the call, because even a hover rewrites PtClique.
    const std::int16_t avant = e.etat.PtClique;
    const ResultatOutil r = OutilAjoutSuppression(e.prov, e.etat, genre, souris, presse);
    Curseur(r.curseur);
    switch (r.action) {
        case ActionOutil::Supprime:
            MontreNombrePoints(dialog, genre);
            RedessineContour(dialog, genre);
            return;
        case ActionOutil::Insere:
            // The fields take the coordinates from the result, so they do not depend on what is
            // selected after the insertion.
            if (host::ItemHandle x = ItemDialogue(dialog, ie::ChampX)) hote.Item->SetFloatValue(x, r.affiche.x);
            if (host::ItemHandle y = ItemDialogue(dialog, ie::ChampY)) hote.Item->SetFloatValue(y, r.affiche.y);
            MontreNombrePoints(dialog, genre);
            RedessineContour(dialog, genre);
            return;
        case ActionOutil::Refuse:
            AlerteOutil(r.message);
            // Leaves the switch instead of returning, so a selection changed by the refused press
            // is still shown.
            break;
        default:
            break;
    }
    // Hovers arrive at each mouse move, so redrawing waits for a real change: going from anchor 3
    // to empty space (3 to 100) redraws once, and further moves there compare 100 with 100 and
    // draw nothing.
    if (e.etat.PtClique != avant) {
        ActiveNavigation(dialog, true);
        RedessineContour(dialog, genre);
    }
}

}  // namespace

bool SuiviZone(GenreContour genre, host::ItemHandle item, host::Tracker tracker) {
    if (hote.Tracker == nullptr) return ParDefaut(item, tracker);
    host::TrackAction action = host::kTrackNoAction;
    host::PixelPoint souris;
    hote.Tracker->GetAction(tracker, &action);
    hote.Tracker->GetPoint(tracker, &souris);
    const bool shift = hote.Tracker->TestModifiers(tracker, host::kTrackShiftModifier);
    const bool commande = hote.Tracker->TestModifiers(tracker, host::kTrackCommandModifier);
    const host::DialogHandle dialog = DialogueDeItem(item);
    const bool ajout = editeurs.OutilEditeur == kOutilAjoutSuppression;
    switch (action) {
        case host::kTrackMouseDragAction:
            if (!ajout || commande) Deplace(genre, dialog, souris, shift);
            break;
        case host::kTrackButtonReleasedAction:
            // Done whichever tool is active, since a Command drag under the add-or-delete tool
            // also catches an element; without it the next drag would keep moving the old one.
            Curseur(RelacheEditeur(Editeur(genre).etat));
            break;
        case host::kTrackMouseMoveAction:
            if (ajout) AjouteOuSupprime(genre, dialog, souris, false);
            break;
        case host::kTrackButtonPressedAction:
            // With Command the add-or-delete tool does what the move tool does: a press alone
            // changes nothing, the drag moves.
            if (ajout && !commande) AjouteOuSupprime(genre, dialog, souris, true);
            break;
        default:
            break;
    }
    // Default tracking runs after the edit, and its answer is returned whatever the action was.
    return ParDefaut(item, tracker);
}
