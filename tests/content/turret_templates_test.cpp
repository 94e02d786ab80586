/*
 * Checks the turret templates of four colours, first as freshly cloned objects and then at work on
 * a real layout. kRows names the templates and tags that belong together, and Clone makes an
 * instance of any of them by name. The first test compares parts, tags, layers and colliders; the
 * later ones step the world to see the range stay flat, a tap ray pass through it, and a turret
 * earn money by killing a minion. The layout tests use level 2 and find a build spot by the tag
 * "tp".
 */
#include "content/turret_templates.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "content/colours.hpp"
#include "content/layouts/stage.hpp"
#include "content/meshes.hpp"
#include "content_world.hpp"
#include "game/flow/game_manager.hpp"
#include "game/turrets/fire_script.hpp"
#include "game/turrets/green_tower.hpp"
#include "game/turrets/pink_tower.hpp"
#include "game/turrets/purple_tower.hpp"
#include "game/turrets/tower_script.hpp"
#include "platform/core/resources.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {
namespace {

using engine::GameObject;

// The names that make up one colour's turret. They are plain strings looked up at run time, so
// renaming a template or a tag has to be repeated here.
struct TurretRow {
    const char* turret;  // template and tag
    const char* projectile;
    const char* ball;  // the projectile's tag
    const char* wreck;
    int muzzles;
};
// The order must follow kColours, because the first test takes the badge shape from kColours at
// the same index.
constexpr std::array<TurretRow, 4> kRows{{
    {"RedTower", "RedFire", "Ball", "RedDeadT", 1},
    {"PurpleTower", "PurpleFire", "Ball3", "PurpleDeadT", 2},
    {"GreenTower", "GreenFire", "Ball2", "GreenDeadT", 1},
    {"PinkTower", "PinkFire", "Ball4", "PinkDeadT", 1},
}};

// The result is a reference, so the name must be a registered template. EXPECT is used because
// ASSERT returns without a value, which only a void function can do. The default place is far
// below the origin, away from play.
GameObject& Clone(std::string_view name, glm::vec3 at = {0, -50, 0}) {
    GameObject* clone = engine::Instantiate(engine::Resources::Load(name), at, {1, 0, 0, 0});
    EXPECT_NE(clone, nullptr) << name;
    return *clone;
}

// Looks at direct children only and compares mesh pointers, not shapes: the template has to use
// the very mesh that Meshes hands out, since an equal copy would not match.
bool CarriesMesh(const GameObject& object, const MeshPtr& mesh) {
    for (const engine::Transform* child : object.transform().children())
        if (const auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>();
            renderer && renderer->mesh == mesh)
            return true;
    return false;
}

TEST(TurretTemplates, EachColourHasItsTurretShotAndWreck) {
    ContentWorld w;
    for (std::size_t slot = 0; slot < kRows.size(); ++slot) {
        const TurretRow& row = kRows[slot];
        SCOPED_TRACE(row.turret);
        GameObject& turret = Clone(row.turret);
        EXPECT_EQ(turret.tag, row.turret);
        EXPECT_EQ(turret.layer, engine::kIgnoreRaycastLayer) << "taps pass through the range";
        const auto* range = turret.GetComponent<engine::SphereCollider>();
        ASSERT_NE(range, nullptr);
        EXPECT_TRUE(range->isTrigger);
        EXPECT_EQ(range->radius, kTurretRange);
        // The muzzles are checked by child index, so they must come before other children: Muzzle
        // at 0 and, on a two-muzzle turret, RightMuzzle at 1.
        EXPECT_EQ(turret.transform().GetChild(0).gameObject().name, "Muzzle");
        if (row.muzzles == 2) {
            EXPECT_EQ(turret.transform().GetChild(1).gameObject().name, "RightMuzzle");
        }
        EXPECT_TRUE(CarriesMesh(turret, Meshes::Get().Badge(kColours[slot].shape))) << "its colour's shape";

        engine::Ref<GameObject> footer, shown;
        bool hasComponent = false;
        // A generic lambda, because the four tower components are separate types that share only
        // the member names razeFooter and range. GetComponent gives null for those the turret
        // lacks, and these are skipped.
        auto read = [&](auto* t) {
            if (!t) return;
            hasComponent = true;
            footer = t->razeFooter;
            shown = t->range;
        };
        read(turret.GetComponent<TowerScript>());
        read(turret.GetComponent<PurpleTower>());
        read(turret.GetComponent<GreenTower>());
        read(turret.GetComponent<PinkTower>());
        EXPECT_TRUE(hasComponent);
        ASSERT_TRUE(footer && shown);
        // Both the raze footer and the range ring exist from the start but stay switched off until
        // something shows them.
        EXPECT_FALSE(footer->activeSelf());
        EXPECT_FALSE(shown->activeSelf());
        const auto* ring = shown->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(ring && ring->mesh);
        // A normal's y above 0.99 means it leans less than about 8 degrees from straight up.
        EXPECT_TRUE(std::all_of(ring->mesh->normals.begin(), ring->mesh->normals.end(),
                                [](glm::vec3 n) { return n.y > 0.99f; }))
            << "the range lies face up on the ground";
        if (const auto* purple = turret.GetComponent<PurpleTower>()) {
            EXPECT_TRUE(purple->leftPart && purple->rightPart);
        }

        GameObject& shot = Clone(row.projectile);
        EXPECT_EQ(shot.tag, row.ball);
        EXPECT_NE(shot.GetComponent<FireScript>(), nullptr);
        // Asking for the Collider base accepts a projectile of any collider shape.
        const auto* body = shot.GetComponent<engine::Collider>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isTrigger) << "minions' solid bodies report it";
        EXPECT_TRUE(engine::Resources::Load(row.wreck));
    }
}

// A turret aims up at a minion's body; its range stays flat on the ground.
TEST(TurretTemplates, TheRangeLiesFlatUnderATurretThatAimsUp) {
    ContentWorld w;
    GameObject& turret = Clone("RedTower");
    GameObject& range = *turret.GetComponent<TowerScript>()->range;
    // The template's range starts switched off, so it is switched on here as it would be when
    // shown.
    range.SetActive(true);
    // The aim has a turn of 45 degrees and an upward tilt. The range must drop the tilt, so its up
    // stays (0, 1, 0), yet keep the turn, so its forward is level along (1, 0, 1).
    turret.transform().LookAt(turret.transform().position() + glm::vec3(3, 1, 3));
    w.backend.Step();
    EXPECT_NEAR(range.transform().up().y, 1, 1e-5);
    EXPECT_NEAR(glm::dot(range.transform().forward(), glm::normalize(glm::vec3(1, 0, 1))), 1, 1e-5);
}

// On a real layout: a ray straight down over a turret reaches the build spot beneath its range.
TEST(TurretTemplates, ATapRayPassesThroughTheRange) {
    ContentOptions options;
    options.level = 2;
    ContentWorld w(options);
    w.backend.Step();
    const GameObject* spot = w.world.FindWithTag("tp");
    ASSERT_NE(spot, nullptr);
    const glm::vec3 at = spot->transform().position();
    Clone("GreenTower", at);
    w.backend.Step();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(at + glm::vec3(0, 30, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().tag, "tp");
    // The same ray over all layers stops at the turret. That proves the range really lay in its
    // way, and that the first cast reached the spot because of the layer.
    ASSERT_TRUE(engine::Physics::Raycast(at + glm::vec3(0, 30, 0), {0, -1, 0}, hit, engine::Physics::kInfinity,
                                         engine::Physics::kAllLayers));
    EXPECT_EQ(hit.collider->gameObject().tag, "GreenTower");
}

// A turret built beside the road shoots minions of its colour that walk past as a wave does, one every half second,
// and a kill pays. (A green shot grows for a second and flies at whoever heads the queue then.)
TEST(TurretTemplates, ATurretOnABuildSpotKillsAPassingMinionOfItsColour) {
    struct Case {
        const char* turret;
        const char* minion;
        const char* effect;
        int reward;
    };
    const Case cases[] = {
        {"RedTower", "RedEnemy", "RedDead(Clone)", 15},
        {"PurpleTower", "PurpleEnemy", "PurpleDead(Clone)", 20},
        {"GreenTower", "GreenEnemy", "GreenDead(Clone)", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turret);
        ContentOptions options;
        options.level = 2;
        ContentWorld w(options);
        w.backend.Step();
        Clone(c.turret, w.world.FindWithTag("tp")->transform().position());
        w.backend.RunFor(1.5f);  // reloaded before the minion comes
        // Read after the reload wait and before the first minion, so that only kills can change
        // it.
        const int money = GameManager::instance->money;
        // Up to six minions come half a second apart, and the loop ends at the first death effect
        // so that one reward is compared. The reload and the queue take about 1.5 + 6 * 0.5 = 4.5
        // seconds; a shot still in flight then has until 8.
        for (int minion = 0; minion < 6 && !w.world.FindByName(c.effect); ++minion) {
            Clone(c.minion, kSpawnPoint);
            w.backend.RunFor(0.5f);
        }
        while (!w.world.FindByName(c.effect) && w.world.clock().time < 8) w.backend.Step();
        EXPECT_NE(w.world.FindByName(c.effect), nullptr);
        EXPECT_EQ(GameManager::instance->money, money + c.reward);
    }
}

}  // namespace
}  // namespace content
