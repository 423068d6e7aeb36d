// SVG open and save of what other programs select art by: a locked layer's marks, and the ids of
// layers, labels and art read from a file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "io/SvgReader.h"
#include "io/SvgWriter.h"

namespace {

namespace fs = std::filesystem;
using host::ArtKind;
using host::PaintOrder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kSodipodiDeclaration = "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\"";

// The ids of a written file's elements, in the file's order.
std::vector<std::string> IdsOf(const std::string& svg) {
    static const std::regex id(" id=\"([^\"]*)\"");
    std::vector<std::string> ids;
    for (auto m = std::sregex_iterator(svg.begin(), svg.end(), id); m != std::sregex_iterator(); ++m)
        ids.push_back((*m)[1]);
    return ids;
}

// The start tag of the root element.
std::string RootTag(const std::string& svg) {
    const std::size_t start = svg.find("<svg");
    return svg.substr(start, svg.find('>', start) - start);
}

// The start tag of the element that carries ` id="<id>"`; empty when none does.
std::string TagWithId(const std::string& svg, const std::string& id) {
    const std::size_t at = svg.find(" id=\"" + id + "\"");
    if (at == std::string::npos) return {};
    const std::size_t start = svg.rfind('<', at);
    return svg.substr(start, svg.find('>', at) - start);
}

class SvgIdsTest : public ::testing::Test {
protected:
    std::unique_ptr<emu::Document> Parse(const std::string& text) {
        emu::SvgError error;
        auto document = emu::ParseSvg(text, layout_, &error);
        EXPECT_NE(document, nullptr) << "line " << error.line << ": " << error.message;
        return document;
    }
    // Written, opened again and written once more: the second file.
    std::string Resaved(const std::string& svg) {
        const auto read = Parse(svg);
        return read ? emu::WriteSvg(*read) : std::string();
    }
    emu::Document NewDocument() { return emu::Document(layout_, host::kDocumentRgb, 100, 100); }

    static emu::Art* Group(emu::Document& document, emu::Art* parent, const char* name) {
        emu::Art* group = document.NewArt(ArtKind::Group, PaintOrder::InsideOnTop, parent);
        if (name != nullptr) {
            group->name = name;
            group->named = true;
        }
        return group;
    }
    static void Text(emu::Document& document, emu::Art* parent, const char32_t* chars) {
        emu::Art* text = document.NewArt(ArtKind::Text, PaintOrder::InsideOnTop, parent);
        text->text->runs[0].chars = chars;
        document.TextChanged(*text);
    }
    // A label as the plug-in builds one: its "Arrows" and "Poles" groups, the shape, the text on top.
    static emu::Art* Label(emu::Document& document, emu::Art* parent, const char* name, const char32_t* number) {
        emu::Art* label = Group(document, parent, name);
        Group(document, label, "Arrows");
        Group(document, label, "Poles");
        emu::Art* shape = document.NewArt(ArtKind::Path, PaintOrder::InsideOnTop, label);
        shape->name = "Label";
        shape->named = true;
        if (number != nullptr) Text(document, label, number);
        return label;
    }

    emu::FontCatalogue fonts_;
    emu::TextLayout layout_{fonts_};
};

// ---------------------------------------------------------------------------------------------
// Locked layers

TEST_F(SvgIdsTest, ALockedLayerIsMarkedForOtherEditorsAndReadsBackLocked) {
    emu::Document document = NewDocument();
    emu::Layer* locked = document.Layers().front().get();
    locked->title = "Locked";
    locked->editable = false;
    document.InsertLayer(nullptr, PaintOrder::Above)->title = "Open";
    const std::string svg = emu::WriteSvg(document);

    EXPECT_THAT(RootTag(svg), HasSubstr(kSodipodiDeclaration));
    EXPECT_THAT(TagWithId(svg, "layer-locked"), HasSubstr("data-layer-locked=\"true\" sodipodi:insensitive=\"true\""));
    EXPECT_THAT(TagWithId(svg, "layer-open"), Not(HasSubstr("insensitive")));
    const auto read = Parse(svg);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Layers().size(), 2u);
    EXPECT_EQ(read->Layers()[0]->title, "Open");
    EXPECT_TRUE(read->Layers()[0]->editable);
    EXPECT_EQ(read->Layers()[1]->title, "Locked");
    EXPECT_FALSE(read->Layers()[1]->editable);
    EXPECT_FALSE(read->Layers()[1]->group->locked);  // the layer is locked, not its art
    EXPECT_EQ(emu::WriteSvg(*read), svg);

    // Without a locked layer the namespace is not declared.
    document.Layers().back()->editable = true;
    const std::string open = emu::WriteSvg(document);
    EXPECT_THAT(open, Not(HasSubstr("sodipodi")));
}

struct LockCase {
    const char* group;  // the attributes of the top-level group
    bool layer;         // read as a layer
    bool layerLocked;
    bool artLocked;  // the group's art (a layer's own group when a layer)
};

TEST_F(SvgIdsTest, EitherMarkLocksALayerAndOnOtherGroupsLocksTheArt) {
    const LockCase cases[] = {
        {"data-layer='A' data-layer-locked='true'", true, true, false},
        {"data-layer='A' sodipodi:insensitive='true'", true, true, false},
        {"inkscape:groupmode='layer' inkscape:label='A' sodipodi:insensitive='true'", true, true, false},
        {"data-layer='A' data-layer-locked='true' sodipodi:insensitive='true'", true, true, false},
        {"data-layer='A' sodipodi:insensitive='false'", true, false, false},
        {"data-layer='A'", true, false, false},
        {"sodipodi:insensitive='true'", false, false, true},
        {"inkscape:label='A' sodipodi:insensitive='true'", false, false, true},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.group);
        const auto read = Parse(
            "<svg xmlns='http://www.w3.org/2000/svg' xmlns:inkscape='http://www.inkscape.org/namespaces/inkscape' "
            "xmlns:sodipodi='http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd' viewBox='0 0 100 100'><g " +
            std::string(c.group) + "><path d='M0 0 L10 10'/></g></svg>");
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->Layers().size(), 1u);
        const emu::Layer& layer = *read->Layers()[0];
        EXPECT_EQ(!layer.editable, c.layerLocked);
        const emu::Art* group = c.layer ? layer.group : layer.group->top;
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->kind, ArtKind::Group);
        EXPECT_EQ(group->locked, c.artLocked);
        if (c.layer) {
            EXPECT_EQ(layer.title, "A");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Ids made for layers and labels

TEST(XmlIdTest, AnIdIsANameWithoutAColon) {
    struct Case {
        const char* id;
        bool valid;
    };
    const Case cases[] = {
        {"a", true},
        {"_1", true},
        {"layer-1.5", true},
        {"\xC3\xA9t\xC3\xA9", true},  // letters beyond ASCII
        {"a\xCC\x80", true},          // a combining mark after a letter
        {"", false},
        {"1a", false},
        {"-a", false},
        {".a", false},
        {"\xCC\x80_", false},  // a combining mark first
        {"a:b", false},
        {"a b", false},
        {"a\xE2\x80\xA2", false},  // a bullet
        {"a\xC3", false},          // broken UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(emu::svg::IsXmlId(c.id), c.valid) << c.id;
}

TEST_F(SvgIdsTest, LayersGetValidIdsFromTheirTitlesDistinctWhenTitledAlike) {
    struct Case {
        std::string title;
        const char* id;
    };
    const Case cases[] = {
        {"Layer 1", "layer-layer-1"},
        {"Layer 1", "layer-layer-1-2"},
        {"  LAYER   1 !", "layer-layer-1-3"},
        {"Layer 1 2", "layer-layer-1-2-2"},  // made up as an id taken above
        {"", "layer"},
        {"\xE2\x80\xA2\xE2\x80\xA2", "layer-2"},           // bullets only
        {"QEV\xE2\x80\xA2Zidede", "layer-qev-zidede"},     // the plug-in's labels layer
        {"\xC3\x89tiquettes", "layer-\xC3\x89tiquettes"},  // a name may hold other letters, kept as they are
        {"1.5 <&> \"x\"", "layer-1-5-x"},
        {std::string(100, 'a'), nullptr},  // cut to its first 64 characters, below
    };
    emu::Document document = NewDocument();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        emu::Layer* layer = i == 0 ? document.Layers().front().get() : document.InsertLayer(nullptr, PaintOrder::Above);
        layer->title = cases[i].title;
    }
    const std::string svg = emu::WriteSvg(document);
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.push_back(c.id ? c.id : "layer-" + std::string(64, 'a'));
    const std::vector<std::string> ids = IdsOf(svg);
    EXPECT_THAT(ids, ElementsAreArray(expected));
    for (const std::string& id : ids) EXPECT_TRUE(emu::svg::IsXmlId(id)) << id;
    EXPECT_EQ(Resaved(svg), svg);
}

TEST_F(SvgIdsTest, LabelsGetIdsFromTheirNumbersThatOtherArtBeforeThemDoesNotChange) {
    emu::Document document = NewDocument();
    emu::Art* layer = document.Layers().front()->group;
    Label(document, layer, "Label (circle)", U"1");
    Label(document, layer, "Lable (trapezoid)", U"2");
    Label(document, layer, "Label (square)", U"1");  // the same number
    Label(document, layer, nullptr, U"A 12");        // not named yet, known by its poles
    Label(document, layer, "Label (without)", nullptr);
    Group(document, layer, "Label");  // no label: a group named so, with nothing of a label's
    const std::string svg = emu::WriteSvg(document);
    EXPECT_THAT(IdsOf(svg), ElementsAre("layer-layer-1", "label-1", "label-2", "label-1-2", "label-a-12", "label"));
    EXPECT_THAT(TagWithId(svg, "label-2"), HasSubstr("data-name=\"Lable (trapezoid)\""));

    // Saved again, and with more art below the labels, they keep their ids.
    EXPECT_EQ(emu::WriteSvg(document), svg);
    emu::Art* below = document.NewArt(ArtKind::Group, PaintOrder::InsideOnBottom, layer);
    Text(document, below, U"1");
    document.NewArt(ArtKind::Path, PaintOrder::InsideOnBottom, layer);
    const std::string more = emu::WriteSvg(document);
    EXPECT_THAT(IdsOf(more), ElementsAre("layer-layer-1", "label-1", "label-2", "label-1-2", "label-a-12", "label"));
    EXPECT_EQ(Resaved(more), more);
}

// ---------------------------------------------------------------------------------------------
// Ids read from a file

TEST_F(SvgIdsTest, AnEditorsIdsSurviveOpenAndSave) {
    emu::SvgError error;
    const auto opened = emu::OpenSvg(fs::path(ZIDEDE_TEST_DATA) / "svg" / "editor-layers.svg", layout_, &error);
    ASSERT_NE(opened, nullptr) << error.message;
    const std::string svg = emu::WriteSvg(*opened);
    // Nothing changed: every element is written back as it was, its id and all, in file order (the
    // root and the editor's elements at the root among them).
    EXPECT_THAT(IdsOf(svg),
                ElementsAre("svg1", "namedview1", "defs1", "grad", "only-defined", "layer1", "rect1", "layer2", "g1",
                            "path1", "ellipse1", "path2", "rect2", "layer3", "text1", "tspan1", "tspan2"));
    EXPECT_THAT(TagWithId(svg, "layer1"), HasSubstr("inkscape:label=\"Background\""));
    EXPECT_THAT(TagWithId(svg, "g1"), HasSubstr("inkscape:label=\"Pair\""));
    EXPECT_THAT(TagWithId(svg, "path2"), HasSubstr("<path"));
    EXPECT_EQ(Resaved(svg), svg);
}

// Ids read from a file are the user's: written back as they were on the elements the session left
// as they were, even taken twice or not valid names; made-up ids (a new label's) take none of them.
TEST_F(SvgIdsTest, ReadIdsStayAsTheyWereAndNewOnesTakeNoneOfThem) {
    const std::string file =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:inkscape='http://www.inkscape.org/namespaces/inkscape' "
        "viewBox='0 0 100 100'>"
        "<g inkscape:groupmode='layer' inkscape:label='Notes'>"
        "<g id='callout' data-name='Label (circle)'><g data-name='Poles'/><text x='1' y='1'>1</text></g>"
        "<g data-name='Label (circle)'><g data-name='Poles'/><text x='1' y='1'>7</text></g>"
        "<path id='dup' d='M0 0 L1 1'/><path id='dup' d='M0 0 L2 2'/>"
        "<path id='1 not a name' d='M0 0 L3 3'/>"
        "<path id='two' d='M0 0 L1 1 M5 5 L6 6'/>"
        "</g>"
        "<g inkscape:groupmode='layer' inkscape:label='Other' id='layer-notes'/>"
        "<g inkscape:groupmode='layer' inkscape:label='Bad' id='a:b'/>"
        "<g inkscape:groupmode='layer' inkscape:label='Mine' id='label-7'/>"
        "</svg>";
    auto read = Parse(file);
    ASSERT_NE(read, nullptr);
    const std::string svg = emu::WriteSvg(*read);
    EXPECT_THAT(IdsOf(svg),
                ElementsAre("callout", "dup", "dup", "1 not a name", "two", "layer-notes", "a:b", "label-7"));
    // A path of two subpaths, one compound path, written as it stood: in the file's own units.
    EXPECT_THAT(TagWithId(svg, "two"), HasSubstr("<path id=\"two\" d=\"M0 0 L1 1 M5 5 L6 6\""));
    EXPECT_EQ(Resaved(svg), svg);

    // A label added beside them gets an id none of them has.
    Label(*read, read->Layers().front()->group, "Label (circle)", U"7");
    const std::string more = emu::WriteSvg(*read);
    EXPECT_THAT(IdsOf(more), ElementsAre("callout", "dup", "dup", "1 not a name", "two", "layer-notes", "a:b",
                                         "label-7", "label-7-2"));
}

// Made-up ids take none of the names a file gives, found or not: a gradient split under two
// transforms (or painted anew) does not take the id a reference to nothing names, so the rect that
// painted nothing still paints nothing, and saving again gives the same file.
TEST_F(SvgIdsTest, MadeUpIdsTakeNoNameTheFileRefersTo) {
    const std::string file =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'><defs>"
        "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='10' y2='0'>"
        "<stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient></defs>"
        "<rect id='a' width='10' height='10' fill='url(#g)'/>"
        "<g transform='translate(20 0)'><rect id='b' width='10' height='10' fill='url(#g)'/></g>"
        "<rect id='nothing' x='50' width='10' height='10' fill='url(#g-2)' stroke='url(#g-3)'/>"
        "<text x='1' y='90'>x<tspan id='g-4'>y</tspan></text></svg>";
    const auto withId = [](const emu::Document& document, std::string_view id) -> emu::Art* {
        std::vector<emu::Art*> open{document.Layers().front()->group};
        while (!open.empty()) {
            emu::Art* art = open.back();
            open.pop_back();
            if (art->fileId == id) return art;
            for (emu::Art* child = art->top; child != nullptr; child = child->below) open.push_back(child);
        }
        return nullptr;
    };
    struct Case {
        const char* what;
        bool newPage;  // the page changed, so the document is written anew
    };
    for (const Case c : {Case{"painted anew", false}, Case{"written anew", true}}) {
        SCOPED_TRACE(c.what);
        auto document = Parse(file);
        ASSERT_NE(document, nullptr);
        for (const char* id : {"a", "b"}) {
            emu::Art* rect = withId(*document, id);
            ASSERT_TRUE(rect != nullptr && rect->paint && rect->paint->fill) << id;
            auto paint = std::make_shared<emu::PathPaint>(*rect->paint);
            paint->fillOpacity = 0.5f;
            rect->paint = paint;
        }
        ASSERT_NE(withId(*document, "a")->paint->fill, withId(*document, "b")->paint->fill) << "split in two";
        if (c.newPage) document->width = 120;
        const std::string saved = emu::WriteSvg(*document);
        // The kept gradient and the two written anew, with ids past those the file names.
        static const std::regex gradient("<linearGradient id=\"([^\"]*)\"");
        std::vector<std::string> gradients;
        for (auto m = std::sregex_iterator(saved.begin(), saved.end(), gradient); m != std::sregex_iterator(); ++m)
            gradients.push_back((*m)[1]);
        EXPECT_THAT(gradients, ::testing::UnorderedElementsAre("g", "g-5", "g-6")) << saved;
        const auto again = Parse(saved);
        ASSERT_NE(again, nullptr);
        const emu::Art* nothing = withId(*again, "nothing");
        ASSERT_NE(nothing, nullptr);
        EXPECT_FALSE(nothing->style.fillPaint) << saved;
        EXPECT_FALSE(nothing->style.strokePaint) << saved;
        for (const char* id : {"a", "b"}) {
            const emu::Art* rect = withId(*again, id);
            ASSERT_NE(rect, nullptr) << id;
            EXPECT_TRUE(rect->paint && rect->paint->fill) << id;
        }
        EXPECT_EQ(Resaved(saved), saved);
    }
}

}  // namespace
