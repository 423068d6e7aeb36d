// Writing settings to the preference store in order, under the prefix "QEVEtiquette": a refused
// checked write stops every later write; an unchecked write never does.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"
#include "settings/EcritLitPrefs.h"
#include "suites/SuitesHote.h"

class Ecrivain {
public:
    // Each writes the entry unless the sequence has stopped (or the host has no preference
    // suite); with `verifie`, a refusal stops the sequence and becomes Erreur().
    void Booleen(const char* cle, bool valeur, bool verifie = true) {
        if (!Arrete()) Resultat(hote.Preference->PutBooleanPreference(kPrefixePrefs, cle, valeur), verifie);
    }
    void Entier(const char* cle, std::int32_t valeur, bool verifie = true) {
        if (!Arrete()) Resultat(hote.Preference->PutIntegerPreference(kPrefixePrefs, cle, valeur), verifie);
    }
    void Reel(const char* cle, double valeur, bool verifie = true) {
        if (!Arrete()) Resultat(hote.Preference->PutRealPreference(kPrefixePrefs, cle, valeur), verifie);
    }
    // A null text is written empty.
    void Chaine(const char* cle, const char* valeur, bool verifie = true) {
        if (!Arrete())
            Resultat(hote.Preference->PutStringPreference(kPrefixePrefs, cle, valeur ? valeur : ""), verifie);
    }

    // True once a checked write was refused, or when there is no store to write to.
    bool Arrete() const { return erreur_ != host::kNoErr || hote.Preference == nullptr; }
    // The code of the refused checked write; kNoErr while none was.
    host::ErrCode Erreur() const { return erreur_; }

private:
    void Resultat(host::ErrCode erreur, bool verifie) {
        if (verifie && erreur != host::kNoErr) erreur_ = erreur;
    }
    host::ErrCode erreur_ = host::kNoErr;
};
