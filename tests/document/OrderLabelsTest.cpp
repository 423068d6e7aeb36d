// Labels stay in the sequence's order however items are put in, and a put changes few labels: a
// logarithm of the sequence, amortised, counted (never timed) for each way of putting.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/OrderLabels.h"

namespace {

struct Node {
    std::uint64_t label = 0;
    Node* prev = nullptr;
    Node* next = nullptr;
};

// A linked list as OrderLabels reads it, counting the labels it sets.
struct List {
    std::vector<std::unique_ptr<Node>> nodes;
    Node* head = nullptr;
    std::size_t labelled = 0;

    static bool Valid(const Node* node) { return node != nullptr; }
    static Node* Prev(const Node* node) { return node->prev; }
    static Node* Next(const Node* node) { return node->next; }
    static std::uint64_t Label(const Node* node) { return node->label; }
    void SetLabel(Node* node, std::uint64_t label) {
        node->label = label;
        ++labelled;
    }

    // `count` new nodes linked after `after` (at the head for null), then labelled.
    Node* Put(Node* after, std::size_t count) {
        Node* first = nullptr;
        for (std::size_t i = 0; i < count; ++i) {
            nodes.push_back(std::make_unique<Node>());
            Node* node = nodes.back().get();
            node->prev = after;
            node->next = after != nullptr ? after->next : head;
            (after != nullptr ? after->next : head) = node;
            if (node->next != nullptr) node->next->prev = node;
            if (first == nullptr) first = node;
            after = node;
        }
        emu::labels::Place(*this, first, count);
        return first;
    }

    bool Ascending() const {
        for (const Node* node = head; node != nullptr && node->next != nullptr; node = node->next)
            if (!(node->label < node->next->label) || node->next->label >= emu::labels::kUniverse) return false;
        return true;
    }
};

constexpr int kPuts = 20'000;
// Labels set a put, amortised, at most: a few times the logarithm of the sequence.
constexpr double kMostPerPut = 64;

TEST(OrderLabelsTest, LabelsKeepTheOrderAndFewChangeAPut) {
    struct Way {
        std::string name;
        // The node the next goes after, given the list, its first node put and its last node;
        // null: at the head.
        std::function<Node*(List&, Node* first, Node* last, std::mt19937&)> after;
    };
    const std::vector<Way> ways = {
        {"at the head", [](List&, Node*, Node*, std::mt19937&) { return nullptr; }},
        {"right after the head", [](List& list, Node*, Node*, std::mt19937&) { return list.head; }},
        {"at the end", [](List&, Node*, Node* last, std::mt19937&) { return last; }},
        {"always after one node", [](List&, Node* first, Node*, std::mt19937&) { return first; }},
        {"always before one node", [](List&, Node* first, Node*, std::mt19937&) { return first->prev; }},
        {"anywhere",
         [](List& list, Node*, Node*, std::mt19937& random) {
             return list.nodes[std::uniform_int_distribution<std::size_t>(0, list.nodes.size() - 1)(random)].get();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        List list;
        std::mt19937 random(5);
        Node* first = list.Put(nullptr, 1);
        Node* last = first;
        for (int i = 1; i < kPuts; ++i) {
            list.Put(way.after(list, first, last, random), i % 7 == 0 ? 4 : 1);  // now and then a run
            while (last->next != nullptr) last = last->next;
            if (i % 2'000 == 0) {
                ASSERT_TRUE(list.Ascending());
            }
        }
        ASSERT_TRUE(list.Ascending());
        EXPECT_LE(static_cast<double>(list.labelled) / kPuts, kMostPerPut);
    }
}

// Numbering a whole sequence spreads it kGap apart from the start.
TEST(OrderLabelsTest, NumberSpreadsTheWholeSequence) {
    List list;
    Node* first = list.Put(nullptr, 1);
    for (int i = 0; i < 9; ++i) list.Put(first, 1);
    emu::labels::Number(list, list.head, 10);
    std::uint64_t expected = emu::labels::kGap;
    for (const Node* node = list.head; node != nullptr; node = node->next, expected += emu::labels::kGap)
        EXPECT_EQ(node->label, expected);
}

}  // namespace
