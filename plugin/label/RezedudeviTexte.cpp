#include "label/RezedudeviTexte.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "colours/Couleurs.h"
#include "host/TextSuites.h"
#include "host/TransformSuite.h"
#include "label/Etiquette.h"
#include "label/Formes.h"
#include "label/Placement.h"
#include "label/RezedudeviTraces.h"
#include "label/Utilitaires.h"
#include "settings/MarquesCombinantes.h"
#include "settings/Reglages.h"
#include "suites/Alerte.h"
#include "suites/SuitesHote.h"

namespace {

using host::ErrCode;
using host::kNoErr;

const float kRacine3 = std::sqrt(3.0f);

// Baseline shifts: a third of the size down, more inside the equilateral triangle.
constexpr float kDiviseurDecalageBase = -3;
constexpr float kDecalageBaseTriangle = -1;
constexpr float kDecalageBaseTriangleParCorps = -0.508333f;

// The automatic number stays within a signed 32-bit value.
constexpr std::int64_t kNombreMax = std::numeric_limits<std::int32_t>::max();
// Past this value no signed 32-bit increment brings a number back within kNombreMax.
constexpr std::int64_t kNombreLuMax = kNombreMax - std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kBase10 = 10;
constexpr std::int64_t kBase26 = 26;

// The first pole runs leftwards: 90 < angle < 270.
constexpr float kAngleGaucheMin = 90;
constexpr float kAngleGaucheMax = 270;

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }
bool EstMinuscule(char c) { return c >= 'a' && c <= 'z'; }
bool EstMajuscule(char c) { return c >= 'A' && c <= 'Z'; }
bool EstLettre(char c) { return EstMinuscule(c) || EstMajuscule(c); }

bool EstNombre(std::string_view valeur) {
    for (char c : valeur)
        if (!EstChiffre(c)) return false;
    return true;
}

// The decimal value plus `increment`; false outside 0..kNombreMax.
bool NombreSuivant(std::string_view valeur, std::int32_t increment, std::string* suivante) {
    std::int64_t nombre = 0;
    for (char c : valeur) {
        nombre = nombre * kBase10 + (c - '0');
        if (nombre > kNombreLuMax) return false;
    }
    const std::int64_t somme = nombre + increment;
    if (somme < 0 || somme > kNombreMax) return false;
    *suivante = std::to_string(somme);
    return true;
}

// Letters counted a = 1 ... z = 26 from the last letter leftwards, each keeping its case; other
// characters stay in place and the carry passes over them. A carry out of the first letter
// writes its letters in front of it, in that letter's case. False without any letter or for a
// negative increment.
bool LettresSuivantes(std::string_view valeur, std::int32_t increment, std::string* suivante) {
    if (increment < 0) return false;
    std::string lettres(valeur);
    std::int64_t retenue = increment;
    std::size_t premiere = lettres.size();
    for (std::size_t i = lettres.size(); i-- > 0;) {
        const char c = lettres[i];
        if (!EstLettre(c)) continue;
        premiere = i;
        const char a = EstMajuscule(c) ? 'A' : 'a';
        const std::int64_t rang = (c - a) + retenue;  // from 0 for a
        lettres[i] = static_cast<char>(a + rang % kBase26);
        retenue = rang / kBase26;
    }
    if (premiere == lettres.size()) return false;
    const char a = EstMajuscule(lettres[premiere]) ? 'A' : 'a';
    std::string devant;
    while (retenue > 0) {
        --retenue;
        devant.insert(devant.begin(), static_cast<char>(a + retenue % kBase26));
        retenue /= kBase26;
    }
    lettres.insert(premiere, devant);
    *suivante = std::move(lettres);
    return true;
}

// The shapes as the text's place tells them apart.
enum class Forme { Aucune, Rectangle, Trapeze, Triangle };

Forme FormeCourante() {
    switch (reglages.NumeroEtiq) {
        case kFormeRectangle:
        case kFormeEllipse:
        case kFormeEditable:
            return Forme::Rectangle;
        case kFormeTrapeze:
            return reglages.Cadenas ? Forme::Triangle : Forme::Trapeze;
        default:
            return Forme::Aucune;
    }
}

// Where the text's anchor goes in a label of w × h attached at `attache`: on the shape's axis, on
// the side of A the shape is drawn (Placement.cpp), in every pole mode and for either tie sign.
host::RealPoint CibleTexte(const Attache& attache, float w, float h) {
    const host::RealPoint A = attache.A;
    const float dh = reglages.DecalageHorizTexteEtiquette;
    const float dv = reglages.DecalageVertiTexteEtiquette;
    const float L = reglages.LongueurAttache;
    const float angle = etiquette.AngleHampe[0];
    const float s = angle > kAngleGaucheMin && angle < kAngleGaucheMax ? -1.0f : 1.0f;
    const float u = A.y > attache.B.y ? 1.0f : -1.0f;
    const float F = etiquette.FlagOrientation ? -1.0f : 1.0f;
    const Forme forme = FormeCourante();
    const float k = forme == Forme::Trapeze ? w / 2 - h / (2 * kRacine3) : forme == Forme::Triangle ? w / 4 : w / 2;
    const float demiTriangle = h * kRacine3 / 4;

    host::RealPoint cible = {A.x, A.y + dv};
    switch (reglages.TypeHampes) {
        case kHampesHorizontales:
            switch (forme) {
                case Forme::Rectangle:
                case Forme::Trapeze:
                    cible = {A.x - u * dh, A.y + u * h / 2 + dv};
                    break;
                case Forme::Triangle:
                    // Centred on the triangle, which lies on the pole's side of A as the rectangle does.
                    cible = {A.x + F * dh, A.y + u * demiTriangle + dv};
                    break;
                case Forme::Aucune:
                    if (L > 0)
                        cible = {A.x - u * dh, A.y + u * h + dv};
                    else if (L < 0)
                        cible.x = A.x - s * w / 2 + s * dh;
                    else
                        cible = {A.x + dh, A.y + u * h / 2 + dv};
                    break;
            }
            return cible;
        case kHampesVerticales:
            switch (forme) {
                case Forme::Rectangle:
                    // On the side TraceEtiquette puts the shape: it turns over with the tie's sign.
                    cible.x = A.x + (L > 0 ? F : -F) * w / 2 + F * dh;
                    return cible;
                case Forme::Trapeze:
                case Forme::Triangle:
                    cible.x = A.x + (L > 0 ? F : -F) * k + F * dh;
                    return cible;
                case Forme::Aucune:
                    if (L > 0) {
                        cible.x = A.x + F * w / 2 + F * dh;
                    } else if (L < 0) {
                        cible.x = A.x - s * w / 2 + s * dh;
                    } else {
                        const float q = A.x < etiquette.Clic[0].x ? -1.0f : 1.0f;
                        cible.x = A.x + q * w / 2 + q * dh;
                    }
                    return cible;
            }
            return cible;
        default:
            if (forme == Forme::Aucune && L == 0) {
                const host::RealPoint bout =
                    PointPolaire(etiquette.Clic[0], etiquette.LongueurHampe[0] + reglages.MargeHoriz, angle);
                cible = {bout.x + dh, bout.y + dv};
            } else {
                cible.x = A.x + (L > 0 ? s : -s) * k + s * dh;
            }
            return cible;
    }
}

// The character features of the label's text.
host::CharFeatures Caracteres() {
    host::CharFeatures caracteres;
    caracteres.set = host::kCharSize | host::kCharTracking | host::kCharBaselineShift | host::kCharFill;
    caracteres.fillPaint = true;
    caracteres.fill = TrouveCouleurTexte();
    caracteres.tracking = 0;
    caracteres.size = reglages.Corps;
    caracteres.baselineShift = FormeCourante() == Forme::Triangle
                                   ? kDecalageBaseTriangle + kDecalageBaseTriangleParCorps * reglages.Corps
                                   : reglages.Corps / kDiviseurDecalageBase;
    // An entry the font list does not have leaves the text's font as it is.
    const std::int64_t police = std::int64_t{reglages.NumeroPolice} + reglages.KPOLICE;
    std::int32_t nombre = 0;
    if (hote.FontList->CountFonts(&nombre) == kNoErr && police >= 0 && police < nombre) {
        caracteres.set |= host::kCharFont;
        caracteres.font = static_cast<std::int32_t>(police);
    }
    return caracteres;
}

host::ParaFeatures Paragraphe() {
    host::ParaFeatures paragraphe;
    paragraphe.set =
        host::kParaJustification | host::kParaStartIndent | host::kParaFirstLineIndent | host::kParaLeading;
    paragraphe.justification = host::kJustifyCentre;
    paragraphe.startIndent = 0;
    paragraphe.firstLineIndent = 0;
    paragraphe.autoLeading = true;
    return paragraphe;
}

// Before (when not empty), the automatic value, after (when not empty), into
// PtrAvantTexteApresAuto. False when its buffer cannot be had.
bool AssembleTexteAuto() {
    try {
        std::string assemble;
        assemble += reglages.PtrTexteAvant.Vue();
        assemble += reglages.PtrTexteAuto.Vue();
        assemble += reglages.PtrTexteApres.Vue();
        return reglages.PtrAvantTexteApresAuto.Assigne(assemble);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The text `ancien` (the whole text) replaced by `contenu`, not empty: the new text goes in after
// the old one (before it, where the old one's last marks would join the new one's first), and
// only then does the old one go. A new text the host refuses (a character with too many marks)
// leaves the old one, and the log says why in one line; kNoErr then, the refusal dealt with.
ErrCode RemplaceContenu(const host::TextRange& ancien, const char* contenu) {
    host::TextRange vieux = ancien;
    ErrCode erreur = hote.TextRange->InsertAfter(ancien, contenu);
    if (erreur == host::kOutOfRangeErr && ancien.end > 0) {
        erreur = hote.TextRange->InsertBefore(ancien, contenu);
        host::TextRange tout;
        if (erreur == kNoErr && (erreur = hote.TextRange->GetTextRange(ancien.text, &tout)) == kNoErr)
            vieux = {ancien.text, tout.end - ancien.end, tout.end};
    }
    if (erreur == host::kOutOfRangeErr) {
        const std::string raison = std::string("the label keeps its text: the new one has ") + kRaisonTropDeMarques;
        if (hote.Log != nullptr) hote.Log->ReportWarning(hote.Self, raison.c_str());
        return kNoErr;
    }
    if (erreur != kNoErr) return erreur;
    return hote.TextRange->RemoveText(vieux);
}

}  // namespace

ErrCode ParametresTexte() {
    const host::ArtHandle texte = etiquette.AHTexte;
    if (!ArtVivant(texte)) return kNoErr;
    const char* contenu = nullptr;
    if (reglages.FlagAuto) {
        if (!AssembleTexteAuto()) {
            hote.BasicServices->Beep();
            return host::kOutOfMemoryErr;
        }
        contenu = reglages.PtrAvantTexteApresAuto.Chaine();
    } else {
        contenu = reglages.PtrTexteLibre.Chaine();
    }

    host::TextRange plage;
    if (ErrCode e = hote.TextRange->GetTextRange(texte, &plage)) return e;
    if (contenu == nullptr || *contenu == '\0') {
        if (ErrCode e = hote.TextRange->RemoveText(plage)) return e;
    } else if (ErrCode e = RemplaceContenu(plage, contenu)) {
        return e;
    }
    if (ErrCode e = hote.TextRange->GetTextRange(texte, &plage)) return e;
    if (ErrCode e = hote.TextRange->SetCharFeatures(plage, Caracteres())) return e;
    return hote.TextRange->SetParaFeatures(plage, Paragraphe());
}

ErrCode MettreTexteEnPlace() {
    const host::ArtHandle texte = etiquette.AHTexte;
    if (!ArtVivant(texte)) return kNoErr;
    host::RealRect bornes;
    if (ErrCode e = hote.Art->GetArtBounds(texte, &bornes)) return e;
    const float w = bornes.right - bornes.left + 2 * reglages.MargeHoriz;
    const float h = reglages.Cadenas ? w : bornes.top - bornes.bottom + 2 * reglages.MargeVerti;
    etiquette.LongueurEtiquette = w;
    etiquette.HauteurEtiquette = h;

    host::RealPoint ancre;
    if (ErrCode e = hote.TextFrame->GetTextAnchor(texte, &ancre)) return e;
    Attache attache;
    if (!PointAttache(&attache)) return kNoErr;
    const host::RealPoint pas = Difference(CibleTexte(attache, w, h), ancre);
    return hote.Transform->TransformArt(texte, Translation(pas.x, pas.y), 0);
}

ErrCode TraceTexte(bool avecTexte) {
    if (avecTexte) {
        if (ErrCode e = ParametresTexte()) return e;
    }
    return MettreTexteEnPlace();
}

bool ValeurAutoSuivante(std::string_view valeur, std::int32_t increment, std::string* suivante) {
    if (suivante == nullptr) return false;
    return EstNombre(valeur) ? NombreSuivant(valeur, increment, suivante)
                             : LettresSuivantes(valeur, increment, suivante);
}

std::int32_t IncrementMaxAuto(std::string_view valeur) {
    return EstNombre(valeur) ? kIncrementMaxNombre : kIncrementMaxLettres;
}

ErrCode AfficheProchainTexteAuto(bool commande) {
    const ErrCode erreur = commande ? kNoErr : TraceTexte(false);
    const std::string_view valeur = reglages.PtrTexteAuto.Vue();
    reglages.NombreAuto = EstNombre(valeur) ? 1 : 0;
    std::string suivante;
    if (!ValeurAutoSuivante(valeur, reglages.IncrementNbr, &suivante)) {
        if (reglages.NombreAuto) AlerteOutil(kAlerteNombreTropGrand);
        return erreur;
    }
    // The value held stays until its successor has a buffer of its own.
    Texte nouvelle;
    if (!nouvelle.Assigne(suivante)) return host::kOutOfMemoryErr;
    reglages.PtrTexteAuto = std::move(nouvelle);
    return erreur;
}
