// SVG numbers as the reader scans them: where each ends (signs, leading dots, exponents, numbers
// glued together), and the very double std::from_chars reads, huge and tiny ones included; texts
// made valid UTF-8.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "io/svg/PathData.h"
#include "io/svg/Tokens.h"

namespace {

using emu::svg::Scan;

// The nearest double to a decimal text (no leading '+'), as std::from_chars reads it.
double Nearest(std::string_view text) {
    // Zero is what comes back when std::from_chars finds the text out of range, since it then
    // leaves the value alone; a text too small for a double therefore reads as 0.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return value;
}

// The numbers scanned from `text` in turn, each separated from the next as path data may be.
std::vector<double> Scanned(std::string_view text) {
    std::vector<double> values;
    std::size_t i = 0;
    // A Bad number ends the loop just as the end of the text does, so a caller has to compare the
    // whole list to notice one that was cut short.
    for (double v = 0; emu::svg::ScanNumber(text, i, &v) == Scan::Ok; emu::svg::SkipCommaSpace(text, i))
        values.push_back(v);
    return values;
}

// Each row goes through one ScanNumber call from index 0, which is checked for its result, the
// index it leaves and the value it stores.
TEST(SvgNumbersTest, ANumberEndsWhereTheGrammarSays) {
    const struct {
        std::string text;
        Scan scan;
        double value;
        // The index just past the number. It is 0 for None and Bad, as a failed scan must leave
        // the index where it started.
        std::size_t end;
    } cases[] = {
        {"12", Scan::Ok, 12, 2},
        {"-12.5", Scan::Ok, -12.5, 5},
        {"+.5", Scan::Ok, 0.5, 3},
        {".5.5", Scan::Ok, 0.5, 2},
        {"5.", Scan::Ok, 5, 2},
        {"1.5.5", Scan::Ok, 1.5, 3},
        {"1-2", Scan::Ok, 1, 1},
        {"2em", Scan::Ok, 2, 1},
        {"2e", Scan::Ok, 2, 1},
        {"2e+", Scan::Ok, 2, 1},
        {"2E-3x", Scan::Ok, 0.002, 4},
        {"-0", Scan::Ok, -0.0, 2},
        {"0e999999999999", Scan::Ok, 0, 14},
        {"1e-400", Scan::Ok, 0, 6},
        {"-1e-400", Scan::Ok, 0, 7},
        {"4.9e-324", Scan::Ok, std::numeric_limits<double>::denorm_min(), 8},
        {"1.7976931348623157e308", Scan::Ok, std::numeric_limits<double>::max(), 22},
        {"1e309", Scan::Bad, 0, 0},
        {"-1e99999999999999999999", Scan::Bad, 0, 0},
        {".", Scan::None, 0, 0},
        {"e5", Scan::None, 0, 0},
        {"", Scan::None, 0, 0},
        {"-", Scan::Bad, 0, 0},
        {"+.", Scan::Bad, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::size_t i = 0;
        // No row expects 7, so a scan that fails but still writes its output, even a 0, is caught
        // below.
        double value = 7;
        ASSERT_EQ(emu::svg::ScanNumber(c.text, i, &value), c.scan);
        EXPECT_EQ(i, c.end);
        if (c.scan != Scan::Ok) {
            EXPECT_EQ(value, 7);  // left as it was
            continue;
        }
        // Bits are compared because -0.0 == 0.0 would hide a lost sign: "-0" must give negative
        // zero, while "-1e-400", too small for a double, must give plain zero.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(c.value)) << value;
    }
    // The second dot ends 1.5, the minus ends .5, and the dot after 2e1 ends -20 because an
    // exponent has no fraction; only 3 and 4 need the comma and the space.
    EXPECT_EQ(Scanned("1.5.5-2e1.25,3 4"), (std::vector<double>{1.5, 0.5, -20, 0.25, 3, 4}));
}

// Every number is read as the double nearest its decimal: numbers with few digits and small
// exponents, those past what one operation reads exactly (digits past 2^53, past 19 digits, large
// exponents, long runs of zeros) and halfway cases.
TEST(SvgNumbersTest, EveryNumberIsTheNearestDouble) {
    // Among the halfway cases, 9007199254740993 lies between ...992 and ...994 and goes to the
    // even neighbour, ...992. The last two texts lie just either side of half the smallest
    // denormal: the first reads as 0, the second as that denormal.
    std::vector<std::string> texts = {"0.1",
                                      "0.3",
                                      "123.456",
                                      "9007199254740992",
                                      "9007199254740993",
                                      "9007199254740995",
                                      "18446744073709551615",
                                      "18446744073709551616",
                                      "1234567890123456789012345678901234567890",
                                      "0.000000000000000000000000000001",
                                      "000000000000000000000000000012.5e-1",
                                      "1e22",
                                      "1e23",
                                      "9.999999999999999e22",
                                      "2.2250738585072011e-308",
                                      "2.2250738585072014e-308",
                                      "0.30000000000000004441",
                                      "1.00000000000000011102230246251565404236316680908203125",
                                      "1.00000000000000011102230246251565404236316680908203124",
                                      "123456789e-22",
                                      "123456789e-23",
                                      "8.98846567431158e307",
                                      "5e-324",
                                      "2.4703282292062327e-324",
                                      "2.4703282292062328e-324"};
    // The fixed seed repeats the same texts on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937_64 random(7);
    // At most 22 digits with exponents from -40 to 40 stay far inside a double's range, so each
    // random text must scan as Ok.
    std::uniform_int_distribution<int> digits(1, 22), place(0, 22), exponent(-40, 40), coin(0, 3);
    std::uniform_int_distribution<int> decimal(0, 9);
    constexpr int kRandomNumbers = 20000;
    for (int n = 0; n < kRandomNumbers; ++n) {
        std::string text = coin(random) == 0 ? "-" : "";
        const int count = digits(random), point = place(random);
        for (int d = 0; d < count; ++d) {
            // With 3 digits, point 0 gives ".ddd" and point 1 "d.dd", while 3 or more gives no dot
            // at all. The dot always has a digit after it, so the text is always a number.
            if (d == point) text += '.';
            text += static_cast<char>('0' + decimal(random));
        }
        if (coin(random) != 0) text += "e" + std::to_string(exponent(random));
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        std::size_t i = 0;
        double value = 0;
        ASSERT_EQ(emu::svg::ScanNumber(text, i, &value), Scan::Ok) << text;
        EXPECT_EQ(i, text.size()) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(Nearest(text))) << text;
        // A second sign in front of the minus would not make a number.
        if (text[0] == '-') continue;
        i = 0;
        const std::string plus = "+" + text;
        ASSERT_EQ(emu::svg::ScanNumber(plus, i, &value), Scan::Ok) << plus;
        // The expected value comes from the text without its plus, which std::from_chars does not
        // accept.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(Nearest(text))) << plus;
    }
}

// Path data whose numbers are glued together reads as the grammar splits them.
TEST(SvgNumbersTest, PathDataSplitsGluedNumbers) {
    // Keeps just the point each command ends at; control points and arc shapes are dropped.
    struct Points final : emu::svg::PathSink {
        std::vector<double> xy;
        bool MoveTo(emu::svg::Point p) override { return Add(p); }
        bool LineTo(emu::svg::Point p) override { return Add(p); }
        bool CubicTo(emu::svg::Point, emu::svg::Point, emu::svg::Point p) override { return Add(p); }
        bool QuadraticTo(emu::svg::Point, emu::svg::Point p) override { return Add(p); }
        bool ArcTo(double, double, double, bool, bool, emu::svg::Point p) override { return Add(p); }
        void Close() override {}
        bool Add(emu::svg::Point p) {
            xy.insert(xy.end(), {p.x, p.y});
            // True lets the reading go on; false would stop it.
            return true;
        }
    } points;
    // The last command is relative: .25 and .75 are added to -2,-30, which gives -1.75,-29.25.
    ASSERT_TRUE(emu::svg::ReadPathData("M1.5.5L-2-3e1l.25.75", points).ok);
    EXPECT_EQ(points.xy, (std::vector<double>{1.5, 0.5, -2, -30, -1.75, -29.25}));
}

TEST(SvgNumbersTest, BytesAreCounted) {
    EXPECT_EQ(emu::svg::CountOf("", '<'), 0u);
    EXPECT_EQ(emu::svg::CountOf("<a><b/></a>", '<'), 3u);
    EXPECT_EQ(emu::svg::CountOf(std::string(1000, '=') + "x=", '='), 1001u);
    // The length is given because a string built from the bare literal would end at its first
    // null.
    EXPECT_EQ(emu::svg::CountOf(std::string("a\0b\0", 4), '\0'), 2u);
}

// A bad sequence becomes one U+FFFD as a whole, not one for each byte: the two bytes of an
// overlong form, the three of a surrogate and the four of a value past U+10FFFF each give a single
// one, and the x after the surrogate stays.
TEST(SvgNumbersTest, ValidTextIsKeptAndBadSequencesReplaced) {
    const struct {
        std::string text, valid;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xC3", "a\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD"},
        {"\xED\xA0\x80x", "\xEF\xBF\xBDx"},
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) EXPECT_EQ(emu::svg::Valid(c.text), c.valid) << testing::PrintToString(c.text);
}

}  // namespace
