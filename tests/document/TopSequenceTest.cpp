// The top-level art of a layer as snapshots keep it: a tree that copies share, which answers as an
// ordered map does through random edits, and whose differences pass over what copies share.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

#include "document/TopSequence.h"

namespace {

using emu::TopSequence;
using Model = std::map<double, std::shared_ptr<const emu::ArtRecord>>;

constexpr int kRounds = 60;
constexpr int kOrders = 3000;  // entries take whole orders below this

std::shared_ptr<const emu::ArtRecord> Record(std::uint64_t id) {
    auto record = std::make_shared<emu::ArtRecord>();
    record->id = id;
    return record;
}

// The model's entries, bottom first, as orders and records.
std::vector<std::pair<double, const emu::ArtRecord*>> Listed(const Model& model) {
    std::vector<std::pair<double, const emu::ArtRecord*>> out;
    for (const auto& [order, art] : model) out.emplace_back(order, art.get());
    return out;
}
std::vector<std::pair<double, const emu::ArtRecord*>> Listed(const std::vector<const TopSequence::Entry*>& entries) {
    std::vector<std::pair<double, const emu::ArtRecord*>> out;
    for (const TopSequence::Entry* entry : entries) out.emplace_back(entry->order, entry->art.get());
    return out;
}

TEST(TopSequenceTest, EditsAnswerAsAnOrderedMapAndDifferencesAsItsOwn) {
    std::mt19937 random(5);
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::uint64_t ids = 0;
    Model model;
    std::vector<TopSequence::Entry> first;
    for (int order = 0; order < kOrders; order += 2) {
        first.push_back({double(order), Record(++ids)});
        model.emplace(order, first.back().art);
    }
    TopSequence sequence(first);
    for (int round = 0; round < kRounds; ++round) {
        // A few edits, or many at a time: puts, replacements and removals, some of them of the
        // wrong art (which change nothing).
        std::vector<TopSequence::Edit> edits;
        Model next = model;
        const int count = round % 10 == 0 ? 400 : 1 + below(6);
        std::set<double> orders;  // each edited once
        for (int i = 0; i < count; ++i) {
            const double order = below(kOrders);
            if (!orders.insert(order).second) continue;
            const auto at = next.find(order);
            if (at != next.end() && below(2) == 0) {
                const bool right = below(4) != 0;
                edits.push_back({order, right ? at->second->id : ~std::uint64_t{0}, nullptr});
                if (right) next.erase(at);
            } else {
                edits.push_back({order, 0, Record(++ids)});
                next[order] = edits.back().art;
            }
        }
        const TopSequence edited = sequence.Edited(edits);
        ASSERT_EQ(Listed(edited.Entries()), Listed(next));
        ASSERT_EQ(edited.Size(), next.size());
        for (int i = 0; i < 20; ++i) {
            const double order = below(kOrders + 1) - 0.5 * below(2);
            const TopSequence::Entry* found = edited.Find(order);
            const auto at = next.find(order);
            ASSERT_EQ(found != nullptr, at != next.end()) << order;
            if (found != nullptr) {
                EXPECT_EQ(found->art, at->second);
            }
            const TopSequence::Entry* above = edited.Above(order);
            const auto upper = next.upper_bound(order);
            ASSERT_EQ(above != nullptr, upper != next.end()) << order;
            if (above != nullptr) {
                EXPECT_EQ(above->order, upper->first);
            }
        }

        // The difference is the model's, and a few edits leave most leaves shared.
        std::vector<const TopSequence::Entry*> removed, added;
        TopSequence::Difference(sequence, edited, &removed, &added);
        Model gone, come;
        for (const auto& [order, art] : model)
            if (const auto at = next.find(order); at == next.end() || at->second != art) gone.emplace(order, art);
        for (const auto& [order, art] : next)
            if (const auto at = model.find(order); at == model.end() || at->second != art) come.emplace(order, art);
        EXPECT_EQ(Listed(removed), Listed(gone));
        EXPECT_EQ(Listed(added), Listed(come));
        if (count < 10) {
            EXPECT_GE(edited.SharedLeaves(sequence) + 2 * static_cast<std::size_t>(count), edited.Leaves());
        }
        EXPECT_EQ(sequence.Edited({}).SharesAll(sequence), true);
        sequence = edited;
        model = std::move(next);
    }

    // Emptied, then filled again.
    std::vector<TopSequence::Edit> all;
    for (const auto& [order, art] : model) all.push_back({order, art->id, nullptr});
    const TopSequence empty = sequence.Edited(all);
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_EQ(empty.Entries().size(), 0u);
    EXPECT_EQ(empty.Find(0), nullptr);
    const TopSequence one = empty.Edited({{7, 0, Record(++ids)}});
    ASSERT_EQ(one.Size(), 1u);
    EXPECT_EQ(one.Above(6)->order, 7);
}

}  // namespace
