#include "document/SpatialIndex.h"

#include <algorithm>
#include <cmath>

namespace emu {

namespace bg = boost::geometry;

bool SpatialIndex::SameValue::operator()(const Value& a, const Value& b) const {
    const Box& x = a.first;
    const Box& y = b.first;
    return a.second.owner == b.second.owner && a.second.part == b.second.part &&
           bg::get<bg::min_corner, 0>(x) == bg::get<bg::min_corner, 0>(y) &&
           bg::get<bg::min_corner, 1>(x) == bg::get<bg::min_corner, 1>(y) &&
           bg::get<bg::max_corner, 0>(x) == bg::get<bg::max_corner, 0>(y) &&
           bg::get<bg::max_corner, 1>(x) == bg::get<bg::max_corner, 1>(y);
}

bool SpatialIndex::ToQueryBox(const host::RealRect& area, Box* box) {
    if (!(area.left <= area.right && area.bottom <= area.top)) return false;
    *box = Box(Point(area.left, area.bottom), Point(area.right, area.top));
    return true;
}

void SpatialIndex::Insert(const void* owner, std::int32_t part, const host::RealRect& box) {
    if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.right) ||
        !std::isfinite(box.bottom)) {
        return;
    }
    const Value value{Box(Point(std::min(box.left, box.right), std::min(box.bottom, box.top)),
                          Point(std::max(box.left, box.right), std::max(box.bottom, box.top))),
                      Tag{owner, part}};
    std::vector<Value>& mine = owned_[owner];
    mine.push_back(value);
    try {
        tree_.insert(value);
    } catch (...) {
        mine.pop_back();
        if (mine.empty()) owned_.erase(owner);
        throw;
    }
}

void SpatialIndex::InsertAll(const void* owner, std::span<const host::RealRect> boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) Insert(owner, static_cast<std::int32_t>(i), boxes[i]);
}

void SpatialIndex::Remove(const void* owner) {
    const auto found = owned_.find(owner);
    if (found == owned_.end()) return;
    for (const Value& value : found->second) tree_.remove(value);
    owned_.erase(found);
}

void SpatialIndex::Replace(const void* owner, std::span<const host::RealRect> boxes) {
    Remove(owner);
    InsertAll(owner, boxes);
}

void SpatialIndex::Clear() {
    tree_.clear();
    owned_.clear();
}

}  // namespace emu
