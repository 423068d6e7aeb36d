// The whole redraw of a label, its SVG round trip and the JSON dump of its members.
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ConstructionTestSupport.h"
#include "cli/Dump.h"
#include "io/SvgReader.h"
#include "io/SvgWriter.h"
#include "label/Utilitaires.h"

namespace zidede::testing {
namespace {

// EtiquetteComplete gives the tests a drawn label, and the Expect helpers compare two art trees
// from the layer's group down to colours and text runs. The tests then look at the same label in
// three forms: the live art, a document read back from SVG, and the JSON dump.
class TracesTest : public Construction {
protected:
    // A label of two arrows, rectangle and free text, drawn whole.
    void EtiquetteComplete() {
        Commence(2);
        Fleche(0, {100, 200}, 30, 80);
        Fleche(1, {140, 150}, 60, 90);
        ASSERT_EQ(RetraceEtiquette(true), host::kNoErr);
    }

    // The components of the colour models not in use are compared as well, so a colour must come
    // back whole and not only in the model its kind names.
    static void ExpectColour(const host::Colour& vu, const host::Colour& attendu) {
        EXPECT_EQ(vu.kind, attendu.kind);
        EXPECT_NEAR(vu.gray, attendu.gray, kTol);
        EXPECT_NEAR(vu.cyan, attendu.cyan, kTol);
        EXPECT_NEAR(vu.magenta, attendu.magenta, kTol);
        EXPECT_NEAR(vu.yellow, attendu.yellow, kTol);
        EXPECT_NEAR(vu.black, attendu.black, kTol);
        EXPECT_NEAR(vu.red, attendu.red, kTol);
        EXPECT_NEAR(vu.green, attendu.green, kTol);
        EXPECT_NEAR(vu.blue, attendu.blue, kTol);
    }
    static void ExpectStyle(const host::PathStyle& vu, const host::PathStyle& attendu) {
        EXPECT_EQ(vu.fillPaint, attendu.fillPaint);
        // A colour counts only where the paint is on; behind an unpainted fill or stroke it may
        // differ. The stroke's width, cap, join, miter limit and dash count are compared in both
        // cases.
        if (attendu.fillPaint) ExpectColour(vu.fill.colour, attendu.fill.colour);
        EXPECT_EQ(vu.strokePaint, attendu.strokePaint);
        if (attendu.strokePaint) ExpectColour(vu.stroke.colour, attendu.stroke.colour);
        EXPECT_FLOAT_EQ(vu.stroke.width, attendu.stroke.width);
        EXPECT_EQ(vu.stroke.cap, attendu.stroke.cap);
        EXPECT_EQ(vu.stroke.join, attendu.stroke.join);
        EXPECT_FLOAT_EQ(vu.stroke.miterLimit, attendu.stroke.miterLimit);
        EXPECT_EQ(vu.stroke.dash.count, attendu.stroke.dash.count);
        EXPECT_EQ(vu.evenOdd, attendu.evenOdd);
    }
    // Two art trees alike: kind, name, tags, lock, geometry, style and text runs.
    static void ExpectMemeArt(const emu::Art& vu, const emu::Art& attendu, const std::string& chemin) {
        SCOPED_TRACE(chemin);
        // The kind has to match before anything else, since the expected art's kind decides which
        // fields are read from both.
        ASSERT_EQ(vu.kind, attendu.kind);
        EXPECT_EQ(vu.name, attendu.name);
        EXPECT_EQ(vu.named, attendu.named);
        EXPECT_EQ(vu.tags, attendu.tags);
        EXPECT_EQ(vu.locked, attendu.locked);
        if (attendu.kind == host::ArtKind::Path) {
            EXPECT_EQ(vu.closed, attendu.closed);
            // Equal sizes are required first because the loop indexes both lists with the same
            // number.
            ASSERT_EQ(vu.segments.size(), attendu.segments.size());
            for (std::size_t i = 0; i < vu.segments.size(); ++i) {
                SCOPED_TRACE("segment " + std::to_string(i));
                ExpectPoint(vu.segments[i].p, attendu.segments[i].p);
                ExpectPoint(vu.segments[i].in, attendu.segments[i].in);
                ExpectPoint(vu.segments[i].out, attendu.segments[i].out);
                EXPECT_EQ(vu.segments[i].corner, attendu.segments[i].corner);
            }
            ExpectStyle(vu.style, attendu.style);
        }
        if (attendu.kind == host::ArtKind::Text) {
            // Both frames must exist before they are dereferenced just below.
            ASSERT_TRUE(vu.text && attendu.text);
            const emu::TextFrame& a = *vu.text;
            const emu::TextFrame& b = *attendu.text;
            EXPECT_NEAR(a.matrix.tx, b.matrix.tx, kTol);
            EXPECT_NEAR(a.matrix.ty, b.matrix.ty, kTol);
            EXPECT_FLOAT_EQ(a.matrix.a, b.matrix.a);
            EXPECT_FLOAT_EQ(a.matrix.d, b.matrix.d);
            EXPECT_EQ(a.paragraph.justification, b.paragraph.justification);
            EXPECT_EQ(a.paragraph.autoLeading, b.paragraph.autoLeading);
            ASSERT_EQ(a.runs.size(), b.runs.size());
            for (std::size_t i = 0; i < a.runs.size(); ++i) {
                SCOPED_TRACE("run " + std::to_string(i));
                EXPECT_EQ(a.runs[i].chars, b.runs[i].chars);
                EXPECT_EQ(a.runs[i].style.font, b.runs[i].style.font);
                EXPECT_FLOAT_EQ(a.runs[i].style.size, b.runs[i].style.size);
                EXPECT_FLOAT_EQ(a.runs[i].style.tracking, b.runs[i].style.tracking);
                EXPECT_FLOAT_EQ(a.runs[i].style.baselineShift, b.runs[i].style.baselineShift);
                EXPECT_EQ(a.runs[i].fillPaint, b.runs[i].fillPaint);
                ExpectColour(a.runs[i].fill, b.runs[i].fill);
            }
        }
        // Children form a chain from the topmost one downwards. They are gathered into lists
        // first, so that the counts can be compared and the pairs matched by position; the
        // stacking order is therefore checked too.
        std::vector<const emu::Art*> enfantsVus, enfantsAttendus;
        for (const emu::Art* e = vu.top; e != nullptr; e = e->below) enfantsVus.push_back(e);
        for (const emu::Art* e = attendu.top; e != nullptr; e = e->below) enfantsAttendus.push_back(e);
        ASSERT_EQ(enfantsVus.size(), enfantsAttendus.size());
        for (std::size_t i = 0; i < enfantsVus.size(); ++i)
            ExpectMemeArt(*enfantsVus[i], *enfantsAttendus[i], chemin + "/" + std::to_string(i));
    }
    static const emu::Art* Trouve(const emu::Document& document, host::ArtHandle handle) {
        return document.FindArt(handle);
    }
};

TEST_F(TracesTest, RedrawSetsTheWidthsAndPaintsEveryMember) {
    EtiquetteComplete();
    // The label was drawn at the previous width, so finding 2.5 below proves that this redraw
    // renewed the styles.
    reglages.Epaisseur = 2.5f;
    // Only arrow 0 is redrawn, yet the label's frame has to take the new width along with the
    // pole.
    ASSERT_EQ(TraceFleche(0, etiquette.Clic[0], etiquette.AngleHampe[0], false), host::kNoErr);
    EXPECT_FLOAT_EQ(couleurs.StyleHampe.stroke.width, 2.5f);
    EXPECT_FLOAT_EQ(couleurs.StyleEtiquette.stroke.width, 2.5f);
    EXPECT_FLOAT_EQ(Style(etiquette.AHHampe[0]).stroke.width, 2.5f);
    EXPECT_FLOAT_EQ(Style(etiquette.AHEtiquette).stroke.width, 2.5f);
    EXPECT_TRUE(Style(etiquette.AHBout[0]).fillPaint) << "arrowhead 0 is solid";
    EXPECT_EQ(Segments(etiquette.AHEtiquette).size(), 4u) << "the rectangle is drawn";
    // The arrowhead runs along its pole: its notch is where the pole starts.
    ExpectPoint(Ancres(etiquette.AHBout[0])[3], Ancres(etiquette.AHHampe[0])[0]);
}

TEST_F(TracesTest, LabelSurvivesTheSvgRoundTrip) {
    EtiquetteComplete();
    // This refers to the document the host holds, so it is good only until SetDocument replaces
    // that document further down.
    const emu::Document& original = *host_->CurrentDocument();
    const auto fichier = dossier_ / "label.svg";
    emu::SvgError erreur;
    ASSERT_TRUE(emu::SaveSvg(original, fichier, &erreur)) << erreur.message;
    // On failure the reader gives a null pointer and fills `erreur`, whose line number goes into
    // the message.
    auto relu = emu::OpenSvg(fichier, emu::SharedTextLayout(), &erreur);
    ASSERT_NE(relu, nullptr) << erreur.message << " (line " << erreur.line << ")";

    // The count is checked before layers are paired by index.
    ASSERT_EQ(relu->Layers().size(), original.Layers().size());
    for (std::size_t i = 0; i < original.Layers().size(); ++i) {
        const emu::Layer& a = *relu->Layers()[i];
        const emu::Layer& b = *original.Layers()[i];
        EXPECT_EQ(a.title, b.title);
        EXPECT_EQ(a.editable, b.editable);
        EXPECT_EQ(a.visible, b.visible);
        ExpectMemeArt(*a.group, *b.group, "layer " + std::to_string(i));
    }
    EXPECT_EQ(relu->colourModel, original.colourModel);

    // The label is read back as a label: the reopened document answers through the suites.
    const emu::Art* groupe = Trouve(original, etiquette.AHGroupe);
    // The label must really be in the original: two documents that both lacked it would have
    // compared equal above.
    ASSERT_NE(groupe, nullptr);
    // The move hands the reopened document to the host and leaves `relu` null. From here on the
    // handles must be looked up afresh, as those in `etiquette` belong to the first document.
    host_->SetDocument(std::move(relu));
    host::ArtHandle haut = Haut(CalqueCourant());
    const auto enfants = Enfants(haut);
    ASSERT_EQ(enfants.size(), 1u);
    EXPECT_EQ(Nom(enfants[0]), "Label (rectangle)");
    const auto membres = Enfants(enfants[0]);
    // Four members are needed before indexes 2 and 3 can be read; they are the groups of poles and
    // of arrowheads.
    ASSERT_EQ(membres.size(), 4u);
    // The tags are what marks an art as a pole or an arrowhead, so they have to come through the
    // file with it.
    for (host::ArtHandle pole : Enfants(membres[2])) EXPECT_TRUE(ATag(pole, "lab"));
    for (host::ArtHandle pointe : Enfants(membres[3])) EXPECT_TRUE(ATag(pointe, "FlEl"));
}

TEST_F(TracesTest, DumpShowsNamesTagsAndStyles) {
    EtiquetteComplete();
    // The dump is const, so [] cannot add a missing key: a key must exist before it is read, and
    // looking up an absent one is an error in the test rather than a failed check.
    const auto dump = nlohmann::json::parse(emu::DumpSession(*host_));
    const auto& art = dump["document"]["layers"][0]["art"];
    ASSERT_EQ(art.size(), 1u);
    const auto& groupe = art[0];
    EXPECT_EQ(groupe["kind"], "group");
    EXPECT_EQ(groupe["name"], "Label (rectangle)");
    const auto& membres = groupe["children"];
    // The order is the one the round trip test relies on: text, frame, poles, arrowheads.
    ASSERT_EQ(membres.size(), 4u);
    EXPECT_EQ(membres[0]["kind"], "text");
    EXPECT_EQ(membres[0]["contents"], "Zidede • 5");
    EXPECT_EQ(membres[1]["name"], "Label");
    EXPECT_EQ(membres[1]["style"]["stroke"]["width"], 1.5);
    EXPECT_EQ(membres[2]["name"], "Poles");
    EXPECT_EQ(membres[3]["name"], "Arrows");
    ASSERT_EQ(membres[2]["children"].size(), 2u);
    for (const auto& pole : membres[2]["children"]) {
        // The inner pair makes this the object {"lab": "jj"}. The whole set of tags is compared,
        // so an extra tag fails as well as a missing one.
        EXPECT_EQ(pole["tags"], nlohmann::json({{"lab", "jj"}}));
        EXPECT_EQ(pole["style"]["stroke"]["paint"], true);
        EXPECT_EQ(pole["style"]["stroke"]["width"], 1.5);
        EXPECT_EQ(pole["style"]["stroke"]["cap"], 1);
        EXPECT_EQ(pole["style"]["fill"]["paint"], false);
    }
    // Arrowheads are the reverse of poles in their paint: closed outlines with a fill, where poles
    // have a stroke and no fill.
    for (const auto& pointe : membres[3]["children"]) {
        EXPECT_EQ(pointe["tags"], nlohmann::json({{"FlEl", "jj"}}));
        EXPECT_EQ(pointe["style"]["fill"]["paint"], true);
        EXPECT_EQ(pointe["style"]["fill"]["colour"]["kind"], "rgb");
        EXPECT_EQ(pointe["closed"], true);
        EXPECT_EQ(pointe["segments"].size(), 6u);
    }
}

// The direction between two points in degrees, in [0, 360): just below the x axis the angle in
// radians plus a turn rounds to 360 in single precision, which is 0.
TEST(AngleVers, StaysInsideAHalfOpenTurn) {
    // For the point (1, -1e-7) the angle is about -1e-7 radians. Single precision values near
    // 6.2831855 lie about 4.8e-7 apart, so adding a turn gives the full turn itself, which must
    // come out as 0 and not 360. Two points that coincide also give 0.
    const struct {
        host::RealPoint vers;
        float attendu;
    } cas[] = {{{1, 0}, 0},    {{1, 1}, 45}, {{0, 1}, 90},     {{-1, 0}, 180},
               {{0, -1}, 270}, {{0, 0}, 0},  {{1, -1e-7f}, 0}, {{1, -1e-8f}, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::Message() << c.vers.x << ", " << c.vers.y);
        const float angle = AngleVers({0, 0}, c.vers);
        // The comparison does not wrap round: a result just under 360 is far from 0 here and
        // fails.
        EXPECT_NEAR(angle, c.attendu, 1e-4f);
        EXPECT_GE(angle, 0);
        EXPECT_LT(angle, 360);
    }
}

// The arrowhead's direction by pole mode: the pole's angle on normal poles, towards PosCurseur
// along the run to the spine otherwise.
TEST_F(TracesTest, TheArrowheadTurnsAlongTheRunOfTheSpinePoles) {
    // With the click at (100, 100), horizontal poles look only at x: a cursor at 150 gives 0 and
    // one at 50 gives 180. Vertical poles look only at y: 150 gives 90 and 50 gives -90, a
    // negative angle where AngleVers would give 270.
    const struct {
        std::int32_t mode;
        host::RealPoint curseur;
        float attendu;
    } cas[] = {{kHampesNormales, {50, 50}, 33},
               {kHampesHorizontales, {150, 50}, 0},
               {kHampesHorizontales, {50, 150}, 180},
               {kHampesVerticales, {50, 150}, 90},
               {kHampesVerticales, {150, 50}, -90}};
    // Only arrow 1 gets a click point, since it is the one the loop asks about.
    etiquette.Clic[1] = {100, 100};
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
        reglages.TypeHampes = c.mode;
        etiquette.PosCurseur = c.curseur;
        EXPECT_FLOAT_EQ(DirectionPointe(1, 33), c.attendu);
    }
    // An arrow outside the table keeps the angle it is given.
    reglages.TypeHampes = kHampesHorizontales;
    // kMaxFleches is the first index past the end and -1 the last before the start. Horizontal
    // mode is set on purpose: for a valid arrow it would replace the 33.
    EXPECT_FLOAT_EQ(DirectionPointe(kMaxFleches, 33), 33);
    EXPECT_FLOAT_EQ(DirectionPointe(-1, 33), 33);
}

}  // namespace
}  // namespace zidede::testing
