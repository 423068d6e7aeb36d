// The preferences dialog's fixed texts (before and after the number): a field keeps at most the
// 254 characters a stored text reads back, whatever their bytes, and what OK stores reads back
// whole at the next launch, without a mend.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "EtiquetteTestSupport.h"
#include "RegardModal.h"
#include "settings/ItemsPrefs.h"

namespace zidede::testing {
namespace {

using emu::DialogAction;
namespace ip = itemprefs;

// Lengths here are characters, not bytes: the bullet takes three bytes in UTF-8, so Repete("•",
// 254) gives 254 characters in 762 bytes.
std::string Repete(std::string_view motif, int fois) {
    std::string texte;
    for (int i = 0; i < fois; ++i) texte += motif;
    return texte;
}

struct CasTexteFixe {
    const char* nom;
    std::string tape;
    std::string garde;
};

void PrintTo(const CasTexteFixe& cas, std::ostream* sortie) { *sortie << cas.nom; }

class TextesFixesPrefs : public EtiquetteTest, public ::testing::WithParamInterface<CasTexteFixe> {
protected:
    // The observer is a local of the test body, and an ASSERT that fails there returns before the
    // body puts the host's own driver back. This reset keeps the base class from shutting down a
    // host whose driver points at a dead object.
    void TearDown() override {
        if (host_ != nullptr) host_->Dialogs().SetModalDriver(&host_->ModalActions());
        EtiquetteTest::TearDown();
    }

    // The stored entry `cle`; "(missing)" when there is none.
    std::string Stocke(const std::string& cle) {
        const auto entrees = Entrees(host_->Preferences());
        const auto trouvee = entrees.find(cle);
        return trouvee == entrees.end() ? "(missing)" : std::get<std::string>(trouvee->second);
    }
};

TEST_P(TextesFixesPrefs, AFieldKeepsWhatTheStoreGivesBack) {
    const CasTexteFixe& cas = GetParam();
    RegardModal regard;
    regard.script = &host_->ModalActions();
    host_->Dialogs().SetModalDriver(&regard);
    ASSERT_EQ(host_->SelectTool("Zidede Tool"), host::kNoErr);
    // The actions have to wait in the queue before EditToolOptions is called, since that call
    // returns only once the dialog has closed.
    for (DialogAction action : {DialogAction::TypeText(ip::TexteAvant, cas.tape),
                                DialogAction::TypeText(ip::TexteApres, cas.tape), DialogAction::Click(ip::OK)})
        host_->ModalActions().Queue(std::move(action));
    ASSERT_EQ(host_->EditToolOptions(), host::kNoErr);
    EXPECT_EQ(host_->ModalActions().Pending(), 0u);
    ASSERT_TRUE(regard.ferme.has_value());
    EXPECT_EQ(ItemDe(*regard.ferme, ip::TexteAvant).text, cas.garde);
    EXPECT_EQ(ItemDe(*regard.ferme, ip::TexteApres).text, cas.garde);
    EXPECT_EQ(reglages.PtrTexteAvantDefaut, cas.garde);
    EXPECT_EQ(Stocke("TexteAvant"), cas.garde);
    EXPECT_EQ(Stocke("TexteApres"), cas.garde);

    // The host's own driver goes back before the restart, so that nothing run from here on passes
    // through the observer.
    host_->Dialogs().SetModalDriver(&host_->ModalActions());
    Lance(host::kDocumentRgb);  // a restart on the same store
    EXPECT_EQ(reglages.PtrTexteAvantDefaut, cas.garde);
    EXPECT_EQ(reglages.PtrTexteApresDefaut, cas.garde);
    // The operands after << are evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(reglages.Reparations.empty()) << reglages.Reparations.front();
}

// Bullets100 is 300 bytes and must stay whole, so a limit counted in bytes would fail there.
// FourByte254 is 1016 bytes and 508 UTF-16 units for 254 characters, which rules out a count in
// either unit.
INSTANTIATE_TEST_SUITE_P(Longueurs, TextesFixesPrefs,
                         ::testing::Values(CasTexteFixe{"Bullets100", Repete("•", 100), Repete("•", 100)},
                                           CasTexteFixe{"Bullets300", Repete("•", 300), Repete("•", 254)},
                                           CasTexteFixe{"FourByte254", Repete("𝄞", 254), Repete("𝄞", 254)},
                                           CasTexteFixe{"Ascii300", std::string(300, 'a'), std::string(254, 'a')}),
                         [](const auto& cas) { return std::string(cas.param.nom); });

}  // namespace
}  // namespace zidede::testing
