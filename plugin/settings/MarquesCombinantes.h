// Combining marks as the host counts them on a character: the host lays out no text in which a
// character carries more than kMarquesParCaractereMax of them, and its text suites refuse one.
#pragma once

#include <cstddef>
#include <string_view>

// Unicode's stream-safe bound on a run of non-starters, the host's own.
inline constexpr std::size_t kMarquesParCaractereMax = 30;

// Why such a text is refused, in the host's words.
inline constexpr const char* kRaisonTropDeMarques = "a character with more than 30 combining marks";
static_assert(kMarquesParCaractereMax == 30, "kRaisonTropDeMarques names the bound");

// True when a character of `texte` (UTF-8; a byte that starts no character counts as one that
// ends a run) carries more than kMarquesParCaractereMax combining marks (general categories Mn, Mc,
// Me), the format characters between them passed over, as the host counts them. Characters
// Unicode 14 does not assign end a run here, where the host may pass over them: a text found
// here is one the host refuses, though the host may refuse a rare other one.
bool TropDeMarques(std::string_view texte);
