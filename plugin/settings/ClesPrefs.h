// The keys of the settings' entries in the preference store, named once for the routines that
// read them and those that write them.
#pragma once

#include <string>

namespace cle {

inline constexpr const char* AnglePointe1 = "AnglePointe1";
inline constexpr const char* AnglePointe2 = "AnglePointe2";
inline constexpr const char* Attache = "Attache";
inline constexpr const char* Auto = "Auto";
inline constexpr const char* Calque = "Calque";
inline constexpr const char* CoinBD = "CoinBD";
inline constexpr const char* CoinBG = "CoinBG";
inline constexpr const char* CoinHD = "CoinHD";
inline constexpr const char* CoinHG = "CoinHG";
inline constexpr const char* Corps = "Corps";
inline constexpr const char* CouPEdit = "CouPEdit";
inline constexpr const char* DebEditSegX = "DebEditSegX";
inline constexpr const char* DebEditSegY = "DebEditSegY";
inline constexpr const char* DecalageHoriz = "DecalageHoriz";
inline constexpr const char* DecalageVerti = "DecalageVerti";
inline constexpr const char* Epaisseur = "Epaisseur";
inline constexpr const char* Etiquette = "Etiquette";
inline constexpr const char* FlecheCreuse = "FlecheCreuse";
inline constexpr const char* Fond = "Fond";
inline constexpr const char* FouOEdit = "FouOEdit";
inline constexpr const char* FouP = "FouP";
inline constexpr const char* Magnetisme = "Magnetisme";
inline constexpr const char* MargeHorizTexte = "MargeHorizTexte";
inline constexpr const char* MargeVertiTexte = "MargeVertiTexte";
inline constexpr const char* NbPtsArrondiEdit = "NbPtsArrondiEdit";
inline constexpr const char* NbPtsFlEdit = "NbPtsFlEdit";
inline constexpr const char* OutilsGroupe = "OutilsGroupe";
inline constexpr const char* PanneauGrand = "PanneauGrand";
inline constexpr const char* PanneauVisible = "PanneauVisible";
inline constexpr const char* Police = "Police";
inline constexpr const char* CadenasTexte =
    "CadenasTexte";  // the colours' padlock: written by the colours dialog, not read
inline constexpr const char* NumPolice =
    "NumPolice";  // the font's position: written by the preferences dialog, never read
inline constexpr const char* RadioFleche = "RadioFleche";
inline constexpr const char* RayonArrondi = "RayonArrondi";
inline constexpr const char* Son = "Son";
inline constexpr const char* SymetriEdit = "SymetriEdit";
inline constexpr const char* SymetrieArrondiEdit = "SymetrieArrondiEdit";
inline constexpr const char* TexteApres = "TexteApres";
inline constexpr const char* TexteAvant = "TexteAvant";
inline constexpr const char* VariablePolice = "VariablePolice";
inline constexpr const char* Zoom = "Zoom";

// The colours: the RGB-or-gray flag, the red-or-gray, green and blue levels, then the cyan,
// magenta, yellow and black levels.
struct CouleurCles {
    const char* rvb;
    const char* niveauxRVB[3];
    const char* niveauxCMJN[4];
};

inline constexpr CouleurCles CouleurContour{
    "RVBC", {"RougeGrisC", "VertC", "BleuC"}, {"CyanC", "MagentaC", "JauneC", "NoirCMJNC"}};
inline constexpr CouleurCles CouleurFond{
    "RVBF", {"RougeGrisF", "VertF", "BleuF"}, {"CyanF", "MagentaF", "JauneF", "NoirCMJNF"}};
inline constexpr CouleurCles CouleurTexte{"RVBTexte",
                                          {"RougeGrisTexte", "VertTexte", "BleuTexte"},
                                          {"CyanTexte", "MagentaTexte", "JauneTexte", "NoirTexteCMJN"}};

// The tables of the customised arrowhead and label corner: the roots of their points' and
// handles' keys (a handle root is followed by "I" or "O", then "X" or "Y" and the entry).
inline constexpr const char* PointsFleche = "PtFlEdit";
inline constexpr const char* PoigneesFleche = "PtINOUTEdit";
inline constexpr const char* PointsArrondi = "PtArEdit";
inline constexpr const char* PoigneesArrondi = "ArINOUTEdit";

// "TexteLibre1" ... "TexteLibre10".
inline std::string TexteLibre(int numero) { return "TexteLibre" + std::to_string(numero); }

}  // namespace cle
