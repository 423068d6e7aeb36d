#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "document/Geometry.h"
#include "document/SpatialIndex.h"

namespace {

using host::RealRect;
using Hit = std::pair<const void*, std::int32_t>;

// The part is the box's position in the list its owner was given.
struct Entry {
    const void* owner;
    std::int32_t part;
    RealRect box;
};

// The index beside a plain list of what it should hold. Owner o lies in tier o % kTiers, the
// tiers in reverse order of their keys, at order kOwners - o within it: queries hand out tier 2's
// boxes first, the last owner's first among them.
class SpatialIndexTest : public ::testing::Test {
protected:
    static constexpr int kOwners = 40;
    static constexpr int kTiers = 3;

    SpatialIndexTest() {
        std::fill(std::begin(slots_), std::end(slots_), emu::SpatialIndex::kNoSlot);
        for (int o = 0; o < kOwners; ++o)
            places_[o] = {std::uint64_t(o % kTiers), std::uint64_t(kTiers - o % kTiers), std::uint64_t(kOwners - o)};
    }

    // Adding sizes from 0 upwards keeps right at or above left and top at or above bottom, so the
    // box is never inside out.
    RealRect RandomBox() {
        std::uniform_real_distribution<float> where(-1000, 1000), size(0, 60);
        const float x = where(rng_), y = where(rng_);
        return {x, y + size(rng_), x + size(rng_), y};
    }

    void Fill(int perOwner) {
        for (int o = 0; o < kOwners; ++o) {
            std::vector<RealRect> boxes;
            for (int i = 0; i < perOwner; ++i) boxes.push_back(RandomBox());
            slots_[o] = index_.Replace(slots_[o], &owners_[o], places_[o], boxes);
            for (int i = 0; i < perOwner; ++i) list_.push_back({&owners_[o], i, boxes[i]});
        }
    }

    void Forget(const void* owner) {
        std::erase_if(list_, [owner](const Entry& e) { return e.owner == owner; });
    }

    // Gives owner o these boxes in place of its own, in the index and in the list.
    void Replace(int o, const std::vector<RealRect>& boxes) {
        slots_[o] = index_.Replace(slots_[o], &owners_[o], places_[o], boxes);
        Forget(&owners_[o]);
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) list_.push_back({&owners_[o], i, boxes[i]});
    }

    // As the index hands them out.
    std::vector<Hit> Query(const RealRect& area) const {
        std::vector<Hit> hits;
        std::vector<emu::SpatialIndex::Entry> found;
        index_.Query(area, &found);
        for (const auto& entry : found) hits.emplace_back(index_.Owner(entry.slot), entry.part);
        return hits;
    }

    // In the order of the owners' places.
    std::vector<Hit> Expected(const RealRect& area) const {
        std::vector<Hit> hits;
        for (const Entry& e : list_) {
            if (emu::geom::Intersects(e.box, area)) hits.emplace_back(e.owner, e.part);
        }
        std::sort(hits.begin(), hits.end(), [this](const Hit& a, const Hit& b) {
            const emu::SpatialIndex::Place& x = places_[static_cast<const int*>(a.first) - owners_];
            const emu::SpatialIndex::Place& y = places_[static_cast<const int*>(b.first) - owners_];
            return std::tie(x.tierOrder, x.order, a.second) < std::tie(y.tierOrder, y.order, b.second);
        });
        return hits;
    }

    // Random areas, plus each listed box itself and a corner of it (touching counts).
    void ExpectMatchesList() {
        // The list must hold exactly what the index keeps. A failed ASSERT leaves this helper
        // only; the calling test goes on.
        ASSERT_EQ(index_.Size(), list_.size());
        for (int i = 0; i < 200; ++i) {
            const RealRect area = emu::geom::Inflate(RandomBox(), 40);
            ASSERT_EQ(Query(area), Expected(area));
        }
        for (std::size_t i = 0; i < list_.size(); i += 7) {
            const RealRect& box = list_[i].box;
            // An area of no height that starts at the box's top right corner and so shares just
            // that point with it. The box must still be found, hence the check that the answer is
            // not empty.
            const RealRect corner{box.right, box.top, box.right + 5, box.top};
            ASSERT_EQ(Query(box), Expected(box));
            ASSERT_EQ(Query(corner), Expected(corner));
            ASSERT_FALSE(Query(corner).empty());
        }
    }

    std::mt19937 rng_{20240611};
    int owners_[kOwners] = {};
    emu::SpatialIndex::Place places_[kOwners];
    emu::SpatialIndex::Slot slots_[kOwners];
    emu::SpatialIndex index_;
    std::vector<Entry> list_;
};

TEST_F(SpatialIndexTest, QueryMatchesBruteForce) {
    Fill(50);
    ExpectMatchesList();
    EXPECT_EQ(Query({-5000, 5000, 5000, -5000}), Expected({-5000, 5000, 5000, -5000}));
    EXPECT_EQ(Query({-5000, 5000, 5000, -5000}).size(), list_.size());
    EXPECT_TRUE(Query({5000, 6000, 6000, 5000}).empty());
    EXPECT_TRUE(Query({10, 0, 0, 10}).empty());  // an empty area
}

TEST_F(SpatialIndexTest, RemoveTakesOutOneOwnerOnly) {
    Fill(50);
    // Takes out 14 of the 40 owners, leaving 1300 of 2000 boxes.
    for (int o = 0; o < kOwners; o += 3) {
        index_.Remove(slots_[o]);
        // The removed slot is dropped so that it is not passed to the index again.
        slots_[o] = emu::SpatialIndex::kNoSlot;
        Forget(&owners_[o]);
    }
    ExpectMatchesList();
    index_.Remove(emu::SpatialIndex::kNoSlot);  // nothing to remove
    ExpectMatchesList();
}

TEST_F(SpatialIndexTest, ReplaceSwapsAnOwnersBoxes) {
    Fill(30);
    for (int o = 0; o < kOwners; o += 2) {
        std::vector<RealRect> boxes;
        // Owner 0 shrinks from 30 boxes to 5 and owner 38 grows to 43, so both directions are
        // covered.
        for (int i = 0; i < 5 + o; ++i) boxes.push_back(RandomBox());
        Replace(o, boxes);
    }
    ExpectMatchesList();
}

TEST_F(SpatialIndexTest, SameBoxForTwoOwnersAndParts) {
    const RealRect box{0, 10, 10, 0};
    Replace(0, {box});
    Replace(1, {box, box});
    EXPECT_EQ(Query(box), (std::vector<Hit>{{&owners_[1], 0}, {&owners_[1], 1}, {&owners_[0], 0}}));
    index_.Remove(slots_[1]);
    EXPECT_EQ(Query(box), (std::vector<Hit>{{&owners_[0], 0}}));
    EXPECT_EQ(index_.Size(), 1u);
}

// Boxes wider than many cells, far out where cell numbers are clamped, and both at once, among
// ordinary ones; areas that cover them partly, wholly and from afar.
TEST_F(SpatialIndexTest, WideAndFarBoxesAreFoundOnce) {
    Fill(20);
    // Neighbouring floats are about 7.6e22 apart here, so the boxes below add 1e24 or more to get
    // a width.
    const float far = 1e30f;
    Replace(0, {{-5000, 5000, 5000, -5000},
                {far, far + 1e25f, far + 1e25f, far},
                {-far, far, far, -far},
                {-far, 3, -far + 1e24f, 2},
                {0, 300, 1, 0},
                {-200, 1, 200, 0}});
    ExpectMatchesList();
    // Adding 1 to -far changes nothing at this size, so the second area is a single point, as is
    // the first. The third lies within the box that spans everything, far from the others.
    for (const RealRect& area : {RealRect{far, far, far, far}, RealRect{-far, -far + 1, -far + 1, -far},
                                 RealRect{-1e29f, 3, -1e29f, 2}, RealRect{-far, far, far, -far}}) {
        ASSERT_EQ(Query(area), Expected(area));
    }
    // An owner left without boxes gives up its slot.
    Replace(0, {});
    EXPECT_EQ(slots_[0], emu::SpatialIndex::kNoSlot);
    ExpectMatchesList();
}

// Slots renumbered in their place, tiers put in another order, a slot moved to another place and
// another tier: queries follow, and a walk stops where it is told.
TEST_F(SpatialIndexTest, QueriesFollowTheOrderOfTiersAndSlots) {
    Fill(30);
    ExpectMatchesList();
    for (int o = 0; o < kOwners; ++o) {
        places_[o].order = places_[o].order * 1000 + 7;
        index_.SetOrder(slots_[o], places_[o].order);
    }
    ExpectMatchesList();
    for (int t = 0; t < kTiers; ++t) index_.SetTierOrder(std::uint64_t(t), std::uint64_t(10 + t));  // reversed
    index_.TiersMoved();
    for (int o = 0; o < kOwners; ++o) places_[o].tierOrder = std::uint64_t(10 + o % kTiers);
    ExpectMatchesList();
    const std::vector<RealRect> boxes = {RandomBox(), RandomBox()};
    places_[4] = {std::uint64_t(0), 10, 1};  // tier 0, on top of it
    Replace(4, boxes);
    places_[5].order = 3;  // same tier, another place
    Replace(5, boxes);
    ExpectMatchesList();

    const RealRect all{-5000, 5000, 5000, -5000};
    emu::SpatialIndex::Walk walk;
    walk.Start(index_, all);
    emu::SpatialIndex::Entry entry;
    ASSERT_TRUE(walk.Next(&entry));
    EXPECT_EQ(index_.Owner(entry.slot), &owners_[4]);
    EXPECT_EQ(entry.part, 0);
    walk.SkipTier();  // the rest of tier 0: tier 1 next, its topmost owner first
    ASSERT_TRUE(walk.Next(&entry));
    const std::vector<Hit> expected = Expected(all);
    const auto next = std::find_if(expected.begin(), expected.end(), [&](const Hit& hit) {
        return places_[static_cast<const int*>(hit.first) - owners_].tier == 1;
    });
    ASSERT_NE(next, expected.end());
    EXPECT_EQ(Hit(index_.Owner(entry.slot), entry.part), *next);
}

// Owners replaced again and again by boxes of other counts: the numbers freed are gathered up,
// and what the index holds stays right.
TEST_F(SpatialIndexTest, ReplacingManyTimesKeepsWhatItHolds) {
    Fill(20);
    std::uniform_int_distribution<int> owner(0, kOwners - 1), count(0, 120);
    for (int round = 0; round < 600; ++round) {
        std::vector<RealRect> boxes;
        for (int i = 0, n = count(rng_); i < n; ++i) boxes.push_back(RandomBox());
        Replace(owner(rng_), boxes);
        if (round % 150 == 0) ExpectMatchesList();
    }
    ExpectMatchesList();
}

TEST_F(SpatialIndexTest, NonFiniteBoxesAreSkipped) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<RealRect> boxes{{0, 1, 1, 0}, {0, inf, 1, 0}, {nan, 1, 1, 0}, {2, 3, 3, 2}};
    slots_[0] = index_.Replace(slots_[0], &owners_[0], places_[0], boxes);
    EXPECT_EQ(index_.Size(), 2u);
    // Parts keep their positions in the list.
    EXPECT_EQ(Query({-inf, inf, inf, -inf}), (std::vector<Hit>{{&owners_[0], 0}, {&owners_[0], 3}}));
    EXPECT_TRUE(Query({nan, 1, 1, 0}).empty());
    index_.Remove(slots_[0]);
    EXPECT_EQ(index_.Size(), 0u);
    EXPECT_EQ(index_.Replace(emu::SpatialIndex::kNoSlot, &owners_[0], places_[0], {{{nan, 1, 1, 0}}}),
              emu::SpatialIndex::kNoSlot);
}

TEST_F(SpatialIndexTest, ClearEmptiesEverything) {
    Fill(10);
    index_.Clear();
    list_.clear();
    // Slots from before the Clear must not be reused, so the next Fill starts from kNoSlot.
    std::fill(std::begin(slots_), std::end(slots_), emu::SpatialIndex::kNoSlot);
    ExpectMatchesList();
    Fill(5);
    ExpectMatchesList();
}

}  // namespace
