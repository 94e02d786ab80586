#include "platform/path/path_walkers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/core/world.hpp"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

bool SameBits(const PathSample& a, const PathSample& b) {
    const float x[] = {a.position.x, a.position.y, a.position.z, a.rotation.w, a.rotation.x, a.rotation.y, a.rotation.z,
                       a.right.x,    a.right.y,    a.right.z,    a.forward.x,  a.forward.y,  a.forward.z};
    const float y[] = {b.position.x, b.position.y, b.position.z, b.rotation.w, b.rotation.x, b.rotation.y, b.rotation.z,
                       b.right.x,    b.right.y,    b.right.z,    b.forward.x,  b.forward.y,  b.forward.z};
    return std::memcmp(x, y, sizeof x) == 0;
}

// A road with bends, and a short one beside it.
const SplinePath& Road() {
    static const SplinePath road(
        {{12, 0, 55}, {12, 0, 18}, {10, 0, 12}, {5, 0, 12}, {3, 0, 18}, {3, 0, 48}, {-7, 0, 8}});
    return road;
}
const SplinePath& Lane() {
    static const SplinePath lane({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    return lane;
}

// What a walker finds by itself: the frame at the distance it has come to, from the span it kept.
PathSample Alone(const SplinePath& path, float distance, std::size_t& span) {
    return path.Evaluate(path.Travel(0, distance), span);
}

// Walkers of two paths in an order that mixes them, so that the pass makes groups of four of each and finds some
// one by one: each takes the very frame, and span, that it would have found alone.
TEST(PathWalkers, EachWalkerTakesTheFrameItWouldHaveFoundAlone) {
    World world;
    PathWalkers& walkers = world.Get<PathWalkers>();
    struct Walking {
        const SplinePath* path;
        float distance;
        float speed;
        std::size_t span;
        PathWalkers::Walker walker;
    };
    std::vector<Walking> walking;
    const bool onRoad[] = {true, true, false, true, true, true, true, true, false, false, false, false, false, true};
    for (std::size_t i = 0; i < std::size(onRoad); ++i)
        walking.push_back({onRoad[i] ? &Road() : &Lane(), 1.5f + 3.7f * static_cast<float>(i),
                           0.8f + 0.3f * static_cast<float>(i), i % 3, walkers.Join()});
    world.Frame(kFrame);
    for (int frame = 0; frame < 30; ++frame) {
        for (const Walking& w : walking) walkers.Walked(w.walker, *w.path, w.distance, w.speed, w.span);
        world.Frame(kFrame);
        for (Walking& w : walking) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << ", walker " << w.walker);
            w.distance += w.speed * kFrame;
            std::size_t aloneSpan = w.span;
            const PathSample expected = Alone(*w.path, w.distance, aloneSpan);
            std::size_t span = w.span;
            const PathSample* taken = walkers.Take(w.walker, *w.path, w.distance, span);
            ASSERT_NE(taken, nullptr);
            EXPECT_TRUE(SameBits(*taken, expected));
            EXPECT_EQ(span, aloneSpan);
            w.span = span;
        }
    }
}

struct Standing {
    const char* what;
    int distanceOff;  // ulps the walker's distance is from where the pass assumed
    bool otherPath;
    bool otherSpan;
    bool skippedAFrame;  // it said nothing in the frame before
    bool left;
    bool rejoined;  // a new walker joined in the place given up, and asks in its stead
    bool taken;
};

void PrintTo(const Standing& c, std::ostream* out) { *out << c.what; }

class PathWalkersTake : public testing::TestWithParam<Standing> {};

// A walker takes the pass's frame only where the pass assumed it stands; elsewhere it finds its frame itself: nothing
// is taken, and its span is as it was.
TEST_P(PathWalkersTake, OnlyAWalkerWhereThePassAssumedTakesItsFrame) {
    const Standing& c = GetParam();
    World world;
    PathWalkers& walkers = world.Get<PathWalkers>();
    PathWalkers::Walker walker = walkers.Join();
    const float distance = 20;
    const float speed = 2;
    world.Frame(kFrame);
    walkers.Walked(walker, Road(), distance, speed, 1);
    if (c.skippedAFrame) world.Frame(kFrame);
    if (c.left) walkers.Leave(walker);
    if (c.rejoined) {
        const PathWalkers::Walker joiner = walkers.Join();
        ASSERT_EQ(joiner, walker);
        walker = joiner;
    }
    world.Frame(kFrame);
    float there = distance + speed * kFrame;
    for (int i = 0; i < c.distanceOff; ++i) there = std::nextafter(there, 100.0f);
    std::size_t span = c.otherSpan ? 2 : 1;
    const std::size_t before = span;
    const PathSample* taken = walkers.Take(walker, c.otherPath ? Lane() : Road(), there, span);
    EXPECT_EQ(taken != nullptr, c.taken);
    if (!c.taken) {
        EXPECT_EQ(span, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PathWalkersTake,
                         testing::Values(Standing{"where assumed", 0, false, false, false, false, false, true},
                                         Standing{"one ulp further", 1, false, false, false, false, false, false},
                                         Standing{"on another path", 0, true, false, false, false, false, false},
                                         Standing{"from another span", 0, false, true, false, false, false, false},
                                         Standing{"silent a frame", 0, false, false, true, false, false, false},
                                         Standing{"gone", 0, false, false, false, true, false, false},
                                         Standing{"a joiner in its place", 0, false, false, false, true, true, false}));

}  // namespace
}  // namespace engine
