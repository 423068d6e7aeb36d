// The fixtures of the whole-session tests: the host with the real plug-in module of the build's
// plug-ins folder (SessionTest), or with the plug-in's code linked in where its process-wide
// state is read and messages go straight to its entry (EnProcessusTest); and what they look up
// in the host.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "PluginTestSupport.h"
#include "colours/Couleurs.h"
#include "label/Etiquette.h"
#include "panel/RezedudeviDialogue.h"
#include "settings/Reglages.h"
#include "suites/Alerte.h"
#include "tool/EtatOutil.h"
#include "tool/Survol.h"

namespace zidede::testing {

using host::ErrCode;
using host::kNoErr;

// The pointer leads into the host's own list, so look the tool up again after a step that may
// change the list.
inline const emu::Tool* OutilNomme(emu::Host& host, const std::string& titre) {
    for (const emu::Tool& outil : host.Tools())
        if (outil.title == titre) return &outil;
    return nullptr;
}

// The number is the list's size before the insertion: with 5 tools present the new one gets 5. It
// also gets a palette slot of its own. No plug-in is set, which lets tests tell it from the
// module's tool.
inline void AjouteOutil(emu::Host& host, const std::string& titre) {
    emu::Tool outil;
    outil.number = static_cast<std::int32_t>(host.Tools().size());
    outil.name = outil.title = outil.tooltip = titre;
    host.ToolGroups().push_back({outil.number});
    host.Tools().push_back(outil);
}

// The palette slot that holds the tool.
inline std::vector<std::int32_t> Emplacement(emu::Host& host, const std::string& titre) {
    // Empty both for an unknown tool and for a tool that no slot holds.
    const emu::Tool* outil = OutilNomme(host, titre);
    if (outil == nullptr) return {};
    for (const auto& slot : host.ToolGroups())
        if (std::find(slot.begin(), slot.end(), outil->number) != slot.end()) return slot;
    return {};
}

inline std::int32_t Numero(emu::Host& host, const std::string& titre) {
    const emu::Tool* outil = OutilNomme(host, titre);
    return outil ? outil->number : -1;
}

// Matches the item's fixed name, not the text shown in the menu.
inline const emu::MenuItem* ItemNomme(emu::Host& host, const std::string& nom) {
    for (const emu::MenuItem& item : host.MenuItems())
        if (item.name == nom) return &item;
    return nullptr;
}

inline const emu::Annotator* Annotateur(emu::Host& host) {
    for (const emu::Annotator& annotateur : host.Annotators())
        if (annotateur.name == "QEVAnno") return &annotateur;
    return nullptr;
}

// Returns a snapshot, so call it again after an action. No value means the dialog does not exist,
// which differs from a hidden panel.
inline std::optional<emu::DialogState> Panneau(emu::Host& host) {
    host::DialogHandle panneau = host.Dialogs().FindDialog("Rededozuru");
    if (panneau == nullptr) return std::nullopt;
    return host.Dialogs().Inspect(panneau);
}

inline std::size_t NombreDeDialogues(emu::Host& host, const std::string& nom) {
    std::size_t nombre = 0;
    for (host::DialogHandle dialogue : host.Dialogs().AllDialogs())
        nombre += host.Dialogs().Inspect(dialogue)->name == nom;
    // The comparison adds 1 for a match and 0 otherwise.
    return nombre;
}

// Records each modal dialog it is given, then closes it.
class TemoinDialogues final : public emu::ModalDriver {
public:
    std::vector<emu::DialogState> vus;
    void Run(emu::DialogManager& manager, host::DialogHandle dialogue) override {
        // The state is copied before the close, while the dialog can still be inspected.
        vus.push_back(*manager.Inspect(dialogue));
        manager.Perform(emu::DialogAction::Close());
    }
};

class SessionTest : public ::testing::Test {
protected:
    // Builds the host without launching it, so a test can change tools, menus or suites first.
    std::unique_ptr<emu::Host> Hote() { return NouvelHote(ZIDEDE_PLUGINS_DIR, Prefs(), erreurs_); }
    std::unique_ptr<emu::Host> Lance() {
        auto host = Hote();
        host->Launch();
        return host;
    }
    // The same path for each host of one test, which is what lets a second host read the first
    // one's preferences.
    fs::path Prefs() const { return dossier_.path() / "preferences.json"; }

    TempFolder dossier_{"plugin"};
    std::ostringstream erreurs_;
};

// Storage for whichever message a test sends. The constructor starts with outil, and Envoie fills
// the header through interface.d, so the message types must begin with the same MessageData.
union Enveloppe {
    Enveloppe() : outil() {}
    host::InterfaceMessage interface;
    host::NotifierMessage notifier;
    host::MenuMessage menu;
    host::ToolMessage outil;
    host::AnnotatorMessage annotateur;
};

class EnProcessusTest : public ::testing::Test {
protected:
    EnProcessusTest() { fs::create_directories(Vide()); }
    // The host is destroyed first, so EtatDeChargement() runs with no host alive.
    ~EnProcessusTest() override {
        host_.reset();
        EtatDeChargement();
    }
    fs::path Vide() const { return dossier_.path() / "no-plugins"; }
    fs::path Prefs() const { return dossier_.path() / "preferences.json"; }

    void Lance() {
        host_ = NouvelHote(Vide(), Prefs(), erreurs_);
        // The linked-in plug-in is attached before Launch, since the empty folder gives the host
        // no module to load.
        plugin_ = BrancheEnProcessus(*host_);
        ASSERT_TRUE(plugin_->started);
        host_->Launch();
    }
    // Quit lets the plug-in store its preferences. plugin_ belongs to the old host and is replaced
    // by Lance().
    void Relance() {
        host_->Quit();
        host_.reset();
        Lance();
    }

    // Sends a message straight to the plug-in's entry, as the host does.
    ErrCode Envoie(const char* caller, const char* selector, Enveloppe& enveloppe) {
        host::MessageData& d = enveloppe.interface.d;
        d.basic = &host_->Basic();
        d.self = emu::Host::Ref(plugin_);
        d.globals = plugin_->globals;
        const ErrCode resultat = RezedudeviMain(caller, selector, &enveloppe);
        // The entry may change globals, so they are kept for the next message.
        plugin_->globals = d.globals;
        return resultat;
    }

    TempFolder dossier_{"plugin"};
    std::ostringstream erreurs_;
    std::unique_ptr<emu::Host> host_;
    emu::LoadedPlugin* plugin_ = nullptr;
};

}  // namespace zidede::testing
