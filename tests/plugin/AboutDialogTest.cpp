// The About dialog, opened from the plug-in's item in the About menu and driven as a script would
// (the host's scripted modal driver): where it stands, its lines and button, its drawing, its
// picture resource, and that it changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EtiquetteTestSupport.h"
#include "RegardModal.h"
#include "dialogs/ResourcePictures.h"
#include "settings/Identite.h"
#include "settings/RezedudeviAbout.h"
#include "shell/RezedudeviPlugIn.h"

namespace zidede::testing {
namespace {

using emu::DialogAction;
using emu::DrawOp;
using host::kNoErr;

class AboutDialogTest : public EtiquetteTest {
protected:
    void SetUp() override {
        EtiquetteTest::SetUp();
        regard_.script = &host_->ModalActions();
        host_->Dialogs().SetModalDriver(&regard_);
    }
    void TearDown() override {
        if (host_ != nullptr) host_->Dialogs().SetModalDriver(&host_->ModalActions());
        EtiquetteTest::TearDown();
    }

    // The About menu item chosen with `actions` queued for the dialog it opens.
    void Ouvre(std::vector<DialogAction> actions) {
        for (DialogAction& action : actions) host_->ModalActions().Queue(std::move(action));
        ASSERT_EQ(host_->ChooseMenuItem(kItemAbout), kNoErr);
        ASSERT_EQ(regard_.ouvertures, 1);
        ASSERT_TRUE(regard_.ouvert.has_value());
        EXPECT_EQ(host_->ModalActions().Pending(), 0u);
        EXPECT_TRUE(host_->Dialogs().Errors().empty()) << host_->Dialogs().Errors().front();
    }

    RegardModal regard_;
};

TEST_F(AboutDialogTest, ShowsTheVersionThePageAndTheButtonThatClosesIt) {
    const auto avant = host_->Preferences().Entries();
    Ouvre({DialogAction::Click(kItemBoutonAbout)});
    const emu::DialogState& etat = *regard_.ouvert;
    EXPECT_EQ(etat.name, "About");
    EXPECT_EQ(etat.resourceId, 16600);
    EXPECT_TRUE(etat.modal);
    EXPECT_EQ(etat.title, "About QEV•Zidede");

    const emu::ItemState version = ItemDe(etat, kItemVersionAbout);
    const emu::ItemState page = ItemDe(etat, kItemPageWebAbout);
    const emu::ItemState bouton = ItemDe(etat, 1);
    EXPECT_EQ(version.type, host::kTextStaticType);
    EXPECT_EQ(version.text, std::string("QEV•Zidede version ") + kVersionZidede);
    EXPECT_EQ(page.type, host::kTextStaticType);
    EXPECT_EQ(page.text, kPageWeb);
    EXPECT_EQ(page.font, version.font);
    EXPECT_EQ(page.justification, version.justification);
    EXPECT_EQ(bouton.type, host::kTextPushButtonType);
    EXPECT_EQ(bouton.text, "Made by QEV");
    const auto rect = [](const emu::ItemState& item) {
        return std::vector<std::int32_t>{item.rect.top, item.rect.left, item.rect.bottom, item.rect.right};
    };
    EXPECT_EQ(rect(version), (std::vector<std::int32_t>{8, 15, 28, 455}));
    EXPECT_EQ(rect(page), (std::vector<std::int32_t>{340, 15, 360, 455}));
    EXPECT_EQ(rect(bouton), (std::vector<std::int32_t>{366, 25, 386, 445}));

    // The button ended it; nothing was written.
    ASSERT_TRUE(regard_.ferme.has_value());
    EXPECT_EQ(host_->Preferences().Entries(), avant);
}

// The dialog is placed anew at each opening from the main screen: a third of the spare height
// above it, half the spare width to its left (rounded down, also when the screen is smaller).
struct CasEcran {
    const char* nom;
    std::int32_t largeur, hauteur;
    std::int32_t haut, gauche;
};

void PrintTo(const CasEcran& cas, std::ostream* os) { *os << cas.nom; }

class AboutEcran : public AboutDialogTest, public ::testing::WithParamInterface<CasEcran> {};

TEST_P(AboutEcran, StandsOnTheMainScreen) {
    const CasEcran& cas = GetParam();
    host_->SetScreenRect({0, 0, cas.hauteur, cas.largeur});
    Ouvre({DialogAction::Click(kItemBoutonAbout)});
    const host::PixelRect& bornes = regard_.ouvert->bounds;
    EXPECT_EQ(bornes.top, cas.haut);
    EXPECT_EQ(bornes.left, cas.gauche);
    EXPECT_EQ(bornes.bottom, cas.haut + 420);
    EXPECT_EQ(bornes.right, cas.gauche + 470);
}

INSTANTIATE_TEST_SUITE_P(Ecrans, AboutEcran,
                         ::testing::Values(CasEcran{"Wide", 1440, 900, 160, 485}, CasEcran{"Small", 801, 600, 60, 165},
                                           CasEcran{"SmallerThanTheDialog", 399, 300, -40, -36}),
                         [](const auto& cas) { return std::string(cas.param.nom); });

TEST_F(AboutDialogTest, DrawsThePictureOverTheDefaultDrawingThenItsItems) {
    Ouvre({DialogAction::Click(kItemBoutonAbout)});
    const emu::DisplayList& dessin = regard_.dessin;
    ASSERT_GE(dessin.size(), 2u);
    EXPECT_EQ(dessin[0].op, DrawOp::Clear);
    EXPECT_EQ(dessin[0].item, 0);
    EXPECT_EQ(dessin[1].op, DrawOp::Picture);
    EXPECT_EQ(dessin[1].item, 0);
    EXPECT_EQ(dessin[1].resourceId, 1000);
    EXPECT_EQ(dessin[1].variant, host::kPlainPicture);
    ASSERT_EQ(dessin[1].points.size(), 1u);
    EXPECT_EQ(dessin[1].points[0].h, 50);
    EXPECT_EQ(dessin[1].points[0].v, 50);

    // Then the items, each drawing its text once: the version, the page, the button.
    std::vector<std::string> textes;
    for (std::size_t i = 2; i < dessin.size(); ++i) {
        EXPECT_NE(dessin[i].item, 0) << i;
        if (dessin[i].op == DrawOp::TextInBox || dessin[i].op == DrawOp::Text) textes.push_back(dessin[i].text);
    }
    EXPECT_EQ(textes,
              (std::vector<std::string>{std::string("QEV•Zidede version ") + kVersionZidede, kPageWeb, "Made by QEV"}));
}

TEST_F(AboutDialogTest, ThePictureIsShippedAndFitsBetweenTheVersionAndThePage) {
    const emu::LoadedPlugin& plugin = *plugin_;
    emu::ResourcePictures images([&](std::int32_t id) { return plugin.resources.Picture(id); }, {}, host_->Layout());
    const emu::Document* image = images.Picture(kPictureAbout);
    ASSERT_NE(image, nullptr) << (images.Warnings().empty() ? "" : images.Warnings().front());
    EXPECT_TRUE(images.Warnings().empty());
    EXPECT_GT(image->width, 0);
    EXPECT_GT(image->height, 0);
    EXPECT_GE(kCoinPictureAbout.v, kRectVersionAbout.bottom);
    EXPECT_LE(kCoinPictureAbout.h + image->width, kLargeurAbout);
    EXPECT_LE(kCoinPictureAbout.v + image->height, kRectPageWebAbout.top);
}

}  // namespace
}  // namespace zidede::testing
