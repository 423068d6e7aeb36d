/*
 * Turns one stored entry into one sound setting. The raw reads answer the host's code, or
 * kSuiteNotFoundErr without a preference suite, and Etat reduces that code to three outcomes on
 * which the typed readers branch. A sound value is stored; a missing one gives the fallback with
 * nothing noted or written; a damaged one goes through Repare for its note, then an unchecked
 * write puts the mended value under the same key. When a value spans several entries, its readers
 * share a GroupeReparations, whose Note must follow the last of them.
 */
#include "settings/LitEntree.h"

#include <cmath>
#include <cstdio>

#include "host/Utf8.h"
#include "settings/EcritLitPrefs.h"
#include "settings/Ecrivain.h"
#include "settings/MarquesCombinantes.h"
#include "suites/SuitesHote.h"

// The read buffer is sized from kCaracteresNom, so this guarantees room for at least 255
// characters: without it, a text over the 254 limit could arrive already cut and pass for a whole
// one.
static_assert(kCaracteresNom >= kLongueurTexteLu);

// ---------------------------------------------------------------------------------------------
// The store

host::ErrCode LitBooleen(const char* cle, bool* valeur) {
    return hote.Preference ? hote.Preference->GetBooleanPreference(kPrefixePrefs, cle, valeur)
                           : host::kSuiteNotFoundErr;
}
host::ErrCode LitEntier(const char* cle, std::int32_t* valeur) {
    return hote.Preference ? hote.Preference->GetIntegerPreference(kPrefixePrefs, cle, valeur)
                           : host::kSuiteNotFoundErr;
}
host::ErrCode LitDouble(const char* cle, double* valeur) {
    return hote.Preference ? hote.Preference->GetRealPreference(kPrefixePrefs, cle, valeur) : host::kSuiteNotFoundErr;
}
host::ErrCode LitChaine(const char* cle, char* valeur, std::size_t taille) {
    return hote.Preference ? hote.Preference->GetStringPreference(kPrefixePrefs, cle, valeur, taille)
                           : host::kSuiteNotFoundErr;
}

// ---------------------------------------------------------------------------------------------
// Mends

Lecture Etat(host::ErrCode erreur) {
    // Every refusal but the wrong kind counts as a missing entry, so a store that fails for
    // another reason gets the fallback silently and its entry is not overwritten.
    if (erreur == host::kNoErr) return Lecture::Lue;
    return erreur == host::kWrongKindErr ? Lecture::AutreType : Lecture::Absente;
}

std::string Nombre(double valeur) {
    // "%g" gives six significant digits at most, so even "-1.79769e+308" fits easily.
    char texte[32];
    std::snprintf(texte, sizeof texte, "%g", valeur);
    return texte;
}

// Appended rather than concatenated to a literal: GCC 12 warns falsely (-Wrestrict) on the latter.
std::string Cite(std::string_view texte) {
    std::string cite(1, '"');
    (cite += texte) += '"';
    return cite;
}

namespace {

std::string Ligne(const std::string& cle, const std::string& defaut, const std::string& remede) {
    return std::string(kPrefixePrefs) + "/" + cle + " " + defaut + ": " + remede;
}

}  // namespace

// Keeps the first line only; later ones just raise the count, since Note then words a line of its
// own.
void GroupeReparations::Ajoute(const char* cle, std::string ligne) {
    if (nombre_++ == 0) {
        premiereCle_ = cle;
        premiereLigne_ = std::move(ligne);
    }
}

// To be called once: the count is not reset and a single line is moved out. Three damaged entries
// give the first key "and 2 more entries of"; none gives no line.
void GroupeReparations::Note() {
    if (nombre_ == 1) NoteReparation(std::move(premiereLigne_));
    if (nombre_ < 2) return;
    const int autres = nombre_ - 1;
    NoteReparation(Ligne(premiereCle_,
                         "and " + std::to_string(autres) + (autres == 1 ? " more entry of " : " more entries of ") +
                             quoi_ + " are damaged",
                         "each takes the value of a missing entry"));
}

void Repare(const char* cle, const std::string& defaut, const std::string& remede, GroupeReparations* groupe) {
    std::string ligne = Ligne(cle, defaut, remede);
    if (groupe != nullptr)
        groupe->Ajoute(cle, std::move(ligne));
    else
        NoteReparation(std::move(ligne));
}

// ---------------------------------------------------------------------------------------------
// Reading one entry

void LitDrapeau(const char* cle, Drapeau& cible, Drapeau remplacement, GroupeReparations* groupe) {
    bool valeur = false;
    const Lecture lecture = Etat(LitBooleen(cle, &valeur));
    if (lecture == Lecture::Lue) {
        cible = valeur ? 1 : 0;
        return;
    }
    cible = remplacement;
    if (lecture == Lecture::AutreType) {
        Repare(cle, "is not a boolean", Nombre(remplacement) + " is used", groupe);
        // A new Ecrivain for each mend, so no earlier refusal can hold it back. If the store
        // refuses this write, the setting still has its value and the next launch notes the entry
        // again.
        Ecrivain().Booleen(cle, remplacement != 0, false);
    }
}

// Both bounds are accepted. `remplacement` is not checked against them, so it must lie within:
// otherwise the value written back would be found out of range at the next launch.
void LitEntierBorne(const char* cle, std::int32_t& cible, std::int32_t remplacement, std::int32_t minimum,
                    std::int32_t maximum) {
    std::int32_t valeur = 0;
    const Lecture lecture = Etat(LitEntier(cle, &valeur));
    if (lecture == Lecture::Lue) {
        if (valeur >= minimum && valeur <= maximum) {
            cible = valeur;
            return;
        }
        cible = remplacement;
        Repare(cle, "holds " + std::to_string(valeur) + ", out of range", Nombre(remplacement) + " is used");
        Ecrivain().Entier(cle, remplacement, false);
        return;
    }
    cible = remplacement;
    if (lecture == Lecture::AutreType) {
        Repare(cle, "is not an integer", Nombre(remplacement) + " is used");
        Ecrivain().Entier(cle, remplacement, false);
    }
}

// A stored double that a single-precision setting can hold.
bool ReelUtilisable(double valeur) { return std::isfinite(valeur) && std::fabs(valeur) <= FLT_MAX; }

void LitReel(const char* cle, float& cible, float remplacement, float minimum, float maximum,
             GroupeReparations* groupe) {
    double valeur = 0;
    const Lecture lecture = Etat(LitDouble(cle, &valeur));
    cible = remplacement;
    if (lecture == Lecture::Absente) return;
    // Stays empty while the value is sound. ReelUtilisable must be tested before the casts,
    // because converting a double beyond float's range is undefined. The bounds are compared in
    // float: a stored 0.1 is slightly below 0.1f as a double, yet equals that minimum once
    // converted.
    std::string defaut;
    if (lecture == Lecture::AutreType)
        defaut = "is not a real";
    else if (!ReelUtilisable(valeur))
        defaut = "holds " + Nombre(valeur) + ", not a finite number";
    else if (static_cast<float>(valeur) < minimum || static_cast<float>(valeur) > maximum)
        defaut = "holds " + Nombre(valeur) + ", out of range";
    if (defaut.empty()) {
        cible = static_cast<float>(valeur);
        return;
    }
    Repare(cle, defaut, Nombre(remplacement) + " is used", groupe);
    Ecrivain().Reel(cle, remplacement, false);
}

void LitCoordonnee(const char* cle, float& cible, float remplacement, GroupeReparations& groupe) {
    double valeur = 0;
    const Lecture lecture = Etat(LitDouble(cle, &valeur));
    // The test is on the shifted value, the one that is cast; a NaN or an infinity stays one after
    // the subtraction. A stored 7.5 gives 1.5.
    if (lecture == Lecture::Lue && ReelUtilisable(valeur - 6)) {
        cible = static_cast<float>(valeur - 6);
        return;
    }
    cible = remplacement;
    if (lecture == Lecture::Absente) return;
    Repare(cle, lecture == Lecture::Lue ? "holds " + Nombre(valeur) + ", not a finite number" : "is not a real",
           Nombre(remplacement) + " is used", &groupe);
    // Adds back the 6 that the next read takes off: a fallback of -2.5 is written as 3.5.
    Ecrivain().Reel(cle, static_cast<double>(remplacement) + 6, false);
}

void LitTexte(const char* cle, Texte& cible, std::string_view remplacement) {
    char tampon[kTailleLecture];
    // Keeps the view built below valid when the read fails without touching the buffer.
    tampon[0] = '\0';
    const Lecture lecture = Etat(LitChaine(cle, tampon, sizeof tampon));
    std::string_view texte(tampon);
    if (lecture != Lecture::Lue || !host::IsValidUtf8(texte)) {
        texte = remplacement;
        if (lecture != Lecture::Absente) {
            Repare(cle, lecture == Lecture::Lue ? "is not valid UTF-8" : "is not a string",
                   Cite(remplacement) + " is used");
            Ecrivain().Chaine(cle, std::string(texte).c_str(), false);
        }
    } else if (texte.empty()) {
        // An empty entry is not damage: it is neither noted nor rewritten.
        texte = remplacement;
    } else if (const std::string_view garde = host::Utf8FirstChars(texte, kLongueurTexteLu); TropDeMarques(garde)) {
        // A text the host can never lay out.
        texte = remplacement;
        Repare(cle, std::string("has ") + kRaisonTropDeMarques, Cite(remplacement) + " is used");
        Ecrivain().Chaine(cle, std::string(texte).c_str(), false);
    } else if (garde.size() < texte.size()) {
        // `garde` holds just the first 254 characters, so marks beyond the cut never cause a
        // refusal.
        texte = garde;
        const std::string limite = std::to_string(kLongueurTexteLu) + " characters";
        Repare(cle, "is longer than " + limite, "cut to " + limite);
        // The copy supplies the terminator: `texte` now ends inside the buffer, where a plain
        // pointer would run on into the part cut off.
        Ecrivain().Chaine(cle, std::string(texte).c_str(), false);
    }
    cible.Assigne(texte);
}
