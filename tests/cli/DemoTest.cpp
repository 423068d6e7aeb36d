// `zidede-host demo`: the files it writes, and the labels the tool drew in the saved document.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Host.h"
#include "document/Geometry.h"
#include "io/SvgReader.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDocumentFiles[] = {"demo.svg", "demo.png", "demo.pdf", "demo.json"};
constexpr int kViewWidth = 1024, kViewHeight = 768;
constexpr int kPanelWidth = 206, kLargePanelHeight = 184;
// The colours dialog of an RGB document editing RGB lines, and the preferences dialog.
constexpr int kColoursWidth = 318, kColoursHeight = 280;
constexpr int kPreferencesWidth = 376, kPreferencesHeight = 290;
constexpr int kArrowsEditorWidth = 500, kArrowsEditorHeight = 400;
constexpr int kShapeEditorWidth = 500, kShapeEditorHeight = 600;
// The pictures the demo writes, in its order, with their sizes.
struct ExpectedPicture {
    const char* name;
    std::array<int, 2> size;
};
constexpr ExpectedPicture kPictures[] = {
    {"demo-arrows-editor.png", {kArrowsEditorWidth, kArrowsEditorHeight}},
    {"demo-shape-editor.png", {kShapeEditorWidth, kShapeEditorHeight}},
    {"demo-colours.png", {kColoursWidth, kColoursHeight}},
    {"demo-preferences.png", {kPreferencesWidth, kPreferencesHeight}},
    {"demo-panel.png", {kPanelWidth, kLargePanelHeight}},
    {"demo-hover-segment.png", {kViewWidth, kViewHeight}},
    {"demo-hover-pole.png", {kViewWidth, kViewHeight}},
};
constexpr std::int32_t kCursorModify = 1219;  // the "M" over a label's pole
constexpr float kTolerance = 0.01f;

// The labels bottom to top, as the demo draws them: shape, arrows, arrowhead kind.
struct ExpectedLabel {
    const char* name;
    std::size_t arrows;
    const char* tipKind;
};
constexpr ExpectedLabel kLabels[] = {
    {"Label (round square +)", 1, "FlEl"}, {"Label (circle)", 1, "FlEl"},   {"Label (triangle)", 1, "FlEl"},
    {"Label (customized)", 3, "FlEl"},     {"Label (without)", 1, "FlPo"},  {"Label (round square +)", 1, "FlPo"},
    {"Label (circle)", 1, "FlPo"},         {"Label (triangle)", 1, "FlPo"},
};
// Label 1 was taken up from this tip and redrawn to its left; label 5 was begun on the line
// from (60, 110) to (400, 110) and dragged with ALT, which puts its tip at the line's middle.
constexpr host::RealPoint kTakenUpTip{140, 710};
constexpr host::RealPoint kMiddleOfLine{230, 110};
// Label 7 was drawn with horizontal poles, label 8 with vertical ones; label 8 then had its line
// weight changed from the panel while it was pending. Label 3 was drawn with normal poles.
constexpr std::size_t kHorizontalPoles = 6, kVerticalPoles = 7, kNormalPoles = 2;
constexpr std::size_t kReweighted = kVerticalPoles;
constexpr float kFactoryWeight = 0.24f, kChangedWeight = 1.0f;
// Label 8's lines were then set to this colour in the colours dialog (levels 0 to 255).
constexpr std::size_t kRecoloured = kVerticalPoles;
constexpr float kLevels = 255;
constexpr float kSetRed = 220, kSetGreen = 40, kSetBlue = 40;
constexpr float kColourTolerance = 0.5f / kLevels;  // the SVG keeps 8 bits a channel
// Labels 3 and 4 carry the arrowhead edited in the arrows editor (predefined arrow 3: four
// points, one dragged and its mirror following); label 4's shape is the corner edited in the shape
// editor (a chamfer at each of the four corners: two points each).
constexpr std::size_t kEditedArrowheads[] = {2, 3};
constexpr std::size_t kEditedArrowheadPoints = 4;
constexpr std::size_t kEditedShape = 3, kEditedShapePoints = 8;
constexpr float kEditedChamfer = 6;
constexpr const char* kMenuItem = "-5";             // the panel's menu in the dump
constexpr std::size_t kNormalPolesEntry = 2, kVerticalPolesEntry = 3, kHorizontalPolesEntry = 4;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A PNG's size from its header; {0, 0} when it is not a PNG.
std::array<int, 2> PngSize(const fs::path& file) {
    const std::string bytes = Read(file);
    constexpr std::size_t kHeader = 24, kWidthAt = 16, kHeightAt = 20;
    if (bytes.size() < kHeader || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](std::size_t at) {
        int value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {word(kWidthAt), word(kHeightAt)};
}

std::vector<const emu::Art*> Children(const emu::Art& group) {
    std::vector<const emu::Art*> children;
    for (const emu::Art* child = group.top; child != nullptr; child = child->below) children.push_back(child);
    return children;
}

const emu::Art* Named(const emu::Art& group, const std::string& name) {
    for (const emu::Art* child : Children(group))
        if (child->name == name) return child;
    return nullptr;
}

// Whether every segment of a path runs horizontally or vertically.
bool AxisAligned(const emu::Art& path) {
    for (std::size_t i = 1; i < path.segments.size(); ++i) {
        const host::RealPoint a = path.segments[i - 1].p, b = path.segments[i].p;
        if (std::abs(a.x - b.x) > kTolerance && std::abs(a.y - b.y) > kTolerance) return false;
    }
    return true;
}

class DemoTest : public ::testing::Test {
protected:
    // The demo runs once, through the program, for every test.
    static void SetUpTestSuite() {
        temp_ = std::make_unique<zidede::testing::TempFolder>("demo");
        const fs::path folder = temp_->path();
        const std::string command = std::string(ZIDEDE_HOST_PROGRAM) + " demo --out " + (folder / "out").string() +
                                    " --plugins " + ZIDEDE_PLUGINS_DIR + " >" + (folder / "stdout.txt").string() +
                                    " 2>" + (folder / "stderr.txt").string();
        status_ = std::system(command.c_str());
        stdout_ = Read(folder / "stdout.txt");
        stderr_ = Read(folder / "stderr.txt");
        emu::SvgError error;
        saved_ = emu::OpenSvg(folder / "out" / "demo.svg", emu::SharedTextLayout(), &error);
        openError_ = error.message;
    }
    static void TearDownTestSuite() {
        saved_.reset();
        temp_.reset();
    }

    static fs::path Out() { return temp_->path() / "out"; }

    // The saved document's labels, bottom to top; the rest of its art in `artwork`.
    static std::vector<const emu::Art*> Labels(const emu::Document& document,
                                               std::vector<const emu::Art*>* artwork = nullptr) {
        std::vector<const emu::Art*> labels;
        for (const emu::Art* art : Children(*document.Layers().front()->group)) {
            if (art->kind == host::ArtKind::Group && art->name.starts_with("Label ("))
                labels.insert(labels.begin(), art);
            else if (artwork != nullptr)
                artwork->push_back(art);
        }
        return labels;
    }

    static std::unique_ptr<zidede::testing::TempFolder> temp_;
    static int status_;
    static std::string stdout_, stderr_;
    static std::unique_ptr<emu::Document> saved_;  // demo.svg opened again
    static std::string openError_;
};

std::unique_ptr<zidede::testing::TempFolder> DemoTest::temp_;
int DemoTest::status_ = -1;
std::string DemoTest::stdout_, DemoTest::stderr_;
std::unique_ptr<emu::Document> DemoTest::saved_;
std::string DemoTest::openError_;

TEST_F(DemoTest, WritesTheDocumentAndItsPicturesAndSaysSo) {
    ASSERT_EQ(status_, 0) << stderr_;
    EXPECT_EQ(stderr_, "");
    std::string expected;
    for (const ExpectedPicture& picture : kPictures) expected += "wrote " + (Out() / picture.name).string() + "\n";
    for (const char* file : kDocumentFiles) expected += "wrote " + (Out() / file).string() + "\n";
    EXPECT_EQ(stdout_, expected);
    for (const char* file : kDocumentFiles) EXPECT_GT(fs::file_size(Out() / file), 100u) << file;
    for (const ExpectedPicture& picture : kPictures)
        EXPECT_EQ(PngSize(Out() / picture.name), picture.size) << picture.name;
    // Nothing else: no preferences nor a lock beside them.
    std::vector<std::string> written(std::begin(kDocumentFiles), std::end(kDocumentFiles));
    for (const ExpectedPicture& picture : kPictures) written.push_back(picture.name);
    std::sort(written.begin(), written.end());
    EXPECT_EQ(zidede::testing::Listing(Out()), written);
    // The last hover was over a label's pole: the tool's "M" cursor stands.
    const auto dump = nlohmann::json::parse(Read(Out() / "demo.json"));
    EXPECT_EQ(dump["host"]["cursor"]["id"], kCursorModify);
    EXPECT_EQ(dump["host"]["alerts"].size(), 0u);
}

TEST_F(DemoTest, TheSavedDocumentHoldsEveryLabelTheToolDrew) {
    ASSERT_NE(saved_, nullptr) << openError_;
    const emu::Document* document = saved_.get();
    const auto labels = Labels(*document);
    ASSERT_EQ(labels.size(), std::size(kLabels));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const emu::Art& label = *labels[i];
        const ExpectedLabel& expected = kLabels[i];
        SCOPED_TRACE(std::to_string(i + 1) + " " + label.name);
        EXPECT_EQ(label.name, expected.name);
        // The text on top carries the automatic number, 1 for the bottom label and on upwards.
        ASSERT_NE(label.top, nullptr);
        ASSERT_EQ(label.top->kind, host::ArtKind::Text);
        EXPECT_EQ(document->Contents(*label.top->text), std::to_string(i + 1));
        EXPECT_EQ(Named(label, "Label") != nullptr, std::string(expected.name) != "Label (without)");
        const emu::Art* poles = Named(label, "Poles");
        const emu::Art* arrows = Named(label, "Arrows");
        ASSERT_NE(poles, nullptr);
        ASSERT_NE(arrows, nullptr);
        EXPECT_EQ(Children(*poles).size(), expected.arrows);
        EXPECT_EQ(Children(*arrows).size(), expected.arrows);
        for (const emu::Art* pole : Children(*poles)) {
            EXPECT_TRUE(pole->tags.contains("lab"));
            EXPECT_GE(pole->segments.size(), 2u);
        }
        for (const emu::Art* tip : Children(*arrows)) EXPECT_TRUE(tip->tags.contains(expected.tipKind));
    }
}

TEST_F(DemoTest, TheEditorsOutlinesAreTheOnesTheLabelsCarry) {
    ASSERT_NE(saved_, nullptr) << openError_;
    const auto labels = Labels(*saved_);
    ASSERT_EQ(labels.size(), std::size(kLabels));
    for (const std::size_t i : kEditedArrowheads) {
        SCOPED_TRACE(i + 1);
        for (const emu::Art* tip : Children(*Named(*labels[i], "Arrows")))
            EXPECT_EQ(tip->segments.size(), kEditedArrowheadPoints);
    }
    const emu::Art* shape = Named(*labels[kEditedShape], "Label");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->segments.size(), kEditedShapePoints);
    // Each corner cut off by a chamfer of 6 points, half the factory one: the points on the top edge
    // stand 6 points in from either side.
    const host::RealRect box = saved_->Bounds(*shape);
    std::vector<float> top;
    for (const host::PathSegment& segment : shape->segments)
        if (std::abs(segment.p.y - box.top) < kTolerance) top.push_back(segment.p.x);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_NEAR(std::min(top[0], top[1]), box.left + kEditedChamfer, kTolerance);
    EXPECT_NEAR(std::max(top[0], top[1]), box.right - kEditedChamfer, kTolerance);
}

TEST_F(DemoTest, TheTakenUpLabelAndTheAltDragEndWhereTheyShould) {
    ASSERT_NE(saved_, nullptr) << openError_;
    const emu::Document* document = saved_.get();
    const auto labels = Labels(*document);
    ASSERT_EQ(labels.size(), std::size(kLabels));

    // Label 1 keeps the tip it was drawn with; its text went up and to the left of it.
    const emu::Art* arrow = Named(*labels[0], "Arrows")->top;
    ASSERT_FALSE(arrow->segments.empty());
    EXPECT_NEAR(arrow->segments[0].p.x, kTakenUpTip.x, kTolerance);
    EXPECT_NEAR(arrow->segments[0].p.y, kTakenUpTip.y, kTolerance);
    const host::RealRect text = document->Bounds(*labels[0]->top);
    EXPECT_LT(text.right, kTakenUpTip.x);
    EXPECT_GT(text.bottom, kTakenUpTip.y);

    // Label 5's point is centred on the middle of the line.
    const emu::Art* point = Named(*labels[4], "Arrows")->top;
    ASSERT_GE(point->segments.size(), 3u);
    EXPECT_NEAR((point->segments[0].p.x + point->segments[2].p.x) / 2, kMiddleOfLine.x, kTolerance);
    EXPECT_NEAR((point->segments[0].p.y + point->segments[2].p.y) / 2, kMiddleOfLine.y, kTolerance);
}

TEST_F(DemoTest, ThePanelsPoleModesGiveHorizontalAndVerticalRuns) {
    ASSERT_NE(saved_, nullptr) << openError_;
    const auto labels = Labels(*saved_);
    ASSERT_EQ(labels.size(), std::size(kLabels));
    struct Case {
        std::size_t label;
        bool firstRunHorizontal;
    };
    for (const Case& c : {Case{kHorizontalPoles, true}, Case{kVerticalPoles, false}}) {
        SCOPED_TRACE(c.label + 1);
        for (const emu::Art* pole : Children(*Named(*labels[c.label], "Poles"))) {
            ASSERT_GE(pole->segments.size(), 3u);
            EXPECT_TRUE(AxisAligned(*pole));
            // From the tip the pole first runs across (horizontal poles) or up (vertical poles),
            // then turns.
            const host::RealPoint start = pole->segments[0].p, bend = pole->segments[1].p;
            EXPECT_NEAR(c.firstRunHorizontal ? start.y : start.x, c.firstRunHorizontal ? bend.y : bend.x, kTolerance);
            EXPECT_GT(std::hypot(start.x - bend.x, start.y - bend.y), kTolerance);
        }
    }
    // A label drawn with normal poles has a slanted pole.
    EXPECT_FALSE(AxisAligned(*Named(*labels[kNormalPoles], "Poles")->top));

    // The panel is back on normal poles: entry 3 alone checked.
    const auto menu = nlohmann::json::parse(Read(Out() / "demo.json"))["panel"]["items"][kMenuItem]["entries"];
    EXPECT_TRUE(menu[kNormalPolesEntry]["checked"]);
    EXPECT_FALSE(menu[kVerticalPolesEntry]["checked"]);
    EXPECT_FALSE(menu[kHorizontalPolesEntry]["checked"]);
}

TEST_F(DemoTest, TheLineWeightChangedFromThePanelShowsOnThePendingLabelOnly) {
    ASSERT_NE(saved_, nullptr) << openError_;
    const auto labels = Labels(*saved_);
    ASSERT_EQ(labels.size(), std::size(kLabels));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const float weight = i == kReweighted ? kChangedWeight : kFactoryWeight;
        std::vector<const emu::Art*> lines = Children(*Named(*labels[i], "Poles"));
        if (const emu::Art* shape = Named(*labels[i], "Label")) lines.push_back(shape);
        for (const emu::Art* line : lines) {
            EXPECT_TRUE(line->style.strokePaint);
            EXPECT_NEAR(line->style.stroke.width, weight, kTolerance);
        }
    }
}

TEST_F(DemoTest, TheColoursDialogRecoloursThePendingLabelsLinesOnly) {
    ASSERT_NE(saved_, nullptr) << openError_;
    const auto labels = Labels(*saved_);
    ASSERT_EQ(labels.size(), std::size(kLabels));
    // Every line of a label: its poles and its shape, if any.
    auto lines = [](const emu::Art& label) {
        std::vector<const emu::Art*> found = Children(*Named(label, "Poles"));
        if (const emu::Art* shape = Named(label, "Label")) found.push_back(shape);
        return found;
    };
    auto same = [](const host::Colour& a, const host::Colour& b) {
        return a.kind == b.kind && std::abs(a.red - b.red) <= kColourTolerance &&
               std::abs(a.green - b.green) <= kColourTolerance && std::abs(a.blue - b.blue) <= kColourTolerance;
    };
    host::Colour set;
    set.kind = host::ColourKind::Rgb;
    set.red = kSetRed / kLevels;
    set.green = kSetGreen / kLevels;
    set.blue = kSetBlue / kLevels;
    const host::Colour others = lines(*labels.front()).front()->style.stroke.colour;
    EXPECT_FALSE(same(others, set));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const std::vector<const emu::Art*> found = lines(*labels[i]);
        ASSERT_FALSE(found.empty());
        for (const emu::Art* line : found) {
            ASSERT_TRUE(line->style.strokePaint);
            EXPECT_TRUE(same(line->style.stroke.colour, i == kRecoloured ? set : others));
        }
    }
}

TEST_F(DemoTest, NoLabelOverlapsAnotherOrTheArtworksText) {
    ASSERT_NE(saved_, nullptr) << openError_;
    const emu::Document* document = saved_.get();
    std::vector<const emu::Art*> artwork;
    const auto labels = Labels(*document, &artwork);
    // A label's box: its text and its shape.
    std::vector<host::RealRect> boxes;
    for (const emu::Art* label : labels) {
        host::RealRect box = document->Bounds(*label->top);
        if (const emu::Art* shape = Named(*label, "Label")) box = emu::geom::Union(box, document->Bounds(*shape));
        boxes.push_back(box);
    }
    std::vector<host::RealRect> texts;
    for (const emu::Art* art : artwork)
        if (art->kind == host::ArtKind::Text) texts.push_back(document->Bounds(*art));
    ASSERT_EQ(texts.size(), 1u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(emu::geom::Intersects(boxes[i], boxes[j])) << i + 1 << " " << j + 1;
        EXPECT_FALSE(emu::geom::Intersects(boxes[i], texts[0])) << i + 1;
    }
}

}  // namespace
