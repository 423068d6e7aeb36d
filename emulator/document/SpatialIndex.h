// An R-tree of document rectangles for hit testing. Each box belongs to an owner (an object of
// the caller's) and carries a part number (a segment index, or -1 for the whole object).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/HostTypes.h"

namespace emu {

class SpatialIndex {
public:
    struct Entry {
        const void* owner;
        std::int32_t part;
        bool operator==(const Entry&) const = default;
    };

    SpatialIndex();
    ~SpatialIndex();
    SpatialIndex(const SpatialIndex&) = delete;
    SpatialIndex& operator=(const SpatialIndex&) = delete;

    // Adds one box; a box with a coordinate that is not finite is skipped. Corners may come in
    // either order.
    void Insert(const void* owner, std::int32_t part, const host::RealRect& box);
    // Adds boxes[i] as part i.
    void InsertAll(const void* owner, std::span<const host::RealRect> boxes);
    // Removes every box of `owner`; nothing happens when it has none.
    void Remove(const void* owner);
    void Replace(const void* owner, std::span<const host::RealRect> boxes);
    // Appends to `found` each box that intersects `area` (touching counts), in no particular
    // order. An empty area (right < left, top < bottom, or NaN) finds nothing; infinite edges
    // are fine.
    void Query(const host::RealRect& area, std::vector<Entry>* found) const;

    std::size_t Size() const;
    void Clear();

private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
};

}  // namespace emu
