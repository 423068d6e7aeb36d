// Snapshots of a document and their restore into it: every change through the suites is seen and
// undone, handles and ids, and what snapshots share.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/SuiteRegistry.h"
#include "document/DocumentSnapshot.h"
#include "document/DocumentSuites.h"
#include "support/DocumentDescription.h"
#include "text/FontCatalogue.h"
#include "text/TextLayout.h"

namespace {

using namespace host;
using zidede::testing::Describe;
using zidede::testing::TreeFault;

PathSegment Corner(float x, float y) { return {{x, y}, {x, y}, {x, y}, true}; }

// A document with its suites: on its first layer a path, a compound path of two, a text, a group
// holding a path and art kept whole from a file; a second layer below, empty.
struct Fixture {
    explicit Fixture(const emu::TextLayout& layout)
        : document(std::make_unique<emu::Document>(layout, kDocumentRgb, 595, 842)),
          suites([this] { return document.get(); }, layout.Fonts()) {
        suites.OfferSuites(offers);
        emu::Document& doc = *document;
        emu::Art* top = doc.Layers()[0]->group;
        layer = emu::Document::Handle(doc.Layers()[0].get());
        group = emu::Document::Handle(top);
        lower = emu::Document::Handle(doc.InsertLayer(doc.Layers()[0].get(), PaintOrder::Below));
        doc.SetCurrentLayer(doc.Layers()[0].get());
        emu::Art* p = doc.NewArt(ArtKind::Path, PaintOrder::InsideOnTop, top);
        doc.SetSegments(*p, {Corner(0, 0), Corner(100, 0), Corner(100, 50)});
        p->tags["lab"] = "jj";
        path = emu::Document::Handle(p);
        emu::Art* c = doc.NewArt(ArtKind::CompoundPath, PaintOrder::InsideOnTop, top);
        for (float y : {200.0f, 220.0f})
            doc.SetSegments(*doc.NewArt(ArtKind::Path, PaintOrder::InsideOnTop, c), {Corner(0, y), Corner(50, y)});
        compound = emu::Document::Handle(c);
        subpath = emu::Document::Handle(c->top);
        emu::Art* t = doc.NewArt(ArtKind::Text, PaintOrder::InsideOnTop, top);
        t->text->runs[0].chars = U"Label";
        t->text->matrix.tx = 300;
        doc.TextChanged(*t);
        text = emu::Document::Handle(t);
        emu::Art* g = doc.NewArt(ArtKind::Group, PaintOrder::InsideOnTop, top);
        doc.SetSegments(*doc.NewArt(ArtKind::Path, PaintOrder::InsideOnTop, g), {Corner(400, 0), Corner(450, 50)});
        label = emu::Document::Handle(g);
        inLabel = emu::Document::Handle(g->top);
        auto kept = std::make_unique<emu::ArtKept>();
        kept->xml = "<use href=\"#mark\"/>";
        kept->attributes = {{"data-x", "1"}};
        opaque = emu::Document::Handle(doc.NewOpaqueArt(top, std::move(kept)));
        p->fileId = "edge";
    }
    template <typename Suite>
    Suite& Get() {
        return *offers.Find<Suite>();
    }
    TextRange Range(std::int32_t start, std::int32_t end) const { return {text, start, end}; }

    std::unique_ptr<emu::Document> document;
    emu::DocumentSuites suites;
    emu::SuiteRegistry offers;
    LayerHandle layer = nullptr, lower = nullptr;
    ArtHandle group = nullptr, path = nullptr, compound = nullptr, subpath = nullptr, text = nullptr, label = nullptr,
              inLabel = nullptr, opaque = nullptr;
};

class DocumentSnapshotTest : public ::testing::Test {
protected:
    emu::FontCatalogue fonts_;
    emu::TextLayout layout_{fonts_};
};

// Each change is seen by the next snapshot, a restore of the snapshot before it gives the document
// back as it was, every field and bound and handle, and a restore of the one after it redoes it.
TEST_F(DocumentSnapshotTest, EveryChangeThroughTheSuitesIsSeenAndUndone) {
    const struct {
        const char* what;
        std::function<ErrCode(Fixture&)> change;
    } cases[] = {
        {"NewArt",
         [](Fixture& f) {
             ArtHandle made;
             return f.Get<ArtSuite>().NewArt(ArtKind::Path, PaintOrder::InsideOnTop, f.group, &made);
         }},
        {"NewArt in a group",
         [](Fixture& f) {
             ArtHandle made;
             return f.Get<ArtSuite>().NewArt(ArtKind::Group, PaintOrder::Below, f.inLabel, &made);
         }},
        {"DisposeArt", [](Fixture& f) { return f.Get<ArtSuite>().DisposeArt(f.path); }},
        {"DisposeArt in a group", [](Fixture& f) { return f.Get<ArtSuite>().DisposeArt(f.inLabel); }},
        {"DisposeArt of art kept from a file", [](Fixture& f) { return f.Get<ArtSuite>().DisposeArt(f.opaque); }},
        {"SetArtName", [](Fixture& f) { return f.Get<ArtSuite>().SetArtName(f.path, "named"); }},
        {"SetArtName of a layer's group", [](Fixture& f) { return f.Get<ArtSuite>().SetArtName(f.group, "top"); }},
        {"SetArtLocked", [](Fixture& f) { return f.Get<ArtSuite>().SetArtLocked(f.inLabel, true); }},
        {"SetPathSegmentCount", [](Fixture& f) { return f.Get<PathSuite>().SetPathSegmentCount(f.path, 5); }},
        {"SetPathSegments",
         [](Fixture& f) {
             const PathSegment moved = Corner(7, 8);
             return f.Get<PathSuite>().SetPathSegments(f.inLabel, 1, 1, &moved);
         }},
        {"SetPathClosed", [](Fixture& f) { return f.Get<PathSuite>().SetPathClosed(f.path, true); }},
        {"SetPathStyle",
         [](Fixture& f) {
             PathStyle style;
             style.fillPaint = true;
             style.fill.colour.gray = 0.5f;
             return f.Get<PathStyleSuite>().SetPathStyle(f.path, style);
         }},
        {"SetPathStyle of a compound's path",
         [](Fixture& f) {
             PathStyle style;
             style.strokePaint = true;
             style.stroke.width = 3;
             return f.Get<PathStyleSuite>().SetPathStyle(f.subpath, style);
         }},
        {"SetTag", [](Fixture& f) { return f.Get<TagSuite>().SetTag(f.label, "FlEl", kTagTypeString, "jj"); }},
        {"RemoveTag", [](Fixture& f) { return f.Get<TagSuite>().RemoveTag(f.path, "lab"); }},
        {"SetCurrentLayer", [](Fixture& f) { return f.Get<LayerSuite>().SetCurrentLayer(f.lower); }},
        {"InsertLayer",
         [](Fixture& f) {
             LayerHandle made;
             return f.Get<LayerSuite>().InsertLayer(f.lower, PaintOrder::Above, &made);
         }},
        {"SetLayerTitle", [](Fixture& f) { return f.Get<LayerSuite>().SetLayerTitle(f.lower, "QEV•Zidede"); }},
        {"SetLayerEditable", [](Fixture& f) { return f.Get<LayerSuite>().SetLayerEditable(f.layer, false); }},
        {"SetLayerVisible", [](Fixture& f) { return f.Get<LayerSuite>().SetLayerVisible(f.lower, false); }},
        {"SetLayerColour",
         [](Fixture& f) {
             return f.Get<LayerSuite>().SetLayerColour(f.layer, {1, 2, 3});
         }},
        {"SetDocumentColourModel",
         [](Fixture& f) { return f.Get<DocumentSuite>().SetDocumentColourModel(kDocumentCmyk); }},
        {"NewPointText",
         [](Fixture& f) {
             ArtHandle made;
             return f.Get<TextFrameSuite>().NewPointText(PaintOrder::InsideOnTop, f.label, kHorizontalText, {1, 2},
                                                         &made);
         }},
        {"RemoveText", [](Fixture& f) { return f.Get<TextRangeSuite>().RemoveText(f.Range(1, 3)); }},
        {"InsertAfter", [](Fixture& f) { return f.Get<TextRangeSuite>().InsertAfter(f.Range(0, 5), " 12"); }},
        {"InsertBefore", [](Fixture& f) { return f.Get<TextRangeSuite>().InsertBefore(f.Range(0, 0), "A "); }},
        {"SetCharFeatures",
         [](Fixture& f) {
             CharFeatures features;
             features.set = kCharSize;
             features.size = 30;
             return f.Get<TextRangeSuite>().SetCharFeatures(f.Range(0, 2), features);
         }},
        {"SetParaFeatures",
         [](Fixture& f) {
             ParaFeatures features;
             features.set = kParaJustification;
             features.justification = kJustifyCentre;
             return f.Get<TextRangeSuite>().SetParaFeatures(f.Range(0, 5), features);
         }},
        {"TransformArt",
         [](Fixture& f) {
             return f.Get<TransformSuite>().TransformArt(f.label, {2, 0, 0, 2, 10, 0}, kTransformScaleStrokes);
         }},
        {"TransformArt of a layer's group",
         [](Fixture& f) {
             return f.Get<TransformSuite>().TransformArt(f.group, {1, 0, 0, 1, 5, 5}, 0);
         }},
        {"Document::RemoveLayer",
         [](Fixture& f) {
             f.document->RemoveLayer(f.document->FindLayer(f.layer));
             return kNoErr;
         }},
        {"Document::width",
         [](Fixture& f) {
             f.document->width = 300;
             return kNoErr;
         }},
        {"Document::fileNamespaces",
         [](Fixture& f) {
             f.document->fileNamespaces.emplace_back("inkscape", "http://www.inkscape.org/namespaces/inkscape");
             return kNoErr;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(layout_);
        emu::Document& doc = *f.document;
        const auto before = doc.TakeSnapshot();
        const std::string was = Describe(doc);
        ASSERT_EQ(c.change(f), kNoErr);
        const std::string now = Describe(doc);
        ASSERT_NE(now, was);
        EXPECT_TRUE(doc.ChangedSinceSnapshot());
        const auto after = doc.TakeSnapshot();
        EXPECT_FALSE(doc.ChangedSinceSnapshot());
        EXPECT_FALSE(emu::SameContent(*before, *after));

        ASSERT_TRUE(doc.Restore(before));
        EXPECT_EQ(Describe(doc), was);
        EXPECT_EQ(TreeFault(doc), "");
        EXPECT_FALSE(doc.ChangedSinceSnapshot());
        ASSERT_TRUE(doc.Restore(after));
        EXPECT_EQ(Describe(doc), now);
        EXPECT_EQ(TreeFault(doc), "");
    }
}

// A change that leaves everything as it was makes no new snapshot.
TEST_F(DocumentSnapshotTest, AChangeThatLeavesTheContentAsItWasIsNone) {
    Fixture f(layout_);
    const auto before = f.document->TakeSnapshot();
    EXPECT_EQ(f.document->TakeSnapshot(), before);
    const PathSegment same = Corner(100, 0);
    ASSERT_EQ(f.Get<PathSuite>().SetPathSegments(f.path, 1, 1, &same), kNoErr);
    ASSERT_EQ(f.Get<ArtSuite>().SetArtLocked(f.label, false), kNoErr);
    ASSERT_EQ(f.Get<LayerSuite>().SetLayerTitle(f.lower, "Layer 2"), kNoErr);
    EXPECT_TRUE(f.document->ChangedSinceSnapshot());
    EXPECT_EQ(f.document->TakeSnapshot(), before);
}

// Handles of art a restore takes away find nothing; once it is back, the same handles find it.
// Art made after a restore gets an id above every id ever given.
TEST_F(DocumentSnapshotTest, HandlesFindRestoredArtAndIdsAreNeverGivenTwice) {
    Fixture f(layout_);
    emu::Document& doc = *f.document;
    ArtSuite& art = f.Get<ArtSuite>();
    const auto before = doc.TakeSnapshot();
    ArtHandle made = nullptr, inside = nullptr;
    ASSERT_EQ(art.NewArt(ArtKind::Group, PaintOrder::Above, f.label, &made), kNoErr);
    ASSERT_EQ(art.NewArt(ArtKind::Path, PaintOrder::InsideOnTop, made, &inside), kNoErr);
    ASSERT_EQ(art.DisposeArt(f.path), kNoErr);
    const auto after = doc.TakeSnapshot();

    ASSERT_TRUE(doc.Restore(before));
    EXPECT_FALSE(art.IsLiveArt(made));
    EXPECT_FALSE(art.IsLiveArt(inside));
    EXPECT_TRUE(art.IsLiveArt(f.path));
    std::int32_t count = 0;
    EXPECT_EQ(f.Get<PathSuite>().GetPathSegmentCount(f.path, &count), kNoErr);
    EXPECT_EQ(count, 3);

    ASSERT_TRUE(doc.Restore(after));
    EXPECT_TRUE(art.IsLiveArt(made));
    EXPECT_FALSE(art.IsLiveArt(f.path));
    ArtHandle child = nullptr, parent = nullptr;
    EXPECT_EQ(art.GetArtFirstChild(made, &child), kNoErr);
    EXPECT_EQ(child, inside);
    EXPECT_EQ(art.GetArtPriorSibling(f.label, &parent), kNoErr);
    EXPECT_EQ(parent, made);

    ArtHandle fresh = nullptr;
    ASSERT_EQ(art.NewArt(ArtKind::Path, PaintOrder::InsideOnTop, f.group, &fresh), kNoErr);
    EXPECT_GT(doc.FindArt(fresh)->id, doc.FindArt(inside)->id);
    EXPECT_NE(fresh, f.path);
    EXPECT_EQ(TreeFault(doc), "");
}

// A snapshot of another document, or none, is refused and changes nothing.
TEST_F(DocumentSnapshotTest, ASnapshotOfAnotherDocumentIsRefused) {
    Fixture f(layout_), g(layout_);
    const std::string was = Describe(*f.document);
    EXPECT_FALSE(f.document->Restore(g.document->TakeSnapshot()));
    EXPECT_FALSE(f.document->Restore(nullptr));
    EXPECT_EQ(Describe(*f.document), was);
}

// A layer untouched since the last snapshot is shared whole; in a layer of many top-level art, a
// change copies the art changed and the chunks holding it, and a restore rebuilds that art only.
TEST_F(DocumentSnapshotTest, UnchangedLayersAndArtAreSharedAndLeftAlone) {
    constexpr int kPaths = 3000;
    Fixture f(layout_);
    emu::Document& doc = *f.document;
    emu::Art* top = doc.FindLayer(f.layer)->group;
    for (int i = 0; i < kPaths; ++i) {
        const float x = static_cast<float>(i % 500);
        doc.SetSegments(*doc.NewArt(ArtKind::Path, PaintOrder::InsideOnBottom, top), {Corner(x, 0), Corner(x, 9)});
    }
    const auto first = doc.TakeSnapshot();
    EXPECT_EQ(first->madeArts, static_cast<std::size_t>(kPaths) + 8);
    const emu::Art* kept = top->bottom;

    // A label of three art on the other layer: the first layer is shared.
    emu::Art* other = doc.FindLayer(f.lower)->group;
    emu::Art* made = doc.NewArt(ArtKind::Group, PaintOrder::InsideOnTop, other);
    doc.NewArt(ArtKind::Path, PaintOrder::InsideOnTop, made);
    doc.NewArt(ArtKind::Text, PaintOrder::InsideOnTop, made);
    const auto second = doc.TakeSnapshot();
    EXPECT_EQ(second->madeArts, 3u);
    EXPECT_EQ(second->layers[0], first->layers[0]);
    EXPECT_NE(second->layers[1], first->layers[1]);

    // The same on the first layer: only the nodes on its path are new.
    made = doc.NewArt(ArtKind::Group, PaintOrder::InsideOnTop, top);
    doc.NewArt(ArtKind::Path, PaintOrder::InsideOnTop, made);
    doc.FindArt(f.inLabel)->locked = true;
    doc.Touch(*doc.FindArt(f.inLabel));
    const auto third = doc.TakeSnapshot();
    EXPECT_EQ(third->madeArts, 4u);  // the new group and its path, the label and its path
    const emu::TopSequence& tops = third->layers[0]->tops;
    EXPECT_EQ(tops.Size(), static_cast<std::size_t>(kPaths) + 6);
    EXPECT_GT(tops.Leaves(), static_cast<std::size_t>(kPaths) / emu::TopSequence::kNodeMost);
    EXPECT_GE(tops.SharedLeaves(second->layers[0]->tops) + 2, tops.Leaves());
    EXPECT_EQ(third->layers[1], second->layers[1]);

    // Back and forth: the art no snapshot changed is left alone. Marks no snapshot sees (written
    // without Touch) show it: art made again from its record would lose them.
    const auto mark = [](emu::Art* art) { art->name = "left alone"; };
    mark(top->bottom);
    mark(doc.FindLayer(f.lower)->group->top);
    ASSERT_TRUE(doc.Restore(second));
    EXPECT_EQ(top->bottom, kept);
    EXPECT_EQ(kept->name, "left alone");
    EXPECT_EQ(doc.FindLayer(f.lower)->group->top->name, "left alone");
    ASSERT_TRUE(doc.Restore(first));
    EXPECT_EQ(kept->name, "left alone");
    ASSERT_TRUE(doc.Restore(third));
    EXPECT_EQ(top->bottom, kept);
    EXPECT_EQ(kept->name, "left alone");
    EXPECT_TRUE(doc.FindArt(f.inLabel)->locked);
    EXPECT_EQ(TreeFault(doc), "");
}

// Art placed again and again between the same two top-level art leaves no room between their
// orders: the layer's art is numbered again, and snapshots and restores on both sides of it keep
// every art in its place.
TEST_F(DocumentSnapshotTest, TopLevelArtNumberedAgainIsRecordedInItsNewPlaces) {
    constexpr int kBetween = 80;  // more halvings than a double's precision holds
    Fixture f(layout_);
    emu::Document& doc = *f.document;
    const auto before = doc.TakeSnapshot();
    const std::string was = Describe(doc);
    emu::Art* above = doc.FindArt(f.label);
    for (int i = 0; i < kBetween; ++i) {
        emu::Art* made = doc.NewArt(ArtKind::Path, PaintOrder::Below, above);
        doc.SetSegments(*made, {Corner(float(i), 600), Corner(float(i), 610)});
        above = made;
    }
    const auto numbered = doc.TakeSnapshot();
    const std::string now = Describe(doc);
    EXPECT_EQ(numbered->layers[0]->tops.Size(), static_cast<std::size_t>(kBetween) + 5);
    // An edit after it is recorded at the art's new order.
    ASSERT_EQ(f.Get<ArtSuite>().SetArtName(f.path, "moved"), kNoErr);
    const auto renamed = doc.TakeSnapshot();
    const std::string last = Describe(doc);
    for (const auto& [snapshot, described] :
         {std::pair{before, was}, std::pair{renamed, last}, std::pair{numbered, now}, std::pair{renamed, last}}) {
        ASSERT_TRUE(doc.Restore(snapshot));
        EXPECT_EQ(Describe(doc), described);
        EXPECT_EQ(TreeFault(doc), "");
    }
    // Art only numbered again is left alone, not made again from its record (which would lose a
    // mark no snapshot sees).
    doc.FindArt(f.label)->name = "left alone";  // its order went from 3 to 83
    ASSERT_TRUE(doc.Restore(before));
    EXPECT_EQ(doc.FindArt(f.label)->name, "left alone");
    ASSERT_TRUE(doc.Restore(renamed));
    EXPECT_EQ(doc.FindArt(f.label)->name, "left alone");
}

}  // namespace
