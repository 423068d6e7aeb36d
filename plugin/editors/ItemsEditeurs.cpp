// What both outline editors show of their editing state, and the notify procedures they share.
#include "editors/ItemsEditeurs.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "suites/SuitesHote.h"

namespace {

namespace ie = itemediteur;

constexpr std::int32_t kDecimalesCoordonnees = 1;
constexpr float kPetitPasCoordonnees = 0.1f;
// These are the edges of the arrowhead drawing area in outline units: 130 + 20 x -6 = 10, 130 + 20
// x 16 = 450 across, and 130 + 20 x 6 = 250 down.
constexpr float kMinXFleche = -6, kMaxXFleche = 16, kMinYFleche = -6, kMaxYFleche = 6;
constexpr std::int32_t kDecimalesNumero = 0;
// The five spacings take positions 0 to 4, so the separator comes right after them; adding a
// spacing means moving it.
constexpr std::int32_t kEntreeSeparateur = 5;
constexpr const char* kTextesPas[] = {"4 pts", "10 pts", "20 pts", "50 pts", "100 pts"};
// A pop-up position indexes both the labels and the spacings, so the two arrays must have the same
// length and order.
static_assert(std::size(kTextesPas) == std::size(kPasGrille));
constexpr const char* kSuffixePointsFleche = " points.";
constexpr const char* kSuffixePointsArrondi = " points";

// The position of `pas` among the grid pop-up's spacings; the default's when it is none of them.
std::int32_t EntreePas(int pas) {
    const auto* trouve = std::find(std::begin(kPasGrille), std::end(kPasGrille), pas);
    // The fallback relies on kPasGrilleDefaut being one of the spacings; if it were not, the
    // result would be one past the last of them.
    if (trouve == std::end(kPasGrille))
        trouve = std::find(std::begin(kPasGrille), std::end(kPasGrille), kPasGrilleDefaut);
    return static_cast<std::int32_t>(trouve - std::begin(kPasGrille));
}

// The large step is one grid interval in outline units: a spacing of 50 pixels gives 50 / 20 =
// 2.5. Only the arrowhead fields get bounds here; the shape's keep whatever FormatNombre starts
// with.
FormatNombre FormatCoordonnee(GenreContour genre, Axe axe, int pas) {
    FormatNombre f;
    f.petitPas = kPetitPasCoordonnees;
    f.grandPas = static_cast<float>(pas) / kEchelleEditeur;
    f.decimales = kDecimalesCoordonnees;
    if (genre == GenreContour::Fleche) {
        f.borneMin = f.borneMax = true;
        f.min = axe == Axe::X ? kMinXFleche : kMinYFleche;
        f.max = axe == Axe::X ? kMaxXFleche : kMaxYFleche;
    }
    return f;
}

// Finds an entry of the grid pop-up by position, or null if the item, its list or the entry can't
// be obtained. Callers test for null and then leave the pop-up as it is.
host::EntryHandle Entree(host::DialogHandle dialog, std::int32_t position) {
    host::ItemHandle popup = ItemDialogue(dialog, ie::Grille);
    host::ListHandle liste = nullptr;
    host::EntryHandle entree = nullptr;
    if (popup == nullptr || hote.List == nullptr || hote.Item->GetList(popup, &liste) != host::kNoErr ||
        hote.List->IndexEntry(liste, position, &entree) != host::kNoErr)
        return nullptr;
    return entree;
}

void TexteEntreeGrille(host::DialogHandle dialog, bool affichee) {
    if (host::EntryHandle e = Entree(dialog, kEntreeAffichageGrille))
        hote.Entry->SetText(e, affichee ? kTexteCacheGrille : kTexteMontreGrille);
}

void CocheMagnetisme(host::DialogHandle dialog, bool oui) {
    if (host::EntryHandle e = Entree(dialog, kEntreeMagnetisme)) hote.Entry->Check(e, oui);
}

void ChoisitEntree(host::DialogHandle dialog, std::int32_t position) {
    if (host::ItemHandle popup = ItemDialogue(dialog, ie::Grille)) hote.Item->SetIntValue(popup, position);
}

void Active(host::DialogHandle dialog, std::int32_t numero, bool oui) {
    if (host::ItemHandle item = ItemDialogue(dialog, numero)) hote.Item->Enable(item, oui);
}

void Valeur(host::DialogHandle dialog, std::int32_t numero, float valeur) {
    if (host::ItemHandle item = ItemDialogue(dialog, numero)) hote.Item->SetFloatValue(item, valeur);
}

// The point whose number field 26 shows: the selection's, 0 for the pole start or nothing.
int PointMontre(const EditeurOuvert& e) { return std::max(PointDeSelection(e.etat.PtClique, NombrePoints(e.prov)), 0); }

}  // namespace

void MontreElement(host::DialogHandle dialog, GenreContour genre) {
    const EditeurOuvert& e = Editeur(genre);
    const std::int16_t code = e.etat.PtClique;
    // The pole start has no owning point, so PointDeSelection gives -1 for it and it must be let
    // through by name. For any other code without a valid point, the fields keep what they show.
    if (code != kSelectionDebutTrait && PointDeSelection(code, NombrePoints(e.prov)) < 0) return;
    const host::RealPoint p = CoordonneesSelection(e.prov, code);
    Valeur(dialog, ie::ChampX, p.x);
    Valeur(dialog, ie::ChampY, p.y);
}

void MontreNombrePoints(host::DialogHandle dialog, GenreContour genre) {
    const EditeurOuvert& e = Editeur(genre);
    const int nb = NombrePoints(e.prov);
    const std::string texte =
        std::to_string(nb) + (genre == GenreContour::Fleche ? kSuffixePointsFleche : kSuffixePointsArrondi);
    MontreTexte(dialog, ie::NombrePoints, texte.c_str());
    if (host::ItemHandle numero = ItemDialogue(dialog, ie::Numero)) {
        // The error record is local, so a failure to set the number field is not passed on to the
        // caller.
        PremiereErreur erreur;
        FormatNombre f;
        f.borneMin = f.borneMax = true;
        // Point numbers start at 0: five points allow 0 to 4. An empty outline gives 0 to 0
        // instead of an upper bound of -1.
        f.max = static_cast<float>(std::max(nb - 1, 0));
        f.decimales = kDecimalesNumero;
        FixeNombre(numero, f, static_cast<float>(PointMontre(e)), erreur);
    }
}

void ActiveNavigation(host::DialogHandle dialog, bool oui) {
    for (const std::int32_t numero : {ie::Suivant, ie::Precedent, ie::Numero}) Active(dialog, numero, oui);
}

// Changes only the large step, by the same division as FormatCoordonnee, so the fields keep their
// value, bounds and decimals. Call it after each change of PasGrille.
void FixeGrandPas(host::DialogHandle dialog, GenreContour genre) {
    const float pas = static_cast<float>(Editeur(genre).etat.PasGrille) / kEchelleEditeur;
    for (const std::int32_t numero : {ie::ChampX, ie::ChampY})
        if (host::ItemHandle champ = ItemDialogue(dialog, numero)) hote.Item->SetLargeIncrement(champ, pas);
}

// Reads the symmetry and angle flags as they stand, so they must be up to date before the call.
void BullesEtat(host::DialogHandle dialog, GenreContour genre) {
    const EtatEdition& etat = Editeur(genre).etat;
    BulleItem(dialog, ie::Symetrie, etat.Symetrie ? kBulleSymetrique : kBulleIndependant);
    BulleItem(dialog, ie::AngleArrondi, BulleAngleArrondi(etat.PointAngle));
}

// Redraws what depends on the outline or the selection. The run of selection buttons ends at
// SelDebutTrait for the arrowhead, the only editor with a pole start, and at SelOut for the shape.
void RedessineContour(host::DialogHandle dialog, GenreContour genre) {
    for (const std::int32_t numero : {ie::Zone, ie::Apercu, ie::AngleArrondi}) RedessineItem(dialog, numero);
    RedessineItems(dialog, ie::SelAncre, genre == GenreContour::Fleche ? ie::SelDebutTrait : ie::SelOut);
}

// The provisional outline must be loaded before this call, because the angle flag, the fields and
// the point count are read from it. Symmetry is not reset here: the tooltip shows the value
// already in the state.
void OuvertureCommune(host::DialogHandle dialog, GenreContour genre, PremiereErreur& erreur) {
    EditeurOuvert& e = Editeur(genre);
    e.etat.PtClique = 0;
    e.etat.PasGrille = kPasGrilleDefaut;
    e.etat.GrilleMagnetique = true;
    e.etat.PasEncore = true;
    e.etat.PointAngle = EstPointAngle(e.prov, 0);
    e.GrilleAffichee = true;
    // The tool is shared, so opening either editor puts both back on the move tool.
    editeurs.OutilEditeur = kOutilDeplacement;

    const host::RealPoint p = CoordonneesSelection(e.prov, 0);
    FixeNombre(ItemDialogue(dialog, ie::ChampX), FormatCoordonnee(genre, Axe::X, e.etat.PasGrille), p.x, erreur);
    FixeNombre(ItemDialogue(dialog, ie::ChampY), FormatCoordonnee(genre, Axe::Y, e.etat.PasGrille), p.y, erreur);

    host::ItemHandle popup = ItemDialogue(dialog, ie::Grille);
    // Entries are added at rising positions, spacings first, because ChoixGrille later tells them
    // apart by position alone.
    for (std::size_t i = 0; i < std::size(kTextesPas); ++i) {
        const std::string texte = std::string(kTextePasGrille) + kTextesPas[i];
        AjouteEntree(popup, static_cast<std::int32_t>(i), texte.c_str(), erreur);
    }
    AjouteEntree(popup, kEntreeSeparateur, nullptr, erreur);
    AjouteEntree(popup, kEntreeAffichageGrille, kTexteCacheGrille, erreur);
    // The check mark must match GrilleMagnetique, set to true above; later toggles flip the flag
    // and then copy it to the mark.
    if (host::EntryHandle magnetisme = AjouteEntree(popup, kEntreeMagnetisme, kTexteMagnetisme, erreur))
        erreur(hote.Entry->Check(magnetisme, true));
    ChoisitEntree(dialog, EntreePas(e.etat.PasGrille));

    MontreNombrePoints(dialog, genre);
    for (const std::int32_t numero : {ie::ChampX, ie::ChampY}) Active(dialog, numero, true);
    ActiveNavigation(dialog, true);
    BullesEtat(dialog, genre);
}

void ApresChargement(host::DialogHandle dialog, GenreContour genre) {
    // The new outline may have fewer points than the old one, so the old selection could name a
    // point that is gone. Point 0 is selected before anything is shown.
    Editeur(genre).etat.PtClique = 0;
    MontreElement(dialog, genre);
    MontreNombrePoints(dialog, genre);
    ActiveNavigation(dialog, true);
    BullesEtat(dialog, genre);
    RedessineDialogue(dialog);  // the outline, the selection buttons and the state icons
}

// Restores spacing, display and magnetism together, then brings the pop-up and the fields' large
// step into line with them. Selection, symmetry and outline are left alone.
void GrilleParDefaut(host::DialogHandle dialog, GenreContour genre) {
    EditeurOuvert& e = Editeur(genre);
    e.etat.PasGrille = kPasGrilleDefaut;
    e.GrilleAffichee = true;
    e.etat.GrilleMagnetique = true;
    ChoisitEntree(dialog, EntreePas(kPasGrilleDefaut));
    FixeGrandPas(dialog, genre);
    // The entry names the action it offers, so a visible grid gets the text for hiding it.
    TexteEntreeGrille(dialog, true);
    CocheMagnetisme(dialog, true);
}

void SaisieCoordonnee(GenreContour genre, Axe axe, host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    EditeurOuvert& e = Editeur(genre);
    const ResultatSaisie r = SaisitCoordonnee(e.prov, e.etat, genre, axe, ValeurReelle(item));
    if (!r.change) return;
    // The field is rewritten with the value SaisitCoordonnee reports, so it shows what the edit
    // kept even where that differs from the typed number.
    hote.Item->SetFloatValue(item, r.affiche);
    const host::DialogHandle dialog = DialogueDeItem(item);
    BullesEtat(dialog, genre);
    RedessineContour(dialog, genre);
}

// Only moves the focus to the field `champ` of the same dialog; the editing state is untouched.
void MotCoordonnee(host::ItemHandle item, host::DialogNotifier notifier, std::int32_t champ) {
    if (ChangementUtilisateur(item, notifier)) FocusItem(DialogueDeItem(item), champ);
}

void SelectionGenre(GenreContour genre, int base, host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    EditeurOuvert& e = Editeur(genre);
    // The point number must be read before PtClique is overwritten, so that changing the kind
    // keeps the same point. With base 200, Out handle 403 gives k = 3 and becomes In handle 203;
    // from the pole start or no selection, k is 0.
    const int k = PointMontre(e);
    e.etat.PtClique = static_cast<std::int16_t>(base + k);
    const host::DialogHandle dialog = DialogueDeItem(item);
    MontreElement(dialog, genre);
    MontreNombrePoints(dialog, genre);
    ActiveNavigation(dialog, true);
    RedessineContour(dialog, genre);
}

void ChoixGrille(GenreContour genre, host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    EditeurOuvert& e = Editeur(genre);
    const host::DialogHandle dialog = DialogueDeItem(item);
    const std::int32_t position = ValeurEntiere(item);
    // This test guards the index into kPasGrille. The separator's position matches none of the
    // branches and leaves the settings as they were.
    if (position >= 0 && position < static_cast<std::int32_t>(std::size(kPasGrille))) {
        e.etat.PasGrille = kPasGrille[position];
    } else if (position == kEntreeAffichageGrille) {
        e.GrilleAffichee = !e.GrilleAffichee;
        TexteEntreeGrille(dialog, e.GrilleAffichee);
    } else if (position == kEntreeMagnetisme) {
        e.etat.GrilleMagnetique = !e.etat.GrilleMagnetique;
        CocheMagnetisme(dialog, e.etat.GrilleMagnetique);
    }
    // Choosing a toggle leaves the pop-up on that entry, so it is put back on the spacing in
    // force, which is what its value stands for.
    ChoisitEntree(dialog, EntreePas(e.etat.PasGrille));
    FixeGrandPas(dialog, genre);
    RedessineItem(dialog, ie::Zone);
}

// One handler serves both tool buttons and tells them apart by item number; any item other than
// OutilAjout selects the move tool. The kind is ignored because the tool is common to both
// editors.
void ChoixOutil(GenreContour, host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    editeurs.OutilEditeur = NumeroItem(item) == ie::OutilAjout ? kOutilAjoutSuppression : kOutilDeplacement;
    RedessineItems(DialogueDeItem(item), ie::OutilDeplace, ie::OutilAjout);
}

void BasculeSymetrie(GenreContour genre, host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    EtatEdition& etat = Editeur(genre).etat;
    // Turning symmetry on or off moves no point; the flag takes effect in later edits.
    etat.Symetrie = !etat.Symetrie;
    const host::DialogHandle dialog = DialogueDeItem(item);
    BullesEtat(dialog, genre);
    RedessineDialogue(dialog);  // the state icon lies under the button
}

void ConversionAngleArrondi(GenreContour genre, host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    EditeurOuvert& e = Editeur(genre);
    if (e.etat.PtClique == kSelectionDebutTrait) return;  // only while the number field is enabled
    const char* bulle = ConvertitAngleArrondi(e.prov, e.etat, genre);
    // A null tooltip means no point is selected and the outline is unchanged, so nothing needs
    // refreshing.
    if (bulle == nullptr) return;
    const host::DialogHandle dialog = DialogueDeItem(item);
    BulleItem(dialog, ie::AngleArrondi, bulle);
    // The selected element may be a handle of the converted point, so its coordinates are read
    // again from the outline.
    MontreElement(dialog, genre);
    RedessineContour(dialog, genre);
}

void ElementVoisin(GenreContour genre, int sens, host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    EditeurOuvert& e = Editeur(genre);
    // Keeps the kind and wraps at the ends: with five points, next from In handle 204 gives 200.
    // The number field is refreshed afterwards because its value follows the selection.
    SelectionVoisine(e.etat, NombrePoints(e.prov), sens);
    const host::DialogHandle dialog = DialogueDeItem(item);
    MontreElement(dialog, genre);
    MontreNombrePoints(dialog, genre);
    FocusItem(dialog, ie::Numero);
    RedessineItem(dialog, ie::Zone);
}

void NumeroPoint(GenreContour genre, host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    EditeurOuvert& e = Editeur(genre);
    // With five points, 5 is refused: the selection stays and no display call is made.
    if (!SelectionneNumero(e.prov, e.etat, genre, ValeurEntiere(item))) return;
    const host::DialogHandle dialog = DialogueDeItem(item);
    MontreElement(dialog, genre);
    // Selecting an arrowhead anchor recomputes the angle flag, so the tooltip and the angle button
    // below are refreshed as well.
    BullesEtat(dialog, genre);
    RedessineItem(dialog, ie::Zone);
    RedessineItem(dialog, ie::AngleArrondi);
}
