// The panel's text controls driven as a person would: the text kind and its zone of fields, the
// automatic value, the fixed texts, the free text and its preferred texts, and the tool's own
// writes to the panel while it draws.
#include "ControlesTestSupport.h"

namespace zidede::testing {
namespace {

// --- Text ----------------------------------------------------------------------------------

TEST_F(ControlesTest, SwitchingToAutomaticTextAndBackSwapsTheTextZone) {
    const auto visibles = [&](std::initializer_list<std::int32_t> numeros, bool visible, bool actif) {
        for (std::int32_t n : numeros) {
            SCOPED_TRACE("item " + std::to_string(n));
            const emu::ItemState etat = Item(n);
            EXPECT_EQ(etat.visible, visible);
            EXPECT_EQ(etat.enabled, actif);
        }
    };
    const auto automatique = [&] {
        EXPECT_EQ(reglages.FlagAuto, 1);
        visibles({item::TexteLibre, item::TextesLibresPreferes, item::TexteAvant, item::TexteApres}, false, false);
        visibles({item::ZoneTexteAvant, item::ZoneTexteApres, item::Increment, item::FocusIncrement, item::TexteAuto},
                 true, true);
        EXPECT_TRUE(Item(item::FocusTexteAuto).visible);
        EXPECT_EQ(Item(item::Increment).minimum, 1);
        EXPECT_EQ(Item(item::Increment).maximum, kIncrementMaxLettres);
        EXPECT_EQ(Item(item::TypeTexte).tooltip, "Label with number or letters automatic text.");
        EXPECT_EQ(Item(item::FocusTexteAuto).tooltip, "Label with number or letters automatic text.");
    };
    const auto libre = [&] {
        EXPECT_EQ(reglages.FlagAuto, 0);
        visibles({item::TexteAvant, item::ZoneTexteAvant, item::ZoneTexteApres, item::TexteApres, item::Increment,
                  item::FocusIncrement, item::TexteAuto},
                 false, false);
        EXPECT_FALSE(Item(item::FocusTexteAuto).visible);
        visibles({item::TexteLibre, item::TextesLibresPreferes}, true, true);
        EXPECT_EQ(Item(item::TypeTexte).tooltip, "Free Text");
    };
    // A first launch has free text; choosing the kind in force changes nothing.
    libre();
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 1));
    libre();

    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));
    automatique();
    // A numbered label lets the increment go up to kIncrementMaxNombre.
    Dessine({{100, 100}}, {200, 180});
    EXPECT_EQ(Item(item::Increment).maximum, kIncrementMaxNombre);
    Fait(DialogAction::TypeText(item::Increment, "100"));
    ASSERT_EQ(reglages.IncrementNbr, 100);

    Fait(DialogAction::ChooseEntry(item::TypeTexte, 1));
    libre();
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));
    automatique();
    EXPECT_EQ(Item(item::Increment).value, kIncrementMaxLettres);
    EXPECT_EQ(reglages.IncrementNbr, kIncrementMaxLettres);  // the setting keeps what the field holds
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));
    automatique();
}

TEST_F(ControlesTest, TypingIntoTheAutomaticFieldStoresTheWholeText) {
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));
    Fait(DialogAction::TypeText(item::TexteAuto, "12"));
    EXPECT_TRUE(reglages.PtrTexteAuto == "12");
    Dessine({{100, 100}}, {200, 180});
    EXPECT_EQ(Contenu(), "12");
    EXPECT_TRUE(reglages.PtrTexteAuto == "13");
    EXPECT_EQ(Item(item::TexteAuto).text, "13");
}

// At each release the increment field takes the bound of the value's kind and the setting is
// held to it before the value advances: an increment typed for numbers comes down to the
// letters' bound at the first label with letters, and stays there for the next number.
TEST_F(ControlesTest, TheReleaseHoldsTheIncrementToTheBoundOfTheValuesKind) {
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));
    Fait(DialogAction::TypeText(item::TexteAuto, "5"));
    Dessine({{100, 100}}, {200, 180});
    EXPECT_EQ(Item(item::Increment).maximum, kIncrementMaxNombre);
    Fait(DialogAction::TypeText(item::Increment, "100"));
    ASSERT_EQ(reglages.IncrementNbr, 100);

    Fait(DialogAction::TypeText(item::TexteAuto, "Ab"));
    Dessine({{100, 100}}, {200, 180});
    EXPECT_EQ(Contenu(), "Ab");
    EXPECT_EQ(Item(item::Increment).maximum, kIncrementMaxLettres);
    EXPECT_EQ(reglages.IncrementNbr, kIncrementMaxLettres);
    EXPECT_TRUE(reglages.PtrTexteAuto == "Bb");  // Ab + 26

    Fait(DialogAction::TypeText(item::TexteAuto, "7"));
    Dessine({{100, 100}}, {200, 180});
    EXPECT_EQ(Item(item::Increment).maximum, kIncrementMaxNombre);
    EXPECT_EQ(reglages.IncrementNbr, kIncrementMaxLettres);
    EXPECT_TRUE(reglages.PtrTexteAuto == "33");
}

// The tool's own writes to the panel while it draws.
TEST_F(ControlesTest, TheToolShowsThePolesAngleAndLengthTheTieAndTheNextValue) {
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));
    EffaceRedessins();
    Dessine({{100, 100}}, {130, 140});
    EXPECT_FLOAT_EQ(Item(item::AngleHampe).value, etiquette.AngleHampe[0]);
    EXPECT_NEAR(Item(item::LongueurHampe).value, 50, kTol);
    EXPECT_GT(Item(item::LectureAngle).redrawRequests, 0);
    EXPECT_EQ(Item(item::TexteAuto).text, "2");

    reglages.TypeHampes = kHampesHorizontales;  // as the panel's menu would
    ASSERT_EQ(host_->MouseDown({400, 400}, 0), kNoErr);
    ASSERT_EQ(host_->MouseDrag({480, 430}, 0), kNoErr);
    EXPECT_NEAR(Item(item::Attache).value, 30, kTol);
    ASSERT_EQ(host_->MouseUp({480, 430}, 0), kNoErr);

    // A SHIFT-click steps the shape and redraws the buttons of the old and the new one.
    ASSERT_EQ(reglages.NumeroEtiq, 1);
    EffaceRedessins();
    ASSERT_EQ(host_->MouseDown({300, 300}, host::kModifierShift), kNoErr);
    EXPECT_EQ(reglages.NumeroEtiq, 2);
    for (std::int32_t forme = 0; forme <= 4; ++forme)
        EXPECT_EQ(Item(item::PremiereForme + forme).redrawRequests > 0, forme == 1 || forme == 2) << forme;
}

TEST_F(ControlesTest, TheFixedTextZonesOpenOneFieldAtATimeAndItsTextIsTheSettingAtEachKey) {
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 0));
    Fait(DialogAction::Click(item::ZoneTexteAvant));
    EXPECT_FALSE(Item(item::ZoneTexteAvant).visible);
    EXPECT_TRUE(Item(item::TexteAvant).visible);
    EXPECT_TRUE(Item(item::TexteAvant).enabled);
    EXPECT_TRUE(Item(item::TexteAvant).focus);
    EXPECT_TRUE(Item(item::ZoneTexteApres).visible);
    EXPECT_FALSE(Item(item::TexteApres).visible);
    Fait(DialogAction::TypeText(item::TexteAvant, "N° ", false));
    EXPECT_TRUE(reglages.PtrTexteAvant == "N° ");  // before any commit

    Fait(DialogAction::Click(item::ZoneTexteApres));
    EXPECT_FALSE(Item(item::ZoneTexteApres).visible);
    EXPECT_TRUE(Item(item::TexteApres).visible);
    EXPECT_TRUE(Item(item::TexteApres).focus);
    EXPECT_TRUE(Item(item::ZoneTexteAvant).visible);
    EXPECT_FALSE(Item(item::TexteAvant).visible);
    Fait(DialogAction::TypeText(item::TexteApres, " cm"));
    EXPECT_TRUE(reglages.PtrTexteApres == " cm");

    Dessine({{100, 100}}, {200, 180});
    EXPECT_EQ(Contenu(), "N° 1 cm");
}

TEST_F(ControlesTest, TheFreeTextAndItsPreferredTextsRedrawTheLabelsText) {
    Dessine({{100, 100}}, {200, 180});
    Fait(DialogAction::ChooseEntry(item::TypeTexte, 1));
    Fait(DialogAction::TypeText(item::TexteLibre, "Vis M4"));
    EXPECT_TRUE(reglages.PtrTexteLibre == "Vis M4");
    EXPECT_EQ(Contenu(), "Vis M4");

    Fait(DialogAction::ChooseEntry(item::TextesLibresPreferes, 2));
    EXPECT_TRUE(reglages.PtrTexteLibre == "Customized text 3");
    EXPECT_EQ(Item(item::TexteLibre).text, "Customized text 3");
    EXPECT_EQ(Contenu(), "Customized text 3");
    EXPECT_TRUE(temoin_.vus.empty());
}

}  // namespace
}  // namespace zidede::testing
