/*
 * Builds the text that stores a path's geometry, choosing the least that still restores it
 * exactly. Pieces lists the subpaths, WritePathData joins their path data and corner flags, and
 * ReadsBack then parses that data again as a trial. Corner flags are dropped when guessing from
 * the handles gives the same answer, and exact coordinates are added only when the trial fails or
 * the data is drawn in another space. The pieces are pointers into the art, which must outlive the
 * call.
 */
#include "io/svg/WritePaths.h"

#include <vector>

#include "io/svg/NumberText.h"
#include "io/svg/Subpaths.h"

namespace emu::svg {
namespace {

// The paths written: the path itself, or a compound's children bottom first.
std::vector<const Art*> Pieces(const Art& art) {
    if (art.kind == host::ArtKind::Path) return {&art};
    std::vector<const Art*> pieces;
    if (art.kind != host::ArtKind::CompoundPath) return pieces;
    for (const Art* child = art.bottom; child != nullptr; child = child->above)
        if (child->kind == host::ArtKind::Path) pieces.push_back(child);
    return pieces;
}

// Only coordinates are compared, and without tolerance; corner flags are left out because they
// travel separately.
bool SameAnchors(const std::vector<host::PathSegment>& read, const std::vector<host::PathSegment>& kept) {
    if (read.size() != kept.size()) return false;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const host::PathSegment& a = read[i];
        const host::PathSegment& b = kept[i];
        if (a.p.x != b.p.x || a.p.y != b.p.y || a.in.x != b.in.x || a.in.y != b.in.y || a.out.x != b.out.x ||
            a.out.y != b.out.y)
            return false;
    }
    return true;
}

// True when the reader gets every piece's very anchors and closed flag back from `d` alone.
bool ReadsBack(const std::string& d, const std::vector<const Art*>& pieces, std::size_t anchors, double height) {
    std::vector<Subpath> subpaths;
    std::string error;
    if (!ParsePathData(d, anchors + pieces.size(), &subpaths, &error) || subpaths.size() != pieces.size()) return false;
    std::vector<host::PathSegment> read;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // A subpath of fewer than two anchors counts as not read back, so such a piece gets its
        // exact coordinates written.
        if (subpaths[i].anchors.size() < 2 || subpaths[i].closed != pieces[i]->closed) return false;
        read.clear();
        if (!ToDocument(subpaths[i], {}, height, &read) || !SameAnchors(read, pieces[i]->segments)) return false;
    }
    return true;
}

}  // namespace

WrittenPath WritePathData(const Art& art, float height, const host::RealMatrix* space) {
    WrittenPath out;
    const std::vector<const Art*> pieces = Pieces(art);
    if (art.kind == host::ArtKind::CompoundPath) out.children = pieces.size();
    out.marked = art.kind == host::ArtKind::CompoundPath && pieces.size() < 2;
    bool guessed = true;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Art& piece = *pieces[i];
        out.anchors += piece.segments.size();
        const std::string d = PathData(piece.segments, piece.closed, height, space);
        if (!out.d.empty() && !d.empty()) out.d += ' ';
        out.d += d;
        // Unlike the space in `d`, this separator is written even beside a piece without anchors,
        // so each group of flags keeps its place. Children flagged corner, smooth, corner and
        // smooth, corner give "101 01".
        if (i > 0) out.corners += kCornersSeparator;
        for (const host::PathSegment& segment : piece.segments) {
            out.corners += segment.corner ? '1' : '0';
            // One anchor whose flag differs from the guess is enough to keep the flags of all the
            // pieces.
            guessed = guessed && segment.corner == !LooksSmooth(segment);
        }
    }
    if (guessed) out.corners.clear();
    // Drawn under a space, the data shown is mapped, so the exact anchors always come beside it.
    if (space != nullptr || !ReadsBack(out.d, pieces, out.anchors, FlipHeight(height))) {
        out.exact.emplace();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0) *out.exact += kSubpathSeparator;
            std::string exact;
            // Each anchor takes six numbers: point, in handle, out handle. They are the stored
            // values, with neither the flip nor the space applied, so a closed piece of two
            // anchors is twelve numbers and a "z".
            for (const host::PathSegment& g : pieces[i]->segments) {
                for (float v : {g.p.x, g.p.y, g.in.x, g.in.y, g.out.x, g.out.y}) {
                    if (!exact.empty()) exact += ' ';
                    exact += Shortest(v);
                }
            }
            if (pieces[i]->closed) exact += exact.empty() ? "z" : " z";
            *out.exact += exact;
        }
    }
    return out;
}

}  // namespace emu::svg
