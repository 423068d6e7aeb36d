/*
 * Moves the colours dialog's settings between the current values and the provisional ones that the
 * dialog edits. Opening copies current to provisional, Default overwrites the provisional side,
 * and OK copies back, stores the result and refreshes what is drawn from it. The three colours go
 * through CouranteDe and ProvDe, which give access to either side in the same form, so one Copie
 * serves both directions. Only the levels of the model reported by DocumentCMJN are touched.
 */
#include "colours/ValidationCouleurs.h"

#include "colours/Couleurs.h"
#include "colours/EtatDialogueCouleurs.h"
#include "label/RezedudeviTraces.h"
#include "settings/ClesPrefs.h"
#include "settings/Ecrivain.h"
#include "settings/PositionDialogue.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

namespace {

constexpr int kCanauxRVB = 3, kCanauxCMJN = 4;

constexpr float kAngleDefaut = 17, kMargeDefaut = 8;
constexpr float kCMJNContourDefaut[kCanauxCMJN] = {43, 95, 0, 0};
constexpr float kCMJNFondDefaut[kCanauxCMJN] = {0, 18, 10, 1};
constexpr float kRVBContourDefaut[kCanauxRVB] = {140, 80, 255};
constexpr float kRVBFondDefaut[kCanauxRVB] = {245, 215, 240};

constexpr CouleurEditee kTroisCouleurs[] = {CouleurEditee::Contour, CouleurEditee::Fond, CouleurEditee::Texte};
// Runs parallel to kTroisCouleurs: ValideCouleursProv uses one index for both, so a change of
// order in one must be made in the other or colours would be stored under the wrong keys.
constexpr const cle::CouleurCles* kCles[] = {&cle::CouleurContour, &cle::CouleurFond, &cle::CouleurTexte};

// `vers` takes `de`'s values of the document's model.
void Copie(const ReglagesCouleur& de, const ReglagesCouleur& vers, bool cmjn) {
    // ReglagesCouleur holds pointers, so writing through the const `vers` changes the settings
    // themselves.
    if (cmjn) {
        for (int i = 0; i < kCanauxCMJN; ++i) *vers.cmjn[i] = *de.cmjn[i];
        return;
    }
    *vers.rvb = *de.rvb;
    // All three levels are copied even for a gray, whose value is in level 0, so the flag and its
    // levels stay together.
    for (int j = 0; j < kCanauxRVB; ++j) *vers.rvbNiveaux[j] = *de.rvbNiveaux[j];
}

// The array reference fixes the length: a table of three RGB levels does not compile here.
void FixeCMJN(const ReglagesCouleur& c, const float (&valeurs)[kCanauxCMJN]) {
    for (int i = 0; i < kCanauxCMJN; ++i) *c.cmjn[i] = valeurs[i];
}

// The flag is raised along with the levels, since a colour left in gray would use the first of
// them alone.
void FixeRVB(const ReglagesCouleur& c, const float (&valeurs)[kCanauxRVB]) {
    *c.rvb = 1;
    for (int j = 0; j < kCanauxRVB; ++j) *c.rvbNiveaux[j] = valeurs[j];
}

void Ecrit(Ecrivain& e, const cle::CouleurCles& cles, const ReglagesCouleur& c, bool cmjn) {
    if (cmjn) {
        for (int i = 0; i < kCanauxCMJN; ++i) e.Reel(cles.niveauxCMJN[i], *c.cmjn[i], false);
        return;
    }
    e.Booleen(cles.rvb, *c.rvb != 0, false);
    for (int j = 0; j < kCanauxRVB; ++j) e.Reel(cles.niveauxRVB[j], *c.rvbNiveaux[j], false);
}

// A missing or hidden window, or a failed visibility query, means no redraw; nothing is reported.
void Redessine(host::DialogHandle dialog) {
    if (dialog == nullptr || hote.Dialog == nullptr) return;
    bool visible = false;
    if (hote.Dialog->IsVisible(dialog, &visible) == host::kNoErr && visible) hote.Dialog->Invalidate(dialog);
}

}  // namespace

void RemplitCouleursProv() {
    const bool cmjn = DocumentCMJN();
    for (CouleurEditee c : kTroisCouleurs) Copie(CouranteDe(c), ProvDe(c), cmjn);
}

// Each setting copied here is copied back in ValideCouleursProv and given a value in
// CouleursProvParDefaut; a new control needs its line in all three.
void RemplitReglagesProv() {
    Reglages& r = reglages;
    r.AvecFondProv = r.AvecFond;
    r.CadenasCouleurProv = r.CadenasCouleur;
    r.AnglePointe1Prov = r.AnglePointe1;
    r.AnglePointe2Prov = r.AnglePointe2;
    // Taken from the stored default and not from FlagFlecheCreuse, which OK updates only in one
    // case.
    r.FlagFlecheCreuseProv = r.FlagFlecheCreuseDefaut;
    r.MargeHorizProv = r.MargeHorizDefaut;
    r.MargeVertiProv = r.MargeVertiDefaut;
}

void CouleursProvParDefaut() {
    Reglages& r = reglages;
    r.AnglePointe1Prov = kAngleDefaut;
    r.AnglePointe2Prov = kAngleDefaut;
    r.FlagFlecheCreuseProv = 1;
    r.MargeHorizProv = kMargeDefaut;
    r.MargeVertiProv = kMargeDefaut;
    ChoisitEditee(CouleurEditee::Contour);
    // The padlock ties the text to the lines, which is why the text below receives the lines'
    // default table in both models.
    r.CadenasCouleurProv = 1;
    r.AvecFondProv = 1;
    if (DocumentCMJN()) {
        FixeCMJN(ProvDe(CouleurEditee::Contour), kCMJNContourDefaut);
        FixeCMJN(ProvDe(CouleurEditee::Fond), kCMJNFondDefaut);
        FixeCMJN(ProvDe(CouleurEditee::Texte), kCMJNContourDefaut);
    } else {
        FixeRVB(ProvDe(CouleurEditee::Contour), kRVBContourDefaut);
        FixeRVB(ProvDe(CouleurEditee::Fond), kRVBFondDefaut);
        FixeRVB(ProvDe(CouleurEditee::Texte), kRVBContourDefaut);
    }
}

// The order matters: the settings are committed first, then written from the committed values, and
// the redraws come last so that they see the new state.
void ValideCouleursProv(host::DialogHandle dialog) {
    Reglages& r = reglages;
    r.AnglePointe1 = r.AnglePointe1Prov;
    r.AnglePointe2 = r.AnglePointe2Prov;
    r.FlagFlecheCreuseDefaut = r.FlagFlecheCreuseProv;
    r.MargeHorizDefaut = r.MargeHorizProv;
    r.MargeVertiDefaut = r.MargeVertiProv;
    r.CadenasCouleur = r.CadenasCouleurProv;
    r.AvecFond = r.AvecFondProv;
    // Derived, not edited: margins of 8 and 8 give 1, 8 and 5 give 0. It is separate from the
    // colour padlock.
    r.CadenasDefaut = r.MargeHorizDefaut == r.MargeVertiDefaut ? 1 : 0;

    Ecrivain e;
    e.Reel(cle::AnglePointe1, r.AnglePointe1, false);
    e.Reel(cle::AnglePointe2, r.AnglePointe2, false);
    e.Booleen(cle::FlecheCreuse, r.FlagFlecheCreuseDefaut != 0, false);
    e.Reel(cle::MargeHorizTexte, r.MargeHorizDefaut, false);
    e.Reel(cle::MargeVertiTexte, r.MargeVertiDefaut, false);
    e.Booleen(cle::CadenasTexte, r.CadenasCouleur != 0, false);
    e.Booleen(cle::Fond, r.AvecFond != 0, false);

    const bool cmjn = DocumentCMJN();
    for (std::size_t k = 0; k < std::size(kTroisCouleurs); ++k) {
        const ReglagesCouleur courante = CouranteDe(kTroisCouleurs[k]);
        // Comes before Ecrit, which reads the current side and would otherwise store the old
        // colour.
        Copie(ProvDe(kTroisCouleurs[k]), courante, cmjn);
        Ecrit(e, *kCles[k], courante, cmjn);
    }
    MiseAJourStyles();
    // The store has already been written, so it keeps the text colour as edited while the current
    // text takes the lines' levels. In RGB or gray the text's own flag decides: three levels for
    // RGB, the first alone for gray.
    if (r.CadenasCouleur) {
        const ReglagesCouleur lignes = ProvDe(CouleurEditee::Contour);
        const ReglagesCouleur texte = CouranteDe(CouleurEditee::Texte);
        if (cmjn) {
            for (int i = 0; i < kCanauxCMJN; ++i) *texte.cmjn[i] = *lignes.cmjn[i];
        } else if (*texte.rvb) {
            for (int j = 0; j < kCanauxRVB; ++j) *texte.rvbNiveaux[j] = *lignes.rvbNiveaux[j];
        } else {
            *texte.rvbNiveaux[0] = *lignes.rvbNiveaux[0];
        }
    }

    Redessine(r.PaletteFlo);
    if (r.DialPrefsAffiche && r.DialoguePrefs != nullptr && hote.Dialog != nullptr)
        hote.Dialog->Invalidate(r.DialoguePrefs);
    // The new default reaches the arrowhead in use only under this condition; otherwise
    // FlagFlecheCreuse keeps its value.
    if (r.FlechesOuPoints && r.NumeroFleche == 2) r.FlagFlecheCreuse = r.FlagFlecheCreuseDefaut;
    RetientPosition(dialog, r.PosDialCouleurs);
    RetraceEtiquette(true);
}
