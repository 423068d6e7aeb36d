/*
 * Computes dialog rectangles and converts between the host's 32-bit bounds and the 16-bit
 * positions kept in the settings. BornesDepuisPosition serves when a dialog opens and
 * RetientPosition when it closes, so a dialog reopens where it was left.
 */
#include "settings/PositionDialogue.h"

#include <algorithm>
#include <limits>

#include "suites/SuitesHote.h"

namespace {

// Clamps instead of wrapping: 40000 becomes 32767, not a negative coordinate.
std::int16_t Seize(std::int64_t valeur) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(valeur, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

host::PixelRect BornesCentrees(const host::PixelRect& ecran, std::int32_t hauteur, std::int32_t largeur) {
    const std::int64_t reste = static_cast<std::int64_t>(ecran.right) - ecran.left - largeur;
    const std::int64_t haut = (static_cast<std::int64_t>(ecran.bottom) - ecran.top - hauteur) / 3;
    // Integer division truncates toward zero, so a negative remainder needs its own form to round
    // down: -5 gives -((1 + 5) / 2) = -3.
    const std::int64_t gauche = reste >= 0 ? reste / 2 : -((1 - reste) / 2);
    const std::int32_t top = Seize(haut), left = Seize(gauche);
    return {top, left, top + hauteur, left + largeur};
}

host::PixelRect BornesDepuisPosition(Rect16& position, std::int32_t hauteur, std::int32_t largeur) {
    // Only the stored sides are clamped; the returned rectangle keeps the full size. With top
    // 32700 and height 220, 32767 is stored and 32920 returned.
    position.bottom = Seize(std::int64_t{position.top} + hauteur);
    position.right = Seize(std::int64_t{position.left} + largeur);
    return {position.top, position.left, position.top + hauteur, position.left + largeur};
}

bool RetientPosition(host::DialogHandle dialogue, Rect16& position) {
    host::PixelRect bornes;
    if (hote.Dialog == nullptr || hote.Dialog->GetBoundsRect(dialogue, &bornes) != host::kNoErr) return false;
    position = {Seize(bornes.top), Seize(bornes.left), Seize(bornes.bottom), Seize(bornes.right)};
    return true;
}
