// An R-tree of document rectangles for hit testing. Each box belongs to an owner (an object of
// the caller's) and carries a part number (a segment index, or -1 for the whole object).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include "host/HostTypes.h"

namespace emu {

class SpatialIndex {
public:
    // Adds one box; a box with a coordinate that is not finite is skipped. Corners may come in
    // either order.
    void Insert(const void* owner, std::int32_t part, const host::RealRect& box);
    // Adds boxes[i] as part i.
    void InsertAll(const void* owner, std::span<const host::RealRect> boxes);
    // Removes every box of `owner`; nothing happens when it has none.
    void Remove(const void* owner);
    void Replace(const void* owner, std::span<const host::RealRect> boxes);

    // Calls visit(owner, part) for each box that intersects `area` (touching counts), in no
    // particular order. An empty area (right < left, top < bottom, or NaN) finds nothing;
    // infinite edges are fine.
    template <typename Visit>
    void Query(const host::RealRect& area, Visit&& visit) const {
        Box box;
        if (!ToQueryBox(area, &box)) return;
        const auto call = [&visit](const Value& v) { visit(v.second.owner, v.second.part); };
        tree_.query(boost::geometry::index::intersects(box),
                    boost::make_function_output_iterator(std::cref(call)));
    }

    std::size_t Size() const { return tree_.size(); }
    void Clear();

private:
    using Point = boost::geometry::model::point<float, 2, boost::geometry::cs::cartesian>;
    using Box = boost::geometry::model::box<Point>;
    struct Tag {
        const void* owner;
        std::int32_t part;
    };
    using Value = std::pair<Box, Tag>;
    // Exact comparison, so that a removal takes out the very value that was inserted.
    struct SameValue {
        bool operator()(const Value& a, const Value& b) const;
    };
    // Quadratic splits: inserts about three times faster than R*, queries about as fast.
    using Tree = boost::geometry::index::rtree<Value, boost::geometry::index::quadratic<16>,
                                               boost::geometry::index::indexable<Value>, SameValue>;

    static bool ToQueryBox(const host::RealRect& area, Box* box);

    Tree tree_;
    std::unordered_map<const void*, std::vector<Value>> owned_;
};

}  // namespace emu
