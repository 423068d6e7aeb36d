/*
 * Moves the preferences between the settings and the provisional copies that the dialog edits.
 * RemplitPrefsProv loads the copies, PrefsProvParDefaut replaces most of them with default values,
 * and ValidePrefsProv commits them by running a table of steps in order. Each step sets one value
 * in reglages and then writes its entry through a shared Ecrivain, whose error state decides
 * whether the next step runs.
 */
#include "settings/ProvisoiresPrefs.h"

#include "settings/ClesPrefs.h"
#include "settings/Ecrivain.h"
#include "settings/Reglages.h"

namespace {

// "By default" gives square corners, not the factory's rounded ones.
constexpr float kRayonParDefaut = 0;
// Serves both the horizontal and the vertical gap between text and label.
constexpr float kDecalageParDefaut = 0;

// One value committed, then written.
using Etape = void (*)(Reglages&, Ecrivain&);

// A fixed text: its default takes a copy of the provisional one unless that one is null.
void ValideTexte(const Texte& prov, Texte& defaut) {
    // Only null is passed over: a provisional text that is empty but not null does replace the
    // default.
    if (!prov.EstNul()) defaut = prov;
}

// The writes whose refusal does not stop the sequence.
constexpr bool kNonVerifiee = false;

// The order here is the order of commits and writes, so moving a step changes what is already done
// when a write is refused. The lambdas capture nothing, which lets them be held as plain function
// pointers; whatever they need comes through the two parameters.
constexpr Etape kEtapes[] = {
    [](Reglages& r, Ecrivain& e) {
        r.EpaisseurDefaut = r.EpaisseurProv;
        e.Reel(cle::Epaisseur, r.EpaisseurDefaut);
    },
    [](Reglages& r, Ecrivain& e) {
        r.ZoomDefaut = r.ZoomProv;
        e.Reel(cle::Zoom, r.ZoomDefaut);
    },
    [](Reglages& r, Ecrivain& e) {
        r.FlechesOuPointsDefaut = r.FlechesOuPointsProv;
        e.Booleen(cle::FouP, r.FlechesOuPointsDefaut != 0);
    },
    [](Reglages& r, Ecrivain& e) {
        r.NumeroFlecheDefaut = r.NumeroFlecheProv;
        e.Entier(cle::RadioFleche, r.NumeroFlecheDefaut);
    },
    [](Reglages& r, Ecrivain& e) {
        r.NumeroEtiqDefaut = r.NumeroEtiqProv;
        e.Entier(cle::Etiquette, r.NumeroEtiqDefaut);
    },
    [](Reglages& r, Ecrivain& e) {
        r.LongueurAttacheDefaut = r.LongueurAttacheProv;
        e.Reel(cle::Attache, r.LongueurAttacheDefaut);
    },
    [](Reglages& r, Ecrivain& e) {
        r.RadiusDefaut = r.RadiusProv;
        e.Reel(cle::RayonArrondi, r.RadiusDefaut);
    },
    [](Reglages& r, Ecrivain& e) {
        r.DecalageHorizTexteEtiquetteDefaut = r.DecalageHorizTexteEtiquetteProv;
        e.Reel(cle::DecalageHoriz, r.DecalageHorizTexteEtiquetteDefaut);
    },
    [](Reglages& r, Ecrivain& e) {
        r.DecalageVertiTexteEtiquetteDefaut = r.DecalageVertiTexteEtiquetteProv;
        e.Reel(cle::DecalageVerti, r.DecalageVertiTexteEtiquetteDefaut);
    },
    [](Reglages& r, Ecrivain& e) {
        // The write below takes the default, not the provisional text. When the provisional one is
        // null, the entry is therefore written again with the text already in force.
        ValideTexte(r.PtrTexteAvantProv, r.PtrTexteAvantDefaut);
        e.Chaine(cle::TexteAvant, r.PtrTexteAvantDefaut.Chaine(), kNonVerifiee);
    },
    [](Reglages& r, Ecrivain& e) {
        ValideTexte(r.PtrTexteApresProv, r.PtrTexteApresDefaut);
        e.Chaine(cle::TexteApres, r.PtrTexteApresDefaut.Chaine(), kNonVerifiee);
    },
    [](Reglages& r, Ecrivain& e) {
        CopieNom(r.NomPoliceDefaut, r.NomPoliceProv);
        e.Chaine(cle::Police, r.NomPoliceDefaut, kNonVerifiee);
    },
    [](Reglages& r, Ecrivain& e) {
        r.NumeroPoliceDefaut = r.NumeroPoliceProv;
        e.Entier(cle::NumPolice, r.NumeroPoliceDefaut, kNonVerifiee);
    },
    [](Reglages& r, Ecrivain& e) {
        r.CorpsDefaut = r.CorpsProv;
        e.Reel(cle::Corps, r.CorpsDefaut);
    },
    [](Reglages& r, Ecrivain& e) {
        // This setting has no separate default copy, so the commit changes the value in use at
        // once. The same holds for OutilsGroupe.
        r.DistanceMagnetisme = r.DistanceMagnetismeProv;
        e.Entier(cle::Magnetisme, r.DistanceMagnetisme);
    },
    [](Reglages& r, Ecrivain& e) {
        r.SonDefaut = r.SonProv;
        e.Booleen(cle::Son, r.SonDefaut != 0, kNonVerifiee);
    },
    [](Reglages& r, Ecrivain& e) {
        r.OutilsGroupe = r.OutilsGroupeProv;
        e.Booleen(cle::OutilsGroupe, r.OutilsGroupe != 0);
    },
    [](Reglages& r, Ecrivain& e) {
        r.CalqueSepareDefaut = r.CalqueSepareProv;
        e.Booleen(cle::Calque, r.CalqueSepareDefaut != 0, kNonVerifiee);
    },
};

}  // namespace

void RemplitPrefsProv() {
    // The sources are the default copies, not the current values of the label being worked on, so
    // the dialog shows what the store keeps. OutilsGroupe and DistanceMagnetisme have a single
    // copy and are read directly.
    Reglages& r = reglages;
    r.EpaisseurProv = r.EpaisseurDefaut;
    r.ZoomProv = r.ZoomDefaut;
    r.FlechesOuPointsProv = r.FlechesOuPointsDefaut;
    r.NumeroFlecheProv = r.NumeroFlecheDefaut;
    r.NumeroEtiqProv = r.NumeroEtiqDefaut;
    r.LongueurAttacheProv = r.LongueurAttacheDefaut;
    r.RadiusProv = r.RadiusDefaut;
    r.DecalageHorizTexteEtiquetteProv = r.DecalageHorizTexteEtiquetteDefaut;
    r.DecalageVertiTexteEtiquetteProv = r.DecalageVertiTexteEtiquetteDefaut;
    r.PtrTexteAvantProv = r.PtrTexteAvantDefaut;
    r.PtrTexteApresProv = r.PtrTexteApresDefaut;
    CopieNom(r.NomPoliceProv, r.NomPoliceDefaut);
    r.CorpsProv = r.CorpsDefaut;
    r.SonProv = r.SonDefaut;
    r.CalqueSepareProv = r.CalqueSepareDefaut;
    r.OutilsGroupeProv = r.OutilsGroupe;
    r.DistanceMagnetismeProv = r.DistanceMagnetisme;
}

// Touches provisional values only: no setting changes and nothing is written until ValidePrefsProv
// runs. NomPoliceProv and NumeroPoliceProv are left out, which is how the chosen font survives.
void PrefsProvParDefaut() {
    Reglages& r = reglages;
    r.EpaisseurProv = usine::Epaisseur;
    r.ZoomProv = usine::Zoom;
    r.FlechesOuPointsProv = 1;
    r.NumeroFlecheProv = 0;
    r.NumeroEtiqProv = usine::NumeroEtiq;
    r.LongueurAttacheProv = usine::LongueurAttache;
    r.RadiusProv = kRayonParDefaut;
    r.DecalageHorizTexteEtiquetteProv = kDecalageParDefaut;
    r.DecalageVertiTexteEtiquetteProv = kDecalageParDefaut;
    // Assigned rather than freed: ValideTexte skips a null text, so freeing these two would leave
    // the old defaults standing after OK.
    r.PtrTexteAvantProv.Assigne("");
    r.PtrTexteApresProv.Assigne("");
    r.CorpsProv = usine::Corps;
    r.DistanceMagnetismeProv = usine::DistanceMagnetisme;
    r.SonProv = 0;
    r.OutilsGroupeProv = 0;
    r.CalqueSepareProv = 0;
}

host::ErrCode ValidePrefsProv() {
    Reglages& r = reglages;
    Ecrivain ecrivain;
    for (const Etape etape : kEtapes) {
        // Tested before each step, so the step whose write was refused has already changed its
        // setting in memory, and nothing is rolled back. If "Attache", the sixth, is refused, the
        // first six values are committed and the twelve after it keep their old settings.
        if (ecrivain.Erreur() != host::kNoErr) break;
        etape(r, ecrivain);
    }
    return ecrivain.Erreur();
}
