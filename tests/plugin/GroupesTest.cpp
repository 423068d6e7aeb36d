// A label's groups, layer, names and tags.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ConstructionTestSupport.h"
#include "label/Utilitaires.h"
#include "suites/Alerte.h"

namespace zidede::testing {
namespace {

// Adds nothing to Construction. The tests change reglages to choose what is built, read the
// handles of the current label from etiquette, and reach the host's suites through hote.
class GroupesTest : public Construction {};

TEST_F(GroupesTest, LabelsLayerIsCreatedAboveAllOnceThenReused) {
    reglages.CalqueSepareDefaut = 1;
    host::LayerHandle dessous = nullptr;
    // The current layer is made one that lies below another, so that "above all" and "above the
    // current layer" are different places. Only the first puts the new layer at index 0.
    ASSERT_EQ(hote.Layer->InsertLayer(CalqueCourant(), host::PaintOrder::Below, &dessous), host::kNoErr);
    ASSERT_EQ(hote.Layer->SetCurrentLayer(dessous), host::kNoErr);
    const std::int32_t avant = NombreCalques();

    Commence(1);
    ASSERT_EQ(NombreCalques(), avant + 1);
    const host::LayerHandle etiquettes = Calque(0);
    EXPECT_EQ(Titre(etiquettes), "QEV•Zidede");
    EXPECT_EQ(CalqueDe(etiquette.AHGroupe), etiquettes);
    // The group must sit directly in the layer's top group, with nothing else beside it.
    EXPECT_EQ(Enfants(Haut(etiquettes)), std::vector<host::ArtHandle>{etiquette.AHGroupe});
    EXPECT_EQ(CalqueCourant(), dessous) << "the current layer stays the user's";

    // Kept because the next Commence replaces etiquette.AHGroupe. The second label must land in
    // front of the first, on the same layer, without a second layer being made.
    const host::ArtHandle premier = etiquette.AHGroupe;
    Commence(1);
    EXPECT_EQ(NombreCalques(), avant + 1);
    EXPECT_EQ(Enfants(Haut(etiquettes)), (std::vector<host::ArtHandle>{etiquette.AHGroupe, premier}));
}

TEST_F(GroupesTest, LabelsLayerIsFoundByTitleWhereverItIs) {
    reglages.CalqueSepareDefaut = 1;
    host::LayerHandle etiquettes = nullptr;
    const host::LayerHandle courant = CalqueCourant();
    // Placed below the current layer, so a search that looked only at the topmost or the current
    // layer would miss it.
    ASSERT_EQ(hote.Layer->InsertLayer(courant, host::PaintOrder::Below, &etiquettes), host::kNoErr);
    ASSERT_EQ(hote.Layer->SetLayerTitle(etiquettes, "QEV•Zidede"), host::kNoErr);
    host::LayerHandle presque = nullptr;  // a longer title is not the labels layer
    // A comparison of the first characters only would accept this layer as well, so the titles
    // must match in full.
    ASSERT_EQ(hote.Layer->InsertLayer(nullptr, host::PaintOrder::Above, &presque), host::kNoErr);
    ASSERT_EQ(hote.Layer->SetLayerTitle(presque, "QEV•Zidede 2"), host::kNoErr);
    ASSERT_EQ(hote.Layer->SetCurrentLayer(courant), host::kNoErr);
    // Counted after both insertions: an equal count later means that the existing layer was used
    // and none was created.
    const std::int32_t avant = NombreCalques();

    Commence(0);
    EXPECT_EQ(NombreCalques(), avant);
    EXPECT_EQ(CalqueDe(etiquette.AHGroupe), etiquettes);
}

// A refusal must raise one alert, set the flag and leave both the document and the current label
// as they were.
TEST_F(GroupesTest, LockedLayerShowsTheAlertAndMakesNothing) {
    struct Cas {
        const char* nom;
        bool separe;
        bool courantVerrouille;
        bool calqueEtiquettes;  // a labels layer exists (below the current one)
        bool etiquettesVerrouille;
        bool alerte;
    };
    // A locked current layer refuses the label even when it would go to the labels layer. The
    // labels layer's own lock counts only while the separate layer is on: the fourth and fifth
    // rows differ in that setting alone, and only the fourth raises the alert.
    const Cas cas[] = {
        {"current locked", false, true, false, false, true},
        {"current locked, separate layer on", true, true, true, false, true},
        {"current locked, separate layer on, no labels layer yet", true, true, false, false, true},
        {"labels layer locked", true, false, true, true, true},
        {"labels layer locked, separate layer off", false, false, true, true, false},
        {"all editable, separate layer on", true, false, true, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Run again by hand for each row, so that layers, locks and recorded alerts don't carry
        // over; the count of one alert below holds for this row alone.
        SetUp();  // a new host and document
        reglages.CalqueSepareDefaut = c.separe ? 1 : 0;
        const host::LayerHandle courant = CalqueCourant();
        if (c.calqueEtiquettes) {
            host::LayerHandle etiquettes = nullptr;
            ASSERT_EQ(hote.Layer->InsertLayer(courant, host::PaintOrder::Below, &etiquettes), host::kNoErr);
            ASSERT_EQ(hote.Layer->SetLayerTitle(etiquettes, kCalqueEtiquettes), host::kNoErr);
            ASSERT_EQ(hote.Layer->SetLayerEditable(etiquettes, !c.etiquettesVerrouille), host::kNoErr);
            ASSERT_EQ(hote.Layer->SetCurrentLayer(courant), host::kNoErr);
        }
        ASSERT_EQ(hote.Layer->SetLayerEditable(courant, !c.courantVerrouille), host::kNoErr);
        const host::ArtHandle precedent = etiquette.AHGroupe;

        // Starts at the opposite of the expected value, so the check fails if CreationGroupes
        // leaves the flag unwritten.
        bool verrouille = !c.alerte;
        // A locked layer isn't an error: the result is kNoErr either way, and a caller must read
        // the flag to learn that nothing was made.
        EXPECT_EQ(CreationGroupes(&verrouille), host::kNoErr);
        EXPECT_EQ(verrouille, c.alerte);
        const auto& journal = host_->Recorded();
        if (c.alerte) {
            ASSERT_EQ(journal.alerts.size(), 1u);
            EXPECT_EQ(journal.alerts[0].kind, host::kErrorAlert);
            EXPECT_EQ(journal.alerts[0].text, "Impossible, locked layer !");
            EXPECT_EQ(journal.cursor.id, kCurseurAlerte);
            EXPECT_EQ(etiquette.AHGroupe, precedent);
            // No label was begun in this new document, so any art found on a layer would have been
            // left by the refused call.
            for (std::int32_t i = 0; i < NombreCalques(); ++i) EXPECT_TRUE(Enfants(Haut(Calque(i))).empty());
        } else {
            EXPECT_TRUE(journal.alerts.empty());
            EXPECT_TRUE(ArtVivant(etiquette.AHGroupe));
        }
        // Must be back at zero on both paths, whether or not an alert was shown.
        EXPECT_EQ(alerte.AlerteOuverte, 0);
    }
}

TEST_F(GroupesTest, PlugInObjectForwardsAndReportsTheLock) {
    RezedudeviPlugIn* objet = Objet(*plugin_);
    ASSERT_NE(objet, nullptr);
    // Set to true first, so the false expected below must have been written by the call.
    bool verrouille = true;
    EXPECT_EQ(objet->CreationGroupes(nullptr, &verrouille), host::kNoErr);
    EXPECT_FALSE(verrouille);
    EXPECT_TRUE(ArtVivant(etiquette.AHGroupe));

    ASSERT_EQ(hote.Layer->SetLayerEditable(CalqueCourant(), false), host::kNoErr);
    // Unlike in the table above, a live label exists here, and the refusal must leave its handle
    // in place.
    const host::ArtHandle precedent = etiquette.AHGroupe;
    EXPECT_EQ(objet->CreationGroupes(nullptr, &verrouille), host::kNoErr);
    EXPECT_TRUE(verrouille);
    EXPECT_EQ(etiquette.AHGroupe, precedent);
    // One alert over both calls, so the successful first call raised none.
    EXPECT_EQ(host_->Recorded().alerts.size(), 1u);
}

// Starting a label deals with the one before it: a previous group without members is removed, one
// with members is kept.
TEST_F(GroupesTest, EmptyPreviousGroupIsDisposedOfAndAFullOneKept) {
    Commence(1);
    const host::ArtHandle plein = etiquette.AHGroupe;
    Commence(1);
    EXPECT_TRUE(ArtVivant(plein)) << "a label with members stays";

    // The user deleted every member of the pending label.
    const host::ArtHandle vide = etiquette.AHGroupe;
    for (host::ArtHandle enfant : Enfants(vide)) ASSERT_EQ(hote.Art->DisposeArt(enfant), host::kNoErr);
    // The emptied group goes when the next label is made, not when its last member is deleted.
    Commence(1);
    EXPECT_FALSE(ArtVivant(vide));
    EXPECT_TRUE(ArtVivant(plein));
    // Newest first. The emptied group between the two has left no trace in the layer.
    EXPECT_EQ(Enfants(Haut(CalqueCourant())), (std::vector<host::ArtHandle>{etiquette.AHGroupe, plein}));
}

// Members are listed from front to back: text, shape, poles, arrows. The poles and arrows thus lie
// behind the shape and the text.
TEST_F(GroupesTest, StackingOrderAndNames) {
    for (const std::int32_t forme : {1, 0}) {
        SCOPED_TRACE("shape " + std::to_string(forme));
        reglages.NumeroEtiq = forme;
        Commence(2);
        std::vector<host::ArtHandle> attendus{etiquette.AHTexte};
        // Shape 0 has no path of its own, so its label has three members instead of four.
        if (forme != 0) attendus.push_back(etiquette.AHEtiquette);
        attendus.push_back(etiquette.AHGroupeTraits);
        attendus.push_back(etiquette.AHGroupePointes);
        EXPECT_EQ(Enfants(etiquette.AHGroupe), attendus);
        // On the second pass the first label is still in the layer, so this also shows that a new
        // label goes in front of older ones.
        EXPECT_EQ(Enfants(Haut(CalqueCourant())).front(), etiquette.AHGroupe);
        EXPECT_EQ(Nom(etiquette.AHGroupe), forme != 0 ? "Label (rectangle)" : "Label (without)");
        if (forme != 0) {
            EXPECT_EQ(Nom(etiquette.AHEtiquette), "Label");
        }
        EXPECT_EQ(Nom(etiquette.AHGroupeTraits), "Poles");
        EXPECT_EQ(Nom(etiquette.AHGroupePointes), "Arrows");
        // The later pole lies in front of the earlier one, so the stacking order is the reverse of
        // the index order.
        EXPECT_EQ(Enfants(etiquette.AHGroupeTraits),
                  (std::vector<host::ArtHandle>{etiquette.AHHampe[1], etiquette.AHHampe[0]}));
        for (int k = 0; k < 2; ++k) EXPECT_TRUE(ATag(etiquette.AHHampe[k], "lab"));
    }
}

TEST_F(GroupesTest, ShapePathNeedsTheText) {
    Commence(1);
    const host::ArtHandle forme = etiquette.AHEtiquette;
    // The text is disposed of in the document while etiquette.AHTexte keeps its handle, so the
    // failure reported is a stale handle. The shape's own handle must not be overwritten by the
    // failed call.
    ASSERT_EQ(hote.Art->DisposeArt(etiquette.AHTexte), host::kNoErr);
    EXPECT_EQ(CreationTraceEtiquette(), host::kStaleHandleErr);
    EXPECT_EQ(etiquette.AHEtiquette, forme);
}

TEST_F(GroupesTest, ArrowsGroupIsRecreatedAtTheBottom) {
    Commence(1);
    const host::ArtHandle ancien = etiquette.AHGroupePointes;
    EXPECT_EQ(RecreeGroupePointes(), host::kNoErr);
    EXPECT_EQ(etiquette.AHGroupePointes, ancien) << "a live group is kept";

    // Once the group is gone, the call must make a new one and put it last, behind the other
    // members, where the first creation had put it.
    ASSERT_EQ(hote.Art->DisposeArt(ancien), host::kNoErr);
    ASSERT_EQ(RecreeGroupePointes(), host::kNoErr);
    EXPECT_NE(etiquette.AHGroupePointes, ancien);
    EXPECT_EQ(Enfants(etiquette.AHGroupe).back(), etiquette.AHGroupePointes);
    // Text, shape, poles and arrows: the new group replaces the old one and isn't added beside it.
    EXPECT_EQ(Enfants(etiquette.AHGroupe).size(), 4u);
    EXPECT_EQ(Nom(etiquette.AHGroupePointes), "Arrows");

    // With the label's own group gone there is no parent to hold a new arrows group, so the call
    // fails.
    ASSERT_EQ(hote.Art->DisposeArt(etiquette.AHGroupe), host::kNoErr);
    EXPECT_EQ(RecreeGroupePointes(), host::kStaleHandleErr);
}

TEST_F(GroupesTest, GroupNameForEveryShape) {
    struct Cas {
        std::int32_t forme;
        float rayon;
        bool cadenas;
        const char* nom;
    };
    // The sign of the radius counts for shape 1 only: shape 2 with -5 is still a plain ellipse.
    // The lock chooses between the two names of shapes 1, 2 and 3, and changes nothing for 0 and
    // 4. Numbers outside the range, such as 5 and -1, are named like shape 0.
    const Cas cas[] = {
        {0, 0, false, "Label (without)"},        {0, 5, true, "Label (without)"},
        {1, 0, true, "Label (square)"},          {1, 0, false, "Label (rectangle)"},
        {1, 5, true, "Label (round square +)"},  {1, 5, false, "Label (round rectangle +)"},
        {1, -5, true, "Label (round square -)"}, {1, -5, false, "Label (round rectangle -)"},
        {2, 0, true, "Label (circle)"},          {2, -5, false, "Label (ellipse)"},
        {3, 0, true, "Label (triangle)"},        {3, 0, false, "Lable (trapezoid)"},
        {4, 0, true, "Label (customized)"},      {4, 0, false, "Label (customized)"},
        {5, 0, false, "Label (without)"},        {-1, 0, false, "Label (without)"},
    };
    Commence(0);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        reglages.NumeroEtiq = c.forme;
        reglages.Radius = c.rayon;
        reglages.Cadenas = c.cadenas ? 1 : 0;
        EXPECT_STREQ(NomGroupe(), c.nom);
        // The argument alternates so that both values are seen to rename a live group: shapes 0, 2
        // and 4 pass 0, the others 1. For -1 the remainder is -1, not 0, so it passes 1.
        ASSERT_EQ(AdapteNomGroupe(c.forme % 2 == 0 ? 0 : 1), host::kNoErr);
        EXPECT_EQ(Nom(etiquette.AHGroupe), c.nom);
    }
}

TEST_F(GroupesTest, RenamingAGroupThatIsGone) {
    Commence(0);
    ASSERT_EQ(hote.Art->DisposeArt(etiquette.AHGroupe), host::kNoErr);
    // The argument decides what a missing group means: 1 skips it quietly, 0 reports the stale
    // handle.
    EXPECT_EQ(AdapteNomGroupe(1), host::kNoErr) << "the panel's renaming skips a group that is gone";
    EXPECT_EQ(AdapteNomGroupe(0), host::kStaleHandleErr);
}

TEST_F(GroupesTest, TagsOfANewArrowhead) {
    struct Cas {
        bool fleches;
        std::int32_t pointe;
        const char* tag;
    };
    // With arrows on, kinds 0 and 3 are tagged FlEl and kinds 1 and 2 FlTri. With points, the kind
    // doesn't matter and the tag is FlPo.
    const Cas cas[] = {{true, 0, "FlEl"},  {true, 1, "FlTri"}, {true, 2, "FlTri"}, {true, 3, "FlEl"},
                       {false, 0, "FlPo"}, {false, 1, "FlPo"}, {false, 2, "FlPo"}, {false, 3, "FlPo"}};
    Commence(0);
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.fleches ? "arrows " : "points ") + std::to_string(c.pointe));
        reglages.FlechesOuPoints = c.fleches ? 1 : 0;
        reglages.NumeroFleche = c.pointe;
        AjouteFleche();
        // The new arrowhead is the last one in use, so with three arrowheads it is AHBout[2].
        const host::ArtHandle pointe = etiquette.AHBout[etiquette.NombrePointesMultiples - 1];
        // Tests all three tags, so an arrowhead carrying a second tag beside the right one fails
        // too.
        for (const char* tag : {"FlEl", "FlTri", "FlPo"}) EXPECT_EQ(ATag(pointe, tag), std::strcmp(tag, c.tag) == 0);
    }
}

TEST_F(GroupesTest, RetaggingAfterTheKindChanged) {
    struct Cas {
        bool fleches;
        std::int32_t pointe;
        bool flEl, flPo;
    };
    // Kinds 1 and 2 with arrows on expect neither tag, so both must be taken off. FlTri has no
    // column because its expected state is the same in each row.
    const Cas cas[] = {{true, 0, true, false},  {true, 1, false, false}, {true, 2, false, false},
                       {true, 3, true, false},  {false, 0, false, true}, {false, 1, false, true},
                       {false, 2, false, true}, {false, 3, false, true}};
    Commence(3);
    // Arrowhead 1 is gone: the others are re-tagged all the same.
    ASSERT_EQ(hote.Art->DisposeArt(etiquette.AHBout[1]), host::kNoErr);
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.fleches ? "arrows " : "points ") + std::to_string(c.pointe));
        // All three tags are put on before each row, so an expected absence means that
        // ActualiseTags removed the tag, and one row's result can't help the next.
        for (const int k : {0, 2}) {
            for (const char* tag : {"FlEl", "FlTri", "FlPo"})
                ASSERT_EQ(hote.Tag->SetTag(etiquette.AHBout[k], tag, "string", "jj"), host::kNoErr);
        }
        reglages.FlechesOuPoints = c.fleches ? 1 : 0;
        reglages.NumeroFleche = c.pointe;
        ActualiseTags();
        for (const int k : {0, 2}) {
            EXPECT_EQ(ATag(etiquette.AHBout[k], "FlEl"), c.flEl);
            EXPECT_EQ(ATag(etiquette.AHBout[k], "FlPo"), c.flPo);
            EXPECT_TRUE(ATag(etiquette.AHBout[k], "FlTri")) << "FlTri is written at creation only";
        }
    }
}

TEST_F(GroupesTest, DisposingOfAMember) {
    Commence(1);
    const host::ArtHandle pole = etiquette.AHHampe[0];
    DetruitTrace(pole);
    EXPECT_FALSE(ArtVivant(pole));
    // Since the handle isn't cleared, a non-null field doesn't mean that the art exists; ArtVivant
    // has to be asked.
    EXPECT_EQ(etiquette.AHHampe[0], pole) << "the handle is left as it is";
    DetruitTrace(pole);  // gone already: nothing
    DetruitTrace(nullptr);
    // Disposing of a pole leaves its arrowhead alone.
    EXPECT_TRUE(ArtVivant(etiquette.AHBout[0]));
}

}  // namespace
}  // namespace zidede::testing
