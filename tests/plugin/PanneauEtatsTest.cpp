// The floating panel's inert and working states: the cover of the inert panel, the zones the
// working panel enables, the text zone of each text kind and the angle controls by pole mode.
#include "PanneauTestSupport.h"

namespace zidede::testing {
namespace {

// The items that react to the user (a notify or a track procedure), among 1 to 61.
const std::vector<std::int32_t> kZonesActives = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13, 14, 15, 16, 17,
                                                 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                                 34, 35, 36, 37, 38, 39, 40, 42, 43, 44, 45, 46, 47, 48};

TEST_F(PanneauTest, TheInertPanelIsCoveredByItem70AndAnswersToNothingElse) {
    const emu::ItemState couverture = Item(item::PanneauInerte);
    EXPECT_EQ(couverture.rect.left, 0);
    EXPECT_EQ(couverture.rect.top, 0);
    EXPECT_TRUE(couverture.visible);
    EXPECT_TRUE(couverture.enabled);
    // The list leaves out item 70, whose click would select the tool and wake the panel, so these
    // refusals are all met while the panel is still inert.
    for (std::int32_t numero : kZonesActives) EXPECT_EQ(Clique(numero), emu::kItemInactiveErr) << "item " << numero;
    // A menu choice and a set value reach the dialog by other routes than a click, so their
    // refusal is checked separately.
    EXPECT_EQ(host_->Dialogs().Perform(DialogAction::ChooseMenuEntry(0).In(kNomPanneau)), emu::kItemInactiveErr);
    EXPECT_EQ(host_->Dialogs().Perform(DialogAction::SetValue(item::MargeHoriz, 20).In(kNomPanneau)),
              emu::kItemInactiveErr);
}

TEST_F(PanneauTest, AClickOnTheInertPanelSelectsTheToolWhichWakesThePanel) {
    // Without this precondition the check after the click could pass with the tool already
    // selected.
    ASSERT_NE(host_->SelectedTool(), NumeroOutil("Zidede Tool"));
    ASSERT_EQ(Clique(item::PanneauInerte), kNoErr);
    EXPECT_EQ(host_->SelectedTool(), NumeroOutil("Zidede Tool"));
    // The panel is 206 wide, so a left edge of 412 puts the cover two widths away, clear of the
    // zones it blocked.
    EXPECT_EQ(Item(item::PanneauInerte).rect.left, 412);
    EXPECT_TRUE(Item(item::BoutonQEV).enabled);
}

TEST_F(PanneauTest, TheWorkingPanelEnablesItsZonesAndMovesItem70Away) {
    ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    // This is a copy of the item's state, so it has to be read after the tool is selected.
    const emu::ItemState couverture = Item(item::PanneauInerte);
    EXPECT_EQ(couverture.rect.left, 412);
    EXPECT_EQ(couverture.rect.top, 0);
    EXPECT_EQ(couverture.rect.right - couverture.rect.left, 206);
    // Free text (a first launch's): the automatic text's fields are away.
    const std::vector<std::int32_t> horsTexteAuto = {39, 38, 40, 42, 43, 44, 45, 46};
    // Enabled and visible must agree for a zone: 48 is expected to be both, while 45, one of the
    // eight in the list above, is expected to be neither.
    for (std::int32_t numero : kZonesActives) {
        SCOPED_TRACE("item " + std::to_string(numero));
        const bool cache = std::find(horsTexteAuto.begin(), horsTexteAuto.end(), numero) != horsTexteAuto.end();
        const emu::ItemState etat = Item(numero);
        EXPECT_EQ(etat.enabled, !cache);
        EXPECT_EQ(etat.visible, !cache);
    }
    // Deselecting makes it inert again.
    ASSERT_EQ(host_->SelectTool("Selection Tool"), kNoErr);
    EXPECT_EQ(Item(item::PanneauInerte).rect.left, 0);
    EXPECT_FALSE(Item(item::Epaisseur).enabled);
}

TEST_F(PanneauTest, SwitchingTheTextKindSwapsTheZonesAndKeepsBothTexts) {
    Panneau().ActiveZones(1);
    MontreTexte(item::TexteLibre, "free words");
    MontreTexte(item::TexteAvant, "No ");
    MontreTexte(item::TexteAuto, "12");
    MontreTexte(item::TexteApres, " b");

    struct Etat {
        std::int32_t numero;
        bool actif, visible;
    };
    // The four texts are compared again after each switch, whichever fields are hidden, because
    // hiding a field must not clear or replace what it holds.
    const auto verifie = [&](const std::vector<Etat>& etats) {
        for (const Etat& e : etats) {
            SCOPED_TRACE("item " + std::to_string(e.numero));
            EXPECT_EQ(Item(e.numero).enabled, e.actif);
            EXPECT_EQ(Item(e.numero).visible, e.visible);
        }
        EXPECT_EQ(Item(item::TexteLibre).text, "free words");
        EXPECT_EQ(Item(item::TexteAvant).text, "No ");
        EXPECT_EQ(Item(item::TexteAuto).text, "12");
        EXPECT_EQ(Item(item::TexteApres).text, " b");
    };

    // Changing the setting does not move any item by itself; the ActiveZones call that follows
    // brings the panel into line with it.
    reglages.FlagAuto = 1;
    Panneau().ActiveZones(1);
    // Items 39 and 43 stay off in automatic text too, so this switch turns on six of the eight
    // fields that free text hides.
    verifie({{48, false, false},
             {47, false, false},
             {45, true, true},
             {46, true, true},
             {40, true, true},
             {42, true, true},
             {38, true, true},
             {44, true, true},
             {39, false, false},
             {43, false, false}});
    EXPECT_FLOAT_EQ(Item(item::Increment).minimum, 1);
    EXPECT_EQ(Item(item::FocusTexteAuto).tooltip, "Label with number or letters automatic text.");
    EXPECT_EQ(Item(item::TypeTexte).tooltip, "Label with number or letters automatic text.");

    // Going back must undo the first switch completely: the six fields go off again and 47 and 48
    // return.
    reglages.FlagAuto = 0;
    Panneau().ActiveZones(1);
    verifie({{48, true, true},
             {47, true, true},
             {45, false, false},
             {46, false, false},
             {40, false, false},
             {42, false, false},
             {38, false, false},
             {44, false, false},
             {39, false, false},
             {43, false, false}});
    EXPECT_EQ(Item(item::TypeTexte).tooltip, "Free Text");
}

TEST_F(PanneauTest, TheAngleControlsWorkOnlyWithNormalPoles) {
    // Mode 0 comes last so that the angle controls must be enabled again after two modes that
    // disable them; starting with 0 would leave that return untested.
    for (std::int32_t type : {1, 2, 0}) {
        SCOPED_TRACE("pole mode " + std::to_string(type));
        reglages.TypeHampes = type;
        Panneau().ActiveZones(1);
        for (std::int32_t numero : {item::AngleHampe, item::AngleAugmente, item::AngleDiminue})
            EXPECT_EQ(Item(numero).enabled, type == 0) << "item " << numero;
        // Attache stays enabled in the three modes, which shows that the angle controls are
        // disabled on their own and not with the whole panel.
        EXPECT_TRUE(Item(item::Attache).enabled);
    }
}

}  // namespace
}  // namespace zidede::testing
