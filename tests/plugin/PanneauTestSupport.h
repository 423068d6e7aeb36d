// The fixture of the floating panel's tests: a host with the plug-in in process and its panel,
// read back through the host's dialog manager, and a restart on changed preferences.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EtiquetteTestSupport.h"
#include "panel/Affichage.h"
#include "panel/Aide.h"
#include "panel/EtatPanneau.h"
#include "panel/Items.h"
#include "panel/RezedudeviDialogue.h"
#include "prefs/PreferenceStore.h"
#include "settings/ClesPrefs.h"
#include "settings/EcritLitPrefs.h"

namespace zidede::testing {

using emu::DialogAction;
using host::kNoErr;

class PanneauTest : public EtiquetteTest {
protected:
    host::DialogHandle Dialogue() { return host_->Dialogs().FindDialog(kNomPanneau); }
    emu::DialogState EtatPanneau() {
        std::optional<emu::DialogState> etat = host_->Dialogs().Inspect(Dialogue());
        EXPECT_TRUE(etat.has_value());
        return etat.value_or(emu::DialogState{});
    }
    emu::ItemState Item(std::int32_t numero) {
        for (const emu::ItemState& item : EtatPanneau().items)
            if (item.number == numero) return item;
        ADD_FAILURE() << "no item " << numero;
        return {};
    }
    host::ErrCode Clique(std::int32_t numero) {
        return host_->Dialogs().Perform(DialogAction::Click(numero).In(kNomPanneau));
    }
    RezedudeviDialogue& Panneau() { return *Objet(*plugin_)->Panneau; }
    std::int32_t NumeroOutil(const std::string& titre) {
        for (const emu::Tool& outil : host_->Tools())
            if (outil.title == titre) return outil.number;
        return -1;
    }

    // Quits, lets `ecrit` change the stored preferences, and starts again on them.
    template <typename F>
    void RelanceAvec(F&& ecrit) {
        host_->Quit();
        host_.reset();
        {
            emu::PreferenceStore store(dossier_.path() / "preferences.json");
            ecrit(store);
            ASSERT_EQ(store.Flush(), kNoErr);
        }
        Lance(host::kDocumentRgb);
    }
};

}  // namespace zidede::testing
