#include "editors/EtatEditeurs.h"

#include <algorithm>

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

std::uint16_t CanalTraits(float niveau) { return CanalEcran(static_cast<float>(static_cast<int>(niveau)) * kNiveauMax); }

// Calls f(default table, outline table) for the six tables of one outline.
template <typename F>
void ChaqueTable(float* (&defaut)[6], Contour& c, F f) {
    float* contour[6] = {c.X, c.Y, c.InH, c.InV, c.OutH, c.OutV};
    for (int i = 0; i < 6; ++i) f(defaut[i], contour[i]);
}

}  // namespace

void RemetEditeurs() { editeurs = EtatEditeurs{}; }

EditeurOuvert& Editeur(GenreContour genre) {
    return genre == GenreContour::Fleche ? editeurs.fleches : editeurs.arrondi;
}

host::RGBColour16 TrouveCouleursTraits() {
    const Reglages& r = reglages;
    if (r.RVBContour)
        return {CanalTraits(r.RougeGrisContour), CanalTraits(r.VertContour), CanalTraits(r.BleuContour)};
    const int gris = static_cast<int>(kPourCent - r.RougeGrisContour);
    const std::uint16_t canal = CanalEcran(static_cast<float>(gris * static_cast<int>(kNiveauMax) *
                                                              static_cast<int>(kNiveauMax) / kPourCent));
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
    if (hote.Art->GetLayerOfArt(forme, &calque) != host::kNoErr ||
        hote.Layer->GetLayerColour(calque, &couleur) != host::kNoErr)
        return kCouleurTangentes;
    return couleur;
}

namespace {

// The default tables of each outline, in the order X, Y, InH, InV, OutH, OutV.
struct TablesDefaut {
    float* t[6];
};
TablesDefaut TablesFleche() {
    Reglages& r = reglages;
    return {{r.PtsFlecheEditXDefaut, r.PtsFlecheEditYDefaut, r.PtsFlecheEditInHDefaut, r.PtsFlecheEditInVDefaut,
             r.PtsFlecheEditOutHDefaut, r.PtsFlecheEditOutVDefaut}};
}
TablesDefaut TablesArrondi() {
    Reglages& r = reglages;
    return {{r.PtsArrondiEditXDefaut, r.PtsArrondiEditYDefaut, r.PtsArrondiEditInHDefaut, r.PtsArrondiEditInVDefaut,
             r.PtsArrondiEditOutHDefaut, r.PtsArrondiEditOutVDefaut}};
}

Contour Lit(TablesDefaut tables, int nombre) {
    Contour c;
    c.nb = std::clamp(nombre, 0, kMaxPointsContour);
    ChaqueTable(tables.t, c, [&](const float* defaut, float* contour) { std::copy(defaut, defaut + c.nb, contour); });
    return c;
}

void Ecrit(TablesDefaut tables, const Contour& source) {
    Contour c = source;
    const int nb = NombrePoints(c);
    ChaqueTable(tables.t, c, [&](float* defaut, const float* contour) { std::copy(contour, contour + nb, defaut); });
}

}  // namespace

Contour FlecheEditDefaut() {
    const Reglages& r = reglages;
    Contour c = Lit(TablesFleche(), r.NbPtsFlecheEditDefaut);
    c.fermee = r.FlagFlecheEditableFermee != 0;
    c.creuse = r.FlagFlecheEditableCreuse != 0;
    c.debutTrait = r.DebutTraitEditableSegment;
    return c;
}

void FixeFlecheEditDefaut(const Contour& c) {
    Reglages& r = reglages;
    FixeNbPtsFlecheDefaut(NombrePoints(c));
    Ecrit(TablesFleche(), c);
    r.FlagFlecheEditableFermee = c.fermee ? 1 : 0;
    r.FlagFlecheEditableCreuse = c.creuse ? 1 : 0;
    r.DebutTraitEditableSegment = c.debutTrait;
}

Contour ArrondiEditDefaut() { return Lit(TablesArrondi(), reglages.NbPtsArrondiDefaut); }

void FixeArrondiEditDefaut(const Contour& c) {
    reglages.NbPtsArrondiDefaut = static_cast<Compte>(NombrePoints(c));
    Ecrit(TablesArrondi(), c);
}
