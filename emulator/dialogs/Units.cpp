/*
 * Turns a number and its units into the text a dialog item shows, and reads such text back.
 * ValueToText divides a length by its points per unit, rounds it, drops trailing zeros and adds
 * the suffix. TextToValue takes sign, number and suffix apart and multiplies back to points, so
 * both directions share one table of factors. In that table a factor of 0 means the unit is no
 * length, and both functions then leave the number unscaled.
 */
#include "dialogs/Units.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "host/Suites.h"

namespace emu {

namespace {

// Points per unit for the length units, 0 for the others.
double PointsPer(std::int32_t units) {
    switch (units) {
        case host::kPointUnits:
            return 1.0;
        case host::kInchUnits:
            return 72.0;
        case host::kMillimetreUnits:
            return 72.0 / 25.4;
        case host::kCentimetreUnits:
            return 72.0 / 2.54;
        case host::kPicaUnits:
            return 12.0;
        default:
            return 0.0;
    }
}

const char* Suffix(std::int32_t units) {
    switch (units) {
        case host::kPointUnits:
            return " pt";
        case host::kInchUnits:
            return " in";
        case host::kMillimetreUnits:
            return " mm";
        case host::kCentimetreUnits:
            return " cm";
        case host::kPicaUnits:
            return " pc";
        case host::kPercentUnits:
            return "%";
        default:
            return "";
    }
}

// The units a suffix names, or -1.
std::int32_t SuffixUnits(std::string_view suffix) {
    // Works on a lowered copy, so "MM" and "mm" name the same unit.
    std::string lower(suffix);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "pt") return host::kPointUnits;
    if (lower == "in") return host::kInchUnits;
    if (lower == "mm") return host::kMillimetreUnits;
    if (lower == "cm") return host::kCentimetreUnits;
    if (lower == "pc") return host::kPicaUnits;
    if (lower == "%") return host::kPercentUnits;
    return -1;
}

std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

bool IsKnownUnits(std::int32_t units) { return units >= host::kNoUnits && units <= host::kPercentUnits; }

std::string ValueToText(float value, std::int32_t units, std::int32_t decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    double shown = value;
    // With 8 points in millimetres and one decimal, 8 / (72 / 25.4) is 2.822, which is rounded
    // below to 2.8.
    if (double per = PointsPer(units); per > 0) shown /= per;
    // Halves away from zero, as people round.
    double scale = std::pow(10.0, decimals);
    // Infinities and NaN skip the rounding and are printed as they are.
    if (std::isfinite(shown * scale)) shown = std::round(shown * scale) / scale;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(decimals), shown);
    std::string text = buffer;
    // Zeros are dropped only after a decimal point, or "100" would become "1". "2.50" becomes
    // "2.5", and "12.00" loses its point as well.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A small negative such as -0.04 at one decimal rounds to "-0.0", which the trimming has cut
    // to "-0".
    if (text == "-0") text = "0";
    return text + Suffix(units);
}

bool TextToValue(std::string_view text, std::int32_t units, float* value) {
    if (value == nullptr) return false;
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The sign is already off, so a digit or a point must follow. This turns away "--5", and also
    // "inf" and "nan", which from_chars would read.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return false;
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || !std::isfinite(number)) return false;
    if (negative) number = -number;
    std::string_view suffix = Trim(text.substr(static_cast<std::size_t>(end - text.data())));

    double points = number;
    if (double per = PointsPer(units); per > 0) {
        double suffixPer = per;
        if (!suffix.empty()) {
            suffixPer = PointsPer(SuffixUnits(suffix));
            // A percent sign or an unknown suffix has no points per unit, so a length field
            // refuses it. "1 in" typed in a millimetre field gives 72 points.
            if (suffixPer == 0) return false;
        }
        points = number * suffixPer;
    } else if (!suffix.empty() && !(units == host::kPercentUnits && suffix == "%")) {
        return false;
    }
    // Tested before the narrowing to float. On this and every other failure *value is left
    // untouched.
    if (std::fabs(points) > std::numeric_limits<float>::max()) return false;
    *value = static_cast<float>(points);
    return true;
}

}  // namespace emu
