/*
 * Carries out the commands of the panel's pop-up menu, of the button that restores the defaults
 * and of the web-page button. The texts of the options and help entries serve as state:
 * BasculeOptions, BasculeAide and AideAffichee read them back to learn what the panel shows, so a
 * text and the panel's size must change together. MenuCBP turns the chosen position into an entry
 * number and passes it to the matching helper or dialog. QEVCBP copies the defaults over the
 * current settings, matching items and art on the way, and redraws the arrows last, when the
 * settings they depend on are in place.
 */
#include "panel/MenuPanneau.h"

#include <string>

#include "colours/DialogueCouleurs.h"
#include "editors/DialogueEditeurArrondi.h"
#include "editors/DialogueEditeurFleches.h"
#include "label/Etiquette.h"
#include "label/Groupes.h"
#include "label/RezedudeviTraces.h"
#include "panel/Affichage.h"
#include "panel/Bulles.h"
#include "panel/Controles.h"
#include "panel/Items.h"
#include "panel/Raccourcis.h"
#include "panel/RezedudeviDialogue.h"
#include "settings/DialogueModal.h"
#include "settings/ItemsDialogue.h"
#include "settings/Reglages.h"
#include "settings/RezedudeviPrefs.h"
#include "suites/SuitesHote.h"

namespace {

// Menu entry texts are short; a longer one is cut, which only its first letter matters for.
constexpr std::size_t kTailleTexteEntree = 64;

// The panel menu's entry `numero` (1 to entree::Derniere); null when the menu has no such entry.
host::EntryHandle EntreeMenu(std::int32_t numero) {
    // Entries are numbered from 1 but indexed from 0, so entry 15 is index 14; separators count as
    // well. Null comes back when the panel, its list or the entry is missing, and callers test for
    // it before using the entry.
    host::ItemHandle menu = ItemPanneau(item::Menu);
    host::ListHandle liste = nullptr;
    host::EntryHandle entree = nullptr;
    if (menu == nullptr || hote.Item->GetList(menu, &liste) != host::kNoErr || liste == nullptr) return nullptr;
    if (hote.List->IndexEntry(liste, numero - 1, &entree) != host::kNoErr) return nullptr;
    return entree;
}

// The entry's text; empty when it has none or does not exist.
std::string TexteEntree(std::int32_t numero) {
    // Starts empty, so a missing entry gives a text that matches none of the labels compared with
    // it.
    char texte[kTailleTexteEntree] = "";
    if (host::EntryHandle entree = EntreeMenu(numero)) hote.Entry->GetText(entree, texte, sizeof texte);
    return texte;
}

}  // namespace

bool AideAffichee() { return TexteEntree(entree::Aide) == kCacherAide; }

namespace {

void FixeTexteEntree(std::int32_t numero, const char* texte) {
    if (host::EntryHandle entree = EntreeMenu(numero)) hote.Entry->SetText(entree, texte);
}

void ActiveEntree(std::int32_t numero, bool active) {
    if (host::EntryHandle entree = EntreeMenu(numero)) hote.Entry->Enable(entree, active);
}

// The check mark on the pole mode's entry only.
void CocheModeHampes(std::int32_t numero) {
    // One pass sets the new mark and clears the old one: for entry 4, entries 3 and 5 are
    // unchecked and 4 is checked.
    for (std::int32_t mode : {entree::HampesNormales, entree::HampesVerticales, entree::HampesHorizontales})
        if (host::EntryHandle e = EntreeMenu(mode)) hote.Entry->Check(e, mode == numero);
}

bool LireRectanglePanneau(host::PixelRect* rect) {
    return reglages.PaletteFlo != nullptr && hote.Dialog->GetBoundsRect(reglages.PaletteFlo, rect) == host::kNoErr;
}

// Makes no null test of its own: callers come here only after LireRectanglePanneau has succeeded,
// which proves that PaletteFlo is set.
void FixeRectanglePanneau(const host::PixelRect& rect) { hote.Dialog->SetBoundsRect(reglages.PaletteFlo, rect); }

// Entry 1: the panel shows its options or hides them; its top-left corner stays.
void BasculeOptions() {
    host::PixelRect rect;
    if (!LireRectanglePanneau(&rect)) return;
    // The text names the next action, so the "S" of "Show options" means that the panel is small
    // now. With its top at 100, the bottom goes to 284 here and to 217 in the other branch, which
    // also takes any text not starting with "S".
    if (TexteEntree(entree::Options).starts_with('S')) {
        FixeTexteEntree(entree::Options, kCacherOptions);
        rect.bottom = rect.top + kHauteurGrandPanneau;
        reglages.PanneauGrand = 1;
    } else {
        FixeTexteEntree(entree::Options, kMontrerOptions);
        rect.bottom = rect.top + kHauteurPetitPanneau;
        reglages.PanneauGrand = 0;
    }
    FixeRectanglePanneau(rect);
}

// Entry 15: the help strip right of the panel shown or hidden; entry 1 waits while it is shown.
void BasculeAide() {
    host::PixelRect rect;
    if (!LireRectanglePanneau(&rect)) return;
    // "H" for "Hide help" means that the strip is out and has to be closed.
    if (TexteEntree(entree::Aide).starts_with('H')) {
        FixeTexteEntree(entree::Aide, kMontrerAide);
        rect.right = rect.left + kLargeurPanneau;
        // The strip forces the large height, so the height to return to must be found again. The
        // options entry was disabled meanwhile and its text untouched: "Hide options" still means
        // 184, anything else 117.
        const bool grand = TexteEntree(entree::Options) == kCacherOptions;
        rect.bottom = rect.top + (grand ? kHauteurGrandPanneau : kHauteurPetitPanneau);
        ActiveEntree(entree::Options, true);
    } else {
        FixeTexteEntree(entree::Aide, kCacherAide);
        rect.right = rect.left + kLargeurPanneauAide;
        rect.bottom = rect.top + kHauteurGrandPanneau;
        // Choosing the options entry now would change the height under the strip, so it stays
        // disabled until the help is closed.
        ActiveEntree(entree::Options, false);
    }
    FixeRectanglePanneau(rect);
}

// Entries 3 to 5: the pole mode, for the next redraw of the pending label.
void ChoisitHampes(std::int32_t numero) {
    const bool normales = numero == entree::HampesNormales;
    reglages.TypeHampes = normales                             ? kHampesNormales
                          : numero == entree::HampesVerticales ? kHampesVerticales
                                                               : kHampesHorizontales;
    // Only normal poles have a free angle; the other modes fix it, at 90 for vertical and 0 for
    // horizontal. Going back to normal poles also starts again from 0.
    for (std::int32_t angle : {item::AngleHampe, item::AngleAugmente, item::AngleDiminue}) ActiveItem(angle, normales);
    etiquette.AngleHampe[0] = numero == entree::HampesVerticales ? kAngleHampesVerticales : 0;
    MontreMinimum(item::Attache, normales ? kMinimumAttacheSignee : kMinimumAttachePositive);
    for (std::int32_t attache : {item::Attache, item::FocusAttache})
        BulleItem(attache, normales ? kBulleAttacheSignee : kBulleAttachePositive);
    // In normal mode the slider is given the new angle. In the others it is disabled and left
    // alone, and only the readout, which paints pole 0's angle itself, is refreshed; the angle
    // must therefore be set first.
    if (normales)
        MontreReel(item::AngleHampe, etiquette.AngleHampe[0]);
    else
        RedessineItem(item::LectureAngle);
    CocheModeHampes(numero);
    RedessinePanneau();
}

}  // namespace

void MenuCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!DefautPuisChangementUtilisateur(item, notifier)) return;
    std::int32_t position = -1;
    if (hote.Item->GetIntValue(item, &position) != host::kNoErr) return;
    // Position 4 is entry 5, horizontal poles. Separators fall to the default case and do nothing.
    switch (const std::int32_t numero = position + 1) {
        case entree::Options:
            BasculeOptions();
            break;
        case entree::HampesNormales:
        case entree::HampesVerticales:
        case entree::HampesHorizontales:
            ChoisitHampes(numero);
            break;
        case entree::FlechesOuPoints:
            // The switch item's own procedure does the work, with that item's handle and the
            // present notification, so the menu and the item behave alike.
            if (host::ItemHandle bascule = ItemPanneau(item::FlechesOuPoints)) FlechesOuPointsCBP(bascule, notifier);
            break;
        case entree::Couleurs:
            OuvreDialogueCouleurs(kNomDialogueCouleurs);
            break;
        case entree::EditeurFleches:
            OuvreEditeurFleches(kNomEditeurFleches);
            break;
        case entree::EditeurArrondi:
            OuvreEditeurArrondi(kNomEditeurArrondiMenu);
            break;
        case entree::Preferences:
            OuvreDialogueModal(reglages.DialPrefsAffiche, kNomDialoguePrefs, kRessourcePrefs, ValeursDefautProcPrefs);
            break;
        case entree::Aide:
            BasculeAide();
            break;
        default:
            break;
    }
}

void QEVCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    if (!DefautPuisChangementUtilisateur(item, notifier)) return;
    Reglages& r = reglages;

    r.Epaisseur = r.EpaisseurDefaut;
    MontreReel(item::Epaisseur, r.Epaisseur);

    // The arrowheads are made or disposed of by comparing the old zoom with the default, so Zoom
    // is overwritten only afterwards. From 0 to 100 they are created again, from 100 to 0 disposed
    // of, from 50 to 100 kept.
    if (r.Zoom == 0 && r.ZoomDefaut != 0)
        RecreerPointes();
    else if (r.Zoom != 0 && r.ZoomDefaut == 0)
        DetruitPointes();
    r.Zoom = r.ZoomDefaut;
    MontreReel(item::Zoom, r.Zoom);

    r.FlechesOuPoints = r.FlechesOuPointsDefaut;
    r.NumeroFleche = r.NumeroFlecheDefaut;
    PointesParDefaut(r.NumeroFleche);
    ActualiseTags();

    // The same order applies here: the old shape number is compared before it is replaced. A
    // default of 0 removes the shape's art; art is created only when there was no shape and the
    // default wants one, so going from shape 2 to shape 3 creates nothing here.
    if (r.NumeroEtiqDefaut == 0) DetruitTrace(etiquette.AHEtiquette);
    if (r.NumeroEtiq == 0 && r.NumeroEtiqDefaut != 0) CreationTraceEtiquette();
    r.NumeroEtiq = r.NumeroEtiqDefaut;

    r.LongueurAttache = r.LongueurAttacheDefaut;
    MontreReel(item::Attache, r.LongueurAttache);
    r.Radius = r.RadiusDefaut;

    r.MargeHoriz = r.MargeHorizDefaut;
    MontreReel(item::MargeHoriz, r.MargeHoriz);
    r.MargeVerti = r.MargeVertiDefaut;
    MontreReel(item::MargeVerti, r.MargeVerti);
    // Set before the repaint, since the padlock's picture is chosen from Cadenas as it is drawn.
    r.Cadenas = r.CadenasDefaut;
    RedessineItem(item::CadenasMarges);
    BulleCadenas();

    r.DecalageHorizTexteEtiquette = r.DecalageHorizTexteEtiquetteDefaut;
    r.DecalageVertiTexteEtiquette = r.DecalageVertiTexteEtiquetteDefaut;
    MontreReel(item::DecalageHoriz, r.DecalageHorizTexteEtiquette);
    MontreReel(item::DecalageVerti, r.DecalageVertiTexteEtiquette);

    r.PtrTexteAvant = r.PtrTexteAvantDefaut;
    MontreTexte(item::TexteAvant, r.PtrTexteAvant.Vue());
    r.PtrTexteApres = r.PtrTexteApresDefaut;
    MontreTexte(item::TexteApres, r.PtrTexteApres.Vue());

    r.Corps = r.CorpsDefaut;
    MontreReel(item::Corps, r.Corps);

    // The list is filled again (replacing its entries) and the default font selected in it.
    if (host::ItemHandle polices = ItemPanneau(item::Polices))
        r.NumeroPolice = RechercheNomsPolices(polices, r.NomPoliceDefaut);

    // The swatch, the switch icon and the closed fixed texts are painted by the panel from the
    // settings, not held as item values, so they need a repaint to follow the defaults.
    RedessinePanneau();
    AdapteNomGroupe(1);

    // Comes last because the arrows take their look from the settings restored above. Each keeps
    // its own click point and angle: with three arrows, k runs from 0 to 2; with none, nothing is
    // drawn.
    const int fleches = NombreFleches();
    for (int k = 0; k < fleches; ++k)
        TraceFleche(static_cast<std::int8_t>(k), etiquette.Clic[k], etiquette.AngleHampe[k], true);
}

bool QEVTrackProc(host::ItemHandle item, host::Tracker tracker) {
    // Done on the press, before the default tracking and so before QEVCBP is notified. Without
    // Command the group stays.
    if (Appui(tracker, host::kTrackCommandModifier)) DetruitTrace(etiquette.AHGroupe);
    return SuiteParDefaut(item, tracker);
}

void URLCBP(host::ItemHandle item, host::DialogNotifier notifier) {
    // The order of the tests matters: the default handling runs even on a host without a browser
    // suite, where WebBrowser is null and the click ends here.
    if (!DefautPuisChangementUtilisateur(item, notifier) || hote.WebBrowser == nullptr) return;
    hote.WebBrowser->OpenURL(kPageWeb);
}
