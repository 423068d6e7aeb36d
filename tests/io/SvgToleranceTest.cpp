// The reader's tolerance: internal entities expanded within bounds and nothing outside the file
// read, an attribute that does not parse left out with one warning, path data drawn up to its
// fault; and the lines the warnings and refusals name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/TextCodec.h"
#include "io/SvgFixture.h"
#include "io/SvgReader.h"
#include "io/SvgWriter.h"
#include "io/svg/NonFinite.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using host::ArtKind;
using ::testing::HasSubstr;

// The share of the original's inked pixels (png_compare's measure, in %) the saved file may draw
// otherwise: what the corpus check asks of a kept file.
constexpr double kMaxShare = 1;

const std::string kRoot = "<svg xmlns='http://www.w3.org/2000/svg' width='100pt' height='100pt' viewBox='0 0 100 100'>";

// The first line a shell command prints; empty when it prints none or cannot be run.
std::string Output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    char line[256] = {};
    return std::fgets(line, sizeof line, pipe.get()) != nullptr ? std::string(line) : std::string();
}

std::string Quoted(const fs::path& file) { return "'" + file.string() + "'"; }

class SvgToleranceTest : public emu::testing::SvgFixture {
protected:
    // The document of `text` (null, the test failed, when refused) and its warnings.
    std::unique_ptr<emu::Document> Read(const std::string& text, std::vector<emu::SvgError>* warnings) {
        emu::SvgError error;
        auto document = emu::ParseSvg(text, layout_, &error, warnings);
        EXPECT_NE(document, nullptr) << "line " << error.line << ": " << error.message;
        return document;
    }
    // What the reader took of `text`, written anew (as a new document is, not back into its file,
    // which keeps its attributes as they were): what two files read as the same give the same.
    std::string Saved(const std::string& text, std::vector<emu::SvgError>* warnings) {
        const auto document = Read(text, warnings);
        std::string saved;
        emu::SvgError error;
        if (document != nullptr) {
            document->fileRoot = nullptr;
            EXPECT_TRUE(emu::WriteSvg(*document, &saved, &error)) << error.message;
        }
        return saved;
    }
    // The one line refusing `text`; its line number in *line.
    std::string Refusal(const std::string& text, int* line = nullptr) {
        emu::SvgError error;
        std::vector<emu::SvgError> warnings{{"stale", 1}};
        EXPECT_EQ(emu::ParseSvg(text, layout_, &error, &warnings), nullptr) << text.substr(0, 200);
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(error.message.find('\n'), std::string::npos);
        if (line != nullptr) *line = error.line;
        return error.message;
    }
};

// Paths and texts of a group, bottom first.
std::vector<const emu::Art*> Drawn(const emu::Art& group) {
    std::vector<const emu::Art*> art;
    for (const emu::Art* child = group.bottom; child != nullptr; child = child->above)
        if (child->kind != ArtKind::Unknown) art.push_back(child);
    return art;
}

// ---------------------------------------------------------------------------------------------
// Entities

// An icon of the kind icon themes ship: entities in attribute values (a namespace, colours, a
// style made of other entities) and in content (markup, and a character reference that becomes a
// reference again).
TEST_F(SvgToleranceTest, InternalEntitiesAreExpandedInValuesAndContent) {
    emu::SvgError error;
    std::vector<emu::SvgError> warnings;
    const auto document =
        emu::OpenSvg(fs::path(ZIDEDE_TEST_DATA) / "svg" / "icon-entities.svg", layout_, &error, &warnings);
    ASSERT_NE(document, nullptr) << "line " << error.line << ": " << error.message;
    EXPECT_TRUE(warnings.empty()) << warnings.front().message;

    const emu::Art& icon = Top(*document);
    ASSERT_EQ(icon.kind, ArtKind::Group);
    const std::vector<const emu::Art*> art = Drawn(icon);
    ASSERT_EQ(art.size(), 3u);
    const host::PathStyle& ring = art[0]->style;
    EXPECT_TRUE(ring.fillPaint && ring.strokePaint);
    EXPECT_FLOAT_EQ(ring.fill.colour.red, 1);
    EXPECT_FLOAT_EQ(ring.fill.colour.green, 0xCC / 255.f);
    EXPECT_FLOAT_EQ(ring.stroke.colour.red, 1 / 255.f);
    EXPECT_FLOAT_EQ(ring.stroke.width, 3 * emu::kSvgPointsPerPixel);
    EXPECT_EQ(art[1]->kind, ArtKind::Path);  // the circle of &dot;
    EXPECT_EQ(art[1]->segments.size(), 4u);
    EXPECT_FLOAT_EQ(art[1]->style.fill.colour.red, 1 / 255.f);
    ASSERT_EQ(art[2]->kind, ArtKind::Text);
    EXPECT_EQ(emu::EncodeUtf8(art[2]->text->runs.at(0).chars), "A & B");
    EXPECT_FLOAT_EQ(art[2]->text->runs.at(0).fill.red, 1 / 255.f);
    // The namespaces the root declares through entities are kept as what they name.
    EXPECT_THAT(document->fileNamespaces, ::testing::Contains(std::pair<std::string, std::string>(
                                              "xmlns:xlink", "http://www.w3.org/1999/xlink")));

    // Saved, the file declares nothing and refers to no entity: it reads back as it was read.
    std::string saved;
    const auto again = Again(*document, &saved);
    EXPECT_EQ(saved.find("<!"), std::string::npos);
    EXPECT_EQ(saved.find("&ns_"), std::string::npos);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Drawn(Top(*again)).size(), 3u);
}

// The file saved from one with entities is drawn by rsvg-convert as it draws the original.
TEST_F(SvgToleranceTest, TheSavedFileOfAnIconWithEntitiesDrawsAsTheOriginal) {
    // rsvg-convert is among the packages the build installs (make deps).
    ASSERT_FALSE(Output(std::string(ZIDEDE_RSVG_CONVERT) + " --version 2>/dev/null").empty())
        << "rsvg-convert (librsvg2-bin) is not on this machine";
    const zidede::testing::TempFolder temp("svg-entities");
    const fs::path original = fs::path(ZIDEDE_TEST_DATA) / "svg" / "icon-entities.svg";
    emu::SvgError error;
    const auto document = emu::OpenSvg(original, layout_, &error);
    ASSERT_NE(document, nullptr) << error.message;
    ASSERT_TRUE(emu::SaveSvg(*document, temp / "saved.svg", &error)) << error.message;
    const auto draw = [&](const fs::path& svg, const fs::path& png) {
        return Output(std::string(ZIDEDE_RSVG_CONVERT) + " -o " + Quoted(png) + " " + Quoted(svg) +
                      " 2>&1 && echo drawn");
    };
    ASSERT_EQ(draw(original, temp / "original.png"), "drawn\n");
    ASSERT_EQ(draw(temp / "saved.svg", temp / "saved.png"), "drawn\n");
    const std::string compared = Output(std::string(ZIDEDE_PNG_COMPARE) + " " + Quoted(temp / "original.png") + " " +
                                        Quoted(temp / "saved.png"));
    ASSERT_FALSE(compared.empty()) << "png_compare did not answer";
    EXPECT_LE(std::stod(compared), kMaxShare) << compared;
}

// Expansion attacks are refused with one line that names where the file's reference is, before
// the expansion takes the memory or the time they ask for.
TEST_F(SvgToleranceTest, EntityExpansionAttacksAreRefusedWithOneLine) {
    emu::SvgError error;
    EXPECT_EQ(emu::OpenSvg(fs::path(ZIDEDE_TEST_DATA) / "svg" / "billion-laughs.svg", layout_, &error), nullptr);
    EXPECT_EQ(error.message, "entities expand to more than 64 MiB");
    EXPECT_EQ(error.line, 14);

    constexpr std::size_t kBlowUpValue = 64 << 10;  // bytes of one entity, used past 64 MiB
    constexpr std::size_t kBlowUpUses = (emu::kSvgMaxFileSize / kBlowUpValue) + 1;
    std::string uses;
    for (std::size_t i = 0; i < kBlowUpUses; ++i) uses += "&big;";
    const std::string big = "<!DOCTYPE svg [<!ENTITY big '" + std::string(kBlowUpValue, 'a') + "'>]>\n";
    // Each of ten levels uses the one below it ten times: 10^9 uses of an empty entity.
    std::string empty = "<!DOCTYPE svg [<!ENTITY l0 ''>";
    for (int level = 1; level <= 9; ++level) {
        empty += "<!ENTITY l" + std::to_string(level) + " '";
        for (int k = 0; k < 10; ++k) empty += "&l" + std::to_string(level - 1) + ";";
        empty += "'>";
    }
    empty += "]>\n";
    std::string deep = "<!DOCTYPE svg [<!ENTITY d0 'x'>";
    for (int level = 1; level <= emu::kSvgMaxEntityDepth; ++level)
        deep += "<!ENTITY d" + std::to_string(level) + " '&d" + std::to_string(level - 1) + ";'>";
    deep += "]>\n";
    const struct {
        std::string text;
        const char* message;
        int line;
    } cases[] = {
        {big + kRoot + "\n<text>" + uses + "</text></svg>", "entities expand to more than 64 MiB", 3},
        {big + kRoot + "\n<path id='" + uses + "'/></svg>", "entities expand to more than 64 MiB", 3},
        {empty + kRoot + "\n<text>&l9;</text></svg>", "entities expand to more than 64 MiB", 3},
        {deep + kRoot + "\n<text>&d" + std::to_string(emu::kSvgMaxEntityDepth) + ";</text></svg>",
         "entities nested more than 16 deep", 3},
        {"<!DOCTYPE svg [<!ENTITY a '&b;'><!ENTITY b 'x&a;'>]>\n" + kRoot + "\n<text>&a;</text></svg>",
         "the entity \"a\" refers to itself", 3},
        {"<!DOCTYPE svg [<!ENTITY a '<g'>]>\n" + kRoot + "<text>\n&a;</text></svg>",
         "the entity \"a\" ends inside markup", 3},
        {"<!DOCTYPE svg [<!ENTITY a 'x'>\n<rect/>]>" + kRoot + "</svg>", "malformed document type declaration", 2},
        {"<!DOCTYPE svg [<!ENTITY a x>]>" + kRoot + "</svg>", "malformed document type declaration", 1},
    };
    for (const auto& c : cases) {
        int line = 0;
        EXPECT_EQ(Refusal(c.text, &line), c.message) << c.text.substr(0, 200);
        EXPECT_EQ(line, c.line) << c.message;
    }
    // One level less than the bound is read.
    std::vector<emu::SvgError> warnings;
    const auto read =
        Read(deep + kRoot + "<text>&d" + std::to_string(emu::kSvgMaxEntityDepth - 1) + ";</text></svg>", &warnings);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(emu::EncodeUtf8(Top(*read).text->runs.at(0).chars), "x");
}

// Nothing outside the file is read: a reference to an external entity refuses the file, wherever
// it is used; a declaration alone reads nothing; a parameter entity is left out with a warning.
TEST_F(SvgToleranceTest, AnExternalEntityIsNeverRead) {
    const zidede::testing::TempFolder temp("svg-external");
    const fs::path art = temp / "art.xml";
    zidede::testing::WriteBytes(art, "<rect xmlns='http://www.w3.org/2000/svg' width='50' height='50' fill='red'/>");
    const std::string system = "<!DOCTYPE svg [<!ENTITY art SYSTEM '" + art.string() + "'>]>\n";
    const std::string external[] = {
        system + kRoot + "\n&art;</svg>",
        system + kRoot + "\n<rect width='1' height='1' fill='&art;'/></svg>",
        "<!DOCTYPE svg [<!ENTITY art PUBLIC '-//A//B' 'http://127.0.0.1:9/art.xml'><!ENTITY inner '&art;'>]>\n" +
            kRoot + "\n<text>&inner;</text></svg>",
    };
    for (const std::string& text : external) {
        int line = 0;
        EXPECT_EQ(Refusal(text, &line), "the external entity \"art\" is never read") << text;
        EXPECT_EQ(line, 3) << text;
    }
    int line = 0;
    EXPECT_EQ(Refusal(zidede::testing::ReadBytes(fs::path(ZIDEDE_TEST_DATA) / "svg" / "external-entity.svg"), &line),
              "the external entity \"secret\" is never read");
    EXPECT_EQ(line, 6);

    std::vector<emu::SvgError> warnings;
    const auto declared = Read(system + kRoot + "<rect width='5' height='5'/></svg>", &warnings);
    ASSERT_NE(declared, nullptr);
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(Drawn(*declared->Layers().front()->group).size(), 1u);
    EXPECT_FLOAT_EQ(declared->Bounds(Top(*declared)).right, 5);

    const auto parameter = Read("<!DOCTYPE svg [\n<!ENTITY % p SYSTEM '" + art.string() + "'>\n%p;\n<!ENTITY e 'x'>]>" +
                                    kRoot + "<text>&e;</text></svg>",
                                &warnings);
    ASSERT_NE(parameter, nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message, "the parameter entity \"%p;\" is not read, left out");
    EXPECT_EQ(warnings[0].line, 3);
    EXPECT_EQ(emu::EncodeUtf8(Top(*parameter).text->runs.at(0).chars), "x");
}

// ---------------------------------------------------------------------------------------------
// Attributes that do not parse

// A transform without its closing parenthesis, as files from the field have it: the file opens
// with one warning on the element's line and the element is drawn as if it had no transform.
TEST_F(SvgToleranceTest, ABrokenTransformIsOneWarningAndTheIdentity) {
    std::vector<emu::SvgError> warnings;
    const auto document =
        Read(kRoot +
                 "\n<rect width='10' height='20'/>\n<rect width='10' height='20' transform='matrix(1,0,0.09,1,0,0'/>"
                 "</svg>",
             &warnings);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message, "bad transform \"matrix(1,0,0.09,1,0,0\", ignored");
    EXPECT_EQ(warnings[0].line, 3);
    const std::vector<const emu::Art*> art = Drawn(*document->Layers().front()->group);
    ASSERT_EQ(art.size(), 2u);
    ASSERT_EQ(art[1]->segments.size(), art[0]->segments.size());
    for (std::size_t i = 0; i < art[0]->segments.size(); ++i) {
        EXPECT_EQ(art[1]->segments[i].p.x, art[0]->segments[i].p.x) << i;
        EXPECT_EQ(art[1]->segments[i].p.y, art[0]->segments[i].p.y) << i;
    }
}

// Each attribute that does not parse is one warning on its element's line, and the element is
// read as if it had no such attribute (shapes that cannot be drawn are not): what is saved is what
// the file without it saves.
TEST_F(SvgToleranceTest, AnAttributeThatDoesNotParseIsLeftOutWithOneWarning) {
    const std::string open = "<svg xmlns='http://www.w3.org/2000/svg' width='100pt' height='100pt'";
    const std::string root = open + " viewBox='0 0 100 100'>\n";
    const struct {
        std::string with, without;
        const char* warning;
        int line;
    } cases[] = {
        {root + "<g transform='rotate(abc)'><rect width='5' height='5'/></g></svg>",
         root + "<g><rect width='5' height='5'/></g></svg>", "bad transform \"rotate(abc)\", ignored", 2},
        {root + "<g inkscape:groupmode='layer' xmlns:inkscape='http://www.inkscape.org/namespaces/inkscape' "
                "transform='translate(1,'><rect width='5' height='5'/></g></svg>",
         root + "<g inkscape:groupmode='layer' xmlns:inkscape='http://www.inkscape.org/namespaces/inkscape'>"
                "<rect width='5' height='5'/></g></svg>",
         "bad transform \"translate(1,\", ignored", 2},
        {open + " viewBox='0 0 100 100' transform='scale(2'>\n<rect width='5' height='5'/></svg>",
         root + "<rect width='5' height='5'/></svg>", "bad transform \"scale(2\", ignored", 1},
        {open + " viewBox='0 0 100'>\n<rect width='5' height='5'/></svg>",
         open + ">\n<rect width='5' height='5'/></svg>", "bad viewBox \"0 0 100\", ignored", 1},
        {open + " viewBox='0 0 -1 1'>\n<rect width='5' height='5'/></svg>",
         open + ">\n<rect width='5' height='5'/></svg>", "bad viewBox \"0 0 -1 1\", ignored", 1},
        {root + "<svg viewBox='0 0 0 10' width='50'><rect width='5' height='5'/></svg></svg>",
         root + "<svg width='50'><rect width='5' height='5'/></svg></svg>", "bad viewBox \"0 0 0 10\", ignored", 2},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='12furlongs' height='100pt' viewBox='0 0 100 100'>\n</svg>",
         "<svg xmlns='http://www.w3.org/2000/svg' height='100pt' viewBox='0 0 100 100'>\n</svg>",
         "bad width \"12furlongs\", ignored", 1},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='100pt' height='-40'>\n</svg>",
         "<svg xmlns='http://www.w3.org/2000/svg' width='100pt'>\n</svg>", "negative height \"-40\", ignored", 1},
        {root + "<rect x='12abc' width='5' height='5'/></svg>", root + "<rect width='5' height='5'/></svg>",
         "bad number \"12abc\" in x, ignored", 2},
        {root + "<rect width='5' height='5' rx='1' ry='2px3'/></svg>",
         root + "<rect width='5' height='5' rx='1'/></svg>", "bad number \"2px3\" in ry, ignored", 2},
        {root + "<rect width='5' height='5' rx='-2' ry='1'/></svg>", root + "<rect width='5' height='5' ry='1'/></svg>",
         "negative rx in <rect>, ignored", 2},
        {root + "<rect width='-1' height='5'/></svg>", root + "</svg>", "negative width in <rect>, not drawn", 2},
        {root + "<rect width='five' height='5'/></svg>", root + "</svg>", "bad number \"five\" in width, ignored", 2},
        {root + "<circle r='-1'/></svg>", root + "</svg>", "negative r in <circle>, not drawn", 2},
        {root + "<line x1='1' y1='1' x2='?' y2='9' stroke='black'/></svg>",
         root + "<line x1='1' y1='1' y2='9' stroke='black'/></svg>", "bad number \"?\" in x2, ignored", 2},
        {root + "<text x='1q' y='20'>A</text></svg>", root + "<text y='20'>A</text></svg>",
         "bad number \"1q\" in x, ignored", 2},
        {root + "<text x='5' y='20'>A<tspan dy='x'>B</tspan></text></svg>",
         root + "<text x='5' y='20'>A<tspan>B</tspan></text></svg>", "bad number \"x\" in dy, ignored", 2},
    };
    for (const auto& c : cases) {
        std::vector<emu::SvgError> warnings, none;
        const std::string saved = Saved(c.with, &warnings);
        ASSERT_EQ(warnings.size(), 1u) << c.with;
        EXPECT_EQ(warnings[0].message, c.warning) << c.with;
        EXPECT_EQ(warnings[0].line, c.line) << c.with;
        EXPECT_EQ(saved, Saved(c.without, &none)) << c.with;
        EXPECT_TRUE(none.empty()) << c.without;
    }
    // Written back into its file, the attribute is the user's, kept as it was.
    const auto kept = Read(root + "<g transform='rotate(abc)'><rect width='5' height='5'/></g></svg>", nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(emu::WriteSvg(*kept).find("<g transform=\"rotate(abc)\">"), std::string::npos);
}

// Path data and point lists with a fault are drawn up to it, as SVG says; a lone coordinate at
// the end of a points list is left out.
TEST_F(SvgToleranceTest, PathDataWithAFaultIsDrawnUpToIt) {
    const std::string root = kRoot + "\n";
    const struct {
        std::string with, without;
        const char* warning;
    } cases[] = {
        {"<path d='M0 0 L10 0 L10 10 X 5 5 L 20 20'/>", "<path d='M0 0 L10 0 L10 10'/>",
         "bad path data near \"X\"; drawn up to it"},
        {"<path d='M0 0 L10 0 L10 10 Z M 20 20 L 30 30 L4'/>", "<path d='M0 0 L10 0 L10 10 Z M 20 20 L 30 30'/>",
         "path data ends in the middle of a command; drawn up to it"},
        {"<path d='M0 0 L10 10 A1 1 0 2 0 5 5'/>", "<path d='M0 0 L10 10'/>",
         "bad arc flag \"2\" in path data; drawn up to it"},
        {"<path d='M0 0 L10 10 L 1,,2'/>", "<path d='M0 0 L10 10'/>", "bad number \",\" in path data; drawn up to it"},
        {"<path d='L 0 0 L 10 10'/>", "", "path data must begin with a move (M); drawn up to it"},
        {"<polygon points='0 0 10 0 10 10 x 5'/>", "<polygon points='0 0 10 0 10 10'/>",
         "bad points list in <polygon>; drawn up to it"},
        {"<polyline points='0 0 10 0 10 10 5' stroke='black'/>", "<polyline points='0 0 10 0 10 10' stroke='black'/>",
         "odd number of coordinates in <polyline> points; the last left out"},
    };
    for (const auto& c : cases) {
        std::vector<emu::SvgError> warnings, none;
        const std::string saved = Saved(root + c.with + "</svg>", &warnings);
        ASSERT_EQ(warnings.size(), 1u) << c.with;
        EXPECT_EQ(warnings[0].message, c.warning) << c.with;
        EXPECT_EQ(warnings[0].line, 2) << c.with;
        EXPECT_EQ(saved, Saved(root + c.without + "</svg>", &none)) << c.with;
    }
    // What is drawn up to the fault is the path itself, with its style and id.
    std::vector<emu::SvgError> warnings;
    const auto document = Read(root + "<path id='p' fill='red' d='M0 0 L10 0 L10 10 Z M1 1 q'/></svg>", &warnings);
    ASSERT_NE(document, nullptr);
    const emu::Art& path = Top(*document);
    EXPECT_EQ(path.kind, ArtKind::Path);
    EXPECT_EQ(path.segments.size(), 3u);
    EXPECT_EQ(path.fileId, "p");
    EXPECT_TRUE(path.style.fillPaint);
}

// What refuses a file where other faults are warnings: NaN, infinities and magnitudes past a
// double; a number too small for a double is 0, and other words and units are faults like any.
TEST(SvgNonFiniteTest, NaNAndInfinitiesAreToldFromOtherFaults) {
    const struct {
        const char* text;
        bool nonFinite;
    } cases[] = {
        {"1e999", true},
        {"-1E+400", true},
        {"0 0 .5e999 1", true},
        {"nan", true},
        {"NaNpt", true},
        {"scale(-Infinity)", true},
        {"1e-999", false},
        {"1e39", false},
        {"12furlongs", false},
        {"2em", false},
        {"matrix(1,0,0.09,1,0,0", false},
        {"auto", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(emu::svg::HoldsNonFinite(c.text), c.nonFinite) << c.text;
    EXPECT_TRUE(emu::svg::NonFiniteAt("M0 0 L -inf 0", 7));
    EXPECT_FALSE(emu::svg::NonFiniteAt("M0 0 L -inf 0", 6));
    EXPECT_FALSE(emu::svg::NonFiniteAt("M0 0 X", 5));
    EXPECT_FALSE(emu::svg::NonFiniteAt("M0 0", 4));
}

// ---------------------------------------------------------------------------------------------
// The warnings' lines

// A warning names the file's line, also past entities whose replacements hold line breaks and
// inside a replacement (the line of its reference); they come in file order, at most
// kSvgMaxWarnings of them and one line counting the others.
TEST_F(SvgToleranceTest, WarningsNameTheFilesLinesInOrderAndAreBounded) {
    const std::string file =
        "<!DOCTYPE svg [\n<!ENTITY gap '\n\n\n'>\n<!ENTITY bad \"<rect transform='x' width='1' height='1'/>\">]>\n" +
        kRoot + "&gap;<text>&gap;</text>\n<rect transform='y' width='1' height='1'/>\n&gap;&bad;</svg>";
    std::vector<emu::SvgError> warnings;
    ASSERT_NE(Read(file, &warnings), nullptr);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].message, "bad transform \"y\", ignored");
    EXPECT_EQ(warnings[0].line, 8);
    EXPECT_EQ(warnings[1].message, "bad transform \"x\", ignored");
    EXPECT_EQ(warnings[1].line, 9);

    constexpr std::size_t kOver = 7;
    std::string many = kRoot;
    for (std::size_t i = 0; i < emu::kSvgMaxWarnings + kOver; ++i) many += "\n<rect width='1' height='1' x='x'/>";
    ASSERT_NE(Read(many + "</svg>", &warnings), nullptr);
    ASSERT_EQ(warnings.size(), emu::kSvgMaxWarnings + 1);
    EXPECT_EQ(warnings[emu::kSvgMaxWarnings - 1].line, static_cast<int>(emu::kSvgMaxWarnings) + 1);
    EXPECT_EQ(warnings.back().message, std::to_string(kOver) + " more warnings");

    // A refusal within an entity's markup names the line of its reference as well.
    int line = 0;
    EXPECT_EQ(Refusal("<!DOCTYPE svg [<!ENTITY bad \"\n\n<g transform='scale(nan)'/>\">]>\n" + kRoot + "\n&bad;</svg>",
                      &line),
              "bad transform \"scale(nan)\"");
    EXPECT_EQ(line, 5);
}

}  // namespace
