// The editing operations both outline editors share, on the provisional outline and the
// editor's state: picking and dragging with grid snapping and symmetry, the add-or-delete tool,
// next/previous/by-number selection, typed coordinates and the angle/round conversion. Pure
// logic: results say what the dialog shows (fields, cursor, message); no host call.
#pragma once

#include <cstdint>

#include "editors/Contour.h"
#include "host/HostTypes.h"

// Selection codes: 0 … 19 anchor k, 200+k In handle of k, 400+k Out handle of k.
inline constexpr std::int16_t kSelectionRien = 100;
inline constexpr std::int16_t kSelectionDebutTrait = 110;  // the pole start (arrowhead only)
inline constexpr std::int16_t kBaseSelectionIn = 200;
inline constexpr std::int16_t kBaseSelectionOut = 400;

// Drawing area: pixel = origin + 20 × coordinate on both axes, +Y drawn downward.
inline constexpr int kEchelleEditeur = 20;
inline constexpr int kOrigineFleches = 130;
inline constexpr int kOrigineArrondi = 110;
// Grid lines at 30 + i × spacing; pixel 130 is on a line for every spacing.
inline constexpr int kPixelAxeGrille = 130;
inline constexpr int kGrillePremiere = 30;
inline constexpr int kGrilleDerniereH = 430;
inline constexpr int kGrilleDerniereVFleches = 230;
inline constexpr int kGrilleDerniereVArrondi = 430;
inline constexpr int kPasGrilleDefaut = 20;
// Mouse bounds of the drawing area.
inline constexpr int kZoneMin = 10;
inline constexpr int kZoneMaxH = 450;
inline constexpr int kZoneMaxVFleches = 250;
inline constexpr int kZoneMaxVArrondi = 450;
// Hit tolerances in pixels (strictly less than).
inline constexpr int kToleranceSaisie = 6;        // picking for a drag
inline constexpr int kToleranceSommet = 5;        // add-or-delete tool over an anchor
inline constexpr double kToleranceCourbe = 4;     // add-or-delete tool over a curve (Euclidean)
inline constexpr int kEchantillonsCourbe = 1000;  // t = 0, 0.001, … while t < 1
inline constexpr double kPasEchantillon = 0.001;

// Host cursor resources.
inline constexpr int kCurseurAjout = 1200;
inline constexpr int kCurseurSuppression = 1201;
inline constexpr int kCurseurDeplacement = 1220;
inline constexpr int kCurseurOutil = 1221;

inline constexpr const char* kMessageSuppressionImpossible = "Deletion impossible.";
inline constexpr const char* kMessageMaximumPoints = "You reached the maximum, adding a point is impossible.";
inline constexpr const char* kBulleVersArrondi = "Transform the selected point into a round point.";
inline constexpr const char* kBulleVersAngle = "Transform the selected point into an angle point.";

// One open editor's state (never stored).
struct EtatEdition {
    std::int16_t PtClique = 0;  // selection code
    int PasGrille = kPasGrilleDefaut;
    bool GrilleMagnetique = true;
    bool Symetrie = false;
    bool PasEncore = true;  // the current press has not caught an element yet
    bool PointAngle = false;
};

// The kind of selection `code`: 0 for an anchor, kBaseSelectionIn or kBaseSelectionOut for a
// handle, kSelectionDebutTrait for the pole start, kSelectionRien for nothing (or a negative code).
int GenreSelection(std::int16_t code);
// The point that owns selection `code` (anchor, In or Out handle), or −1 for nothing, the pole
// start or an index at or past the count.
int PointDeSelection(std::int16_t code, int nb);
// The coordinates of the selected element; (0, 0) when nothing valid is selected.
host::RealPoint CoordonneesSelection(const Contour& c, std::int16_t code);

int OrigineEditeur(GenreContour genre);
// Pixel back to outline units, in double precision.
double VersCoordonnee(GenreContour genre, int pixel);
double VersPixel(GenreContour genre, double coordonnee);
// The grid line nearest `pixel` (halves away from pixel 130), among the lines that exist between
// 30 and `derniere`. `pas` must be positive; otherwise `pixel` is returned.
int AimantePixel(int pixel, int pas, int derniere);
// The outline converted to pixels of its editor's drawing area.
host::Bezier SegmentEnPixels(GenreContour genre, const host::Bezier& b);

// What a movement of the drag did.
struct ResultatDeplacement {
    bool saisi = false;       // this movement caught an element (cursor 1220, number field shown)
    bool deplace = false;     // something was selected and moved
    int numero = -1;          // the point number to show, −1 for the pole start or nothing
    host::RealPoint affiche;  // the X and Y fields
};

// One movement with the button down, the move tool (or the add tool with Command). `shift`
// inverts magnetism. Arrowhead: `DeplacePointEditeur`; shape: `DeplacePointArrondiEditeur`.
ResultatDeplacement DeplacePoint(Contour& c, EtatEdition& e, GenreContour genre, host::PixelPoint souris, bool shift);
ResultatDeplacement DeplacePointEditeur(Contour& c, EtatEdition& e, host::PixelPoint souris, bool shift);
ResultatDeplacement DeplacePointArrondiEditeur(Contour& c, EtatEdition& e, host::PixelPoint souris, bool shift);
// Release of the button: the next movement picks again. Answers the cursor to show (1221).
int RelacheEditeur(EtatEdition& e);

enum class ActionOutil { Rien, SurPoint, SurCourbe, Supprime, Insere, Refuse };
struct ResultatOutil {
    ActionOutil action = ActionOutil::Rien;
    int curseur = kCurseurOutil;
    const char* message = nullptr;  // a refusal to show in a message box
    int point = -1;                 // the point under the mouse, removed or inserted
    host::RealPoint affiche;        // Insere: the new point's coordinates
};
// The add-or-delete tool on a hover (`presse` false) or a press. Nothing changes on a hover
// except the selection, which is cleared (or set to the anchor under the mouse).
ResultatOutil OutilAjoutSuppression(Contour& c, EtatEdition& e, GenreContour genre, host::PixelPoint souris,
                                    bool presse);

// Next (sens +1) or previous (−1) element of the selected kind, wrapping; nothing selected gives
// point 0 (next) or the last point (previous); the pole start stays selected.
void SelectionVoisine(EtatEdition& e, int nb, int sens);
// Selects anchor n (or the handle of n of the selected kind). False, nothing changes, for n
// outside 0 … count−1. Arrowhead: recomputes the angle flag when an anchor is selected.
bool SelectionneNumero(const Contour& c, EtatEdition& e, GenreContour genre, int n);

enum class Axe { X, Y };
struct ResultatSaisie {
    bool change = false;  // false: nothing selected
    float affiche = 0;    // the value the field shows afterward
};
// A typed X or Y for the selected element, with the mirror following under symmetry.
ResultatSaisie SaisitCoordonnee(Contour& c, EtatEdition& e, GenreContour genre, Axe axe, float valeur);

// The angle/round button's tooltip for the current angle flag.
const char* BulleAngleArrondi(bool pointAngle);
// Converts the point owning the selection between angle and round (the mirror too under
// symmetry). Answers the new tooltip, or null (nothing changes) when no point is selected.
const char* ConvertitAngleArrondi(Contour& c, EtatEdition& e, GenreContour genre);
