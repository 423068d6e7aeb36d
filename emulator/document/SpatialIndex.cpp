/*
 * Sorts boxes into a grid of square cells and answers area queries in a fixed order: by tier
 * order, then slot order, then box number. A slot is one owner's boxes, numbered consecutively;
 * each cell lists the boxes over it in one run per tier, and boxes covering too many cells share
 * one separate list. Replace and Remove work out a slot's cells from its stored boxes and edit
 * those runs, so boxes and cells must change in step. Walk merges the runs under an area lazily,
 * tier after tier, through pointers into them, so the index must not change while a walk is in
 * use.
 */
#include "document/SpatialIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace emu {

namespace {

// Cell numbers are clamped to this range, so that far coordinates share the edge cells (their
// boxes still compare exactly) and spans never overflow.
constexpr double kMaxCellNumber = 1 << 29;
// Free box numbers are gathered up once they are this many and more than half of all.
constexpr std::size_t kCompactAfter = 1 << 12;

// Marks a box that has a number but is in no cell: NaN fails `left <= right`, the test Placings
// and Kept make. Keeping the number leaves the boxes after it at their positions in the slot.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::int32_t CellNumber(float coordinate) {
    // Floor, not truncation: half a side left of zero is cell -1, where truncation would give 0
    // and make that cell twice as wide.
    const double cell = std::floor(double(coordinate) / SpatialIndex::kCellSide);
    return static_cast<std::int32_t>(std::clamp(cell, -kMaxCellNumber, kMaxCellNumber));
}

// The casts to 32 bits stop a negative row from spreading its sign into the column's half: column
// 1, row -1 gives 0x00000001FFFFFFFF.
std::uint64_t CellKey(std::int32_t column, std::int32_t row) {
    return (std::uint64_t(std::uint32_t(column)) << 32) | std::uint32_t(row);
}

bool Finite(const host::RealRect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Storage

SpatialIndex::Slot SpatialIndex::NewSlot() {
    if (!freeSlots_.empty()) {
        const Slot slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    slots_.emplace_back();
    return static_cast<Slot>(slots_.size() - 1);
}

// The tier's number for `key`, made on first use. A tier already known keeps its order, and
// `order` is ignored. A new one starts with no slots; the caller counts its own in, and
// ReleaseTier counts it out.
std::uint32_t SpatialIndex::TierFor(std::uint64_t key, std::uint64_t order) {
    const auto [found, added] = tierOf_.try_emplace(key, 0);
    if (!added) return found->second;
    std::uint32_t tier;
    if (!freeTiers_.empty()) {
        tier = freeTiers_.back();
        freeTiers_.pop_back();
    } else {
        tier = static_cast<std::uint32_t>(tiers_.size());
        tiers_.emplace_back();
    }
    tiers_[tier] = {key, order, 0};
    found->second = tier;
    return tier;
}

void SpatialIndex::ReleaseTier(std::uint32_t tier) {
    if (--tiers_[tier].slots != 0) return;
    tierOf_.erase(tiers_[tier].key);
    freeTiers_.push_back(tier);
}

// Reuses a freed run only when its length is exactly `count`; runs are neither split nor joined,
// and Compact is what recovers the rest.
std::uint32_t SpatialIndex::AllotBoxes(std::uint32_t count) {
    if (const auto free = freeRuns_.find(count); free != freeRuns_.end()) {
        const std::uint32_t first = free->second.back();
        free->second.pop_back();
        if (free->second.empty()) freeRuns_.erase(free);
        freeBoxes_ -= count;
        return first;
    }
    const auto first = static_cast<std::uint32_t>(boxes_.size());
    boxes_.resize(boxes_.size() + count, Box{kNaN, kNaN, kNaN, kNaN});
    boxSlots_.resize(boxSlots_.size() + count, kNoSlot);
    return first;
}

// The cells must have dropped these numbers already: Before looks up the slot of each number
// listed, and here that becomes kNoSlot.
void SpatialIndex::FreeBoxes(std::uint32_t first, std::uint32_t count) {
    std::fill_n(boxes_.begin() + first, count, Box{kNaN, kNaN, kNaN, kNaN});
    std::fill_n(boxSlots_.begin() + first, count, kNoSlot);
    freeRuns_[count].push_back(first);
    freeBoxes_ += count;
}

// Numbers the live boxes again, slot by slot, and the cells' entries with them: a slot's boxes
// keep their order, and the cells' order is by slot first, so it holds.
void SpatialIndex::Compact() {
    if (freeBoxes_ < kCompactAfter || freeBoxes_ * 2 < boxes_.size()) return;
    // Indexed by old number. Entries of free boxes stay 0 and are not read, as no cell lists a
    // free box.
    std::vector<std::uint32_t> renumbered(boxes_.size(), 0);
    std::vector<Box> boxes;
    std::vector<Slot> boxSlots;
    boxes.reserve(boxes_.size() - freeBoxes_);
    boxSlots.reserve(boxes_.size() - freeBoxes_);
    // If slot 0 held boxes 5 and 6 and slot 3 held 0 and 1, they become 0, 1 and 2, 3.
    for (Slot slot = 0; slot < slots_.size(); ++slot) {
        SlotData& data = slots_[slot];
        if (data.count == 0) continue;
        const auto first = static_cast<std::uint32_t>(boxes.size());
        for (std::uint32_t i = 0; i < data.count; ++i) {
            renumbered[data.first + i] = first + i;
            boxes.push_back(boxes_[data.first + i]);
            boxSlots.push_back(slot);
        }
        data.first = first;
    }
    auto renumber = [&](const Cell& cell) {
        for (Run& run : cell.runs)
            for (std::uint32_t& box : run.boxes) box = renumbered[box];
    };
    for (const Cell& cell : cells_) renumber(cell);
    renumber(large_);
    boxes_ = std::move(boxes);
    boxSlots_ = std::move(boxSlots);
    freeRuns_.clear();
    freeBoxes_ = 0;
}

// May grow cells_, so a reference to a cell must not be held across a call. Cells emptied later
// stay until Clear.
std::uint32_t SpatialIndex::CellIndex(std::int32_t column, std::int32_t row) {
    const auto [found, added] = cellOf_.try_emplace(CellKey(column, row), static_cast<std::uint32_t>(cells_.size()));
    if (added) {
        Cell& cell = cells_.emplace_back();
        cell.column = column;
        cell.row = row;
        cell.epoch = tierEpoch_;
    }
    return found->second;
}

// Appends a (cell, box) pair for each cell each indexed box covers: columns 2 to 4 by rows 0 to 1
// give six pairs, if kMaxCellsPerBox allows six. It reads the stored coordinates, so a slot's old
// cells can be found only before its boxes are written over.
void SpatialIndex::Placings(Slot slot, std::vector<Placing>* out) {
    const SlotData& data = slots_[slot];
    for (std::uint32_t box = data.first; box < data.first + data.count; ++box) {
        const Box& b = boxes_[box];
        if (!(b.left <= b.right)) continue;  // skipped
        const std::int32_t column0 = CellNumber(b.left), column1 = CellNumber(b.right);
        const std::int32_t row0 = CellNumber(b.bottom), row1 = CellNumber(b.top);
        // Clamping bounds each span by 2^30 + 1, so the product fits in 64 bits.
        if (std::int64_t(column1 - column0 + 1) * (row1 - row0 + 1) > kMaxCellsPerBox) {
            out->push_back({kLargeCell, box});
            continue;
        }
        for (std::int32_t row = row0; row <= row1; ++row)
            for (std::int32_t column = column0; column <= column1; ++column)
                out->push_back({CellIndex(column, row), box});
    }
}

std::size_t SpatialIndex::Kept(Slot slot) const {
    const SlotData& data = slots_[slot];
    std::size_t kept = 0;
    for (std::uint32_t box = data.first; box < data.first + data.count; ++box)
        kept += boxes_[box].left <= boxes_[box].right;
    return kept;
}

// Whether listed box `a` comes before (order, slot, box) in a run. The order is read from the
// slot, not stored in the cell.
bool SpatialIndex::Before(std::uint32_t a, std::uint64_t order, Slot slot, std::uint32_t box) const {
    const Slot owner = boxSlots_[a];
    return std::tie(slots_[owner].order, owner, a) < std::tie(order, slot, box);
}

// Runs lie in descending tier order because a walk takes them from the back and so meets the
// lowest tier first. A cell is sorted only when read with another epoch than the current one,
// which reorders its runs even through a const index.
const std::vector<SpatialIndex::Run>& SpatialIndex::TierRuns(const Cell& cell) const {
    if (cell.epoch != tierEpoch_) {
        std::sort(cell.runs.begin(), cell.runs.end(), [this](const Run& a, const Run& b) {
            return std::tie(tiers_[a.tier].order, a.tier) > std::tie(tiers_[b.tier].order, b.tier);
        });
        cell.epoch = tierEpoch_;
    }
    return cell.runs;
}

// Makes the slot's stretch of its tier's run in `cell` exactly [first, last), which must ascend;
// an empty range takes the slot out. A run left with no boxes is erased, so a walk meets only runs
// that hold something.
void SpatialIndex::SetRun(Cell& cell, Slot slot, const std::uint32_t* first, const std::uint32_t* last) {
    const SlotData& data = slots_[slot];
    const Tier& tier = tiers_[data.tier];
    // Called for its sorting: the binary search below needs the runs in order.
    TierRuns(cell);
    const auto place = std::partition_point(cell.runs.begin(), cell.runs.end(), [&](const Run& run) {
        return std::tie(tiers_[run.tier].order, run.tier) > std::tie(tier.order, data.tier);
    });
    const auto count = static_cast<std::size_t>(last - first);
    if (place == cell.runs.end() || place->tier != data.tier) {
        if (count != 0) cell.runs.insert(place, Run{data.tier, std::vector<std::uint32_t>(first, last)});
        return;
    }
    std::vector<std::uint32_t>& boxes = place->boxes;
    // Box 0 is the lowest number, so this finds the start of the slot's stretch, or the place for
    // it if the cell holds none.
    const auto from = std::partition_point(boxes.begin(), boxes.end(),
                                           [&](std::uint32_t box) { return Before(box, data.order, slot, 0); });
    auto to = from;
    while (to != boxes.end() && boxSlots_[*to] == slot) ++to;
    const auto held = static_cast<std::size_t>(to - from);
    // The shared length is written over and only the difference moves the tail: with 3 held and 1
    // wanted, one is overwritten and two erased.
    const std::size_t common = std::min(held, count);
    std::copy_n(first, common, from);
    if (count < held)
        boxes.erase(from + static_cast<std::ptrdiff_t>(common), to);
    else if (count > held)
        boxes.insert(to, first + common, last);
    if (boxes.empty()) cell.runs.erase(place);
}

// ---------------------------------------------------------------------------------------------
// Changes

SpatialIndex::Slot SpatialIndex::Replace(Slot slot, const void* owner, const Place& place,
                                         std::span<const host::RealRect> boxes) {
    // An empty span counts as well: with nothing to index the slot is given up. The caller must
    // keep the returned slot in place of the one passed.
    if (std::none_of(boxes.begin(), boxes.end(), Finite)) {
        Remove(slot);
        return kNoSlot;
    }
    // Remove must run while the slot still has its old order and tier, since SetRun finds the old
    // entries by them.
    if (slot != kNoSlot && (slots_[slot].order != place.order || tiers_[slots_[slot].tier].key != place.tier)) {
        Remove(slot);  // it changes places: out, and in again as a new slot
        slot = kNoSlot;
    }
    before_.clear();
    std::uint32_t oldFirst = 0, oldCount = 0;
    std::size_t oldKept = 0;
    if (slot == kNoSlot) {
        slot = NewSlot();
        SlotData& data = slots_[slot];
        data.order = place.order;
        data.tier = TierFor(place.tier, place.tierOrder);
        ++tiers_[data.tier].slots;
    } else {
        // Taken before the boxes are written over, as the old cells are worked out from the old
        // coordinates.
        Placings(slot, &before_);
        oldFirst = slots_[slot].first;
        oldCount = slots_[slot].count;
        oldKept = Kept(slot);
    }
    const auto count = static_cast<std::uint32_t>(boxes.size());
    SlotData& data = slots_[slot];
    data.owner = owner;
    // Numbers of the same count are written over; others are let go once the cells are done.
    if (count != oldCount) data.first = AllotBoxes(count);
    data.count = count;
    for (std::uint32_t i = 0; i < count; ++i) {
        const host::RealRect& r = boxes[i];
        boxSlots_[data.first + i] = slot;
        if (!Finite(r)) {
            boxes_[data.first + i] = {kNaN, kNaN, kNaN, kNaN};
            continue;
        }
        boxes_[data.first + i] = {std::min(r.left, r.right), std::min(r.bottom, r.top), std::max(r.left, r.right),
                                  std::max(r.bottom, r.top)};
    }
    after_.clear();
    Placings(slot, &after_);
    std::sort(before_.begin(), before_.end());
    std::sort(after_.begin(), after_.end());
    // Cell by cell, the slot's run made what it holds now.
    std::vector<std::uint32_t> run;
    auto b = before_.begin();
    auto a = after_.begin();
    // Steps through both sorted lists at once. A cell only in `before_` gets an empty run, which
    // removes the slot from it; a cell only in `after_` gains one.
    while (b != before_.end() || a != after_.end()) {
        const std::uint32_t cell =
            std::min(b != before_.end() ? b->cell : kLargeCell, a != after_.end() ? a->cell : kLargeCell);
        run.clear();
        while (b != before_.end() && b->cell == cell) ++b;
        for (; a != after_.end() && a->cell == cell; ++a)
            if (run.empty() || run.back() != a->box) run.push_back(a->box);
        SetRun(CellAt(cell), slot, run.data(), run.data() + run.size());
        if (cell == kLargeCell) break;  // the last, and done whole
    }
    // Not sooner: until every cell is done, SetRun recognises the old numbers by their entry in
    // boxSlots_.
    if (oldCount != 0 && count != oldCount) FreeBoxes(oldFirst, oldCount);
    // The difference is unsigned and may wrap: going from 3 finite boxes to 1 adds 1 - 3, which
    // comes out as taking away 2.
    size_ += static_cast<std::size_t>(std::count_if(boxes.begin(), boxes.end(), Finite)) - oldKept;
    Compact();
    return slot;
}

// The slot must be in use: removing one twice would put its number on the free list twice, and two
// owners would then share it.
void SpatialIndex::Remove(Slot slot) {
    if (slot == kNoSlot) return;
    before_.clear();
    Placings(slot, &before_);
    std::sort(before_.begin(), before_.end());
    for (auto b = before_.begin(); b != before_.end();) {
        const std::uint32_t cell = b->cell;
        SetRun(CellAt(cell), slot, nullptr, nullptr);
        while (b != before_.end() && b->cell == cell) ++b;
    }
    // Counted before FreeBoxes turns the boxes to NaN.
    size_ -= Kept(slot);
    SlotData& data = slots_[slot];
    FreeBoxes(data.first, data.count);
    ReleaseTier(data.tier);
    data = SlotData{};
    freeSlots_.push_back(slot);
    Compact();
}

// Changes the key without moving any entry, so the new orders must leave the slots of a tier in
// the same sequence. While a batch of them is half set, runs may look unsorted, so no Replace,
// Remove or walk belongs in between.
void SpatialIndex::SetOrder(Slot slot, std::uint64_t order) {
    if (slot != kNoSlot) slots_[slot].order = order;
}

void SpatialIndex::SetTierOrder(std::uint64_t tier, std::uint64_t order) {
    if (const auto found = tierOf_.find(tier); found != tierOf_.end()) tiers_[found->second].order = order;
}

void SpatialIndex::Trim() {
    const auto trim = [](const Cell& cell) {
        for (Run& run : cell.runs) run.boxes.shrink_to_fit();
        cell.runs.shrink_to_fit();
    };
    for (const Cell& cell : cells_) trim(cell);
    trim(large_);
    cells_.shrink_to_fit();
    boxes_.shrink_to_fit();
    boxSlots_.shrink_to_fit();
    slots_.shrink_to_fit();
}

// Slot numbers handed out earlier mean nothing afterwards.
void SpatialIndex::Clear() {
    cells_.clear();
    cellOf_.clear();
    large_ = Cell{};
    boxes_.clear();
    boxSlots_.clear();
    freeRuns_.clear();
    freeBoxes_ = 0;
    slots_.clear();
    freeSlots_.clear();
    tiers_.clear();
    tierOf_.clear();
    freeTiers_.clear();
    size_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Walks

void SpatialIndex::Walk::Start(const SpatialIndex& index, const host::RealRect& r) {
    index_ = &index;
    cells_.clear();
    streams_.clear();
    heap_.clear();
    last_ = std::numeric_limits<std::uint32_t>::max();
    // Written so that NaN fails too. An empty or NaN area leaves no cells, and Next then returns
    // false at once.
    if (!(r.left <= r.right && r.bottom <= r.top)) return;
    area_ = {r.left, r.bottom, r.right, r.top};
    auto add = [&](const Cell& cell) {
        const std::vector<Run>& runs = index.TierRuns(cell);
        if (runs.empty()) return;
        CellCursor cursor{runs.data(), runs.data() + runs.size(), 0};
        LoadTier(cursor);
        cells_.push_back(cursor);
    };
    const std::int32_t column0 = CellNumber(area_.left), column1 = CellNumber(area_.right);
    const std::int32_t row0 = CellNumber(area_.bottom), row1 = CellNumber(area_.top);
    // For example, an area over 100 by 100 cells in an index of 500 cells scans the 500 instead of
    // making 10,000 lookups.
    if (std::int64_t(column1 - column0 + 1) * (row1 - row0 + 1) > std::int64_t(index.cells_.size())) {
        // A wide query reads every cell there is rather than every cell it covers.
        for (const Cell& cell : index.cells_)
            if (cell.column >= column0 && cell.column <= column1 && cell.row >= row0 && cell.row <= row1) add(cell);
    } else {
        for (std::int32_t row = row0; row <= row1; ++row) {
            for (std::int32_t column = column0; column <= column1; ++column) {
                const auto cell = index.cellOf_.find(CellKey(column, row));
                if (cell != index.cellOf_.end()) add(index.cells_[cell->second]);
            }
        }
    }
    add(index.large_);
    // The comparison is reversed because the standard heap keeps its greatest at the front; here
    // that is the cell with the earliest tier.
    std::make_heap(cells_.begin(), cells_.end(), [](const CellCursor& a, const CellCursor& b) {
        return std::tie(a.tierOrder, a.Next().tier) > std::tie(b.tierOrder, b.Next().tier);
    });
}

void SpatialIndex::Walk::LoadTier(CellCursor& cell) const { cell.tierOrder = index_->tiers_[cell.Next().tier].order; }

bool SpatialIndex::Walk::Load(Stream& stream) const {
    if (stream.at == stream.end) return false;
    stream.box = *stream.at;
    stream.slot = index_->boxSlots_[stream.box];
    stream.order = index_->slots_[stream.slot].order;
    return true;
}

// Gathers one stream from each cell whose next run is of the earliest tier left; false once no
// cell has runs left.
bool SpatialIndex::Walk::OpenTier() {
    const auto laterTier = [](const CellCursor& a, const CellCursor& b) {
        return std::tie(a.tierOrder, a.Next().tier) > std::tie(b.tierOrder, b.Next().tier);
    };
    streams_.clear();
    heap_.clear();
    if (cells_.empty()) return false;
    const std::uint32_t tier = cells_.front().Next().tier;
    // Every cell at that tier gives its run and moves on to its next tier.
    while (!cells_.empty() && cells_.front().Next().tier == tier) {
        // Popping moves the cursor to the back, where its key can change without upsetting the
        // heap; it is then pushed again or, with its runs used up, dropped.
        std::pop_heap(cells_.begin(), cells_.end(), laterTier);
        CellCursor& cell = cells_.back();
        const Run& run = cell.Next();
        Stream stream{run.boxes.data(), run.boxes.data() + run.boxes.size(), 0, 0, 0};
        if (Load(stream)) {
            heap_.push_back(static_cast<std::uint32_t>(streams_.size()));
            streams_.push_back(stream);
        }
        if (--cell.next != cell.first) {
            LoadTier(cell);
            std::push_heap(cells_.begin(), cells_.end(), laterTier);
        } else {
            cells_.pop_back();
        }
    }
    return true;
}

// A tier's streams are merged by a heap when they are many, by reading every head when few (a
// hover's query meets up to four cells).
bool SpatialIndex::Walk::Next(Entry* entry) {
    constexpr std::size_t kScanned = 8;
    const auto later = [this](std::uint32_t a, std::uint32_t b) {
        const Stream& x = streams_[a];
        const Stream& y = streams_[b];
        return std::tie(x.order, x.slot, x.box) > std::tie(y.order, y.slot, y.box);
    };
    for (;;) {
        if (heap_.empty()) {
            if (!OpenTier()) return false;
            if (heap_.size() > kScanned) std::make_heap(heap_.begin(), heap_.end(), later);
            continue;
        }
        // Streams only drop out within a tier, so this turns from heap to scan and not back. Going
        // from 9 to 8 needs no repair, since a scan expects no order.
        const bool heap = heap_.size() > kScanned;
        std::vector<std::uint32_t>::iterator top;
        if (heap) {
            std::pop_heap(heap_.begin(), heap_.end(), later);
            top = heap_.end() - 1;
        } else {
            top = heap_.begin();
            for (auto at = top + 1; at != heap_.end(); ++at)
                if (later(*top, *at)) top = at;
        }
        // The head is copied out first, because Load overwrites it with the stream's next box.
        Stream& stream = streams_[*top];
        const std::uint32_t box = stream.box;
        const Slot slot = stream.slot;
        ++stream.at;
        if (Load(stream)) {
            if (heap) std::push_heap(heap_.begin(), heap_.end(), later);
        } else {
            *top = heap_.back();
            heap_.pop_back();
        }
        // Copies of a box have equal keys and so come out one after another: remembering a single
        // number is enough, even for a box met in four cells.
        if (box == last_) continue;  // the same box from another cell
        last_ = box;
        // Sharing a cell is not yet touching the area. The entry's index is the box's position in
        // the span given to Replace: box 42 of a slot starting at 40 is index 2.
        if (!Meets(index_->boxes_[box], area_)) continue;
        *entry = {slot, static_cast<std::int32_t>(box - index_->slots_[slot].first)};
        return true;
    }
}

// Drops what is left of the tier last opened. The cursors have already moved past it, so the next
// call to Next opens the following tier; before the first Next this does nothing.
void SpatialIndex::Walk::SkipTier() { heap_.clear(); }

// Appends to `found` without clearing it.
void SpatialIndex::Query(const host::RealRect& area, std::vector<Entry>* found) const {
    Walk walk;
    walk.Start(*this, area);
    Entry entry;
    while (walk.Next(&entry)) found->push_back(entry);
}

}  // namespace emu
