#include "document/SpatialIndex.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <cmath>
#include <unordered_map>

namespace emu {

namespace bg = boost::geometry;

namespace {

using Point = bg::model::point<float, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Value = std::pair<Box, SpatialIndex::Entry>;

// Exact comparison, so that a removal takes out the very value that was inserted.
struct SameValue {
    bool operator()(const Value& a, const Value& b) const;
};

bool ToQueryBox(const host::RealRect& area, Box* box) {
    if (!(area.left <= area.right && area.bottom <= area.top)) return false;
    *box = Box(Point(area.left, area.bottom), Point(area.right, area.top));
    return true;
}

}  // namespace

// Quadratic splits: inserts about three times faster than R*, queries about as fast.
struct SpatialIndex::Tree {
    bg::index::rtree<Value, bg::index::quadratic<16>, bg::index::indexable<Value>, SameValue> tree;
    std::unordered_map<const void*, std::vector<Value>> owned;
};

SpatialIndex::SpatialIndex() : tree_(std::make_unique<Tree>()) {}
SpatialIndex::~SpatialIndex() = default;

std::size_t SpatialIndex::Size() const { return tree_->tree.size(); }

void SpatialIndex::Query(const host::RealRect& area, std::vector<Entry>* found) const {
    Box box;
    if (!ToQueryBox(area, &box)) return;
    const auto add = [found](const Value& v) { found->push_back(v.second); };
    tree_->tree.query(bg::index::intersects(box), boost::make_function_output_iterator(std::cref(add)));
}

bool SameValue::operator()(const Value& a, const Value& b) const {
    const Box& x = a.first;
    const Box& y = b.first;
    return a.second == b.second && bg::get<bg::min_corner, 0>(x) == bg::get<bg::min_corner, 0>(y) &&
           bg::get<bg::min_corner, 1>(x) == bg::get<bg::min_corner, 1>(y) &&
           bg::get<bg::max_corner, 0>(x) == bg::get<bg::max_corner, 0>(y) &&
           bg::get<bg::max_corner, 1>(x) == bg::get<bg::max_corner, 1>(y);
}

void SpatialIndex::Insert(const void* owner, std::int32_t part, const host::RealRect& box) {
    if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.right) ||
        !std::isfinite(box.bottom)) {
        return;
    }
    const Value value{Box(Point(std::min(box.left, box.right), std::min(box.bottom, box.top)),
                          Point(std::max(box.left, box.right), std::max(box.bottom, box.top))),
                      Entry{owner, part}};
    std::vector<Value>& mine = tree_->owned[owner];
    mine.push_back(value);
    try {
        tree_->tree.insert(value);
    } catch (...) {
        mine.pop_back();
        if (mine.empty()) tree_->owned.erase(owner);
        throw;
    }
}

void SpatialIndex::InsertAll(const void* owner, std::span<const host::RealRect> boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) Insert(owner, static_cast<std::int32_t>(i), boxes[i]);
}

void SpatialIndex::Remove(const void* owner) {
    const auto found = tree_->owned.find(owner);
    if (found == tree_->owned.end()) return;
    for (const Value& value : found->second) tree_->tree.remove(value);
    tree_->owned.erase(found);
}

void SpatialIndex::Replace(const void* owner, std::span<const host::RealRect> boxes) {
    Remove(owner);
    InsertAll(owner, boxes);
}

void SpatialIndex::Clear() {
    tree_->tree.clear();
    tree_->owned.clear();
}

}  // namespace emu
