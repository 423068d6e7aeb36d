// The floating panel's construction: items in order with their types, places, tooltips, values
// and lists, its menu, its size and docking, and the font list, read back through the host's
// dialog manager.
#include "PanneauTestSupport.h"

namespace zidede::testing {
namespace {

TEST_F(PanneauTest, TheItemsAreCreatedInTheirOrderAndThePanelStateIsSet) {
    // Creation order differs from numeric order: the cover, 70, comes first, and 44 is created
    // before 43. Comparing the whole list catches a missing, extra or displaced item at once.
    const std::vector<std::int32_t> ordre = {70, 1,  2,  3,  4,  57, 5,  58, 16, 17, 21, 18, 19, 20, 26, 27, 28, 29, 30,
                                             56, 31, 32, 6,  7,  8,  9,  10, 12, 13, 14, 15, 23, 24, 25, 22, 34, 35, 33,
                                             36, 37, 38, 39, 40, 42, 44, 43, 45, 46, 47, 48, 50, 51, 52, 54, 55, 53};
    std::vector<std::int32_t> vu;
    // The menu is listed among the dialog's items under a reserved number, so it is skipped here
    // and has its own test.
    for (const emu::ItemState& item : EtatPanneau().items)
        if (item.number != host::kDialogMenuItem) vu.push_back(item.number);
    EXPECT_EQ(vu, ordre);

    const emu::DialogState etat = EtatPanneau();
    EXPECT_EQ(etat.title, "Zidede 5.3");
    EXPECT_EQ(etat.resourceId, 16400);
    EXPECT_EQ(etat.style, host::kTabbedFloatingDialogStyle);
    EXPECT_EQ(panneau.NiveauBezier, 4);
    EXPECT_EQ(panneau.PageAide, 1);
    // The first page and the count of 11 must agree with the texts of items 54 and 53, which the
    // test of pictures, fonts and texts expects to be "1" and "11".
    EXPECT_EQ(panneau.NbrPages, 11);
    EXPECT_EQ(reglages.PaletteFlo, Dialogue());
    // The tab's icons are the plug-in's own pictures.
    for (host::IconHandle icone : {etat.tabIcon, etat.tabIconSelected}) {
        // The type is reset on each pass, so a call that left it unwritten could not pass on the
        // value from the icon before.
        host::IconType type = host::kUnknownIcon;
        ASSERT_EQ(hote.Icon->GetType(icone, &type), kNoErr);
        EXPECT_EQ(type, host::kPictureIcon);
    }
    EXPECT_NE(etat.tabIcon, etat.tabIconSelected);
}

// The rectangles are written top, left, bottom, right: the cover's {0, 0, 184, 206} is 184 high
// and 206 wide.
struct ItemAttendu {
    std::int32_t numero;
    const char* type;
    host::PixelRect rect;
    const char* bulle;
};

TEST_F(PanneauTest, ItemsHaveTheirTypesRectanglesAndTooltips) {
    // Some places overlap on purpose of the text kind: 48 and 39 both start at top 144, left 3,
    // and are not shown together. Items 50, 52 and 54 start at 210 or beyond, outside the panel's
    // width of 206 at a first launch.
    const ItemAttendu attendus[] = {
        {70, host::kPictureStaticType, {0, 0, 184, 206}, "Click the panel to activate the tool."},
        {3, host::kPictureRadioButtonType, {32, 0, 44, 24}, "Horizontal margin and vertical margin will be equal."},
        {4, host::kSliderType, {30, 25, 37, 182}, "Horizontal margin."},
        {58, host::kTextStaticType, {41, 180, 51, 208}, "Vertical margin."},
        {6, host::kPictureRadioButtonType, {6, 4, 22, 20}, "No label."},
        {9, host::kPictureRadioButtonType, {6, 55, 22, 71}, "Triangular or trapezoid-shaped label."},
        {10, host::kPictureRadioButtonType, {6, 72, 22, 88}, "Customizable label."},
        {12, host::kPictureRadioButtonType, {6, 99, 22, 115}, "Arrowheads shape."},
        {15,
         host::kPictureRadioButtonType,
         {6, 150, 22, 166},
         "Arrowheads shape or Arrows Editor dialog…(ALT key pressed)."},
        {16, host::kSpinEditPopupType, {79, 25, 98, 99}, "Lines weights."},
        {21, host::kPicturePushButtonType, {79, 0, 98, 14}, "Display the colors dialog."},
        {26, host::kSpinEditType, {58, 128, 77, 202}, "Length of the tie line (+ or -)."},
        {30, host::kSliderType, {106, 25, 113, 182}, "Label's pole angle (from 0° to 360°)."},
        {56, host::kTextStaticType, {101, 180, 111, 208}, ""},
        {32,
         host::kPicturePushButtonType,
         {111, 0, 119, 24},
         "Decrease the label angle (shift to decrease from 10° to 10°)."},
        {23, host::kTextEditScrollingPopupType, {164, 3, 184, 99}, "Names of the installed fonts."},
        {22, host::kPicturePushButtonType, {167, 89, 180, 109}, "Display the colors dialog."},
        {37, host::kPopupListType, {123, 4, 142, 99}, "Free Text"},  // a first launch's free text
        {39, host::kTextEditType, {144, 3, 162, 53}, "Fixed text before the variable label's text."},
        {45, host::kTextEditType, {144, 169, 162, 201}, "Increment (will be added to the current label's texte)."},
        {47, host::kPopupMenuType, {145, 184, 162, 200}, "Free Text"},
        {48, host::kTextEditType, {144, 3, 163, 185}, ""},
        {50, host::kTextStaticMultiLineType, {2, 210, 169, 408}, "Help text."},
        {52, host::kPicturePushButtonType, {171, 226, 182, 239}, "Help first page."},
        {54, host::kTextStaticType, {171, 280, 185, 300}, "Help page number."},
    };
    // Item 3's expected tooltip is the one for equal margins, so another starting value stops the
    // test here instead of showing up as a puzzling text mismatch.
    ASSERT_EQ(reglages.Cadenas, 1);  // the factory margins are equal
    for (const ItemAttendu& attendu : attendus) {
        SCOPED_TRACE("item " + std::to_string(attendu.numero));
        const emu::ItemState item = Item(attendu.numero);
        EXPECT_EQ(item.type, attendu.type);
        // The sides are compared one by one so that a failure tells which edge moved.
        EXPECT_EQ(item.rect.top, attendu.rect.top);
        EXPECT_EQ(item.rect.left, attendu.rect.left);
        EXPECT_EQ(item.rect.bottom, attendu.rect.bottom);
        EXPECT_EQ(item.rect.right, attendu.rect.right);
        EXPECT_EQ(item.tooltip, attendu.bulle);
    }
}

// Bounds, steps and value are in the item's stored measure, which is points even for a field
// displayed in millimetres.
struct NombreAttendu {
    std::int32_t numero;
    std::int32_t unites;
    float min, max, petit, grand, valeur;
};

TEST_F(PanneauTest, NumberFieldsHaveTheirUnitsBoundsStepsAndTheCurrentValues) {
    // A field without a limit carries the largest float as its maximum, and the negative of it as
    // its minimum where negative values are allowed.
    constexpr float kSansBorne = std::numeric_limits<float>::max();
    // One millimetre is 72 / 25.4 = 2.8346457 points. Item 26 therefore holds about 28.35 for a
    // length of 10 mm, and its small step of one millimetre is the same 2.8346457.
    constexpr float kMm = 2.8346457f;
    const NombreAttendu attendus[] = {
        {4, host::kPointUnits, -10, 100, 1, 10, 8},
        {5, host::kPointUnits, -10, 100, 1, 10, 8},
        {16, host::kPointUnits, 0, kSansBorne, 0.1f, 1, 0.24f},
        {18, host::kPercentUnits, 0, kSansBorne, 5, 50, 100},
        {26, host::kMillimetreUnits, -kSansBorne, kSansBorne, kMm, 10 * kMm, 10 * kMm},
        {28, host::kMillimetreUnits, 0, kSansBorne, kMm, 10 * kMm, 0},
        {30, host::kPointUnits, 0, 360, 1, 10, 0},
        {24, host::kPointUnits, 0.1f, kSansBorne, 1, 4, 12},
        {33, host::kPointUnits, -kSansBorne, kSansBorne, 0.1f, 1, 0},
        {34, host::kPointUnits, -kSansBorne, kSansBorne, 0.1f, 1, 0},
        {45, host::kNoUnits, -kSansBorne, kSansBorne, 1, 10, 1},
    };
    for (const NombreAttendu& attendu : attendus) {
        SCOPED_TRACE("item " + std::to_string(attendu.numero));
        const emu::ItemState item = Item(attendu.numero);
        EXPECT_EQ(item.units, attendu.unites);
        EXPECT_FLOAT_EQ(item.minimum, attendu.min);
        EXPECT_FLOAT_EQ(item.maximum, attendu.max);
        EXPECT_FLOAT_EQ(item.smallStep, attendu.petit);
        EXPECT_FLOAT_EQ(item.largeStep, attendu.grand);
        EXPECT_FLOAT_EQ(item.value, attendu.valeur);
    }
    // The text shows the value converted to the field's unit: 0.24 stays "0.24 pt", while the
    // 28.35 points of item 26 become "10 mm".
    EXPECT_EQ(Item(16).text, "0.24 pt");
    EXPECT_EQ(Item(26).text, "10 mm");
}

TEST_F(PanneauTest, PicturesFontsAndTextsOfTheItems) {
    struct Pictures {
        std::int32_t numero, picture, selection;
    };
    // Item 2 expects 0 as its selected picture, where the other three have a second picture. The
    // value of 0 checked below means that none of the four starts pressed.
    for (const Pictures& p :
         {Pictures{1, 1001, 1002}, Pictures{2, 1003, 0}, Pictures{51, 1004, 1005}, Pictures{52, 1006, 1007}}) {
        SCOPED_TRACE("item " + std::to_string(p.numero));
        const emu::ItemState item = Item(p.numero);
        EXPECT_EQ(item.pictureId, p.picture);
        EXPECT_EQ(item.selectedPictureId, p.selection);
        EXPECT_EQ(item.value, 0);
    }
    struct Texte {
        std::int32_t numero, police, justification;
        const char* texte;
    };
    // Items 54, 55 and 53 spell the page indicator "1", "/" and "11", with justifications 2, 1 and
    // 0 respectively.
    for (const Texte& t : {Texte{39, host::kPaletteFont, 0, ""}, Texte{43, host::kPaletteFont, 0, ""},
                           Texte{48, host::kSmallPaletteFont, 0, "Customized text 1"}, Texte{40, 0, 0, "1"},
                           Texte{54, host::kSmallPaletteFont, 2, "1"}, Texte{55, host::kSmallPaletteFont, 1, "/"},
                           Texte{53, host::kSmallPaletteFont, 0, "11"}, Texte{45, 0, 0, "1"}}) {
        SCOPED_TRACE("item " + std::to_string(t.numero));
        const emu::ItemState item = Item(t.numero);
        EXPECT_EQ(item.font, t.police);
        EXPECT_EQ(item.justification, t.justification);
        EXPECT_EQ(item.text, t.texte);
    }
    const emu::ItemState aide = Item(50);
    EXPECT_EQ(aide.font, host::kSmallPaletteFont);
    EXPECT_EQ(aide.justification, host::kJustifyTextCentre);
    // The expected text comes from the plug-in's own page function, so rewording the help does not
    // break this test; showing another page does.
    EXPECT_EQ(aide.text, PageDAide(1));
    // The shape and arrowhead buttons of the current kinds are set.
    EXPECT_EQ(Item(item::PremiereForme + reglages.NumeroEtiq).value, 1);
    // The neighbour of the current shape must be off. The modulo keeps it among the five shape
    // buttons: kind 1 looks at 2, and kind 4 wraps round to 0.
    EXPECT_EQ(Item(item::PremiereForme + (reglages.NumeroEtiq + 1) % 5).value, 0);
    EXPECT_EQ(Item(item::PremierePointe + reglages.NumeroFleche).value, 1);
}

// A separator is kept as "-" so that positions in the result match positions in the item's
// entries.
std::vector<std::string> Textes(const emu::ItemState& item) {
    std::vector<std::string> textes;
    for (const emu::EntryState& entree : item.entries) textes.push_back(entree.separator ? "-" : entree.text);
    return textes;
}

TEST_F(PanneauTest, PopupsListTheirValuesAndChoices) {
    const emu::ItemState epaisseur = Item(16);
    EXPECT_EQ(Textes(epaisseur),
              (std::vector<std::string>{"0.2 pt", "0.4 pt", "0.6 pt", "0.8 pt", "1 pt", "1.2 pt", "1.4 pt", "1.6 pt",
                                        "1.8 pt", "2 pt", "3 pt", "4 pt", "5 pt", "10 pt", "15 pt", "20 pt"}));
    // This list has no separator, so an entry's number is simply its position.
    for (std::size_t k = 0; k < epaisseur.entries.size(); ++k)
        EXPECT_EQ(epaisseur.entries[k].number, static_cast<std::int32_t>(k));

    const emu::ItemState zoom = Item(18);
    EXPECT_EQ(Textes(zoom), (std::vector<std::string>{"0%", "-", "100%", "125%", "150%", "175%", "200%", "225%", "250%",
                                                      "275%", "300%"}));
    // The indexing below depends on this size, so a wrong one ends the test before an entry out of
    // range is read.
    ASSERT_EQ(zoom.entries.size(), 11u);
    EXPECT_EQ(zoom.entries[0].number, 0);
    // The separator takes a position but no number, so the entries after it are one lower than
    // their place: "100%" at position 2 is number 1 and "300%" at position 10 is number 9.
    for (std::size_t k = 2; k < zoom.entries.size(); ++k)
        EXPECT_EQ(zoom.entries[k].number, static_cast<std::int32_t>(k - 1));
    EXPECT_TRUE(zoom.entries[2].selected);  // the size of 100 %

    // Choosing a value sets the field.
    ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    // Entry 13 is "10 pt", counting from "0.2 pt" as 0. The tool has to be selected first, since
    // the inert panel refuses the action.
    ASSERT_EQ(host_->Dialogs().Perform(DialogAction::ChooseEntry(16, 13).In(kNomPanneau)), kNoErr);
    // The item is read again because epaisseur is a copy taken before the choice.
    EXPECT_FLOAT_EQ(Item(16).value, 10);

    const emu::ItemState type = Item(37);
    EXPECT_EQ(Textes(type), (std::vector<std::string>{"Automatic", "Free Text"}));
    EXPECT_EQ(type.entries[0].number, 0);
    EXPECT_EQ(type.entries[1].number, 1);
    // The flag and the entry numbers run opposite ways: free text is flag 0 but entry 1, and
    // automatic text is flag 1 but entry 0.
    EXPECT_EQ(reglages.FlagAuto, 0);
    EXPECT_TRUE(type.entries[1].selected);

    const emu::ItemState libres = Item(47);
    // Twelve entries are the ten texts, one separator and the command that modifies them.
    ASSERT_EQ(libres.entries.size(), 12u);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(libres.entries[k].text, "Customized text " + std::to_string(k + 1));
        EXPECT_EQ(libres.entries[k].number, k);
    }
    EXPECT_TRUE(libres.entries[10].separator);
    EXPECT_EQ(libres.entries[11].text, "Modify…");
    // The command sits at position 11 but has number 10, just after the texts' 0 to 9, because the
    // separator is not numbered.
    EXPECT_EQ(libres.entries[11].number, 10);
}

TEST_F(PanneauTest, TheMenuComesFromItsResourceWithNormalPolesChecked) {
    const emu::ItemState menu = Item(host::kDialogMenuItem);
    ASSERT_EQ(menu.entries.size(), 15u);
    for (const emu::EntryState& entree : menu.entries) {
        SCOPED_TRACE("entry " + std::to_string(entree.number));
        // The check goes by entry number, not by position, and also requires that no other entry
        // is checked.
        EXPECT_EQ(entree.checked, entree.number == 3);
        EXPECT_FALSE(entree.enabled);  // inert panel
    }
    EXPECT_EQ(menu.entries[0].number, 1);
    EXPECT_EQ(menu.entries[0].text, "Hide options");  // a first launch's large panel
    const emu::DialogState etat = EtatPanneau();
    EXPECT_EQ(etat.bounds.bottom - etat.bounds.top, 184);
    EXPECT_EQ(etat.bounds.right - etat.bounds.left, 206);
    EXPECT_TRUE(etat.visible);
}

TEST_F(PanneauTest, TheStoredSizeAndVisibilityShapeThePanel) {
    // This copy outlives the restart below, which destroys the host and its dialog.
    const emu::DialogState avant = EtatPanneau();
    // The store is written after the host has quit, so what the plug-in saves on quitting cannot
    // overwrite these two values.
    RelanceAvec([](emu::PreferenceStore& store) {
        store.PutBoolean(kPrefixePrefs, cle::PanneauGrand, false);
        store.PutBoolean(kPrefixePrefs, cle::PanneauVisible, false);
    });
    const emu::DialogState etat = EtatPanneau();
    // The small panel cuts the height from 184 to 117 and keeps the width, which leaves out the
    // text controls, whose places start at 123.
    EXPECT_EQ(etat.bounds.bottom - etat.bounds.top, 117);
    EXPECT_EQ(etat.bounds.right - etat.bounds.left, 206);
    // The panel keeps its place.
    EXPECT_EQ(etat.bounds.top, avant.bounds.top);
    EXPECT_EQ(etat.bounds.left, avant.bounds.left);
    // A hidden panel still exists and can be inspected; only its visibility changes.
    EXPECT_FALSE(etat.visible);
    EXPECT_EQ(Item(host::kDialogMenuItem).entries[0].text, "Show options");
}

TEST_F(PanneauTest, DockingTakesTheStoredGroupAndCodeElseTheDefaults) {
    // The defaults are read before any restart, while the preferences are still those of a first
    // launch.
    EXPECT_EQ(EtatPanneau().dockGroup, "SDK Dialogs");
    EXPECT_EQ(EtatPanneau().dockCode, 7168);

    // An empty optional stands for a stored entry that cannot be used, and the expected columns
    // then carry the default.
    struct Cas {
        std::optional<std::string> groupe;
        std::optional<std::int32_t> code;
        std::string groupeAttendu;
        std::int32_t codeAttendu;
    };
    // The second and third cases spoil one entry each, to show that the group and the code fall
    // back independently: 555 is kept beside the default group, and "Theirs" beside the default
    // code 7168.
    const Cas cas[] = {
        {"Mine", 4321, "Mine", 4321},
        {std::nullopt, 555, "SDK Dialogs", 555},
        {"Theirs", std::nullopt, "Theirs", 7168},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.groupeAttendu + " " + std::to_string(c.codeAttendu));
        // Both keys are written in every case, because the store carries over from one run to the
        // next and a key left alone would bring in the previous case's value.
        RelanceAvec([&](emu::PreferenceStore& store) {
            // An entry of another kind reads as no entry (the last run stored its code at shutdown).
            if (c.groupe)
                store.PutString(kPrefixePanneau, host::kDockGroupKey, *c.groupe);
            else
                store.PutInteger(kPrefixePanneau, host::kDockGroupKey, 1);
            if (c.code)
                store.PutInteger(kPrefixePanneau, host::kDockCodeKey, *c.code);
            else
                store.PutString(kPrefixePanneau, host::kDockCodeKey, "not a code");
        });
        const emu::DialogState etat = EtatPanneau();
        EXPECT_EQ(etat.dockGroup, c.groupeAttendu);
        EXPECT_EQ(etat.dockCode, c.codeAttendu);
    }
}

// The font list of item 23 from a font list of the names given.
class PolicesTest : public PanneauTest {
protected:
    // Fills the real panel's font popup from the given names and returns the position chosen for
    // the stored name, so callers can check both the result and the item afterwards.
    std::int32_t Recherche(const std::vector<std::string>& noms, const char* nom) {
        ListePolices polices;
        polices.noms = noms;
        host::FontListSuite* reelle = hote.FontList;
        // The host's table points at a local object from here on, so the real suite must be put
        // back before the function returns and that object is destroyed.
        hote.FontList = &polices;
        const std::int32_t position = RechercheNomsPolices(ItemPanneau(item::Polices), nom);
        hote.FontList = reelle;
        return position;
    }
};

TEST_F(PolicesTest, TheLastFontWhoseNameIsAPrefixOfTheStoredOneIsSelected) {
    struct Cas {
        std::vector<std::string> noms;
        const char* nom;
        std::int32_t attendue;
    };
    // In the first case "Minion" matches at 1 and "Minion Bold" at 2, and the later one is kept.
    // The fourth case reverses the two names and gives 1, so position decides and not length. No
    // matching case expects 0, which is also the answer when nothing matches.
    const Cas cas[] = {
        {{"Arial", "Minion", "Minion Bold", "Zapf"}, "Minion Bold", 2},  // family, then family and face
        {{"Arial", "Minion", "Zapf"}, "Minion Bold", 1},                 // only the family
        {{"Arial", "Minion", "Minion Bold"}, "Minion", 1},               // the longer is no prefix
        {{"Minion Bold", "Minion"}, "Minion Bold", 1},                   // the last match wins
        {{"Arial", "Minion"}, "Frutiger", 0},                            // gone: the first
        {{"Arial", "Minion"}, nullptr, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom != nullptr ? c.nom : "null");
        EXPECT_EQ(Recherche(c.noms, c.nom), c.attendue);
        const emu::ItemState polices = Item(item::Polices);
        EXPECT_EQ(Textes(polices), c.noms);
        // Exactly one entry must be selected, and its number must equal its position, since the
        // returned position is used for both.
        for (std::size_t k = 0; k < polices.entries.size(); ++k) {
            EXPECT_EQ(polices.entries[k].number, static_cast<std::int32_t>(k));
            EXPECT_EQ(polices.entries[k].selected, static_cast<std::int32_t>(k) == c.attendue);
        }
        EXPECT_EQ(polices.text, c.noms[static_cast<std::size_t>(c.attendue)]);
    }
}

TEST_F(PolicesTest, ASecondSearchReplacesTheListAndAnEmptyListSelectsNothing) {
    const std::vector<std::string> noms = {"Arial", "Minion"};
    // This first search just fills the popup. If the second one appended instead of replacing, the
    // count below would be 4.
    Recherche(noms, "Minion");
    EXPECT_EQ(Recherche(noms, "Minion"), 1);
    EXPECT_EQ(Item(item::Polices).entries.size(), 2u);
    // With no fonts the result is still 0, but here it points at no entry, so a result of 0 does
    // not prove that a font exists.
    EXPECT_EQ(Recherche({}, "Minion"), 0);
    EXPECT_TRUE(Item(item::Polices).entries.empty());
}

TEST_F(PolicesTest, TheStoredFontIsFoundInTheHostsFontsAtLaunch) {
    // The names are taken from the running host because the installed fonts differ between
    // machines, and they are copied so that they survive the restarts below.
    std::vector<std::string> noms = Textes(Item(item::Polices));
    const auto position = [&](const std::string& nom) {
        for (std::size_t k = 0; k < noms.size(); ++k)
            if (noms[k] == nom) return static_cast<std::int32_t>(k);
        // A missing name gives -1, which the first assertion below turns into a stop before it can
        // be used as an index.
        return -1;
    };
    // Position 0 is also the fallback for an unknown font, so the family must sit further down for
    // a match to be told apart from a failure.
    ASSERT_GT(position("DejaVu Serif"), 0);
    // The bold face must follow its family, because the last prefix wins and "DejaVu Serif" is a
    // prefix of the bold name too.
    ASSERT_GT(position("DejaVu Serif Bold"), position("DejaVu Serif"));

    struct Cas {
        const char* stockee;
        std::int32_t attendue;
    };
    // "DejaVu Serif Semibold" begins with the family's name but not with "DejaVu Serif Bold", so
    // it falls back to the family. "Frutiger Light" is expected to match nothing and takes the
    // first font.
    const Cas cas[] = {{"DejaVu Serif Bold", position("DejaVu Serif Bold")},
                       {"DejaVu Serif Semibold", position("DejaVu Serif")},
                       {"Frutiger Light", 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.stockee);
        RelanceAvec([&](emu::PreferenceStore& store) { store.PutString(kPrefixePrefs, cle::Police, c.stockee); });
        EXPECT_EQ(reglages.NumeroPolice, c.attendue);
        const emu::ItemState polices = Item(item::Polices);
        // An unchanged count shows that the launch built the list once, with no entries left over
        // or added twice.
        EXPECT_EQ(polices.entries.size(), noms.size());
        EXPECT_EQ(polices.text, noms[static_cast<std::size_t>(c.attendue)]);
    }
}

}  // namespace
}  // namespace zidede::testing
