/*
 * Builds the floating panel from its item tables and keeps its controls in step with the settings.
 * Init copies the defaults into the current settings, creates the items, then sizes, shows and
 * docks the panel. CreeItems passes each created item to EtatInitial, which loads it from those
 * settings, so they must be filled first. Later, ActiveZones enables, disables, shows or hides
 * controls according to the tool's state, the text kind and the pole mode. RechercheNomsPolices
 * fills the font list, both at creation and when the defaults are restored.
 */
#include "panel/RezedudeviDialogue.h"

#include <cstring>
#include <initializer_list>
#include <span>

#include "colours/Couleurs.h"
#include "host/Utf8.h"
#include "label/Etiquette.h"
#include "panel/Affichage.h"
#include "panel/Aide.h"
#include "panel/Bulles.h"
#include "panel/ControlesTexte.h"
#include "panel/Dessin.h"
#include "panel/EtatPanneau.h"
#include "panel/Items.h"
#include "panel/MenuPanneau.h"
#include "panel/TableItems.h"
#include "settings/EcritLitPrefs.h"
#include "settings/ItemsDialogue.h"
#include "settings/Reglages.h"
#include "settings/ValeursProposees.h"
#include "suites/SuitesHote.h"

namespace {

using host::ErrCode;
using host::kNoErr;

// The panel's menu: its resource and the number of its first entry (entree::Options).
constexpr std::int32_t kMenuPanneau = 128;
// Entries are numbered from 1, the value of entree::Options, so that GetEntry can find them by the
// entree numbers.
constexpr std::int32_t kPremiereEntreeMenu = entree::Options;

// Pictures and icons.
constexpr std::int32_t kPictureQEV = 1001;
constexpr std::int32_t kPictureQEVEnfonce = 1002;
constexpr std::int32_t kPictureWeb = 1003;
constexpr std::int32_t kPictureAideSuivante = 1004;
constexpr std::int32_t kPictureAideSuivanteEnfonce = 1005;
constexpr std::int32_t kPictureAidePrecedente = 1006;
constexpr std::int32_t kPictureAidePrecedenteEnfonce = 1007;
constexpr std::int32_t kIconeOnglet = 1010;
constexpr std::int32_t kIconeOngletSelection = 1011;

// Bounds and steps of the fields.
constexpr float kMargeMin = -10;
constexpr float kMargeMax = 100;
constexpr float kAngleMax = 360;
// An inch is 72 points and 25.4 millimetres, so this is one millimetre in points, the measure in
// which the length steps are given.
constexpr float kMillimetre = 72 / 25.4f;  // 2.8346457 points
constexpr float kDixMillimetres = 10 * kMillimetre;
// Above 0, so that the text size field cannot go down to a size of zero.
constexpr float kCorpsMin = 0.1f;
constexpr float kPasFin = 0.1f;
constexpr float kPasZoom = 5;
constexpr float kGrandPasZoom = 50;
constexpr float kGrandPasCorps = 4;

// An entry of a list that no procedure looks up by number.
constexpr std::int32_t kNumeroSeparateur = -1;

// A docking group's name.
constexpr std::size_t kTailleGroupe = 256;

// The curve level the panel's construction sets.
constexpr std::int32_t kNiveauBezier = 4;

// The help strip's "/" between the page and the number of pages.
constexpr const char* kBarreAide = "/";

// A picture push button's pictures, unpressed.
void Pictures(host::ItemHandle item, std::int32_t picture, std::int32_t enfonce, PremiereErreur& erreur) {
    // An `enfonce` of 0 means no pressed picture, as for the web button. The value is set to false
    // so that the button starts released.
    if (item == nullptr) return;
    erreur(hote.Item->SetPictureID(item, picture));
    if (enfonce != 0) erreur(hote.Item->SetSelectedPictureID(item, enfonce));
    erreur(hote.Item->SetBooleanValue(item, false));
}

// Selects the entry numbered `numero` of the item's list.
void SelectionneEntree(host::ItemHandle item, std::int32_t numero) {
    // GetEntry looks for the entry's number, whereas IndexEntry in the menu's code takes a
    // position. If the list or the entry is missing, the selection is left as it is.
    host::ListHandle liste = nullptr;
    host::EntryHandle entree = nullptr;
    if (item != nullptr && hote.Item->GetList(item, &liste) == kNoErr && liste != nullptr &&
        hote.List->GetEntry(liste, numero, &entree) == kNoErr)
        hote.Entry->Select(entree, true);
}

// A null text becomes "", so SetText and the list entries receive a string in either case.
const char* Chaine(const Texte& texte) { return texte.EstNul() ? "" : texte.Chaine(); }

// The panel's menu: MenuCBP, entries from menu resource 128 with normal poles checked. Without
// the menu item or its list the panel works without its menu.
void CreationMenu(host::DialogHandle dialogue) {
    host::ItemHandle menu = nullptr;
    host::ListHandle liste = nullptr;
    if (hote.Dialog->GetItem(dialogue, item::Menu, &menu) != kNoErr || menu == nullptr) return;
    hote.Item->SetNotifyProc(menu, MenuCBP);
    if (hote.Item->GetList(menu, &liste) != kNoErr || liste == nullptr) return;
    if (hote.List->SetMenuID(liste, kMenuPanneau, kPremiereEntreeMenu) != kNoErr) return;
    host::EntryHandle normales = nullptr;
    if (hote.List->GetEntry(liste, entree::HampesNormales, &normales) == kNoErr) hote.Entry->Check(normales, true);
}

// Entry 1 of the panel's menu names the next size.
void TexteEntreeOptions(host::DialogHandle dialogue) {
    // BasculeOptions reads the panel's size from this text, so it must agree with the height Init
    // sets: a nonzero PanneauGrand goes with "Hide options" and 184, zero with "Show options" and
    // 117.
    host::ItemHandle menu = nullptr;
    host::ListHandle liste = nullptr;
    host::EntryHandle entree = nullptr;
    if (hote.Dialog->GetItem(dialogue, item::Menu, &menu) == kNoErr && menu != nullptr &&
        hote.Item->GetList(menu, &liste) == kNoErr && liste != nullptr &&
        hote.List->GetEntry(liste, entree::Options, &entree) == kNoErr)
        hote.Entry->SetText(entree, reglages.PanneauGrand ? kCacherOptions : kMontrerOptions);
}

// Items 54 and 53 show a number, 55 the "/" between them, in the small font.
void NombreAide(host::ItemHandle item, host::TextJustification justification, PremiereErreur& e) {
    e(hote.Item->SetUnits(item, host::kNoUnits));
    e(hote.Item->SetJustify(item, justification));
    e(hote.Item->SetFont(item, host::kSmallPaletteFont));
}

// A fixed text's field: its text, the palette font, disabled until its zone is clicked.
void TexteFixe(host::ItemHandle item, const Texte& texte, PremiereErreur& e) {
    // PersoDraw paints this text while the field is closed; the field only has to hold it ready
    // for the click that opens it.
    e(hote.Item->SetText(item, Chaine(texte)));
    e(hote.Item->SetFont(item, host::kPaletteFont));
    e(hote.Item->Enable(item, false));
}

// Everything of the item's initial state that its description does not give.
void EtatInitial(host::DialogHandle dialogue, host::ItemHandle i, std::int32_t numero, PremiereErreur& e) {
    using namespace host;
    Reglages& r = reglages;
    // A FormatNombre gives the unit, whether there is a minimum and its value, whether there is a
    // maximum and its value, then the small and the large step. Where a flag is false, the 0 after
    // it is only a placeholder and not a bound.
    const FormatNombre marge{kPointUnits, true, kMargeMin, true, kMargeMax};
    const FormatNombre decalage{kPointUnits, false, 0, false, 0, kPasFin, 1};
    // The unit asks for millimetres while the steps are written in points: 1 and 10 millimetres,
    // about 2.83 and 28.3.
    const FormatNombre longueur{kMillimetreUnits, false, 0, false, 0, kMillimetre, kDixMillimetres};
    switch (numero) {
        case item::BoutonQEV:
            Pictures(i, kPictureQEV, kPictureQEVEnfonce, e);
            break;
        case item::BoutonWeb:
            Pictures(i, kPictureWeb, 0, e);
            break;
        case item::CadenasMarges:
            BulleCadenas();
            break;
        case item::MargeHoriz:
            FixeNombre(i, marge, r.MargeHoriz, e);
            break;
        case item::MargeVerti:
            FixeNombre(i, marge, r.MargeVerti, e);
            break;
        case item::Epaisseur:
            // The popup values go in first, so that the field's value selects its entry.
            AjouteValeurs(i, kEpaisseursProposees, kPointUnits, kDecimalesEpaisseurs, 0, e);
            FixeNombre(i, {kPointUnits, true, 0, false, 0, kPasFin, 1}, r.Epaisseur, e);
            break;
        case item::Zoom: {
            // The zero zoom is entry 0, set apart by a separator, and the proposed zooms are
            // numbered from 1, so the two calls never give the same number. As for the line width,
            // the entries go in before the field's value.
            const float zero[] = {kZoomNul};
            AjouteValeurs(i, zero, kPercentUnits, 0, 0, e);
            AjouteEntree(i, kNumeroSeparateur, nullptr, e);
            AjouteValeurs(i, kZoomsProposes, kPercentUnits, 0, 1, e);
            FixeNombre(i, {kPercentUnits, true, 0, false, 0, kPasZoom, kGrandPasZoom}, r.Zoom, e);
            break;
        }
        case item::Attache:
            FixeNombre(i, longueur, r.LongueurAttache, e);
            break;
        case item::LongueurHampe: {
            // The copy keeps the tie line's unit and steps but puts the minimum of 0 in force:
            // this field refuses a negative pole length, while the tie line's field starts with no
            // minimum.
            FormatNombre positive = longueur;
            positive.borneMin = true;
            FixeNombre(i, positive, etiquette.LongueurHampe[0], e);
            break;
        }
        case item::AngleHampe:
            FixeNombre(i, {kPointUnits, true, 0, true, kAngleMax}, etiquette.AngleHampe[0], e);
            break;
        case item::Polices:
            // Fills the list as well as searching it; the number returned is that of the font
            // selected and becomes the current one.
            r.NumeroPolice = RechercheNomsPolices(i, r.NomPolice);
            break;
        // Corps took CorpsDefaut with the other current values.
        case item::Corps:
            FixeNombre(i, {kPointUnits, true, kCorpsMin, false, 0, 1, kGrandPasCorps}, r.Corps, e);
            break;
        case item::DecalageVerti:
            FixeNombre(i, decalage, r.DecalageVertiTexteEtiquette, e);
            break;
        case item::DecalageHoriz:
            FixeNombre(i, decalage, r.DecalageHorizTexteEtiquette, e);
            break;
        case item::TypeTexte:
            AjouteEntree(i, kEntreeAutomatique, kTexteAutomatique, e);
            AjouteEntree(i, kEntreeTexteLibre, kBulleTexteLibre, e);
            // Both entries must already be in the list, since the selection searches it by number.
            SelectionneEntree(i, r.FlagAuto ? kEntreeAutomatique : kEntreeTexteLibre);
            break;
        case item::TexteAvant:
            TexteFixe(i, r.PtrTexteAvant, e);
            break;
        case item::TexteApres:
            TexteFixe(i, r.PtrTexteApres, e);
            break;
        case item::TexteAuto:
            e(hote.Item->SetText(i, Chaine(r.PtrTexteAuto)));
            break;
        case item::Increment:
            e(hote.Item->SetUnits(i, kNoUnits));
            e(hote.Item->SetIntValue(i, r.IncrementNbr));
            break;
        case item::TextesLibresPreferes:
            // The free texts count from 1 and their entries from 0, so text 1 is entry 0. The
            // separator's -1 collides with none of them, and the entry that leads to editing the
            // texts closes the list.
            for (int k = 1; k <= kTextesLibres; ++k) AjouteEntree(i, k - 1, Chaine(*TexteLibre(k)), e);
            AjouteEntree(i, kNumeroSeparateur, nullptr, e);
            AjouteEntree(i, kEntreeModifier, kTexteModifier, e);
            // Disabled at first even when shown; ActiveZones enables it when the panel is active
            // with a free text.
            e(hote.Item->Enable(i, false));
            e(hote.Item->Show(i, r.FlagAuto == 0));
            break;
        case item::TexteLibre:
            e(hote.Item->SetText(i, Chaine(r.PtrTexteLibre)));
            e(hote.Item->SetFont(i, kSmallPaletteFont));
            e(hote.Item->Show(i, r.FlagAuto == 0));
            break;
        case item::TexteAide:
            e(hote.Item->SetJustify(i, kJustifyTextCentre));
            e(hote.Item->SetFont(i, kSmallPaletteFont));
            TexteAide(dialogue);
            break;
        case item::AideSuivante:
            Pictures(i, kPictureAideSuivante, kPictureAideSuivanteEnfonce, e);
            break;
        case item::AidePrecedente:
            Pictures(i, kPictureAidePrecedente, kPictureAidePrecedenteEnfonce, e);
            // The panel opens on page 1, so there is no earlier page to go back to yet.
            e(hote.Item->Enable(i, false));
            break;
        case item::PageAide:
            NombreAide(i, kJustifyTextRight, e);
            e(hote.Item->SetIntValue(i, panneau.PageAide));
            break;
        case item::BarreAide:
            NombreAide(i, kJustifyTextCentre, e);
            e(hote.Item->SetText(i, kBarreAide));
            break;
        case item::NombrePagesAide:
            NombreAide(i, kJustifyTextLeft, e);
            e(hote.Item->SetIntValue(i, panneau.NbrPages));
            break;
        // Items 6 to 10 stand for shapes 0 to 4 and items 12 to 15 for arrowheads 0 to 3: with
        // NumeroEtiq 2, item 8 is set and the other shape buttons are cleared. A number outside
        // both ranges gets nothing more here.
        default:
            // The buttons of the current shape and arrowhead are set.
            if (numero >= item::PremiereForme && numero <= item::FormeEditable)
                e(hote.Item->SetBooleanValue(i, r.NumeroEtiq == numero - item::PremiereForme));
            else if (numero >= item::PremierePointe && numero <= item::PointeEditable)
                e(hote.Item->SetBooleanValue(i, r.NumeroFleche == numero - item::PremierePointe));
            break;
    }
}

// Creates the items in their order, each with its initial state.
ErrCode CreeItems(host::DialogHandle dialogue, std::span<const DescriptionItem> items) {
    // An item that cannot be created leaves its handle null: it is given no initial state, and the
    // loop still goes on to the next one, so one failure does not cost the rest of the panel.
    PremiereErreur erreur;
    for (const DescriptionItem& description : items) {
        host::ItemHandle i = nullptr;
        erreur(CreeItem(dialogue, description, &i));
        if (i != nullptr) EtatInitial(dialogue, i, description.numero, erreur);
    }
    return erreur.Valeur();
}

// Docking: the stored group and code, else the defaults.
void Ancrage(char (&groupe)[kTailleGroupe], std::int32_t* code) {
    // The defaults go in first, and each preference replaces its own only when read with success:
    // a stored group without a stored code is used with the default code. The array is taken by
    // reference so that sizeof gives its full 256 and not the size of a pointer.
    host::CopyUtf8(groupe, sizeof groupe, kGroupeAncrageDefaut);
    *code = kCodeAncrageDefaut;
    if (hote.Preference == nullptr) return;
    // Read into a separate buffer, so that a failed read cannot disturb the default name already
    // in `groupe`.
    char stocke[sizeof groupe] = "";
    if (hote.Preference->GetStringPreference(kPrefixePanneau, host::kDockGroupKey, stocke, sizeof stocke) == kNoErr)
        host::CopyUtf8(groupe, sizeof groupe, stocke);
    std::int32_t codeStocke = 0;
    if (hote.Preference->GetIntegerPreference(kPrefixePanneau, host::kDockCodeKey, &codeStocke) == kNoErr)
        *code = codeStocke;
}

}  // namespace

RezedudeviDialogue::RezedudeviDialogue(host::PluginRef plugin) : BaseADMDialog(plugin, hote.Dialog) {
    // Called from the body, when the base is complete and the object already has this class's
    // type, so a virtual call to Init made from here reaches the one below.
    Create(kNomPanneau, kRessourcePanneau, host::kTabbedFloatingDialogStyle, 0);
}

RezedudeviDialogue::~RezedudeviDialogue() {
    // Cleared only if it still designates this dialog, so that destroying an old panel does not
    // make the plug-in lose a newer one. A null handle is what LireRectanglePanneau tests for.
    if (reglages.PaletteFlo == GetDialog()) reglages.PaletteFlo = nullptr;
}

host::ErrCode RezedudeviDialogue::Init() {
    // Gathers the error codes along the way: a refused step does not stop the construction, and
    // the result is returned at the end.
    PremiereErreur erreur;
    erreur(BaseADMDialog::Init());
    const host::DialogHandle dialogue = GetDialog();
    // Set before any item is made, because helpers that receive no dialog handle, such as
    // LireRectanglePanneau, reach the panel through it.
    reglages.PaletteFlo = dialogue;
    // These four suites are used below without further tests, so the construction stops here if
    // one is missing, before any item is created. Preference, Icon, DialogGroup and FontList are
    // tested where they are used, and the panel can do without them.
    if (hote.Item == nullptr || hote.List == nullptr || hote.Entry == nullptr || hote.BasicServices == nullptr)
        return host::kSuiteNotFoundErr;
    erreur(GetDialogSuite()->SetDrawProc(dialogue, PersoDraw));

    // No dialog is up while the panel is being built; a flag left nonzero would keep its dialog
    // from being opened.
    reglages.DialPrefsAffiche = 0;
    reglages.DialEditeurFlechesAffiche = 0;
    reglages.DialModifTexteLibreAffiche = 0;
    host::PixelRect ecran;
    // If the screen's size cannot be read, the dialogs' positions are not computed and the
    // construction goes on.
    if (hote.BasicServices->GetScreenRect(&ecran) == kNoErr) PositionsDialogues(ecran);
    InitialiseStyles();
    MiseAJourStyles();
    panneau.NiveauBezier = kNiveauBezier;
    // Must come before the items: EtatInitial takes the values of the fields, lists and buttons
    // from the current settings.
    ValeursCourantesDepuisDefauts();

    // No handle is asked for, since ActiveZones finds the cover again by its item number.
    erreur(CreeItem(dialogue, kItemCouverture, nullptr));
    CreationMenu(dialogue);
    erreur(CreeItems(dialogue, kItemsReglages));
    erreur(CreationRadioRezedudevi(dialogue));
    erreur(CreationRadioFleches(dialogue));
    erreur(CreationPolices(dialogue));
    erreur(CreationPourTexte(dialogue));
    // Set before the help items are created, because the page and page count fields copy these two
    // numbers in their initial state.
    panneau.PageAide = 1;
    panneau.NbrPages = kNombrePagesAide;
    erreur(CreeItems(dialogue, kItemsAide));

    char groupe[kTailleGroupe] = "";
    std::int32_t code = 0;
    Ancrage(groupe, &code);

    // Large or small; the panel keeps its place.
    TexteEntreeOptions(dialogue);
    host::PixelRect rect;
    // Only the right and bottom edges are recomputed: with left 300 and top 100, a large panel
    // ends at 506 and 284 and a small one at 506 and 217. The width is the one without the help
    // strip.
    if (erreur(GetDialogSuite()->GetBoundsRect(dialogue, &rect)) == kNoErr) {
        rect.bottom = rect.top + (reglages.PanneauGrand ? kHauteurGrandPanneau : kHauteurPetitPanneau);
        rect.right = rect.left + kLargeurPanneau;
        erreur(GetDialogSuite()->SetBoundsRect(dialogue, rect));
    }
    // Comes after the sizing, so the panel does not appear at one size and then jump to another.
    // With PanneauVisible at 0 it is built but stays hidden.
    erreur(GetDialogSuite()->Show(dialogue, reglages.PanneauVisible != 0));

    // Both icons or none: if either cannot be loaded the tab is left as it is, and this does not
    // count as an error of the construction.
    host::IconHandle onglet = nullptr, ongletSelection = nullptr;
    if (hote.Icon != nullptr && hote.Icon->GetFromResource(GetPluginRef(), kIconeOnglet, &onglet) == kNoErr &&
        hote.Icon->GetFromResource(GetPluginRef(), kIconeOngletSelection, &ongletSelection) == kNoErr)
        erreur(GetDialogSuite()->SetTabIcons(dialogue, onglet, ongletSelection));
    // Uses the group and code that Ancrage found, stored or default; a host without this suite
    // simply has no docking set.
    if (hote.DialogGroup != nullptr) erreur(hote.DialogGroup->SetDialogGroupInfo(dialogue, groupe, code));
    return erreur.Valeur();
}

// This method and the three after it differ only in their item table; each returns the result for
// its own items, which Init adds to the others.
host::ErrCode RezedudeviDialogue::CreationRadioRezedudevi(host::DialogHandle dialog) {
    return CreeItems(dialog, kItemsFormes);
}
host::ErrCode RezedudeviDialogue::CreationRadioFleches(host::DialogHandle dialog) {
    return CreeItems(dialog, kItemsPointes);
}
host::ErrCode RezedudeviDialogue::CreationPolices(host::DialogHandle dialog) {
    return CreeItems(dialog, kItemsPolices);
}
host::ErrCode RezedudeviDialogue::CreationPourTexte(host::DialogHandle dialog) {
    return CreeItems(dialog, kItemsTextes);
}

std::int32_t RechercheNomsPolices(host::ItemHandle item, const char* nom) {
    // The number returned is both the font's index in the host's font list and its entry's number
    // in this list. If the item, its list or the font suite is missing, 0 comes back before
    // anything is removed, so the entries in place stay.
    host::ListHandle liste = nullptr;
    std::int32_t nombre = 0;
    if (item == nullptr || hote.FontList == nullptr || hote.Item->GetList(item, &liste) != host::kNoErr ||
        liste == nullptr || hote.FontList->CountFonts(&nombre) != host::kNoErr)
        return 0;
    // A null name is searched as an empty one: no font with a name matches it, and entry 0 is
    // selected.
    const std::string_view cherche = nom != nullptr ? nom : "";

    // A second filling replaces the first.
    std::int32_t anciennes = 0;
    // Entries are removed from the last to the first: with 3 of them the positions are 2, 1, 0, so
    // a removal never shifts those still to go. If the count cannot be read it stays 0 and nothing
    // is removed.
    hote.List->NumberOfEntries(liste, &anciennes);
    while (anciennes-- > 0) hote.List->RemoveEntry(liste, anciennes);

    // Stays 0 when no name matches, so the first font is selected.
    std::int32_t trouvee = 0;
    PremiereErreur ignoree;  // a refused entry leaves its font out of the list, not out of the search
    for (std::int32_t i = 0; i < nombre; ++i) {
        // For `nom` "Alpha Bold", the fonts "Alpha" and "Alpha Bold" both match and "Alpha Black"
        // does not. The search goes on after a match, so the last one in the list's order is kept.
        // A font name longer than `nom` cannot match.
        char police[kTailleNomPolice] = "";
        // The first name the host refuses ends the filling: the fonts after it are neither listed
        // nor searched.
        if (hote.FontList->GetFontName(i, police, sizeof police) != host::kNoErr) break;
        AjouteEntree(item, i, police, ignoree);
        // The font's name is a prefix of `nom` (or `nom` itself).
        if (cherche.substr(0, std::strlen(police)) == police) trouvee = i;
    }

    // The text is read back from the selected entry and not taken from `nom`, so the field agrees
    // with the list even when the name asked for was not found.
    host::EntryHandle entree = nullptr;
    if (hote.List->GetEntry(liste, trouvee, &entree) == host::kNoErr &&
        hote.Entry->Select(entree, true) == host::kNoErr) {
        // The field shows the font chosen.
        char police[kTailleNomPolice] = "";
        if (hote.Entry->GetText(entree, police, sizeof police) == host::kNoErr) hote.Item->SetText(item, police);
    }
    return trouvee;
}

void RezedudeviDialogue::ActiveZones(int active) {
    const host::DialogHandle dialogue = GetDialog();
    if (dialogue == nullptr || hote.Item == nullptr) return;
    // The cover's position follows from this: at 0 it lies over the controls, and at 412, the
    // panel's width with the help, it is past the right edge even while the help strip is open.
    const bool actif = active != 0;
    GetDialogSuite()->SetText(dialogue, kTitrePanneau);
    // The inert panel's cover, out of sight while the panel works.
    if (host::ItemHandle couverture = ItemPanneau(item::PanneauInerte))
        hote.Item->Move(couverture, actif ? kLargeurPanneauAide : 0, 0);

    const auto activeTous = [](std::initializer_list<std::int32_t> numeros, bool etat) {
        for (std::int32_t numero : numeros) ActiveItem(numero, etat);
    };
    // State and visibility are given separately: items of the text kind in force stay visible but
    // disabled while the tool is not selected, and those of the other kind are hidden in both
    // cases.
    const auto montreTous = [](std::initializer_list<std::int32_t> numeros, bool etat, bool visible) {
        for (std::int32_t numero : numeros) {
            ActiveItem(numero, etat);
            MontreItem(numero, visible);
        }
    };
    // These follow the tool's state alone, whatever the text kind or the pole mode.
    activeTous({item::BoutonQEV, item::BoutonWeb, item::Epaisseur, item::FocusEpaisseur, item::Corps, item::FocusCorps,
                item::Polices, item::Zoom, item::FocusZoom, item::Attache, item::FocusAttache, item::LongueurHampe,
                item::FocusLongueurHampe, item::DecalageVerti, item::FocusDecalageVerti, item::DecalageHoriz,
                item::FocusDecalageHoriz},
               actif);

    // The text zone of the text kind in force.
    if (reglages.FlagAuto) {
        // With an automatic text the free-text items are disabled as well as hidden, even when the
        // panel is active.
        montreTous({item::TexteLibre, item::TextesLibresPreferes}, false, false);
        montreTous({item::Increment, item::FocusIncrement, item::TexteAuto, item::FocusTexteAuto, item::ZoneTexteAvant,
                    item::ZoneTexteApres},
                   actif, true);
        // The two fixed-text fields stay closed even in an active panel: PersoDraw paints their
        // texts, and the zones enabled above take the clicks over them. A field open at the time
        // of this call is therefore hidden.
        montreTous({item::TexteAvant, item::TexteApres}, false, false);
        MontreMinimum(item::Increment, kIncrementMin);
        BulleItem(item::FocusTexteAuto, kBulleTexteAuto);
        BulleItem(item::TypeTexte, kBulleTexteAuto);
    } else {
        // With a free text the roles are swapped. The click zones of the fixed texts go away along
        // with the fields they cover.
        montreTous({item::TexteLibre, item::TextesLibresPreferes}, actif, true);
        montreTous({item::Increment, item::FocusIncrement, item::TexteAuto, item::FocusTexteAuto, item::TexteAvant,
                    item::ZoneTexteAvant, item::ZoneTexteApres, item::TexteApres},
                   false, false);
        BulleItem(item::TypeTexte, kBulleTexteLibre);
    }

    activeTous({item::CadenasMarges, item::MargeVerti, item::MargeHoriz}, actif);
    // The angle controls work with normal poles only.
    activeTous({item::AngleHampe, item::AngleAugmente, item::AngleDiminue}, actif && reglages.TypeHampes == 0);
    // These work with either text kind and in all the pole modes.
    activeTous({item::FlechesOuPoints, item::ZoneCouleurs, item::ZoneCouleurTexte, item::TypeTexte}, actif);
    // The shape buttons are items 6 to 10 and the arrowhead buttons 12 to 15; number 11 is in
    // neither row, hence two loops.
    for (std::int32_t numero = item::PremiereForme; numero <= item::FormeEditable; ++numero) ActiveItem(numero, actif);
    for (std::int32_t numero = item::PremierePointe; numero <= item::PointeEditable; ++numero)
        ActiveItem(numero, actif);
}
