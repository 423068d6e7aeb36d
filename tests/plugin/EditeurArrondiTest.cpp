// The shape editor driven as a person drives it: its controls and layout, what it opens with after
// a restart, the corner boxes and the preview, OK and Cancel on a pending label of the customised
// shape, the symmetry setting both editors share, a predefined shape, Default and the hidden grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "OutilTestSupport.h"
#include "PersonneModale.h"
#include "editors/DialogueEditeurArrondi.h"
#include "editors/EtatEditeurs.h"
#include "editors/ItemsEditeurs.h"
#include "editors/Predefinis.h"
#include "label/Formes.h"
#include "settings/ClesPrefs.h"

namespace zidede::testing {
namespace {

using emu::DialogAction;
namespace ie = itemediteur;

// Predefined shapes sit on consecutive item numbers, so shape n is PremierPredefini + n - 1. The
// opening test confirms both ends, with "Predefined shape 1." at offset 0 and "Predefined shape
// 6." at offset 5.
constexpr std::int32_t kPredefiniDeux = ie::PremierPredefini + 1;
constexpr std::int32_t kPredefiniTrois = ie::PremierPredefini + 2;
constexpr std::int32_t kPredefiniCinq = ie::PremierPredefini + 4;
constexpr std::int32_t kEntreeCent = 4;  // the grid pop-up's "100 pts"

// Exact comparison of the three channels, with no tolerance. The tests use it to pick out drawing
// records by pen colour, so two roles that share a colour can't be told apart.
bool Egales(const host::RGBColour16& a, const host::RGBColour16& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// One line per record of item `numero`'s drawing, in item pixels, for comparisons.
std::vector<std::string> Dessin(emu::DialogManager& m, host::DialogHandle d, std::int32_t numero) {
    // Operation, colour, rectangle, resource and points all go into the text, and the lines keep
    // drawing order. Two results are therefore equal only when the same things were drawn in the
    // same sequence.
    std::vector<std::string> lignes;
    for (const emu::DrawRecord& r : m.RenderItem(ItemDialogue(d, numero))) {
        std::string l = std::string(emu::DrawOpName(r.op)) + " " + std::to_string(r.colour.red) + "," +
                        std::to_string(r.colour.green) + "," + std::to_string(r.colour.blue) + " [" +
                        std::to_string(r.rect.top) + " " + std::to_string(r.rect.left) + " " +
                        std::to_string(r.rect.bottom) + " " + std::to_string(r.rect.right) + "] #" +
                        std::to_string(r.resourceId);
        // A record without points adds nothing here and is told apart by its operation, colour,
        // rectangle and resource alone.
        for (const host::PixelPoint& p : r.points) l += " (" + std::to_string(p.h) + "," + std::to_string(p.v) + ")";
        lignes.push_back(l);
    }
    return lignes;
}

// The lines of item `numero`'s drawing in `couleur`, in item pixels.
std::vector<emu::DrawRecord> Lignes(emu::DialogManager& m, host::DialogHandle d, std::int32_t numero,
                                    const host::RGBColour16& couleur) {
    // Keeps drawing order and filters on the pen colour, so a caller has to make sure that the
    // colour belongs to what it wants to count.
    std::vector<emu::DrawRecord> lignes;
    for (const emu::DrawRecord& r : m.RenderItem(ItemDialogue(d, numero)))
        if (r.op == emu::DrawOp::Line && Egales(r.colour, couleur)) lignes.push_back(r);
    return lignes;
}

// The direction counts: a segment drawn from vers to de doesn't match. Expected ends must be given
// in the order in which the editor draws them, as with the diagonal that runs from (430, 430) to
// (30, 30).
bool ALigne(const std::vector<emu::DrawRecord>& lignes, host::PixelPoint de, host::PixelPoint vers) {
    return std::any_of(lignes.begin(), lignes.end(), [&](const emu::DrawRecord& r) {
        return r.points.size() == 2 && r.points[0].h == de.h && r.points[0].v == de.v && r.points[1].h == vers.h &&
               r.points[1].v == vers.v;
    });
}

// The comparisons are strict, so two rectangles that merely share an edge don't overlap: one
// ending at 92 and another starting at 92 pass.
bool SeRecouvrent(const host::PixelRect& a, const host::PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Compares the count, the anchors and both tangent handles of every point. Whether the outline is
// closed or hollow, and where a pole starts, isn't compared.
void ExpectContour(const Contour& vu, const Contour& attendu) {
    // The counts must agree before the loop, which indexes both outlines with the count of the
    // first. A failure here leaves only this helper, and the calling test goes on.
    ASSERT_EQ(NombrePoints(vu), NombrePoints(attendu));
    for (int k = 0; k < NombrePoints(vu); ++k) {
        // Puts the point's index into any failure reported by ExpectPoint, which by itself knows
        // nothing of the loop.
        SCOPED_TRACE("point " + std::to_string(k));
        ExpectPoint({vu.X[k], vu.Y[k]}, {attendu.X[k], attendu.Y[k]});
        ExpectPoint({vu.InH[k], vu.InV[k]}, {attendu.InH[k], attendu.InV[k]});
        ExpectPoint({vu.OutH[k], vu.OutV[k]}, {attendu.OutH[k], attendu.OutV[k]});
    }
}

// Each test first queues its clicks and looks on pilote_, then calls Ouvre, which plays them
// against the real dialog. Effects on settings, store and label are checked after Ouvre has
// returned.
class EditeurArrondiTest : public OutilPresse {
protected:
    // The host's own modal actions become the driver again before the base class tears down, so
    // the host isn't left pointing at pilote_, a member that dies with this fixture. The host is
    // tested for null first.
    void TearDown() override {
        if (host_ != nullptr) host_->Dialogs().SetModalDriver(&host_->ModalActions());
        OutilPresse::TearDown();
    }
    // The editor run by `pilote_` to its end.
    void Ouvre() {
        // The script must be complete before this call and must end with a click on OK or Cancel.
        // The looks run during the call, so they may capture locals of the test by reference.
        Conduit(*host_, pilote_, [] { return OuvreEditeurArrondi(kNomEditeurArrondiMenu); });
        // Checked after each run: once the dialog has ended, its "shown" setting has to be back at
        // 0.
        EXPECT_EQ(reglages.DialEditeurArrondiAffiche, 0);
    }
    // A pending label of the customised shape with one arrow.
    void EtiquettePersonnalisee() {
        // The shape number is set before the label is drawn, so that the label is built with the
        // customised shape and depends on the outline this editor changes.
        reglages.NumeroEtiq = kFormeEditable;
        Dessine({{100, 300}}, {250, 400});
        // A fatal failure here returns from the helper only, so a test that calls it still runs
        // its own following lines.
        ASSERT_TRUE(ArtVivant(etiquette.AHEtiquette));
    }
    // Returns a copy of the entries. A map taken before an opening can thus be compared with one
    // taken afterwards without following later writes.
    std::map<std::string, emu::PreferenceStore::Value> Magasin() { return Entrees(host_->Preferences()); }

    // Shared by successive openings of one test: each call of Ouvre uses up the script queued so
    // far, and the test then queues the next one.
    Personne pilote_;
};

TEST_F(EditeurArrondiTest, OpensWithEveryControlOfItsTableInsideTheDialogAndNoneOverlapping) {
    // One expected row: the item number, the control type and the exact tooltip, where an empty
    // text means that the item has none.
    struct Controle {
        std::int32_t numero;
        const char* type;
        const char* bulle;
    };
    // The rows sample the dialog: the first and last predefined shapes stand for the six, and two
    // of the corner boxes for the four. The layout checks further down go through every item.
    const Controle controles[] = {
        {ie::OK, host::kTextPushButtonType, "Validation of the new default shape."},
        {ie::Annuler, host::kTextPushButtonType, "No modification."},
        {ie::ParDefaut, host::kTextPushButtonType, "Back to the last default shape."},
        {ie::OutilDeplace, host::kPictureRadioButtonType, "Move points."},
        {ie::OutilAjout, host::kPictureRadioButtonType, "Add or delete points."},
        {ie::ChampX, host::kSpinEditType, "Horizontal position of the selected point."},
        {ie::ChampY, host::kSpinEditType, "Vertical position of the selected point."},
        {ie::Zone, host::kPictureStaticType, ""},
        {ie::Symetrie, host::kPicturePushButtonType, "Independent movement of points."},
        {ie::Apercu, host::kPictureStaticType, ""},
        {ie::Grille, host::kPopupListType, "Choice of the grid spacing."},
        {ie::PremierPredefini, host::kPicturePushButtonType, "Predefined shape 1."},
        {ie::PremierPredefini + 5, host::kPicturePushButtonType, "Predefined shape 6."},
        {ie::Suivant, host::kPicturePushButtonType, "Modify the next point."},
        {ie::Precedent, host::kPicturePushButtonType, "Modify the previous point."},
        {ie::Numero, host::kTextEditType, ""},
        {ie::SelAncre, host::kPicturePushButtonType, "Selection of a control point."},
        {ie::SelIn, host::kPicturePushButtonType, "Selection of a tangent point (in)."},
        {ie::SelOut, host::kPicturePushButtonType, "Selection of a tangent point (out)."},
        {ie::NombrePoints, host::kTextStaticType, "Number of control points of the shape (from 1 to 20)."},
        {ie::AngleArrondi, host::kPicturePushButtonType, "Transform the selected point into a round point."},
        {ie::MotX, host::kPicturePushButtonType, "Horizontal position of the selected point."},
        {ie::MotY, host::kPicturePushButtonType, "Vertical position of the selected point."},
        {ie::CoinHG, host::kTextCheckBoxType, ""},
        {ie::CoinBD, host::kTextCheckBoxType, ""},
    };
    // Set before opening because the table expects the symmetry button to say "Independent
    // movement of points."; with the setting at 1 the button shows the symmetrical text instead.
    reglages.SymetriEditeur = 0;
    pilote_
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            // The state comes as an optional and is dereferenced below, so it must be present. If
            // the assertion fails, only this look ends, and the queued click on Cancel can still
            // close the dialog.
            const auto etat = m.Inspect(d);
            ASSERT_TRUE(etat.has_value());
            EXPECT_EQ(etat->title, "Shape editor (QEV•Zidede)");
            // The same 600 by 500 serves as the limit for the item rectangles below, which are
            // relative to the dialog.
            EXPECT_EQ(etat->bounds.bottom - etat->bounds.top, 600);
            EXPECT_EQ(etat->bounds.right - etat->bounds.left, 500);
            for (const Controle& c : controles) {
                const emu::ItemState item = Item(m, d, c.numero);
                EXPECT_EQ(item.type, c.type) << c.numero;
                EXPECT_EQ(item.tooltip, c.bulle) << c.numero;
            }
            // Items 13, 14 and 30 of the arrows editor do not exist here.
            for (const emu::ItemState& item : etat->items)
                EXPECT_TRUE(item.number != ie::OuvertFerme && item.number != ie::CreusePleine &&
                            item.number != ie::SelDebutTrait)
                    << item.number;
            // The drawing area is 460 pixels on each side. The other tests give points inside it
            // in item pixels, counted from its own top left corner and not from the dialog's.
            const host::PixelRect zone = Item(m, d, ie::Zone).rect;
            EXPECT_EQ(std::vector<int>({zone.top, zone.left, zone.bottom, zone.right}),
                      std::vector<int>({10, 20, 470, 480}));
            // The preview's size fixes the edge positions that the corner box test expects: with a
            // margin of 6, its edges lie at 6 and 86 across and at 6 and 46 down.
            const host::PixelRect a = Item(m, d, ie::Apercu).rect;
            EXPECT_EQ(a.right - a.left, 92);
            EXPECT_EQ(a.bottom - a.top, 52);
            // Each corner box lies nearer its own corner of the preview than any other.
            const host::PixelPoint coins[] = {
                {a.left, a.top}, {a.right, a.top}, {a.left, a.bottom}, {a.right, a.bottom}};
            // Must stay in the same order as coins, because box i is compared with corner i.
            const std::int32_t boites[] = {ie::CoinHG, ie::CoinHD, ie::CoinBG, ie::CoinBD};
            for (int i = 0; i < 4; ++i) {
                const host::PixelRect b = Item(m, d, boites[i]).rect;
                // The distance is measured from the middle of the box, as the sum of the
                // horizontal and vertical gaps.
                const host::PixelPoint c{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
                const auto distance = [&](host::PixelPoint p) { return std::abs(p.h - c.h) + std::abs(p.v - c.v); };
                for (int j = 0; j < 4; ++j) {
                    if (j != i) {
                        // Strictly less, so a box halfway between two corners fails as well.
                        EXPECT_LT(distance(coins[i]), distance(coins[j])) << boites[i];
                    }
                }
            }
            for (std::size_t i = 0; i < etat->items.size(); ++i) {
                const host::PixelRect r = etat->items[i].rect;
                // Edges may touch the dialog's border, since right and bottom are exclusive
                // limits: 500 and 600 themselves are allowed.
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 500 && r.bottom <= 600) << etat->items[i].number;
                // Starting at i + 1 checks each pair once and never compares an item with itself.
                for (std::size_t j = i + 1; j < etat->items.size(); ++j)
                    EXPECT_FALSE(SeRecouvrent(r, etat->items[j].rect))
                        << etat->items[i].number << " and " << etat->items[j].number;
            }
            // A fresh opening has the move tool chosen, and the grid pop-up stands on entry 2,
            // which is the spacing of 20 that the Default test reads back.
            EXPECT_TRUE(Item(m, d, ie::OutilDeplace).value != 0);
            EXPECT_EQ(Item(m, d, ie::Grille).value, 2);
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
}

TEST_F(EditeurArrondiTest, AfterARestartOpensWithTheStoredOutlineCountAndCorners) {
    // First opening: shape 3 is taken, the bottom left corner is switched off and OK stores both.
    // The second opening must show exactly these values.
    pilote_.Fait(DialogAction::Click(kPredefiniTrois))
        .Fait(DialogAction::Click(ie::CoinBG))
        .Fait(DialogAction::Click(ie::OK));
    Ouvre();
    Lance(host::kDocumentRgb);  // the next launch reads the store
    // Fatal, because the rest only means something if the relaunch has really read the seven
    // points back from the store.
    ASSERT_EQ(reglages.NbPtsArrondiDefaut, 7);
    editeurs.arrondi.prov = Contour{};  // what a previous opening left is not shown
    pilote_
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // ContourPredefini counts shapes from 1, so 3 is the shape clicked as kPredefiniTrois.
            // Comparing whole outlines also proves that the handles survived the trip through the
            // store.
            ExpectContour(editeurs.arrondi.prov, ContourPredefini(GenreContour::Arrondi, 3));
            EXPECT_EQ(Item(m, d, ie::NombrePoints).text, "7 points");
            // The fields describe point 0, which is selected on opening and lies at (12, 0).
            EXPECT_EQ(Item(m, d, ie::ChampX).value, 12);
            EXPECT_EQ(Item(m, d, ie::ChampY).value, 0);
            EXPECT_EQ(Item(m, d, ie::Numero).value, 0);
            // Points are numbered from 0, so seven points give a maximum of 6.
            EXPECT_EQ(Item(m, d, ie::Numero).maximum, 6);
            EXPECT_EQ(Item(m, d, ie::CoinHG).value, 1);
            EXPECT_EQ(Item(m, d, ie::CoinHD).value, 1);
            // The one corner switched off before the restart, while the other three keep their 1.
            // This would expose corners stored or read back in the wrong order.
            EXPECT_EQ(Item(m, d, ie::CoinBG).value, 0);
            EXPECT_EQ(Item(m, d, ie::CoinBD).value, 1);
            // The box and the editor's provisional copy must agree, since it's the provisional
            // value that a later click changes.
            EXPECT_EQ(editeurs.CoinBGProv, 0);
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
}

TEST_F(EditeurArrondiTest, CornerBoxRedrawsOnlyThePreviewAndCancelKeepsCornersAndLabel) {
    EtiquettePersonnalisee();
    // Anchors of the label before the editor opens, kept to show that Cancel has moved none of
    // them.
    const auto forme = Ancres(etiquette.AHEtiquette);
    // Filled by the first look and compared in the second, so they have to outlive both. They do,
    // because both looks run inside Ouvre.
    std::vector<std::string> zone, apercu;
    pilote_
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            m.Render(d);
            zone = Dessin(m, d, ie::Zone);
            apercu = Dessin(m, d, ie::Apercu);
            // The top edge starts after the top-left corner's outline (point 0 at x = 12).
            EXPECT_TRUE(ALigne(Lignes(m, d, ie::Apercu, editeurs.arrondi.traits), {18, 6}, {74, 6}));
        })
        .Fait(DialogAction::Click(ie::CoinHG))
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            // The click changes the provisional corner at once. The setting itself is read after
            // Ouvre and must still be 1.
            EXPECT_EQ(editeurs.CoinHGProv, 0);
            // The request counts show what the click invalidated: nothing in the large drawing
            // area, which shows a single corner's outline, but at least one redraw of the preview,
            // where all four corners appear.
            EXPECT_EQ(Item(m, d, ie::Zone).redrawRequests, 0);
            EXPECT_GT(Item(m, d, ie::Apercu).redrawRequests, 0);
            // The two drawings back the counts up: the same records in the drawing area, different
            // ones in the preview.
            EXPECT_EQ(Dessin(m, d, ie::Zone), zone);
            EXPECT_NE(Dessin(m, d, ie::Apercu), apercu);
            // A square corner: the top and left edges run from (6, 6).
            const auto lignes = Lignes(m, d, ie::Apercu, editeurs.arrondi.traits);
            // Only the start of the edge moves, from 18 to 6. Its far end stays at 74, which is 86
            // - 12, because the top right corner keeps its outline.
            EXPECT_TRUE(ALigne(lignes, {6, 6}, {74, 6}));
            // The same on the left side: the edge runs down to 34, which is 46 - 12, where the
            // outline of the bottom left corner begins.
            EXPECT_TRUE(ALigne(lignes, {6, 6}, {6, 34}));
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
    // Compared as one list, so that a failure shows all four corners together.
    EXPECT_EQ(std::vector<int>({reglages.CoinHG, reglages.CoinHD, reglages.CoinBG, reglages.CoinBD}),
              std::vector<int>({1, 1, 1, 1}));
    const auto apres = Ancres(etiquette.AHEtiquette);
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(apres.size(), forme.size());
    for (std::size_t i = 0; i < forme.size(); ++i) ExpectPoint(apres[i], forme[i]);
}

// OK rebuilds a pending label of the customised shape at once; Cancel leaves it and the store.
struct CasValidation {
    // The button clicked last. Everything before it in the script is the same for both cases.
    std::int32_t bouton;
    // Whether the changes are expected to last: true for OK, false for Cancel.
    bool garde;
};
// Adds the parameter to the fixture, so a case uses the same Ouvre, Magasin and label helpers as
// the plain tests.
class ValidationArrondiTest : public EditeurArrondiTest, public ::testing::WithParamInterface<CasValidation> {};

TEST_P(ValidationArrondiTest, OkRebuildsThePendingLabelAtOnceAndCancelLeavesIt) {
    EtiquettePersonnalisee();
    const auto forme = Ancres(etiquette.AHEtiquette);
    ASSERT_EQ(forme.size(), 8u);  // the factory corner: 2 points at each of the 4 corners
    // Taken after the label is drawn and just before the editor opens, so a difference found later
    // can come only from the editor.
    const auto magasin = Magasin();
    // Two independent changes, the outline and one corner, so that OK has to carry both over and
    // Cancel has to drop both.
    pilote_.Fait(DialogAction::Click(kPredefiniDeux))
        .Fait(DialogAction::Click(ie::CoinBD))
        .Fait(DialogAction::Click(GetParam().bouton));
    Ouvre();
    // Read straight after the editor has closed, with no further drawing or click: the label must
    // already have its new shape.
    const auto apres = Ancres(etiquette.AHEtiquette);
    if (GetParam().garde) {
        // 3 * 3 + 1 gives 10 anchors against the 8 at the start, so neither the old label nor one
        // with all four corners outlined could pass.
        EXPECT_EQ(apres.size(), 3u * 3u + 1u);  // three corners of 3 points, a square one
        EXPECT_EQ(reglages.NbPtsArrondiDefaut, 3);
        EXPECT_EQ(reglages.CoinBD, 0);
        const auto stockees = Magasin();
        // std::get throws if the entry holds another type and at throws if the key is missing, so
        // the line checks the key and the stored type along with the value.
        EXPECT_EQ(std::get<std::int32_t>(stockees.at(cle::NbPtsArrondiEdit)), 3);
        EXPECT_EQ(std::get<bool>(stockees.at("CoinBD")), false);
    } else {
        ASSERT_EQ(apres.size(), forme.size());
        for (std::size_t i = 0; i < forme.size(); ++i) ExpectPoint(apres[i], forme[i]);
        EXPECT_EQ(reglages.NbPtsArrondiDefaut, 2);
        EXPECT_EQ(reglages.CoinBD, 1);
        // The whole store is compared, so an entry added or altered by a cancelled session would
        // show up too.
        EXPECT_EQ(Magasin(), magasin);
    }
}

// Both buttons run the same test body, and garde selects the set of expectations.
INSTANTIATE_TEST_SUITE_P(Boutons, ValidationArrondiTest,
                         ::testing::Values(CasValidation{ie::OK, true}, CasValidation{ie::Annuler, false}),
                         [](const ::testing::TestParamInfo<CasValidation>& cas) {
                             // The returned text becomes the end of the test's name, so it must be
                             // unique among the cases and free of spaces and punctuation.
                             return std::string(cas.param.garde ? "OK" : "Cancel");
                         });

TEST_F(EditeurArrondiTest, OkWithIndependentMovementTurnsTheSharedSymmetrySettingOff) {
    // The starting value must be 1, otherwise the click on the symmetry button would turn symmetry
    // on rather than off.
    reglages.SymetriEditeur = 1;
    pilote_
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_EQ(Item(m, d, ie::Symetrie).tooltip, "Symmetrical movement of points.");
        })
        .Fait(DialogAction::Click(ie::Symetrie))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // At this stage only the editor's own state has changed. The setting shared with the
            // other editor is checked after OK.
            EXPECT_FALSE(editeurs.arrondi.etat.Symetrie);
            EXPECT_EQ(Item(m, d, ie::Symetrie).tooltip, "Independent movement of points.");
        })
        .Fait(DialogAction::Click(ie::OK));
    Ouvre();
    EXPECT_EQ(reglages.SymetriEditeur, 0);
    // The setting is a number, but its entry in the store is a bool, hence the type asked for
    // here.
    EXPECT_EQ(std::get<bool>(Magasin().at(cle::SymetrieArrondiEdit)), false);
}

TEST_F(EditeurArrondiTest, PredefinedShapeFiveShowsNinePointsAndKeepsItsNegativeCoordinates) {
    // Starts with symmetry off, so that finding it on after the click shows that loading the shape
    // turned it on.
    reglages.SymetriEditeur = 0;
    pilote_.Fait(DialogAction::Click(kPredefiniCinq))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_EQ(Item(m, d, ie::NombrePoints).text, "9 points");
            // Nine points numbered from 0 to 8.
            EXPECT_EQ(Item(m, d, ie::Numero).maximum, 8);
            EXPECT_TRUE(editeurs.arrondi.etat.Symetrie);
            EXPECT_EQ(Item(m, d, ie::Symetrie).tooltip, "Symmetrical movement of points.");
            // Point 1 at (11, -3) is drawn above the label's top edge (pixel 110).
            const auto lignes = Lignes(m, d, ie::Zone, editeurs.arrondi.traits);
            // The drawing has 20 pixels per unit with zero at pixel 110, so y = -3 falls on 110 -
            // 60 = 50. One outline segment with an end above 110 is enough.
            EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(), [](const emu::DrawRecord& r) {
                return r.points[0].v < 110 || r.points[1].v < 110;
            }));
        })
        .Fait(DialogAction::TypeText(ie::Numero, "1"))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // Typing 1 in the number field selects that point, and the two position fields follow
            // with its anchor.
            EXPECT_EQ(Item(m, d, ie::ChampX).value, 11);
            EXPECT_EQ(Item(m, d, ie::ChampY).value, -3);
        })
        .Fait(DialogAction::Click(ie::SelIn))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // Switching to the In handle keeps point 1 selected and changes only what the fields
            // show, from (11, -3) to (10, -4).
            EXPECT_EQ(Item(m, d, ie::ChampX).value, 10);
            EXPECT_EQ(Item(m, d, ie::ChampY).value, -4);
        })
        .Fait(DialogAction::Click(ie::OK));
    Ouvre();
    EXPECT_EQ(reglages.NbPtsArrondiDefaut, 9);
    // An anchor, a handle and a second point are read back from the settings, so a coordinate
    // clamped at zero on the way through OK would be noticed on either axis.
    EXPECT_EQ(reglages.PtsArrondiEditYDefaut[1], -3);
    EXPECT_EQ(reglages.PtsArrondiEditInVDefaut[1], -4);
    EXPECT_EQ(reglages.PtsArrondiEditXDefaut[6], -1);
}

TEST_F(EditeurArrondiTest, DefaultRestoresOutlineCornersSymmetryAndGridButNotTheTool) {
    // Default must bring symmetry back to this value, so it is fixed here and not left to an
    // earlier state.
    reglages.SymetriEditeur = 0;
    // Every setting that Default handles is first moved away from its initial value: spacing, grid
    // display, magnetism, a corner and the outline. The tool is changed as well, to show that it
    // isn't restored.
    pilote_.Fait(DialogAction::Click(ie::OutilAjout))
        .Fait(DialogAction::ChooseEntry(ie::Grille, kEntreeCent))
        .Fait(DialogAction::ChooseEntry(ie::Grille, kEntreeAffichageGrille))
        .Fait(DialogAction::ChooseEntry(ie::Grille, kEntreeMagnetisme))
        .Fait(DialogAction::Click(ie::CoinHD))
        .Fait(DialogAction::Click(kPredefiniTrois))
        .Regarde([](emu::DialogManager&, host::DialogHandle) {
            // Confirms that the changes took effect. Without this, a script that did nothing would
            // make Default look right.
            EXPECT_EQ(NombrePoints(editeurs.arrondi.prov), 7);
            EXPECT_EQ(editeurs.CoinHDProv, 0);
            EXPECT_EQ(editeurs.arrondi.etat.PasGrille, 100);
            EXPECT_FALSE(editeurs.arrondi.GrilleAffichee);
        })
        .Fait(DialogAction::Click(ie::ParDefaut))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            const EditeurOuvert& e = editeurs.arrondi;
            // Nothing has been validated in this test, so the default outline is still the factory
            // one with two points.
            ExpectContour(e.prov, ArrondiEditDefaut());
            EXPECT_EQ(editeurs.CoinHDProv, 1);
            EXPECT_EQ(Item(m, d, ie::CoinHD).value, 1);
            // The state follows SymetriEditeur, set to 0 above, and the tooltip has to change
            // along with it.
            EXPECT_FALSE(e.etat.Symetrie);
            EXPECT_EQ(Item(m, d, ie::Symetrie).tooltip, "Independent movement of points.");
            // Spacing, display and magnetism are checked in the editor's state first, and then as
            // the pop-up presents them.
            EXPECT_EQ(e.etat.PasGrille, 20);
            EXPECT_TRUE(e.GrilleAffichee);
            EXPECT_TRUE(e.etat.GrilleMagnetique);
            const emu::ItemState grille = Item(m, d, ie::Grille);
            EXPECT_EQ(grille.value, 2);
            // Fatal because the entries are indexed below by the positions of the two grid
            // commands.
            ASSERT_EQ(grille.entries.size(), 8u);
            // The entry names what choosing it would do next, so "Hide grid" means that the grid
            // is showing.
            EXPECT_EQ(grille.entries[kEntreeAffichageGrille].text, "Hide grid");
            EXPECT_TRUE(grille.entries[kEntreeMagnetisme].checked);
            // The large step is the grid spacing in outline units: 20 pixels at 20 pixels per unit
            // make 1.
            EXPECT_EQ(Item(m, d, ie::ChampX).largeStep, 1);
            EXPECT_EQ(Item(m, d, ie::ChampX).value, 12);
            EXPECT_EQ(Item(m, d, ie::ChampY).value, 0);
            EXPECT_EQ(Item(m, d, ie::Numero).value, 0);
            // Two points leave 0 and 1 as the valid numbers. A maximum left over from the
            // seven-point shape would allow a point that no longer exists.
            EXPECT_EQ(Item(m, d, ie::Numero).maximum, 1);
            EXPECT_EQ(Item(m, d, ie::NombrePoints).text, "2 points");
            // The tool stays the add-or-delete tool.
            EXPECT_EQ(editeurs.OutilEditeur, kOutilAjoutSuppression);
            EXPECT_TRUE(Item(m, d, ie::OutilAjout).value != 0);
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
}

TEST_F(EditeurArrondiTest, HiddenGridDrawsNeitherGridNorGuidesNorDiagonal) {
    pilote_
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            const EditeurOuvert& e = editeurs.arrondi;
            // Lines are counted by colour below, so the grid's colour must differ from those of
            // the outline and the tangents, or their segments would be counted too.
            ASSERT_FALSE(Egales(e.grille, e.traits) || Egales(e.grille, e.tangentes));
            const auto lignes = Lignes(m, d, ie::Zone, e.grille);
            // 21 lines each way at spacing 20, two guides of 16 chords, the diagonal.
            EXPECT_EQ(lignes.size(), 2u * 21u + 2u * 16u + 1u);
            // The diagonal goes from pixel 430 to pixel 30, that is from (16, 16) to (-4, -4) in
            // outline units.
            EXPECT_TRUE(ALigne(lignes, {430, 430}, {30, 30}));
            // A guide chord starts at (110, 350), which is the point (0, 12) where the factory
            // corner ends.
            EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(), [](const emu::DrawRecord& r) {
                return r.points[0].h == 110 && r.points[0].v == 350;
            }));
            // And one ends at (350, 110), the point (12, 0) where the factory corner starts.
            EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(), [](const emu::DrawRecord& r) {
                return r.points[1].h == 350 && r.points[1].v == 110;
            }));
        })
        .Fait(DialogAction::ChooseEntry(ie::Grille, kEntreeAffichageGrille))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            EXPECT_EQ(Item(m, d, ie::Grille).entries[kEntreeAffichageGrille].text, "Show grid");
            // Grid, guides and diagonal share one colour, so an empty list covers all three at
            // once.
            EXPECT_TRUE(Lignes(m, d, ie::Zone, editeurs.arrondi.grille).empty());
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
}

// The add-or-delete tool in the dialog: deletion refused at two points with its message, a press on
// the segment adds a point at the mouse, a press on that point deletes it again; then the
// angle/round button turns a point round and says what it will do next.
TEST_F(EditeurArrondiTest, TheAddOrDeleteToolAddsDeletesAndRefusesAtTwoPoints) {
    // The factory corner: one straight segment from (12, 0) to (0, 12), pixels (350, 110) to
    // (110, 350); (230, 230) lies on it.
    const host::PixelPoint ancre0{350, 110}, milieu{230, 230};
    // The first press lands on an existing anchor while only two points are left, which is the
    // smallest outline the tool accepts.
    pilote_.Fait(DialogAction::Click(ie::OutilAjout))
        .Fait(DialogAction::ClickAt(ie::Zone, ancre0))
        .Regarde([&](emu::DialogManager& m, host::DialogHandle d) {
            // Exactly one alert, and checked fatally because the first entry is read on the next
            // line.
            ASSERT_EQ(host_->Recorded().alerts.size(), 1u);
            EXPECT_EQ(host_->Recorded().alerts[0].text, "Deletion impossible.");
            EXPECT_EQ(Item(m, d, ie::NombrePoints).text, "2 points");
        })
        .Fait(DialogAction::ClickAt(ie::Zone, milieu))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            const Contour& c = editeurs.arrondi.prov;
            ASSERT_EQ(NombrePoints(c), 3);
            // Pixel 230 converts to (230 - 110) / 20 = 6 on both axes. The new point takes index
            // 1, between the two ends, so the former last point moves to index 2.
            ExpectPoint({c.X[1], c.Y[1]}, {6, 6});
            EXPECT_EQ(Item(m, d, ie::NombrePoints).text, "3 points");
            EXPECT_EQ(Item(m, d, ie::Numero).maximum, 2);
            // The fields already show the added point, so adding it also selects it.
            EXPECT_FLOAT_EQ(Item(m, d, ie::ChampX).value, 6);
        })
        .Fait(DialogAction::ClickAt(ie::Zone, milieu))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // The same pixel, pressed a second time, now hits an anchor and not the segment. With
            // three points the deletion is allowed.
            EXPECT_EQ(NombrePoints(editeurs.arrondi.prov), 2);
            EXPECT_EQ(Item(m, d, ie::NombrePoints).text, "2 points");
        })
        .Fait(DialogAction::Click(ie::OutilDeplace))
        .Fait(DialogAction::TypeText(ie::Numero, "1"))
        .Fait(DialogAction::Click(ie::AngleArrondi))
        .Regarde([](emu::DialogManager& m, host::DialogHandle d) {
            // After the deletion, index 1 is again the corner's last point, (0, 12), and this is
            // the point that the round button has worked on.
            const Contour& c = editeurs.arrondi.prov;
            EXPECT_FLOAT_EQ(c.InH[1], 0);  // the last point's In handle stays on the left edge
            // The Out handle ends one unit to the left of the anchor, whose x is 0.
            EXPECT_FLOAT_EQ(c.OutH[1], -1);
            // Like the grid command, the button describes its next effect: on a round point it
            // offers the way back to an angle.
            EXPECT_EQ(Item(m, d, ie::AngleArrondi).tooltip, "Transform the selected point into an angle point.");
        })
        .Fait(DialogAction::Click(ie::Annuler));
    Ouvre();
    EXPECT_EQ(reglages.NbPtsArrondiDefaut, 2);
}

}  // namespace
}  // namespace zidede::testing
