#include "label/RezedudeviTraces.h"

#include "settings/Reglages.h"

void PointesParDefaut(std::int32_t kind) {
    if (kind < kPremierePointe || kind > kDernierePointe) return;
    reglages.NumeroFleche = kind;
}
