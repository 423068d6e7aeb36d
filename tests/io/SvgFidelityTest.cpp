// A drawing made elsewhere comes back as it went in: what a session did not change is written back
// as it stood, in the file's own units and user spaces; what it changed is written in its element's
// space, without other editors' attributes that would contradict it; new art lands where it is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "SvgFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// An Inkscape drawing in pixels: its page settings at the root, a layer moved by a transform, an
// arc and a star with their shape parameters.
constexpr const char* kInkscape =
    "<svg xmlns='http://www.w3.org/2000/svg' xmlns:sodipodi='http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd' "
    "xmlns:inkscape='http://www.inkscape.org/namespaces/inkscape' width='100' height='100' id='svg1'>"
    "<sodipodi:namedview id='nv' pagecolor='#ffffff' inkscape:zoom='2'/>"
    "<g inkscape:groupmode='layer' inkscape:label='Layer 1' id='layer1' transform='translate(0,-10)'>"
    "<path sodipodi:type='arc' sodipodi:cx='30' sodipodi:cy='40' sodipodi:rx='10' sodipodi:ry='10' "
    "sodipodi:start='0' sodipodi:end='3.1415927' sodipodi:open='true' "
    "d='M 40,40 A 10,10 0 0 1 30,50 10,10 0 0 1 20,40' id='arc' style='fill:none;stroke:#000000;stroke-width:2'/>"
    "<path sodipodi:type='star' sodipodi:sides='3' sodipodi:cx='70' sodipodi:cy='60' sodipodi:r1='15' "
    "sodipodi:r2='6' sodipodi:arg1='0' sodipodi:arg2='1.0471976' inkscape:flatsided='true' inkscape:rounded='0' "
    "inkscape:randomized='0' d='M 85,60 62.5,72.990381 62.5,47.009619 Z' id='star' style='fill:#ff0000'/>"
    "</g></svg>";

constexpr float kPxToPt = 0.75f;
constexpr float kLayerShift = -10;  // the layer's translate, in pixels

// The element with id `id` as pugixml writes it on one line; empty when there is none.
std::string ElementWithId(const std::string& text, const char* id) {
    pugi::xml_document xml;
    if (!xml.load_string(text.c_str())) return {};
    const pugi::xpath_node found = xml.select_node((std::string("//*[@id='") + id + "']").c_str());
    if (!found) return {};
    std::ostringstream out;
    found.node().print(out, "", pugi::format_raw);
    return out.str();
}

// The art read with `id`, anywhere in the layers; null when none.
emu::Art* WithFileId(emu::Document& document, const char* id) {
    std::vector<emu::Art*> open;
    for (const auto& layer : document.Layers()) open.push_back(layer->group);
    while (!open.empty()) {
        emu::Art* art = open.back();
        open.pop_back();
        if (art->fileId == id) return art;
        for (emu::Art* child = art->top; child != nullptr; child = child->below) open.push_back(child);
    }
    return nullptr;
}

class SvgFidelityTest : public emu::testing::SvgFixture {};

// Left as it was, every element comes back as it stood: the root's size, the page settings at the
// root in their place, the layer's transform, the shapes with their parameters.
TEST_F(SvgFidelityTest, AnEditorsDrawingLeftAsItWasComesBackAsItStood) {
    auto document = Parse(kInkscape);
    ASSERT_NE(document, nullptr);
    std::string saved;
    ASSERT_NE(Again(*document, &saved), nullptr);
    for (const char* id : {"nv", "arc", "star"})
        EXPECT_EQ(ElementWithId(saved, id), ElementWithId(kInkscape, id)) << id;
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(saved.c_str()));
    const pugi::xml_node root = xml.document_element();
    EXPECT_STREQ(root.attribute("width").value(), "100");
    EXPECT_STREQ(root.attribute("id").value(), "svg1");
    EXPECT_STREQ(root.first_child().name(), "sodipodi:namedview");
    EXPECT_STREQ(root.child("g").attribute("transform").value(), "translate(0,-10)");
    std::string again;
    ASSERT_NE(Again(*Parse(saved), &again), nullptr);
    EXPECT_EQ(again, saved);
}

// A shape a plug-in moves is written in its element's own user space (pixels, under the layer's
// transform), without the parameters Inkscape would redraw it from; one only recoloured keeps
// them and its path data; read again, each is where the session left it.
TEST_F(SvgFidelityTest, ChangedShapesAreWrittenInTheirOwnSpaceWithoutContradictingParameters) {
    auto document = Parse(kInkscape);
    ASSERT_NE(document, nullptr);
    emu::Art* star = WithFileId(*document, "star");
    emu::Art* arc = WithFileId(*document, "arc");
    ASSERT_TRUE(star != nullptr && arc != nullptr);
    std::vector<host::PathSegment> moved = star->segments;
    for (host::PathSegment& s : moved)
        for (host::RealPoint* p : {&s.p, &s.in, &s.out}) p->x += 15;  // 20 pixels right
    document->SetSegments(*star, moved);
    host::PathStyle blue = arc->style;
    blue.stroke.colour.kind = host::ColourKind::Rgb;
    blue.stroke.colour.blue = 1;
    document->SetStyle(*arc, blue);

    std::string saved;
    auto back = Again(*document, &saved);
    ASSERT_NE(back, nullptr);
    const std::string starElement = ElementWithId(saved, "star");
    EXPECT_THAT(starElement, Not(HasSubstr("sodipodi:")));
    EXPECT_THAT(starElement, Not(HasSubstr("inkscape:flatsided")));
    // Its first anchor, (85, 60) in the layer's pixels, 20 pixels right.
    EXPECT_THAT(starElement, HasSubstr("d=\"M105 60"));
    EXPECT_THAT(starElement, HasSubstr("fill:#ff0000"));
    const std::string arcElement = ElementWithId(saved, "arc");
    EXPECT_THAT(arcElement, HasSubstr("sodipodi:type=\"arc\""));
    EXPECT_THAT(arcElement, HasSubstr("d=\"M 40,40 A 10,10 0 0 1 30,50 10,10 0 0 1 20,40\""));
    EXPECT_THAT(arcElement, HasSubstr("stroke=\"#0000ff\""));
    EXPECT_THAT(arcElement, Not(HasSubstr("stroke:#000000")));

    const emu::Art* starBack = WithFileId(*back, "star");
    ASSERT_NE(starBack, nullptr);
    ASSERT_EQ(starBack->segments.size(), moved.size());
    for (std::size_t i = 0; i < moved.size(); ++i) {
        EXPECT_FLOAT_EQ(starBack->segments[i].p.x, moved[i].p.x) << i;
        EXPECT_FLOAT_EQ(starBack->segments[i].p.y, moved[i].p.y) << i;
    }
    EXPECT_EQ(WithFileId(*back, "arc")->style.stroke.colour.blue, 1);
}

// New art in a layer with a transform, on a page in pixels, is written in that layer's space and
// comes back where it was made.
TEST_F(SvgFidelityTest, NewArtIsWrittenInTheSpaceOfTheLayerItIsIn) {
    auto document = Parse(kInkscape);
    ASSERT_NE(document, nullptr);
    emu::Art* layer = document->Layers().front()->group;
    emu::Art* path = document->NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, layer);
    const host::RealPoint from{15, 60}, to{45, 30};  // points, y up
    document->SetSegments(*path, {{from, from, from, true}, {to, to, to, true}});
    std::string saved;
    auto back = Again(*document, &saved);
    ASSERT_NE(back, nullptr);
    // (15, 60) points up from the bottom of a 75-point page: (20, 20) pixels, 10 more in the layer.
    const float x = from.x / kPxToPt, y = (document->height - from.y) / kPxToPt - kLayerShift;
    std::ostringstream d;
    d << "d=\"M" << x << " " << y;
    EXPECT_THAT(saved, HasSubstr(d.str()));
    const emu::Art& top = *back->Layers().front()->group->top;
    ASSERT_EQ(top.segments.size(), 2u);
    EXPECT_NEAR(top.segments[0].p.x, from.x, 1e-4);
    EXPECT_NEAR(top.segments[0].p.y, from.y, 1e-4);
    EXPECT_NEAR(top.segments[1].p.x, to.x, 1e-4);
    EXPECT_NEAR(top.segments[1].p.y, to.y, 1e-4);
}

// Properties written anew go into the style attribute of a file styled by sheets, whose rules
// would otherwise win; the sheet stays where it was.
TEST_F(SvgFidelityTest, ARecolouredElementOfAStyledFileShowsItsNewColour) {
    const std::string file =
        "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
        "<style>.a{fill:#00ff00}</style><rect id='r' class='a' width='10' height='10'/></svg>";
    auto document = Parse(file);
    ASSERT_NE(document, nullptr);
    emu::Art* rect = WithFileId(*document, "r");
    ASSERT_NE(rect, nullptr);
    host::PathStyle red = rect->style;
    red.fill.colour = {};
    red.fill.colour.kind = host::ColourKind::Rgb;
    red.fill.colour.red = 1;
    document->SetStyle(*rect, red);
    std::string saved;
    ASSERT_NE(Again(*document, &saved), nullptr);
    EXPECT_THAT(saved, HasSubstr("<style>.a{fill:#00ff00}</style>"));
    EXPECT_THAT(ElementWithId(saved, "r"), HasSubstr("style=\"fill:#ff0000"));
}

// A path whose paint a session writes anew with a gradient in page space is written in page space,
// under the transform that takes it there from its element's space, so the gradient lies where it
// did; read again, its gradient is the same on the page.
TEST_F(SvgFidelityTest, AGradientWrittenAnewLiesWhereItDid) {
    const std::string file =
        "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'><defs>"
        "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='40' y2='0'>"
        "<stop offset='0' stop-color='#000'/><stop offset='1' stop-color='#fff'/></linearGradient></defs>"
        "<g transform='translate(4 4)'><rect id='r' width='40' height='20' fill='url(#g)'/></g></svg>";
    auto document = Parse(file);
    ASSERT_NE(document, nullptr);
    emu::Art* rect = WithFileId(*document, "r");
    ASSERT_TRUE(rect != nullptr && rect->paint && rect->paint->fill);
    const auto ends = [](const emu::Gradient& g) {
        const host::RealMatrix& m = g.matrix;
        return std::vector<float>{m.a * g.x1 + m.c * g.y1 + m.tx, m.b * g.x1 + m.d * g.y1 + m.ty,
                                  m.a * g.x2 + m.c * g.y2 + m.tx, m.b * g.x2 + m.d * g.y2 + m.ty};
    };
    const std::vector<float> before = ends(*rect->paint->fill);
    auto paint = std::make_shared<emu::PathPaint>(*rect->paint);
    paint->fillOpacity = 0.5f;  // its paint written anew
    rect->paint = paint;
    std::string saved;
    auto back = Again(*document, &saved);
    ASSERT_NE(back, nullptr);
    const emu::Art* again = WithFileId(*back, "r");
    ASSERT_TRUE(again != nullptr && again->paint && again->paint->fill);
    const std::vector<float> after = ends(*again->paint->fill);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(after[i], before[i], 1e-3) << i << "\n" << saved;
    ASSERT_EQ(again->segments.size(), rect->segments.size());
    for (std::size_t i = 0; i < rect->segments.size(); ++i) {
        EXPECT_NEAR(again->segments[i].p.x, rect->segments[i].p.x, 1e-3);
        EXPECT_NEAR(again->segments[i].p.y, rect->segments[i].p.y, 1e-3);
    }
}

// What other programs see: a page of 48 pixels with a group clip, a mask and a <use> of modelled
// art, saved, is drawn by rsvg-convert as the original is.
TEST_F(SvgFidelityTest, ClipsMasksAndUsesOnAPixelPageAreDrawnByOthersAsBefore) {
    const std::string file =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='48' height='48' "
        "viewBox='0 0 48 48'><defs><clipPath id='c'><circle cx='24' cy='24' r='16'/></clipPath>"
        "<mask id='m'><rect width='48' height='24' fill='white'/></mask></defs>"
        "<g clip-path='url(#c)'><rect x='4' y='4' width='40' height='40' fill='#0000ff'/></g>"
        "<g mask='url(#m)'><circle cx='24' cy='30' r='12' fill='#ff0000'/></g>"
        "<path id='p' d='M4 44 L12 36 L20 44 Z' fill='#00aa00'/><use xlink:href='#p' x='24'/></svg>";
    auto document = Parse(file);
    ASSERT_NE(document, nullptr);
    std::string saved;
    ASSERT_NE(Again(*document, &saved), nullptr);

    const fs::path folder = fs::temp_directory_path() / ("zidede-fidelity-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto draw = [&](const std::string& svg, const char* name) {
        const fs::path source = folder / (std::string(name) + ".svg"), picture = folder / (std::string(name) + ".png");
        std::ofstream(source) << svg;
        const std::string command =
            std::string(ZIDEDE_RSVG_CONVERT) + " -w 96 -h 96 -o '" + picture.string() + "' '" + source.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return picture;
    };
    const fs::path before = draw(file, "original"), after = draw(saved, "saved");
    const std::string compare = std::string(ZIDEDE_PNG_COMPARE) + " '" + before.string() + "' '" + after.string() + "'";
    FILE* out = ::popen(compare.c_str(), "r");
    ASSERT_NE(out, nullptr);
    double share = 100;
    EXPECT_EQ(std::fscanf(out, "%lf", &share), 1);
    ::pclose(out);
    fs::remove_all(folder);
    EXPECT_LE(share, 1.0);
}

}  // namespace
