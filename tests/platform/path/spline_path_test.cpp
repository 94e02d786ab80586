/*
 * Checks SplinePath on shapes whose answers are known beforehand: a straight line, a quarter
 * circle, a square loop, a hairpin and paths with no length. Most tests turn a distance into a
 * percent with Travel, or pick a percent directly, and compare the frame Evaluate returns with
 * plain geometry. Two tests instead compare the span-keeping and four-at-once lookups with simpler
 * calls, where exact equality is wanted. Tests that provoke log messages wrap the calls in
 * Log::StartCapture and StopCapture, and some then read the captured lines.
 */
#include "platform/path/spline_path.hpp"

#include "platform/core/log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Compares axis by axis, so the tolerance bounds each component and not the distance between the
// points. A tolerance of 0 demands equal values.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Forward and right form a proper frame with the rotation: +z to forward, +x to right, +y to the upper side.
void ExpectConsistentFrame(const PathSample& s) {
    ExpectNear(s.rotation * glm::vec3(0, 0, 1), s.forward, 1e-4f);
    ExpectNear(s.rotation * glm::vec3(1, 0, 0), s.right, 1e-4f);
    EXPECT_NEAR(glm::length(s.forward), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(s.right), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(s.forward, s.right), 0.0f, 1e-4f);
}

// Points along +z spaced unevenly, so a parameter-based percent would be visibly wrong.
SplinePath StraightPath() { return SplinePath({{0, 0, 0}, {0, 0, 2}, {0, 0, 10}}); }

// A quarter circle of radius 10 about the origin in the ground plane, from +x round to +z, through 7 points.
constexpr float kRadius = 10.0f;
// The points stand 15 degrees apart, and i = 3 gives 45 degrees. The division by 6 comes last and
// in floating point, so no step is lost to integer rounding.
SplinePath QuarterCircle() {
    std::vector<glm::vec3> points;
    for (int i = 0; i <= 6; ++i) {
        const float angle = kPi / 2 * i / 6;
        points.push_back({kRadius * std::cos(angle), 0, kRadius * std::sin(angle)});
    }
    return SplinePath(points);
}

// The middle control point, z = 2, lies at percent 0.2 because 2 of the 10 units come before it.
// Percent 0.5 has to give z = 5, where counting by control points would give z = 2.
TEST(SplinePath, StraightPathPlacesByArcLengthAndFacesAlongIt) {
    const SplinePath path = StraightPath();
    EXPECT_NEAR(path.Length(), 10.0, 1e-4);
    for (double percent : {0.0, 0.1, 0.2, 0.35, 0.5, 0.8, 1.0}) {
        SCOPED_TRACE(percent);
        const PathSample s = path.Evaluate(percent);
        ExpectNear(s.position, {0, 0, static_cast<float>(10 * percent)}, 1e-3f);
        ExpectNear(s.forward, {0, 0, 1}, 1e-4f);
        ExpectNear(s.right, {1, 0, 0}, 1e-4f);
        ExpectConsistentFrame(s);
    }
}

// Right is the cross product of +y and forward, so heading +x gives -z. The path starts away from
// the origin, so a direction wrongly taken from a position would show.
TEST(SplinePath, RightVectorIsRightOfTheWalkerInEveryHeading) {
    struct Case { glm::vec3 forward, right; };
    const Case cases[] = {{{0, 0, 1}, {1, 0, 0}}, {{1, 0, 0}, {0, 0, -1}}, {{0, 0, -1}, {-1, 0, 0}},
                          {{-1, 0, 0}, {0, 0, 1}}};
    for (const Case& c : cases) {
        const SplinePath path({glm::vec3(3, 1, 2), glm::vec3(3, 1, 2) + 5.0f * c.forward});
        const PathSample s = path.Evaluate(0.5);
        ExpectNear(s.forward, c.forward, 1e-4f);
        ExpectNear(s.right, c.right, 1e-4f);
        ExpectConsistentFrame(s);
    }
}

TEST(SplinePath, TravelOnAnOpenPathStopsAtItsEnds) {
    const SplinePath path = StraightPath();
    struct Case { double from; float distance; double expected; };
    // The path is 10 long, so a distance of 2 adds 0.2 to the percent. Starting at 0.2 and going
    // back 5 would give -0.3, which is held at 0.
    const Case cases[] = {{0.0, 3.0f, 0.3}, {0.5, 2.0f, 0.7}, {0.0, 10.0f, 1.0}, {0.0, 15.0f, 1.0},
                          {1.0, 1.0f, 1.0}, {0.5, -2.0f, 0.3}, {0.2, -5.0f, 0.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(path.Travel(c.from, c.distance), c.expected, 1e-6) << c.from << " + " << c.distance;
    }
}

TEST(SplinePath, EndsAreTheFirstAndLastControlPoints) {
    const std::vector<glm::vec3> points = {{1, 0, 1}, {4, 0, 3}, {6, 2, 9}, {2, 0, 12}, {-3, 1, 11}};
    const SplinePath path(points);
    ExpectNear(path.Evaluate(0.0).position, points.front(), 1e-5f);
    ExpectNear(path.Evaluate(1.0).position, points.back(), 1e-4f);
    // An open path clamps percents outside 0 to 1 to its nearer end; a closed one wraps them, as a
    // later test checks.
    ExpectNear(path.Evaluate(-0.5).position, points.front(), 1e-5f);
    ExpectNear(path.Evaluate(1.5).position, points.back(), 1e-4f);
}

TEST(SplinePath, QuarterCircleFollowsTheArc) {
    const SplinePath path = QuarterCircle();
    const double arc = kPi / 2 * kRadius;
    const float segmentLength = static_cast<float>(arc / 6);
    // The curve meets the true circle at its control points but only approximates it between them,
    // hence a tolerance of 1 % of the arc, about 0.16.
    EXPECT_NEAR(path.Length(), arc, 0.01 * arc);
    // A walker that has gone d along the path stands where the arc puts d, facing along the arc, right pointing out.
    for (float d = 0; d <= arc; d += 1.3f) {
        SCOPED_TRACE(d);
        const float angle = d / kRadius;
        const glm::vec3 outward{std::cos(angle), 0, std::sin(angle)};
        const PathSample s = path.Evaluate(path.Travel(0.0, d));
        ExpectNear(s.position, kRadius * outward, 0.01f * segmentLength);
        // Forward is the derivative of (cos, sin), which is (-sin, cos), or outward turned by a
        // quarter. The position tolerance above is 1 % of a 2.618 segment, about 0.026.
        ExpectNear(s.forward, {-outward.z, 0, outward.x}, 0.02f);
        ExpectNear(s.right, outward, 0.02f);
        ExpectConsistentFrame(s);
    }
}

TEST(SplinePath, UnevenRoadWithAHairpinPassesThroughItsPointsWithoutCusps) {
    // Gaps of 20 and 15 units surround two of about 1.4, the kind of uneven spacing at which a
    // spline can overshoot or form a cusp.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 20}, {1, 0, 21}, {2, 0, 20}, {2, 0, 5}, {9, 0, 4}};
    const SplinePath path(points);
    const std::vector<PathSample> samples = path.Sample(0.01f);
    for (const glm::vec3& point : points) {
        float nearest = 1e9f;
        for (const PathSample& s : samples) nearest = std::min(nearest, glm::length(s.position - point));
        // Frames are at most 0.01 apart, so a point on the curve is within 0.005 of one of them;
        // the remaining 0.001 is slack.
        EXPECT_LT(nearest, 0.006f) << point.x << ", " << point.z;
    }
    // A cusp would flip the heading between neighbouring frames.
    for (size_t i = 1; i < samples.size(); ++i) {
        // A dot product of 0.9 allows a turn of about 26 degrees between neighbours, far more than
        // a smooth bend needs over 0.01 units, while a reversal gives a negative value.
        ASSERT_GT(glm::dot(samples[i].forward, samples[i - 1].forward), 0.9f) << "at sample " << i;
    }
}

TEST(SplinePath, ClosedPathWrapsAndReturnsToItsStart) {
    const std::vector<glm::vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const SplinePath path(square, true);
    const double length = path.Length();
    // A closed curve through the corners cannot be shorter than the square's perimeter of 40; the
    // 1 % is room for error in the measured length.
    EXPECT_GT(length, 40.0 * 0.99);
    // Going on from 0.9 by 0.2 of the length reaches 1.1, which wraps to 0.1. A full lap comes
    // back to 0.3, and 0.1 less 0.3 is -0.2, which wraps to 0.8.
    EXPECT_NEAR(path.Travel(0.9, static_cast<float>(0.2 * length)), 0.1, 1e-6);
    EXPECT_NEAR(path.Travel(0.3, static_cast<float>(length)), 0.3, 1e-6);
    EXPECT_NEAR(path.Travel(0.1, static_cast<float>(-0.3 * length)), 0.8, 1e-6);
    ExpectNear(path.Evaluate(1.0).position, square[0], 1e-4f);
    ExpectNear(path.Evaluate(1.25).position, path.Evaluate(0.25).position, 1e-4f);
    // The closing segment is a curve like any other: the frame leaving the start matches the one arriving there.
    ExpectNear(path.Evaluate(0.0).forward, path.Evaluate(0.99999).forward, 1e-3f);
}

// A walker's kept span only makes the lookup quicker: whatever it holds, the frame is the one Evaluate gives, to
// the bit, and it is left naming the span that holds the percent.
TEST(SplinePath, AKeptSpanGivesTheSameFrameWhateverItHolds) {
    const auto same = [](const PathSample& a, const PathSample& b) {
        return a.position == b.position && a.rotation == b.rotation && a.right == b.right && a.forward == b.forward;
    };
    const SplinePath open = QuarterCircle();
    const SplinePath loop({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    struct Walk {
        const SplinePath* path;
        double from, to, step;
    };
    // Forward in small and large steps, backward, past both ends, round the loop's join.
    const Walk walks[] = {{&open, 0, 1, 0.001}, {&open, 0, 1, 0.2}, {&open, 1, 0, -0.013},
                          {&open, -0.3, 1.4, 0.05}, {&loop, 0.7, 2.3, 0.01}};
    for (const Walk& walk : walks) {
        // The last start is the largest index there is, so a kept span must be checked before it
        // is used, and even adding one to it would overflow to 0.
        for (std::size_t start : {std::size_t{0}, std::size_t{40}, std::numeric_limits<std::size_t>::max()}) {
            std::size_t span = start;
            // The sign of the step picks the end test, so one loop serves walks in both
            // directions.
            for (double percent = walk.from; walk.step > 0 ? percent <= walk.to : percent >= walk.to;
                 percent += walk.step) {
                ASSERT_TRUE(same(walk.path->Evaluate(percent, span), walk.path->Evaluate(percent)))
                    << "at " << percent << " from span " << start;
                // A lookup that starts from span 0 at each percent has no history. If the carried
                // span equals its result, the span depends on the percent alone and not on the
                // route to it.
                std::size_t fresh = 0;
                walk.path->Evaluate(percent, fresh);
                ASSERT_EQ(span, fresh) << "at " << percent;
            }
        }
    }
}

// Four frames at once are the four frames one at a time, to the bit, with the same spans after: on a road's bends,
// heading every way and straight up, on a loop and a path without length, at its ends and beyond, and from spans
// near and far.
TEST(SplinePath, FourFramesAtOnceAreTheFramesOneAtATime) {
    // Lists the fields one by one, so that any padding inside PathSample stays out of the
    // comparison.
    const auto bits = [](const PathSample& frame) {
        return std::vector<float>{frame.position.x, frame.position.y, frame.position.z, frame.rotation.w,
                                  frame.rotation.x, frame.rotation.y, frame.rotation.z, frame.right.x,
                                  frame.right.y,    frame.right.z,    frame.forward.x,  frame.forward.y,
                                  frame.forward.z};
    };
    // Comparing bytes is stricter than ==: it tells -0 from 0, and it accepts a NaN only when its
    // bits match.
    const auto sameBits = [&](const PathSample& a, const PathSample& b) {
        const std::vector<float> x = bits(a);
        const std::vector<float> y = bits(b);
        for (std::size_t i = 0; i < x.size(); ++i)
            if (std::memcmp(&x[i], &y[i], sizeof(float)) != 0) return false;
        return true;
    };
    const SplinePath paths[] = {
        SplinePath({{12, 0, 55}, {12, 0, 18}, {10, 0, 12}, {5, 0, 12}, {3, 0, 18}, {3, 0, 48}, {-7, 0, 8}, {0, 0, -9}}),
        QuarterCircle(),
        SplinePath({{0, 0, 0}, {0, 10, 0}, {0, 10, 0.001f}, {5, 12, 3}}),
        SplinePath({{0, 0, 0}, {-10, 0, 0}, {-10, -3, -10}, {0, 0, -10}}),
        SplinePath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true),
        SplinePath({{3, 0, 3}}),
    };
    // The fixed seed makes each run draw the same cases, so a failure can be repeated. Unsigned
    // overflow wraps by definition, and the shift drops the low 8 bits, the least random in such a
    // generator, leaving 24 bits that scale to a value from 0 up to but not including 1.
    std::uint32_t state = 12345;
    const auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    // The NaN percent in round 7 is logged for each path; the capture keeps those lines out of the
    // test output, and they are discarded.
    Log::StartCapture();
    for (const SplinePath& path : paths) {
        for (int round = 0; round < 2000; ++round) {
            double percents[4];
            std::size_t spans[4];
            for (int l = 0; l < 4; ++l) {
                const double pick = next();
                // About one lane in seven gets an edge percent: a pick of 0.03 gives -0.2, 0.07
                // gives 1.3, 0.11 gives exactly 1.0 and 0.13 exactly 0.0. Otherwise a second draw
                // is the percent.
                percents[l] = pick < 0.05 ? -0.2 : pick < 0.1 ? 1.3 : pick < 0.12 ? 1.0 : pick < 0.14 ? 0.0 : next();
                // Half the lanes start from a span anywhere from 0 to 199, the rest from 0 to 7.
                // Edge percents have picks below 0.14, so they fall in the wide half.
                spans[l] = pick < 0.5 ? static_cast<std::size_t>(next() * 200) : static_cast<std::size_t>(next() * 8);
            }
            // One bad lane among three ordinary ones shows that it neither spoils its neighbours
            // nor differs from a single lookup.
            if (round == 7) percents[2] = std::numeric_limits<double>::quiet_NaN();
            std::size_t alone[4];
            // EvaluateFour updates the spans in place, so the single lookups need a copy of the
            // starting values taken before it runs.
            std::copy(std::begin(spans), std::end(spans), alone);
            PathSample frames[4];
            path.EvaluateFour(percents, spans, frames);
            for (int l = 0; l < 4; ++l) {
                const PathSample one = path.Evaluate(percents[l], alone[l]);
                ASSERT_TRUE(sameBits(frames[l], one)) << path.name << " at " << percents[l] << ", lane " << l;
                ASSERT_EQ(spans[l], alone[l]);
            }
        }
    }
    Log::StopCapture();
}

// Forward is parallel to +y here, so their cross product is zero and cannot supply a right vector.
// The test leaves open which way right points and asks only for a unit vector square to forward
// that agrees with the rotation.
TEST(SplinePath, GoingStraightUpStillGivesAFrame) {
    const SplinePath path({{0, 0, 0}, {0, 10, 0}});
    const PathSample s = path.Evaluate(0.5);
    ExpectNear(s.position, {0, 5, 0}, 1e-4f);
    ExpectNear(s.forward, {0, 1, 0}, 1e-4f);
    ExpectConsistentFrame(s);
}

TEST(SplinePath, SampleSpacesFramesEvenlyFromEndToEnd) {
    const SplinePath path = StraightPath();
    const std::vector<PathSample> samples = path.Sample(0.75f);
    // The spacing asked for is an upper bound. Thirteen steps of 0.75 would stop at 9.75, so the
    // steps shrink until the last frame lands on the end, and 14 steps need 15 frames.
    ASSERT_EQ(samples.size(), 15u);  // 10 / 0.75 rounds up to 14 steps of 0.714
    ExpectNear(samples.front().position, {0, 0, 0}, 1e-4f);
    ExpectNear(samples.back().position, {0, 0, 10}, 1e-4f);
    for (size_t i = 1; i < samples.size(); ++i) {
        EXPECT_NEAR(glm::length(samples[i].position - samples[i - 1].position), 10.0f / 14, 1e-3f);
    }
}

TEST(SplinePath, UnusableControlPointsAreLoggedAndSkipped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<glm::vec3> points;
        bool closed;
        std::string logged;
        // A negative length means that it is not checked for that case.
        double length;
    };
    // Dropping a bad point joins its neighbours: without the repeated z = 4 the path still runs
    // from 0 to 4 to 6. Two points asked to close stay an open path of 4, not 8 there and back.
    const Case cases[] = {
        {{}, false, "needs at least 2 distinct control points, has 0", 0.0},
        {{{1, 2, 3}}, false, "needs at least 2 distinct control points, has 1", 0.0},
        {{{1, 2, 3}, {1, 2, 3}}, false, "control point 1 repeats the point before it", 0.0},
        {{{0, 0, 0}, {nan, 0, 0}, {0, 0, 4}}, false, "control point 1 is not a finite number", 4.0},
        {{{0, 0, 0}, {0, 0, 4}, {0, 0, 4}, {0, 0, 6}}, false, "control point 2 repeats the point before it", 6.0},
        {{{0, 0, 0}, {0, 0, 4}}, true, "a closed path needs at least 3 control points", 4.0},
        {{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 0}}, true, "the last control point repeats the first", -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Capture has to begin before the path is built, because the constructor is what reports
        // the bad points.
        Log::StartCapture();
        const SplinePath path(c.points, c.closed, "road");
        const std::vector<std::string> lines = Log::StopCapture();
        ASSERT_FALSE(lines.empty());
        bool found = false;
        for (const std::string& line : lines) {
            // With a start position of 0, rfind can match only at the beginning of the line, so
            // this tests for a prefix.
            EXPECT_EQ(line.rfind("spline path 'road': ", 0), 0u) << line;
            found = found || line.find(c.logged) != std::string::npos;
        }
        EXPECT_TRUE(found) << lines[0];
        if (c.length >= 0) {
            EXPECT_NEAR(path.Length(), c.length, 1e-4);
        }
        // In every case with points the first one is usable, so the path must still start there
        // whatever was skipped after it.
        if (!c.points.empty()) ExpectNear(path.Evaluate(0.0).position, c.points.front(), 1e-5f);
    }
}

TEST(SplinePath, PathWithoutLengthStandsStill) {
    struct Case { std::vector<glm::vec3> points; glm::vec3 position; };
    const Case cases[] = {{{}, {0, 0, 0}}, {{{1, 2, 3}}, {1, 2, 3}}, {{{5, 0, 5}, {5, 0, 5}}, {5, 0, 5}}};
    for (const Case& c : cases) {
        Log::StartCapture();
        const SplinePath path(c.points);
        Log::StopCapture();
        EXPECT_EQ(path.Length(), 0.0);
        // With no length a distance cannot be turned into a percent, since that would divide by
        // zero, so Travel returns the percent it was given.
        EXPECT_EQ(path.Travel(0.4, 12.0f), 0.4);
        const PathSample s = path.Evaluate(0.7);
        // Every percent gives the same resting frame: the first point, or the origin when there
        // are none, facing +z with +x on the right. Sample returns that frame once.
        ExpectNear(s.position, c.position, 0.0f);
        ExpectNear(s.forward, {0, 0, 1}, 0.0f);
        ExpectNear(s.right, {1, 0, 0}, 0.0f);
        ASSERT_EQ(path.Sample(1.0f).size(), 1u);
    }
}

TEST(SplinePath, BadArgumentsAreLoggedAndHarmless) {
    const SplinePath path = StraightPath();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Log::StartCapture();
    // A bad distance leaves the percent as it was, a NaN percent counts as 0, and a spacing that
    // is not positive yields no frames.
    EXPECT_EQ(path.Travel(0.25, nan), 0.25);
    ExpectNear(path.Evaluate(static_cast<double>(nan)).position, {0, 0, 0}, 1e-5f);
    EXPECT_TRUE(path.Sample(0.0f).empty());
    EXPECT_TRUE(path.Sample(-1.0f).empty());
    const std::vector<std::string> lines = Log::StopCapture();
    // Each of the four bad calls logs one line, in call order, so index 0 belongs to Travel and
    // index 2 to the first Sample. The assertion stops the test before a missing line could be
    // indexed.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("not a finite number"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("must be a positive number"), std::string::npos) << lines[2];
}

TEST(SplinePath, RebuildPicksUpChangedPoints) {
    SplinePath path = StraightPath();
    path.points.push_back({0, 0, 15});
    // Editing the points changes nothing by itself: the path answers from what it last built, so
    // the length stays 10 until Rebuild takes in the new end at z = 15.
    EXPECT_NEAR(path.Length(), 10.0, 1e-4);
    path.Rebuild();
    EXPECT_NEAR(path.Length(), 15.0, 1e-4);
    ExpectNear(path.Evaluate(1.0).position, {0, 0, 15}, 1e-4f);
}

}  // namespace
}  // namespace engine
