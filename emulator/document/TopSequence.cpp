/*
 * Keeps entries ascending by order in a tree of shared, unchanging nodes, with entries in the
 * leaves and each child's greatest order in the node above. An edit builds a new sequence by
 * remaking only the nodes on the way to changed entries and sharing the rest with the old one.
 * Lookups go down by those greatest orders. Comparing two sequences walks both with cursors and
 * passes over nodes they share, so no node may change once a sequence holds it.
 */
#include "document/TopSequence.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace emu {

namespace {

using Node = TopSequence::Node;
using NodePtr = std::shared_ptr<const Node>;
using Entry = TopSequence::Entry;
using Edit = TopSequence::Edit;

// Nodes made by a split are filled this far, so that entries put in later find room.
constexpr std::size_t kNodeFill = TopSequence::kNodeMost / 2;

// The size is read before the entries are moved away. Pack never asks for an empty leaf, which
// Cursor counts on.
NodePtr MakeLeaf(std::vector<Entry> entries) {
    auto node = std::make_shared<Node>();
    node->size = entries.size();
    node->entries = std::move(entries);
    return node;
}

// Each child needs an entry, as its last order becomes the key that searches and edits are led by.
NodePtr MakeInner(std::vector<NodePtr> children) {
    auto node = std::make_shared<Node>();
    node->lasts.reserve(children.size());
    for (const NodePtr& child : children) {
        node->lasts.push_back(child->Last());
        node->size += child->size;
    }
    node->children = std::move(children);
    return node;
}

// `items` in nodes of at most kNodeMost items; none when there are none.
template <typename Item>
std::vector<NodePtr> Pack(std::vector<Item>&& items, NodePtr (*make)(std::vector<Item>)) {
    std::vector<NodePtr> nodes;
    // Items that fit stay in one node, even above kNodeFill; only an overflow is split. Were
    // kNodeMost 64, 64 items would make one node, and 65 would make nodes of 32, 32 and 1.
    if (items.size() <= TopSequence::kNodeMost) {
        if (!items.empty()) nodes.push_back(make(std::move(items)));
        return nodes;
    }
    for (std::size_t at = 0; at < items.size(); at += kNodeFill) {
        const auto from = items.begin() + static_cast<std::ptrdiff_t>(at);
        const auto to = items.begin() + static_cast<std::ptrdiff_t>(std::min(at + kNodeFill, items.size()));
        nodes.push_back(make(std::vector<Item>(std::make_move_iterator(from), std::make_move_iterator(to))));
    }
    return nodes;
}

// One node over `nodes`, each of one height, by as many levels as it takes; null for none.
NodePtr Root(std::vector<NodePtr> nodes) {
    while (nodes.size() > 1) nodes = Pack(std::move(nodes), MakeInner);
    return nodes.empty() ? nullptr : nodes.front();
}

// `entries` with the edits [first, last) made (ascending, removals first at one order).
std::vector<Entry> Merged(const std::vector<Entry>& entries, const Edit* first, const Edit* last) {
    // A merge of two ascending lists. With entries at 1 and 2, a removal at 2 and then a new art
    // at 2, entry 1 is copied, the removal passes over entry 2, and the new art is appended at 2.
    std::vector<Entry> out;
    out.reserve(entries.size() + static_cast<std::size_t>(last - first));
    std::size_t i = 0;
    while (i < entries.size() || first != last) {
        if (first == last || (i < entries.size() && entries[i].order < first->order)) {
            out.push_back(entries[i++]);
            continue;
        }
        const Edit& edit = *first++;
        const bool here = i < entries.size() && entries[i].order == edit.order;
        if (!edit.art) {
            // A removal must name the art found at its order; otherwise the entry stays at i and
            // is copied later, unless an insertion at that order replaces it.
            if (here && entries[i].art->id == edit.id) ++i;
            continue;
        }
        // An insertion replaces the entry at its order, and a further insertion there overwrites
        // the one before, so no order comes twice.
        if (here) ++i;
        if (!out.empty() && out.back().order == edit.order)
            out.back().art = edit.art;
        else
            out.push_back({edit.order, edit.art});
    }
    return out;
}

// The nodes, of the node's height, that hold what `node` holds with the edits [first, last)
// made: a child takes the edits up to its greatest order, the last one the rest.
std::vector<NodePtr> Edited(const Node& node, const Edit* first, const Edit* last) {
    // A leaf may come back as no node, one or several; the caller takes in any number.
    if (node.Leaf()) return Pack(Merged(node.entries, first, last), MakeLeaf);
    std::vector<NodePtr> children;
    children.reserve(node.children.size() + 1);
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        const Edit* end = first;
        const bool lastChild = i + 1 == node.children.size();
        while (end != last && (lastChild || end->order <= node.lasts[i])) ++end;
        // A child without edits is put in as the same node, not a copy. Difference and
        // SharedLeaves rely on this sharing.
        if (end == first) {
            children.push_back(node.children[i]);
            continue;
        }
        for (NodePtr& made : Edited(*node.children[i], first, end)) children.push_back(std::move(made));
        first = end;
    }
    // The children are grouped anew, since their number may have grown past kNodeMost or fallen to
    // none.
    return Pack(std::move(children), MakeInner);
}

template <typename Visit>
void ForEachLeaf(const Node* node, Visit&& visit) {
    if (node == nullptr) return;
    if (node->Leaf()) {
        visit(*node);
        return;
    }
    for (const NodePtr& child : node->children) ForEachLeaf(child.get(), visit);
}

// A place in a tree's entries: the path from the root, with the index taken at each node.
class Cursor {
public:
    explicit Cursor(const Node* root) {
        if (root != nullptr) Descend(root);
    }
    bool Done() const { return path_.empty(); }
    const Entry& Current() const { return path_.back().node->entries[path_.back().index]; }
    void Next() {
        if (++path_.back().index < path_.back().node->entries.size()) return;
        path_.pop_back();
        Climb();
    }
    // The nodes that start at the current entry, from its leaf up, with their depths on the path.
    template <typename Visit>
    void Starting(Visit&& visit) const {
        // A node starts at the current entry only if the index is 0 in it and in every node below
        // it on the path, so the walk up ends at the first other index.
        for (std::size_t depth = path_.size(); depth-- > 0 && path_[depth].index == 0;) visit(path_[depth].node, depth);
    }
    // Moves past the whole node at `depth`.
    void Skip(std::size_t depth) {
        // Cutting the path leaves the node's parent at its end, and Climb then steps to the
        // parent's next child. Depth 0 is the root, and skipping it ends the walk.
        path_.resize(depth);
        Climb();
    }

private:
    struct Level {
        const Node* node;
        std::size_t index;
    };
    void Descend(const Node* node) {
        for (;;) {
            path_.push_back({node, 0});
            if (node->Leaf()) return;
            node = node->children.front().get();
        }
    }
    // To the first entry of the next child of the nearest node on the path that has one.
    void Climb() {
        while (!path_.empty()) {
            Level& up = path_.back();
            if (++up.index < up.node->children.size()) {
                Descend(up.node->children[up.index].get());
                return;
            }
            path_.pop_back();
        }
    }
    std::vector<Level> path_;
};

}  // namespace

// The entries must come ascending with no order twice: they are packed as they are, not sorted or
// checked.
TopSequence::TopSequence(std::vector<Entry> entries) : root_(Root(Pack(std::move(entries), MakeLeaf))) {}

TopSequence TopSequence::Edited(std::vector<Edit> edits) const {
    if (edits.empty()) return *this;
    // Removals go first at one order, so that a replacement is not taken out again. The sort is
    // stable, so of several insertions at one order the last given wins.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.order != b.order ? a.order < b.order : !a.art && b.art;
    });
    const Edit* first = edits.data();
    const Edit* last = first + edits.size();
    TopSequence out;
    // The emu:: is needed because the member of the same name hides the function. Root adds levels
    // when the edit gives several nodes; the loop after it drops levels left with a single child.
    out.root_ = Root(root_ ? emu::Edited(*root_, first, last) : Pack(Merged({}, first, last), MakeLeaf));
    while (out.root_ && !out.root_->Leaf() && out.root_->children.size() == 1) out.root_ = out.root_->children.front();
    return out;
}

std::size_t TopSequence::Size() const { return root_ ? root_->size : 0; }

const TopSequence::Entry* TopSequence::Find(double order) const {
    const Node* node = root_.get();
    if (node == nullptr) return nullptr;
    while (!node->Leaf()) {
        // The first child whose greatest order is not below the one sought is the only one that
        // can hold it. With lasts 3 and 7, order 3 goes to the first child, 5 to the second, and 8
        // is in none.
        const auto at = std::lower_bound(node->lasts.begin(), node->lasts.end(), order);
        if (at == node->lasts.end()) return nullptr;
        node = node->children[static_cast<std::size_t>(at - node->lasts.begin())].get();
    }
    const auto entry = std::partition_point(node->entries.begin(), node->entries.end(),
                                            [order](const Entry& e) { return e.order < order; });
    return entry != node->entries.end() && entry->order == order ? &*entry : nullptr;
}

const TopSequence::Entry* TopSequence::Above(double order) const {
    const Node* node = root_.get();
    if (node == nullptr) return nullptr;
    while (!node->Leaf()) {
        // Unlike in Find, a child ending exactly at the order is passed over: with lasts 3 and 7,
        // order 3 goes to the second child. The child chosen ends above the order, so its leaf has
        // an answer.
        const auto at = std::upper_bound(node->lasts.begin(), node->lasts.end(), order);
        if (at == node->lasts.end()) return nullptr;
        node = node->children[static_cast<std::size_t>(at - node->lasts.begin())].get();
    }
    const auto entry = std::partition_point(node->entries.begin(), node->entries.end(),
                                            [order](const Entry& e) { return e.order <= order; });
    return entry != node->entries.end() ? &*entry : nullptr;
}

// The pointers lead into the nodes, so they hold only while some sequence keeps those nodes.
std::vector<const TopSequence::Entry*> TopSequence::Entries() const {
    std::vector<const Entry*> out;
    out.reserve(Size());
    ForEachLeaf(root_.get(), [&](const Node& leaf) {
        for (const Entry& entry : leaf.entries) out.push_back(&entry);
    });
    return out;
}

void TopSequence::Difference(const TopSequence& from, const TopSequence& to, std::vector<const Entry*>* removed,
                             std::vector<const Entry*>* added) {
    Cursor a(from.root_.get()), b(to.root_.get());
    while (!a.Done() || !b.Done()) {
        if (!a.Done() && !b.Done()) {
            // The biggest node both hold that starts here is passed over.
            std::size_t skipA = 0, skipB = 0;
            bool shared = false;
            // Nodes are visited from the leaf up, so a later match is a bigger one and overwrites
            // the earlier. Each side keeps its own depth, as the trees may differ in height.
            a.Starting([&](const Node* x, std::size_t depthA) {
                b.Starting([&](const Node* y, std::size_t depthB) {
                    if (x == y) {
                        skipA = depthA;
                        skipB = depthB;
                        shared = true;
                    }
                });
            });
            if (shared) {
                a.Skip(skipA);
                b.Skip(skipB);
                continue;
            }
        }
        const Entry* x = a.Done() ? nullptr : &a.Current();
        const Entry* y = b.Done() ? nullptr : &b.Current();
        if (y == nullptr || (x != nullptr && x->order < y->order)) {
            removed->push_back(x);
            a.Next();
        } else if (x == nullptr || y->order < x->order) {
            added->push_back(y);
            b.Next();
        } else {
            // Another art at the same order counts as one entry removed and one added.
            if (x->art != y->art) {
                removed->push_back(x);
                added->push_back(y);
            }
            a.Next();
            b.Next();
        }
    }
}

std::size_t TopSequence::Leaves() const {
    std::size_t count = 0;
    ForEachLeaf(root_.get(), [&](const Node&) { ++count; });
    return count;
}

std::size_t TopSequence::SharedLeaves(const TopSequence& other) const {
    // Leaves are matched by address: two built apart with equal entries do not count as shared.
    std::set<const Node*> theirs;
    ForEachLeaf(other.root_.get(), [&](const Node& leaf) { theirs.insert(&leaf); });
    std::size_t count = 0;
    ForEachLeaf(root_.get(), [&](const Node& leaf) { count += theirs.contains(&leaf); });
    return count;
}

}  // namespace emu
