/*
 * Records which of three colours is being edited and maps that choice to fields of `reglages` and
 * to a screen colour. ChoisitEditee sets the flags, Editee reads them back, and ProvDe turns the
 * answer into pointers, so the same item code can serve lines, background and text. Screen colours
 * depend on the document's mode in `couleurs`.
 */
#include "colours/EtatDialogueCouleurs.h"

DialogueCouleursEtat dialcouleurs;

void RemetDialogueCouleurs() { dialcouleurs = DialogueCouleursEtat{}; }

CouleurEditee Editee() {
    // The background is tested first and the lines are the fallback, so a freshly reset state,
    // with all flags at 0, still gives a usable answer.
    if (dialcouleurs.FlagCouleurFond) return CouleurEditee::Fond;
    if (dialcouleurs.FlagCouleurTexte) return CouleurEditee::Texte;
    return CouleurEditee::Contour;
}

void ChoisitEditee(CouleurEditee couleur) {
    dialcouleurs.FlagCouleurContour = couleur == CouleurEditee::Contour ? 1 : 0;
    dialcouleurs.FlagCouleurFond = couleur == CouleurEditee::Fond ? 1 : 0;
    dialcouleurs.FlagCouleurTexte = couleur == CouleurEditee::Texte ? 1 : 0;
}

ReglagesCouleur ProvDe(CouleurEditee couleur) {
    Reglages& r = reglages;
    switch (couleur) {
        case CouleurEditee::Fond:
            // The order follows ReglagesCouleur and doubles as the row order of the items: index 1
            // is green or magenta. Swapping two entries would silently edit the wrong channel.
            return {&r.RVBProvFond,
                    {&r.RougeGrisProvFond, &r.VertProvFond, &r.BleuProvFond},
                    {&r.CyanFondProv, &r.MagentaFondProv, &r.JauneFondProv, &r.NoirCMJNFondProv}};
        case CouleurEditee::Texte:
            return {&r.RVBTexteProv,
                    {&r.RougeGrisTexteProv, &r.VertTexteProv, &r.BleuTexteProv},
                    {&r.CyanTexteProv, &r.MagentaTexteProv, &r.JauneTexteProv, &r.NoirTexteCMJNProv}};
        case CouleurEditee::Contour:
            break;
    }
    return {&r.RVBProvContour,
            {&r.RougeGrisProvContour, &r.VertProvContour, &r.BleuProvContour},
            {&r.CyanContourProv, &r.MagentaContourProv, &r.JauneContourProv, &r.NoirCMJNContourProv}};
}

// Keep each array in the same order as in ProvDe, so that an index means the same channel in both
// records.
ReglagesCouleur CouranteDe(CouleurEditee couleur) {
    Reglages& r = reglages;
    switch (couleur) {
        case CouleurEditee::Fond:
            return {&r.RVBFond,
                    {&r.RougeGrisFond, &r.VertFond, &r.BleuFond},
                    {&r.CyanFond, &r.MagentaFond, &r.JauneFond, &r.NoirCMJNFond}};
        case CouleurEditee::Texte:
            return {&r.RVBTexte,
                    {&r.RougeGrisTexte, &r.VertTexte, &r.BleuTexte},
                    {&r.CyanTexte, &r.MagentaTexte, &r.JauneTexte, &r.NoirTexteCMJN}};
        case CouleurEditee::Contour:
            break;
    }
    return {&r.RVBContour,
            {&r.RougeGrisContour, &r.VertContour, &r.BleuContour},
            {&r.CyanContour, &r.MagentaContour, &r.JauneContour, &r.NoirCMJNContour}};
}

bool DocumentCMJN() { return couleurs.ModeCouleurDoc == kModeCMJN; }

host::RGBColour16 EcranContourProv() { return CouleurEcran(CouleurContourProv(), couleurs.ModeCouleurDoc); }
host::RGBColour16 EcranFondProv() { return CouleurEcran(CouleurFondProv(), couleurs.ModeCouleurDoc); }
host::RGBColour16 EcranTexteProv() { return CouleurEcran(CouleurDuTexteProv(), couleurs.ModeCouleurDoc); }

// Follows the current edit choice at each call, so nothing needs updating when another colour is
// selected.
host::RGBColour16 EcranEditeeProv() {
    switch (Editee()) {
        case CouleurEditee::Fond:
            return EcranFondProv();
        case CouleurEditee::Texte:
            return EcranTexteProv();
        case CouleurEditee::Contour:
            break;
    }
    return EcranContourProv();
}
