/*
 * Checks the render components through their public calls, with a fresh World for each test so
 * that registrations and tweens cannot carry over. Camera tests compare projected points, rays and
 * view angles with tangents worked out by hand. Tests that need time or destruction to take effect
 * put a HeadlessBackend over the world and step it before looking, since no window or real clock
 * drives them. Registry tests then count or list what RenderRegistry still holds, and particle and
 * jelly tests read the simulated state directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/math.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/jelly_body.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/post_process_volume.hpp"
#include "platform/render/procedural_mesh.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/render/render_tweens.hpp"

using namespace engine;

namespace {

TEST(Camera, ScreenPointsAndRaysAgree) {
    World world;
    world.SetScreenSize({1080, 1920});
    auto& object = world.CreateObject("Camera");
    auto& camera = object.AddComponent<Camera>();
    camera.isMain = true;
    object.transform().SetPosition({0, 60, -40});
    object.transform().SetEulerAngles({50, 0, 0});
    EXPECT_EQ(&camera, Camera::main());

    // Half of 1080 x 1920, so this ray should run along the camera's own forward axis.
    const Ray centre = camera.ScreenPointToRay({540, 960});
    EXPECT_NEAR(1, glm::dot(centre.direction, object.transform().forward()), 1e-5f) << "the centre looks ahead";
    const std::array<glm::vec3, 3> points{glm::vec3(0, 0, 0), glm::vec3(10, 0, 20), glm::vec3(-15, 2, 5)};
    // Several at once land where each does alone.
    std::array<glm::vec3, 3> together = points;
    // The array is overwritten in place, so the world points stay in the untouched original for
    // the comparison below.
    camera.WorldToScreenPoints(together);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 screen = camera.WorldToScreenPoint(points[i]);
        EXPECT_EQ(screen, together[i]) << "point " << i;
        const Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
        // Going the camera-to-point distance along the ray lands on the point only if the ray
        // starts at the eye and its direction has unit length; the round trip tests both.
        const glm::vec3 back = ray.GetPoint(glm::length(points[i] - ray.origin));
        EXPECT_NEAR(0, glm::length(back - points[i]), 1e-2f) << "screen point and ray meet at the world point";
        EXPECT_GT(screen.z, 0) << "in front of the camera";
    }
    // The camera is pitched but not turned sideways, so world +x must land right of the middle
    // column, 540.
    const glm::vec3 right = camera.WorldToScreenPoint({10, 0, 0});
    EXPECT_GT(right.x, 540) << "+x is to the right of the screen";

    object.SetActive(false);
    EXPECT_EQ(nullptr, Camera::main()) << "an inactive camera is not the main one";
}

TEST(RenderRegistry, ForgetsEachKindAsItIsDestroyedSoReloadedLevelsLeaveNothingBehind) {
    using Add = Component& (*)(GameObject&);
    const struct {
        const char* kind;
        Add add;
    } kinds[] = {
        {"camera", [](GameObject& o) -> Component& { return o.AddComponent<Camera>(); }},
        {"light", [](GameObject& o) -> Component& { return o.AddComponent<Light>(); }},
        {"mesh renderer", [](GameObject& o) -> Component& { return o.AddComponent<MeshRenderer>(); }},
        {"skinned mesh renderer", [](GameObject& o) -> Component& { return o.AddComponent<SkinnedMeshRenderer>(); }},
        {"particle effect", [](GameObject& o) -> Component& { return o.AddComponent<ParticleEffect>(); }},
        {"post-process volume", [](GameObject& o) -> Component& { return o.AddComponent<PostProcessVolume>(); }},
    };
    // A new world for each kind keeps the counts apart, so a kind that fails to unregister is
    // named by its own failure.
    for (const auto& k : kinds) {
        World world;
        HeadlessBackend backend(world);
        world.AddScene("level", [&k](World& w) {
            // One component sits on a root and one on its child, so a reload has to forget those
            // destroyed along with a parent too.
            GameObject& root = w.CreateObject("root");
            k.add(root);
            k.add(w.CreateObject("child", &root.transform()));
        });
        world.LoadSceneNow(0);
        backend.Step();
        const RenderRegistry& registry = world.Get<RenderRegistry>();
        EXPECT_EQ(registry.entryCount(), 2u) << k.kind;
        // If reloads left their entries behind, three of them would bring the count from 2 to 8.
        for (int level = 0; level < 3; ++level) {
            world.ReloadScene();
            backend.Step();
        }
        EXPECT_EQ(registry.entryCount(), 2u) << k.kind << ": a reloaded scene keeps nothing of the one before";

        Component& alone = k.add(world.CreateObject("alone"));
        EXPECT_EQ(registry.entryCount(), 3u) << k.kind;
        // Destroys the component and not its object, a different path from the reload's; the count
        // is read only after a step.
        world.Destroy(alone);
        backend.Step();
        EXPECT_EQ(registry.entryCount(), 2u) << k.kind << ": a component destroyed on its own goes too";
    }
}

// Removals a few at a time, past the point where the forgotten entries are dropped together and on, with new ones
// taking the slots of the gone: the living stay in the order they woke, and the count is theirs.
TEST(RenderRegistry, KeepsTheLivingInWakeOrderThroughManyRemovals) {
    World world;
    HeadlessBackend backend(world);
    const RenderRegistry& registry = world.Get<RenderRegistry>();
    std::vector<MeshRenderer*> living;
    for (int i = 0; i < 40; ++i) living.push_back(&world.CreateObject("r").AddComponent<MeshRenderer>());
    for (int round = 0; round < 6; ++round) {
        // Goes from the back so that erasing an element does not shift the indices still to be
        // visited. Round 0 removes indices 0, 3 ... 39, which is 14 of 40, leaving 26; the four
        // new ones make 30. Round 1 removes 10 of those and ends at 24.
        for (std::size_t i = living.size(); i-- > 0;)
            if (i % 3 == static_cast<std::size_t>(round % 3)) {
                world.Destroy(living[i]->gameObject());
                living.erase(living.begin() + static_cast<std::ptrdiff_t>(i));
            }
        backend.Step();
        for (int i = 0; i < 4; ++i) living.push_back(&world.CreateObject("new").AddComponent<MeshRenderer>());
        std::vector<MeshRenderer*> listed;
        // The list may still hold references to destroyed renderers, which give null, so they are
        // skipped here. That is why entryCount is checked separately from the listing.
        for (const Ref<MeshRenderer>& ref : registry.renderers())
            if (MeshRenderer* renderer = ref.get()) listed.push_back(renderer);
        EXPECT_EQ(listed, living) << "round " << round;
        EXPECT_EQ(registry.entryCount(), living.size()) << "round " << round;
    }
}

// Between the two shapes the camera keeps the width it shows at the first: a point at the edge of a 9 : 16 picture
// stays at the edge of a 3 : 4 one; beyond the second shape the view stops narrowing; unset, nothing changes. Below the
// first shape, down to a third, it keeps that width by widening its view, and below the third it stops widening.
TEST(Camera, KeepsItsWidthFromOneShapeToAnother) {
    World world;
    auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
    camera.fieldOfView = 60;
    const float phone = 9.0f / 16.0f, tablet = 3.0f / 4.0f, tall = 0.5f;
    // Half the picture's width at distance 1 is tan(half the vertical angle) times the aspect.
    // Holding that at its 9 : 16 value gives the angle: at 3 : 4 the tangent is 0.577 x 0.5625 /
    // 0.75 = 0.433, or about 46.8 degrees; at 1 : 2 it is 0.650, or about 66.0 degrees.
    const auto keeping = [&](float aspect) {
        return glm::degrees(2 * std::atan(std::tan(glm::radians(30.0f)) * phone / aspect));
    };
    const float tablets = keeping(tablet), talls = keeping(tall);
    struct Case {
        float from, upTo, downTo, aspect, expected;
    };
    // Covers both sides of each limit. Without a first shape the lower limit alone does nothing;
    // 1.25 is held at the tablet's angle and 0.4 at the tall one's. A lower limit equal to the
    // first shape leaves no range to widen over, so 0.5 keeps 60 degrees.
    for (const Case c : {Case{0, 0, 0, tablet, 60}, Case{0, 0, tall, tall, 60}, Case{phone, tablet, 0, 0.5f, 60},
                         Case{phone, tablet, 0, phone, 60}, Case{phone, tablet, 0, tablet, tablets},
                         Case{phone, tablet, 0, 1.25f, tablets}, Case{phone, tablet, tall, phone, 60},
                         Case{phone, tablet, tall, 0.52f, keeping(0.52f)}, Case{phone, tablet, tall, tall, talls},
                         Case{phone, tablet, tall, 0.4f, talls}, Case{phone, tablet, tall, tablet, tablets},
                         Case{phone, tablet, phone, 0.5f, 60}}) {
        camera.keepWidthFrom = c.from;
        camera.keepWidthUpTo = c.upTo;
        camera.keepWidthDownTo = c.downTo;
        EXPECT_NEAR(camera.FieldOfViewAt(c.aspect), c.expected, 1e-3f)
            << c.from << " " << c.downTo << " " << c.aspect;
    }
    // The projection and the rays follow the narrowed and the widened view.
    camera.keepWidthFrom = phone;
    camera.keepWidthUpTo = tablet;
    camera.keepWidthDownTo = tall;
    const glm::vec3 edge = camera.transform().position() +
                           glm::vec3(std::tan(glm::radians(30.0f)) * phone, 0, 1) * 10.0f;  // a phone's right edge
    // The first screen is 3 : 4 and narrows the view, the second is 1 : 2 and widens it; the same
    // world point must sit on the right edge of both.
    for (const glm::ivec2 screen : {glm::ivec2(1536, 2048), glm::ivec2(1000, 2000)}) {
        world.SetScreenSize(screen);
        EXPECT_NEAR(camera.WorldToScreenPoint(edge).x, static_cast<float>(screen.x), 1.0f) << screen.x;
        // Dividing x by z gives the ray's slope whatever the length of its direction, comparable
        // with the tangent used for the edge point.
        const Ray ray = camera.ScreenPointToRay({static_cast<float>(screen.x), static_cast<float>(screen.y) * 0.5f});
        EXPECT_NEAR(ray.direction.x / ray.direction.z, std::tan(glm::radians(30.0f)) * phone, 1e-4f) << screen.x;
    }
}

// A top cut below one half takes the narrowed-away height more from the bottom: the 3 : 4 picture is the 9 : 16
// one's rows from a quarter of the cut below its top to three quarters above its bottom, in drawing and in taps.
TEST(Camera, NarrowsMoreFromOneSideAsItsTopCutSays) {
    World world;
    world.SetScreenSize({1536, 2048});
    auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
    camera.fieldOfView = 60;
    camera.keepWidthFrom = 9.0f / 16.0f;
    camera.keepWidthUpTo = 3.0f / 4.0f;
    const float full = std::tan(glm::radians(30.0f));
    const float cut = 2 * (full - full * 0.75f);  // the tablet's view is three quarters of the phone's tall
    struct Case {
        float topCut, top, bottom;  // the picture's top and bottom edges, as tangents above the axis
    };
    // With full = 0.577 and cut = 0.289, a top cut of 0.25 puts the edges at 0.505 and -0.361, and
    // a top cut of 0 at 0.577 and -0.289. The height between them stays 0.866 in each case; only
    // its place moves.
    for (const Case c : {Case{0.5f, full - cut * 0.5f, -full + cut * 0.5f},
                         Case{0.25f, full - cut * 0.25f, -full + cut * 0.75f}, Case{0, full, -full + cut}}) {
        camera.keepWidthTopCut = c.topCut;
        // The top edge is expected at y = 2048 and the bottom at 0, so screen y grows upward.
        EXPECT_NEAR(camera.WorldToScreenPoint({0, c.top * 10, 10}).y, 2048, 0.5f) << c.topCut;
        EXPECT_NEAR(camera.WorldToScreenPoint({0, c.bottom * 10, 10}).y, 0, 0.5f) << c.topCut;
        // The shift is vertical only: the right edge must stay at the phone's width for each
        // share.
        EXPECT_NEAR(camera.WorldToScreenPoint({full * 0.5625f * 10, 0, 10}).x, 1536, 0.5f) << c.topCut;
        for (const float y : {0.0f, 2048.0f}) {
            const Ray ray = camera.ScreenPointToRay({768, y});
            EXPECT_NEAR(ray.direction.y / ray.direction.z, y > 0 ? c.top : c.bottom, 1e-4f) << c.topCut;
        }
    }
    // On a phone's own shape nothing is cut, whatever the share.
    world.SetScreenSize({1080, 1920});
    EXPECT_NEAR(camera.WorldToScreenPoint({0, full * 10, 10}).y, 1920, 0.5f);
    // A narrower screen's widened view adds its height by the same shares: a third of it at the top.
    camera.keepWidthDownTo = 0.5f;
    camera.keepWidthTopCut = 1.0f / 3.0f;
    world.SetScreenSize({1000, 2000});
    // Tangent height gained at 1 : 2: 2 x (0.650 - 0.577) = 0.144. A third goes above, giving
    // 0.625, and two thirds below, giving -0.674.
    const float added = 2 * (full * 0.5625f / 0.5f - full);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, (full + added / 3) * 10, 10}).y, 2000, 0.5f);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, -(full + added * 2 / 3) * 10, 10}).y, 0, 0.5f);
    EXPECT_NEAR(camera.ScreenPointToRay({500, 0}).direction.y / camera.ScreenPointToRay({500, 0}).direction.z,
                -(full + added * 2 / 3), 1e-4f);
}

TEST(SkinnedMeshRenderer, WeightsStayWithinTheMeshsShapes) {
    World world;
    auto mesh = std::make_shared<Mesh>(ProceduralMesh::Box());
    // The box gets a single shape, so 0 is the one valid index for the weights below.
    ProceduralMesh::AddBlendShape(*mesh, "squash", [](glm::vec3 p) { return glm::vec3(0, -p.y * 0.5f, 0); });
    auto& skin = world.CreateObject("Minion").AddComponent<SkinnedMeshRenderer>();
    skin.mesh = mesh;
    skin.SetBlendShapeWeight(0, 75);
    skin.SetBlendShapeWeight(3, 50);  // no such shape
    skin.SetBlendShapeWeight(-1, 50);
    // Weights set past the end or at a negative index are dropped: they read as 0 and do not grow
    // the list.
    EXPECT_FLOAT_EQ(75, skin.GetBlendShapeWeight(0));
    EXPECT_FLOAT_EQ(0, skin.GetBlendShapeWeight(3));
    EXPECT_EQ(1u, skin.blendShapeWeights.size());
}

TEST(MeshRenderer, OwnMaterialIsACopyMadeOnce) {
    World world;
    auto shared = std::make_shared<Material>("Slot", "lit", glm::vec4(1));
    auto& a = world.CreateObject("a").AddComponent<MeshRenderer>();
    a.sharedMaterial = shared;
    // From the first call the renderer has its own material, so recolouring it must leave the
    // shared one white for whoever else uses it.
    Material& own = a.material();
    own.color = {1, 0, 0, 1};
    EXPECT_EQ(&own, &a.material()) << "the copy is made the first time only";
    EXPECT_EQ(glm::vec4(1), shared->color);
    EXPECT_EQ(1u, world.Get<RenderRegistry>().renderers().size());
}

TEST(RenderTweens, MaterialColourTweensAndStopsWithTheMaterial) {
    World world;
    HeadlessBackend backend(world, 0.1f);
    auto material = std::make_shared<Material>("Slot", "lit", glm::vec4(0, 0, 0, 1));
    world.CreateObject("driver");
    TweenColor(material, glm::vec4(1, 0, 0, 1), 2).SetEase(Ease::Linear);
    backend.RunFor(1.05f);
    // 1.05 of 2 seconds is about half way. One 0.1 second step moves red by 0.05, so the tolerance
    // allows for being one step off.
    EXPECT_NEAR(0.5f, material->color.r, 0.06f);
    backend.RunFor(1.1f);
    // 2.15 seconds have now been run, past the end, so the value must be exactly the target and
    // not an overshoot.
    EXPECT_FLOAT_EQ(1, material->color.r);

    TweenColor(material, "_EmissionColor", glm::vec4(1), 1);
    // Drops the test's own reference. A tween that kept the material alive would still be running
    // after one 0.1 second step of its 1 second.
    material.reset();
    backend.Step();
    EXPECT_EQ(0u, world.tweens().running()) << "a tween whose material is gone stops";
}

TEST(ParticleEffect, ABurstFliesOutFallsAndEnds) {
    World world;
    HeadlessBackend backend(world, 0.05f);
    ParticleEffect* made = nullptr;
    {
        World::BuildScope scope(world);  // as a template builds it: the recipe is in place when it wakes
        auto& object = world.CreateObject("Burst");
        object.transform().SetPosition({0, 5, 0});
        made = &object.AddComponent<ParticleEffect>();
        made->burst.count = 12;
        made->burst.lifetime = 0.5f;
    }
    // The scope has closed by now, so the effect has woken with the count of 12 already set;
    // waking it earlier would have used the default recipe.
    ParticleEffect& effect = *made;
    ASSERT_EQ(12u, effect.particles().size()) << "plays on creation";
    backend.Step();
    backend.Step();
    // Keeps the lowest fade of all particles: after 0.1 of 0.5 seconds at least one must have
    // begun to fade.
    float fade = 1;
    for (const Particle& p : effect.particles()) {
        EXPECT_GT(glm::length(p.position - glm::vec3(0, 5, 0)), 0) << "particles move";
        fade = std::min(fade, effect.Fade(p));
    }
    EXPECT_LT(fade, 1);
    // Brings the total to about 0.7 seconds, beyond the 0.5 second lifetime.
    backend.RunFor(0.6f);
    EXPECT_FALSE(effect.isPlaying());
}

TEST(ParticleEffect, ABurstStartsAsBigAsItsRadius) {
    // Zero is the edge case: all particles then start at the effect's place itself.
    for (const float radius : {0.0f, 2.0f}) {
        SCOPED_TRACE(radius);
        World world;
        HeadlessBackend backend(world);
        ParticleEffect* made = nullptr;
        {
            World::BuildScope scope(world);
            auto& object = world.CreateObject("Burst");
            object.transform().SetPosition({1, 5, 0});
            made = &object.AddComponent<ParticleEffect>();
            made->burst.count = 40;
            made->burst.radius = radius;
        }
        float farthest = 0;
        // No step has been made, so these are the starting positions, before any movement.
        for (const Particle& p : made->particles()) {
            const glm::vec3 out = p.position - glm::vec3(1, 5, 0);
            const float reach = glm::length(out);
            farthest = std::max(farthest, reach);
            // Particles start in a shell from 0.3 of the radius to the whole of it: 0.6 to 2 units
            // for a radius of 2.
            EXPECT_GE(reach, 0.3f * radius - 1e-4f);
            EXPECT_LE(reach, radius + 1e-4f);
            EXPECT_GE(out.y, -1e-4f) << "above the effect's place, where the particles fly";
            // A particle at the very centre has no direction, and dividing by its zero reach would
            // give NaN.
            if (reach > 0) {
                EXPECT_GT(glm::dot(out / reach, glm::normalize(p.velocity)), 0.999f) << "out along its way";
            }
        }
        // At least one of the 40 must start near the rim, 1.6 or farther for a radius of 2; the
        // upper bound alone would also accept a burst that is too small.
        EXPECT_GE(farthest, 0.8f * radius) << "the burst fills its radius";
    }
}

TEST(JellyBody, LowDampingWobblesWiderThanHigh) {
    // Runs one body for 240 steps of 1/60, four seconds, and returns its largest stretch either
    // way. Nothing here pushes the body, so both runs differ only in damping.
    auto widest = [](float damping) {
        World world;
        HeadlessBackend backend(world, 1.0f / 60);
        auto& body = world.CreateObject("Jelly").AddComponent<JellyBody>();
        body.damping = damping;
        float widest = 0;
        for (int i = 0; i < 240; ++i) {
            backend.Step();
            widest = std::max(widest, std::abs(body.stretch()));
            const glm::vec3 s = body.deformScale();
            // The product of the three scales is the change in volume, so stretching one axis must
            // be paid for by the others.
            EXPECT_NEAR(1, s.x * s.y * s.z, 0.02f) << "squash and stretch keep the volume";
        }
        return widest;
    };
    // The factor of 1.5 demands a clear difference, not one that rounding could produce.
    EXPECT_GT(widest(0.05f), widest(0.75f) * 1.5f);
}

}  // namespace
