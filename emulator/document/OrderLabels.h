// Labels that keep a sequence's order as items are put in: each item holds an integer label,
// ascending along the sequence, and items put in take labels between their neighbours'. When
// there is no room, only a window of neighbours about them is labelled again, the smallest
// aligned range of labels sparse enough to spread them over, so that a put costs a logarithm of
// the sequence in labels changed (amortised) and the whole sequence is never labelled again
// before it holds billions of items.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace emu::labels {

// Labels lie in [0, kUniverse).
inline constexpr std::uint64_t kUniverse = std::uint64_t(1) << 62;
// Items put at an end, or numbered afresh, lie this far apart, so that appending never runs out
// of room before the sequence holds kUniverse / kGap items.
inline constexpr std::uint64_t kGap = std::uint64_t(1) << 32;
// A range of 2^i labels may be spread over when it would hold at most (2 / kDensity)^i items.
// Above 1 and below 2: nearer 1 leaves more room a level (fewer relabellings) and lets the
// whole universe hold more, (2 / 1.4)^62 being about 4 * 10^9 items.
inline constexpr double kDensity = 1.4;

// A sequence as Place reads it. `Item` is a cheap handle; an invalid one stands for none.
//   bool Valid(Item) const;  Item Prev(Item) const;  Item Next(Item) const;
//   std::uint64_t Label(Item) const;  void SetLabel(Item, std::uint64_t);

// Labels evenly, kGap apart (or closer, to fit), the `count` items from `first` on, which are
// the whole sequence.
template <typename Sequence, typename Item>
void Number(Sequence& sequence, Item first, std::size_t count) {
    const std::uint64_t step = std::min<std::uint64_t>(kGap, kUniverse / (count + 1));
    std::uint64_t label = step;
    for (Item item = first; sequence.Valid(item); item = sequence.Next(item), label += step)
        sequence.SetLabel(item, label);
}

// Gives labels to the `count` items from `first` on (consecutive in the sequence; their labels
// are not read), between those of the items before and after them; the labels of other items may
// change, keeping their order.
template <typename Sequence, typename Item>
void Place(Sequence& sequence, Item first, std::size_t count) {
    Item last = first;
    for (std::size_t i = 1; i < count; ++i) last = sequence.Next(last);
    const Item before = sequence.Prev(first);
    const Item after = sequence.Next(last);
    const bool hasBefore = sequence.Valid(before), hasAfter = sequence.Valid(after);
    // The labels free for them: [low, high).
    const std::uint64_t low = hasBefore ? sequence.Label(before) + 1 : 0;
    const std::uint64_t high = hasAfter ? sequence.Label(after) : kUniverse;
    std::uint64_t step = high > low ? (high - low) / (count + 1) : 0;
    if (step > 0) {
        // Between two, spread evenly; at an end, kGap apart from the neighbour; alone, in the
        // middle. Right after the head (a layer's group, say), where items are put again and
        // again, as at the start.
        const bool afterHead = hasBefore && !sequence.Valid(sequence.Prev(before));
        const bool atStart = hasAfter && (!hasBefore || afterHead);
        const bool alone = !hasAfter && (!hasBefore || afterHead);
        if (!(hasBefore && hasAfter) || afterHead) step = std::min(step, kGap);
        std::uint64_t label = alone     ? low + (high - low - step * (count - 1)) / 2
                              : atStart ? high - step * count
                                        : low - 1 + step;
        Item item = first;
        for (std::size_t i = 0; i < count; ++i, item = sequence.Next(item), label += step)
            sequence.SetLabel(item, label);
        return;
    }
    // No room: the smallest aligned range about the neighbours sparse enough, counted outwards.
    const std::uint64_t anchor = hasBefore ? low - 1 : high;
    Item left = first, right = last;  // the window's ends
    std::size_t held = count;
    for (int level = std::bit_width(std::uint64_t(count)); level <= 62; ++level) {
        const std::uint64_t base = (anchor >> level) << level;
        const std::uint64_t end = base + (std::uint64_t(1) << level);
        for (Item at = sequence.Prev(left); sequence.Valid(at) && sequence.Label(at) >= base; at = sequence.Prev(at)) {
            left = at;
            ++held;
        }
        for (Item at = sequence.Next(right); sequence.Valid(at) && sequence.Label(at) < end; at = sequence.Next(at)) {
            right = at;
            ++held;
        }
        if (double(held) > std::pow(2.0 / kDensity, level)) continue;
        const std::uint64_t spread = (std::uint64_t(1) << level) / (held + 1);
        std::uint64_t label = base;
        for (Item at = left;; at = sequence.Next(at)) {
            label += spread;
            sequence.SetLabel(at, label);
            if (at == right) break;
        }
        return;
    }
    // The whole universe is too full: every item afresh.
    Item head = first;
    std::size_t all = 0;
    for (Item at = first; sequence.Valid(at); at = sequence.Prev(at)) head = at;
    for (Item at = head; sequence.Valid(at); at = sequence.Next(at)) ++all;
    Number(sequence, head, all);
}

}  // namespace emu::labels
