#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "document/Geometry.h"
#include "document/SpatialIndex.h"

namespace {

using host::RealRect;
using Hit = std::pair<const void*, std::int32_t>;

struct Entry {
    const void* owner;
    std::int32_t part;
    RealRect box;
};

// The index beside a plain list of what it should hold.
class SpatialIndexTest : public ::testing::Test {
protected:
    static constexpr int kOwners = 40;

    RealRect RandomBox() {
        std::uniform_real_distribution<float> where(-1000, 1000), size(0, 60);
        const float x = where(rng_), y = where(rng_);
        return {x, y + size(rng_), x + size(rng_), y};
    }

    void Fill(int perOwner) {
        for (int o = 0; o < kOwners; ++o) {
            std::vector<RealRect> boxes;
            for (int i = 0; i < perOwner; ++i) boxes.push_back(RandomBox());
            index_.InsertAll(&owners_[o], boxes);
            for (int i = 0; i < perOwner; ++i) list_.push_back({&owners_[o], i, boxes[i]});
        }
    }

    void Forget(const void* owner) {
        std::erase_if(list_, [owner](const Entry& e) { return e.owner == owner; });
    }

    std::vector<Hit> Query(const RealRect& area) const {
        std::vector<Hit> hits;
        std::vector<emu::SpatialIndex::Entry> found;
        index_.Query(area, &found);
        for (const auto& entry : found) hits.emplace_back(entry.owner, entry.part);
        std::sort(hits.begin(), hits.end());
        return hits;
    }

    std::vector<Hit> Expected(const RealRect& area) const {
        std::vector<Hit> hits;
        for (const Entry& e : list_) {
            if (emu::geom::Intersects(e.box, area)) hits.emplace_back(e.owner, e.part);
        }
        std::sort(hits.begin(), hits.end());
        return hits;
    }

    // Random areas, plus each listed box itself and a corner of it (touching counts).
    void ExpectMatchesList() {
        ASSERT_EQ(index_.Size(), list_.size());
        for (int i = 0; i < 200; ++i) {
            const RealRect area = emu::geom::Inflate(RandomBox(), 40);
            ASSERT_EQ(Query(area), Expected(area));
        }
        for (std::size_t i = 0; i < list_.size(); i += 7) {
            const RealRect& box = list_[i].box;
            const RealRect corner{box.right, box.top, box.right + 5, box.top};
            ASSERT_EQ(Query(box), Expected(box));
            ASSERT_EQ(Query(corner), Expected(corner));
            ASSERT_FALSE(Query(corner).empty());
        }
    }

    std::mt19937 rng_{20240611};
    int owners_[kOwners] = {};
    emu::SpatialIndex index_;
    std::vector<Entry> list_;
};

TEST_F(SpatialIndexTest, QueryMatchesBruteForce) {
    Fill(50);
    ExpectMatchesList();
    EXPECT_EQ(Query({-5000, 5000, 5000, -5000}).size(), list_.size());
    EXPECT_TRUE(Query({5000, 6000, 6000, 5000}).empty());
    EXPECT_TRUE(Query({10, 0, 0, 10}).empty());  // an empty area
}

TEST_F(SpatialIndexTest, RemoveTakesOutOneOwnerOnly) {
    Fill(50);
    for (int o = 0; o < kOwners; o += 3) {
        index_.Remove(&owners_[o]);
        Forget(&owners_[o]);
    }
    ExpectMatchesList();
    index_.Remove(&owners_[0]);  // again: nothing left to remove
    int stranger = 0;
    index_.Remove(&stranger);
    ExpectMatchesList();
}

TEST_F(SpatialIndexTest, ReplaceSwapsAnOwnersBoxes) {
    Fill(30);
    for (int o = 0; o < kOwners; o += 2) {
        std::vector<RealRect> boxes;
        for (int i = 0; i < 5 + o; ++i) boxes.push_back(RandomBox());
        index_.Replace(&owners_[o], boxes);
        Forget(&owners_[o]);
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) list_.push_back({&owners_[o], i, boxes[i]});
    }
    ExpectMatchesList();
}

TEST_F(SpatialIndexTest, SameBoxForTwoOwnersAndParts) {
    const RealRect box{0, 10, 10, 0};
    index_.Insert(&owners_[0], -1, box);
    index_.Insert(&owners_[1], -1, box);
    index_.Insert(&owners_[1], 4, box);
    index_.Remove(&owners_[1]);
    EXPECT_EQ(Query(box), (std::vector<Hit>{{&owners_[0], -1}}));
    EXPECT_EQ(index_.Size(), 1u);
}

TEST_F(SpatialIndexTest, NonFiniteBoxesAreSkipped) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<RealRect> boxes{{0, 1, 1, 0}, {0, inf, 1, 0}, {nan, 1, 1, 0}, {2, 3, 3, 2}};
    index_.InsertAll(&owners_[0], boxes);
    EXPECT_EQ(index_.Size(), 2u);
    // Parts keep their positions in the list.
    EXPECT_EQ(Query({-inf, inf, inf, -inf}), (std::vector<Hit>{{&owners_[0], 0}, {&owners_[0], 3}}));
    EXPECT_TRUE(Query({nan, 1, 1, 0}).empty());
    index_.Remove(&owners_[0]);
    EXPECT_EQ(index_.Size(), 0u);
}

TEST_F(SpatialIndexTest, ClearEmptiesEverything) {
    Fill(10);
    index_.Clear();
    list_.clear();
    ExpectMatchesList();
    Fill(5);
    ExpectMatchesList();
}

}  // namespace
