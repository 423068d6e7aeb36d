// Numbers shown in dialog items: a value and its units to a text, and back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace emu {

// The most decimals a number is shown with.
inline constexpr std::int32_t kMaxDecimals = 10;

// True for the values of host::Units.
bool IsKnownUnits(std::int32_t units);

// `value` is in points for the length units (shown converted) and as is for the others.
// At most `decimals` decimals (0 to kMaxDecimals), trailing zeros dropped: "12 pt", "2.8 mm", "100%", "12".
// Unknown units show the bare number.
std::string ValueToText(float value, std::int32_t units, std::int32_t decimals);

// Reads a number with an optional unit ("pt", "in", "mm", "cm", "pc", "%"); a bare number is in
// `units`. In a length field any length unit is converted to points; "%" only suits percent
// fields, and fields without units take bare numbers only. False when the text is no such number.
bool TextToValue(std::string_view text, std::int32_t units, float* value);

}  // namespace emu
