/*
 * Checks the grid's search for overlapping boxes against a plain test of each pair, on scenes
 * chosen to strain a grid: mixed sizes, contacts on cell borders, repeated points and huge
 * coordinates. Boxes come from a seeded random source or fixed layouts, go through FindPairs, and
 * the resulting list must equal the brute-force one, order included. Further tests cover the
 * trigger filter, invalid and empty input, a grid used twice, and how the cell size is chosen. A
 * grid keeps its cell size between calls, so cellSize() speaks of the latest FindPairs.
 */
#include "platform/physics/uniform_grid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "tests/platform/physics/shape_oracle.hpp"

namespace {

using namespace engine;

// The oracle: every pair tested.
std::vector<BoxPair> BruteForcePairs(const std::vector<Aabb>& boxes) {
    std::vector<BoxPair> pairs;
    // Counting a upwards, then b from a + 1, gives each pair once, smaller index first, sorted by
    // first and then second. The grid's list is compared element by element, so it must come in
    // this order too.
    for (std::uint32_t a = 0; a < boxes.size(); ++a)
        for (std::uint32_t b = a + 1; b < boxes.size(); ++b)
            if (boxes[a].IsValid() && boxes[b].IsValid() && Overlaps(boxes[a], boxes[b])) pairs.push_back({a, b});
    return pairs;
}

Aabb Around(glm::vec3 center, glm::vec3 half) { return {center - half, center + half}; }

// The recipe takes the source by reference, so its boxes are drawn from the seeded stream of the
// test that calls it.
struct Scene {
    std::string name;
    std::function<std::vector<Aabb>(physics_test::ShapeSource&)> make;
};

// GoogleTest finds this by argument-dependent lookup and shows the name for a parameter instead of
// its raw bytes.
void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

class GridScenes : public testing::TestWithParam<Scene> {};

TEST_P(GridScenes, FindsExactlyTheOraclePairsInOrder) {
    physics_test::ShapeSource source(4242);
    const std::vector<Aabb> boxes = GetParam().make(source);
    const std::vector<BoxPair> expected = BruteForcePairs(boxes);
    // Without an overlap in the scene, a grid that finds nothing would pass.
    ASSERT_FALSE(expected.empty());

    UniformGrid grid;
    std::vector<BoxPair> pairs;
    grid.FindPairs(boxes, pairs);
    EXPECT_EQ(pairs, expected);
}

// low and high bound the half extents, so edges are twice as long; spread is half the side of the
// cube that holds the centres.
std::vector<Aabb> Many(physics_test::ShapeSource& source, int count, float spread, float low, float high) {
    std::vector<Aabb> boxes;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 half{source.Uniform(low, high), source.Uniform(low, high), source.Uniform(low, high)};
        boxes.push_back(Around(source.Point(spread), half));
    }
    return boxes;
}

INSTANTIATE_TEST_SUITE_P(
    Random, GridScenes,
    testing::Values(Scene{"sparse small boxes", [](auto& s) { return Many(s, 3000, 60, 0.2f, 1); }},
                    Scene{"dense crowd", [](auto& s) { return Many(s, 1500, 5, 0.2f, 1); }},
                    Scene{"small boxes and a few huge ones",
                          [](auto& s) {
                              std::vector<Aabb> boxes = Many(s, 2000, 40, 0.2f, 0.6f);
                              // Replaces eight boxes, 0 to 1750, spread through the indices so
                              // that a huge box is the first of some pairs and the second of
                              // others.
                              for (int i = 0; i < 2000; i += 250)
                                  boxes[static_cast<std::size_t>(i)] = Around(s.Point(20), {30, 8, 30});
                              return boxes;
                          }},
                    Scene{"sizes spread over four orders",
                          [](auto& s) {
                              std::vector<Aabb> boxes;
                              // Half extents run from 0.01 to about 31.6, evenly spread in the
                              // exponent.
                              for (int i = 0; i < 2000; ++i)
                                  boxes.push_back(Around(s.Point(50), glm::vec3(std::pow(10.0f, s.Uniform(-2, 1.5f)))));
                              return boxes;
                          }},
                    Scene{"flat ground crowd",
                          [](auto& s) {
                              std::vector<Aabb> boxes = Many(s, 2000, 30, 0.3f, 0.8f);
                              // With one height range for all, only x and z can separate two
                              // boxes.
                              for (Aabb& box : boxes) box.min.y = 0, box.max.y = 1.5f;
                              return boxes;
                          }},
                    Scene{"unit boxes touching on cell lines",
                          [](auto&) {
                              std::vector<Aabb> boxes;
                              // Neighbours share a face, an edge or a corner but no volume, so the
                              // scene has pairs only because Overlaps counts contact.
                              for (int x = 0; x < 12; ++x)
                                  for (int z = 0; z < 12; ++z)
                                      boxes.push_back({glm::vec3(x, 0, z), glm::vec3(x + 1, 1, z + 1)});
                              return boxes;
                          }},
                    Scene{"points and repeats",
                          [](auto& s) {
                              std::vector<Aabb> boxes;
                              for (int i = 0; i < 500; ++i) {
                                  // Rounding leaves 9 * 9 * 9 = 729 possible points for 500 boxes
                                  // of no size, so points repeat, and only boxes on the same point
                                  // meet.
                                  const glm::vec3 p = glm::round(s.Point(4));
                                  boxes.push_back({p, p});
                              }
                              return boxes;
                          }},
                    Scene{"far from the origin", [](auto& s) {
                              std::vector<Aabb> boxes = Many(s, 1000, 20, 0.3f, 1);
                              // Floats near 1e9 are 64 apart, so offsets of at most 21 round away:
                              // the moved boxes all end at x = 1e9 and z = -1e9 with no width
                              // there, and only y tells them apart.
                              for (std::size_t i = 0; i < boxes.size(); i += 3) {
                                  boxes[i].min += glm::vec3(1e9f, 0, -1e9f);
                                  boxes[i].max += glm::vec3(1e9f, 0, -1e9f);
                              }
                              return boxes;
                          }}));

// With triggers flagged, only the pairs with a trigger in them; a few boxes are paired without the grid, many
// through it, a few huge ones beside it, and a crowd whose cells hold hundreds of boxes each. Where triggers are few
// among many boxes, only they are put in cells: then huge solid boxes and huge triggers meet them, and each other.
TEST(UniformGrid, GivenTriggersFindsOnlyThePairsWithATrigger) {
    struct Case {
        int count;
        float spread;
        int triggerEvery;
    };
    // The half side grows with the root of the count, from about 7 for 12 boxes to 110 for 3000,
    // so larger scenes are sparser.
    const auto thin = [](int count) { return 2.0f * std::sqrt(static_cast<float>(count)); };
    for (const auto [count, spread, every] : {Case{12, thin(12), 4}, Case{90, thin(90), 4}, Case{3000, thin(3000), 4},
                                              Case{1500, 6, 4}, Case{3000, thin(3000), 50}, Case{1500, 6, 40},
                                              Case{4000, 12, 100}}) {
        // Cases with equal count and spread get the same boxes, and differ only in which are
        // triggers.
        physics_test::ShapeSource source(static_cast<unsigned>(count));
        std::vector<Aabb> boxes = Many(source, count, spread, 0.2f, 1.2f);
        // These indices are odd and each triggerEvery is even, so these huge boxes are solid.
        for (int i = 7; i < count; i += 400) boxes[static_cast<std::size_t>(i)] = Around(source.Point(5), glm::vec3(40));
        // Multiples of 400 divide by each triggerEvery used here, so these huge boxes are
        // triggers.
        for (int i = 0; i < count; i += 400)
            boxes[static_cast<std::size_t>(i)] = Around(source.Point(5), glm::vec3(i % 800 == 0 ? 45.0f : 20.0f));
        std::vector<std::uint8_t> triggers(boxes.size());
        for (std::size_t i = 0; i < boxes.size(); i += static_cast<std::size_t>(every)) triggers[i] = 1;
        std::vector<BoxPair> expected;
        for (const BoxPair& pair : BruteForcePairs(boxes))
            if (triggers[pair.first] || triggers[pair.second]) expected.push_back(pair);
        ASSERT_FALSE(expected.empty()) << count;

        UniformGrid grid;
        std::vector<BoxPair> pairs;
        grid.FindPairs(boxes, pairs, triggers);
        EXPECT_EQ(pairs, expected) << count << " boxes, a trigger in " << every;
    }
}

TEST(UniformGrid, InvalidBoxesPairWithNothing) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    // Boxes 0 and 4 share the cube from 1 to 2. The others have a NaN corner, infinite corners, or
    // a min above the max; the infinite one would otherwise cover both.
    const std::vector<Aabb> boxes{{{0, 0, 0}, {2, 2, 2}},
                                  {{nan, 0, 0}, {1, 1, 1}},
                                  {{-inf, -inf, -inf}, {inf, inf, inf}},
                                  {{1, 1, 1}, {0, 0, 0}},
                                  {{1, 1, 1}, {3, 3, 3}}};
    UniformGrid grid;
    std::vector<BoxPair> pairs;
    grid.FindPairs(boxes, pairs);
    EXPECT_EQ(pairs, (std::vector<BoxPair>{{0, 4}}));
}

TEST(UniformGrid, EmptyAndSingle) {
    UniformGrid grid;
    // The leftover pair shows that FindPairs replaces the output's contents, even when given no
    // boxes.
    std::vector<BoxPair> pairs{{1, 2}};
    grid.FindPairs({}, pairs);
    EXPECT_TRUE(pairs.empty());
    const std::vector<Aabb> one{{{0, 0, 0}, {1, 1, 1}}};
    grid.FindPairs(one, pairs);
    EXPECT_TRUE(pairs.empty());
}

// The same boxes give the same pairs, whatever the grid saw before.
TEST(UniformGrid, ReusedGridRepeatsItsAnswer) {
    physics_test::ShapeSource source(5);
    const std::vector<Aabb> scene = Many(source, 1200, 15, 0.2f, 1.2f);
    // Fewer, larger and more crowded boxes, so that anything left from them would show in the next
    // answer.
    const std::vector<Aabb> other = Many(source, 300, 3, 0.5f, 4);
    UniformGrid fresh;
    std::vector<BoxPair> first;
    fresh.FindPairs(scene, first);

    UniformGrid reused;
    std::vector<BoxPair> again;
    reused.FindPairs(other, again);
    reused.FindPairs(scene, again);
    EXPECT_EQ(again, first);
}

// The cell size follows the typical box: one huge box neither moves it nor loses its pairs.
TEST(UniformGrid, CellSizeFollowsTheMedianBoxNotAnOutlier) {
    const auto scene = [](float half, bool withHugeBox) {
        std::vector<Aabb> boxes;
        // Centres lie 10 apart on each axis, so these nine never touch each other.
        for (int i = 0; i < 9; ++i) boxes.push_back(Around(glm::vec3(static_cast<float>(i) * 10), glm::vec3(half)));
        if (withHugeBox) boxes.push_back(Around(glm::vec3(0), glm::vec3(100)));
        return boxes;
    };
    UniformGrid grid;
    std::vector<BoxPair> pairs;
    grid.FindPairs(scene(0.5f, false), pairs);
    const float plain = grid.cellSize();
    grid.FindPairs(scene(0.5f, true), pairs);
    EXPECT_FLOAT_EQ(grid.cellSize(), plain);
    // The huge box reaches from -100 to 100 and covers all nine centres, the last at 80, giving
    // one pair with each.
    EXPECT_EQ(pairs.size(), 9u);
    grid.FindPairs(scene(1, true), pairs);
    // Doubling the half extent doubles the median edge, from 1 to 2, and the cell must grow in
    // proportion.
    EXPECT_FLOAT_EQ(grid.cellSize(), 2 * plain);
}

}  // namespace
