/*
 * Turns outline segments into pixel chords by halving each curve down to a given depth, and
 * returns them as data without drawing. DessineContour projects every segment into pixels, then
 * Aplatit sends the chords to one of two sinks: a list of lines, or the fill polygon of a solid
 * arrowhead. For the polygon the two share the work, DessineContour adding the anchors and Aplatit
 * the chord ends, so their order of calls sets the order of the points.
 */
#include "editors/DessineBezier.h"

#include <algorithm>

#include "editors/EditionContour.h"

namespace {

bool Droit(const host::Bezier& b) {
    return b.p1.x == b.p0.x && b.p1.y == b.p0.y && b.p2.x == b.p3.x && b.p2.y == b.p3.y;
}

// Anchors and straight lines are truncated, chord ends rounded: 10.7 becomes 10 here and 11 in
// Arrondit.
host::PixelPoint Tronque(host::RealPoint p) { return {static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)}; }

host::PixelPoint Arrondit(host::RealPoint p) {
    return {static_cast<std::int32_t>(p.x + 0.5f), static_cast<std::int32_t>(p.y + 0.5f)};
}

// Either sink: lines, or polygon points.
void Aplatit(const host::Bezier& b, int niveau, std::vector<Ligne>* lignes, Polygone* poly) {
    if (Droit(b)) {
        if (lignes) lignes->push_back({Tronque(b.p0), Tronque(b.p3)});
        // A straight segment gives the polygon nothing because DessineContour adds its anchors
        // itself.
        return;
    }
    if (niveau > 0) {
        constexpr float kMilieu = 0.5f;
        host::Bezier gauche, droite;
        DecoupeBezier(b, kMilieu, gauche, droite);
        Aplatit(gauche, niveau - 1, lignes, poly);
        Aplatit(droite, niveau - 1, lignes, poly);
        return;
    }
    // The polygon takes only each chord's end: its start is the previous chord's end, or the
    // anchor added before the segment.
    const host::PixelPoint fin = Arrondit(b.p3);
    if (lignes)
        lignes->push_back({Arrondit(b.p0), fin});
    else
        AjoutePoint(*poly, {fin.v, fin.h});
}

}  // namespace

bool AjoutePoint(Polygone& poly, PointPoly p) {
    if (poly.IndexRemplissage < 0 || poly.IndexRemplissage >= kMaxPointsPoly) return false;
    poly.Poly[poly.IndexRemplissage++] = p;
    return true;
}

void DessineBezier(const host::Bezier& pixels, int niveau, TraceContour& trace, bool creuse) {
    if (creuse)
        Aplatit(pixels, niveau, &trace.lignes, nullptr);
    else
        Aplatit(pixels, niveau, nullptr, &trace.poly);
}

void DessineBezier(const host::Bezier& pixels, int niveau, std::vector<Ligne>& lignes) {
    Aplatit(pixels, niveau, &lignes, nullptr);
}

Projection ProjectionEditeur(GenreContour genre) {
    const double origine = OrigineEditeur(genre);
    return {origine, origine, kEchelleEditeur, kEchelleEditeur};
}

TraceContour DessineContour(const Contour& c, GenreContour genre, const Projection& projection, int niveau) {
    TraceContour trace;
    const bool fleche = genre == GenreContour::Fleche;
    const bool creuse = !fleche || c.creuse;
    trace.rempli = !creuse;
    const int nb = NombrePoints(c);
    // The max keeps an empty shape at 0 segments instead of -1.
    const int segments = fleche ? NombreSegments(c) : std::max(nb - 1, 0);  // the shape is open
    const auto px = [&](host::RealPoint p) {
        return host::RealPoint{static_cast<float>(projection.origineH + projection.echelleH * p.x),
                               static_cast<float>(projection.origineV + projection.echelleV * p.y)};
    };
    const auto ancre = [&](int k) {
        const host::PixelPoint p = Tronque(px({c.X[k], c.Y[k]}));
        AjoutePoint(trace.poly, {p.v, p.h});
    };
    for (int s = 0; s < segments; ++s) {
        const bool fermeture = fleche && c.fermee && s == nb - 1;
        if (fermeture && !creuse) ancre(nb - 1);  // the last anchor after the last open segment
        const host::Bezier b = SegmentContour(c, s);
        if (!creuse) ancre(DebutSegment(s));
        DessineBezier({px(b.p0), px(b.p1), px(b.p2), px(b.p3)}, niveau, trace, creuse);
    }
    // An open solid outline has no later segment to add its last anchor; a closed one received it
    // in the loop.
    if (!creuse && !(fleche && c.fermee) && nb > 0) ancre(nb - 1);
    return trace;
}

TraceContour DessineContour(const Contour& c, GenreContour genre, int niveau) {
    return DessineContour(c, genre, ProjectionEditeur(genre), niveau);
}
