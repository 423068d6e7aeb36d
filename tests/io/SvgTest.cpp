// SVG open and save: the round trip of everything the document holds, SVG from other editors,
// and malformed or hostile files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/TextCodec.h"
#include "io/SvgReader.h"
#include "io/SvgWriter.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using host::ArtKind;
using host::PaintOrder;
using host::PathSegment;
using ::testing::HasSubstr;

// An inch is 72 points and 25.4 mm, so a millimetre is about 2.835 points and a page 100 mm wide
// about 283.46.
constexpr double kMm = 72 / 25.4;  // points per millimetre

// The kind is left at the default of host::Colour, so this helper counts on that default being
// gray. The value is an amount of ink: 1 is black, and 0.25 is shown as the light #bfbfbf.
host::Colour Gray(float v) {
    host::Colour c;
    c.gray = v;
    return c;
}
// Channels of the other colour models keep their defaults here and in Rgb. ExpectSameColour
// compares those too, so the reader must leave them untouched.
host::Colour Cmyk(float c, float m, float y, float k) {
    host::Colour colour;
    colour.kind = host::ColourKind::FourColour;
    colour.cyan = c, colour.magenta = m, colour.yellow = y, colour.black = k;
    return colour;
}
host::Colour Rgb(float r, float g, float b) {
    host::Colour colour;
    colour.kind = host::ColourKind::Rgb;
    colour.red = r, colour.green = g, colour.blue = b;
    return colour;
}

// An anchor with both of its controls on the point itself, which makes the sides next to it
// straight. The order of the members is point, in, out, corner.
PathSegment Corner(float x, float y) { return {{x, y}, {x, y}, {x, y}, true}; }

// Children top first.
std::vector<const emu::Art*> Children(const emu::Art& group) {
    // Starts at the top and steps below until the list ends, so index 0 is the art drawn last,
    // which is the last element in the file. Tests that index the result count backwards from the
    // file's order.
    std::vector<const emu::Art*> children;
    for (const emu::Art* child = group.top; child != nullptr; child = child->below) children.push_back(child);
    return children;
}

// The children that draw: opaque art left out.
std::vector<const emu::Art*> DrawnChildren(const emu::Art& group) {
    std::vector<const emu::Art*> children = Children(group);
    // Elements that are kept without being modelled have the kind Unknown; they take a place among
    // the children but draw nothing.
    std::erase_if(children, [](const emu::Art* art) { return art->kind == host::ArtKind::Unknown; });
    return children;
}

// Compares every channel whatever the kind, so a gray colour that came back with a stray red value
// would fail even though it would look the same.
void ExpectSameColour(const host::Colour& a, const host::Colour& b, const std::string& where) {
    EXPECT_EQ(a.kind, b.kind) << where;
    EXPECT_EQ(a.gray, b.gray) << where;
    EXPECT_EQ(a.cyan, b.cyan) << where;
    EXPECT_EQ(a.magenta, b.magenta) << where;
    EXPECT_EQ(a.yellow, b.yellow) << where;
    EXPECT_EQ(a.black, b.black) << where;
    EXPECT_EQ(a.red, b.red) << where;
    EXPECT_EQ(a.green, b.green) << where;
    EXPECT_EQ(a.blue, b.blue) << where;
}

// Every field the model keeps, compared exactly.
void ExpectSameArt(const emu::Art& a, const emu::Art& b, const std::string& where) {
    // The kind has to match before anything else, since the branches below read members that
    // depend on it, such as the text frame. A failed assertion leaves this call alone; siblings
    // are still compared by the caller's loop.
    ASSERT_EQ(a.kind, b.kind) << where;
    EXPECT_EQ(a.name, b.name) << where;
    EXPECT_EQ(a.named, b.named) << where;
    EXPECT_EQ(a.tags, b.tags) << where;
    EXPECT_EQ(a.locked, b.locked) << where;
    if (a.kind == ArtKind::Path) {
        EXPECT_EQ(a.closed, b.closed) << where;
        ASSERT_EQ(a.segments.size(), b.segments.size()) << where;
        for (std::size_t i = 0; i < a.segments.size(); ++i) {
            const PathSegment& s = a.segments[i];
            const PathSegment& t = b.segments[i];
            const std::string at = where + " anchor " + std::to_string(i);
            EXPECT_EQ(s.p.x, t.p.x) << at;
            EXPECT_EQ(s.p.y, t.p.y) << at;
            EXPECT_EQ(s.in.x, t.in.x) << at;
            EXPECT_EQ(s.in.y, t.in.y) << at;
            EXPECT_EQ(s.out.x, t.out.x) << at;
            EXPECT_EQ(s.out.y, t.out.y) << at;
            EXPECT_EQ(s.corner, t.corner) << at;
        }
    }
    // A compound path has a style of its own besides those of its children, so both kinds of art
    // are compared here.
    if (a.kind == ArtKind::Path || a.kind == ArtKind::CompoundPath) {
        const host::PathStyle& s = a.style;
        const host::PathStyle& t = b.style;
        EXPECT_EQ(s.fillPaint, t.fillPaint) << where;
        ExpectSameColour(s.fill.colour, t.fill.colour, where + " fill");
        EXPECT_EQ(s.fill.overprint, t.fill.overprint) << where;
        EXPECT_EQ(s.strokePaint, t.strokePaint) << where;
        ExpectSameColour(s.stroke.colour, t.stroke.colour, where + " stroke");
        EXPECT_EQ(s.stroke.overprint, t.stroke.overprint) << where;
        EXPECT_EQ(s.stroke.width, t.stroke.width) << where;
        EXPECT_EQ(s.stroke.cap, t.stroke.cap) << where;
        EXPECT_EQ(s.stroke.join, t.stroke.join) << where;
        EXPECT_EQ(s.stroke.miterLimit, t.stroke.miterLimit) << where;
        EXPECT_EQ(s.stroke.dash.count, t.stroke.dash.count) << where;
        EXPECT_EQ(s.stroke.dash.offset, t.stroke.dash.offset) << where;
        // Walks over all the slots and not just the first dash.count of them, so the lengths past
        // the count have to come back the same as well.
        for (int i = 0; i < host::kMaxDashes; ++i)
            EXPECT_EQ(s.stroke.dash.lengths[i], t.stroke.dash.lengths[i]) << where;
        EXPECT_EQ(s.clip, t.clip) << where;
        EXPECT_EQ(s.lockClip, t.lockClip) << where;
        EXPECT_EQ(s.evenOdd, t.evenOdd) << where;
        EXPECT_EQ(s.resolution, t.resolution) << where;
    }
    // Text art is taken to have a frame: the pointers are followed without a check once the kinds
    // are known to agree.
    if (a.kind == ArtKind::Text) {
        const emu::TextFrame& s = *a.text;
        const emu::TextFrame& t = *b.text;
        EXPECT_EQ(s.matrix.a, t.matrix.a) << where;
        EXPECT_EQ(s.matrix.b, t.matrix.b) << where;
        EXPECT_EQ(s.matrix.c, t.matrix.c) << where;
        EXPECT_EQ(s.matrix.d, t.matrix.d) << where;
        EXPECT_EQ(s.matrix.tx, t.matrix.tx) << where;
        EXPECT_EQ(s.matrix.ty, t.matrix.ty) << where;
        EXPECT_EQ(s.paragraph.justification, t.paragraph.justification) << where;
        EXPECT_EQ(s.paragraph.startIndent, t.paragraph.startIndent) << where;
        EXPECT_EQ(s.paragraph.firstLineIndent, t.paragraph.firstLineIndent) << where;
        EXPECT_EQ(s.paragraph.autoLeading, t.paragraph.autoLeading) << where;
        EXPECT_EQ(s.paragraph.leading, t.paragraph.leading) << where;
        ASSERT_EQ(s.runs.size(), t.runs.size()) << where;
        for (std::size_t i = 0; i < s.runs.size(); ++i) {
            const std::string at = where + " run " + std::to_string(i);
            EXPECT_EQ(s.runs[i].chars, t.runs[i].chars) << at;
            EXPECT_EQ(s.runs[i].style.font, t.runs[i].style.font) << at;
            EXPECT_EQ(s.runs[i].style.size, t.runs[i].style.size) << at;
            EXPECT_EQ(s.runs[i].style.tracking, t.runs[i].style.tracking) << at;
            EXPECT_EQ(s.runs[i].style.baselineShift, t.runs[i].style.baselineShift) << at;
            EXPECT_EQ(s.runs[i].fillPaint, t.runs[i].fillPaint) << at;
            ExpectSameColour(s.runs[i].fill, t.runs[i].fill, at);
        }
    }
    const auto ca = Children(a);
    const auto cb = Children(b);
    ASSERT_EQ(ca.size(), cb.size()) << where;
    // Goes down the tree and adds the child's index to the label, so a failure reads like "layer
    // 0/2/1": the second child from the top within the third child from the top of the first
    // layer.
    for (std::size_t i = 0; i < ca.size(); ++i) ExpectSameArt(*ca[i], *cb[i], where + "/" + std::to_string(i));
}

// Compares the page, then the layers with their whole trees. The current layer is compared by its
// index, since the two documents hold different layer objects. The counts are asserted first
// because the loop indexes both lists.
void ExpectSameDocument(const emu::Document& a, const emu::Document& b) {
    EXPECT_EQ(a.colourModel, b.colourModel);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    ASSERT_EQ(a.Layers().size(), b.Layers().size());
    EXPECT_EQ(a.LayerIndex(a.CurrentLayer()), b.LayerIndex(b.CurrentLayer()));
    for (std::size_t i = 0; i < a.Layers().size(); ++i) {
        const emu::Layer& x = *a.Layers()[i];
        const emu::Layer& y = *b.Layers()[i];
        const std::string where = "layer " + std::to_string(i);
        EXPECT_EQ(x.title, y.title) << where;
        EXPECT_EQ(x.editable, y.editable) << where;
        EXPECT_EQ(x.visible, y.visible) << where;
        EXPECT_EQ(x.colour.red, y.colour.red) << where;
        EXPECT_EQ(x.colour.green, y.colour.green) << where;
        EXPECT_EQ(x.colour.blue, y.colour.blue) << where;
        ExpectSameArt(*x.group, *y.group, where);
    }
}

// Holds the fonts and the text layout that documents are built with, and the helpers of the tests:
// Parse, Open and Points turn SVG into a document, while AddPath, AddText and Everything build one
// directly for the writer.
class SvgTest : public ::testing::Test {
protected:
    // A failed parse is reported here with the reader's own line and message, but the null still
    // goes back to the caller. Tests therefore assert on the result before they follow it.
    std::unique_ptr<emu::Document> Parse(std::string_view text) {
        emu::SvgError error;
        auto document = emu::ParseSvg(text, layout_, &error);
        EXPECT_NE(document, nullptr) << "line " << error.line << ": " << error.message;
        return document;
    }
    std::unique_ptr<emu::Document> Open(const char* fixture) {
        emu::SvgError error;
        auto document = emu::OpenSvg(fs::path(ZIDEDE_TEST_DATA) / "svg" / fixture, layout_, &error);
        EXPECT_NE(document, nullptr) << fixture << ":" << error.line << ": " << error.message;
        return document;
    }
    // An SVG of 100 by 100 points whose user units are points: document y = 100 − SVG y.
    std::unique_ptr<emu::Document> Points(const std::string& content) {
        return Parse("<svg xmlns='http://www.w3.org/2000/svg' width='100pt' height='100pt' viewBox='0 0 100 100'>" +
                     content + "</svg>");
    }
    // An empty layer throws instead of giving back a null reference, and so does a layer index out
    // of range, through at(). GoogleTest reports the exception as a failure of that test and goes
    // on with the next one.
    static const emu::Art& Top(const emu::Document& document, std::size_t layer = 0) {
        const emu::Art* art = document.Layers().at(layer)->group->top;
        if (art == nullptr) throw std::runtime_error("empty layer");
        return *art;
    }
    // A negative index means that the catalogue has no such face. The expectation names the
    // missing font, and the index is returned all the same.
    std::int32_t Face(const char* name) {
        const std::int32_t face = fonts_.Find(name);
        EXPECT_GE(face, 0) << name;
        return face;
    }
    // The text returned belongs to the catalogue's face. For an index without a face the words
    // "(none)" stand in, so that EXPECT_STREQ still has a string to show in its message.
    const char* FaceName(std::int32_t face) {
        const emu::FontFace* found = fonts_.Face(face);
        return found ? found->fullName.c_str() : "(none)";
    }

    // Adds the path on top of its parent's other children, so calls in a row stack upwards, and
    // the path added last is Children()[0]. The style stays as NewArt made it; callers change it
    // through the pointer returned.
    emu::Art* AddPath(emu::Document& document, emu::Art* parent, std::vector<PathSegment> segments, bool closed) {
        emu::Art* path = document.NewArt(ArtKind::Path, PaintOrder::InsideOnTop, parent);
        document.SetSegments(*path, std::move(segments));
        document.SetClosed(*path, closed);
        return path;
    }
    // The frame is filled in directly, behind the document's back, so TextChanged has to come
    // after the matrix, runs and justification are in place.
    emu::Art* AddText(emu::Document& document, emu::Art* parent, host::RealMatrix matrix,
                      std::vector<emu::TextRun> runs, host::Justification justification) {
        emu::Art* text = document.NewArt(ArtKind::Text, PaintOrder::InsideOnTop, parent);
        text->text->matrix = matrix;
        text->text->runs = std::move(runs);
        text->text->paragraph.justification = justification;
        document.TextChanged(*text);
        return text;
    }
    // Looks the face up by its full name. Tracking is in thousandths of an em, so 50 at size 12
    // adds 0.6 points. The colour is stored even when the run is not painted, because the round
    // trip has to keep it.
    emu::TextRun Run(std::u32string chars, const char* face, float size, float tracking, float shift, bool painted,
                     host::Colour fill) {
        emu::TextRun run;
        run.chars = std::move(chars);
        run.style = {Face(face), size, tracking, shift};
        run.fillPaint = painted;
        run.fill = fill;
        return run;
    }

    // A document with every feature the model keeps, and values picked to be awkward.
    std::unique_ptr<emu::Document> Everything() {
        // The page is 841.89 points high and the file's y runs down, so a document y of 10 is
        // written as 831.89. Fractions in the height make that flip inexact for many values.
        auto document = std::make_unique<emu::Document>(layout_, host::kDocumentCmyk, 595.28f, 841.89f);
        emu::Document& d = *document;
        emu::Layer* back = d.Layers().front().get();
        // Holds the characters that XML gives a meaning within an attribute: the ampersand, the
        // angle brackets and both kinds of quote.
        back->title = "Back & <front> \"quoted\" 'single'";
        back->visible = false;
        back->editable = false;
        back->colour = {1, 2, 65535};
        back->group->name = "base";
        back->group->named = true;
        emu::Layer* middle = d.InsertLayer(nullptr, PaintOrder::Above);
        // A raw tab in an attribute is turned into a space by an XML parser, and the character
        // U+0001 is not allowed in XML 1.0 even as a character reference, so the title has to be
        // saved in some form that brings both back.
        middle->title = "Tab\there, control \x01 and \xE2\x9C\x93";
        emu::Layer* labels = d.InsertLayer(nullptr, PaintOrder::Above);
        labels->title = "Labels";
        // The current layer is the first one made, not the one inserted last, and it is hidden and
        // locked besides. A reader that just picked some visible layer would fail the comparison.
        d.SetCurrentLayer(back);

        // Nested groups, an empty name, tags of any text, locks.
        emu::Art* outer = d.NewArt(ArtKind::Group, PaintOrder::InsideOnTop, labels->group);
        // Named with an empty name is a state apart from having no name: it is saved as
        // data-name="" and must come back with the flag set.
        outer->named = true;
        outer->tags = {{"kind", "label"},
                       {"json", "{\"a\": [1, 2]}\n\\"},
                       {"control", "\x01\x7f"},
                       {"", "\xC3\xA9\xF0\x9F\x98\x80"}};
        outer->locked = true;
        emu::Art* inner = d.NewArt(ArtKind::Group, PaintOrder::InsideOnTop, outer);
        inner->name = "inner \"group\"";
        inner->named = true;
        // The groups sit three deep below the layer, which makes the reader and ExpectSameArt
        // recurse, and this one goes in at the bottom instead of the top.
        emu::Art* innermost = d.NewArt(ArtKind::Group, PaintOrder::InsideOnBottom, inner);

        // A curved closed path: smooth and corner anchors, a curved closing segment.
        emu::Art* curved = AddPath(d, innermost,
                                   {{{10, 10}, {5, 10}, {20, 10}, false},
                                    {{50.1f, 20.7f}, {45, 30}, {55, 30}, true},
                                    {{30, 60.3f}, {40, 60.3f}, {20, 60.3f}, false}},
                                   true);
        curved->style.fillPaint = true;
        curved->style.fill.colour = Gray(0.25f);
        curved->style.fill.overprint = true;
        curved->style.strokePaint = true;
        curved->style.stroke.colour = Cmyk(0.1f, 0.2f, 0.3f, 0.4f);
        curved->style.stroke.width = 0.3f;
        curved->style.stroke.cap = host::kRoundCap;
        curved->style.stroke.join = host::kBevelJoin;
        curved->style.stroke.miterLimit = 10;
        // The members are the offset, the count and then the lengths: dashes of 1, 2 and 3.5 that
        // start at 0.5.
        curved->style.stroke.dash = {0.5f, 3, {1, 2, 3.5f}};
        curved->style.evenOdd = true;
        curved->name = "curved";
        curved->named = true;

        // An open path whose end controls leave their anchors; no fill but a colour kept.
        emu::Art* ends =
            AddPath(d, labels->group,
                    {{{100, 100}, {90, 95}, {100, 100}, true}, {{150, 100}, {150, 100}, {160, 110}, true}}, false);
        // The fill is not painted, yet its colour has to survive. The first anchor's in control
        // and the last one's out control also leave their points; an open path's data in SVG has
        // no place for those, so they are saved beside it.
        ends->style.fill.colour = Rgb(0.5f, 0.25f, 1);
        ends->style.strokePaint = true;
        ends->style.stroke.colour = Rgb(1, 0, 0);
        ends->style.stroke.width = 1;
        ends->style.stroke.overprint = true;
        ends->style.stroke.join = host::kRoundJoin;
        ends->style.stroke.cap = host::kProjectingCap;
        ends->style.clip = true;
        ends->style.lockClip = true;
        ends->style.resolution = 800;
        ends->tags = {{"role", "arrow"}};

        AddPath(d, labels->group, {Corner(300, 300)}, false);                          // a lone anchor
        AddPath(d, labels->group, {}, true);                                           // no anchor at all
        AddPath(d, labels->group, {Corner(0, 0), Corner(10, 0), Corner(0, 0)}, true);  // returns to its start
        AddPath(d, labels->group, {{{200, 200}, {200, 200}, {200, 200}, false}, Corner(210, 200)},
                false);  // smooth, straight
        // Coordinates that no short decimal flips back exactly.
        emu::Art* awkward = AddPath(d, labels->group,
                                    {Corner(1e-8f, 1e-7f),
                                     {{123456.789f, -98765.4321f}, {0.1f, 0.2f}, {1e-30f, 3}, true},
                                     Corner(0.1f, 841.89f)},
                                    false);
        // A stroke that is not painted keeps what it would be.
        awkward->style.stroke.colour = Rgb(0, 0.5f, 0);
        awkward->style.stroke.width = 0.7f;
        awkward->style.stroke.cap = host::kRoundCap;
        awkward->style.stroke.miterLimit = 4;
        // An offset of 0.25, a count of 1 and one length of 4. The stroke is not painted, so these
        // values travel in a data- attribute instead of the usual stroke attributes.
        awkward->style.stroke.dash = {0.25f, 1, {4}};

        // Texts: several runs, turned and scaled; empty; spaces kept.
        const float turn = 0.5235988f;  // 30 degrees
        // The matrix is a turn of 30° times a scale of 1.5, so a and d are about 1.299, b is 0.75
        // and c is -0.75. The runs bring markup characters, a tab, a line break, a control
        // character and one beyond the 16-bit range.
        AddText(d, labels->group,
                {1.5f * std::cos(turn), 1.5f * std::sin(turn), -1.5f * std::sin(turn), 1.5f * std::cos(turn), 100.25f,
                 700.125f},
                {Run(U"H\u00e9<llo> & \"q\" ", "DejaVu Sans Bold", 12, 50, 0, true, Rgb(0.2f, 0.4f, 0.6f)),
                 Run(U"W\torld\n", "DejaVu Serif Italic", 9.5f, 0, 3.5f, false, Cmyk(0, 1, 1, 0)),
                 Run(U"\x01"
                     U"end \U0001F600",
                     "DejaVu Sans Mono", 14, -20.5f, -2, true, Gray(0.5f))},
                host::kJustifyCentre);
        // AddText puts its text on top of the group, so the top is the text just added.
        emu::Art* paragraph = labels->group->top;
        paragraph->text->paragraph.startIndent = 5;
        paragraph->text->paragraph.firstLineIndent = -2;
        paragraph->text->paragraph.autoLeading = false;
        paragraph->text->paragraph.leading = 14;
        paragraph->name = "caption";
        paragraph->named = true;
        host::Colour black = Gray(1);
        // A text whose single run has no characters. Its y of 1e-9 vanishes when it is subtracted
        // from the page's height, so the decimal that shows cannot bring it back by itself.
        AddText(d, labels->group, {1, 0, 0, 1, 10.1f, 1e-9f},
                {Run(U"", "DejaVu Sans Condensed", 10, 0, 0, true, black)}, host::kJustifyRight);
        // Spaces in front, in the middle and at the end would be collapsed by the default handling
        // of white space in SVG, so this text comes back whole only if the file asks for them to
        // be kept.
        AddText(d, middle->group, {1, 0, 0, 1, 40, 50}, {Run(U"  two  spaces  ", "DejaVu Sans", 11, 0, 0, true, black)},
                host::kJustifyLeft);
        d.NewArt(ArtKind::Group, PaintOrder::InsideOnTop, middle->group);  // an empty group

        emu::Art* base = AddPath(d, back->group, {Corner(0, 0), Corner(595.28f, 841.89f)}, false);
        base->style.strokePaint = true;
        base->style.stroke.colour = Gray(1);
        base->style.stroke.width = 2;
        return document;
    }

    // The catalogue is declared ahead of the layout because the layout is built from it: members
    // are constructed in the order of their declaration and destroyed in reverse. Documents made
    // in the tests are local, so they are gone before either.
    emu::FontCatalogue fonts_;
    emu::TextLayout layout_{fonts_};
};

// ---------------------------------------------------------------------------------------------
// Round trip

TEST_F(SvgTest, RoundTripKeepsEverythingTheModelHolds) {
    // Two checks. The document read has to equal the one written, and writing it again has to give
    // the same text to the byte, which also catches differences in what ExpectSameDocument does
    // not compare.
    const auto original = Everything();
    const std::string first = emu::WriteSvg(*original);
    const auto read = Parse(first);
    ASSERT_NE(read, nullptr);
    ExpectSameDocument(*original, *read);
    EXPECT_EQ(emu::WriteSvg(*read), first);
}

// ---------------------------------------------------------------------------------------------
// Compound paths

// A closed square from (x, y) of side `side`: anticlockwise (y up), or clockwise.
std::vector<PathSegment> Square(float x, float y, float side, bool clockwise) {
    // The corners run anticlockwise with y up. Reversing all but the first turns the direction
    // round and keeps the starting anchor: for (40, 40) and side 40 the order becomes (40,40),
    // (40,80), (80,80), (80,40).
    std::vector<PathSegment> square{Corner(x, y), Corner(x + side, y), Corner(x + side, y + side), Corner(x, y + side)};
    if (clockwise) std::reverse(square.begin() + 1, square.end());
    return square;
}

// The search goes on one character after each match, so matches that overlap would be counted too;
// for the markup counted here that makes no difference.
std::size_t Count(const std::string& text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Saves a ring of two squares and an open third child, then checks the text itself, the document
// read back, and that a second save gives the same text.
TEST_F(SvgTest, ACompoundPathIsSavedAsOnePathElementAndOpensAsTheSameCompound) {
    struct Case {
        const char* name;
        bool evenOdd;
        bool holeClockwise;
    };
    // Both cases draw a hole, by different rules. In the first the squares turn the same way, so
    // it takes the even-odd rule to leave the inside empty. In the second they turn opposite ways,
    // and the non-zero count inside is 1 - 1 = 0.
    const Case cases[] = {{"even-odd ring", true, false}, {"non-zero ring, its hole wound the other way", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emu::Document d(layout_, host::kDocumentRgb, 200, 200);
        emu::Art* ring = d.NewArt(ArtKind::CompoundPath, PaintOrder::InsideOnTop, d.Layers()[0]->group);
        ring->name = "ring";
        ring->named = true;
        ring->tags = {{"kind", "donut"}};
        ring->fileId = "ring1";
        host::PathStyle style;
        style.fillPaint = true;
        style.fill.colour = Rgb(1, 0, 0);
        style.strokePaint = true;
        style.stroke.colour = Gray(1);
        style.stroke.width = 2;
        style.evenOdd = c.evenOdd;
        // The style is put on the compound before it has any children; AddPath sets none on them.
        d.SetStyle(*ring, style);
        AddPath(d, ring, Square(10, 10, 100, false), true);
        AddPath(d, ring, Square(40, 40, 40, c.holeClockwise), true);
        // A smooth anchor the reader would not guess, and coordinates no short decimal flips back.
        emu::Art* odd =
            AddPath(d, ring, {Corner(150.1f, 1e-7f), Corner(190, 20), {{170, 60}, {165, 60}, {175, 60}, true}}, false);
        // The controls lie on the point, so its shape says corner while its flag says smooth. The
        // reader can learn this only from data-corners, where the child reads 101.
        odd->segments[1].corner = false;

        const std::string svg = emu::WriteSvg(d);
        EXPECT_EQ(Count(svg, "<path"), 1u) << svg;
        // The rule is expected once in the whole file for the even-odd ring, on the compound's
        // element, and not at all for the non-zero one.
        EXPECT_EQ(Count(svg, "fill-rule=\"evenodd\""), c.evenOdd ? 1u : 0u);
        EXPECT_THAT(svg, HasSubstr("<path id=\"ring1\" data-name=\"ring\""));
        EXPECT_THAT(svg, HasSubstr("data-corners=\"1111 1111 101\""));  // a word a child, bottom first
        EXPECT_THAT(svg, HasSubstr(" z;150.1 1e-07 "));                 // each child's exact anchors, closed or not
        const auto read = Parse(svg);
        ASSERT_NE(read, nullptr);
        ExpectSameDocument(d, *read);
        const emu::Art& back = Top(*read);
        ASSERT_EQ(back.kind, ArtKind::CompoundPath);
        // The id is checked apart because ExpectSameArt does not compare fileId.
        EXPECT_EQ(back.fileId, "ring1");
        for (const emu::Art* child : Children(back)) EXPECT_EQ(child->style.evenOdd, c.evenOdd);
        EXPECT_EQ(emu::WriteSvg(*read), svg);
    }
}

TEST_F(SvgTest, CompoundPathsOfNoneOneOrDegenerateChildrenComeBackAsThey) {
    using Subpaths = std::vector<std::vector<PathSegment>>;
    // A case is a list of subpaths, each a list of anchors. "No child" is an empty list, while "an
    // empty child" is a list with one subpath that has no anchors, and the two must not be
    // confused on reading.
    struct Case {
        const char* name;
        Subpaths children;
    };
    const Case cases[] = {
        {"no child", {}},
        {"one child", {Square(0, 0, 10, false)}},
        {"a child of one anchor beside a square", {{Corner(5, 5)}, Square(0, 0, 10, false)}},
        {"an empty child", {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emu::Document d(layout_, host::kDocumentRgb, 100, 100);
        emu::Art* compound = d.NewArt(ArtKind::CompoundPath, PaintOrder::InsideOnTop, d.Layers()[0]->group);
        // Children with fewer than two anchors stay open and the squares are closed.
        for (const auto& child : c.children) AddPath(d, compound, child, child.size() > 1);
        const std::string svg = emu::WriteSvg(d);
        EXPECT_EQ(Count(svg, "<path"), 1u) << svg;
        const auto read = Parse(svg);
        ASSERT_NE(read, nullptr);
        // The compound has to come back as a compound even with one child or none, although one
        // subpath in SVG from elsewhere is read as a plain path.
        ExpectSameDocument(d, *read);
        EXPECT_EQ(emu::WriteSvg(*read), svg);
    }
}

TEST_F(SvgTest, AnElementOfSeveralSubpathsIsReadAsOneCompoundPath) {
    const auto document = Points(
        "<path id='ring' data-name='Ring' fill='red' fill-rule='evenodd' clip-rule='nonzero' "
        "d='M10 10 H90 V90 H10 Z M30 30 H70 V70 H30 Z'/>"
        "<g fill-rule='evenodd'><path d='M0 0 L5 5 M8 8'/></g>"  // a lone move draws nothing: one path
        "<path d='M0 0 L10 0 L10 10 Z M2 2 L8 2 L8 8 Z' stroke='blue'/>");
    ASSERT_NE(document, nullptr);
    // Top first, so the list runs against the file: art[0] is the last path, art[1] the group and
    // art[2] the ring.
    const auto art = Children(*document->Layers()[0]->group);
    ASSERT_EQ(art.size(), 3u);

    const emu::Art& nonZero = *art[0];
    ASSERT_EQ(nonZero.kind, ArtKind::CompoundPath);
    // The last path stands outside the group and sets no rule of its own, so it gets the non-zero
    // default; the group's even-odd must not leak to its sibling.
    EXPECT_FALSE(nonZero.style.evenOdd);
    EXPECT_TRUE(nonZero.style.strokePaint);
    ASSERT_EQ(Children(nonZero).size(), 2u);

    ASSERT_EQ(art[1]->kind, ArtKind::Group);
    ASSERT_EQ(Children(*art[1]).size(), 1u);
    EXPECT_EQ(Children(*art[1])[0]->kind, ArtKind::Path);
    EXPECT_TRUE(Children(*art[1])[0]->style.evenOdd);

    const emu::Art& ring = *art[2];
    ASSERT_EQ(ring.kind, ArtKind::CompoundPath);
    EXPECT_EQ(ring.fileId, "ring");
    EXPECT_EQ(ring.name, "Ring");
    // The ring gives fill-rule and clip-rule opposite values, and the fill rule is the one that
    // decides evenOdd.
    EXPECT_TRUE(ring.style.evenOdd);
    EXPECT_TRUE(ring.style.fillPaint);
    const auto subpaths = Children(ring);
    ASSERT_EQ(subpaths.size(), 2u);
    // The file's first subpath is the bottom child; each child is a plain path in the compound's style.
    const emu::Art& outer = *subpaths[1];
    const emu::Art& inner = *subpaths[0];
    ASSERT_EQ(outer.segments.size(), 4u);
    EXPECT_EQ(outer.segments[0].p.x, 10);
    // The page is 100 points high, so the file's y of 10 becomes 90; the inner square's 30 becomes
    // 70 in the same way.
    EXPECT_EQ(outer.segments[0].p.y, 90);
    ASSERT_EQ(inner.segments.size(), 4u);
    EXPECT_EQ(inner.segments[0].p.x, 30);
    EXPECT_EQ(inner.segments[0].p.y, 70);
    for (const emu::Art* child : subpaths) {
        EXPECT_EQ(child->kind, ArtKind::Path);
        EXPECT_TRUE(child->closed);
        // The name from the file goes to the compound alone; its children stay unnamed.
        EXPECT_FALSE(child->named);
        EXPECT_TRUE(child->style.evenOdd);
        ExpectSameColour(child->style.fill.colour, ring.style.fill.colour, "child fill");
    }
}

// Checks the text of the file and not what comes back from it, so a change of format that the
// reader would follow just as well still fails here, where other programs would notice.
TEST_F(SvgTest, SavedFileShowsTheDocumentToOtherPrograms) {
    const std::string svg = emu::WriteSvg(*Everything());
    // Layers as groups other editors know; hidden layers hidden.
    EXPECT_THAT(svg, HasSubstr("inkscape:groupmode=\"layer\" inkscape:label=\"Labels\""));
    // The layer "Back" is both hidden and locked: the first is said in plain SVG, the second in a
    // data- attribute.
    EXPECT_THAT(svg, HasSubstr("display=\"none\" data-layer-locked=\"true\""));
    EXPECT_THAT(svg, HasSubstr("width=\"595.28pt\" height=\"841.89pt\" viewBox=\"0 0 595.28 841.89\""));
    // Absolute path data flipped to y down; displayable colours beside the exact ones.
    EXPECT_THAT(svg, HasSubstr("d=\"M10 831.89 C20 831.89"));
    // Worked colours: gray 0.25 shows as 0.75 × 255 = 191, which is bf. For the stroke, red is (1
    // - 0.1) × (1 - 0.4) × 255 = 138, or 8a; green and blue follow as 122 and 107. The exact
    // values stand beside them, since such rounding cannot be undone.
    EXPECT_THAT(svg, HasSubstr("fill=\"#bfbfbf\" data-fill=\"gray 0.25\" fill-rule=\"evenodd\" stroke=\"#8a7a6b\" "
                               "data-stroke=\"cmyk 0.1 0.2 0.3 0.4\""));
    EXPECT_THAT(svg, HasSubstr("stroke-dasharray=\"1,2,3.5\" stroke-dashoffset=\"0.5\""));
    // Texts with their font, size, anchor and shift.
    EXPECT_THAT(svg, HasSubstr("text-anchor=\"middle\""));
    // The face is written twice: split into family and weight for programs that choose fonts that
    // way, and by its full name in data-font for this reader.
    EXPECT_THAT(
        svg,
        HasSubstr(
            "<tspan font-family=\"DejaVu Sans\" font-weight=\"bold\" data-font=\"DejaVu Sans Bold\" font-size=\"12\""));
    EXPECT_THAT(svg, HasSubstr("font-family=\"DejaVu Serif\" font-style=\"italic\""));
    // This run is not painted, so it shows no fill, although it has a colour in the document.
    EXPECT_THAT(svg, HasSubstr("baseline-shift=\"3.5\" fill=\"none\""));
    EXPECT_THAT(svg, HasSubstr("font-stretch=\"semi-condensed\""));
    // The baseline at 50 becomes 841.89 - 50 = 791.89, and xml:space keeps the doubled spaces that
    // the next check looks for.
    EXPECT_THAT(svg, HasSubstr("x=\"40\" y=\"791.89\" xml:space=\"preserve\""));
    EXPECT_THAT(svg, HasSubstr(">  two  spaces  </text>"));
    // What only the host keeps, in data- attributes.
    EXPECT_THAT(svg, HasSubstr("data-tags='{\"\":\"\xC3\xA9\xF0\x9F\x98\x80\",\"control\":\"\\u0001\x7f\",\"json\":"));
    EXPECT_THAT(svg, HasSubstr("data-name=\"\" data-tags="));
    // One digit for an anchor, 0 for smooth: this is the straight path of two anchors whose first
    // is marked smooth, which its shape alone would not tell.
    EXPECT_THAT(svg, HasSubstr("data-corners=\"01\""));
    // The stroke that is not painted. Its join was not set in Everything and does not appear in
    // the list.
    EXPECT_THAT(
        svg,
        HasSubstr("data-stroke=\"rgb 0 0.5 0\" data-stroke-style=\"width:0.7;cap:1;miter:4;dash:4;dash-offset:0.25\""));
}

// Saves, saves over the result, and then tries saves that must fail, checking after each stage
// what the folder holds. The later counts depend on the files made before, so the order matters.
TEST_F(SvgTest, SaveReplacesTheFileWholeAndRefusesWhatCannotBeReadBack) {
    const zidede::testing::TempFolder temp("svg");
    const fs::path& folder = temp.path();
    const fs::path file = folder / "drawing.svg";
    const auto document = Everything();
    emu::SvgError error;
    ASSERT_TRUE(emu::SaveSvg(*document, file, &error)) << error.message;
    auto opened = emu::OpenSvg(file, layout_, &error);
    ASSERT_NE(opened, nullptr) << error.message;
    ExpectSameDocument(*document, *opened);

    // Saving over it leaves one whole file and nothing beside it.
    emu::Document small(layout_, host::kDocumentRgb, 100, 100);
    ASSERT_TRUE(emu::SaveSvg(small, file, &error)) << error.message;
    EXPECT_EQ(zidede::testing::ReadBytes(file), emu::WriteSvg(small));
    // One entry in the folder means that the save left no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // Art nested deeper than a file may hold is refused, and the old file stays as it was.
    emu::Document deep(layout_, host::kDocumentRgb, 100, 100);
    emu::Art* group = deep.Layers().front()->group;
    // Nests kSvgMaxDepth groups inside the layer's own group, which in turn is inside the root
    // element, so the elements of the file would go past the limit.
    for (int i = 0; i < emu::kSvgMaxDepth; ++i) group = deep.NewArt(ArtKind::Group, PaintOrder::InsideOnTop, group);
    EXPECT_FALSE(emu::SaveSvg(deep, file, &error));
    EXPECT_THAT(error.message, HasSubstr("nested deeper"));
    // The file still holds the small document byte for byte, so the refusal came before anything
    // was written over it.
    EXPECT_EQ(zidede::testing::ReadBytes(file), emu::WriteSvg(small));

    // A folder in the way, or a folder that does not exist.
    fs::create_directories(folder / "taken.svg" / "inside");
    EXPECT_FALSE(emu::SaveSvg(small, folder / "taken.svg", &error));
    EXPECT_THAT(error.message, HasSubstr("cannot write"));
    // The folder in the way has another inside it, and both have to survive the refused save.
    EXPECT_TRUE(fs::is_directory(folder / "taken.svg" / "inside"));
    EXPECT_FALSE(emu::SaveSvg(small, folder / "missing" / "drawing.svg", &error));
    EXPECT_THAT(error.message, HasSubstr("cannot write in"));
    // The two entries are drawing.svg and taken.svg: the failed saves added nothing.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(SvgTest, ExactValuesGiveWayWhenAnotherEditorChangedWhatShows) {
    // The exact colour and anchors stand beside what shows; once the shown values are edited
    // elsewhere, the edit wins.
    auto document = std::make_unique<emu::Document>(layout_, host::kDocumentCmyk, 100, 100);
    // The first anchor's in control is at (5, 10), away from its point. It does not show in the
    // path data of an open path, so it stands in data-d alone, which makes it a good witness of
    // which of the two was read.
    emu::Art* path = AddPath(*document, document->Layers().front()->group,
                             {{{10, 10}, {5, 10}, {10, 10}, true}, Corner(20, 20)}, false);
    path->style.fillPaint = true;
    path->style.fill.colour = Cmyk(0, 1, 0, 0);
    std::string svg = emu::WriteSvg(*document);
    ASSERT_THAT(svg, HasSubstr("fill=\"#ff00ff\" data-fill=\"cmyk 0 1 0 0\""));
    ASSERT_THAT(svg, HasSubstr("d=\"M10 90 L20 80\""));
    ASSERT_THAT(svg, HasSubstr("data-d=\"10 10 5 10 10 10 20 20 20 20 20 20\""));
    // Stands in for an edit elsewhere: the shown colour and path change while data-fill and data-d
    // stay as they were, so each pair now disagrees. The lengths 7 and 13 are those of the texts
    // searched for.
    svg.replace(svg.find("#ff00ff"), 7, "#00ff00");
    svg.replace(svg.find("M10 90 L20 80"), 13, "M10 90 L30 80");
    const auto edited = Parse(svg);
    ASSERT_NE(edited, nullptr);
    const emu::Art& read = Top(*edited);
    // The edited colour comes back as RGB, though the document's colour model is CMYK: with the
    // exact value set aside, the hexadecimal colour is what remains.
    ExpectSameColour(read.style.fill.colour, Rgb(0, 1, 0), "edited fill");
    ASSERT_EQ(read.segments.size(), 2u);
    EXPECT_EQ(read.segments[0].in.x, 10);  // the exact control is gone with the edit
    EXPECT_EQ(read.segments[1].p.x, 30);
}

// ---------------------------------------------------------------------------------------------
// SVG from other programs

TEST_F(SvgTest, ReadsAnEditorExportWithLayersUnitsAndTransforms) {
    const auto document = Open("editor-layers.svg");
    ASSERT_NE(document, nullptr);
    // The height of the page in points. Expected positions below are written as h minus a distance
    // from the top, because the file measures down and the document up.
    const double h = 50 * kMm;
    EXPECT_NEAR(document->width, 100 * kMm, 1e-3);
    EXPECT_NEAR(document->height, h, 1e-3);
    ASSERT_EQ(document->Layers().size(), 3u);
    // Layers are listed from the top as well, so the first in the list is the one drawn last.
    const emu::Layer& notes = *document->Layers()[0];
    const emu::Layer& shapes = *document->Layers()[1];
    const emu::Layer& background = *document->Layers()[2];
    EXPECT_EQ(notes.title, "Notes");
    EXPECT_FALSE(notes.visible);
    EXPECT_EQ(shapes.title, "Shapes");
    EXPECT_TRUE(shapes.visible && shapes.editable);
    EXPECT_EQ(background.title, "Background");
    EXPECT_FALSE(background.editable);
    // The lock of an editor's layer goes to the layer, as not editable, and must not also mark the
    // layer's group as locked.
    EXPECT_FALSE(background.group->locked);

    // The page-filling rectangle: its top left corner is the page's. Below it, the editor's
    // elements before the first layer are kept as opaque art, in file order from the bottom.
    const auto backs = DrawnChildren(*background.group);
    // Two views of one list: the children that draw, and all of them. The indices of the kept
    // elements below count in the second, where the rectangle is at 0.
    const auto kept = Children(*background.group);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(emu::ElementName(*kept[1]->kept), "defs");
    EXPECT_EQ(emu::ElementName(*kept[2]->kept), "metadata");
    EXPECT_EQ(emu::ElementName(*kept[3]->kept), "sodipodi:namedview");
    ASSERT_EQ(backs.size(), 1u);
    ASSERT_EQ(backs[0]->segments.size(), 4u);
    EXPECT_TRUE(backs[0]->closed);
    EXPECT_EQ(backs[0]->segments[0].p.x, 0);
    EXPECT_EQ(backs[0]->segments[0].p.y, document->height);
    EXPECT_EQ(backs[0]->segments[2].p.y, 0);
    ExpectSameColour(backs[0]->style.fill.colour, Rgb(0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f), "background");
    EXPECT_FALSE(backs[0]->style.strokePaint);

    // Top first: the rounded rectangle, the scaled path, the turned group.
    const auto art = Children(*shapes.group);
    ASSERT_EQ(art.size(), 3u);
    // Two anchors for each rounded corner, one at either end of its curve.
    EXPECT_EQ(art[0]->segments.size(), 8u);
    EXPECT_TRUE(art[0]->closed);
    ExpectSameColour(art[0]->style.fill.colour, Rgb(1, 0xcc / 255.f, 0), "rounded rectangle");
    ASSERT_EQ(art[1]->segments.size(), 3u);
    EXPECT_FALSE(art[1]->closed);
    EXPECT_NEAR(art[1]->segments[0].p.x, 50 * kMm, 1e-3);
    EXPECT_NEAR(art[1]->segments[0].p.y, h - 5 * kMm, 1e-3);
    EXPECT_NEAR(art[1]->segments[2].p.y, h - 15 * kMm, 1e-3);
    EXPECT_NEAR(art[1]->style.stroke.width, 2 * kMm, 1e-4);
    ASSERT_EQ(art[2]->kind, ArtKind::Group);
    EXPECT_EQ(art[2]->name, "Pair");

    const auto pair = Children(*art[2]);
    ASSERT_EQ(pair.size(), 2u);
    const emu::Art& ellipse = *pair[0];
    ASSERT_EQ(ellipse.segments.size(), 4u);
    EXPECT_TRUE(ellipse.style.fillPaint);  // a black-to-white gradient, its first stop standing in
    ASSERT_TRUE(ellipse.paint && ellipse.paint->fill);
    EXPECT_EQ(ellipse.paint->fill->stops.size(), 2u);
    EXPECT_EQ(ellipse.paint->fill->stops.back().rgb, 0xFFFFFFu);
    EXPECT_NEAR(ellipse.segments[0].p.x, 15 * kMm, 1e-3);
    EXPECT_NEAR(ellipse.segments[0].p.y, h - 14 * kMm, 1e-3);
    const emu::Art& triangle = *pair[1];
    ASSERT_EQ(triangle.segments.size(), 3u);
    EXPECT_TRUE(triangle.closed);
    EXPECT_NEAR(triangle.segments[1].p.x, 20 * kMm, 1e-3);
    EXPECT_NEAR(triangle.segments[1].p.y, h - 15 * kMm, 1e-3);
    EXPECT_FALSE(triangle.style.fillPaint);
    EXPECT_TRUE(triangle.style.strokePaint);
    EXPECT_NEAR(triangle.style.stroke.width, 0.5 * kMm, 1e-4);
    EXPECT_EQ(triangle.style.stroke.cap, host::kRoundCap);  // from the style sheet
    EXPECT_EQ(triangle.style.stroke.join, host::kRoundJoin);
    ASSERT_EQ(triangle.style.stroke.dash.count, 2);
    EXPECT_NEAR(triangle.style.stroke.dash.lengths[0], kMm, 1e-4);
    EXPECT_NEAR(triangle.style.stroke.dash.lengths[1], 0.5 * kMm, 1e-4);

    // A text of two lines: two texts in a group.
    const auto lines = Children(*Children(*notes.group).at(0));
    // The lines come top first, so the second line of the text is at 0 and the first at 1.
    ASSERT_EQ(lines.size(), 2u);
    const emu::TextFrame& first = *lines[1]->text;
    ASSERT_EQ(first.runs.size(), 1u);
    EXPECT_EQ(emu::EncodeUtf8(first.runs[0].chars), "First line");
    EXPECT_STREQ(FaceName(first.runs[0].style.font), "DejaVu Sans Bold");
    EXPECT_NEAR(first.runs[0].style.size, 12, 1e-3);
    EXPECT_NEAR(first.matrix.tx, 50 * kMm, 1e-3);
    EXPECT_NEAR(first.matrix.ty, h - 40 * kMm, 1e-3);
    // The page's scale from the file's units to points has gone into the font size, 12 points, so
    // the matrix is left without any scale.
    EXPECT_EQ(first.matrix.a, 1);
    EXPECT_EQ(emu::EncodeUtf8(lines[0]->text->runs[0].chars), "Second");
}

// The drawing is in CSS pixels, 96 to the inch, so lengths here are three quarters of the file's:
// 400 pixels make a width of 300 points, and the height of 225 stands for 300 pixels.
TEST_F(SvgTest, ReadsABrowserDrawingWithStyleAttributesAndInheritance) {
    const auto document = Open("browser-drawing.svg");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->width, 300);  // 400 px
    EXPECT_EQ(document->height, 225);
    ASSERT_EQ(document->Layers().size(), 1u);
    const auto art = Children(*document->Layers()[0]->group);
    ASSERT_EQ(art.size(), 4u);

    const emu::TextFrame& text = *art[0]->text;
    EXPECT_EQ(text.paragraph.justification, host::kJustifyRight);
    EXPECT_EQ(text.matrix.tx, 292.5f);
    EXPECT_EQ(text.matrix.ty, 15);
    ASSERT_EQ(text.runs.size(), 2u);
    EXPECT_EQ(emu::EncodeUtf8(text.runs[0].chars), "Score: ");
    EXPECT_STREQ(FaceName(text.runs[0].style.font), "DejaVu Sans");  // no family installed
    EXPECT_EQ(text.runs[0].style.size, 12);
    ExpectSameColour(text.runs[0].fill, Rgb(0, 100 / 255.f, 0), "darkgreen");
    EXPECT_EQ(emu::EncodeUtf8(text.runs[1].chars), "42");
    EXPECT_STREQ(FaceName(text.runs[1].style.font), "DejaVu Sans Bold");
    // A short hexadecimal colour doubles its digits: C becomes CC, which is 204 of 255, or 0.8.
    ExpectSameColour(text.runs[1].fill, Rgb(0.8f, 0, 0), "#C00");

    const emu::Art& line = *art[1];
    ASSERT_EQ(line.style.stroke.dash.count, 2);
    // 5 pixels at 0.75 points each; the width of 0.75 below is one pixel.
    EXPECT_EQ(line.style.stroke.dash.lengths[0], 3.75f);
    EXPECT_EQ(line.style.stroke.width, 0.75f);
    const emu::Art& polyline = *art[2];
    EXPECT_EQ(polyline.segments.size(), 3u);
    EXPECT_FALSE(polyline.style.fillPaint);
    ExpectSameColour(polyline.style.stroke.colour, Rgb(0xaa / 255.f, 0xbb / 255.f, 0xcc / 255.f), "#abc");
    EXPECT_EQ(polyline.style.stroke.width, 1.5f);

    // The group's style reaches its children; the hidden circle and rectangle are kept as they were,
    // drawing nothing.
    const auto group = DrawnChildren(*art[3]);
    ASSERT_EQ(group.size(), 3u);
    // Five children, of which three draw: the two hidden shapes keep their places in the group.
    EXPECT_EQ(Children(*art[3]).size(), 5u);
    // The triangle lies in a group of its own, hence the further step down.
    const emu::Art& triangle = *Children(*group[0]).at(0);
    ExpectSameColour(triangle.style.fill.colour, Rgb(128 / 255.f, 0, 128 / 255.f), "currentColor");
    EXPECT_FALSE(triangle.style.strokePaint);
    const emu::Art& curve = *group[1];
    ExpectSameColour(curve.style.fill.colour, Rgb(0, 1, 0), "#0f0");
    ASSERT_EQ(curve.segments.size(), 3u);
    EXPECT_FALSE(curve.segments[1].corner);  // the smooth join of c and s
    EXPECT_EQ(curve.segments[1].out.y, 225 - 37.5f);
    const emu::Art& box = *group[2];
    ASSERT_EQ(box.segments.size(), 4u);
    EXPECT_TRUE(box.closed);
    EXPECT_EQ(box.segments[0].p.x, 15);
    // 225 - 15 = 210: the box starts 15 points, or 20 pixels, below the top of the page.
    EXPECT_EQ(box.segments[0].p.y, 210);
    EXPECT_EQ(box.segments[2].p.y, 180);
    ExpectSameColour(box.style.fill.colour, Rgb(1, 128 / 255.f, 0), "rgb()");
    ExpectSameColour(box.style.stroke.colour, Rgb(0, 0, 128 / 255.f), "navy");
    EXPECT_EQ(box.style.stroke.width, 3);
}

// Anchors (p, in, out) in SVG user units of a 100-point page.
struct Expected {
    double x, y, inX, inY, outX, outY;
};

// The expected values have y down as in the file, and the flip 100 - y is made here, for the
// anchor and for its two controls. It therefore fits pages 100 points high and no others.
void ExpectAnchors(const emu::Art& path, const std::vector<Expected>& expected, const std::string& where) {
    ASSERT_EQ(path.segments.size(), expected.size()) << where;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PathSegment& s = path.segments[i];
        const Expected& e = expected[i];
        const std::string at = where + " anchor " + std::to_string(i);
        EXPECT_NEAR(s.p.x, e.x, 1e-4) << at;
        EXPECT_NEAR(s.p.y, 100 - e.y, 1e-4) << at;
        EXPECT_NEAR(s.in.x, e.inX, 1e-4) << at;
        EXPECT_NEAR(s.in.y, 100 - e.inY, 1e-4) << at;
        EXPECT_NEAR(s.out.x, e.outX, 1e-4) << at;
        EXPECT_NEAR(s.out.y, 100 - e.outY, 1e-4) << at;
    }
}

TEST_F(SvgTest, ReadsEveryPathCommand) {
    const auto document = Open("path-commands.svg");
    ASSERT_NE(document, nullptr);
    const auto art = Children(*document->Layers()[0]->group);
    ASSERT_EQ(art.size(), 5u);
    // An anchor between straight lines, with both controls on the point.
    const auto straight = [](double x, double y) { return Expected{x, y, x, y, x, y}; };

    // The fixture's paths are met from the last to the first, so art[4] is the first path of the
    // file and art[0] the last.
    ExpectAnchors(*art[4],
                  {straight(10, 10), straight(20, 10), straight(20, 20), straight(10, 20), straight(5, 20),
                   straight(5, 15), straight(5, 10)},
                  "lines");
    EXPECT_TRUE(art[4]->closed);

    ExpectAnchors(*art[3],
                  {{0, 0, 0, 0, 10, 0},
                   {20, 20, 20, 10, 20, 30},
                   {0, 40, 10, 40, -10, 40},
                   {-20, 20, -20, 30, -20, 10},
                   {0, 0, -10, 0, 0, 0}},
                  "cubics");
    EXPECT_FALSE(art[3]->closed);
    // The controls of this anchor, at 10 and -10 on either side of x = 0, lie on one line through
    // it, which makes it smooth. The last anchor ends an open path and stays a corner.
    EXPECT_FALSE(art[3]->segments[2].corner);
    EXPECT_TRUE(art[3]->segments[4].corner);

    // A quadratic curve becomes a cubic one by putting each control two thirds of the way from its
    // end to the single control point. From (0, 50) towards (10, 40) that gives (6.67, 43.33), and
    // from the other end (20, 50) it gives (13.33, 43.33).
    const double t = 2.0 / 3;
    ExpectAnchors(*art[2],
                  {{0, 50, 0, 50, 10 * t, 50 - 10 * t},
                   {20, 50, 20 - 10 * t, 50 - 10 * t, 20 + 10 * t, 50 + 10 * t},
                   {40, 50, 40 - 10 * t, 50 + 10 * t, 40 + 10 * t, 50 - 10 * t},
                   {60, 50, 60 - 10 * t, 50 - 10 * t, 60 + 10 * t, 50 + 10 * t},
                   {80, 50, 80 - 10 * t, 50 + 10 * t, 80, 50}},
                  "quadratics");

    // The length of the controls that make a cubic curve follow a quarter of a circle, here for a
    // radius of 10: about 5.52. The half circle from (10, 80) to (30, 80) becomes two quarters,
    // which is where the anchor at (20, 70) comes from.
    const double k = 10 * 0.5522847498;
    ExpectAnchors(*art[1],
                  {{10, 80, 10, 80, 10, 80 - k},
                   {20, 70, 20 - k, 70, 20 + k, 70},
                   {30, 80, 30, 80 - k, 30, 80 + k},
                   {40, 90, 40 - k, 90, 40 + k, 90},
                   {50, 80, 50, 80 + k, 50, 80}},
                  "arcs");

    // Two subpaths make a compound path, so the anchors are in its children, and the subpath that
    // comes first in the file is at index 1.
    const auto compact = Children(*art[0]);
    ASSERT_EQ(compact.size(), 2u);
    ExpectAnchors(*compact[1], {straight(0.5, 0.5), straight(10.5, 0.4), straight(10, 0.9)}, "compact, first");
    EXPECT_TRUE(compact[1]->closed);
    ExpectAnchors(*compact[0], {straight(5.5, 5.5), straight(10.5, 10.5)}, "compact, after the close");
}

TEST_F(SvgTest, ReadsThePathGrammarsCornerCases) {
    struct Case {
        const char* d;
        std::vector<std::pair<double, double>> anchors;
    };
    // Anchors are in the file's units with y down. Pairs after the first one of a move are lines,
    // relative after m: "m1 2 3 4" ends at (1+3, 2+4) = (4, 6). A sign or a second decimal point
    // starts a new number. A radius of 1 across a distance of 10 grows to 5, so the half circle
    // passes through (5, -5).
    const Case cases[] = {
        {"M1,2 3,4", {{1, 2}, {3, 4}}},
        {"m1 2 3 4", {{1, 2}, {4, 6}}},
        {"M0 0 1-2", {{0, 0}, {1, -2}}},
        {"M0 0H5V-5h-1v1", {{0, 0}, {5, 0}, {5, -5}, {4, -5}, {4, -4}}},
        {"M0 0L1e2 1E+1", {{0, 0}, {100, 10}}},
        {"M0,0l.5.5.5.5", {{0, 0}, {0.5, 0.5}, {1, 1}}},
        {"  M 0 0\n\tL 1. 2.  ", {{0, 0}, {1, 2}}},
        {"M0 0L1 0A5 5 0 0 0 1 0", {{0, 0}, {1, 0}}},         // an arc to its own start draws nothing
        {"M0 0A0 5 0 0 0 10 0", {{0, 0}, {10, 0}}},           // no radius: a line
        {"M0 0A1 1 0 0 1 10 0", {{0, 0}, {5, -5}, {10, 0}}},  // radii grown to reach
        {"M0 0a5 5 0 0110 0", {{0, 0}, {5, -5}, {10, 0}}},    // flags without separators
        {"M0 0A5 5 90 1 0 10 0", {{0, 0}, {5, 5}, {10, 0}}},
    };
    for (const Case& c : cases) {
        const auto document = Points(std::string("<path d='") + c.d + "'/>");
        ASSERT_NE(document, nullptr) << c.d;
        const emu::Art& path = Top(*document);
        // The number of anchors is asserted before the loop, and it is a check in itself: an arc
        // to its own start must add no anchor, and a half circle just one between its ends.
        ASSERT_EQ(path.segments.size(), c.anchors.size()) << c.d;
        for (std::size_t i = 0; i < c.anchors.size(); ++i) {
            EXPECT_NEAR(path.segments[i].p.x, c.anchors[i].first, 1e-4) << c.d << " anchor " << i;
            EXPECT_NEAR(path.segments[i].p.y, 100 - c.anchors[i].second, 1e-4) << c.d << " anchor " << i;
        }
    }
}

TEST_F(SvgTest, ReadsShapes) {
    const auto document = Points(
        "<rect x='10' y='10' width='20' height='10' rx='20'/>"  // rounding held to half the sides
        "<rect x='0' y='0' width='0' height='10'/>"             // draws nothing
        "<circle cx='50' cy='50' r='10'/>"
        "<line x1='1' y1='2' x2='3' y2='4'/>"
        "<polygon points='0,0 10,0 10,10'/>");
    ASSERT_NE(document, nullptr);
    const auto art = Children(*document->Layers()[0]->group);
    // Five elements but four arts: the rectangle without width leaves nothing behind, not even
    // opaque art.
    ASSERT_EQ(art.size(), 4u);
    EXPECT_TRUE(art[0]->closed);
    EXPECT_EQ(art[0]->segments.size(), 3u);
    EXPECT_FALSE(art[1]->closed);
    EXPECT_EQ(art[1]->segments.size(), 2u);
    ASSERT_EQ(art[2]->segments.size(), 4u);
    // A circle starts at its rightmost point, (cx + r, cy), which is (60, 50) here, and its
    // anchors are smooth.
    EXPECT_EQ(art[2]->segments[0].p.x, 60);
    EXPECT_EQ(art[2]->segments[0].p.y, 50);
    EXPECT_FALSE(art[2]->segments[0].corner);
    // Ends of the sides meet where a side has no straight part left.
    ASSERT_EQ(art[3]->segments.size(), 4u);
    // The radius of 20 is held to 10 across and 5 down, half of each side. The outline starts at
    // 10 + 10 = 20 along the top, and the corner ends at (30, 15) in the file, which is y 85 in
    // the document. With no straight parts left, four anchors do instead of eight.
    EXPECT_EQ(art[3]->segments[0].p.x, 20);
    EXPECT_EQ(art[3]->segments[0].p.y, 90);
    EXPECT_EQ(art[3]->segments[1].p.x, 30);
    EXPECT_EQ(art[3]->segments[1].p.y, 85);
}

TEST_F(SvgTest, MapsUnitsAndTheViewBoxToPoints) {
    struct Case {
        const char* attributes;
        float width, height;
    };
    // A pixel is 0.75 points, so a height of 50 pixels is 37.5. A width of 100% takes the view
    // box's 200 pixels, or 150 points. With the width absent, 50 × 200 / 100 = 100 pixels make 75
    // points.
    const Case cases[] = {
        {"width='1in' height='2in'", 72, 144},
        {"width='25.4mm' height='2.54cm'", 72, 72},
        {"width='6pc' height='72pt'", 72, 72},
        {"width='96px' height='96'", 72, 72},
        {"width='100%' height='50' viewBox='0 0 200 100'", 150, 37.5f},  // a percentage takes the view box
        {"height='50' viewBox='0 0 200 100'", 75, 37.5f},                // a missing size its proportions
        {"", 225, 112.5f},                                               // 300 by 150 pixels
    };
    for (const Case& c : cases) {
        const auto document = Parse(std::string("<svg xmlns='http://www.w3.org/2000/svg' ") + c.attributes + "/>");
        ASSERT_NE(document, nullptr) << c.attributes;
        EXPECT_NEAR(document->width, c.width, 1e-4) << c.attributes;
        EXPECT_NEAR(document->height, c.height, 1e-4) << c.attributes;
    }
    // A view box scales, and keeps its proportions centred unless told otherwise.
    const auto scaled = Parse(
        "<svg xmlns='http://www.w3.org/2000/svg' width='200pt' height='100pt' viewBox='0 0 100 50'>"
        "<path d='M10 10 L20 20'/></svg>");
    ASSERT_NE(scaled, nullptr);
    // The view box of 100 by 50 fills 200 by 100 points, so the scale is 2: x is 20, and y is 100
    // - 20 = 80.
    EXPECT_EQ(Top(*scaled).segments[0].p.x, 20);
    EXPECT_EQ(Top(*scaled).segments[0].p.y, 80);
    const auto centred = Parse(
        "<svg xmlns='http://www.w3.org/2000/svg' width='200pt' height='100pt' viewBox='0 0 100 100'>"
        "<path d='M10 10 L20 20'/></svg>");
    ASSERT_NE(centred, nullptr);
    // The square view box fits the height at scale 1 and leaves 100 points of width over, half of
    // them on each side, so x is 50 + 10 = 60.
    EXPECT_EQ(Top(*centred).segments[0].p.x, 60);
    EXPECT_EQ(Top(*centred).segments[0].p.y, 90);
    const auto stretched = Parse(
        "<svg xmlns='http://www.w3.org/2000/svg' width='200pt' height='100pt' viewBox='0 0 100 100' "
        "preserveAspectRatio='none'><path d='M10 10 L20 20'/></svg>");
    ASSERT_NE(stretched, nullptr);
    // With "none" each axis has its own scale, 2 across and 1 down, so x is 20 and y is 100 - 10 =
    // 90.
    EXPECT_EQ(Top(*stretched).segments[0].p.x, 20);
    EXPECT_EQ(Top(*stretched).segments[0].p.y, 90);
}

TEST_F(SvgTest, PageSidesAreThoseAFloatHoldsFromTheLeastPositiveOne) {
    // Sides that come to no float on opening.
    struct Case {
        const char* attributes;
        const char* message;
    };
    // Both widths are above zero as doubles but below what a float can hold. The second has no
    // unit and goes through pixels, 1e-320 × 0.75; doubles that small have few digits left, hence
    // 7.49992e-321 in the message.
    const Case cases[] = {
        {"width='1e-50pt' height='10pt'",
         "page size out of range: 1e-50 by 10 points (each side from 1e-45 to 3.4028235e+38 points)"},
        {"viewBox='0 0 1e-320 10'",
         "page size out of range: 7.49992e-321 by 7.5 points (each side from 1e-45 to 3.4028235e+38 points)"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("<svg xmlns='http://www.w3.org/2000/svg' ") + c.attributes + "/>";
        emu::SvgError error;
        EXPECT_EQ(emu::ParseSvg(text, layout_, &error), nullptr) << c.attributes;
        EXPECT_EQ(error.message, c.message) << c.attributes;
        EXPECT_EQ(error.line, 1) << c.attributes;
    }

    // A page the reader would refuse is not saved.
    const zidede::testing::TempFolder temp("svg");
    // Being volatile, the value is narrowed to float at run time and not folded by the compiler.
    // It becomes 0, which is the width that the message below reports.
    volatile double underflows = 1e-50;  // a page width made elsewhere that no float holds
    const emu::Document flat(layout_, host::kDocumentRgb, static_cast<float>(underflows), 10);
    emu::SvgError error;
    EXPECT_FALSE(emu::SaveSvg(flat, temp / "flat.svg", &error));
    EXPECT_EQ(error.message, "page size out of range: 0 by 10 points (each side from 1e-45 to 3.4028235e+38 points)");
    // The refusal leaves no file at all at the path, not even an empty one.
    EXPECT_FALSE(fs::exists(temp / "flat.svg"));

    // The least side goes and comes back.
    const emu::Document least(layout_, host::kDocumentRgb, emu::kSvgMinPageSize, emu::kSvgMinPageSize);
    ASSERT_TRUE(emu::SaveSvg(least, temp / "least.svg", &error)) << error.message;
    EXPECT_THAT(zidede::testing::ReadBytes(temp / "least.svg"),
                HasSubstr("width=\"1e-45pt\" height=\"1e-45pt\" viewBox=\"0 0 1e-45 1e-45\""));
    const auto opened = emu::OpenSvg(temp / "least.svg", layout_, &error);
    ASSERT_NE(opened, nullptr) << error.message;
    // Exact equality: the short text 1e-45 has to be read as the least positive float again,
    // neither as zero nor as the next value up.
    EXPECT_EQ(opened->width, emu::kSvgMinPageSize);
    EXPECT_EQ(opened->height, emu::kSvgMinPageSize);
}

// Runs each element against one sheet, in order of strength: the presentation attribute is
// weakest, then rules by type, class and id, then the style attribute. A value that does not parse
// counts as absent, so the circle with "bogus" takes its group's colour.
TEST_F(SvgTest, StylesCascadeFromSheetsAttributesAndGroups) {
    struct Case {
        const char* element;
        host::Colour fill;
    };
    const Case cases[] = {
        {"<rect width='1' height='1'/>", Rgb(1, 0, 0)},                                    // type selector
        {"<rect class='a' width='1' height='1' fill='yellow'/>", Rgb(0, 128 / 255.f, 0)},  // a sheet beats an attribute
        {"<rect class='a b' id='b' width='1' height='1'/>", Rgb(0, 0, 1)},                 // an id beats a class
        {"<rect class='a' width='1' height='1' style='fill: black !important'/>", Rgb(0, 0, 0)},  // style beats a sheet
        {"<g fill='purple'><circle r='1' fill='inherit'/></g>", Rgb(128 / 255.f, 0, 128 / 255.f)},
        {"<g style='fill:#123'><circle r='1' fill='bogus'/></g>",
         Rgb(0x11 / 255.f, 0x22 / 255.f, 0x33 / 255.f)},  // ignored
        {"<circle r='1' fill='hsl(120, 100%, 50%)'/>", Rgb(0, 1, 0)},
        {"<circle r='1' fill='RGB(100%, 0%, 0%)'/>", Rgb(1, 0, 0)},
        {"<circle r='1' fill='url(#missing) #00f'/>", Rgb(0, 0, 1)},
    };
    for (const Case& c : cases) {
        // The rule for print and the one with the child combinator both say white for a rectangle
        // and come after the red one. If either were applied to the plain rectangle, the first
        // case would fail.
        const auto document =
            Points(std::string("<style>rect { fill: red } .a { fill: green } #b { fill: blue } "
                               "@media print { rect { fill: white } } g > rect { fill: white }</style>") +
                   c.element);
        ASSERT_NE(document, nullptr) << c.element;
        // Cases that wrap the shape in a group need a step down to the art that carries the style.
        const emu::Art* art = &Top(*document);
        while (art->kind == ArtKind::Group) art = art->top;
        EXPECT_TRUE(art->style.fillPaint) << c.element;
        ExpectSameColour(art->style.fill.colour, c.fill, c.element);
    }
}

TEST_F(SvgTest, ReadsTextRunsWithTheirSpacesAndFonts) {
    const auto document = Points(
        "<text x='10' y='20' font-family=\"'DejaVu Serif', serif\" font-size='10' font-style='italic' "
        "letter-spacing='1'>"
        "  Hello \n  <tspan font-weight='bold' baseline-shift='3'>big</tspan>  world </text>");
    // Line breaks and repeated spaces shrink to one space, and those at the two ends of the text
    // go. The space before the bold part stays with the first run and the one after it opens the
    // third.
    ASSERT_NE(document, nullptr);
    const emu::TextFrame& text = *Top(*document).text;
    EXPECT_EQ(text.matrix.tx, 10);
    EXPECT_EQ(text.matrix.ty, 80);
    // The part in bold type, raised by 3, needs a run of its own, which splits the text into
    // three.
    ASSERT_EQ(text.runs.size(), 3u);
    EXPECT_EQ(emu::EncodeUtf8(text.runs[0].chars), "Hello ");
    EXPECT_EQ(emu::EncodeUtf8(text.runs[1].chars), "big");
    EXPECT_EQ(emu::EncodeUtf8(text.runs[2].chars), " world");
    EXPECT_STREQ(FaceName(text.runs[0].style.font), "DejaVu Serif Italic");
    EXPECT_STREQ(FaceName(text.runs[1].style.font), "DejaVu Serif Bold Italic");
    EXPECT_EQ(text.runs[1].style.baselineShift, 3);
    EXPECT_EQ(text.runs[0].style.size, 10);
    EXPECT_NEAR(text.runs[0].style.tracking, 100, 1e-3);  // 1 point of 10 is 100 thousandths of an em
}

TEST_F(SvgTest, FindsTheFaceByNameElseByFamilyWeightAndStyle) {
    struct Case {
        const char* attributes;
        const char* face;
    };
    // Names match without regard to case or doubled spaces. An unknown family falls back to DejaVu
    // Sans but keeps the weight asked for. The exact name in data-font holds while its family
    // agrees with font-family, or when no family is given; otherwise font-family wins.
    const Case cases[] = {
        {"font-family='DejaVu Sans' font-weight='bold'", "DejaVu Sans Bold"},
        {"font-family='DejaVu Sans' font-weight='700' font-style='oblique'", "DejaVu Sans Bold Oblique"},
        {"font-family=\"'DejaVu Serif'\" font-style='italic'", "DejaVu Serif Italic"},
        {"font-family='DejaVu Sans' font-stretch='semi-condensed'", "DejaVu Sans Condensed"},
        {"font-family='dejavu  sans mono'", "DejaVu Sans Mono"},
        {"font-family='DejaVu Sans Light' font-weight='200'", "DejaVu Sans ExtraLight"},
        {"font-family='No Such Font, Another'", "DejaVu Sans"},
        {"font-family='No Such Font' font-weight='bold'", "DejaVu Sans Bold"},
        {"font-family='DejaVu Serif' data-font='DejaVu Serif Bold'", "DejaVu Serif Bold"},
        {"font-family='DejaVu Sans Mono' data-font='DejaVu Serif Bold'", "DejaVu Sans Mono"},  // changed elsewhere
        {"data-font='DejaVu Serif Bold'", "DejaVu Serif Bold"},
    };
    for (const Case& c : cases) {
        const auto document = Points(std::string("<text ") + c.attributes + ">A</text>");
        ASSERT_NE(document, nullptr) << c.attributes;
        EXPECT_STREQ(FaceName(Top(*document).text->runs.at(0).style.font), c.face) << c.attributes;
    }
}

// ---------------------------------------------------------------------------------------------
// Malformed and hostile files

TEST_F(SvgTest, MalformedFilesGiveOneClearLine) {
    struct Case {
        std::string text;
        const char* message;
        int line;
    };
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>\n";
    const Case cases[] = {
        {"", "the file is empty", 0},
        {"hello", "not well-formed XML: no document element found", 1},
        {"<html>\n<body/></html>", "not an SVG file: the root element is \"html\"", 1},
        {"\x1f\x8b\x08\x00", "compressed SVG (svgz) is not supported", 0},
        // NaN, infinities and coordinates past a float; other faults of attributes are warnings
        // (SvgToleranceTest).
        {svg + "<path d='M 0 0 L nan 0'/></svg>", "bad number \"nan\" in path data", 2},
        {svg + "<path d='M 0 0 L inf 0'/></svg>", "bad number \"inf\" in path data", 2},
        {svg + "<path d='M 0 0 L 10 10 -Infinity'/></svg>", "bad number \"-Infinity\" in path data", 2},
        {svg + "<path d='M 0 0 L 1e39 0'/></svg>", "coordinates out of range in <path>", 2},
        {svg + "<polygon points='0 0 10 1e400'/></svg>", "bad points list in <polygon>", 2},
        {svg + "<text y='NaN'>x</text></svg>", "bad number \"NaN\" in y", 2},
        {svg + "<rect x='inf' width='1' height='1'/></svg>", "bad number \"inf\" in x", 2},
        {svg + "<g transform='scale(1e999)'/></svg>", "bad transform \"scale(1e999)\"", 2},
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1e999 1'/>", "bad viewBox \"0 0 1e999 1\"", 1},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='1e39pt'/>", "bad width \"1e39pt\"", 1},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='NaNpt'/>", "bad width \"NaNpt\"", 1},
    };
    for (const Case& c : cases) {
        // A new error for each case, so neither the message nor the line can be left over from the
        // case before.
        emu::SvgError error;
        EXPECT_EQ(emu::ParseSvg(c.text, layout_, &error), nullptr) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        // The message must fit on one line, even where it quotes text from the file.
        EXPECT_EQ(error.message.find('\n'), std::string::npos);
    }
}

// The same contract as for the malformed texts, with files from the test data: the result is null,
// and the message and the line are compared exactly.
TEST_F(SvgTest, HostileFixturesAreRefused) {
    struct Case {
        const char* fixture;
        const char* message;
        int line;
    };
    const Case cases[] = {
        {"truncated.svg", "the file ends in the middle of its elements (truncated?)", 4},
        {"bad-number.svg", "bad number \"1e999x\" in path data", 3},
        {"deep-nesting.svg", "elements nested more than 200 deep", 202},
        {"billion-laughs.svg", "entities expand to more than 64 MiB", 14},
    };
    for (const Case& c : cases) {
        emu::SvgError error;
        EXPECT_EQ(emu::OpenSvg(fs::path(ZIDEDE_TEST_DATA) / "svg" / c.fixture, layout_, &error), nullptr) << c.fixture;
        EXPECT_EQ(error.message, c.message) << c.fixture;
        EXPECT_EQ(error.line, c.line) << c.fixture;
    }
}

TEST_F(SvgTest, HugeCountsAndFilesAreRefused) {
    // One path with more anchors than a path may hold.
    std::string d = "M0 0";
    // A step of the loop adds five characters, so six for each anchor is room enough, and the
    // string does not have to be moved while it grows.
    d.reserve(6 * (host::kMaxPathSegments + 2));
    // The move at the start gives the first anchor, so this many lines more make the path one
    // anchor longer than the limit.
    for (std::int32_t i = 0; i < host::kMaxPathSegments; ++i) d += " L1 1";
    emu::SvgError error;
    EXPECT_EQ(emu::ParseSvg("<svg xmlns='http://www.w3.org/2000/svg'><path d='" + d + "'/></svg>", layout_, &error),
              nullptr);
    EXPECT_EQ(error.message, "a path with more than 1048576 anchors");

    // Millions of tiny elements are refused before the XML is parsed.
    EXPECT_EQ(emu::ParseSvg("<svg xmlns='http://www.w3.org/2000/svg'>" + std::string(4'000'001, '<'), layout_, &error),
              nullptr);
    // The text is a run of bare "<" characters, which is not well-formed XML. That the message is
    // about the number of elements shows that they were counted before the parser saw the text.
    EXPECT_EQ(error.message, "more than 4000000 elements");

    // A file beyond the size limit is not read at all.
    const fs::path big = fs::path(::testing::TempDir()) / "svg-too-big.svg";
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the next line changes its size.
    std::ofstream(big) << "<svg xmlns='http://www.w3.org/2000/svg'/>";
    // Grows the file to one byte past the limit. The added part reads as zeros, and most file
    // systems store no data for it, so the test stays quick.
    fs::resize_file(big, emu::kSvgMaxFileSize + 1);
    EXPECT_EQ(emu::OpenSvg(big, layout_, &error), nullptr);
    EXPECT_EQ(error.message, "the file is larger than 64 MiB");
    fs::remove(big);

    EXPECT_EQ(emu::OpenSvg(fs::path(::testing::TempDir()) / "no-such-file.svg", layout_, &error), nullptr);
    // The words in brackets are the system's own for a file that does not exist.
    EXPECT_EQ(error.message, "cannot read it (No such file or directory)");
}

// The writer refuses a path the reader would refuse: one of more anchors than a path may hold,
// alone or a compound path's child. Paths at the limit, closed or open, are saved and open again.
TEST_F(SvgTest, APathOfMoreAnchorsThanAPathMayHoldIsNotSaved) {
    constexpr std::size_t kLimit = host::kMaxPathSegments;
    // Makes the given number of anchors, with x going to and fro between 0 and 1, so neighbours do
    // not coincide and the path has no segments without length.
    const auto anchors = [](std::size_t count) {
        std::vector<PathSegment> segments(count);
        for (std::size_t i = 0; i < count; ++i) segments[i] = Corner(static_cast<float>(i % 2), 1);
        return segments;
    };
    const zidede::testing::TempFolder temp("svg");
    const fs::path file = temp / "drawing.svg";
    emu::SvgError error;

    // At the limit: a closed path, and an open child of a compound path.
    emu::Document document(layout_, host::kDocumentRgb, 100, 100);
    emu::Art* layer = document.Layers().front()->group;
    // A closed path at the very limit: the segment that closes it must not be counted as one more
    // anchor, either in writing or in reading.
    AddPath(document, layer, anchors(kLimit), true);
    emu::Art* compound = document.NewArt(ArtKind::CompoundPath, PaintOrder::InsideOnTop, layer);
    AddPath(document, compound, {Corner(0, 0), Corner(5, 5)}, false);
    AddPath(document, compound, anchors(kLimit), false);
    ASSERT_TRUE(emu::SaveSvg(document, file, &error)) << error.message;
    const auto opened = emu::OpenSvg(file, layout_, &error);
    ASSERT_NE(opened, nullptr) << error.message;
    const emu::Art& top = *opened->Layers().front()->group->top;
    ASSERT_EQ(top.kind, ArtKind::CompoundPath);
    // The compound was added last, so it is the top of its layer; its own top is the long open
    // child, and the closed path lies below it.
    EXPECT_EQ(top.top->segments.size(), kLimit);
    EXPECT_EQ(top.below->segments.size(), kLimit);

    // One anchor more, alone or in a compound path: refused, the old file kept.
    const std::string saved = zidede::testing::ReadBytes(file);
    for (const bool inCompound : {false, true}) {
        SCOPED_TRACE(inCompound ? "a compound's child" : "a path");
        emu::Document over(layout_, host::kDocumentRgb, 100, 100);
        emu::Art* parent = over.Layers().front()->group;
        // The second round puts the long path beside a short sibling, so the limit has to be
        // checked for the child by itself.
        if (inCompound) {
            parent = over.NewArt(ArtKind::CompoundPath, PaintOrder::InsideOnTop, parent);
            AddPath(over, parent, {Corner(0, 0), Corner(5, 5)}, false);
        }
        AddPath(over, parent, anchors(kLimit + 1), false);
        EXPECT_FALSE(emu::SaveSvg(over, file, &error));
        // The same message as the reader gives for such a path, with the limit of 1048576 spelled
        // out.
        EXPECT_EQ(error.message, "a path with more than 1048576 anchors");
        EXPECT_EQ(zidede::testing::ReadBytes(file), saved);
    }
}

// Tries a pipe, a folder and a device, which must be refused by what they are, and then a link to
// a real drawing, which must open.
TEST_F(SvgTest, OpensOnlyRegularFilesAndNeverWaitsOnAFifo) {
    const zidede::testing::TempFolder temp("svg");
    const fs::path drawing = temp / "drawing.svg";
    zidede::testing::WriteBytes(drawing, "<svg xmlns='http://www.w3.org/2000/svg'/>");
    // Opening a pipe for reading usually waits until something opens it for writing, and nothing
    // does here. A reader that opened it in the plain way would hang the test instead of failing
    // it.
    ASSERT_EQ(::mkfifo((temp / "pipe.svg").c_str(), 0600), 0);
    fs::create_directory(temp / "folder.svg");
    fs::create_symlink(drawing, temp / "link.svg");
    emu::SvgError error;
    for (const fs::path& refused : {temp / "pipe.svg", temp / "folder.svg", fs::path("/dev/null")}) {
        error = {"", -1};
        EXPECT_EQ(emu::OpenSvg(refused, layout_, &error), nullptr) << refused;
        EXPECT_EQ(error.message, "not a regular file") << refused;
        EXPECT_EQ(error.line, 0) << refused;
    }
    // A symbolic link is judged by what it points to, here a regular file.
    EXPECT_NE(emu::OpenSvg(temp / "link.svg", layout_, &error), nullptr) << error.message;
}

}  // namespace
