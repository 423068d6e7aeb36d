// The arrows editor driven as a person drives it: what it opens on after a restart, Cancel and OK
// with the arrowhead in use or not, Default, the grid pop-up, the pole start's selection, a
// predefined arrow, and what its drawing area paints in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "EtiquetteTestSupport.h"
#include "PersonneModale.h"
#include "editors/DialogueEditeurFleches.h"
#include "editors/EtatEditeurs.h"
#include "editors/ItemsEditeurs.h"
#include "editors/Predefinis.h"
#include "label/RezedudeviTraces.h"

namespace zidede::testing {
namespace {

using emu::DialogAction;
using host::kNoErr;
namespace ie = itemediteur;

// Selects the arrows editor's state in calls of Editeur and the arrow outlines in calls of
// ContourPredefini.
constexpr GenreContour kFleche = GenreContour::Fleche;
// Predefined arrow n is item PremierPredefini + n - 1, hence + 2 for the third.
constexpr std::int32_t kPredefini3 = ie::PremierPredefini + 2;

// All three channels must be equal. The drawing tests recognise grid, outline, cross and pole by
// colour alone.
bool MemeCouleur(const host::RGBColour16& a, const host::RGBColour16& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
// Takes the expected colour from the emulator's own table, so that no test has to spell out
// channel values.
host::RGBColour16 Standard(host::StandardColour couleur) {
    host::RGBColour16 c;
    emu::StandardColourRGB(couleur, &c);
    return c;
}
// Strict on every side, so neighbours that share an edge are accepted, while a single pixel of
// overlap is not.
bool Chevauchent(const host::PixelRect& a, const host::PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The current outline, as label construction reads it.
struct Courante {
    // How many of the array entries below belong to the outline.
    int nb;
    // Full-length copies of the anchor coordinates and of one handle coordinate, including the
    // entries beyond nb.
    std::vector<float> x, y, inV;
    bool creuse;
    // Where the pole begins, which belongs to the outline in use as much as its points do.
    host::RealPoint debut;
};
// Copies values rather than keeping pointers, so the result remains a picture of the moment it was
// taken, even after OK has rewritten the settings. The initialisers must follow the order of the
// fields.
Courante LitCourante() {
    const Reglages& r = reglages;
    return {r.NbPtsFleche,
            std::vector<float>(r.PtsFlecheX, r.PtsFlecheX + kPointsContour),
            std::vector<float>(r.PtsFlecheY, r.PtsFlecheY + kPointsContour),
            std::vector<float>(r.PtsFlecheInV, r.PtsFlecheInV + kPointsContour),
            r.FlagFlecheCreuse != 0,
            r.DebutTraitSegment};
}
// Uses non-fatal checks throughout, so one failure report shows every part that differs. The
// arrays are compared exactly, which suits values that should not have been touched at all.
void ExpectMeme(const Courante& vu, const Courante& attendu) {
    EXPECT_EQ(vu.nb, attendu.nb);
    EXPECT_EQ(vu.x, attendu.x);
    EXPECT_EQ(vu.y, attendu.y);
    EXPECT_EQ(vu.inV, attendu.inV);
    EXPECT_EQ(vu.creuse, attendu.creuse);
    ExpectPoint(vu.debut, attendu.debut);
}

// Works with a script in two steps: a test queues actions and looks on pilote_, and Ouvre then
// plays them in the dialog. Looks see the provisional outline, while the code after Ouvre sees
// what was kept.
class EditeurFlechesTest : public EtiquetteTest {
protected:
    // The driver is switched back before the base class goes on, because pilote_ belongs to this
    // fixture and must not stay attached to a host that may outlive it.
    void TearDown() override {
        if (host_ != nullptr) host_->Dialogs().SetModalDriver(&host_->ModalActions());
        EtiquetteTest::TearDown();
    }
    // The editor run by `pilote_` to its end.
    void Ouvre() {
        // Returns only when the script has closed the dialog, so each queued script has to finish
        // with OK or Cancel.
        Conduit(*host_, pilote_, [] { return OuvreEditeurFleches(kNomEditeurFleches); });
        EXPECT_EQ(reglages.DialEditeurFlechesAffiche, 0);
    }
    // A snapshot by value, so it can be held across an opening and compared afterwards.
    std::map<std::string, emu::PreferenceStore::Value> Magasin() { return Entrees(host_->Preferences()); }

    // Reused for a second opening in some tests, with new steps queued after the first Ouvre has
    // returned.
    Personne pilote_;
};

TEST_F(EditeurFlechesTest, OpensAfterARestartOnTheStoredOutlineInItsLayout) {
    pilote_
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // Establishes that the editor begins on six points, so the four found after the
            // restart can't be the factory outline.
            EXPECT_EQ(Item(m, d, ie::NombrePoints).text, "6 points.");  // the factory arrowhead
        })
        .Fait(DialogAction::Click(kPredefini3))
        .Fait(DialogAction::Click(ie::OK));
    Ouvre();
    Lance(host::kDocumentRgb);
    // Read before the editor opens again: the count must already have come back from the store at
    // launch.
    EXPECT_EQ(reglages.NbPtsFlecheEditDefaut, 4);

    pilote_
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            const emu::DialogState etat = *m.Inspect(d);
            EXPECT_EQ(etat.title, "Arrows editor (QEV•Zidede).");
            EXPECT_EQ(etat.bounds.bottom - etat.bounds.top, 400);
            EXPECT_EQ(etat.bounds.right - etat.bounds.left, 500);
            // The provisional outline is what the dialog edits and draws, so the stored arrow has
            // to arrive here and not just in the settings.
            const Contour& c = Editeur(kFleche).prov;
            EXPECT_EQ(c.nb, 4);
            EXPECT_EQ(c.X[1], 16);
            // A handle with a fraction shows that stored coordinates aren't rounded to whole
            // units.
            EXPECT_EQ(c.InV[1], -2.5f);
            ExpectPoint(c.debutTrait, {11, 0});
            EXPECT_EQ(Item(m, d, ie::NombrePoints).text, "4 points.");
            // Four points numbered from 0 to 3.
            EXPECT_EQ(Item(m, d, ie::Numero).maximum, 3);
            EXPECT_EQ(Item(m, d, ie::Numero).value, 0);

            // Every item inside the dialog, none over another; the two pictures at their sizes.
            for (std::size_t i = 0; i < etat.items.size(); ++i) {
                const host::PixelRect& a = etat.items[i].rect;
                // The limits are the dialog's own width and height. Lying exactly on the edge is
                // allowed.
                EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= 500 && a.bottom <= 400) << etat.items[i].number;
                // Each pair is looked at once, and the message names both items when they collide.
                for (std::size_t j = i + 1; j < etat.items.size(); ++j)
                    EXPECT_FALSE(Chevauchent(a, etat.items[j].rect))
                        << etat.items[i].number << " " << etat.items[j].number;
            }
            // The drawing area is 460 wide and 250 high, and the preview below is just as wide.
            // Zone pixels in the scripts are counted from the area's own corner.
            const host::PixelRect zone = Item(m, d, ie::Zone).rect, apercu = Item(m, d, ie::Apercu).rect;
            EXPECT_EQ(std::vector<int>({zone.top, zone.left, zone.bottom, zone.right}),
                      std::vector<int>({10, 20, 270, 480}));
            EXPECT_EQ(apercu.right - apercu.left, 460);
            EXPECT_EQ(apercu.bottom - apercu.top, 28);

            // The state icons at the corners of 15, 13 and 14: independent, closed, solid.
            const emu::DisplayList dessin = m.Render(d);
            // Pairs a control with the icon expected for its initial state. A change in one of the
            // three states would call for another icon.
            for (const auto& [numero, icone] :
                 {std::pair{ie::Symetrie, 1048}, {ie::OuvertFerme, 1051}, {ie::CreusePleine, 1052}}) {
                // The expected position is the top left corner of the control's rectangle.
                const host::PixelRect r = Item(m, d, numero).rect;
                // The icons are recorded under item 0 and not under the control's own number, so
                // the search needs the position to tell which control each belongs to.
                EXPECT_TRUE(std::any_of(dessin.begin(), dessin.end(), [&](const emu::DrawRecord& e) {
                    return e.op == emu::DrawOp::Icon && e.item == 0 && e.resourceId == icone &&
                           e.points[0].h == r.left && e.points[0].v == r.top;
                })) << icone;
            }
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
}

TEST_F(EditeurFlechesTest, ADragThenCancelLeavesTheNextOpeningAndTheLabelsAsBefore) {
    // The customised arrowhead is put in use with arrows shown, the case in which OK would change
    // the current outline. Cancel is thus tested where it has the most to preserve.
    reglages.FlechesOuPoints = 1;
    PointesParDefaut(kPointeEditable);
    // Taken after the arrowhead is chosen, since choosing it may itself change the current
    // outline.
    const Courante avant = LitCourante();
    const auto magasin = Magasin();
    // Point 1 of the factory arrowhead, (11, -4.5), lies at pixel (350, 40); magnetism on.
    pilote_.Fait(DialogAction::Drag(ie::Zone, {{350, 40}, {352, 42}, {370, 60}}))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // The release at (370, 60) is (12, -3.5) with 20 pixels per unit and the origin at
            // (130, 130). Magnetism on a spacing of one unit then turns -3.5 into -4.
            EXPECT_EQ(Editeur(kFleche).prov.X[1], 12);
            EXPECT_EQ(Editeur(kFleche).prov.Y[1], -4);
            // The field follows the drag and shows the snapped coordinate.
            EXPECT_EQ(Item(m, d, ie::ChampX).value, 12);
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
    // Three places are checked after Cancel: the outline in use, the default outline in the
    // settings and the whole store.
    ExpectMeme(LitCourante(), avant);
    EXPECT_EQ(reglages.PtsFlecheEditXDefaut[1], 11);
    EXPECT_EQ(Magasin(), magasin);

    pilote_
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // The second opening starts again from the default, not from the (12, -4) that the
            // cancelled session left in the provisional outline.
            EXPECT_EQ(Editeur(kFleche).prov.X[1], 11);
            EXPECT_EQ(Editeur(kFleche).prov.Y[1], -4.5f);
            EXPECT_EQ(Item(m, d, ie::NombrePoints).text, "6 points.");
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
}

// OK stores the outline as the new default, and puts it in the current outline only while the
// customised arrowhead is the one in use with arrows shown.
struct CasOK {
    // Serves both as the suffix of the test's name and as its printed form, so it has to be a
    // valid identifier.
    const char* nom;
    // The arrowhead made the default before the editor opens. Only kPointeEditable uses the
    // outline edited here.
    std::int32_t pointe;
    // Goes into FlechesOuPoints: 1 for arrows, 0 for points.
    Drapeau fleches;
    // Whether OK should also reach the current outline, which takes both the customised arrowhead
    // and arrows shown.
    bool enUsage;
};
// Found by the test library through the type's namespace. A failing case is then printed by name
// instead of as raw bytes.
void PrintTo(const CasOK& cas, std::ostream* os) { *os << cas.nom; }
// Gives the parameterised test the fixture's Ouvre, Magasin and pilote_.
class OKEditeurTest : public EditeurFlechesTest, public ::testing::WithParamInterface<CasOK> {};

TEST_P(OKEditeurTest, OkStoresTheOutlineAndPutsItInUseOnlyForTheCustomisedArrowhead) {
    const CasOK& cas = GetParam();
    // Both settings must be in place before the snapshot and the opening, since together they
    // decide what OK may change.
    reglages.FlechesOuPoints = cas.fleches;
    PointesParDefaut(cas.pointe);
    // Compared again after OK in the cases where the current outline must stay as it is.
    const Courante avant = LitCourante();
    // Predefined arrow 3 made hollow.
    pilote_.Fait(DialogAction::Click(kPredefini3))
        .Fait(DialogAction::Click(ie::CreusePleine))
        .Fait(DialogAction::Click(ie::OK));
    Ouvre();

    const Reglages& r = reglages;
    // From here to the stored entries, the checks are the same for all three cases: the new
    // default is kept whether or not the arrowhead is in use.
    EXPECT_EQ(r.NbPtsFlecheEditDefaut, 4);
    EXPECT_EQ(r.NbPtsFlecheDefaut, 4);
    // The predefined arrow is solid when loaded, so this 1 comes from the click that made it
    // hollow.
    EXPECT_EQ(r.FlagFlecheEditableCreuse, 1);
    // Nothing in the script touches the symmetry button. Loading the predefined arrow switched
    // symmetry on, and OK passed that on to the shared setting.
    EXPECT_EQ(r.SymetriEditeur, 1);
    const auto magasin = Magasin();
    // std::get also checks the stored type: the count is an integer, the flags are bools and the
    // coordinates are doubles.
    EXPECT_EQ(std::get<std::int32_t>(magasin.at("NbPtsFlEdit")), 4);
    EXPECT_EQ(std::get<bool>(magasin.at("FouOEdit")), true);
    EXPECT_EQ(std::get<bool>(magasin.at("CouPEdit")), true);
    EXPECT_EQ(std::get<bool>(magasin.at("SymetriEdit")), true);
    // The start of the pole is stored as it is, 11 and 0, unlike the point coordinates below,
    // which are shifted.
    EXPECT_EQ(std::get<double>(magasin.at("DebEditSegX")), 11);
    EXPECT_EQ(std::get<double>(magasin.at("DebEditSegY")), 0);
    // Stored as the coordinate plus 6: anchor 1 (16, -6), In of 1 (16, -2.5), Out of 3 (16, 2.5).
    EXPECT_EQ(std::get<double>(magasin.at("PtFlEditX1")), 22);
    // The anchor's y of -6 gives exactly 0 once shifted.
    EXPECT_EQ(std::get<double>(magasin.at("PtFlEditY1")), 0);
    EXPECT_EQ(std::get<double>(magasin.at("PtINOUTEditIY1")), 3.5);
    EXPECT_EQ(std::get<double>(magasin.at("PtINOUTEditOY3")), 8.5);

    // When the arrowhead isn't in use, nothing of the current outline may have changed, and the
    // checks after this block don't apply.
    if (!cas.enUsage) {
        ExpectMeme(LitCourante(), avant);
        return;
    }
    // In use: the count, an anchor, a handle, both flags and the pole start are sampled, so a copy
    // that forgot one group of values would fail.
    EXPECT_EQ(r.NbPtsFleche, 4);
    EXPECT_EQ(r.PtsFlecheX[1], 16);
    EXPECT_EQ(r.PtsFlecheY[1], -6);
    EXPECT_EQ(r.PtsFlecheInV[1], -2.5f);
    EXPECT_EQ(r.FlagFlecheCreuse, 1);
    EXPECT_EQ(r.FlagFlecheFermee, 1);
    ExpectPoint(r.DebutTraitSegment, {11, 0});
}

// The first case meets both conditions and each of the others breaks exactly one, so a test of the
// arrowhead alone or of the arrows setting alone would be caught.
INSTANTIATE_TEST_SUITE_P(Pointes, OKEditeurTest,
                         ::testing::Values(CasOK{"CustomisedArrowhead", kPointeEditable, 1, true},
                                           CasOK{"AnotherArrowhead", 1, 1, false},
                                           CasOK{"CustomisedKindWithPoints", kPointeEditable, 0, false}),
                         [](const ::testing::TestParamInfo<CasOK>& cas) { return std::string(cas.param.nom); });

TEST_F(EditeurFlechesTest, DefaultAfterAPredefinedArrowRestoresTheValidatedOutlineAndGrid) {
    // Sets the default directly, without a first session in the dialog. With 3 points it differs
    // from the factory arrow with 6 and from the one clicked below with 10, so the count tells
    // which outline came back.
    FixeFlecheEditDefaut(ContourPredefini(kFleche, 4));  // the last validated outline: 3 points
    // Moves the tool, the spacing, the grid display, the magnetism and the outline away from their
    // starting state before Default is pressed.
    pilote_.Fait(DialogAction::Click(ie::OutilAjout))
        .Fait(DialogAction::ChooseEntry(ie::Grille, 0))
        .Fait(DialogAction::ChooseEntry(ie::Grille, kEntreeAffichageGrille))
        .Fait(DialogAction::ChooseEntry(ie::Grille, kEntreeMagnetisme))
        .Fait(DialogAction::Click(ie::PremierPredefini + 1))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_EQ(Item(m, d, ie::NombrePoints).text, "10 points.");
        })
        .Fait(DialogAction::Click(ie::ParDefaut))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            const EditeurOuvert& e = Editeur(kFleche);
            // Three points: the validated outline, and neither the ten of the arrow just shown nor
            // the factory six.
            EXPECT_EQ(e.prov.nb, 3);
            EXPECT_EQ(e.prov.X[1], 15);
            EXPECT_EQ(e.prov.InH[1], 11);
            ExpectPoint(e.prov.debutTrait, {12, 0});
            // The predefined arrow had turned symmetry on, so finding it off shows that Default
            // restored it from
            EXPECT_FALSE(e.etat.Symetrie);  // SymetriEditeur
            // The selection returns to point 0. An index kept from a longer outline could lie
            // beyond the three points.
            EXPECT_EQ(e.etat.PtClique, 0);
            // The spacing chosen in the script was entry 0, which is 4. Default returns to 20,
            // entry 2 of the pop-up.
            EXPECT_EQ(e.etat.PasGrille, 20);
            EXPECT_TRUE(e.GrilleAffichee);
            EXPECT_TRUE(e.etat.GrilleMagnetique);
            // The tool is the one choice that Default leaves alone: the script's add-or-delete
            // tool is still active.
            EXPECT_EQ(editeurs.OutilEditeur, kOutilAjoutSuppression);
            const emu::ItemState grille = Item(m, d, ie::Grille);
            EXPECT_EQ(grille.value, 2);
            // The command's text and check mark must follow the restored state, since they are all
            // that the pop-up shows of it.
            EXPECT_EQ(grille.entries.at(kEntreeAffichageGrille).text, "Hide grid");
            EXPECT_TRUE(grille.entries.at(kEntreeMagnetisme).checked);
            // One spacing of 20 pixels at 20 pixels per unit.
            EXPECT_EQ(Item(m, d, ie::ChampX).largeStep, 1);
            EXPECT_EQ(Item(m, d, ie::NombrePoints).text, "3 points.");
            EXPECT_EQ(Item(m, d, ie::Numero).maximum, 2);
            // The tooltip has to be refreshed with the state, or the button would announce the
            // opposite of what it does.
            EXPECT_EQ(Item(m, d, ie::Symetrie).tooltip, "Independent movement of points.");
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
}

TEST_F(EditeurFlechesTest, HideGridTurnsIntoShowGridAndThePopupKeepsTheSpacing) {
    // Renders the whole dialog and counts the drawing area's lines in the grid's colour, so a
    // hidden grid has to give 0.
    const auto lignesGrille = [](emu::DialogManager& m, host::DialogHandle d) {
        const emu::DisplayList dessin = m.Render(d);
        return std::count_if(dessin.begin(), dessin.end(), [](const emu::DrawRecord& r) {
            return r.item == ie::Zone && r.op == emu::DrawOp::Line && MemeCouleur(r.colour, Editeur(kFleche).grille);
        });
    };
    // Entry 3 is a spacing of 50 pixels, different from the initial 20, so a spacing that got
    // reset would be noticed.
    pilote_.Fait(DialogAction::ChooseEntry(ie::Grille, 3))
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_EQ(lignesGrille(m, d), 9 + 5);  // 400 / 50 + 1 columns, 200 / 50 + 1 rows
        })
        .Fait(DialogAction::ChooseEntry(ie::Grille, kEntreeAffichageGrille))
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            const emu::ItemState grille = Item(m, d, ie::Grille);
            EXPECT_EQ(grille.entries.at(kEntreeAffichageGrille).text, "Show grid");
            // Show and hide are commands within a list of spacings. Choosing one must not leave
            // the pop-up standing on the command itself.
            EXPECT_EQ(grille.value, 3);
            // 50 pixels divided by 20 pixels per unit. Hiding the grid doesn't alter the step of
            // the fields.
            EXPECT_EQ(Item(m, d, ie::ChampY).largeStep, 2.5f);
            EXPECT_EQ(lignesGrille(m, d), 0);
        })
        .Fait(DialogAction::ChooseEntry(ie::Grille, kEntreeAffichageGrille))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_EQ(Item(m, d, ie::Grille).entries.at(kEntreeAffichageGrille).text, "Hide grid");
            // Two passes through the command bring its text back and still leave the spacing entry
            // selected.
            EXPECT_EQ(Item(m, d, ie::Grille).value, 3);
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
}

TEST_F(EditeurFlechesTest, ThePoleStartDisablesTheNavigationAndAnotherKindEnablesIt) {
    // The three controls that move from point to point, read together because they are expected to
    // change state as a group.
    const auto navigation = [](emu::DialogManager& m, host::DialogHandle d) {
        return std::vector<bool>{Item(m, d, ie::Suivant).enabled, Item(m, d, ie::Precedent).enabled,
                                 Item(m, d, ie::Numero).enabled};
    };
    // Each button with the selection code it should give. A code is the base of its kind plus the
    // point's index, and for point 0 that is the base itself, or 0 for an anchor.
    const std::pair<std::int32_t, std::int16_t> genres[] = {
        {ie::SelAncre, 0}, {ie::SelIn, kBaseSelectionIn}, {ie::SelOut, kBaseSelectionOut}};
    // All three rounds are queued before the dialog opens, so the looks run after this loop has
    // ended. This is why code is copied into the look that needs it, while navigation, which lives
    // longer, can be taken by reference.
    for (const auto& [bouton, code] : genres) {
        pilote_.Fait(DialogAction::Click(ie::SelDebutTrait))
            .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
                EXPECT_EQ(Editeur(kFleche).etat.PtClique, kSelectionDebutTrait);
                // The start of the pole isn't one of the numbered points, so previous, next and
                // the number field have nothing to act on.
                EXPECT_EQ(navigation(m, d), std::vector<bool>(3, false));
                EXPECT_EQ(Item(m, d, ie::ChampX).value, 2);  // the factory pole start (2, 0)
                EXPECT_EQ(Item(m, d, ie::ChampY).value, 0);
            })
            .Fait(DialogAction::Click(bouton))
            .Regarde([&, code = code](emu::DialogManager& m, host::DialogHandle d) {
                // Leaving the pole start by any of the three kinds selects point 0, whatever was
                // selected before.
                EXPECT_EQ(Editeur(kFleche).etat.PtClique, code);  // of point 0
                // Each round disabled the controls again first, so every button has to enable them
                // by itself.
                EXPECT_EQ(navigation(m, d), std::vector<bool>(3, true));
                EXPECT_EQ(Item(m, d, ie::Numero).value, 0);
            });
    }
    // Added once, after the three rounds, to close the dialog.
    pilote_.Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
}

TEST_F(EditeurFlechesTest, APredefinedArrowIsLoadedExactlyAndLeavesToolGridAndAngleFlag) {
    // Predefined arrow 3: anchor, In, Out of each point.
    constexpr float kAttendu[4][6] = {
        {0, 0, 10, -1, 10, 1}, {16, -6, 16, -2.5f, 14, -2.5f}, {11, 0, 15, 1, 15, -1}, {16, 6, 14, 2.5f, 16, 2.5f}};
    // The tool and the spacing are changed to see that they survive. The open and hollow buttons
    // are clicked so that a closed, solid outline afterwards can come only from the loaded arrow.
    pilote_.Fait(DialogAction::Click(ie::OutilAjout))
        .Fait(DialogAction::ChooseEntry(ie::Grille, 0))
        .Fait(DialogAction::Click(ie::OuvertFerme))
        .Fait(DialogAction::Click(ie::CreusePleine))
        .Fait(DialogAction::Click(kPredefini3))
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            const EditeurOuvert& e = Editeur(kFleche);
            const Contour& c = e.prov;
            // Fatal, because the loop reads four points from the outline.
            ASSERT_EQ(c.nb, 4);
            for (int k = 0; k < 4; ++k) {
                // Same order as a row of kAttendu: anchor, In handle, Out handle, with the
                // horizontal value first in each.
                const float vu[6] = {c.X[k], c.Y[k], c.InH[k], c.InV[k], c.OutH[k], c.OutV[k]};
                // Wrapped in vectors so that the contents are compared and printed, which plain
                // arrays would not allow here.
                EXPECT_EQ(std::vector<float>(vu, vu + 6), std::vector<float>(kAttendu[k], kAttendu[k] + 6)) << k;
            }
            ExpectPoint(c.debutTrait, {11, 0});
            // The clicks had opened the outline and made it hollow. The predefined arrow brings
            // its own flags and overrides both.
            EXPECT_TRUE(c.fermee);
            EXPECT_FALSE(c.creuse);
            EXPECT_TRUE(e.etat.Symetrie);
            EXPECT_EQ(e.etat.PtClique, 0);
            EXPECT_TRUE(e.etat.PointAngle);  // point 0 of the factory arrowhead; not recomputed
            // The add-or-delete tool chosen at the start and the spacing of 4 are both kept: a
            // predefined arrow replaces the outline, not the way of working.
            EXPECT_EQ(editeurs.OutilEditeur, kOutilAjoutSuppression);
            EXPECT_EQ(e.etat.PasGrille, 4);
            EXPECT_EQ(Item(m, d, ie::NombrePoints).text, "4 points.");
            EXPECT_EQ(Item(m, d, ie::Numero).maximum, 3);
            EXPECT_EQ(Item(m, d, ie::Symetrie).tooltip, "Symmetrical movement of points.");
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
}

TEST_F(EditeurFlechesTest, TheDrawingAreaPaintsGridThenOutlineAndTheRedPoleLast) {
    pilote_
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            const emu::DisplayList dessin = m.Render(d);
            const host::PixelRect zone = Item(m, d, ie::Zone).rect, apercu = Item(m, d, ie::Apercu).rect;
            // Records are split by item with their order kept, so an index in z can be read as a
            // moment in the painting of the drawing area.
            std::vector<emu::DrawRecord> z, a;
            for (const emu::DrawRecord& r : dessin) {
                if (r.item == ie::Zone) z.push_back(r);
                if (r.item == ie::Apercu) a.push_back(r);
            }
            // Index of the first record that passes the test, or z.size() when there is none.
            const auto indice = [&](auto&& test) { return std::find_if(z.begin(), z.end(), test) - z.begin(); };
            // Index of the last record that passes, found from the end. It gives -1 when there is
            // none.
            const auto dernier = [&](auto&& test) { return z.rend() - std::find_if(z.rbegin(), z.rend(), test) - 1; };
            const host::RGBColour16 grille = Editeur(kFleche).grille, rouge = Standard(host::kRedColour);
            const auto estGrille = [&](const emu::DrawRecord& r) {
                return r.op == emu::DrawOp::Line && MemeCouleur(r.colour, grille);
            };
            // In the drawing area the outline is recognised by its filled polygon, whatever its
            // colour.
            const auto estContour = [](const emu::DrawRecord& r) { return r.op == emu::DrawOp::FillPolygon; };
            const auto estHampe = [&](const emu::DrawRecord& r) {
                return r.op == emu::DrawOp::Line && MemeCouleur(r.colour, rouge);
            };
            ASSERT_LT(dernier(estGrille), static_cast<long>(z.size()));
            // The pole's index is used to read z below, so it must exist. The outline comes before
            // it and is then within range too.
            ASSERT_LT(indice(estHampe), static_cast<long>(z.size()));
            // 400 / 20 + 1 = 21 columns and 200 / 20 + 1 = 11 rows.
            EXPECT_EQ(std::count_if(z.begin(), z.end(), estGrille), 21 + 11);
            // The last grid line against the first fill: the whole grid lies under the outline and
            // can't cross it out.
            EXPECT_LT(dernier(estGrille), indice(estContour));
            // The outline is filled before the pole is drawn, so the pole stays visible where the
            // two meet.
            EXPECT_LT(indice(estContour), indice(estHampe));
            EXPECT_TRUE(MemeCouleur(z[indice(estContour)].colour, Editeur(kFleche).traits));
            // The pole from its start (2, 0), pixel (170, 130), to 430, then only its red marker.
            const emu::DrawRecord& hampe = z[indice(estHampe)];
            // These records come from rendering the whole dialog, so the area's corner is added to
            // the item pixels. The start x = 2 gives 130 + 2 * 20 = 170.
            EXPECT_EQ(hampe.points[0].h, zone.left + 170);
            EXPECT_EQ(hampe.points[0].v, zone.top + 130);
            EXPECT_EQ(hampe.points[1].h, zone.left + 430);
            EXPECT_EQ(hampe.points[1].v, zone.top + 130);
            for (auto i = indice(estHampe) + 1; i < static_cast<long>(z.size()); ++i)
                EXPECT_TRUE(MemeCouleur(z[i].colour, rouge)) << emu::DrawOpName(z[i].op);
            // Between the outline and the pole, the origin cross in shadow gray: six lines.
            const host::RGBColour16 ombre = Standard(host::kShadowColour);
            // Counted only between the outline's fill and the pole, so gray lines drawn at another
            // moment don't enter the count.
            EXPECT_EQ(std::count_if(z.begin() + indice(estContour), z.begin() + indice(estHampe),
                                    [&](const emu::DrawRecord& r) {
                                        return r.op == emu::DrawOp::Line && MemeCouleur(r.colour, ombre);
                                    }),
                      6);

            // The preview: the filled outline, then the pole from (12 + 4, 14) to 446 - 4.
            ASSERT_FALSE(a.empty());
            EXPECT_TRUE(std::any_of(a.begin(), a.end(), estContour));
            // The pole is the preview's last record, which puts it on top of the filled outline
            // there as well.
            EXPECT_EQ(a.back().op, emu::DrawOp::Line);
            EXPECT_EQ(a.back().points[0].h, apercu.left + 16);
            EXPECT_EQ(a.back().points[0].v, apercu.top + 14);
            // The pole stops at 446 - 4 = 442, the same inset of 4 as at its start.
            EXPECT_EQ(a.back().points[1].h, apercu.left + 442);
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
}

// Previous and next wrap round the points and give the number field the focus; a drag snaps to
// the grid unless Shift is held, which leaves the coordinate where the mouse is.
TEST_F(EditeurFlechesTest, PreviousAndNextWrapAndShiftLeavesADragUnsnapped) {
    // The factory arrowhead's point 0, (0, 0), lies at the origin pixel (130, 130).
    pilote_.Fait(DialogAction::Click(ie::Precedent))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // From point 0, previous goes to the last of the six points, index 5, and not to -1.
            EXPECT_EQ(Editeur(kFleche).etat.PtClique, 5);
            EXPECT_EQ(Item(m, d, ie::Numero).value, 5);
            // The focus lets a number be typed straight after the click.
            EXPECT_TRUE(Item(m, d, ie::Numero).focus);
            // Point 5 is (11, 4.5), the counterpart of point 1 at (11, -4.5), and the fields show
            // it at once.
            EXPECT_FLOAT_EQ(Item(m, d, ie::ChampX).value, 11);
            EXPECT_FLOAT_EQ(Item(m, d, ie::ChampY).value, 4.5f);
        })
        .Fait(DialogAction::Click(ie::Suivant))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // Next from the last point returns to 0, the other end of the same wrap.
            EXPECT_EQ(Editeur(kFleche).etat.PtClique, 0);
            EXPECT_EQ(Item(m, d, ie::Numero).value, 0);
        })
        .Fait(DialogAction::Drag(ie::Zone, {{130, 130}, {131, 130}, {159, 130}}, host::kTrackShiftModifier))
        .Regarde([](emu::DialogManager&, host::DialogHandle) { EXPECT_FLOAT_EQ(Editeur(kFleche).prov.X[0], 1.45f); })
        .Fait(DialogAction::Drag(ie::Zone, {{159, 130}, {160, 130}, {159, 130}}))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // The second drag starts where the first left the point, at pixel 159, which is (159 -
            // 130) / 20 = 1.45. It ends on the same pixel without Shift, so magnetism alone brings
            // the coordinate to 1.
            EXPECT_FLOAT_EQ(Editeur(kFleche).prov.X[0], 1);
            EXPECT_FLOAT_EQ(Item(m, d, ie::ChampX).value, 1);
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
}

}  // namespace
}  // namespace zidede::testing
