// Parts of the SVG reader and writer on their own: the path-data grammar as it feeds a sink, and
// the JSON the data- attributes carry.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "io/svg/JsonText.h"
#include "io/svg/PathData.h"

namespace {

using emu::svg::Point;

// Writes down every call, and stops the reading after `limit` drawing calls.
class RecordingSink final : public emu::svg::PathSink {
public:
    explicit RecordingSink(int limit = 1'000) : limit_(limit) {}

    bool MoveTo(Point p) override { return Note(Call('M', {p})); }
    bool LineTo(Point p) override { return Note(Call('L', {p})); }
    bool CubicTo(Point c1, Point c2, Point p) override { return Note(Call('C', {c1, c2, p})); }
    bool QuadraticTo(Point c, Point p) override { return Note(Call('Q', {c, p})); }
    bool ArcTo(double rx, double ry, double angle, bool large, bool sweep, Point p) override {
        std::ostringstream out;
        out << "A" << rx << "," << ry << "," << angle << "," << large << sweep << " " << Text(p);
        return Note(out.str());
    }
    void Close() override { calls_.push_back("Z"); }

    std::string Calls() const {
        std::string all;
        for (const std::string& call : calls_) all += (all.empty() ? "" : " ") + call;
        return all;
    }

private:
    static std::string Text(Point p) {
        std::ostringstream out;
        out << p.x << "," << p.y;
        return out.str();
    }
    // "C1,2 3,4 5,6": the call's letter, then its points.
    static std::string Call(char letter, std::initializer_list<Point> points) {
        std::ostringstream out;
        out << letter;
        const char* between = "";
        for (const Point& p : points) out << std::exchange(between, " ") << Text(p);
        return out.str();
    }
    bool Note(std::string call) {
        calls_.push_back(std::move(call));
        return static_cast<int>(calls_.size()) < limit_;
    }

    int limit_;
    std::vector<std::string> calls_;
};

struct DrawCase {
    const char* d;
    const char* calls;
};

TEST(PathDataTest, EveryCommandReachesTheSinkInAbsoluteCoordinates) {
    const DrawCase cases[] = {
        {"", ""},
        {"  \n ", ""},
        {"M1 2 L3 4", "M1,2 L3,4"},
        // Relative commands, H and V as lines, and the closing point as the next origin.
        {"m1 2 l3 4 h1 v-1 z l1 1", "M1,2 L4,6 L5,6 L5,5 Z L2,3"},
        // Implicit repeats: after a move they are lines.
        {"M0 0 1 1 2 2", "M0,0 L1,1 L2,2"},
        {"m1 1 2 2 1 0", "M1,1 L3,3 L4,3"},
        {"M0 0 H1 2 V3 4", "M0,0 L1,0 L2,0 L2,3 L2,4"},
        // Compact numbers: signs and second points end a number.
        {"M.5.5-1-1e1", "M0.5,0.5 L-1,-10"},
        {"M1,2,3,4", "M1,2 L3,4"},
        // S reflects the last cubic's second control, or starts at the current point.
        {"M0 0 C1 1 2 1 3 0 S5 -1 6 0", "M0,0 C1,1 2,1 3,0 C4,-1 5,-1 6,0"},
        {"M0 0 L1 0 S2 1 3 0", "M0,0 L1,0 C1,0 2,1 3,0"},
        {"M0 0 c1 1 2 1 3 0 s2 -1 3 0", "M0,0 C1,1 2,1 3,0 C4,-1 5,-1 6,0"},
        // T reflects the last quadratic's control.
        {"M0 0 Q1 1 2 0 T4 0", "M0,0 Q1,1 2,0 Q3,-1 4,0"},
        {"M0 0 T2 0", "M0,0 Q0,0 2,0"},
        // Arcs as the file gives them, flags without separators.
        {"M0 0 A5 6 30 1 0 10 0", "M0,0 A5,6,30,10 10,0"},
        {"M1 1 a-2 0 0 0110 5", "M1,1 A-2,0,0,01 11,6"},
        // Closes are passed on, each one.
        {"M0 0 L1 0 Z Z", "M0,0 L1,0 Z Z"},
        {"M0 0 L1 0 zm1 1", "M0,0 L1,0 Z M1,1"},
    };
    for (const DrawCase& c : cases) {
        RecordingSink sink;
        const emu::svg::PathDataResult result = emu::svg::ReadPathData(c.d, sink);
        EXPECT_TRUE(result.ok) << c.d << ": " << result.error;
        EXPECT_EQ(result.at, std::string_view(c.d).size()) << c.d;
        EXPECT_EQ(sink.Calls(), c.calls) << c.d;
    }
}

struct FaultCase {
    const char* d;
    const char* calls;  // what was drawn before the fault
    const char* error;
    std::size_t at;
};

TEST(PathDataTest, AFaultStopsTheReadingWhereItIs) {
    const FaultCase cases[] = {
        {"L1 2", "", "path data must begin with a move (M)", 0},
        {"12", "", "path data must begin with a move (M)", 0},
        {"M1", "", "path data ends in the middle of a command", 2},
        {"M0 0 L1 1 L2", "M0,0 L1,1", "path data ends in the middle of a command", 12},
        {"M0 0 Lx 1", "M0,0", "bad number \"x\" in path data", 6},
        {"M0 0 L1 1,,2 2", "M0,0 L1,1", "bad number \",\" in path data", 10},
        {"M0 0 A1 1 0 2 0 1 1", "M0,0", "bad arc flag \"2\" in path data", 12},
        {"M0 0 B1 1", "M0,0", "bad path data near \"B1\"", 5},
        {"M0 0 Z 1 1", "M0,0 Z", "bad path data near \"1\"", 7},
    };
    for (const FaultCase& c : cases) {
        RecordingSink sink;
        const emu::svg::PathDataResult result = emu::svg::ReadPathData(c.d, sink);
        EXPECT_FALSE(result.ok) << c.d;
        EXPECT_FALSE(result.stopped) << c.d;
        EXPECT_EQ(result.error, c.error) << c.d;
        EXPECT_EQ(result.at, c.at) << c.d;
        EXPECT_EQ(sink.Calls(), c.calls) << c.d;
    }
}

TEST(PathDataTest, TheSinkCanStopTheReading) {
    RecordingSink sink(2);
    const emu::svg::PathDataResult result = emu::svg::ReadPathData("M0 0 L1 1 L2 2 L3 3", sink);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(result.at, 6u);  // the arguments of the refused command
    EXPECT_EQ(sink.Calls(), "M0,0 L1,1");
}

using Members = std::map<std::string, std::string>;

struct ObjectCase {
    const char* json;
    std::optional<Members> members;
};

TEST(JsonTextTest, TagsReadAsAFlatObjectOfStringsOrNotAtAll) {
    const ObjectCase cases[] = {
        {"{}", Members{}},
        {" \t\r\n{ }\n", Members{}},
        {R"({"a":"b","c":"d"})", Members{{"a", "b"}, {"c", "d"}}},
        {R"({"a":"1","a":"2"})", Members{{"a", "2"}}},
        // Escapes, pairs of surrogates, and halves of pairs as U+FFFD.
        {R"({"\u00e9\/\"":"\ud83d\ude00\n"})", Members{{"\xC3\xA9/\"", "\xF0\x9F\x98\x80\n"}}},
        {R"({"x":"\ud800\u0041\udc00"})", Members{{"x",
                                                   "\xEF\xBF\xBD"
                                                   "A\xEF\xBF\xBD"}}},
        // A bad UTF-8 sequence reads as U+FFFD.
        {"{\"x\":\"\xC3\"}", Members{{"x", "\xEF\xBF\xBD"}}},
        // A value that is not a string spoils the object, even when a later member replaces it.
        {R"({"a":1})", std::nullopt},
        {R"({"a":true,"a":"b"})", std::nullopt},
        {R"({"a":{"b":"c"}})", std::nullopt},
        {R"({"a":["b"]})", std::nullopt},
        {R"("a")", std::nullopt},
        {R"({"a":"b",})", std::nullopt},
        {R"({"a":"b"}{})", std::nullopt},
        {"\xEF\xBB\xBF{}", std::nullopt},  // JSON takes no byte order mark
        {"{\"a\":\"\x01\"}", std::nullopt},
        {R"({"a":"\x"})", std::nullopt},
        {R"({"a":"\u12"})", std::nullopt},
        {"\f{}", std::nullopt},
        {"", std::nullopt},
    };
    for (const ObjectCase& c : cases) EXPECT_EQ(emu::svg::ReadJsonObject(c.json), c.members) << c.json;
}

struct StringCase {
    std::u32string chars;
    const char* json;
};

TEST(JsonTextTest, StringsAreWrittenAsFilesHaveAlwaysHeldThem) {
    const StringCase cases[] = {
        {U"", R"("")"},
        {U"a\"\\/", R"("a\"\\/")"},
        {U"\n\r\t", R"("\n\r\t")"},
        // Other control characters, U+FFFE and U+FFFF as \u escapes, DEL as it is.
        {U"\b\f\x01\x1f\x7f", "\"\\u0008\\u000c\\u0001\\u001f\x7f\""},
        {U"\uFFFE\uFFFF", R"("\ufffe\uffff")"},
        {std::u32string(1, U'\0'), R"("\u0000")"},
        {U"\u00e9\U0001F600", "\"\xC3\xA9\xF0\x9F\x98\x80\""},
        // What is not a character becomes U+FFFD.
        {std::u32string{char32_t{0xD800}, char32_t{0x110000}}, "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const StringCase& c : cases) {
        EXPECT_EQ(emu::svg::JsonString(c.chars), c.json) << c.json;
        std::u32string back = c.chars;
        for (char32_t& ch : back)
            if (ch >= 0xD800 && (ch < 0xE000 || ch > 0x10FFFF)) ch = U'\uFFFD';
        EXPECT_EQ(emu::svg::ReadJsonString(c.json), back) << c.json;
    }
    EXPECT_EQ(emu::svg::JsonObject({{"b", "\x01"}, {"a", "\xFF"}}), "{\"a\":\"\xEF\xBF\xBD\",\"b\":\"\\u0001\"}");
}

}  // namespace
