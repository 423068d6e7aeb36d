// A copy of an art and all it holds, without its place in the tree: every field of Art but the
// links and the document's caches. Never changed once made, so snapshots share it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/Document.h"

namespace emu {

struct ArtRecord {
    std::uint64_t id = 0;
    host::ArtKind kind = host::ArtKind::Unknown;
    bool named = false;
    bool locked = false;
    bool closed = false;
    float opacity = 1;
    std::string name;
    std::string fileId;
    ArtTags::Map tags;
    std::vector<host::PathSegment> segments;
    host::PathStyle style;
    std::shared_ptr<const PathPaint> paint;  // the art's own, shared: paints never change
    std::unique_ptr<const TextFrame> text;   // null but for texts; never measured
    std::shared_ptr<const ArtKept> kept;     // null when the art keeps nothing
    std::vector<ArtRecord> children;         // top first
};

// The record of `art` and, when `withChildren`, of everything it holds.
ArtRecord RecordArt(const Art& art, bool withChildren = true);

// The number of records `record` is: itself and everything it holds.
std::size_t RecordCount(const ArtRecord& record);

// True when the two hold the same fields and children. Exact: floats compare by value, paints
// by identity (a paint made again compares different, which costs an undo step at most).
bool SameArt(const ArtRecord& a, const ArtRecord& b);
// The same for the fields of the art alone, not its children.
bool SameOwnFields(const ArtRecord& a, const ArtRecord& b);

// Gives `art` the fields of `record` but its children, its id and kind too; its links and the
// document's caches are left as they are, and a text is left to be measured again.
void ApplyOwnFields(const ArtRecord& record, Art& art);

}  // namespace emu
