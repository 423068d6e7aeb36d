// The reader's bound on combining marks: a character with more than kMaxCombiningMarks marks
// refuses the file in one line, one at the limit and long texts of ordinary clusters open whole.
#include <gtest/gtest.h>

#include <string>

#include "document/TextCodec.h"
#include "io/SvgReader.h"
#include "io/SvgWriter.h"

namespace {

constexpr std::size_t kLimit = emu::kMaxCombiningMarks;
constexpr std::size_t kManyClusters = 100'000;
constexpr int kTextLine = 2;

// `count` times the UTF-8 of `mark`.
std::string Times(std::size_t count, std::string_view mark) {
    std::string marks;
    for (std::size_t i = 0; i < count; ++i) marks += mark;
    return marks;
}
std::string Acutes(std::size_t count) { return Times(count, "\xCC\x81"); }  // U+0301, Mn

// A file whose one text element, on kTextLine, holds `content`.
std::string FileOf(const std::string& content) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">\n<text x=\"10\" y=\"50\">" +
           content + "</text></svg>";
}

// The document's one text, null when it has none.
const emu::TextFrame* OnlyText(const emu::Document& document) {
    const emu::Art* art = document.Layers().front()->group->top;
    return art != nullptr ? art->text.get() : nullptr;
}

std::size_t Length(const emu::TextFrame& text) {
    std::size_t length = 0;
    for (const emu::TextRun& run : text.runs) length += run.chars.size();
    return length;
}

class SvgTextLimitsTest : public ::testing::Test {
protected:
    emu::FontCatalogue fonts_;
    emu::TextLayout layout_{fonts_};
};

TEST_F(SvgTextLimitsTest, ACharacterWithMoreMarksThanTheLimitRefusesTheFile) {
    const std::string over = "a" + Acutes(kLimit + 1);
    const std::string half = "a" + Acutes(kLimit / 2);
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"one over", over},
        {"across spans", half + "<tspan font-size=\"20\">" + Acutes(kLimit - kLimit / 2 + 1) + "</tspan>"},
        {"joined where the line break goes", half + "\n" + Acutes(kLimit - kLimit / 2 + 1)},
        {"past format characters", "a" + Acutes(kLimit) + "&#x200C;&#xAD;" + Acutes(1)},
        {"marks of every kind",  // Mn, Me, Mc
         "a" + Acutes(kLimit / 2) + Times(kLimit / 4, "\xE2\x83\x9D") + Times(kLimit / 4 + 2, "\xE0\xA4\xBE")},
        {"with no character before", Acutes(kLimit + 1)},
        {"two megabytes, as many characters as a text may hold", "a" + Acutes(emu::kSvgMaxTextChars - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emu::SvgError error;
        EXPECT_EQ(emu::ParseSvg(FileOf(c.content), layout_, &error), nullptr);
        EXPECT_EQ(error.message, "a character with more than 30 combining marks");
        EXPECT_EQ(error.line, kTextLine);
    }
}

TEST_F(SvgTextLimitsTest, TextsWithinTheLimitOpenWhole) {
    const struct {
        const char* what;
        std::string content;
        std::size_t length;
    } cases[] = {
        {"at the limit", "a" + Acutes(kLimit), kLimit + 1},
        {"a new character starts anew", "a" + Acutes(kLimit) + "b" + Acutes(kLimit), 2 * kLimit + 2},
        {"a joiner is no mark", "a" + Acutes(kLimit) + "&#x200D;", kLimit + 2},
        {"many ordinary clusters", Times(kManyClusters, "e\xCC\x81"), 2 * kManyClusters},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emu::SvgError error;
        const std::unique_ptr<emu::Document> document = emu::ParseSvg(FileOf(c.content), layout_, &error);
        ASSERT_NE(document, nullptr) << error.message;
        const emu::TextFrame* text = OnlyText(*document);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(Length(*text), c.length);
        EXPECT_GT(document->Measure(*text).width, 0);
    }
}

// The writer never writes what the reader refuses: a text holding too many marks (set past the
// suites) is not saved.
TEST_F(SvgTextLimitsTest, ATextOverTheLimitIsNotSaved) {
    emu::SvgError error;
    std::unique_ptr<emu::Document> document = emu::ParseSvg(FileOf("a" + Acutes(kLimit)), layout_, &error);
    ASSERT_NE(document, nullptr) << error.message;
    std::string text;
    ASSERT_TRUE(emu::WriteSvg(*document, &text, &error)) << error.message;
    document->Layers().front()->group->top->text->runs.front().chars += emu::DecodeUtf8(Acutes(1));
    EXPECT_FALSE(emu::WriteSvg(*document, &text, &error));
    EXPECT_EQ(error.message, "a character with more than 30 combining marks");
}

}  // namespace
