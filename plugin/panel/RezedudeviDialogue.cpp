#include "panel/RezedudeviDialogue.h"

#include "colours/Couleurs.h"
#include "host/Utf8.h"
#include "panel/Items.h"
#include "settings/EcritLitPrefs.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

RezedudeviDialogue::RezedudeviDialogue(host::PluginRef plugin) : BaseADMDialog(plugin, hote.Dialog) {
    Create(kNomPanneau, kRessourcePanneau, host::kTabbedFloatingDialogStyle, 0);
}

RezedudeviDialogue::~RezedudeviDialogue() {
    if (reglages.PaletteFlo == GetDialog()) reglages.PaletteFlo = nullptr;
}

host::ErrCode RezedudeviDialogue::Init() {
    const host::ErrCode erreur = BaseADMDialog::Init();
    const host::DialogHandle dialogue = GetDialog();
    reglages.PaletteFlo = dialogue;

    reglages.DialPrefsAffiche = 0;
    reglages.DialEditeurFlechesAffiche = 0;
    reglages.DialModifTexteLibreAffiche = 0;
    host::PixelRect ecran;
    if (hote.BasicServices != nullptr && hote.BasicServices->GetScreenRect(&ecran) == host::kNoErr)
        PositionsDialogues(ecran);
    InitialiseStyles();
    MiseAJourStyles();
    ValeursCourantesDepuisDefauts();

    // Docking: the stored group and code, else the defaults.
    char groupe[256] = "";
    std::int32_t code = kCodeAncrageDefaut;
    if (hote.Preference == nullptr || hote.Preference->GetStringPreference(kPrefixePanneau, host::kDockGroupKey, groupe,
                                                                           sizeof groupe) != host::kNoErr)
        host::CopyUtf8(groupe, sizeof groupe, kGroupeAncrageDefaut);
    if (hote.Preference != nullptr) hote.Preference->GetIntegerPreference(kPrefixePanneau, host::kDockCodeKey, &code);

    GetDialogSuite()->Show(dialogue, reglages.PanneauVisible != 0);
    if (hote.DialogGroup != nullptr) hote.DialogGroup->SetDialogGroupInfo(dialogue, groupe, code);
    return erreur;
}

void RezedudeviDialogue::ActiveZones(int active) {
    const host::DialogHandle dialogue = GetDialog();
    if (dialogue == nullptr) return;
    GetDialogSuite()->SetText(dialogue, kTitrePanneau);
    // The inert panel's cover, out of sight while the panel works.
    host::ItemHandle couverture = nullptr;
    if (hote.Item != nullptr && GetDialogSuite()->GetItem(dialogue, item::PanneauInerte, &couverture) == host::kNoErr &&
        couverture)
        hote.Item->Move(couverture, kLargeurPanneauAide * active, 0);
}
