/*
 * Keeps the working state of the two outline editors in one global and moves outlines between that
 * state's Contour form and the six stored tables of the settings. Lit and Ecrit carry both
 * directions, pairing tables by position, so the arrays that name them must keep the same order.
 * The arrowhead functions add the closed, hollow and pole-start values around that copy, while the
 * corner functions carry points only. The colour functions read the settings, the host preferences
 * or the layer at each call and store nothing.
 */
#include "editors/EtatEditeurs.h"

#include <algorithm>
#include <array>

#include "colours/Couleurs.h"
#include "label/Etiquette.h"
#include "suites/SuitesHote.h"

EtatEditeurs editeurs;

namespace {

constexpr float kNiveauMax = 255;
constexpr int kPourCent = 100;
constexpr double kGrilleSecours = 0.86;  // a light gray
constexpr const char* kPrefGrilleRouge = "Grid/Color/Lite/r";
constexpr const char* kPrefGrilleVert = "Grid/Color/Lite/g";
constexpr const char* kPrefGrilleBleu = "Grid/Color/Lite/b";

// Truncates the level before scaling, so 127.9 becomes 127 and 127 x 255 = 32385 goes to
// CanalEcran.
std::uint16_t CanalTraits(float niveau) {
    return CanalEcran(static_cast<float>(static_cast<int>(niveau)) * kNiveauMax);
}

}  // namespace

void RemetEditeurs() { editeurs = EtatEditeurs{}; }

// Returns a reference into the global, so changes made through it persist; every kind other than
// Fleche gets the shape editor's record.
EditeurOuvert& Editeur(GenreContour genre) {
    return genre == GenreContour::Fleche ? editeurs.fleches : editeurs.arrondi;
}

host::RGBColour16 TrouveCouleursTraits() {
    const Reglages& r = reglages;
    if (r.RVBContour) return {CanalTraits(r.RougeGrisContour), CanalTraits(r.VertContour), CanalTraits(r.BleuContour)};
    // The setting runs opposite to brightness: 30 gives 70, then 70 x 255 x 255 / 100 = 45517.
    // Multiplying before the integer division keeps the precision.
    const int gris = static_cast<int>(kPourCent - r.RougeGrisContour);
    const std::uint16_t canal =
        CanalEcran(static_cast<float>(gris * static_cast<int>(kNiveauMax) * static_cast<int>(kNiveauMax) / kPourCent));
    return {canal, canal, canal};
}

host::RGBColour16 CouleurGrilleHote() {
    return {CanalPreferenceHote(kPrefGrilleRouge, kGrilleSecours), CanalPreferenceHote(kPrefGrilleVert, kGrilleSecours),
            CanalPreferenceHote(kPrefGrilleBleu, kGrilleSecours)};
}

host::RGBColour16 CouleurTangentesArrondi() {
    const host::ArtHandle forme = etiquette.AHEtiquette;
    if (!ArtVivant(forme) || hote.Art == nullptr || hote.Layer == nullptr) return kCouleurTangentes;
    host::LayerHandle calque = nullptr;
    host::RGBColour16 couleur = kCouleurTangentes;
    // The order matters: the second call needs the layer that the first one fills in, and a
    // failure of either gives the fixed colour.
    if (hote.Art->GetLayerOfArt(forme, &calque) != host::kNoErr ||
        hote.Layer->GetLayerColour(calque, &couleur) != host::kNoErr)
        return kCouleurTangentes;
    return couleur;
}

namespace {

// A copy's six tables in one order: X, Y, InH, InV, OutH, OutV.
std::array<float*, 6> EnOrdre(const TablesPoints& t) { return {t.X, t.Y, t.InH, t.InV, t.OutH, t.OutV}; }

// The outline's tables in the same order.
std::array<float*, 6> TablesDe(Contour& c) { return {c.X, c.Y, c.InH, c.InV, c.OutH, c.OutV}; }
std::array<const float*, 6> TablesDe(const Contour& c) { return {c.X, c.Y, c.InH, c.InV, c.OutH, c.OutV}; }

// The count is clamped before any copy, so a stored count outside 0 to kMaxPointsContour can't run
// past the tables. Entries past the count keep the values of a fresh Contour.
Contour Lit(const TablesPoints& tables, int nombre) {
    const auto defaut = EnOrdre(tables);
    Contour c;
    c.nb = std::clamp(nombre, 0, kMaxPointsContour);
    const auto contour = TablesDe(c);
    for (std::size_t i = 0; i < defaut.size(); ++i) std::copy(defaut[i], defaut[i] + c.nb, contour[i]);
    return c;
}

// Overwrites only the first nb entries; the stored values after them stay, and the saved count is
// what makes readers ignore them.
void Ecrit(const TablesPoints& tables, const Contour& c) {
    const auto defaut = EnOrdre(tables);
    const int nb = NombrePoints(c);
    const auto contour = TablesDe(c);
    for (std::size_t i = 0; i < defaut.size(); ++i) std::copy(contour[i], contour[i] + nb, defaut[i]);
}

}  // namespace

Contour FlecheEditDefaut() {
    const Reglages& r = reglages;
    Contour c = Lit(TablesFlecheEditDefaut(), r.NbPtsFlecheEditDefaut);
    c.fermee = r.FlagFlecheEditableFermee != 0;
    c.creuse = r.FlagFlecheEditableCreuse != 0;
    c.debutTrait = r.DebutTraitEditableSegment;
    return c;
}

void FixeFlecheEditDefaut(const Contour& c) {
    Reglages& r = reglages;
    FixeNbPtsFlecheDefaut(NombrePoints(c));
    Ecrit(TablesFlecheEditDefaut(), c);
    r.FlagFlecheEditableFermee = c.fermee ? 1 : 0;
    r.FlagFlecheEditableCreuse = c.creuse ? 1 : 0;
    r.DebutTraitEditableSegment = c.debutTrait;
}

Contour ArrondiEditDefaut() { return Lit(TablesArrondiEditDefaut(), reglages.NbPtsArrondiDefaut); }

void FixeArrondiEditDefaut(const Contour& c) {
    reglages.NbPtsArrondiDefaut = static_cast<Compte>(NombrePoints(c));
    Ecrit(TablesArrondiEditDefaut(), c);
}
