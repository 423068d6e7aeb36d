// SVG open and save of what the reader does not model: elements kept whole as opaque art in their
// place, the attributes it does not understand, and the limits such content still counts toward.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "io/SvgReader.h"
#include "io/SvgWriter.h"

namespace {

using host::ArtKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A page in points, so that the file's user space is the writer's.
constexpr const char* kRoot =
    "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
    "xmlns:my='urn:example:mine' xmlns:inkscape='http://www.inkscape.org/namespaces/inkscape' "
    "width='100pt' height='100pt' viewBox='0 0 100 100'>";

// The first element named `name` (with its prefix) in `text`, written by pugixml on one line;
// empty when there is none or the text does not parse.
std::string Fragment(const std::string& text, const char* name) {
    pugi::xml_document xml;
    if (!xml.load_string(text.c_str())) return {};
    const pugi::xml_node found =
        xml.find_node([name](const pugi::xml_node& node) { return std::string_view(node.name()) == name; });
    if (found.empty()) return {};
    std::ostringstream out;
    found.print(out, "", pugi::format_raw);
    return out.str();
}

// The names of the elements a written file holds in its layers, in order, wrappers left out.
std::vector<std::string> LayerElements(const std::string& text) {
    pugi::xml_document xml;
    std::vector<std::string> names;
    if (!xml.load_string(text.c_str())) return names;
    for (const pugi::xml_node layer : xml.document_element().children("g"))
        for (const pugi::xml_node child : layer.children())
            names.push_back(child.attribute("data-opaque") ? child.first_child().name() : child.name());
    return names;
}

class SvgOpaqueTest : public ::testing::Test {
protected:
    std::unique_ptr<emu::Document> Parse(const std::string& text, emu::SvgError* error = nullptr) {
        emu::SvgError ignored;
        return emu::ParseSvg(text, layout_, error != nullptr ? error : &ignored);
    }
    std::string Saved(const std::string& text) {
        emu::SvgError error;
        const auto document = emu::ParseSvg(text, layout_, &error);
        EXPECT_NE(document, nullptr) << "line " << error.line << ": " << error.message;
        return document ? emu::WriteSvg(*document) : std::string();
    }

    emu::FontCatalogue fonts_;
    emu::TextLayout layout_{fonts_};
};

TEST_F(SvgOpaqueTest, ForeignElementsAndUsesWithTheirDefinitionsComeBackAsTheyWere) {
    const std::string file = std::string(kRoot) +
                             "<defs id='d'><symbol id='star'><path d='M0 0 L5 5' my:note='a &amp; b'/></symbol>"
                             "<clipPath id='c'><rect width='50' height='50'/></clipPath></defs>"
                             "<g inkscape:groupmode='layer' inkscape:label='One'>"
                             "<path id='below' d='M0 0 L10 10'/>"
                             "<use xlink:href='#star' x='10' y='20' transform='scale(2)'/>"
                             "<my:thing my:size='3'><my:part>text &lt; kept</my:part><!-- a note --></my:thing>"
                             "<path id='above' d='M0 0 L20 20'/>"
                             "</g></svg>";
    const std::string saved = Saved(file);
    for (const char* name : {"defs", "use", "my:thing"}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(Fragment(file, name).empty());
        EXPECT_EQ(Fragment(saved, name), Fragment(file, name));
    }
    // A prefix declared on a group around a kept element is declared on the root written.
    const std::string deep = Saved(std::string(kRoot) + "<g xmlns:q='urn:q'><q:x q:a='1'/></g></svg>");
    pugi::xml_document reparsed;
    ASSERT_TRUE(reparsed.load_string(deep.c_str()));
    EXPECT_STREQ(reparsed.document_element().attribute("xmlns:q").value(), "urn:q");
    EXPECT_EQ(Fragment(deep, "q:x"), "<q:x q:a=\"1\"/>");
    // The root still declares the prefixes the kept elements use.
    EXPECT_THAT(saved.substr(0, saved.find('>', saved.find("<svg"))),
                ::testing::AllOf(HasSubstr("xmlns:xlink=\"http://www.w3.org/1999/xlink\""),
                                 HasSubstr("xmlns:my=\"urn:example:mine\"")));
    // In their places: the definitions at the root before the layer, the use and the foreign
    // element between the layer's paths.
    EXPECT_THAT(LayerElements(saved), ElementsAre("path", "use", "my:thing", "path"));
    EXPECT_LT(saved.find("<defs id=\"d\">"), saved.find("<g inkscape:groupmode"));
    EXPECT_EQ(Saved(saved), saved);

    const auto document = Parse(file);
    ASSERT_NE(document, nullptr);
    std::vector<std::string> kinds;
    for (const emu::Art* art = document->Layers().front()->group->top; art != nullptr; art = art->below)
        kinds.push_back(art->kind == ArtKind::Unknown ? std::string(emu::ElementName(*art->kept)) : "path");
    EXPECT_THAT(kinds, ElementsAre("path", "my:thing", "use", "path", "defs"));  // top first
    // Opaque art is never hit.
    const auto alone = Parse(std::string(kRoot) + "<image href='a.png' width='100' height='100'/></svg>");
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(alone->Layers().front()->group->top, nullptr);
    EXPECT_FALSE(alone->HitTest(nullptr, {50, 50}, 50, 0).hit);
}

// A switch shows its first child that needs no extension, kept whole when the reader does not
// model it (an image after an editor's own foreignObject); the others are passed over.
TEST_F(SvgOpaqueTest, ASwitchShowsTheFirstChildItCanEvenWhenItIsKeptWhole) {
    const std::string file = std::string(kRoot) +
                             "<switch><foreignObject requiredExtensions='urn:example:editor' width='1' height='1'/>"
                             "<image href='a.png' width='10' height='10'/><path d='M0 0 L5 5'/></switch></svg>";
    const auto document = Parse(file);
    ASSERT_NE(document, nullptr);
    const emu::Art* shown = document->Layers().front()->group->top;
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->kind, ArtKind::Group);
    ASSERT_NE(shown->top, nullptr);
    EXPECT_EQ(shown->top, shown->bottom);
    ASSERT_EQ(shown->top->kind, ArtKind::Unknown);
    EXPECT_EQ(emu::ElementName(*shown->top->kept), "image");
    const std::string saved = Saved(file);
    EXPECT_EQ(Fragment(saved, "image"), Fragment(file, "image"));
    EXPECT_TRUE(Fragment(saved, "foreignObject").empty());
}

TEST_F(SvgOpaqueTest, OpaqueArtKeepsItsUserSpaceInAnotherFilesUnits) {
    // Millimetres: the file is written back in its own units, the kept element in its group as it
    // was, so it means what it meant.
    const std::string file =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100mm' height='100mm' viewBox='0 0 100 100'>"
        "<g transform='translate(5 5)'><image href='a.png' width='10' height='10'/></g></svg>";
    const std::string saved = Saved(file);
    EXPECT_EQ(Fragment(saved, "image"), Fragment(file, "image"));
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(saved.c_str()));
    EXPECT_STREQ(xml.document_element().attribute("width").value(), "100mm");
    EXPECT_STREQ(xml.document_element().attribute("viewBox").value(), "0 0 100 100");
    const pugi::xml_node parent = xml.select_node("//image").node().parent();
    EXPECT_FALSE(parent.attribute("data-opaque"));
    EXPECT_STREQ(parent.attribute("transform").value(), "translate(5 5)");
    EXPECT_EQ(Saved(saved), saved);

    // Moved into the page's own space (a new document's), it keeps its user space in a group that
    // maps it there.
    const auto read = Parse(file);
    ASSERT_NE(read, nullptr);
    read->fileRoot = nullptr;
    const std::string moved = emu::WriteSvg(*read);
    constexpr double kPointsPerMm = 72 / 25.4, kShift = 5;
    ASSERT_TRUE(xml.load_string(moved.c_str()));
    const pugi::xml_node wrapper = xml.select_node("//image").node().parent();
    ASSERT_TRUE(wrapper.attribute("data-opaque"));
    double m[6] = {};
    ASSERT_EQ(std::sscanf(wrapper.attribute("transform").value(), "matrix(%lf %lf %lf %lf %lf %lf)", &m[0], &m[1],
                          &m[2], &m[3], &m[4], &m[5]),
              6);
    const double expected[6] = {kPointsPerMm, 0, 0, kPointsPerMm, kShift * kPointsPerMm, kShift * kPointsPerMm};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(m[i], expected[i], 1e-9) << i;
    EXPECT_EQ(Saved(moved), moved);  // read through the wrapper, written the same again
}

TEST_F(SvgOpaqueTest, AttributesTheReaderDoesNotUnderstandComeBackOnTheirElements) {
    const std::string file = std::string(kRoot) +
                             "<g inkscape:groupmode='layer' inkscape:label='One' my:layer='x'>"
                             "<g clip-path='url(#c)' my:flag='1'>"
                             "<path id='p' d='M0 0 L10 10' inkscape:connector-curvature='0' marker-end='url(#m)' "
                             "style='fill:red;mask:url(#k);filter : url(#f)'/></g>"
                             "<text x='1' y='2' filter='url(#f)'>Hi</text></g></svg>";
    const std::string saved = Saved(file);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(saved.c_str()));
    const pugi::xml_node layer = xml.document_element().child("g");
    EXPECT_STREQ(layer.attribute("my:layer").value(), "x");
    const pugi::xml_node group = layer.child("g");
    EXPECT_STREQ(group.attribute("clip-path").value(), "url(#c)");
    EXPECT_STREQ(group.attribute("my:flag").value(), "1");
    const pugi::xml_node path = group.child("path");
    EXPECT_STREQ(path.attribute("inkscape:connector-curvature").value(), "0");
    EXPECT_STREQ(path.attribute("marker-end").value(), "url(#m)");
    EXPECT_STREQ(path.attribute("style").value(), "fill:red;mask:url(#k);filter : url(#f)");
    EXPECT_STREQ(layer.child("text").attribute("filter").value(), "url(#f)");
    // The layer's own marks are the writer's, written once.
    EXPECT_EQ(std::string(layer.attribute("inkscape:label").value()), "One");
    EXPECT_EQ(Saved(saved), saved);

    // Art read keeps its element as it stood.
    const auto plain = Parse(std::string(kRoot) + "<path d='M0 0 L1 1' fill='blue'/></svg>");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain->Layers().front()->group->top->kept, nullptr);
    EXPECT_EQ(plain->Layers().front()->group->top->kept->element, "path");

    // Art in another user space keeps it: the space it is placed in, and its own transform.
    const auto pixels = Parse(
        "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'><g transform='translate(10 0)'>"
        "<path transform='scale(2)' d='M0 0 L1 1'/></g></svg>");
    ASSERT_NE(pixels, nullptr);
    const emu::Art* outer = pixels->Layers().front()->group->top;
    ASSERT_TRUE(outer != nullptr && outer->top != nullptr && outer->top->kept != nullptr && outer->kept != nullptr);
    const double placed[6] = {0.75, 0, 0, 0.75, 7.5, 0}, own[6] = {2, 0, 0, 2, 0, 0},
                 page[6] = {0.75, 0, 0, 0.75, 0, 0};
    EXPECT_TRUE(std::equal(placed, placed + 6, outer->top->kept->ctm));
    EXPECT_TRUE(std::equal(own, own + 6, outer->top->kept->transform));
    EXPECT_TRUE(std::equal(page, page + 6, outer->kept->ctm));
}

// Ids are the file's: written back as it had them, even where a kept element and art share one.
TEST_F(SvgOpaqueTest, IdsInsideOpaqueArtStayAsTheFileHadThem) {
    const std::string file = std::string(kRoot) +
                             "<defs><clipPath id='taken'><rect width='1' height='1'/></clipPath></defs>"
                             "<g inkscape:groupmode='layer' inkscape:label='One' id='taken'>"
                             "<path id='taken' d='M0 0 L1 1'/></g></svg>";
    const std::string saved = Saved(file);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(saved.c_str()));
    EXPECT_FALSE(xml.select_node("//clipPath[@id='taken']").node().empty());
    const pugi::xml_node layer = xml.document_element().child("g");
    EXPECT_STREQ(layer.attribute("id").value(), "taken");
    EXPECT_STREQ(layer.child("path").attribute("id").value(), "taken");
}

TEST_F(SvgOpaqueTest, HostileOpaqueContentIsStillRefused) {
    const auto nested = [](int depth) {
        std::string text = std::string(kRoot) + "<defs>";
        for (int i = 0; i < depth; ++i) text += "<my:x>";
        for (int i = 0; i < depth; ++i) text += "</my:x>";
        return text + "</defs></svg>";
    };
    EXPECT_NE(Parse(nested(emu::kSvgMaxDepth - 2)), nullptr);
    emu::SvgError error;
    EXPECT_EQ(Parse(nested(emu::kSvgMaxDepth), &error), nullptr);
    EXPECT_THAT(error.message, HasSubstr("nested more than"));

    std::string many = std::string(kRoot) + "<defs>";
    for (std::size_t i = 0; i < emu::kSvgMaxArt; ++i) many += "<a/>";
    many += "</defs></svg>";
    EXPECT_EQ(Parse(many, &error), nullptr);
    EXPECT_THAT(error.message, HasSubstr("objects"));

    // Elements an entity multiplies count as the file's own.
    constexpr std::size_t kCopies = 100;
    std::string copies;
    for (std::size_t i = 0; i < kCopies; ++i) copies += "<a/>";
    std::string multiplied = "<!DOCTYPE svg [<!ENTITY e '" + copies + "'>]>" + kRoot + "<defs>";
    for (std::size_t i = 0; i <= emu::kSvgMaxArt / kCopies; ++i) multiplied += "&e;";
    multiplied += "</defs></svg>";
    EXPECT_EQ(Parse(multiplied, &error), nullptr);
    EXPECT_THAT(error.message, HasSubstr("objects"));
}

}  // namespace
