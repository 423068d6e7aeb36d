// Two hosts with the plug-in on one preference file, their turns set by the test: this process's
// host (the plug-in linked in) and a zidede-host process run to its end between two of its steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "EtiquetteTestSupport.h"
#include "base/StreamDiagnostics.h"
#include "settings/ItemsPrefs.h"

namespace zidede::testing {
namespace {

using emu::DialogAction;
using host::kNoErr;
namespace ip = itemprefs;

class PrefsPartageesTest : public EtiquetteTest {
protected:
    fs::path Fichier() const { return dossier_.path() / "preferences.json"; }

    // The other host: a whole zidede-host run of `script` on the same file, waited for.
    void AutreHote(const std::string& script) {
        const fs::path chemin = dossier_.path() / "autre.txt";
        WriteBytes(chemin, script);
        const std::string commande = std::string("'") + ZIDEDE_HOST_PROGRAM + "' run '" + chemin.string() +
                                     "' --prefs '" + Fichier().string() + "' --plugins '" + ZIDEDE_PLUGINS_DIR + "'";
        ASSERT_EQ(std::system(commande.c_str()), 0) << commande;
    }
    // The preferences dialog opened by a double-click on the tool, one value set, then OK.
    void Confirme(DialogAction changement) {
        host_->ModalActions().Queue(std::move(changement));
        host_->ModalActions().Queue(DialogAction::Click(ip::OK));
        ASSERT_EQ(host_->EditToolOptions(), kNoErr);
        EXPECT_EQ(host_->ModalActions().Pending(), 0u);
    }
    // The entry as a host starting now reads it.
    emu::PreferenceStore::Value SurDisque(const char* cle) {
        std::ostringstream erreurs;
        emu::StreamDiagnostics diagnostics(erreurs);
        const emu::PreferenceStore magasin(Fichier(), diagnostics);
        const auto entree = magasin.Entries().find({"QEVEtiquette", cle});
        return entree != magasin.Entries().end() ? entree->second : emu::PreferenceStore::Value(std::string("none"));
    }
};

// This host read the magnetism at its start; the other host then sets it to 50. Each OK of this
// host's dialog puts back every setting from its copy, the magnetism 8 too: its first OK reads the
// other's 50 into its store, and neither that OK nor the next writes 8 over it.
TEST_F(PrefsPartageesTest, TheDialogsOkLeavesTheMagnetismAnotherHostSetMeanwhile) {
    ASSERT_EQ(reglages.DistanceMagnetisme, 8);
    ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    AutreHote("tool select \"Zidede Tool\"\ntool options\ndialog text 115 \"50\"\ndialog click 1\n");
    ASSERT_EQ(SurDisque("Magnetisme"), emu::PreferenceStore::Value(std::int32_t{50}));

    Confirme(DialogAction::SetValue(ip::Epaisseur, 2));
    EXPECT_EQ(SurDisque("Epaisseur"), emu::PreferenceStore::Value(2.0));
    EXPECT_EQ(SurDisque("Magnetisme"), emu::PreferenceStore::Value(std::int32_t{50}));
    Confirme(DialogAction::SetValue(ip::Zoom, 150));
    EXPECT_EQ(SurDisque("Zoom"), emu::PreferenceStore::Value(150.0));
    EXPECT_EQ(SurDisque("Epaisseur"), emu::PreferenceStore::Value(2.0));
    EXPECT_EQ(SurDisque("Magnetisme"), emu::PreferenceStore::Value(std::int32_t{50}));
    EXPECT_EQ(reglages.DistanceMagnetisme, 8) << "this host's copy, until it reads the store again";
}

}  // namespace
}  // namespace zidede::testing
