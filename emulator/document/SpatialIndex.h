// A uniform grid of document rectangles for hit testing: many small queries, answered topmost
// first, and frequent updates of one owner's boxes. Each owner (an object of the caller's) holds a
// slot in the index, which the caller keeps; each slot lies in a tier (a layer, say) at an order
// key within it, and each box carries a part number (a segment index, say). Every box is stored
// once; a cell holds 4-byte box numbers, by tier, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <unordered_map>
#include <vector>

#include "host/HostTypes.h"

namespace emu {

class SpatialIndex {
public:
    using Slot = std::uint32_t;
    static constexpr Slot kNoSlot = std::numeric_limits<Slot>::max();

    // Where a slot's boxes come in the order queries hand them out: by tier order, then by order
    // within the tier, then by slot, then by part, smallest first (the topmost, for paint order).
    struct Place {
        std::uint64_t tier = 0;       // the caller's key of the tier
        std::uint64_t tierOrder = 0;  // the tier's order among tiers (SetTierOrder)
        std::uint64_t order = 0;      // the slot's order within its tier
    };

    struct Entry {
        Slot slot;
        std::int32_t part;
        bool operator==(const Entry&) const = default;
    };

    // The side of a cell in points: twice the tool's hit tolerance, so that a hover's query area
    // (a square of that side) meets one to four cells. Measured on random walks of 10^6 segments
    // over a page, 8 to 48 points: smaller cells hold each box in more of them (memory), larger
    // ones make a query read more boxes that miss.
    static constexpr float kCellSide = 16;
    // A box that would lie in more cells than this is kept in one list that every query reads.
    static constexpr std::int64_t kMaxCellsPerBox = 64;

    SpatialIndex() = default;
    SpatialIndex(const SpatialIndex&) = delete;
    SpatialIndex& operator=(const SpatialIndex&) = delete;

    // Gives `owner` the boxes, boxes[i] as part i, at `place`, in place of those its `slot` held,
    // and answers its slot: `slot` itself, a new one when it is kNoSlot, or kNoSlot (the slot
    // freed) when no box is kept (a box with a coordinate that is not finite is skipped; corners
    // may come in either order). A slot given another order or tier is taken out and put in
    // again. A tier no slot lay in takes place.tierOrder; one that holds slots keeps its own
    // (SetTierOrder). Its cost is that of the boxes' cells, old and new.
    Slot Replace(Slot slot, const void* owner, const Place& place, std::span<const host::RealRect> boxes);
    // Removes every box of the slot and frees it, at the cost of its own boxes' cells; nothing
    // happens for kNoSlot.
    void Remove(Slot slot);
    // Renumbers a slot within its tier: the new order must keep its place among the tier's other
    // slots (for a move elsewhere, Replace it). Nothing happens for kNoSlot.
    void SetOrder(Slot slot, std::uint64_t order);
    // Renumbers the tier `tier` among tiers: the new order must keep its place among the others
    // (after orders that change places, call TiersMoved). Nothing happens when no slot lies in it
    // (its next slot's place gives it one).
    void SetTierOrder(std::uint64_t tier, std::uint64_t order);
    // After tier orders changed their places: each cell puts its tiers in order when next read.
    void TiersMoved() { ++tierEpoch_; }
    // The owner a live slot holds boxes for.
    const void* Owner(Slot slot) const { return slots_[slot].owner; }

    // The boxes that intersect an area (touching counts), each once, topmost first (the order
    // above), read no further than asked (below).
    class Walk;

    // Appends to `found` each box that intersects `area` once, topmost first, as a walk does.
    void Query(const host::RealRect& area, std::vector<Entry>* found) const;

    std::size_t Size() const { return size_; }  // boxes
    // Lets go of the room kept for growth, after many boxes came in at once (a file read, say).
    void Trim();
    // Frees every slot: those held before name nothing.
    void Clear();

private:
    struct Box {
        float left, bottom, right, top;
    };
    // Touching counts. Without branches: the four tests are all made.
    static bool Meets(const Box& a, const Box& b) {
        return (a.left <= b.right) & (a.right >= b.left) & (a.bottom <= b.top) & (a.top >= b.bottom);
    }
    // A cell's boxes of one tier, by (order, slot, box number): a slot's boxes lie together.
    struct Run {
        std::uint32_t tier;
        std::vector<std::uint32_t> boxes;
    };
    // Its runs by tier order, the topmost last (where new layers on top go), put in order again
    // when read after TiersMoved.
    struct Cell {
        mutable std::vector<Run> runs;
        mutable std::uint64_t epoch = 0;
        std::int32_t column = 0, row = 0;
    };
    struct SlotData {
        const void* owner = nullptr;
        std::uint64_t order = 0;
        std::uint32_t tier = 0;
        std::uint32_t first = 0;  // its boxes' numbers: first .. first + count - 1
        std::uint32_t count = 0;
    };
    struct Tier {
        std::uint64_t key = 0;
        std::uint64_t order = 0;
        std::uint32_t slots = 0;  // 0: free
    };
    // One box of a slot in one cell (kLargeCell: in large_).
    struct Placing {
        std::uint32_t cell;
        std::uint32_t box;
        bool operator<(const Placing& other) const { return cell != other.cell ? cell < other.cell : box < other.box; }
    };
    static constexpr std::uint32_t kLargeCell = std::numeric_limits<std::uint32_t>::max();

    Slot NewSlot();
    std::uint32_t TierFor(std::uint64_t key, std::uint64_t order);
    void ReleaseTier(std::uint32_t tier);
    std::uint32_t AllotBoxes(std::uint32_t count);
    void FreeBoxes(std::uint32_t first, std::uint32_t count);
    void Compact();
    Cell& CellAt(std::uint32_t index) { return index == kLargeCell ? large_ : cells_[index]; }
    std::uint32_t CellIndex(std::int32_t column, std::int32_t row);
    // The cells of the slot's stored boxes, appended to *out (each box's finite cells, or large_).
    void Placings(Slot slot, std::vector<Placing>* out);
    // In each cell of [from, to) (sorted, one slot's), the slot's run made `boxes` of [first, last).
    void SetRun(Cell& cell, Slot slot, const std::uint32_t* first, const std::uint32_t* last);
    // The slot's boxes that are not skipped.
    std::size_t Kept(Slot slot) const;
    // True when box `a` comes before the key (order, slot, box).
    bool Before(std::uint32_t a, std::uint64_t order, Slot slot, std::uint32_t box) const;
    // The cell's runs, in tier order.
    const std::vector<Run>& TierRuns(const Cell& cell) const;

    std::vector<Cell> cells_;
    std::unordered_map<std::uint64_t, std::uint32_t> cellOf_;  // (column, row) -> cells_ index
    Cell large_;                                               // boxes over kMaxCellsPerBox cells
    // By box number: the box (NaN for a box skipped or free) and its slot (kNoSlot when free).
    std::vector<Box> boxes_;
    std::vector<Slot> boxSlots_;
    // Free runs of box numbers by length, and how many numbers they hold.
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> freeRuns_;
    std::size_t freeBoxes_ = 0;
    std::vector<SlotData> slots_;
    std::vector<Slot> freeSlots_;
    std::vector<Tier> tiers_;
    std::unordered_map<std::uint64_t, std::uint32_t> tierOf_;  // key -> tiers_ index
    std::vector<std::uint32_t> freeTiers_;
    std::uint64_t tierEpoch_ = 0;
    std::size_t size_ = 0;
    // Scratch of Replace and Remove, kept for its memory.
    std::vector<Placing> before_, after_;
};

// The boxes that intersect an area (touching counts), each once, topmost first (the order
// above), read no further than asked: a hit test stops at the first owner it accepts. An empty
// area (right < left, top < bottom, or NaN) finds nothing; infinite edges are fine. The index
// must not change while a walk is in use; Start makes a walk over again, keeping its memory.
class SpatialIndex::Walk {
public:
    void Start(const SpatialIndex& index, const host::RealRect& area);
    // The next box; false when none is left.
    bool Next(Entry* entry);
    // Passes over what is left of the tier of the box Next gave last.
    void SkipTier();
    // The box Next gave last, as stored (corners in order).
    host::RealRect Bounds() const {
        const Box& box = index_->boxes_[last_];
        return {box.left, box.top, box.right, box.bottom};
    }

private:
    // A cell's run of one tier, with its first box not yet given and that box's key.
    struct Stream {
        const std::uint32_t* at;
        const std::uint32_t* end;
        std::uint64_t order;
        Slot slot;
        std::uint32_t box;
    };
    // A cell's tiers not yet read: [first, next), the next one last.
    struct CellCursor {
        const Run* first;
        const Run* next;
        std::uint64_t tierOrder;  // the next one's
        const Run& Next() const { return next[-1]; }
    };
    bool Load(Stream& stream) const;
    void LoadTier(CellCursor& cell) const;
    // The streams of the next tier in order; false when none is left.
    bool OpenTier();

    const SpatialIndex* index_ = nullptr;
    Box area_{};
    std::vector<CellCursor> cells_;                                   // a heap by the tiers they are at
    std::vector<Stream> streams_;                                     // the tier being read
    std::vector<std::uint32_t> heap_;                                 // its streams that have boxes left, by their keys
    std::uint32_t last_ = std::numeric_limits<std::uint32_t>::max();  // the box given last
};

}  // namespace emu
