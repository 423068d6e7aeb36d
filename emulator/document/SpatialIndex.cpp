/*
 * Boxes are filed in every grid cell they touch, or in one separate list when they touch too many,
 * and a query scans the cells under its area and then that list. Replace drives the updates: it
 * empties the slot through Remove, takes a slot from NewSlot and files each box through Add. Each
 * slot remembers the indices of its cells, so removal visits those alone. Cells stay in place
 * until Clear, which keeps these indices valid.
 */
#include "document/SpatialIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace emu {

namespace {

// Cell numbers are clamped to this range, so that far coordinates share the edge cells (their
// boxes still compare exactly) and spans never overflow.
constexpr double kMaxCellNumber = 1 << 29;

// Floor, not truncation, keeps cells even across zero: 15.9 gives 0, 16 gives 1 and -0.5 gives -1.
// Infinity is clamped to an edge cell, but NaN must not get here: Replace and Query keep it out.
std::int32_t CellNumber(float coordinate) {
    const double cell = std::floor(double(coordinate) / SpatialIndex::kCellSide);
    return static_cast<std::int32_t>(std::clamp(cell, -kMaxCellNumber, kMaxCellNumber));
}

// The casts to 32 unsigned bits stop a negative row from spreading its sign over the column:
// column 1, row -1 gives 0x00000001FFFFFFFF.
std::uint64_t CellKey(std::int32_t column, std::int32_t row) {
    return (std::uint64_t(std::uint32_t(column)) << 32) | std::uint32_t(row);
}

bool Finite(const host::RealRect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

}  // namespace

// The arrays indexed by slot grow together. A reused slot's holding was already emptied by Remove.
SpatialIndex::Slot SpatialIndex::NewSlot(const void* owner) {
    Slot slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<Slot>(owners_.size());
        owners_.push_back(nullptr);
        orders_.push_back(0);
        holdings_.emplace_back();
    }
    owners_[slot] = owner;
    orders_[slot] = 0;
    return slot;
}

// The reference lasts only until the next new cell, which may move cells_; what is to be kept is
// the index.
SpatialIndex::Cell& SpatialIndex::CellAt(std::int32_t column, std::int32_t row, std::uint32_t* index) {
    // The index offered is the one the new cell gets, so a cell must be appended whenever the key
    // was added.
    const auto [found, added] = cellOf_.try_emplace(CellKey(column, row), static_cast<std::uint32_t>(cells_.size()));
    if (added) {
        Cell& cell = cells_.emplace_back();
        cell.column = column;
        cell.row = row;
        cell.left = static_cast<float>(double(column) * kCellSide);
        cell.bottom = static_cast<float>(double(row) * kCellSide);
    }
    *index = found->second;
    return cells_[found->second];
}

void SpatialIndex::Push(Cell& cell, const Box& box, Slot slot, std::int32_t part) {
    cell.boxes.push_back(box);
    cell.slots.push_back(slot);
    cell.parts.push_back(part);
}

// Closes the gaps in one pass, keeping the order of the rest: erasing slot 4 from 4, 7, 4, 9
// leaves 7, 9. The three arrays move in step, since entry i of each describes the same box.
void SpatialIndex::Erase(Cell& cell, Slot slot) {
    std::size_t kept = 0;
    const std::size_t n = cell.slots.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (cell.slots[i] == slot) continue;
        if (kept != i) {
            cell.boxes[kept] = cell.boxes[i];
            cell.slots[kept] = cell.slots[i];
            cell.parts[kept] = cell.parts[i];
        }
        ++kept;
    }
    cell.boxes.resize(kept);
    cell.slots.resize(kept);
    cell.parts.resize(kept);
}

// Expects finite coordinates and a live slot. A box from 10 to 40 across and 0 to 10 up goes into
// columns 0 to 2 of row 0, so three copies are stored but size_ grows by one.
void SpatialIndex::Add(Slot slot, std::int32_t part, const host::RealRect& r) {
    const Box box{std::min(r.left, r.right), std::min(r.bottom, r.top), std::max(r.left, r.right),
                  std::max(r.bottom, r.top)};
    const std::int32_t column0 = CellNumber(box.left), column1 = CellNumber(box.right);
    const std::int32_t row0 = CellNumber(box.bottom), row1 = CellNumber(box.top);
    Holding& holding = holdings_[slot];
    ++holding.boxes;
    ++size_;
    // The product needs 64 bits, as each side can reach about 2^30 cells. A box over 8 by 8 cells
    // still goes to the grid, one over 9 by 8 to large_.
    if (std::int64_t(column1 - column0 + 1) * (row1 - row0 + 1) > kMaxCellsPerBox) {
        Push(large_, box, slot, part);
        holding.large = true;
        return;
    }
    for (std::int32_t row = row0; row <= row1; ++row) {
        for (std::int32_t column = column0; column <= column1; ++column) {
            std::uint32_t index;
            Push(CellAt(column, row, &index), box, slot, part);
            // Only an immediate repeat is skipped, which is cheap and catches successive small
            // boxes in one cell; Remove sorts out the others.
            if (holding.cells.empty() || holding.cells.back() != index) holding.cells.push_back(index);
        }
    }
}

// The caller must store the slot answered, since the old one may be gone. Parts number the span as
// given, so a skipped box leaves a gap: with only boxes 0 and 2 finite, the parts are 0 and 2.
SpatialIndex::Slot SpatialIndex::Replace(Slot slot, const void* owner, std::span<const host::RealRect> boxes) {
    std::uint32_t order = 0;
    if (slot != kNoSlot) {
        // Read before Remove, because NewSlot resets the order to 0.
        order = orders_[slot];
        Remove(slot);
    }
    // Also true of an empty span, so replacing with no boxes amounts to removal, and the order is
    // lost with the slot.
    if (std::none_of(boxes.begin(), boxes.end(), Finite)) return kNoSlot;
    // The slot just freed comes straight back, with its order and its list's memory.
    slot = NewSlot(owner);
    orders_[slot] = order;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (Finite(boxes[i])) Add(slot, static_cast<std::int32_t>(i), boxes[i]);
    return slot;
}

void SpatialIndex::Remove(Slot slot) {
    if (slot == kNoSlot) return;
    Holding& holding = holdings_[slot];
    // Without repeats, each cell is compacted once however many of the slot's boxes it held.
    std::sort(holding.cells.begin(), holding.cells.end());
    holding.cells.erase(std::unique(holding.cells.begin(), holding.cells.end()), holding.cells.end());
    for (const std::uint32_t cell : holding.cells) Erase(cells_[cell], slot);
    if (holding.large) Erase(large_, slot);
    size_ -= holding.boxes;
    holding.cells.clear();
    holding.boxes = 0;
    holding.large = false;
    owners_[slot] = nullptr;
    // A slot must be freed once only; listed twice, it would be handed to two owners.
    freeSlots_.push_back(slot);
}

// The order is kept by slot and not with the boxes, so a change of order touches no cell.
void SpatialIndex::SetOrder(Slot slot, std::uint32_t order) {
    if (slot != kNoSlot) orders_[slot] = order;
}

// A box that lies in several cells the query reads is reported by the first of them: the cell
// of the lower left corner of the box's overlap with the query's cells. A box starts in a cell's
// column when its left edge lies in it (or, clamped, left of it), and so for rows. The loop has no
// branch on the boxes: it notes every box and keeps those that meet.
void SpatialIndex::Scan(const Cell& cell, const Box& area, std::int32_t firstColumn, std::int32_t firstRow,
                        std::vector<Entry>* found) const {
    // In the query's first column the limit is dropped, so boxes that start further left are
    // reported there. For a query over columns 1 and 2, a box from 10 to 40 is reported in column
    // 1; column 2 starts at 32, and 10 fails its test.
    const float left = cell.column == firstColumn ? -std::numeric_limits<float>::infinity() : cell.left;
    const float bottom = cell.row == firstRow ? -std::numeric_limits<float>::infinity() : cell.bottom;
    const std::size_t n = cell.boxes.size();
    const std::size_t start = found->size();
    // Room for every box lets the loop write without a check; `out` is taken afterwards because
    // resizing may move the entries.
    found->resize(start + n);
    Entry* out = found->data() + start;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Box& b = cell.boxes[i];
        out[kept] = {cell.slots[i], cell.parts[i], 0};
        // A box that fails leaves `kept` as it was, and the next one overwrites its entry.
        kept += static_cast<std::size_t>(Meets(b, area) & (b.left >= left) & (b.bottom >= bottom));
    }
    for (std::size_t i = 0; i < kept; ++i) out[i].order = orders_[out[i].slot];
    found->resize(start + kept);
}

void SpatialIndex::Query(const host::RealRect& r, std::vector<Entry>* found) const {
    // Written as a negation so that NaN, which fails every comparison, is refused too. Unlike a
    // box's, the area's corners are not put in order.
    if (!(r.left <= r.right && r.bottom <= r.top)) return;
    const Box area{r.left, r.bottom, r.right, r.top};
    const std::int32_t column0 = CellNumber(area.left), column1 = CellNumber(area.right);
    const std::int32_t row0 = CellNumber(area.bottom), row1 = CellNumber(area.top);
    // An area of infinite extent covers about 2^60 cells, which still fits 64 bits.
    if (std::int64_t(column1 - column0 + 1) * (row1 - row0 + 1) > std::int64_t(cells_.size())) {
        // A wide query reads every cell there is rather than every cell it covers.
        for (const Cell& cell : cells_) {
            // Cells outside the range must be left out, not just for speed: Scan's rule for
            // reporting a box once holds only for cells of the query.
            if (cell.column >= column0 && cell.column <= column1 && cell.row >= row0 && cell.row <= row1)
                Scan(cell, area, column0, row0, found);
        }
    } else {
        for (std::int32_t row = row0; row <= row1; ++row) {
            for (std::int32_t column = column0; column <= column1; ++column) {
                const auto cell = cellOf_.find(CellKey(column, row));
                if (cell != cellOf_.end()) Scan(cells_[cell->second], area, column0, row0, found);
            }
        }
    }
    // Each large box is stored once, so it needs no test against duplicates.
    for (std::size_t i = 0; i < large_.boxes.size(); ++i)
        if (Meets(large_.boxes[i], area))
            found->push_back({large_.slots[i], large_.parts[i], orders_[large_.slots[i]]});
}

// cellOf_ and the holdings refer to cells_ by index, so they have to be emptied along with it.
void SpatialIndex::Clear() {
    cells_.clear();
    cellOf_.clear();
    large_ = Cell{};
    owners_.clear();
    orders_.clear();
    holdings_.clear();
    freeSlots_.clear();
    size_ = 0;
}

}  // namespace emu
