// Numbers no drawing survives: NaN, infinities and magnitudes past a double's, told apart from
// other faults of attribute text. The reader refuses a file for them and reads on past the others.
#pragma once

#include <cstddef>
#include <string_view>

namespace emu::svg {

// Whether the text at s[at] reads as NaN or an infinity (a word that begins with "nan" or "inf" in
// any case, signed or not: "NaN", "-Infinity", "infpx"), or as a number whose magnitude is past a
// double's ("1e999"; one too small for a double is 0, as ScanNumber has it). False past the end.
bool NonFiniteAt(std::string_view s, std::size_t at);

// Whether any number or word of `s` is one NonFiniteAt tells.
bool HoldsNonFinite(std::string_view s);

}  // namespace emu::svg
