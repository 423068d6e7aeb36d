// The plug-in's menu items: "QEV•Zidede…" in the About menu, and "Hide QEV•Zidede" /
// "Show QEV•Zidede" in "Tool Palettes" › "QEV•Tools"; and the panel's own menu.
#include "panel/MenuPanneau.h"
#include "panel/RezedudeviDialogue.h"
#include "settings/Reglages.h"
#include "settings/RezedudeviAbout.h"
#include "shell/RezedudeviPlugIn.h"
#include "suites/SuitesHote.h"

using host::ErrCode;
using host::kNoErr;

namespace {
// Entry numbers start at 1, so this is also the last number that ActiverMenu asks the list for.
constexpr int kEntreesMenuPanneau = 15;
}  // namespace

// Keeps in MenuAbout and MenuPanneau the handles that GoMenuItem and UpdateMenuItem later compare
// with the message's item. The first refusal while the group is being made ends the routine with
// the host's code, before the panel's item is added.
ErrCode RezedudeviPlugIn::AddMenus() {
    AddAboutMenuItem(kGroupeAbout, kItemAbout, &MenuAbout);

    // A "QEV•Tools" group made by another plug-in is reused.
    if (!FindMenuGroup(kGroupeOutils, nullptr)) {
        // A submenu hangs from an existing item, so the item comes first and its handle `parent`
        // is then given to the group.
        host::MenuItemHandle parent = nullptr;
        ErrCode erreur = hote.Menu->AddMenuItem(GetPluginRef(), kGroupeOutils, host::kToolPalettesMenuGroup,
                                                kGroupeOutils, 0, &parent);
        if (erreur != kNoErr) return erreur;
        host::MenuGroupHandle groupe = nullptr;
        erreur = hote.Menu->AddMenuGroupAsSubMenu(kGroupeOutils, host::kMenuGroupSortedAlphabeticallyOption, parent,
                                                  &groupe);
        if (erreur != kNoErr) return erreur;
    }
    // The update option makes the host send the message that UpdateMenuItem answers; the "Hide"
    // title given here holds only until then.
    return hote.Menu->AddMenuItem(GetPluginRef(), kMasquerPanneau, kGroupeOutils, kMasquerPanneau,
                                  host::kMenuItemWantsUpdateOption, &MenuPanneau);
}

// A null item is turned away first, so it can never match a handle that is itself still null.
ErrCode RezedudeviPlugIn::GoMenuItem(host::MenuMessage* message) {
    if (message == nullptr || message->menuItem == nullptr) return kNoErr;
    if (message->menuItem == MenuAbout) {
        std::int32_t item = 0;
        return hote.Dialog->Modal(GetPluginRef(), kNomDialogueAbout, kRessourceAbout, host::kModalDialogStyle,
                                  AboutParDefautProc, nullptr, 0, &item);
    }
    // Before the panel exists, and after it has gone, the item does nothing.
    if (message->menuItem == MenuPanneau && Panneau != nullptr && Panneau->GetDialog() != nullptr) {
        // The toggle starts from the host's answer, not from PanneauVisible: a panel on screen
        // gives true, so MontrePanneau(false) hides it and sets the setting to 0.
        bool visible = false;
        hote.Dialog->IsVisible(Panneau->GetDialog(), &visible);
        MontrePanneau(!visible);
    }
    return kNoErr;
}

void RezedudeviPlugIn::MontrePanneau(bool visible) {
    // The choice is recorded even when there is no dialog to show or hide.
    reglages.PanneauVisible = visible ? 1 : 0;
    if (Panneau != nullptr && Panneau->GetDialog() != nullptr) hote.Dialog->Show(Panneau->GetDialog(), visible);
}

ErrCode RezedudeviPlugIn::UpdateMenuItem(host::MenuMessage* message) {
    if (message == nullptr || message->menuItem != MenuPanneau || MenuPanneau == nullptr) return kNoErr;
    bool visible = false;
    // Without a panel `visible` stays false and the title offers "Show".
    if (Panneau != nullptr && Panneau->GetDialog() != nullptr) hote.Dialog->IsVisible(Panneau->GetDialog(), &visible);
    hote.Menu->SetItemText(MenuPanneau, visible ? kMasquerPanneau : kAfficherPanneau);
    return kNoErr;
}

void RezedudeviPlugIn::ActiverMenu(int active) {
    if (Panneau == nullptr || Panneau->GetDialog() == nullptr || hote.Item == nullptr || hote.List == nullptr ||
        hote.Entry == nullptr)
        return;
    host::ItemHandle menu = nullptr;
    host::ListHandle liste = nullptr;
    if (hote.Dialog->GetItem(Panneau->GetDialog(), host::kDialogMenuItem, &menu) != kNoErr || menu == nullptr) return;
    if (hote.Item->GetList(menu, &liste) != kNoErr || liste == nullptr) return;
    // While the help is shown the panel keeps its height: "Hide options" stays disabled.
    const bool aide = AideAffichee();
    for (std::int32_t numero = 1; numero <= kEntreesMenuPanneau; ++numero) {
        host::EntryHandle entree = nullptr;
        // With `active` 1 and the help shown, every entry obtained is enabled except
        // entree::Options; with 0 all are disabled. The help's state is read once per call, so a
        // change in it reaches the menu at the next call.
        if (hote.List->GetEntry(liste, numero, &entree) == kNoErr && entree != nullptr)
            hote.Entry->Enable(entree, active != 0 && !(aide && numero == entree::Options));
    }
}
