// Reading one stored setting from the host's store under the settings' prefix: a missing entry
// takes the setting's fallback silently (the store's normal case); a damaged one (another kind,
// out of range, not finite, not UTF-8, too long) takes it too, is noted, one line a value
// (NoteReparation), and what it takes is written back under its key with the setting's kind
// (unchecked), so that the next launch reads a sound entry and notes nothing.
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/HostTypes.h"
#include "settings/Reglages.h"
#include "settings/Texte.h"

// Texts and names are read through a buffer of one character more than the longest kept (a font
// name), each of the longest UTF-8 form, so that a longer one is seen: the host cuts what it
// gives on a character boundary.
inline constexpr std::size_t kTailleLecture = (kCaracteresNom + 1) * kOctetsParCaractere + 1;

// What reading an entry found.
enum class Lecture { Lue, Absente, AutreType };

// The entry under `cle`, through the store; kSuiteNotFoundErr without one.
host::ErrCode LitBooleen(const char* cle, bool* valeur);
host::ErrCode LitEntier(const char* cle, std::int32_t* valeur);
host::ErrCode LitDouble(const char* cle, double* valeur);
host::ErrCode LitChaine(const char* cle, char* valeur, std::size_t taille);

// What a store's answer means: read, missing (or no store), or of another kind.
Lecture Etat(host::ErrCode erreur);

// A number as a note shows it ("%g"); a text between double quotes.
std::string Nombre(double valeur);
std::string Cite(std::string_view texte);

// The mends of one value stored in several entries (a colour, a customised outline's tables),
// noted as one line by Note(): the entry's own line when one entry was damaged, else
// "<prefix>/<first key> and <n> more entries of <quoi> are damaged: ...". `quoi` must outlive it.
class GroupeReparations {
public:
    explicit GroupeReparations(const char* quoi) : quoi_(quoi) {}

    void Ajoute(const char* cle, std::string ligne);
    void Note();

private:
    const char* quoi_;
    int nombre_ = 0;
    std::string premiereCle_, premiereLigne_;
};

// Notes "<prefix>/<key> <defaut>: <remede>" (what was wrong, what the setting holds now) at
// once or, with `groupe`, as part of its value.
void Repare(const char* cle, const std::string& defaut, const std::string& remede, GroupeReparations* groupe = nullptr);

// Each reads the entry under `cle` into `cible`; `remplacement` is what it takes when the entry
// is missing (silent) or damaged (noted and written back): the reading's own fallback where it
// has one, else the factory value.
void LitDrapeau(const char* cle, Drapeau& cible, Drapeau remplacement, GroupeReparations* groupe = nullptr);
void LitEntierBorne(const char* cle, std::int32_t& cible, std::int32_t remplacement, std::int32_t minimum,
                    std::int32_t maximum);
void LitReel(const char* cle, float& cible, float remplacement, float minimum = -FLT_MAX, float maximum = FLT_MAX,
             GroupeReparations* groupe = nullptr);
// An outline coordinate, stored as the coordinate plus 6.
void LitCoordonnee(const char* cle, float& cible, float remplacement, GroupeReparations& groupe);
// A text, cut to its first kLongueurTexteLu characters (noted, the cut text written back). A
// missing or empty entry takes `remplacement`, as does one of another kind, not valid UTF-8 or
// that the host can never lay out (TropDeMarques) (noted and written back).
void LitTexte(const char* cle, Texte& cible, std::string_view remplacement);
