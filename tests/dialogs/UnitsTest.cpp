/*
 * Checks how numbers become text with a unit and how typed text becomes a number again. Lengths
 * are held in points whatever unit is shown, so 72 is written as "1 in" or "2.54 cm" and "1 in" is
 * read as 72. Two tables cover the directions separately, and a last test joins them.
 */
#include <gtest/gtest.h>

#include "dialogs/Units.h"
#include "host/Suites.h"

namespace emu {
namespace {

struct ToTextCase {
    float value;
    std::int32_t units;
    std::int32_t decimals;
    const char* text;
};

TEST(UnitsTest, ValueToTextDropsTrailingZerosAndShowsTheUnit) {
    // The value is converted, rounded to the decimals, then stripped of zeros: 7.937008 / 72 *
    // 25.4 gives 2.8, and 1.000 becomes 1.
    const ToTextCase cases[] = {
        {12, host::kPointUnits, 2, "12 pt"},
        {0.24f, host::kPointUnits, 2, "0.24 pt"},
        {0.24f, host::kPointUnits, 1, "0.2 pt"},
        {7.937008f, host::kMillimetreUnits, 1, "2.8 mm"},  // the value is held in points
        {28.346457f, host::kMillimetreUnits, 2, "10 mm"},
        {100, host::kPercentUnits, 0, "100%"},
        {12, host::kNoUnits, 0, "12"},
        {-2.5f, host::kNoUnits, 0, "-3"},  // halves away from zero
        {0.25f, host::kPointUnits, 1, "0.3 pt"},
        {-0.001f, host::kNoUnits, 2, "0"},  // never "-0"
        {72, host::kInchUnits, 3, "1 in"},
        {72, host::kCentimetreUnits, 2, "2.54 cm"},
        {18, host::kPicaUnits, 2, "1.5 pc"},
        {3, 99, 2, "3"},  // unknown units: the bare number
    };
    for (const ToTextCase& c : cases)
        EXPECT_EQ(ValueToText(c.value, c.units, c.decimals), c.text) << c.value << " units " << c.units;
}

struct ToValueCase {
    const char* text;
    std::int32_t units;
    bool ok;
    float value;
};

TEST(UnitsTest, TextToValueReadsNumbersAndConvertsLengthUnits) {
    // A unit in the text wins over the one asked for: "2.54cm" in a millimetre field is 72 points.
    // A bare "10" there is 10 / 25.4 * 72.
    const ToValueCase cases[] = {
        {"12", host::kPointUnits, true, 12},
        {" 12 pt ", host::kPointUnits, true, 12},
        {"1 in", host::kPointUnits, true, 72},
        {"10", host::kMillimetreUnits, true, 28.346457f},
        {"2.54cm", host::kMillimetreUnits, true, 72},
        {"-.5", host::kNoUnits, true, -0.5f},
        {"+3", host::kNoUnits, true, 3},
        {"100%", host::kPercentUnits, true, 100},
        {"150", host::kPercentUnits, true, 150},
        {"12 pt", host::kNoUnits, false, 0},
        {"10%", host::kPointUnits, false, 0},
        {"abc", host::kPointUnits, false, 0},
        {"12abc", host::kNoUnits, false, 0},
        {"", host::kNoUnits, false, 0},
        {"-", host::kNoUnits, false, 0},
        {"1e999", host::kNoUnits, false, 0},
        {"nan", host::kNoUnits, false, 0},
    };
    for (const ToValueCase& c : cases) {
        float value = -1;
        EXPECT_EQ(TextToValue(c.text, c.units, &value), c.ok) << '"' << c.text << '"';
        // The value is compared only on success; the table promises nothing about it after a
        // refusal.
        if (c.ok) {
            EXPECT_NEAR(value, c.value, 1e-4f) << '"' << c.text << '"';
        }
    }
}

TEST(UnitsTest, MillimetresRoundTripThroughText) {
    float value = 0;
    // 2.8346457 points is 1 mm, so two decimals lose nothing on the way.
    ASSERT_TRUE(TextToValue(ValueToText(2.8346457f, host::kMillimetreUnits, 2), host::kMillimetreUnits, &value));
    EXPECT_NEAR(value, 2.8346457f, 1e-5f);
}

}  // namespace
}  // namespace emu
