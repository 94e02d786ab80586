/*
 * Checks how tweens advance, ease, loop, finish and stop. Animate ties a tween to a Value that
 * counts writes, updates and completions, so a test can tell a tween that has stopped from one
 * that writes the same number again. Steps of a quarter second make the expected values exact
 * fractions of a one-second tween. The last tests drive transforms instead of plain floats and
 * compare positions, scales and facing directions.
 */
#include "platform/core/tween.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/transform_tweens.hpp"
#include "tests/platform/core/world_fixture.hpp"

namespace engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A float that tweens write into, counting the writes.
struct Value {
    float value = 0;
    int writes = 0;
    int completions = 0;
    int updates = 0;
};

class TweenTest : public WorldTest {
protected:
    // A tween of v.value from start to end that counts its writes, completions and update actions.
    static Tween& Animate(Value& v, float start, float end, float duration) {
        // The address of v is the target by which Kill and Complete find the tween. The actions
        // hold v by reference, so the tween must have ended or been killed before v goes out of
        // scope if the world is stepped again.
        return Tweens::Float(&v, start, end, duration,
                             [&v](float x) {
                                 v.value = x;
                                 ++v.writes;
                             })
            .OnComplete([&v] { ++v.completions; })
            .OnUpdate([&v] { ++v.updates; });
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) backend.Step();
    }
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndTheDefaultIsOutQuad) {
    // The loop casts integers to Ease, so it depends on the values from Default to InOutBack
    // having no gaps.
    for (int e = static_cast<int>(Ease::Default); e <= static_cast<int>(Ease::InOutBack); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1.0f, 1e-6f);
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
        EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, t), 1 - (1 - t) * (1 - t));
        EXPECT_FLOAT_EQ(Evaluate(Ease::Default, t), Evaluate(Ease::OutQuad, t));
    }
}

TEST_F(TweenTest, TweenWithoutAnEaseUsesOutQuadAndEndsAtItsEndValue) {
    Value v;
    Animate(v, 0, 1, 1.0f);
    // These are 1 - (1 - t)² at each quarter: at t = 0.25 it is 1 - 0.5625 = 0.4375.
    const float expected[] = {0.4375f, 0.75f, 0.9375f, 1.0f};
    for (float e : expected) {
        backend.Step();
        EXPECT_FLOAT_EQ(v.value, e);
    }
    EXPECT_EQ(v.completions, 1);
    EXPECT_EQ(v.updates, 4);
    EXPECT_EQ(world.tweens().running(), 0u);
    Steps(2);
    // The two further frames must add no writes, so the count stays at the four frames of the
    // tween.
    EXPECT_EQ(v.writes, 4);
}

TEST_F(TweenTest, OneSecondTweenEndsInTheFrameThatReachesOneSecond) {
    for (int fps : {30, 50, 60, 120}) {
        SCOPED_TRACE(fps);
        Value v;
        Animate(v, 0, 1, 1.0f);
        // One frame short of a second the tween must still be running, for instance after 29
        // frames of 1/30 s.
        for (int i = 0; i < fps - 1; ++i) backend.Step(1.0f / static_cast<float>(fps));
        EXPECT_EQ(v.completions, 0);
        EXPECT_LT(v.value, 1.0f);
        backend.Step(1.0f / static_cast<float>(fps));
        EXPECT_EQ(v.completions, 1);
        // The comparison is exact on purpose: the last write must be the end value itself, not a
        // sum that is nearly 1.
        EXPECT_EQ(v.value, 1.0f);
    }
}

TEST_F(TweenTest, TweenMadeDuringAFrameFirstAdvancesInTheNextFrame) {
    struct Case {
        const char* moment;
        // A pointer to a member picks which probe callback makes the tween, so one loop body
        // serves the three moments.
        Probe::Action Probe::*hook;
    };
    for (const Case& c :
         {Case{"Start", &Probe::onStart}, Case{"Update", &Probe::onUpdate}, Case{"LateUpdate", &Probe::onLateUpdate}}) {
        SCOPED_TRACE(c.moment);
        Value v;
        Probe& maker = MakeProbe(c.moment);
        // Update and LateUpdate are called again in later frames, so the flag, kept inside the
        // mutable lambda, limits each case to one tween.
        maker.*c.hook = [&v, made = false](Probe&) mutable {
            if (made) return;
            made = true;
            Animate(v, 0, 1, 1.0f).SetEase(Ease::Linear);
        };
        backend.Step();
        // The tween exists but hasn't advanced in the frame that made it; the next frame gives it
        // its first quarter.
        EXPECT_EQ(v.writes, 0);
        backend.Step();
        EXPECT_FLOAT_EQ(v.value, 0.25f);
        EXPECT_EQ(v.updates, 1);
        world.Destroy(maker.gameObject());
        // Both the tween and the maker's action refer to v, so they are ended while v is still in
        // scope.
        world.tweens().KillAll();
        backend.Step();
    }
}

TEST_F(TweenTest, TweenMadeByACompletionActionAdvancesInTheNextFrame) {
    Value first, second;
    // The first tween lasts one frame, so its completion makes the second during the tween advance
    // itself. The second must not be advanced in that same pass.
    Animate(first, 0, 1, kFrame).OnComplete([&] { Animate(second, 0, 1, 1.0f).SetEase(Ease::Linear); });
    backend.Step();
    EXPECT_FLOAT_EQ(first.value, 1.0f);
    EXPECT_EQ(second.writes, 0);
    backend.Step();
    EXPECT_FLOAT_EQ(second.value, 0.25f);
}

TEST_F(TweenTest, KilledTweenStopsWhereItIsAndCompletedOneJumpsToItsEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        Value v;
        Animate(v, 0, 10, 1.0f).SetEase(Ease::Linear);
        backend.Step();
        EXPECT_TRUE(world.tweens().IsTweening(&v));
        EXPECT_EQ(Tweens::Kill(&v, complete), 1);
        // One frame covers a quarter of the way from 0 to 10, so a plain kill leaves 2.5, while a
        // completing kill writes 10 and runs the completion action.
        EXPECT_FLOAT_EQ(v.value, complete ? 10.0f : 2.5f);
        EXPECT_EQ(v.completions, complete ? 1 : 0);
        EXPECT_FALSE(world.tweens().IsTweening(&v));
        Steps(5);
        EXPECT_FLOAT_EQ(v.value, complete ? 10.0f : 2.5f);
        EXPECT_EQ(v.completions, complete ? 1 : 0);
        EXPECT_EQ(world.tweens().running(), 0u);
    }
}

TEST_F(TweenTest, KillingOneTargetLeavesAnotherTargetsTweensRunning) {
    Value a, b;
    Animate(a, 0, 1, 1.0f);
    Animate(a, 5, 6, 1.0f);
    Animate(b, 0, 1, 1.0f).SetEase(Ease::Linear);
    backend.Step();
    EXPECT_EQ(Tweens::Kill(&a), 2);
    // The kill has already taken both tweens of a, so there is nothing left to complete and the
    // count is 0.
    EXPECT_EQ(Tweens::Complete(&a), 0);
    EXPECT_TRUE(world.tweens().IsTweening(&b));
    const int aWrites = a.writes;
    backend.Step();
    EXPECT_EQ(a.writes, aWrites);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    // Passing true completes what is still running, here only the tween of b, which jumps from 0.5
    // to 1.
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_EQ(b.completions, 1);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<float> values;  // after each frame of a quarter of the duration
    };
    // An even number of yoyo loops ends back at the start and an odd number at the end. With
    // Restart, the frame that falls on the border between two loops already shows the new loop's
    // 0; only the last loop stays at 1.
    const Case cases[] = {
        {2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}},
        {3, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1}},
        {2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        Value v;
        Animate(v, 0, 1, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            backend.Step();
            EXPECT_FLOAT_EQ(v.value, c.values[i]) << "frame " << i + 1;
            EXPECT_EQ(v.completions, i + 1 == c.values.size() ? 1 : 0) << "frame " << i + 1;
        }
        EXPECT_EQ(world.tweens().running(), 0u);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    Value v;
    Animate(v, 0, 1, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Steps(40);
    // Forty frames are 10 s, so ten loops have passed and the eleventh is about to go forward from
    // 0.
    EXPECT_FLOAT_EQ(v.value, 0.0f);
    Steps(2);
    EXPECT_FLOAT_EQ(v.value, 0.5f);
    backend.Step(2.75f);  // a long frame crosses three loops and ends a quarter into a backward one
    // The time is now 10.5 + 2.75 = 13.25 s. Thirteen whole loops are done, so the next runs
    // backward, and a quarter of it gives 1 - 0.25.
    EXPECT_FLOAT_EQ(v.value, 0.75f);
    EXPECT_EQ(v.completions, 0);
    EXPECT_EQ(world.tweens().running(), 1u);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(v.completions, 0);
    EXPECT_EQ(world.tweens().running(), 0u);
}

TEST_F(TweenTest, ZeroDurationTweenEndsAtItsFirstAdvance) {
    Value v;
    Animate(v, 3, 4, 0);
    backend.Step();
    EXPECT_FLOAT_EQ(v.value, 4.0f);
    // The first advance both writes the end value and runs the completion action, once.
    EXPECT_EQ(v.completions, 1);
}

TEST_F(TweenTest, TweenStopsWhenItsTargetObjectOrResourceIsGone) {
    GameObject& object = Make("mover");
    TweenPosition(object.transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Value linked, fromResource;
    Animate(linked, 0, 1, 1.0f).SetLink(object);
    auto resource = std::make_shared<int>(0);
    Animate(fromResource, 0, 1, 1.0f).SetLink(std::weak_ptr<const void>(resource));
    backend.Step();
    ExpectNear(object.transform().position(), {2.5f, 0, 0});

    world.Destroy(object);
    resource.reset();
    backend.Step();  // the object lives to the end of this frame
    // The object was still alive when tweens advanced in this frame, so its tween got a second
    // update. The resource was freed at once, so its tween got none after the first.
    EXPECT_EQ(linked.updates, 2);
    EXPECT_EQ(fromResource.updates, 1);
    backend.Step();
    EXPECT_EQ(linked.updates, 2);
    EXPECT_EQ(world.tweens().running(), 0u);
    // Losing a link ends a tween without running its completion action.
    EXPECT_EQ(linked.completions + fromResource.completions, 0);
}

TEST_F(TweenTest, CompletingATweenWhoseLinkIsGoneNeitherJumpsNorRunsItsAction) {
    // Which link goes; the ...OfTwo cases link the tween to both an object and a resource.
    enum class Gone { Object, Resource, ObjectOfTwo, ResourceOfTwo };
    for (Gone gone : {Gone::Object, Gone::Resource, Gone::ObjectOfTwo, Gone::ResourceOfTwo}) {
        SCOPED_TRACE(static_cast<int>(gone));
        GameObject& object = Make("owner");
        auto resource = std::make_shared<int>(0);
        Value v;
        Tween& tween = Animate(v, 0, 10, 1.0f).SetEase(Ease::Linear);
        // The two conditions give the single cases one link and the ...OfTwo cases both, so losing
        // either of two links must be enough.
        if (gone != Gone::Resource) tween.SetLink(object);
        if (gone != Gone::Object) tween.SetLink(std::weak_ptr<const void>(resource));
        // One frame takes the value to 2.5, so a jump to the end value of 10 would show.
        backend.Step();
        const bool objectGone = gone == Gone::Object || gone == Gone::ObjectOfTwo;
        if (objectGone) {
            world.Destroy(object);
            backend.Step();  // a destroyed object lives to the end of this frame
        } else {
            resource.reset();
        }
        const float where = v.value;
        // The tween is still held and so counts as 1, but with its link gone it is dropped without
        // a write or an action.
        EXPECT_EQ(Tweens::Complete(&v), 1);
        EXPECT_FLOAT_EQ(v.value, where);
        EXPECT_EQ(v.completions, 0);
        EXPECT_EQ(world.tweens().running(), 0u);
        // In the resource cases the object is still alive, so it is removed here before the next
        // case makes another.
        if (!objectGone) world.Destroy(object);
        backend.Step();
    }
}

TEST_F(TweenTest, OutBackOvershootsBeforeSettling) {
    Value v;
    Animate(v, 0, 1, 1.0f).SetEase(Ease::OutBack);
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        backend.Step(1.0f / 60);
        // The peak is tracked over the frames because the final value of 1 alone would not show
        // the overshoot.
        highest = std::max(highest, v.value);
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_FLOAT_EQ(v.value, 1.0f);
    EXPECT_EQ(v.completions, 1);
}

TEST_F(TweenTest, Beyond360RotationSpinsWhileTheShortWayDoesNot) {
    struct Case {
        RotateMode mode;
        std::vector<glm::vec3> forwards;  // after each quarter of the duration
    };
    // Beyond360 turns the full 720 degrees, 180 in each quarter, so the facing flips every step.
    // Fast takes the short way, and 720 is the rotation it already has, so it stays still.
    const Case cases[] = {
        {RotateMode::Beyond360, {-kForward, kForward, -kForward, kForward}},
        {RotateMode::Fast, {kForward, kForward, kForward, kForward}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode == RotateMode::Fast ? "fast" : "beyond 360");
        GameObject& spinner = Make("spinner");
        TweenRotation(spinner.transform(), {0, 720, 0}, 1.0f, c.mode).SetEase(Ease::Linear);
        for (glm::vec3 expected : c.forwards) {
            backend.Step();
            ExpectNear(spinner.transform().forward(), expected);
        }
        world.Destroy(spinner);
    }
    GameObject& quarter = Make("quarter");
    TweenLocalRotation(quarter.transform(), {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
    // Half of the duration at a linear ease gives half of the 90 degrees.
    backend.Step(0.5f);
    ExpectNear(quarter.transform().forward(), Euler(0, 45, 0) * kForward);
}

TEST_F(TweenTest, TransformTweensReachTheirEnds) {
    GameObject& parent = Make("parent");
    parent.transform().SetPosition({100, 0, 0});
    GameObject& object = Make("object", &parent.transform());
    Transform& t = object.transform();

    // Tweens of different axes run side by side.
    TweenPosition(t, Axis::Y, 4, 1.0f);
    // Each single-axis tween must leave the other axes alone, or the two would overwrite each
    // other's progress.
    TweenLocalPosition(t, Axis::Z, 2, 1.0f);
    TweenScale(t, 3, 1.0f);
    backend.Step(0.5f);
    EXPECT_GT(t.position().y, 0.0f);
    EXPECT_LT(t.position().y, 4.0f);
    backend.Step(0.5f);
    ExpectNear(t.position(), {100, 4, 2});
    ExpectNear(t.localScale(), glm::vec3(3));

    TweenPosition(t, {90, 1, 1}, 1.0f);
    backend.Step(1.0f);
    // The target was given in world space; the parent stands at x = 100, so the local x is 90 -
    // 100 = -10.
    ExpectNear(t.localPosition(), {-10, 1, 1});

    TweenLocalPosition(t, {5, 6, 7}, 1.0f);
    TweenScale(t, {1, 2, 3}, 1.0f);
    backend.Step(1.0f);
    ExpectNear(t.localPosition(), {5, 6, 7});
    ExpectNear(t.localScale(), {1, 2, 3});

    TweenLocalPosition(t, Axis::X, 1, 1.0f);
    backend.Step(1.0f);
    ExpectNear(t.localPosition(), {1, 6, 7});
    // Finished tweens are no longer counted, so a kill by this target finds nothing.
    EXPECT_EQ(Tweens::Kill(&t), 0);
}

}  // namespace
}  // namespace engine
