#include "panel/Controles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>

#include "colours/Couleurs.h"
#include "colours/DialogueCouleurs.h"
#include "editors/DialogueEditeurArrondi.h"
#include "editors/DialogueEditeurFleches.h"
#include "label/Etiquette.h"
#include "label/Formes.h"
#include "label/Groupes.h"
#include "label/Placement.h"
#include "label/RezedudeviTexte.h"
#include "label/RezedudeviTraces.h"
#include "label/Utilitaires.h"
#include "panel/Affichage.h"
#include "panel/Items.h"
#include "settings/ModifTexteLibre.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"
#include "tool/EtatOutil.h"

using host::ErrCode;
using host::kNoErr;
using host::RealPoint;

namespace {

// Angles in degrees: a whole turn, half a turn, the buttons' steps.
constexpr float kTour = 360;
constexpr float kDemiTour = 180;
constexpr float kPasAngle = 1;
constexpr float kPasAngleShift = 10;
// The arrowhead's direction on horizontal and vertical poles.
constexpr float kVersDroite = 0;
constexpr float kVersGauche = 180;
constexpr float kVersHaut = 90;
constexpr float kVersBas = -90;

// The entries of the text kind list (item 37) and of the preferred free texts menu (item 47).
constexpr std::int32_t kEntreeAutomatique = 0;
constexpr std::int32_t kEntreeTexteLibre = 1;
constexpr std::int32_t kDernierTexteLibre = kTextesLibres - 1;  // positions 0 to 9: the texts
constexpr std::int32_t kPositionModifier = kTextesLibres + 1;   // "Modify…", after the separator
// An entry's text is read through this many bytes.
constexpr std::size_t kTailleTexteEntree = 1024;
// A font's name is read through this many bytes.
constexpr std::size_t kTailleNomPolice = 1024;

// The increment in automatic mode.
constexpr float kIncrementMin = 1;

// Tooltips.
constexpr const char* kBulleTexteAuto = "Label with number or letters automatic text.";
constexpr const char* kBulleTexteLibre = "Free Text";

// --- Notifications and trackers --------------------------------------------------------------

bool EstDeType(host::DialogNotifier notifier, const char* type) {
    return hote.DialogNotifier != nullptr && hote.DialogNotifier->IsNotifierType(notifier, type);
}

// A committed change: the item's default notification has run.
bool ChangementUtilisateur(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!EstDeType(notifier, host::kUserChangedNotifier)) return false;
    hote.Item->DefaultNotify(item, notifier);
    return true;
}

// A text change in progress or a selection change: the item's default notification has run.
bool ChangementTexte(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!EstDeType(notifier, host::kIntermediateChangedNotifier) &&
        !EstDeType(notifier, host::kTextSelectionChangeNotifier))
        return false;
    hote.Item->DefaultNotify(item, notifier);
    return true;
}

// Any of the three notifications the panel's items receive.
bool ToutChangement(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!EstDeType(notifier, host::kUserChangedNotifier) && !EstDeType(notifier, host::kIntermediateChangedNotifier) &&
        !EstDeType(notifier, host::kTextSelectionChangeNotifier))
        return false;
    hote.Item->DefaultNotify(item, notifier);
    return true;
}

float ValeurReelle(host::ItemHandle item) {
    float valeur = 0;
    hote.Item->GetFloatValue(item, &valeur);
    return valeur;
}

std::int32_t ValeurEntiere(host::ItemHandle item) {
    std::int32_t valeur = 0;
    hote.Item->GetIntValue(item, &valeur);
    return valeur;
}

std::int32_t NumeroItem(host::ItemHandle item) {
    std::int32_t numero = 0;
    hote.Item->GetID(item, &numero);
    return numero;
}

// The selected entry of the item's list; null when there is none.
host::EntryHandle EntreeChoisie(host::ItemHandle item) {
    host::ListHandle liste = nullptr;
    host::EntryHandle entree = nullptr;
    if (hote.Item->GetList(item, &liste) != kNoErr || hote.List->GetActiveEntry(liste, &entree) != kNoErr)
        return nullptr;
    return entree;
}

// A text setting replaced by a copy of `texte`; a beep when its buffer cannot be had (the setting
// is then left without text).
void RemplaceTexte(Texte& reglage, std::string_view texte) {
    if (!reglage.Assigne(texte)) hote.BasicServices->Beep();
}

// A text setting replaced by the item's whole text, read through a buffer of its length plus one.
void RemplaceParTexteItem(Texte& reglage, host::ItemHandle item) {
    std::int32_t longueur = 0;
    if (hote.Item->GetTextLength(item, &longueur) != kNoErr || longueur < 0) longueur = 0;
    const auto taille = static_cast<std::size_t>(longueur) + 1;
    std::unique_ptr<char[]> tampon(new (std::nothrow) char[taille]);
    if (!tampon) {
        reglage.Libere();
        hote.BasicServices->Beep();
        return;
    }
    tampon[0] = '\0';
    hote.Item->GetText(item, tampon.get(), taille);
    RemplaceTexte(reglage, tampon.get());
}

// The tracker reports a press with every modifier of `masque` held (0: any press).
bool Appui(host::Tracker tracker, std::uint32_t masque) {
    host::TrackAction action = host::kTrackNoAction;
    if (hote.Tracker->GetAction(tracker, &action) != kNoErr || action != host::kTrackButtonPressedAction) return false;
    return masque == 0 || hote.Tracker->TestModifiers(tracker, masque);
}

bool SuiteParDefaut(host::ItemHandle item, host::Tracker tracker) {
    bool fini = false;
    hote.Item->DefaultTrack(item, tracker, &fini);
    return fini;
}

// --- Redraws ---------------------------------------------------------------------------------

int NombreFleches() { return std::clamp<int>(etiquette.NombrePointesMultiples, 0, kMaxFleches); }

ErrCode RetraceFleche0(bool avecTexte) { return TraceFleche(0, etiquette.Clic[0], etiquette.AngleHampe[0], avecTexte); }

void RedessineItems(std::int32_t premier, std::int32_t dernier) {
    for (std::int32_t numero = premier; numero <= dernier; ++numero) RedessineItem(numero);
}

// The direction from `de` to `vers` in degrees, in [0, 360).
float AngleVers(RealPoint de, RealPoint vers) {
    float a = std::atan2(vers.y - de.y, vers.x - de.x) / kPi * kDemiTour;
    if (a < 0) a += kTour;
    return a < kTour ? a : 0;
}

// Arrow k's pole aimed at the end of pole 0.
void SuitAngle(int k) { etiquette.AngleHampe[k] = AngleVers(etiquette.Clic[k], etiquette.FinHampe); }

// The arrowhead's direction of arrow k for the pole mode.
float DirectionPointe(int k) {
    const RealPoint clic = etiquette.Clic[k];
    const RealPoint curseur = etiquette.PosCurseur;
    switch (reglages.TypeHampes) {
        case kHampesHorizontales:
            return curseur.x > clic.x ? kVersDroite : kVersGauche;
        case kHampesVerticales:
            return curseur.y > clic.y ? kVersHaut : kVersBas;
        default:
            return etiquette.AngleHampe[k];
    }
}

// x wrapped into [0, 360).
float Enroule(float x) {
    const float y = x - std::floor(x / kTour) * kTour;
    return y >= 0 && y < kTour ? y : 0;
}

// The angle buttons: AngleHampe[0] moved by `sens` (+1 or -1) steps, Shift to the tens.
void ChangeAngle(float sens, bool shift) {
    const float x = etiquette.AngleHampe[0];
    const float nouvel =
        shift ? std::floor(x / kPasAngleShift) * kPasAngleShift + sens * kPasAngleShift : x + sens * kPasAngle;
    etiquette.AngleHampe[0] = Enroule(nouvel);
    MontreReel(item::AngleHampe, etiquette.AngleHampe[0]);
    RedessineItem(item::LectureAngle);
    const int n = NombreFleches();
    for (int k = 0; k < n; ++k) {
        if (k > 0) SuitAngle(k);
        TraceFleche(static_cast<std::int8_t>(k), etiquette.Clic[k], etiquette.AngleHampe[k], false);
    }
}

// A margin slider: `marge` takes the value; under the padlock the other margin, its slider and
// its readout follow.
void ChangeMarge(host::ItemHandle item, float& marge, float& autre, std::int32_t sliderAutre, std::int32_t lecture,
                 std::int32_t lectureAutre) {
    marge = ValeurReelle(item);
    if (reglages.Cadenas) {
        autre = marge;
        MontreReel(sliderAutre, autre);
        RedessineItem(lectureAutre);
    }
    RedessineItem(lecture);
    RetraceFleche0(false);
}

// A Command-click on a text gap's icon: the gap back to 0 in its setting and field.
void RemetDecalage(float& decalage, std::int32_t champ) {
    decalage = 0;
    MontreReel(champ, decalage);
    TraceTexte(false);
}

void ActiveEtMontre(std::int32_t numero, bool oui) {
    ActiveItem(numero, oui);
    MontreItem(numero, oui);
}

// The fixed-text zones: one field opened for editing, the other closed.
void OuvreTexteFixe(std::int32_t zone, std::int32_t autreZone, std::int32_t champ, std::int32_t autreChamp) {
    ActiveEtMontre(zone, false);
    ActiveEtMontre(autreZone, true);
    ActiveEtMontre(champ, true);
    FocusItem(champ);
    ActiveEtMontre(autreChamp, false);
}

// The keyboard focus of each focus zone.
struct Focus {
    std::int32_t zone;
    std::int32_t champ;
};
constexpr Focus kFocus[] = {
    {item::FocusEpaisseur, item::Epaisseur},
    {item::FocusZoom, item::Zoom},
    {item::FocusCorps, item::Corps},
    {item::FocusAttache, item::Attache},
    {item::FocusLongueurHampe, item::LongueurHampe},
    {item::FocusDecalageVerti, item::DecalageVerti},
    {item::FocusDecalageHoriz, item::DecalageHoriz},
    {item::FocusTexteAuto, item::TexteAuto},
    {item::FocusIncrement, item::Increment},
};

}  // namespace

// --- The arrowheads --------------------------------------------------------------------------

ErrCode RecreerPointes() {
    if (ErrCode e = RecreeGroupePointes()) return e;
    const int n = NombreFleches();
    for (int k = 0; k < n; ++k) {
        // A label drawn at size 0 kept its empty arrowheads: they serve again.
        if (ArtVivant(etiquette.AHBout[k])) continue;
        if (ErrCode e = hote.Art->NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, etiquette.AHGroupePointes,
                                         &etiquette.AHBout[k]))
            return e;
        if (ErrCode e = TagsNouvellePointe(etiquette.AHBout[k])) return e;
    }
    return kNoErr;
}

void DetruitPointes() {
    const int n = NombreFleches();
    for (int k = 0; k < n; ++k) DetruitTrace(etiquette.AHBout[k]);
}

void RepointeFleches() {
    const int n = NombreFleches();
    for (int k = 0; k < n; ++k) {
        const auto fleche = static_cast<std::int8_t>(k);
        TraceFlecheOuPoint(fleche, etiquette.Clic[k], DirectionPointe(k));
        TraceHampeAttache(fleche, etiquette.AHHampe[k]);
    }
}

// --- Lines and arrowheads --------------------------------------------------------------------

void EpaisCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.Epaisseur = ValeurReelle(item);
    RetraceEtiquette(false);
}

void ZoomCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    const float avant = reglages.Zoom;
    const float apres = ValeurReelle(item);
    reglages.Zoom = apres;
    if (avant == 0 && apres == 0) return;
    if (avant == 0) {
        RecreerPointes();
    } else if (apres == 0) {
        DetruitPointes();
    }
    RepointeFleches();
}

void FlechesOuPointsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.FlechesOuPoints = reglages.FlechesOuPoints ? 0 : 1;
    RedessineItem(item::FlechesOuPoints);
    RedessineItem(item::FocusZoom);
    RedessineItems(item::PremierePointe, item::PointeEditable);
    PointesParDefaut(reglages.NumeroFleche);
    ActualiseTags();
    RepointeFleches();
}

void RadioPointesFlechesCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    PointesParDefaut(NumeroItem(item) - item::PremierePointe);
    ActualiseTags();
    RedessineItems(item::PremierePointe, item::PointeEditable);
    RepointeFleches();
}

// --- Label shape and margins -----------------------------------------------------------------

void RadioEtiqCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    const std::int32_t numero = NumeroItem(item);
    if (numero < item::PremiereForme || numero > item::FormeEditable) return;
    reglages.NumeroEtiq = numero - item::PremiereForme;
    if (reglages.NumeroEtiq == kSansForme) {
        DetruitTrace(etiquette.AHEtiquette);
    } else if (!ArtVivant(etiquette.AHEtiquette)) {
        CreationTraceEtiquette();
    }
    AdapteNomGroupe(1);
    RedessineItems(item::PremiereForme, item::FormeEditable);
    TraceEtiquette();
    MettreTexteEnPlace();
}

void MargeHorizCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ToutChangement(item, notifier)) return;
    ChangeMarge(item, reglages.MargeHoriz, reglages.MargeVerti, item::MargeVerti, item::LectureMargeHoriz,
                item::LectureMargeVerti);
}

void MargeVertiCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ToutChangement(item, notifier)) return;
    ChangeMarge(item, reglages.MargeVerti, reglages.MargeHoriz, item::MargeHoriz, item::LectureMargeVerti,
                item::LectureMargeHoriz);
}

void CadenasCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    Reglages& r = reglages;
    r.Cadenas = r.Cadenas ? 0 : 1;
    BulleCadenas();
    if (r.Cadenas) {
        MontreReel(item::MargeVerti, r.MargeHoriz);
        r.MargeVerti = r.MargeHoriz;
    }
    RedessineItem(item::LectureMargeHoriz);
    RedessineItem(item::LectureMargeVerti);
    RedessineItem(item::CadenasMarges);
    RedessineItem(item::PremiereForme + kFormeTrapeze);
    AdapteNomGroupe(1);
    RetraceFleche0(false);
}

// --- Poles -----------------------------------------------------------------------------------

void AttacheCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    Etiquette& e = etiquette;
    const float a = ValeurReelle(item);
    reglages.LongueurAttache = a;
    if (reglages.TypeHampes == kHampesHorizontales) {
        e.PosCurseur.y = e.PosCurseur.y > e.Clic[0].y ? e.DebutHampe.y + a : e.DebutHampe.y - a;
    } else if (reglages.TypeHampes == kHampesVerticales) {
        e.PosCurseur.x = e.FlagOrientation ? e.DebutHampe.x - a : e.DebutHampe.x + a;
    }
    RetraceFleche0(false);
}

void LongueurHampeCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    Etiquette& e = etiquette;
    const float l = ValeurReelle(item);
    e.LongueurHampe[0] = l;
    if (reglages.TypeHampes == kHampesHorizontales) {
        e.PosCurseur.x = e.FlagOrientation ? e.Clic[0].x + l : e.Clic[0].x - l;
    } else if (reglages.TypeHampes == kHampesVerticales) {
        e.PosCurseur.y = e.PosCurseur.y > e.Clic[0].y ? e.Clic[0].y + l : e.Clic[0].y - l;
    }
    RetraceEtiquette(false);
}

void RotationEtiqCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ToutChangement(item, notifier)) return;
    Etiquette& e = etiquette;
    e.AngleHampe[0] = ValeurReelle(item);
    // Pole 0 first: the others are drawn with their previous angle, then aimed at its new end
    // for the next redraw.
    const int n = NombreFleches();
    for (int k = 0; k < n; ++k) {
        TraceFleche(static_cast<std::int8_t>(k), e.Clic[k], e.AngleHampe[k], false);
        if (k > 0) SuitAngle(k);
    }
    RedessineItem(item::LectureAngle);
}

// --- Text ------------------------------------------------------------------------------------

void DecalageVertiTexteEtiquetteCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.DecalageVertiTexteEtiquette = ValeurReelle(item);
    TraceTexte(false);
}

void DecalageHorizTexteEtiquetteCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    reglages.DecalageHorizTexteEtiquette = ValeurReelle(item);
    TraceTexte(false);
}

void CorpsCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ToutChangement(item, notifier)) return;
    reglages.Corps = ValeurReelle(item);
    RetraceFleche0(true);
}

void NomsPolicesCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    const host::EntryHandle entree = EntreeChoisie(item);
    std::int32_t numero = 0;
    if (entree == nullptr || hote.Entry->GetID(entree, &numero) != kNoErr) return;
    reglages.NumeroPolice = numero;
    char nom[kTailleNomPolice] = {};
    if (hote.FontList->GetFontName(numero, nom, sizeof nom) == kNoErr) CopieNom(reglages.NomPolice, nom);
    RetraceFleche0(true);
}

void ListeTypeTexteCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementUtilisateur(item, notifier)) return;
    Reglages& r = reglages;
    const host::EntryHandle entree = EntreeChoisie(item);
    std::int32_t numero = -1;
    if (entree != nullptr) hote.Entry->GetID(entree, &numero);
    if (numero == kEntreeTexteLibre && r.FlagAuto) {
        r.FlagAuto = 0;
        for (std::int32_t n : {item::TexteAvant, item::ZoneTexteAvant, item::ZoneTexteApres, item::TexteApres,
                               item::Increment, item::FocusIncrement, item::TexteAuto})
            ActiveItem(n, false);
        for (std::int32_t n : {item::TexteAvant, item::ZoneTexteAvant, item::ZoneTexteApres, item::TexteApres,
                               item::TexteAuto, item::FocusTexteAuto, item::Increment, item::FocusIncrement})
            MontreItem(n, false);
        ActiveEtMontre(item::TexteLibre, true);
        ActiveEtMontre(item::TextesLibresPreferes, true);
        BulleItem(item::TypeTexte, kBulleTexteLibre);
    } else if (numero == kEntreeAutomatique && !r.FlagAuto) {
        r.FlagAuto = 1;
        for (std::int32_t n : {item::TexteLibre, item::TextesLibresPreferes, item::TexteAvant, item::TexteApres})
            ActiveEtMontre(n, false);
        // The automatic value's focus zone works again too, as in the working panel.
        for (std::int32_t n : {item::ZoneTexteAvant, item::ZoneTexteApres, item::Increment, item::FocusIncrement,
                               item::TexteAuto, item::FocusTexteAuto})
            ActiveEtMontre(n, true);
        // The field and the setting agree: both are held to the letters' bounds.
        const auto maximum = static_cast<float>(kIncrementMaxLettres);
        MontreBornes(item::Increment, kIncrementMin, maximum);
        r.IncrementNbr =
            std::clamp<std::int32_t>(r.IncrementNbr, static_cast<std::int32_t>(kIncrementMin), kIncrementMaxLettres);
        MontreEntier(item::Increment, r.IncrementNbr);
        BulleItem(item::FocusTexteAuto, kBulleTexteAuto);
        BulleItem(item::TypeTexte, kBulleTexteAuto);
    }
    RetraceFleche0(false);
}

void TexteAvantCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementTexte(item, notifier)) RemplaceParTexteItem(reglages.PtrTexteAvant, item);
}

void TexteApresCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementTexte(item, notifier)) RemplaceParTexteItem(reglages.PtrTexteApres, item);
}

void ChoixDepartCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier)) RemplaceParTexteItem(reglages.PtrTexteAuto, item);
}

void IncrementCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier)) reglages.IncrementNbr = ValeurEntiere(item);
}

void TexteLibreCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    bool actif = false;
    if (hote.Item->IsEnabled(item, &actif) != kNoErr || !actif) return;
    if (!ChangementTexte(item, notifier)) return;
    RemplaceParTexteItem(reglages.PtrTexteLibre, item);
    RetraceFleche0(true);
}

void ChoixTexteLibreCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ChangementTexte(item, notifier)) return;
    const host::EntryHandle entree = EntreeChoisie(item);
    std::int32_t position = -1;
    if (entree == nullptr || hote.Entry->GetIndex(entree, &position) != kNoErr) return;
    if (position == kPositionModifier) {
        OuvreModifTexteLibre();
        return;
    }
    if (position < 0 || position > kDernierTexteLibre) return;
    char texte[kTailleTexteEntree] = {};
    if (hote.Entry->GetText(entree, texte, sizeof texte) != kNoErr) return;
    RemplaceTexte(reglages.PtrTexteLibre, texte);
    MontreTexte(item::TexteLibre, reglages.PtrTexteLibre.Vue());
    RetraceFleche0(true);
}

void InvisibleAvantCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ToutChangement(item, notifier))
        OuvreTexteFixe(item::ZoneTexteAvant, item::ZoneTexteApres, item::TexteAvant, item::TexteApres);
}

void InvisibleApresCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ToutChangement(item, notifier))
        OuvreTexteFixe(item::ZoneTexteApres, item::ZoneTexteAvant, item::TexteApres, item::TexteAvant);
}

// --- Focus zones, dialogs, the inert panel ---------------------------------------------------

void MotCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!ToutChangement(item, notifier)) return;
    const std::int32_t numero = NumeroItem(item);
    for (const Focus& focus : kFocus)
        if (focus.zone == numero) FocusItem(focus.champ);
}

void AppelDialogueCouleursCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier)) OuvreDialogueCouleurs(kNomDialogueCouleurs);
}

void ReveillePanneauCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (ChangementUtilisateur(item, notifier) && outil.Outil != nullptr) hote.Tool->SetSelectedTool(outil.Outil);
}

// --- Trackers --------------------------------------------------------------------------------

bool EpaisTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, host::kTrackCommandModifier)) {
        Reglages& r = reglages;
        r.Epaisseur = r.EpaisseurDefaut;
        MontreReel(item::Epaisseur, r.Epaisseur);
        couleurs.StyleHampe.stroke.width = r.Epaisseur;
        couleurs.StyleEtiquette.stroke.width = r.Epaisseur;
    }
    return SuiteParDefaut(item, tracker);
}

bool ZoomTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, host::kTrackCommandModifier)) {
        reglages.Zoom = reglages.ZoomDefaut;
        MontreReel(item::Zoom, reglages.Zoom);
    }
    return SuiteParDefaut(item, tracker);
}

bool AttacheTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, host::kTrackCommandModifier)) {
        reglages.LongueurAttache = reglages.LongueurAttacheDefaut;
        RetraceFleche0(false);
        MontreReel(item::Attache, reglages.LongueurAttache);
    }
    return SuiteParDefaut(item, tracker);
}

bool DecalageVertiTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, host::kTrackCommandModifier))
        RemetDecalage(reglages.DecalageVertiTexteEtiquette, item::DecalageVerti);
    return SuiteParDefaut(item, tracker);
}

bool DecalageHorizTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, host::kTrackCommandModifier))
        RemetDecalage(reglages.DecalageHorizTexteEtiquette, item::DecalageHoriz);
    return SuiteParDefaut(item, tracker);
}

bool AngleHampeAugmenteTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, 0)) ChangeAngle(1, hote.Tracker->TestModifiers(tracker, host::kTrackShiftModifier));
    return SuiteParDefaut(item, tracker);
}

bool AngleHampeDiminueTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, 0)) ChangeAngle(-1, hote.Tracker->TestModifiers(tracker, host::kTrackShiftModifier));
    return SuiteParDefaut(item, tracker);
}

bool FlecheSpecialeTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, host::kTrackAltModifier) && reglages.FlechesOuPoints) OuvreEditeurFleches(kNomEditeurFleches);
    return SuiteParDefaut(item, tracker);
}

bool RezedudevIpecialeTrackProc(host::ItemHandle item, host::Tracker tracker) {
    if (Appui(tracker, host::kTrackAltModifier)) OuvreEditeurArrondi(kNomEditeurArrondi);
    return SuiteParDefaut(item, tracker);
}
