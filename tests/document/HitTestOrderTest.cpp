// Hit testing through the index answers what a walk of every art in paint order answers, on a
// random document of layers, nested and locked groups, compound paths and texts, before and after
// edits that move art, add it between others (many at one place), dispose of it, regroup it, add,
// move, hide and remove layers, and restores of snapshots. Edits keep the paint ranks of the art
// they do not place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "document/Document.h"
#include "document/DocumentSnapshot.h"
#include "document/Geometry.h"
#include "support/DocumentDescription.h"
#include "text/FontCatalogue.h"
#include "text/TextLayout.h"

namespace {

using host::ArtKind;
using host::PaintOrder;
using host::RealPoint;

constexpr float kArea = 200;  // art and queries lie in a square of this side
constexpr float kReach = 30;  // a segment reaches this far from its anchor
constexpr int kQueries = 400;
constexpr float kTolerances[] = {0, 1, 4, 8, 30};

// Every path and text in paint order from the top: layers top first, a group before its content.
void PaintOrderWalk(const emu::Art* art, std::vector<const emu::Art*>* out) {
    if (art->kind == ArtKind::Path || art->kind == ArtKind::Text) out->push_back(art);
    for (const emu::Art* child = art->top; child != nullptr; child = child->below) PaintOrderWalk(child, out);
}

// The hit rules without the index: the topmost art that is hit at all wins; on it an anchor beats
// a segment, a segment a text, the nearer the farther, and the first offered a tie.
host::HitData Reference(const emu::Document& doc, RealPoint point, float tolerance) {
    std::vector<const emu::Art*> arts;
    for (const auto& layer : doc.Layers()) PaintOrderWalk(layer->group, &arts);
    host::HitData best;
    best.point = point;
    double bestDistance = 0;
    auto rank = [](host::HitType type) { return type == host::kHitAnchor ? 3 : type == host::kHitSegment ? 2 : 1; };
    for (const emu::Art* art : arts) {
        if (doc.IsShielded(*art)) continue;
        auto offer = [&](host::HitType type, std::int32_t segment, float t, RealPoint at, double distance) {
            if (distance > tolerance) return;
            if (best.hit && (rank(type) < rank(best.type) || (type == best.type && distance >= bestDistance))) return;
            best = {};
            best.hit = true;
            best.type = type;
            best.object = emu::Document::Handle(art);
            best.segmentIndex = segment;
            best.t = t;
            best.point = at;
            bestDistance = distance;
        };
        if (art->kind == ArtKind::Text) {
            offer(host::kHitText, -1, 0, {art->text->matrix.tx, art->text->matrix.ty},
                  emu::geom::DistanceToRect(point, doc.Bounds(*art)));
        } else {
            const auto n = static_cast<std::int32_t>(art->segments.size());
            const std::int32_t parts = doc.BezierCount(*art) > 0 ? doc.BezierCount(*art) : (n == 1 ? 1 : 0);
            for (std::int32_t part = 0; part < parts; ++part) {
                for (const std::int32_t k : {part, (part + 1) % n}) {
                    const RealPoint anchor = art->segments[static_cast<std::size_t>(k)].p;
                    offer(host::kHitAnchor, k, 0, anchor,
                          std::hypot(double(anchor.x) - point.x, double(anchor.y) - point.y));
                }
                host::Bezier bezier;
                if (doc.Bezier(*art, part, &bezier)) {
                    const emu::geom::Nearest nearest = emu::geom::NearestPoint(bezier, point);
                    offer(host::kHitSegment, part, static_cast<float>(nearest.t), nearest.point, nearest.distance);
                }
            }
        }
        if (best.hit) break;
    }
    return best;
}

class HitTestOrderTest : public ::testing::Test {
protected:
    float Coordinate() { return std::uniform_real_distribution<float>(0, kArea)(rng_); }
    float Step() { return std::uniform_real_distribution<float>(-kReach, kReach)(rng_); }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void FillPath(emu::Art* path) {
        std::vector<host::PathSegment> segments;
        RealPoint at{Coordinate(), Coordinate()};
        const int count = 1 + Below(6);
        for (int i = 0; i < count; ++i) {
            host::PathSegment s{at, at, at, true};
            if (Below(2) == 0) {
                s.in = {at.x + Step(), at.y + Step()};
                s.out = {at.x + Step(), at.y + Step()};
                s.corner = false;
            }
            segments.push_back(s);
            at = {at.x + Step(), at.y + Step()};
        }
        document_.SetSegments(*path, std::move(segments));
        document_.SetClosed(*path, Below(3) == 0);
    }

    // Some art inside `group`: paths, texts, compound paths and, `depth` levels down, groups.
    void Fill(emu::Art* group, int depth) {
        for (int i = 0, count = 3 + Below(5); i < count; ++i) {
            const int kind = Below(depth > 0 ? 5 : 4);
            if (kind <= 1) {
                FillPath(document_.NewArt(ArtKind::Path, PaintOrder::InsideOnTop, group));
            } else if (kind == 2) {
                emu::Art* text = document_.NewArt(ArtKind::Text, PaintOrder::InsideOnTop, group);
                text->text->runs[0].chars = U"Label";
                text->text->matrix = {1, 0, 0, 1, Coordinate(), Coordinate()};
                document_.TextChanged(*text);
            } else if (kind == 3) {
                emu::Art* compound = document_.NewArt(ArtKind::CompoundPath, PaintOrder::InsideOnTop, group);
                for (int k = 0; k < 2; ++k)
                    FillPath(document_.NewArt(ArtKind::Path, PaintOrder::InsideOnTop, compound));
            } else {
                emu::Art* inner = document_.NewArt(ArtKind::Group, PaintOrder::InsideOnTop, group);
                inner->locked = Below(6) == 0;
                Fill(inner, depth - 1);
            }
        }
    }

    std::vector<emu::Art*> AllArt() const {
        std::vector<emu::Art*> out;
        std::vector<emu::Art*> todo;
        for (const auto& layer : document_.Layers()) todo.push_back(layer->group);
        while (!todo.empty()) {
            emu::Art* art = todo.back();
            todo.pop_back();
            if (art->parent != nullptr) out.push_back(art);
            for (emu::Art* child = art->top; child != nullptr; child = child->below) todo.push_back(child);
        }
        return out;
    }

    void ExpectSameAsReference() {
        for (int i = 0; i < kQueries; ++i) {
            const RealPoint point{Coordinate(), Coordinate()};
            const float tolerance = kTolerances[Below(std::size(kTolerances))];
            const host::HitData hit = document_.HitTest(nullptr, point, tolerance, host::kHitRequestAll);
            const host::HitData expected = Reference(document_, point, tolerance);
            ASSERT_EQ(hit.hit, expected.hit) << point.x << "," << point.y << " at " << tolerance;
            if (!hit.hit) continue;
            EXPECT_EQ(hit.object, expected.object);
            EXPECT_EQ(hit.type, expected.type);
            EXPECT_EQ(hit.segmentIndex, expected.segmentIndex);
            EXPECT_EQ(hit.t, expected.t);
            EXPECT_EQ(hit.point.x, expected.point.x);
            EXPECT_EQ(hit.point.y, expected.point.y);
        }
    }

    std::mt19937 rng_{20261222};
    emu::FontCatalogue fonts_;
    emu::TextLayout layout_{fonts_};
    emu::Document document_{layout_, host::kDocumentRgb, kArea, kArea};
};

TEST_F(HitTestOrderTest, TheIndexAnswersAsAWalkInPaintOrder) {
    Fill(document_.Layers()[0]->group, 3);
    emu::Layer* second = document_.InsertLayer(document_.Layers()[0].get(), PaintOrder::Below);
    Fill(second->group, 2);
    emu::Layer* hidden = document_.InsertLayer(nullptr, PaintOrder::Above);
    Fill(hidden->group, 1);
    hidden->visible = false;
    ExpectSameAsReference();

    for (int round = 0; round < 4; ++round) {
        std::vector<emu::Art*> arts = AllArt();
        for (int i = 0; i < 10; ++i) {
            emu::Art* art = arts[static_cast<std::size_t>(Below(static_cast<int>(arts.size())))];
            document_.Transform(*art, {1, 0, 0, 1, Step(), Step()}, false);
        }
        // New art between others, on top and at the bottom of groups and layers, and art taken away.
        for (int i = 0; i < 12; ++i) {
            emu::Art* by = arts[static_cast<std::size_t>(Below(static_cast<int>(arts.size())))];
            if ((by->kind == ArtKind::Path && !emu::InCompound(*by)) || by->kind == ArtKind::Group)
                FillPath(document_.NewArt(ArtKind::Path, Below(2) ? PaintOrder::Above : PaintOrder::Below, by));
            emu::Art* group = by->kind == ArtKind::Group ? by : document_.Layers()[0]->group;
            FillPath(document_.NewArt(ArtKind::Path, Below(2) ? PaintOrder::InsideOnTop : PaintOrder::InsideOnBottom,
                                      group));
            if (i % 4 == 0) ExpectSameAsReference();
        }
        ExpectSameAsReference();
        arts = AllArt();
        for (int i = 0; i < 5 && !arts.empty(); ++i) {
            const std::size_t at = static_cast<std::size_t>(Below(static_cast<int>(arts.size())));
            document_.Dispose(arts[at]);
            arts = AllArt();
        }
        document_.InsertLayer(document_.Layers().back().get(), PaintOrder::Above);
        Fill(document_.Layers()[document_.Layers().size() - 2]->group, 1);
        ExpectSameAsReference();
    }
}

// Restored art is indexed and ranked as the art it was: after restores of earlier snapshots, and
// back to the latest or edits from there (art moved, added between others, disposed of, layers
// added), hit tests answer as the walk does.
TEST_F(HitTestOrderTest, AfterARestoreTheIndexAnswersAsAWalk) {
    Fill(document_.Layers()[0]->group, 3);
    emu::Layer* second = document_.InsertLayer(document_.Layers()[0].get(), PaintOrder::Below);
    Fill(second->group, 2);
    ExpectSameAsReference();
    // Each snapshot with the document as it was described then.
    std::vector<std::pair<std::shared_ptr<const emu::DocumentSnapshot>, std::string>> snapshots{
        {document_.TakeSnapshot(), zidede::testing::Describe(document_)}};
    const auto restore = [&](std::size_t at) {
        ASSERT_TRUE(document_.Restore(snapshots[at].first));
        EXPECT_EQ(zidede::testing::Describe(document_), snapshots[at].second);
        EXPECT_EQ(zidede::testing::TreeFault(document_), "");
        ExpectSameAsReference();
    };
    for (int round = 0; round < 8; ++round) {
        std::vector<emu::Art*> arts = AllArt();
        for (int i = 0; i < 6; ++i) {
            emu::Art* art = arts[static_cast<std::size_t>(Below(static_cast<int>(arts.size())))];
            document_.Transform(*art, {1, 0, 0, 1, Step(), Step()}, false);
        }
        for (int i = 0; i < 6; ++i) {
            emu::Art* by = arts[static_cast<std::size_t>(Below(static_cast<int>(arts.size())))];
            if ((by->kind == ArtKind::Path && !emu::InCompound(*by)) || by->kind == ArtKind::Group)
                FillPath(document_.NewArt(ArtKind::Path, Below(2) ? PaintOrder::Above : PaintOrder::Below, by));
        }
        for (int i = 0; i < 3; ++i) {
            arts = AllArt();
            document_.Dispose(arts[static_cast<std::size_t>(Below(static_cast<int>(arts.size())))]);
        }
        if (round % 3 == 2) Fill(document_.InsertLayer(document_.Layers().back().get(), PaintOrder::Below)->group, 1);
        snapshots.emplace_back(document_.TakeSnapshot(), zidede::testing::Describe(document_));

        // Back to an earlier one; then forward again, or on from there as after an undo.
        const auto back = static_cast<std::size_t>(Below(static_cast<int>(snapshots.size())));
        restore(back);
        if (Below(2) == 0) {
            snapshots.resize(back + 1);
            continue;
        }
        restore(snapshots.size() - 1);
    }
}

// Art placed below a group paints below all of the group's content, and art placed above a group
// above all of it, however deep that content lies.
TEST_F(HitTestOrderTest, ArtPlacedByAGroupGoesBelowOrAboveAllOfItsContent) {
    emu::Art* layer = document_.Layers()[0]->group;
    const auto line = [&](emu::Art* by, PaintOrder order) {
        emu::Art* path = document_.NewArt(ArtKind::Path, order, by);
        document_.SetSegments(*path, {{{0, 50}, {0, 50}, {0, 50}, true}, {{100, 50}, {100, 50}, {100, 50}, true}});
        return path;
    };
    emu::Art* group = document_.NewArt(ArtKind::Group, PaintOrder::InsideOnTop, layer);
    emu::Art* inner = document_.NewArt(ArtKind::Group, PaintOrder::InsideOnTop, group);
    line(group, PaintOrder::InsideOnTop);
    emu::Art* deepest = line(inner, PaintOrder::InsideOnBottom);
    document_.HitTest(nullptr, {50, 50}, 1, host::kHitRequestAll);  // the ranks are numbered

    line(group, PaintOrder::Below);
    EXPECT_EQ(document_.HitTest(nullptr, {50, 50}, 1, host::kHitRequestAll).object,
              Reference(document_, {50, 50}, 1).object);
    document_.Dispose(group->top);  // the group's own line: the deepest is its topmost content now
    EXPECT_EQ(document_.HitTest(nullptr, {50, 50}, 1, host::kHitRequestAll).object, emu::Document::Handle(deepest));
    emu::Art* over = line(group, PaintOrder::Above);
    EXPECT_EQ(document_.HitTest(nullptr, {50, 50}, 1, host::kHitRequestAll).object, emu::Document::Handle(over));
}

// Random edits of every kind, one after another, each followed by hit tests compared with the
// walk; a table of the edits, drawn at random.
TEST_F(HitTestOrderTest, EveryEditKeepsTheIndexInPaintOrder) {
    Fill(document_.Layers()[0]->group, 3);
    Fill(document_.InsertLayer(document_.Layers()[0].get(), PaintOrder::Below)->group, 2);
    Fill(document_.InsertLayer(nullptr, PaintOrder::Above)->group, 2);
    ExpectSameAsReference();
    const auto pick = [&](const std::vector<emu::Art*>& arts) {
        return arts[static_cast<std::size_t>(Below(static_cast<int>(arts.size())))];
    };
    const auto layer = [&] {
        return document_.Layers()[static_cast<std::size_t>(Below(static_cast<int>(document_.Layers().size())))].get();
    };
    // Art that may have art put above or below it: not a compound's path.
    const auto placeable = [&] {
        std::vector<emu::Art*> arts = AllArt();
        std::erase_if(arts, [](const emu::Art* art) { return emu::InCompound(*art); });
        return arts;
    };
    const std::vector<std::pair<std::string, std::function<void()>>> edits = {
        {"move",
         [&] {
             document_.Transform(*pick(AllArt()), {1, 0, 0, 1, Step(), Step()}, false);
         }},
        {"add by art",
         [&] {
             const std::vector<emu::Art*> arts = placeable();
             if (!arts.empty())
                 FillPath(
                     document_.NewArt(ArtKind::Path, Below(2) ? PaintOrder::Above : PaintOrder::Below, pick(arts)));
         }},
        {"add inside",
         [&] {
             emu::Art* group = layer()->group;
             for (emu::Art* art : AllArt())
                 if (art->kind == ArtKind::Group && Below(4) == 0) group = art;
             FillPath(document_.NewArt(ArtKind::Path, Below(2) ? PaintOrder::InsideOnTop : PaintOrder::InsideOnBottom,
                                       group));
         }},
        {"many at one place",
         [&] {
             const std::vector<emu::Art*> arts = placeable();
             if (arts.empty()) return;
             emu::Art* by = pick(arts);
             const PaintOrder order = Below(2) ? PaintOrder::Above : PaintOrder::Below;
             for (int i = 0; i < 100; ++i) FillPath(document_.NewArt(ArtKind::Path, order, by));
         }},
        {"dispose",
         [&] {
             const std::vector<emu::Art*> arts = AllArt();
             if (!arts.empty()) document_.Dispose(pick(arts));
         }},
        // As the host regroups: a new group by some art, copies of paths put in it, the paths gone.
        {"regroup",
         [&] {
             std::vector<emu::Art*> paths = placeable();
             std::erase_if(paths, [](const emu::Art* art) { return art->kind != ArtKind::Path; });
             if (paths.empty()) return;
             emu::Art* group = document_.NewArt(ArtKind::Group, PaintOrder::Above, pick(paths));
             for (int i = 0; i < 3; ++i) {
                 emu::Art* path = pick(paths);
                 if (path == nullptr) continue;
                 emu::Art* copy = document_.NewArt(ArtKind::Path, PaintOrder::InsideOnBottom, group);
                 document_.SetSegments(*copy, path->segments);
                 document_.SetClosed(*copy, path->closed);
                 document_.Dispose(path);
                 std::replace(paths.begin(), paths.end(), path, static_cast<emu::Art*>(nullptr));
             }
         }},
        {"move layer",
         [&] {
             ASSERT_TRUE(document_.MoveLayer(
                 layer(), static_cast<std::size_t>(Below(static_cast<int>(document_.Layers().size())))));
         }},
        {"add layer",
         [&] {
             emu::Layer* added = document_.InsertLayer(layer(), Below(2) ? PaintOrder::Above : PaintOrder::Below);
             Fill(added->group, 1);
         }},
        {"remove layer", [&] { document_.RemoveLayer(layer()); }},
        {"hide or lock a layer",
         [&] {
             emu::Layer* which = layer();
             (Below(2) ? which->visible : which->editable) ^= true;
         }},
    };
    for (int i = 0; i < 80; ++i) {
        const auto& [name, edit] = edits[static_cast<std::size_t>(Below(static_cast<int>(edits.size())))];
        SCOPED_TRACE(name);
        edit();
        ExpectSameAsReference();
        EXPECT_EQ(zidede::testing::TreeFault(document_), "");
    }
}

// Layers added, on top, at the bottom and between, and moved, leave the paint ranks of the art
// that was there as they were: only the layers' own places are numbered.
TEST_F(HitTestOrderTest, LayersAddedOrMovedLeaveTheArtsRanks) {
    Fill(document_.Layers()[0]->group, 2);
    Fill(document_.InsertLayer(nullptr, PaintOrder::Above)->group, 2);
    const auto ranks = [&] {
        document_.HitTest(nullptr, {0, 0}, 1, host::kHitRequestAll);  // the ranks are numbered
        std::vector<std::pair<const emu::Art*, std::uint64_t>> out;
        for (const emu::Art* art : AllArt()) out.emplace_back(art, art->paintRank);
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto before = ranks();
    document_.InsertLayer(nullptr, PaintOrder::Above);
    EXPECT_EQ(ranks(), before);
    document_.InsertLayer(document_.Layers().back().get(), PaintOrder::Below);
    EXPECT_EQ(ranks(), before);
    document_.InsertLayer(document_.Layers()[1].get(), PaintOrder::Below);
    EXPECT_EQ(ranks(), before);
    ASSERT_TRUE(document_.MoveLayer(document_.Layers()[1].get(), document_.Layers().size() - 1));
    EXPECT_EQ(ranks(), before);
    ExpectSameAsReference();
}

}  // namespace
