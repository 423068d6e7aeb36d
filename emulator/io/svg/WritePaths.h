// What the writer puts in a <path> for a path or a compound path: the path data shown and the
// host's attributes beside it that give the reader the very anchors, smooth points and kind back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "document/Document.h"

namespace emu::svg {

// In data-d, what ends one child of a compound path and begins the next.
inline constexpr char kSubpathSeparator = ';';
// In data-corners, what parts the flags of a compound's children.
inline constexpr char kCornersSeparator = ' ';
// The attribute, "true", that marks a compound path of fewer than two subpaths, which the
// reader would otherwise take for a path or for nothing.
inline constexpr const char* kCompoundAttribute = "data-compound";

struct WrittenPath {
    std::string d;                     // every subpath, a compound's children bottom first
    std::string corners;               // data-corners; empty when the reader's guess finds every smooth point
    std::optional<std::string> exact;  // data-d; none when `d` reads back as the very anchors
    bool marked = false;               // a compound path that needs kCompoundAttribute
    std::size_t anchors = 0;
    std::size_t children = 0;  // a compound's paths, which the reader makes one by one
};

// The data of a path or a compound path (`art` of another kind gives an empty record), y flipped
// against the page's `height`; with a `space` (invertible; null: page space), `d` is in that space
// (PathData) and the exact anchors are always given.
WrittenPath WritePathData(const Art& art, float height, const host::RealMatrix* space = nullptr);

}  // namespace emu::svg
