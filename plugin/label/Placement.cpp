#include "label/Placement.h"

#include "host/PathSuites.h"
#include "label/Etiquette.h"
#include "suites/SuitesHote.h"

namespace {
constexpr std::int32_t kPointsAttache = 2;  // A and the point before it
}  // namespace

bool PointAttache(Attache* attache) {
    const int proprietaire =
        etiquette.FlagOrientation && etiquette.NombrePointesMultiples > 0 ? etiquette.NombrePointesMultiples - 1 : 0;
    const host::ArtHandle hampe = etiquette.AHHampe[proprietaire];
    if (!ArtVivant(hampe)) return false;
    std::int32_t nombre = 0;
    if (hote.Path->GetPathSegmentCount(hampe, &nombre) != host::kNoErr || nombre < kPointsAttache) return false;
    host::PathSegment fin[kPointsAttache];
    if (hote.Path->GetPathSegments(hampe, nombre - kPointsAttache, kPointsAttache, fin) != host::kNoErr) return false;
    attache->B = fin[0].p;
    attache->A = fin[1].p;
    return true;
}
