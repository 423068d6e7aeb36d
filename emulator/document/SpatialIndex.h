// A uniform grid of document rectangles for hit testing: many small queries and frequent updates
// of one owner's boxes. Each owner (an object of the caller's) holds a slot in the index, which the
// caller keeps, and an order key; each box carries a part number (a segment index, say).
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

    struct Entry {
        Slot slot;
        std::int32_t part;
        std::uint32_t order;  // the slot's key, as last set
        bool operator==(const Entry&) const = default;
    };

    // The side of a cell in points: twice the tool's hit tolerance, so that a hover's query area
    // (a square of that side) meets one to four cells. Measured on random walks of 10^6 segments
    // over a page, 8 to 48 points: smaller cells hold each box in more of them (memory), larger
    // ones make a query read more boxes that miss.
    static constexpr float kCellSide = 16;
    // A box that would lie in more cells than this is kept in one list that every query reads.
    static constexpr std::int64_t kMaxCellsPerBox = 64;

    // Gives `owner` the boxes, boxes[i] as part i, in place of those its `slot` held, and answers
    // its slot: `slot` itself, a new one when it is kNoSlot, or kNoSlot when no box is kept (a box
    // with a coordinate that is not finite is skipped; corners may come in either order).
    Slot Replace(Slot slot, const void* owner, std::span<const host::RealRect> boxes);
    // Removes every box of the slot and frees it; nothing happens for kNoSlot.
    void Remove(Slot slot);
    // The order key the slot's entries carry (0 until set); nothing happens for kNoSlot.
    void SetOrder(Slot slot, std::uint32_t order);
    // The owner a live slot holds boxes for.
    const void* Owner(Slot slot) const { return owners_[slot]; }
    // Appends to `found` each box that intersects `area` (touching counts) once, in no particular
    // order. An empty area (right < left, top < bottom, or NaN) finds nothing; infinite edges
    // are fine.
    void Query(const host::RealRect& area, std::vector<Entry>* found) const;

    std::size_t Size() const { return size_; }  // boxes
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
    // A cell's boxes, their slots and their parts, side by side: a query reads the boxes alone, a
    // removal the slots alone.
    struct Cell {
        std::vector<Box> boxes;
        std::vector<Slot> slots;
        std::vector<std::int32_t> parts;
        std::int32_t column = 0, row = 0;
        float left = 0, bottom = 0;  // its lower left corner: exact for every cell a float can lie in
    };
    // What a slot holds beyond its owner and its order.
    struct Holding {
        std::vector<std::uint32_t> cells;  // of its boxes, possibly repeated
        std::size_t boxes = 0;
        bool large = false;  // it has boxes in large_
    };

    Slot NewSlot(const void* owner);
    Cell& CellAt(std::int32_t column, std::int32_t row, std::uint32_t* index);
    void Add(Slot slot, std::int32_t part, const host::RealRect& box);
    static void Push(Cell& cell, const Box& box, Slot slot, std::int32_t part);
    static void Erase(Cell& cell, Slot slot);
    void Scan(const Cell& cell, const Box& area, std::int32_t firstColumn, std::int32_t firstRow,
              std::vector<Entry>* found) const;

    std::vector<Cell> cells_;
    std::unordered_map<std::uint64_t, std::uint32_t> cellOf_;  // (column, row) -> cells_ index
    Cell large_;                                               // boxes over kMaxCellsPerBox cells
    // By slot; a query reads the orders only, so they are kept apart and small.
    std::vector<std::uint32_t> orders_;
    std::vector<const void*> owners_;
    std::vector<Holding> holdings_;
    std::vector<Slot> freeSlots_;
    std::size_t size_ = 0;
};

}  // namespace emu
