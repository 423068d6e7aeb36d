// The settings model: every choice that outlives one label, with its provisional (`Prov`, what an
// open dialog edits) and default (`Defaut`, what the preference store keeps) copies, the panel's
// state, and the dialogs' positions and open flags. One process-wide instance, `reglages`; all
// zero (texts null) at load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostTypes.h"
#include "settings/Texte.h"

using Drapeau = std::uint8_t;  // 0 or 1
using Compte = std::int8_t;

// Screen rectangle: top, left, bottom, right.
struct Rect16 {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
};

// A name setting: at most kCaracteresNom characters of up to kOctetsParCaractere bytes (the
// longest UTF-8 character), and its terminator.
inline constexpr int kOctetsParCaractere = 4;
inline constexpr int kCaracteresNom = 255;
inline constexpr int kTailleNom = kCaracteresNom * kOctetsParCaractere + 1;
inline constexpr int kPointsContour = 20;  // entries of an outline table
inline constexpr int kTextesLibres = 10;   // preferred free texts

// Factory values.
namespace usine {
inline constexpr float Epaisseur = 0.24f;
inline constexpr float Zoom = 100;
inline constexpr float LongueurAttache = 28.346457f;  // 10 mm
inline constexpr float Radius = 5;
inline constexpr float Marge = 8;
inline constexpr float Corps = 12;
inline constexpr float AnglePointe = 17;
inline constexpr std::int32_t NumeroEtiq = 1;
inline constexpr std::int32_t DistanceMagnetisme = 8;
inline constexpr Compte NbPtsFlecheEdit = 6;
inline constexpr Compte NbPtsArrondiEdit = 2;
// The customised arrowhead: anchor, in-handle and out-handle of each of its points.
struct PointContour {
    float X, Y, InH, InV, OutH, OutV;
};
inline constexpr PointContour FlecheEdit[NbPtsFlecheEdit] = {
    {0, 0, 0, 0, 0, 0}, {11, -4.5f, 14.6f, -5.8f, 11, -4.5f}, {13, -2, 10.7f, -1.4f, 15.25f, -2.55f},
    {2, 0, 2, 0, 2, 0}, {13, 2, 15.25f, 2.55f, 10.7f, 1.4f},  {11, 4.5f, 11, 4.5f, 14.6f, 5.8f},
};
inline constexpr host::RealPoint DebutTraitEditableSegment{2, 0};
// The customised label corner: its handles equal its points.
inline constexpr PointContour ArrondiEdit[NbPtsArrondiEdit] = {
    {12, 0, 12, 0, 12, 0},
    {0, 12, 0, 12, 0, 12},
};
// Colours: red or gray, green, blue; cyan, magenta, yellow, black.
inline constexpr float RVBContour[3] = {140, 80, 255};
inline constexpr float CMJNContour[4] = {43, 95, 0, 0};
inline constexpr float RVBFond[3] = {9, 0, 0};  // a gray of 9 %
inline constexpr float CMJNFond[4] = {0, 18, 10, 1};
inline constexpr float RVBTexte[3] = {140, 80, 255};
inline constexpr float CMJNTexte[4] = {23, 97, 4, 0};
// "Customized text 1" ... "Customized text 10".
std::string TexteLibre(int numero);
}  // namespace usine

// What a reading of the text colour takes for a missing entry (its factory value is usine's).
namespace secours {
inline constexpr float RVBTexte[3] = {196, 25, 127};
inline constexpr float CMJNTexte[4] = {23, 97, 4, 0};
}  // namespace secours

struct Reglages {
    // Lines and arrowheads.
    float Epaisseur = 0, EpaisseurProv = 0, EpaisseurDefaut = 0;
    Drapeau FlechesOuPoints = 0, FlechesOuPointsProv = 0, FlechesOuPointsDefaut = 0;
    std::int32_t NumeroFleche = 0, NumeroFlecheProv = 0, NumeroFlecheDefaut = 0;
    Drapeau FlagFlecheCreuse = 0, FlagFlecheCreuseProv = 0, FlagFlecheCreuseDefaut = 0;
    Drapeau FlagFlecheFermee = 0;
    float Zoom = 0, ZoomProv = 0, ZoomDefaut = 0;
    float AnglePointe1 = 0, AnglePointe1Prov = 0;
    float AnglePointe2 = 0, AnglePointe2Prov = 0;

    // Label shape and margins.
    std::int32_t NumeroEtiq = 0, NumeroEtiqProv = 0, NumeroEtiqDefaut = 0;
    float Radius = 0, RadiusProv = 0, RadiusDefaut = 0;
    float MargeHoriz = 0, MargeHorizProv = 0, MargeHorizDefaut = 0;
    float MargeVerti = 0, MargeVertiProv = 0, MargeVertiDefaut = 0;
    Drapeau Cadenas = 0, CadenasDefaut = 0;

    // Poles, tie line, text placement.
    std::int32_t TypeHampes = 0;
    float LongueurAttache = 0, LongueurAttacheProv = 0, LongueurAttacheDefaut = 0;
    float LongueurAttacheEnCours = 0;
    float DecalageHorizTexteEtiquette = 0, DecalageHorizTexteEtiquetteProv = 0, DecalageHorizTexteEtiquetteDefaut = 0;
    float DecalageVertiTexteEtiquette = 0, DecalageVertiTexteEtiquetteProv = 0, DecalageVertiTexteEtiquetteDefaut = 0;

    // The label's text.
    Drapeau FlagAuto = 0;
    Texte PtrTexteAuto;
    Drapeau NombreAuto = 0;
    std::int32_t IncrementNbr = 0;
    Texte PtrTexteAvant, PtrTexteAvantProv, PtrTexteAvantDefaut;
    Texte PtrTexteApres, PtrTexteApresProv, PtrTexteApresDefaut;
    Texte PtrAvantTexteApresAuto;
    Texte PtrTexteLibre;
    Texte PtrTexteLibre1, PtrTexteLibre2, PtrTexteLibre3, PtrTexteLibre4, PtrTexteLibre5, PtrTexteLibre6,
        PtrTexteLibre7, PtrTexteLibre8, PtrTexteLibre9, PtrTexteLibre10;
    Texte PtrTexteLibre1Prov, PtrTexteLibre2Prov, PtrTexteLibre3Prov, PtrTexteLibre4Prov, PtrTexteLibre5Prov,
        PtrTexteLibre6Prov, PtrTexteLibre7Prov, PtrTexteLibre8Prov, PtrTexteLibre9Prov, PtrTexteLibre10Prov;
    char NomPolice[kTailleNom] = {}, NomPoliceProv[kTailleNom] = {}, NomPoliceDefaut[kTailleNom] = {};
    std::int32_t NumeroPolice = 0, NumeroPoliceProv = 0, NumeroPoliceDefaut = 0;
    std::int32_t KPOLICE = 0;
    float Corps = 0, CorpsProv = 0, CorpsDefaut = 0;

    // Colours: lines (Contour), background (Fond), text (Texte).
    Drapeau RVBContour = 0, RVBProvContour = 0;
    float RougeGrisContour = 0, VertContour = 0, BleuContour = 0;
    float RougeGrisProvContour = 0, VertProvContour = 0, BleuProvContour = 0;
    float CyanContour = 0, MagentaContour = 0, JauneContour = 0, NoirCMJNContour = 0;
    float CyanContourProv = 0, MagentaContourProv = 0, JauneContourProv = 0, NoirCMJNContourProv = 0;
    Drapeau RVBFond = 0, RVBProvFond = 0;
    float RougeGrisFond = 0, VertFond = 0, BleuFond = 0;
    float RougeGrisProvFond = 0, VertProvFond = 0, BleuProvFond = 0;
    float CyanFond = 0, MagentaFond = 0, JauneFond = 0, NoirCMJNFond = 0;
    float CyanFondProv = 0, MagentaFondProv = 0, JauneFondProv = 0, NoirCMJNFondProv = 0;
    Drapeau RVBTexte = 0, RVBTexteProv = 0;
    float RougeGrisTexte = 0, VertTexte = 0, BleuTexte = 0;
    float RougeGrisTexteProv = 0, VertTexteProv = 0, BleuTexteProv = 0;
    float CyanTexte = 0, MagentaTexte = 0, JauneTexte = 0, NoirTexteCMJN = 0;
    float CyanTexteProv = 0, MagentaTexteProv = 0, JauneTexteProv = 0, NoirTexteCMJNProv = 0;
    Drapeau AvecFond = 0, AvecFondProv = 0;
    Drapeau CadenasCouleur = 0, CadenasCouleurProv = 0;

    // Behaviour.
    Drapeau OutilsGroupe = 0, OutilsGroupeProv = 0;
    Drapeau CalqueSepareDefaut = 0, CalqueSepareProv = 0;
    Drapeau SonDefaut = 0, SonProv = 0;
    std::int32_t DistanceMagnetisme = 0, DistanceMagnetismeProv = 0;

    // The current arrowhead outline.
    float PtsFlecheX[kPointsContour] = {}, PtsFlecheY[kPointsContour] = {};
    float PtsFlecheInH[kPointsContour] = {}, PtsFlecheOutH[kPointsContour] = {};
    float PtsFlecheInV[kPointsContour] = {}, PtsFlecheOutV[kPointsContour] = {};
    Compte NbPtsFleche = 0;
    host::RealPoint DebutTraitSegment;

    // The customised arrowhead that the store keeps. Its point count is held twice: set both
    // through FixeNbPtsFlecheDefaut.
    float PtsFlecheEditXDefaut[kPointsContour] = {}, PtsFlecheEditYDefaut[kPointsContour] = {};
    float PtsFlecheEditInHDefaut[kPointsContour] = {}, PtsFlecheEditOutHDefaut[kPointsContour] = {};
    float PtsFlecheEditInVDefaut[kPointsContour] = {}, PtsFlecheEditOutVDefaut[kPointsContour] = {};
    Compte NbPtsFlecheEditDefaut = 0, NbPtsFlecheDefaut = 0;
    Drapeau FlagFlecheEditableFermee = 0, FlagFlecheEditableCreuse = 0;
    host::RealPoint DebutTraitEditableSegment;

    // The customised label corner that the store keeps.
    float PtsArrondiEditXDefaut[kPointsContour] = {}, PtsArrondiEditYDefaut[kPointsContour] = {};
    float PtsArrondiEditInHDefaut[kPointsContour] = {}, PtsArrondiEditOutHDefaut[kPointsContour] = {};
    float PtsArrondiEditInVDefaut[kPointsContour] = {}, PtsArrondiEditOutVDefaut[kPointsContour] = {};
    Compte NbPtsArrondiDefaut = 0;
    Drapeau CoinHG = 0, CoinHD = 0, CoinBG = 0, CoinBD = 0;
    Drapeau SymetriEditeur = 0;  // both outline editors

    // The panel.
    Drapeau PanneauVisible = 0, PanneauGrand = 0;
    host::DialogHandle PaletteFlo = nullptr;

    // Modal dialogs: where each was last (for as long as the host runs) and whether it is open.
    Rect16 PosDialPrefs, PosDialCouleurs, PosDialEditeurFleches, PosDialEditeurArrondi, PosDialModifTexteLibre;
    Drapeau DialPrefsAffiche = 0, DialCouleursAffiche = 0, DialEditeurFlechesAffiche = 0, DialEditeurArrondiAffiche = 0,
            DialModifTexteLibreAffiche = 0;
    host::DialogHandle DialoguePrefs = nullptr;

    // What reading the store had to mend, one line for each damaged stored value.
    std::vector<std::string> Reparations;
};

extern Reglages reglages;

// Sets both copies of the customised arrowhead's point count; a count outside 0..20 is refused.
bool FixeNbPtsFlecheDefaut(int nombre);

// The six tables (of kPointsContour entries) of a customised outline's stored default copy.
struct TablesPoints {
    float *X, *Y, *InH, *InV, *OutH, *OutV;
};
// Those of the customised arrowhead (PtsFlecheEdit*Defaut) and of the corner (PtsArrondiEdit*Defaut).
TablesPoints TablesFlecheEditDefaut();
TablesPoints TablesArrondiEditDefaut();

// The preferred free text `numero` (1 to 10) and its provisional copy; null outside 1..10.
Texte* TexteLibre(int numero);
Texte* TexteLibreProv(int numero);

// Copies a name into a name setting, cut to its first kCaracteresNom characters. False when cut.
bool CopieNom(char (&nom)[kTailleNom], std::string_view texte);

// When the panel is built: the current values take their defaults, the fixed texts copies of
// theirs, the automatic text "1", the increment 1, normal poles; the vertical margin follows the
// horizontal one while the padlock is set.
void ValeursCourantesDepuisDefauts();

// When the panel is built: the top-left corner of each modal dialog's position, from the main
// screen's bounds: top = (screen height - H) / 3, left = (screen width - W) / 2.
void PositionsDialogues(const host::PixelRect& ecran);

// Records a mend of a damaged stored value in Reparations and reports the line to the host's log
// (hote.Log); on a host without a log it is only recorded.
void NoteReparation(std::string note);
