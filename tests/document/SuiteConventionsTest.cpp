// The order of faults in every document suite: the arguments, then the handle, then the output,
// then the state; and a call that fails writes none of its outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "base/SuiteRegistry.h"
#include "document/DocumentSuites.h"

namespace {

using namespace host;

// The byte 0xFF occurs nowhere in well-formed UTF-8, so a string check must refuse this one even
// though it is neither null nor empty.
constexpr const char* kBadUtf8 = "\xff";
// Also the value behind the rows and constants called infinite. A NaN compares false with
// everything, so a check written as "below the least or above the greatest" would let it pass; the
// suites have to test for a finite number.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Not zero, so an output that a failing call clears to 0, false or nullptr differs from the
// pattern just as one holding a real result does.
constexpr unsigned char kUnwritten = 0xA5;

// Every out-parameter a row may pass, filled with a pattern any write changes.
struct Outputs {
    ArtHandle art;
    ArtKind kind;
    LayerHandle layer;
    bool flag;
    std::int32_t count;
    RealRect bounds;
    PathSegment segment;
    Bezier bezier;
    PathStyle style;
    RGBColour16 colour;
    HitData hit;
    DocumentColourModel model;
    float zoom;
    PixelRect pixels;
    PixelPoint pixel;
    RealPoint point;
    RealMatrix matrix;
    TextRange range;
    CharFeatures chars;
    ParaFeatures para;
    // Rows pass this with a size of 0 to give a buffer that exists but has no room, or with its
    // full size when the buffer must not be the fault.
    char text[8];

    // The body runs after the members' own initialisers, so the pattern replaces their defaults,
    // and it covers the padding too. This holds only while the members are plain data: one that
    // owns memory, such as a std::string, would have its pointers overwritten here and break on
    // destruction.
    Outputs() { std::memset(static_cast<void*>(this), kUnwritten, sizeof *this); }
    // Compares the whole object byte by byte, padding included, so it needs no knowledge of which
    // output the row passed: a write to any field shows, even to one the call was not given.
    bool Unwritten() const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(this);
        return std::all_of(bytes, bytes + sizeof *this, [](unsigned char b) { return b == kUnwritten; });
    }
};

// One call given several faults at once, and the code of the fault that must win.
struct Row {
    // Shown by gtest beside a failure of this row; it has no part in the check itself.
    const char* faults;
    ErrCode expected;
    // The lambdas hold the fixture and the test's local values by reference. That is sound because
    // Check runs them before the test body returns; a Row must not be kept beyond that.
    std::function<ErrCode(Outputs&)> call;
};

// A group holding a path of two anchors and, on top, the text "ab"; stale handles of each kind.
class SuiteConventionsTest : public ::testing::Test {
protected:
    // The lookup given to suites_ reads open_ each time it runs, so clearing the flag makes the
    // document missing for the suites while document_ and its handles live on. It never returns
    // other_, which is what makes a view of that document foreign to them.
    SuiteConventionsTest()
        : layout_(fonts_),
          document_(layout_, kDocumentRgb, 595, 842),
          other_(layout_, kDocumentRgb, 595, 842),
          suites_([this] { return open_ ? &document_ : nullptr; }, fonts_) {
        // Has to come before SetUp, which looks the suites up in offers_ by type.
        suites_.OfferSuites(offers_);
    }

    // The art is built here and not in the constructor because the ASSERT macros return from the
    // function, which a constructor does not allow. A fatal failure here also keeps the test body
    // from running on half-built handles.
    void SetUp() override {
        art_ = offers_.Find<ArtSuite>();
        path_ = offers_.Find<PathSuite>();
        styles_ = offers_.Find<PathStyleSuite>();
        tags_ = offers_.Find<TagSuite>();
        layers_ = offers_.Find<LayerSuite>();
        hits_ = offers_.Find<HitTestSuite>();
        documents_ = offers_.Find<DocumentSuite>();
        views_ = offers_.Find<ViewSuite>();
        frames_ = offers_.Find<TextFrameSuite>();
        ranges_ = offers_.Find<TextRangeSuite>();
        fontList_ = offers_.Find<FontListSuite>();
        transform_ = offers_.Find<TransformSuite>();

        ASSERT_EQ(layers_->GetNthLayer(0, &layer_), kNoErr);
        // The art that the layer already has; it serves as the parent for the fixture's group.
        ArtHandle top = nullptr;
        ASSERT_EQ(art_->GetFirstArtOfLayer(layer_, &top), kNoErr);
        ASSERT_EQ(art_->NewArt(ArtKind::Group, PaintOrder::InsideOnTop, top, &group_), kNoErr);
        ASSERT_EQ(art_->NewArt(ArtKind::Path, PaintOrder::InsideOnTop, group_, &pathArt_), kNoErr);
        // Anchors 0 and 1 exist from here on. Rows that ask for five segments from index 1, or for
        // the Bezier at index 5, rely on this count to be past the end.
        ASSERT_EQ(path_->SetPathSegmentCount(pathArt_, 2), kNoErr);
        // Made after the path and also on top, so the text is the group's first child. Two tests
        // check that at their end to find art left behind by a failed call.
        ASSERT_EQ(frames_->NewPointText(PaintOrder::InsideOnTop, group_, kHorizontalText, {0, 0}, &text_), kNoErr);
        // Two characters: the range 0 to 1 is sound, and one that ends at 9 is past the end.
        ASSERT_EQ(ranges_->InsertAfter({text_, 0, 0}, "ab"), kNoErr);

        // Made and then disposed of, so the handle was once good and now names nothing. The group
        // is left with the path and the text as before.
        ASSERT_EQ(art_->NewArt(ArtKind::Path, PaintOrder::InsideOnTop, group_, &staleArt_), kNoErr);
        ASSERT_EQ(art_->DisposeArt(staleArt_), kNoErr);
        // A null reference is accepted with Above; the Layers test expects the same null with
        // Below to be refused.
        ASSERT_EQ(layers_->InsertLayer(nullptr, PaintOrder::Above, &staleLayer_), kNoErr);
        // Removed through the document itself, not through a suite, which leaves staleLayer_ as a
        // handle to a layer that is gone.
        document_.RemoveLayer(document_.FindLayer(staleLayer_));
        ASSERT_EQ(views_->GetFirstView(&view_), kNoErr);
        // This view is alive but belongs to other_, so the suites can call it stale only by
        // searching the views of the document they serve.
        staleView_ = emu::Document::Handle(&other_.FirstView());
    }

    // Runs every row on a fresh set of outputs, with the document open unless the row closes it.
    void Check(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            // Adds the row's label to each failure reported in this pass of the loop; without it a
            // failure would show only the shared lines below.
            SCOPED_TRACE(row.faults);
            // An earlier row may have called Close, and that must not carry over into this one.
            open_ = true;
            Outputs out;
            // Compares the texts of the codes so that a failure prints words instead of numbers.
            // EXPECT lets the remaining rows run after a mismatch.
            EXPECT_EQ(ErrorCodeText(row.call(out)), ErrorCodeText(row.expected));
            // For rows that pass a null output this holds by itself; there the code returned is
            // the real test, along with not crashing on the null.
            EXPECT_TRUE(out.Unwritten());
        }
        // The last row may have closed the document, and some tests go on to query it after Check.
        open_ = true;
    }
    // For rows about a missing document.
    void Close() { open_ = false; }

    // The order of these members matters. They are initialised from the top down, and layout_
    // takes fonts_, both documents take layout_, and suites_ takes fonts_ and a lookup that uses
    // document_ and open_. Destruction runs the other way, so what is used outlives its user.
    emu::FontCatalogue fonts_;
    emu::TextLayout layout_;
    emu::Document document_;
    // Never offered to the suites; it exists to supply a view they must not accept.
    emu::Document other_;
    // Close clears it from inside a row, just before the suite call, and Check sets it again.
    bool open_ = true;
    emu::DocumentSuites suites_;
    emu::SuiteRegistry offers_;
    // Filled in by SetUp from offers_.
    ArtSuite* art_ = nullptr;
    PathSuite* path_ = nullptr;
    PathStyleSuite* styles_ = nullptr;
    TagSuite* tags_ = nullptr;
    LayerSuite* layers_ = nullptr;
    HitTestSuite* hits_ = nullptr;
    DocumentSuite* documents_ = nullptr;
    ViewSuite* views_ = nullptr;
    TextFrameSuite* frames_ = nullptr;
    TextRangeSuite* ranges_ = nullptr;
    FontListSuite* fontList_ = nullptr;
    TransformSuite* transform_ = nullptr;

    LayerHandle layer_ = nullptr;
    ArtHandle group_ = nullptr;
    ArtHandle pathArt_ = nullptr;
    ArtHandle text_ = nullptr;
    ViewHandle view_ = nullptr;
    ArtHandle staleArt_ = nullptr;
    LayerHandle staleLayer_ = nullptr;
    ViewHandle staleView_ = nullptr;
};

// Several faults share kBadParameterErr, so neighbouring rows tell them apart. NewArt with a text
// kind, a stale handle and no output gives that code; with a sound kind the stale handle wins over
// the missing output. The first row's code can therefore come only from the kind.
TEST_F(SuiteConventionsTest, Art) {
    Check({
        {"bad kind, stale, no output", kBadParameterErr,
         [&](Outputs&) { return art_->NewArt(ArtKind::Text, PaintOrder::Above, staleArt_, nullptr); }},
        {"order outside its enum, stale", kBadParameterErr,
         [&](Outputs& o) { return art_->NewArt(ArtKind::Path, PaintOrder{99}, staleArt_, &o.art); }},
        {"stale, no output", kStaleHandleErr,
         [&](Outputs&) { return art_->NewArt(ArtKind::Path, PaintOrder::InsideOnTop, staleArt_, nullptr); }},
        {"no output: nothing is made", kBadParameterErr,
         [&](Outputs&) { return art_->NewArt(ArtKind::Path, PaintOrder::InsideOnTop, group_, nullptr); }},
        {"kind: stale, no output", kStaleHandleErr, [&](Outputs&) { return art_->GetArtKind(staleArt_, nullptr); }},
        {"kind: stale", kStaleHandleErr, [&](Outputs& o) { return art_->GetArtKind(staleArt_, &o.kind); }},
        {"parent: no document, no output", kNoDocumentErr,
         [&](Outputs&) {
             // A missing output is looked at after the document, unlike the missing name in the
             // SetArtName row below, which is an argument and wins over the missing document.
             Close();
             return art_->GetArtParent(pathArt_, nullptr);
         }},
        {"child: stale, no output", kStaleHandleErr,
         [&](Outputs&) { return art_->GetArtFirstChild(staleArt_, nullptr); }},
        {"sibling: stale", kStaleHandleErr, [&](Outputs& o) { return art_->GetArtSibling(staleArt_, &o.art); }},
        {"prior sibling: stale, no output", kStaleHandleErr,
         [&](Outputs&) { return art_->GetArtPriorSibling(staleArt_, nullptr); }},
        {"layer's art: stale layer, no output", kStaleHandleErr,
         [&](Outputs&) { return art_->GetFirstArtOfLayer(staleLayer_, nullptr); }},
        {"art's layer: stale", kStaleHandleErr, [&](Outputs& o) { return art_->GetLayerOfArt(staleArt_, &o.layer); }},
        {"name not UTF-8, stale", kBadParameterErr, [&](Outputs&) { return art_->SetArtName(staleArt_, kBadUtf8); }},
        {"no name, no document", kBadParameterErr,
         [&](Outputs&) {
             Close();
             return art_->SetArtName(pathArt_, nullptr);
         }},
        {"get name: stale, no buffer", kStaleHandleErr,
         [&](Outputs& o) { return art_->GetArtName(staleArt_, nullptr, 0, &o.flag); }},
        {"get name: empty buffer", kBadParameterErr,
         [&](Outputs& o) { return art_->GetArtName(pathArt_, o.text, 0, &o.flag); }},
        {"bounds: stale, no output", kStaleHandleErr, [&](Outputs&) { return art_->GetArtBounds(staleArt_, nullptr); }},
        {"locked: stale", kStaleHandleErr, [&](Outputs& o) { return art_->GetArtLocked(staleArt_, &o.flag); }},
    });
    // NewArt without an output asked for a path on top of group_. Had it made one before failing,
    // that path would now be the first child instead of the text.
    ArtHandle top = nullptr;
    ASSERT_EQ(art_->GetArtFirstChild(group_, &top), kNoErr);
    EXPECT_EQ(top, text_);
}

// Range faults come in two sorts. A negative index or a count above kMaxPathSegments is wrong for
// any path, so it wins over a stale handle. Being past the end can be judged only once the path is
// found, so it comes after the handle, yet still before a missing output: five segments from index
// 1 reach 6, and the path has 2.
TEST_F(SuiteConventionsTest, PathsAndStyles) {
    // Sound, so that the negative index is the only argument fault in its row.
    const PathSegment sound{};
    // Only the first coordinate is bad; the others are finite, so the check has to look at the
    // single numbers.
    const PathSegment infinite{{kNaN, 0}, {0, 0}, {0, 0}, true};
    PathStyle tooManyDashes;
    // One above the limit, the smallest count that must be refused.
    tooManyDashes.stroke.dash.count = kMaxDashes + 1;
    PathStyle unknownCap;
    // A scoped enum can hold a number that none of its names has, so the suite must check the
    // value and cannot rely on the type.
    unknownCap.stroke.cap = LineCap{7};
    Check({
        {"set count: negative, stale", kOutOfRangeErr,
         [&](Outputs&) { return path_->SetPathSegmentCount(staleArt_, -1); }},
        {"set count: too many, a group", kOutOfRangeErr,
         [&](Outputs&) { return path_->SetPathSegmentCount(group_, kMaxPathSegments + 1); }},
        {"count: a group, no output", kWrongKindErr,
         [&](Outputs&) { return path_->GetPathSegmentCount(group_, nullptr); }},
        {"count: stale", kStaleHandleErr, [&](Outputs& o) { return path_->GetPathSegmentCount(staleArt_, &o.count); }},
        {"get: negative first, stale, no output", kOutOfRangeErr,
         [&](Outputs&) { return path_->GetPathSegments(staleArt_, -1, 1, nullptr); }},
        {"get: a group, no output", kWrongKindErr,
         [&](Outputs&) { return path_->GetPathSegments(group_, 0, 1, nullptr); }},
        {"get: past the end, no output", kOutOfRangeErr,
         [&](Outputs&) { return path_->GetPathSegments(pathArt_, 1, 5, nullptr); }},
        {"get: no document", kNoDocumentErr,
         [&](Outputs& o) {
             Close();
             return path_->GetPathSegments(pathArt_, 0, 1, &o.segment);
         }},
        {"set: no segments, stale", kBadParameterErr,
         [&](Outputs&) { return path_->SetPathSegments(staleArt_, 0, 1, nullptr); }},
        {"set: infinite segment, stale", kBadParameterErr,
         [&](Outputs&) { return path_->SetPathSegments(staleArt_, 0, 1, &infinite); }},
        {"set: negative first, a group", kOutOfRangeErr,
         [&](Outputs&) { return path_->SetPathSegments(group_, -1, 1, &sound); }},
        {"closed: a text, no output", kWrongKindErr, [&](Outputs&) { return path_->GetPathClosed(text_, nullptr); }},
        {"bezier: negative index, stale, no output", kOutOfRangeErr,
         [&](Outputs&) { return path_->GetPathBezier(staleArt_, -1, nullptr); }},
        {"bezier: past the end, no output", kOutOfRangeErr,
         [&](Outputs&) { return path_->GetPathBezier(pathArt_, 5, nullptr); }},
        {"bezier: stale", kStaleHandleErr, [&](Outputs& o) { return path_->GetPathBezier(staleArt_, 0, &o.bezier); }},
        {"style: too many dashes, stale", kBadParameterErr,
         [&](Outputs&) { return styles_->SetPathStyle(staleArt_, tooManyDashes); }},
        {"style: cap outside its enum, a group", kBadParameterErr,
         [&](Outputs&) { return styles_->SetPathStyle(group_, unknownCap); }},
        {"get style: a group, no output", kWrongKindErr,
         [&](Outputs&) { return styles_->GetPathStyle(group_, nullptr); }},
        {"get style: stale", kStaleHandleErr, [&](Outputs& o) { return styles_->GetPathStyle(staleArt_, &o.style); }},
    });
}

// The three GetTag rows for "lab" with sound names peel off one fault at a time: the stale handle
// wins over the empty buffer, the empty buffer over the missing tag, and the missing tag is
// reported last. No SetTag row succeeds, so pathArt_ never gains that tag.
TEST_F(SuiteConventionsTest, Tags) {
    Check({
        {"name not UTF-8, stale", kBadParameterErr,
         [&](Outputs&) { return tags_->SetTag(staleArt_, kBadUtf8, kTagTypeString, "v"); }},
        {"unknown type, stale", kBadParameterErr,
         [&](Outputs&) { return tags_->SetTag(staleArt_, "lab", "integer", "1"); }},
        {"no value, no document", kBadParameterErr,
         [&](Outputs&) {
             // The null value is an argument fault and must be found without a document to look
             // in.
             Close();
             return tags_->SetTag(pathArt_, "lab", kTagTypeString, nullptr);
         }},
        {"get: no name, stale, empty buffer", kBadParameterErr,
         [&](Outputs& o) { return tags_->GetTag(staleArt_, nullptr, o.text, 0); }},
        {"get: stale, empty buffer", kStaleHandleErr,
         [&](Outputs& o) { return tags_->GetTag(staleArt_, "lab", o.text, 0); }},
        {"get: empty buffer, no such tag", kBadParameterErr,
         [&](Outputs& o) { return tags_->GetTag(pathArt_, "lab", o.text, 0); }},
        {"get: no such tag", kNotFoundErr,
         [&](Outputs& o) { return tags_->GetTag(pathArt_, "lab", o.text, sizeof o.text); }},
        {"remove: name not UTF-8, stale", kBadParameterErr,
         [&](Outputs&) { return tags_->RemoveTag(staleArt_, kBadUtf8); }},
        {"remove: stale, no such tag", kStaleHandleErr, [&](Outputs&) { return tags_->RemoveTag(staleArt_, "lab"); }},
    });
}

TEST_F(SuiteConventionsTest, Layers) {
    // Compared with the count after the rows, to catch a layer that a failing InsertLayer made all
    // the same.
    std::int32_t before = 0;
    ASSERT_EQ(layers_->CountLayers(&before), kNoErr);
    Check({
        {"negative index, no document, no output", kOutOfRangeErr,
         [&](Outputs&) {
             // An index of -1 is wrong whatever the document holds, so it wins over the missing
             // document. Index 5 in a later row can be refused only after counting the layers.
             Close();
             return layers_->GetNthLayer(-1, nullptr);
         }},
        {"no document, no output", kNoDocumentErr,
         [&](Outputs&) {
             Close();
             return layers_->GetNthLayer(0, nullptr);
         }},
        {"past the end, no output", kOutOfRangeErr, [&](Outputs&) { return layers_->GetNthLayer(5, nullptr); }},
        {"count: no document", kNoDocumentErr,
         [&](Outputs& o) {
             Close();
             return layers_->CountLayers(&o.count);
         }},
        {"current: no document, no output", kNoDocumentErr,
         [&](Outputs&) {
             Close();
             return layers_->GetCurrentLayer(nullptr);
         }},
        {"insert: order no layer takes, stale, no output", kBadParameterErr,
         [&](Outputs&) { return layers_->InsertLayer(staleLayer_, PaintOrder::InsideOnTop, nullptr); }},
        {"insert: below nothing, no document", kBadParameterErr,
         [&](Outputs& o) {
             // Nothing lies below a null reference, and that shows from the arguments alone, so
             // the missing document is not reached.
             Close();
             return layers_->InsertLayer(nullptr, PaintOrder::Below, &o.layer);
         }},
        {"insert: stale, no output", kStaleHandleErr,
         [&](Outputs&) { return layers_->InsertLayer(staleLayer_, PaintOrder::Above, nullptr); }},
        {"insert: no output: nothing is made", kBadParameterErr,
         [&](Outputs&) { return layers_->InsertLayer(layer_, PaintOrder::Above, nullptr); }},
        {"title: stale, no buffer", kStaleHandleErr,
         [&](Outputs&) { return layers_->GetLayerTitle(staleLayer_, nullptr, 0); }},
        {"set title: not UTF-8, stale", kBadParameterErr,
         [&](Outputs&) { return layers_->SetLayerTitle(staleLayer_, kBadUtf8); }},
        {"editable: stale, no output", kStaleHandleErr,
         [&](Outputs&) { return layers_->GetLayerEditable(staleLayer_, nullptr); }},
        {"colour: stale", kStaleHandleErr, [&](Outputs& o) { return layers_->GetLayerColour(staleLayer_, &o.colour); }},
    });
    // The row that inserts above layer_ without an output is the one most able to change this
    // count, as its other arguments are sound.
    std::int32_t after = 0;
    ASSERT_EQ(layers_->CountLayers(&after), kNoErr);
    EXPECT_EQ(after, before);
}

TEST_F(SuiteConventionsTest, HitTest) {
    // Asks for anchors, segments and texts together, so the request is not a fault in any row.
    const std::int32_t all = kHitRequestAnchors | kHitRequestSegments | kHitRequestTexts;
    Check({
        {"infinite point, stale scope, no output", kBadParameterErr,
         [&](Outputs&) {
             return hits_->HitTest(staleArt_, {kNaN, 0}, 1, all, nullptr);
         }},
        {"negative tolerance, stale scope", kBadParameterErr,
         [&](Outputs& o) {
             return hits_->HitTest(staleArt_, {0, 0}, -1, all, &o.hit);
         }},
        {"stale scope, no output", kStaleHandleErr,
         [&](Outputs&) {
             return hits_->HitTest(staleArt_, {0, 0}, 1, all, nullptr);
         }},
        {"no document, no output", kNoDocumentErr,
         [&](Outputs&) {
             // The null scope is not refused as an argument, since that would have won over the
             // missing document. The same call with the document open, in the next row, therefore
             // fails on its missing output.
             Close();
             return hits_->HitTest(nullptr, {0, 0}, 1, all, nullptr);
         }},
        {"no output", kBadParameterErr,
         [&](Outputs&) {
             return hits_->HitTest(nullptr, {0, 0}, 1, all, nullptr);
         }},
    });
}

TEST_F(SuiteConventionsTest, DocumentAndViews) {
    Check({
        {"model outside its enum, no document", kBadParameterErr,
         [&](Outputs&) {
             // The number 9 is refused before the document is looked up.
             Close();
             return documents_->SetDocumentColourModel(DocumentColourModel{9});
         }},
        {"model: no document, no output", kNoDocumentErr,
         [&](Outputs&) {
             Close();
             return documents_->GetDocumentColourModel(nullptr);
         }},
        {"first view: no document", kNoDocumentErr,
         [&](Outputs&) {
             // The output is null here too, so the missing document must also win over that.
             Close();
             return views_->GetFirstView(nullptr);
         }},
        {"zoom: stale, no output", kStaleHandleErr, [&](Outputs&) { return views_->GetViewZoom(staleView_, nullptr); }},
        {"set zoom: not a number, stale", kBadParameterErr,
         [&](Outputs&) { return views_->SetViewZoom(staleView_, kNaN); }},
        {"bounds: stale", kStaleHandleErr, [&](Outputs& o) { return views_->GetViewBounds(staleView_, &o.pixels); }},
        {"to view: infinite point, stale, no output", kBadParameterErr,
         [&](Outputs&) {
             // The bad number is in the second coordinate; HitTest has it in the first.
             return views_->ArtworkPointToViewPoint(staleView_, {0, kNaN}, nullptr);
         }},
        {"to view: stale, no output", kStaleHandleErr,
         [&](Outputs&) {
             return views_->ArtworkPointToViewPoint(staleView_, {0, 0}, nullptr);
         }},
        {"to artwork: no document", kNoDocumentErr,
         [&](Outputs& o) {
             // The view handle and the point are sound and an output is given, which leaves the
             // missing document as the one fault.
             Close();
             return views_->ViewPointToArtworkPoint(view_, {0, 0}, &o.point);
         }},
    });
}

TEST_F(SuiteConventionsTest, TextsAndFonts) {
    // The set field names the features that count, so each of these values marks just the one that
    // is bad.
    CharFeatures negativeSize;
    negativeSize.set = kCharSize;
    negativeSize.size = -1;
    CharFeatures noSuchFont;
    noSuchFont.set = kCharFont;
    // Fonts are numbered from 0, so the count itself is the first number without a font. It gives
    // kOutOfRangeErr where a bad size gives kBadParameterErr, but both win over a stale handle.
    noSuchFont.font = fonts_.Count();
    ParaFeatures unknownJustification;
    unknownJustification.set = kParaJustification;
    unknownJustification.justification = Justification{7};
    Check({
        {"vertical, stale, no output", kBadParameterErr,
         [&](Outputs&) {
             return frames_->NewPointText(PaintOrder::Above, staleArt_, kVerticalText, {0, 0}, nullptr);
         }},
        {"order outside its enum, stale", kBadParameterErr,
         [&](Outputs& o) {
             return frames_->NewPointText(PaintOrder{0}, staleArt_, kHorizontalText, {0, 0}, &o.art);
         }},
        {"stale, no output", kStaleHandleErr,
         [&](Outputs&) {
             return frames_->NewPointText(PaintOrder::InsideOnTop, staleArt_, kHorizontalText, {0, 0}, nullptr);
         }},
        {"no output: nothing is made", kBadParameterErr,
         [&](Outputs&) {
             return frames_->NewPointText(PaintOrder::InsideOnTop, group_, kHorizontalText, {0, 0}, nullptr);
         }},
        {"anchor: a path, no output", kWrongKindErr,
         [&](Outputs&) { return frames_->GetTextAnchor(pathArt_, nullptr); }},
        {"matrix: stale", kStaleHandleErr, [&](Outputs& o) { return frames_->GetTextMatrix(staleArt_, &o.matrix); }},
        {"range: a path", kWrongKindErr, [&](Outputs& o) { return ranges_->GetTextRange(pathArt_, &o.range); }},
        {"contents: start after end, stale, no buffer", kOutOfRangeErr,
         [&](Outputs&) {
             // Start 2 after end 1 is wrong for any text, so it is found before the handle is
             // looked up.
             return ranges_->GetContents({staleArt_, 2, 1}, nullptr, 0);
         }},
        {"contents: a path, no buffer", kWrongKindErr,
         [&](Outputs&) {
             // The range would fit a text of two characters; the kind of the art is the fault, and
             // it wins over the missing buffer.
             return ranges_->GetContents({pathArt_, 0, 1}, nullptr, 0);
         }},
        {"contents: past the end, no buffer", kOutOfRangeErr,
         [&](Outputs&) {
             // The end at 9 is compared with the text's two characters, so this needs the handle
             // first, but it still comes before the missing buffer.
             return ranges_->GetContents({text_, 0, 9}, nullptr, 0);
         }},
        {"contents: empty buffer", kBadParameterErr,
         [&](Outputs& o) {
             return ranges_->GetContents({text_, 0, 1}, o.text, 0);
         }},
        {"insert: not UTF-8, stale", kBadParameterErr,
         [&](Outputs&) {
             return ranges_->InsertAfter({staleArt_, 0, 0}, kBadUtf8);
         }},
        {"insert: negative start, stale", kOutOfRangeErr,
         [&](Outputs&) {
             return ranges_->InsertBefore({staleArt_, -1, 0}, "x");
         }},
        {"remove: a path, past the end", kWrongKindErr,
         [&](Outputs&) {
             // The kind is checked before the range, as a path has no characters to measure 9
             // against.
             return ranges_->RemoveText({pathArt_, 0, 9});
         }},
        {"features: bad size, stale", kBadParameterErr,
         [&](Outputs&) {
             return ranges_->SetCharFeatures({staleArt_, 0, 0}, negativeSize);
         }},
        {"features: no such font, stale", kOutOfRangeErr,
         [&](Outputs&) {
             return ranges_->SetCharFeatures({staleArt_, 0, 0}, noSuchFont);
         }},
        {"get features: stale, no output", kStaleHandleErr,
         [&](Outputs&) {
             return ranges_->GetCharFeatures({staleArt_, 0, 0}, nullptr);
         }},
        {"get features: past the end", kOutOfRangeErr,
         [&](Outputs& o) {
             return ranges_->GetCharFeatures({text_, 0, 9}, &o.chars);
         }},
        {"paragraph: justification outside its enum, stale", kBadParameterErr,
         [&](Outputs&) {
             return ranges_->SetParaFeatures({staleArt_, 0, 0}, unknownJustification);
         }},
        {"get paragraph: a path, no output", kWrongKindErr,
         [&](Outputs&) {
             return ranges_->GetParaFeatures({pathArt_, 0, 0}, nullptr);
         }},
        {"find font: not UTF-8, no output", kBadParameterErr,
         [&](Outputs&) { return fontList_->FindFont(kBadUtf8, nullptr); }},
        {"find font: no output, no such font", kBadParameterErr,
         [&](Outputs&) { return fontList_->FindFont("No Such Font", nullptr); }},
        {"find font: no such font", kNotFoundErr,
         [&](Outputs& o) { return fontList_->FindFont("No Such Font", &o.count); }},
        {"font name: no such font, no buffer", kOutOfRangeErr,
         [&](Outputs&) { return fontList_->GetFontName(-1, nullptr, 0); }},
        {"font name: empty buffer", kBadParameterErr, [&](Outputs& o) { return fontList_->GetFontName(0, o.text, 0); }},
    });
    // As in the Art test, a text made by the NewPointText row without an output would now be the
    // first child in place of text_.
    ArtHandle top = nullptr;
    ASSERT_EQ(art_->GetArtFirstChild(group_, &top), kNoErr);
    EXPECT_EQ(top, text_);
}

TEST_F(SuiteConventionsTest, Transform) {
    // The identity but for the first translation term, so a check of the four scaling and turning
    // terms alone would miss it.
    const RealMatrix infinite{1, 0, 0, 1, kNaN, 0};
    Check({
        {"infinite matrix, stale", kBadParameterErr,
         [&](Outputs&) { return transform_->TransformArt(staleArt_, infinite, 0); }},
        {"no document", kNoDocumentErr,
         [&](Outputs&) {
             // The handle is stale as well, but without a document there is nothing to look it up
             // in, so the missing document comes first. The next row has the same arguments with
             // the document open and reaches the handle.
             Close();
             return transform_->TransformArt(staleArt_, RealMatrix{}, 0);
         }},
        {"stale", kStaleHandleErr, [&](Outputs&) { return transform_->TransformArt(staleArt_, RealMatrix{}, 0); }},
    });
}

}  // namespace
