/*
 * Checks the boss, gun and effect templates in a headless world, from the parts a clone carries up
 * to a whole fight between boss and player. Each test builds its own world with the level already
 * chosen, clones templates into it, then steps it and reads the result. CloneBoss puts a boss at
 * the spawn point, and BodyCentre gives the point that the health bar, ray and tap checks project
 * onto the screen. A step can destroy the boss, so code that runs on past its end holds a Ref and
 * tests that before use.
 */
#include "content/boss_templates.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/build_controls.hpp"
#include "content/layouts/stage.hpp"
#include "content/world_label.hpp"
#include "content_world.hpp"
#include "game/flow/level_manager.hpp"
#include "game/turrets/camera_manager.hpp"
#include "game/turrets/gun_controller.hpp"
#include "game/waves/boss.hpp"
#include "game/waves/dead_part_two.hpp"
#include "game/waves/dead_particles.hpp"
#include "game/waves/health_bar.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/transform.hpp"
#include "platform/path/spline_path_component.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

using engine::GameObject;

// Leaves every other option at its default; the jump-to-queen test sets its mode on the returned
// copy before it builds the world.
ContentOptions AtLevel(int level) {
    ContentOptions options;
    options.level = level;
    return options;
}

// Where the build controller places a turret's selection target over its spot.
constexpr glm::vec3 kSelectionAbove{0, 4, 0};

// The quaternion is written w first, so {1, 0, 0, 0} means no turn. The returned reference does
// not keep the boss alive: a caller that steps until the boss is gone must watch a Ref instead.
GameObject& CloneBoss() { return *engine::Instantiate(engine::Resources::Load("Boss"), kSpawnPoint, {1, 0, 0, 0}); }

// The boss's body in the world: its trigger on the root.
glm::vec3 BodyCentre(const GameObject& boss) {
    // The centre is in the boss's own space, so it has to go through the transform, and again
    // after each move. The tap area's sphere sits on a child object, not on the root.
    const auto* body = boss.GetComponent<engine::Collider>();
    return boss.transform().TransformPoint(body->center);
}

TEST(BossTemplates, TheBossHasItsBodyTriggerTapAreaAndHealthBar) {
    ContentWorld w(AtLevel(3));
    w.backend.Step();
    GameObject& boss = CloneBoss();
    EXPECT_EQ(boss.tag, "Boss");
    const Boss* component = boss.GetComponent<Boss>();
    // ASSERT wherever a later line dereferences the pointer, EXPECT elsewhere, so that one run
    // reports as many mismatches as it can.
    ASSERT_NE(component, nullptr);
    const auto* skin = boss.GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    EXPECT_GE(skin->blendShapeWeights.size(), 1u) << "blend shape 0 is the walk cycle";
    const auto* body = boss.GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isTrigger);

    const engine::Transform* tapArea = boss.transform().Find("TapArea");
    ASSERT_NE(tapArea, nullptr);
    // A ray reports the object that owns the collider it met, which can be this child, so the
    // child needs the boss's tag too.
    EXPECT_EQ(tapArea->gameObject().tag, "Boss");
    const auto* tap = tapArea->gameObject().GetComponent<engine::SphereCollider>();
    ASSERT_NE(tap, nullptr);
    EXPECT_FALSE(tap->isTrigger) << "meets no volume for the boss";
    EXPECT_GT(tap->radius, 1.8f * body->radius) << "a generous tap area";

    ASSERT_TRUE(component->healthBar);
    const engine::Image* fill = component->healthBar->fill.get();
    ASSERT_NE(fill, nullptr);
    const engine::RectTransform* rect = fill->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect->canvas(), nullptr);
    EXPECT_EQ(rect->canvas()->gameObject().name, kLabelCanvas);
    EXPECT_GE(rect->size().x, 200) << "reads at phone size";
    EXPECT_GE(rect->size().y, 28);
}

TEST(BossTemplates, TheHealthBarFloatsOverTheWalkingBossAndGoesWithIt) {
    ContentWorld w(AtLevel(3));
    w.backend.Step();
    GameObject& boss = CloneBoss();
    w.backend.RunFor(1);
    const engine::Camera* camera = engine::Camera::main();
    // Taken after the second of walking, in the same frame as the bar's place. It is the middle of
    // the body, not the top, so the bar must lie more than 30 and less than 300 above it.
    const glm::vec2 head(camera->WorldToScreenPoint(BodyCentre(boss)));
    const engine::Image& fill = *boss.GetComponent<Boss>()->healthBar->fill;
    // Refers to the fill's parent, which is the whole bar. The Ref turns false once the bar is
    // destroyed, and the last check depends on that.
    const engine::Ref<GameObject> bar(fill.GetComponent<engine::RectTransform>()->transform().parent()->gameObject());
    ASSERT_TRUE(bar->activeInHierarchy());
    const glm::vec2 shown = bar->GetComponent<engine::RectTransform>()->screenCentre();
    EXPECT_NEAR(head.x, shown.x, 2);
    EXPECT_GT(shown.y, head.y + 30) << "above the boss";
    EXPECT_LT(shown.y, head.y + 300);

    engine::Destroy(boss);
    w.backend.Step();
    EXPECT_FALSE(bar);
}

// The camera's ray through the boss's middle meets the boss first all along the path of every boss layout, with a
// turret's selection target on every build spot.
TEST(BossTemplates, TapsReachTheBossAllAlongThePath) {
    for (int level : {3, 4, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ContentWorld w(AtLevel(level));
        w.backend.Step();
        for (const glm::vec3& spot : w.loaded.FindLayout(level)->buildSpots)
            engine::Instantiate(engine::Resources::Load(kSelectionTemplate), spot + kSelectionAbove, {1, 0, 0, 0});
        const engine::SplinePath& path = engine::FindWithTag("sc")->GetComponent<engine::SplinePathComponent>()->path;
        GameObject& boss = CloneBoss();
        // Switched off before the first step, or the boss's own walk would carry it away from the
        // sampled point.
        boss.GetComponent<Boss>()->enabled = false;  // placed by hand
        const engine::Camera* camera = engine::Camera::main();
        // Samples the distances 0, 5, 10 and so on below the length: a path of 42 is tried at nine
        // points, the last at 40.
        for (float along = 0; along < path.Length(); along += 5) {
            // Travel turns a distance from the start into the parameter that Evaluate takes; the
            // boss's root then stands one unit above the path.
            boss.transform().SetPosition(path.Evaluate(path.Travel(0, along)).position + glm::vec3(0, 1, 0));
            w.backend.Step();
            const glm::vec2 screen(camera->WorldToScreenPoint(BodyCentre(boss)));
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit)) << along;
            EXPECT_EQ(hit.collider->gameObject().tag, "Boss")
                << "at " << along << " hit " << hit.collider->gameObject().name;
        }
    }
}

TEST(BossTemplates, TheGunHasItsRecoilingPivotMuzzleAndTheBossHue) {
    ContentWorld w(AtLevel(3));
    GameObject& gun = *engine::Instantiate(engine::Resources::Load("Gun"), kSpawnPoint, {1, 0, 0, 0});
    const GunController* controller = gun.GetComponent<GunController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_GE(gun.transform().childCount(), 1);
    // Found by its place, so the pivot must stay the gun's first child.
    const engine::Transform& pivot = gun.transform().GetChild(0);
    ASSERT_TRUE(controller->firePoint);
    EXPECT_TRUE(controller->firePoint->transform().IsChildOf(pivot)) << "the muzzle kicks with the pivot";
    EXPECT_GT(controller->firePoint->transform().localPosition().z, 2) << "at the barrel's end, ahead";
    // One direct child of the pivot in exactly this colour is enough; alpha is dropped before the
    // comparison.
    bool bossHue = false;
    for (engine::Transform* part : pivot.children())
        if (const auto* r = part->gameObject().GetComponent<engine::MeshRenderer>())
            bossHue = bossHue || glm::vec3(r->sharedMaterial->color) == kBossRgb;
    EXPECT_TRUE(bossHue) << "the barrel is in the boss's hue";
}

TEST(BossTemplates, EffectsPlayAndRemoveThemselves) {
    ContentWorld w(AtLevel(3));
    const struct {
        const char* name;
        bool playsAtOnce;
        // Chooses the remover: true wants DeadPart2 and no DeadParticles, false the reverse, so an
        // effect with both or neither fails.
        bool lasting;
    } effects[] = {{"particles/GunHit", false, false},
                   {"particles/GunHit2", true, false},
                   {"particles/GunMiss", true, false},
                   {"BossDamage", true, false},
                   {"BossDead", true, true},
                   {"QueenDead", false, true}};
    for (const auto& e : effects) {
        SCOPED_TRACE(e.name);
        GameObject& effect = *engine::Instantiate(engine::Resources::Load(e.name), {0, 0, 0}, {1, 0, 0, 0});
        const auto* particles = effect.GetComponent<engine::ParticleEffect>();
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(e.playsAtOnce, particles->playOnAwake) << "the gun plays its flash, the blow its burst, once placed";
        EXPECT_EQ(e.lasting, effect.GetComponent<DeadPart2>() != nullptr);
        EXPECT_EQ(!e.lasting, effect.GetComponent<DeadParticles>() != nullptr);
    }
    // The muzzle flash carries the boss's hexagon, which shrinks away at once.
    GameObject& flash = *engine::Instantiate(engine::Resources::Load("particles/GunHit"), {0, 0, 0}, {1, 0, 0, 0});
    const engine::Transform* hexagon = flash.transform().Find("Hexagon");
    ASSERT_NE(hexagon, nullptr);
    EXPECT_GT(hexagon->localScale().x, 1);
    // The hexagon is read again after this run, so the flash must still exist 0.2 seconds on, with
    // the hexagon at exactly zero size.
    w.backend.RunFor(0.2f);
    EXPECT_EQ(glm::vec3(0), hexagon->localScale());
}

TEST(BossTemplates, TheSceneHasTheRigZoomPositionAndTapMarker) {
    ContentWorld w(AtLevel(3));
    const CameraManager* rig = CameraManager::instance.get();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(&rig->gameObject(), &engine::Camera::main()->gameObject());
    ASSERT_TRUE(rig->gunPoint);
    const GameObject* zoom = w.world.FindByName("ZoomPos");
    ASSERT_NE(zoom, nullptr);
    EXPECT_LT(zoom->transform().position().y, kCameraPosition.y) << "closer to the ground than the camera";
    const GameObject* marker = w.world.FindByName("hitArea");
    ASSERT_NE(marker, nullptr);
    const auto* rect = marker->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_NE(rect->canvas(), nullptr) << "a marker on a screen overlay";
    EXPECT_FALSE(marker->GetComponent<engine::Image>()->raycastTarget) << "taps pass through it";
}

// In jump-to-queen mode the boss leaps off the path's end and the camera glides to the zoom position and its turn.
TEST(BossTemplates, InJumpToQueenModeTheCameraGlidesToTheZoomPosition) {
    ContentOptions options = AtLevel(3);
    options.jumpToQueen = true;
    ContentWorld w(options);
    w.backend.Step();
    const GameObject& zoom = *w.world.FindByName("ZoomPos");
    const engine::Transform& camera = engine::Camera::main()->transform();
    const glm::vec3 before = camera.position();
    GameObject& boss = CloneBoss();
    const engine::Ref<GameObject> alive(boss);
    while (alive && !LevelManager::instance->jumpOnQueen && w.world.clock().time < 30) w.backend.Step();
    // The loop also ends when the boss is gone or the clock reaches 30, so the flag has to be
    // checked here.
    ASSERT_TRUE(LevelManager::instance->jumpOnQueen) << "the boss met the end trigger";
    float highest = boss.transform().position().y;
    for (int frame = 0; frame < 30 && alive; ++frame) {
        w.backend.Step();
        if (alive) highest = std::max(highest, alive->transform().position().y);
    }
    EXPECT_GT(highest, 10) << "the boss leaps";
    w.backend.RunFor(2);
    // The camera must have closed 99% of the gap: from 20 units away it has to end within 0.2.
    EXPECT_LT(glm::distance(camera.position(), zoom.transform().position()),
              0.01f * glm::distance(before, zoom.transform().position()));
    // Opposite quaternions are the same turn, hence the absolute value. The dot is the cosine of
    // half the angle between them, so 0.9999 allows about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(camera.rotation(), zoom.transform().rotation())), 0.9999f);
}

// Whether the boss falls before it reaches the queen, with its gun and a player tapping it at a steady pace from
// its release on (0: never).
bool FallsToTaps(int level, double tapsPerSecond) {
    ContentWorld w(AtLevel(level));
    w.backend.Step();
    GameObject& boss = CloneBoss();
    GameObject& gun =
        *engine::Instantiate(engine::Resources::Load("Gun"), CameraManager::instance->gunPoint->transform());
    gun.GetComponent<GunController>()->Construct(&boss);
    const engine::Ref<GameObject> alive(boss);
    const engine::Camera* camera = engine::Camera::main();
    const double start = w.world.clock().time;
    // The first tap falls on the first pass, before any step.
    double nextTap = start;
    while (alive && w.world.clock().time - start < 30) {
        // The test for a positive rate also keeps the division below from dividing by zero. At
        // most one tap is made per step.
        if (tapsPerSecond > 0 && w.world.clock().time >= nextTap) {
            w.backend.Tap(glm::vec2(camera->WorldToScreenPoint(BodyCentre(*alive))));
            // Counts from the due time, not from the frame that made the tap, so waiting for a
            // frame does not slow the pace. At 7 taps a second and 60 steps, taps fall on steps 0,
            // 9, 18 and 26; counting from the tap would make every gap 9 steps, about 6.7 a
            // second.
            nextTap += 1 / tapsPerSecond;
        }
        w.backend.Step();
    }
    // ASSERT cannot be used in a function that returns a value, so after a timeout the line below
    // still runs.
    EXPECT_FALSE(alive) << "the boss is gone either way";
    // The boss is gone in both outcomes; the burst at the queen tells them apart. It is looked for
    // straight after the step that ended the boss, while it still exists.
    return !w.world.FindByName("QueenDead(Clone)");
}

// Seven taps a second, a brisk but human pace, beat the fastest boss on every boss layout; no taps lose to it.
TEST(BossTemplates, EveryBossFallsToAHumanPaceAndReachesAnIdleQueen) {
    for (int level : {3, 4, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_TRUE(FallsToTaps(level, 7));
        // Without taps the gun is still there, so this also shows that it does not beat the boss
        // by itself.
        EXPECT_FALSE(FallsToTaps(level, 0));
    }
}

}  // namespace
}  // namespace content
