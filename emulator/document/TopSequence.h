// The top-level art of a layer in a snapshot: art records by their place among the layer's
// children (Art::order, growing upwards), in a tree of small nodes that copies share, so that a
// copy with a few entries changed costs the nodes on their paths, a logarithm of the layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/ArtRecord.h"

namespace emu {

class TopSequence {
public:
    struct Entry {
        double order = 0;
        std::shared_ptr<const ArtRecord> art;  // never null
    };
    // A change of one entry: with `art`, the entry at `order` becomes it (put there, or replacing
    // what is there); without, the entry at `order` goes when it holds the art `id`.
    struct Edit {
        double order = 0;
        std::uint64_t id = 0;
        std::shared_ptr<const ArtRecord> art;
    };
    // The entries of a leaf, or the children of a node, at most; a fuller one is split.
    static constexpr std::size_t kNodeMost = 32;

    TopSequence() = default;
    // From entries in ascending order, each order once.
    explicit TopSequence(std::vector<Entry> entries);

    // A copy with the edits made, removals before the rest at one order; the nodes no edit
    // reaches are shared with this one.
    TopSequence Edited(std::vector<Edit> edits) const;

    std::size_t Size() const;
    // The entry at `order`, or null.
    const Entry* Find(double order) const;
    // The first entry above `order` (of a greater order), or null.
    const Entry* Above(double order) const;
    // Every entry, bottom first.
    std::vector<const Entry*> Entries() const;

    // The entries of `from` that `to` lacks (`removed`) and of `to` that `from` lacks (`added`),
    // each ascending; an entry is the same in both when its order and its record are. Nodes both
    // hold are passed over whole.
    static void Difference(const TopSequence& from, const TopSequence& to, std::vector<const Entry*>* removed,
                           std::vector<const Entry*>* added);

    // True when both hold the very same tree.
    bool SharesAll(const TopSequence& other) const { return root_ == other.root_; }
    // The leaves it holds, and those it holds that `other` holds too: what copies share.
    std::size_t Leaves() const;
    std::size_t SharedLeaves(const TopSequence& other) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;  // null when empty
};

// A leaf holds entries, any other node children; neither is ever empty.
struct TopSequence::Node {
    std::vector<Entry> entries;                         // ascending
    std::vector<std::shared_ptr<const Node>> children;  // ascending
    std::vector<double> lasts;                          // each child's greatest order
    std::size_t size = 0;                               // the entries under it

    bool Leaf() const { return children.empty(); }
    double Last() const { return Leaf() ? entries.back().order : lasts.back(); }
};

}  // namespace emu
