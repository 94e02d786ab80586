/*
 * Checks what the content templates turn into in a running ContentWorld: the minions' size and
 * collider, the contact shadows, and how long death effects, income labels and area marks live.
 * Apart from the shadow test, the tests clone a template with Load and Instantiate, move simulated
 * time on with Step or RunFor, and look again. Objects that are meant to vanish are held through
 * Ref, which turns false once its object is destroyed. The kill test puts a projectile's trigger
 * on the road first, so that a minion cloned at the spawn point walks into it.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/colours.hpp"
#include "content/layouts/stage.hpp"
#include "content/world_label.hpp"
#include "content_world.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/waves/dead_particles.hpp"
#include "game/waves/income_ui.hpp"
#include "game/waves/minion_colours.hpp"
#include "platform/core/resources.hpp"
#include "platform/path/spline_path_component.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

using engine::GameObject;

// A projectile's volume across the start of the road, where a minion cloned now walks through it.
void AddProjectileOnTheRoad(engine::World& world, std::string_view tag) {
    const GameObject* road = world.FindWithTag("sc");
    ASSERT_NE(road, nullptr);
    const engine::SplinePath& path = road->GetComponent<engine::SplinePathComponent>()->path;
    GameObject& ball = world.CreateObject(std::string(tag));
    ball.tag = tag;
    // The ball sits a little way in from the road's start, so a minion from the spawn point has to
    // walk into the box.
    ball.transform().SetPosition(path.Evaluate(path.Travel(0, 6)).position + glm::vec3(0, 1, 0));
    auto& box = ball.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {8, 6, 8};
}

// Minions of both sets are drawn a third larger than the rules' scale, while the capsule that the rules' volumes
// meet keeps its world size: 0.9 units round, 2.4 units end to end, its centre 0.395 above the minion's.
TEST(MinionTemplates, DrawnLargerWithTheRulesCapsule) {
    ContentWorld w;
    w.backend.Step();
    for (std::size_t slot = 0; slot < kColours.size(); ++slot) {
        // The same slot indexes both tables, which gives two templates to check per colour.
        for (const std::string& name :
             {std::string(kMinionColours[slot].minionTag), std::string(kColours[slot].stickManTemplate)}) {
            GameObject* minion = engine::Instantiate(engine::Resources::Load(name), {0, 1, 0}, glm::quat(1, 0, 0, 0));
            ASSERT_NE(minion, nullptr) << name;
            EXPECT_FLOAT_EQ(minion->transform().localScale().x, 2.0f) << name;
            EXPECT_TRUE(minion->GetComponent<engine::MeshRenderer>()->castShadow) << name << " stands on a shadow";
            const auto* capsule = minion->GetComponent<engine::CapsuleCollider>();
            ASSERT_NE(capsule, nullptr) << name;
            const auto shape = std::get<engine::Capsule>(capsule->WorldShape());
            EXPECT_NEAR(shape.radius, 0.9f, 1e-4f) << name;
            // The shape is a segment from a to b with a radius round it, so its full length is the
            // segment plus a radius at each end: 0.6 + 2 * 0.9 = 2.4.
            EXPECT_NEAR(glm::distance(shape.a, shape.b) + 2 * shape.radius, 2.4f, 1e-4f) << name;
            // The clone stands at y = 1, so a centre 0.395 above it lies at 1.395.
            EXPECT_NEAR((shape.a.y + shape.b.y) * 0.5f, 1.395f, 1e-4f) << name;
            engine::Destroy(*minion);
        }
    }
}

// The queen and every piece of scenery stand on a soft contact shadow.
TEST(Shadows, TheQueenAndTheSceneryCastThem) {
    ContentWorld w;
    w.backend.Step();
    int scenery = 0;
    for (const auto& object : w.world.objects()) {
        const engine::Transform* parent = object->transform().parent();
        const std::string owner = parent ? parent->gameObject().name : "";
        // rfind with position 0 matches only at the start of the name, so it is a prefix test. Of
        // a tree only the crown is checked, while each child of a rock or bush is.
        const bool standing = (object->name == "Body" && owner == "NewQueen") ||
                              (owner.rfind("Tree ", 0) == 0 && object->name == "Crown") ||
                              owner.rfind("Rock ", 0) == 0 || owner.rfind("Bush ", 0) == 0;
        if (!standing) continue;
        const auto* renderer = object->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << owner << "/" << object->name;
        EXPECT_TRUE(renderer->castShadow) << owner << "/" << object->name;
        if (object->name != "Body") ++scenery;
    }
    // Guards against an empty pass: if the names stopped matching, the loop would check nothing
    // and still succeed. The queen's body is left out of the count.
    EXPECT_GE(scenery, 3) << "level 1's scenery was found";
}

TEST(DeathEffects, AKilledMinionLeavesItsIncomeThatRisesFadesAndGoes) {
    for (std::size_t slot = 0; slot < kWaveColours; ++slot) {
        const MinionColour& colour = kMinionColours[slot];
        SCOPED_TRACE(std::string(colour.minionTag));
        ContentOptions options;
        // The money check below compares with the kill's reward alone, so it needs a level that
        // starts with none. Level 1 would begin with 125 of its own.
        options.level = 2;
        ContentWorld w(options);
        w.backend.Step();
        AddProjectileOnTheRoad(w.world, colour.ballTag);
        engine::Instantiate(engine::Resources::Load(colour.minionTag), kSpawnPoint, {1, 0, 0, 0});
        // Clones carry the template's name with "(Clone)" added, so the effect can be found by
        // name. The wait for it is bounded at 3 seconds of world time, so a minion that survives
        // fails the test instead of hanging it.
        const std::string effectName = std::string(colour.deathEffect) + "(Clone)";
        while (!w.world.FindByName(effectName) && w.world.clock().time < 3) w.backend.Step();
        GameObject* effect = w.world.FindByName(effectName);
        ASSERT_NE(effect, nullptr) << "the minion was killed";
        EXPECT_EQ(GameManager::instance->money, colour.killReward);
        // The effect destroys itself during the test, so its end is read from the Ref; the raw
        // pointer would dangle by then.
        const engine::Ref<GameObject> effectRef(*effect);
        EXPECT_NE(effect->GetComponent<DeadParticles>(), nullptr);

        engine::Transform* incomeChild = effect->transform().Find("Income");
        ASSERT_NE(incomeChild, nullptr);
        const engine::Ref<GameObject> income(incomeChild->gameObject());
        EXPECT_NE(income->GetComponent<IncomeUI>(), nullptr);
        const WorldLabel* label = income->GetComponent<WorldLabel>();
        ASSERT_NE(label, nullptr);

        // One more step lets the WorldLabel put its text on the canvas, in an object named after
        // its own with " Label" added.
        w.backend.Step();
        const auto shown = w.Named("Income Label");
        ASSERT_EQ(shown.size(), 1u) << "drawn on the label canvas";
        const engine::Ref<GameObject> drawn(*shown.front());
        EXPECT_TRUE(drawn->activeInHierarchy());
        EXPECT_EQ(drawn->transform().parent(), &w.world.FindByName(kLabelCanvas)->transform());
        const engine::Text* face = drawn->transform().Find("Text")->gameObject().GetComponent<engine::Text>();
        EXPECT_EQ(face->text, "+" + std::to_string(colour.killReward)) << "what the kill paid";
        const float startY = income->transform().position().y;
        const float startAlpha = face->color.a;

        w.backend.RunFor(0.5f);
        EXPECT_GT(income->transform().position().y, startY + 10) << "rising";
        // Half of the label's one-second life has passed, so its alpha should be near half of
        // where it began; 0.6 leaves room for the frames in between.
        EXPECT_LT(face->color.a, startAlpha * 0.6f) << "fading";
        w.backend.RunFor(0.6f);
        EXPECT_FALSE(income) << "gone after a second";
        EXPECT_FALSE(drawn) << "its text with it";
        EXPECT_TRUE(effectRef);
        // 0.5 + 0.6 + 0.45 = 1.55 seconds since the label was measured. The effect was still there
        // at 1.1, after its income had gone, so the two lifetimes are told apart.
        w.backend.RunFor(0.45f);
        EXPECT_FALSE(effectRef) << "gone after 1.5 seconds";
    }
}

TEST(DeathEffects, TheLevelOverSweepShowsTheTwentyFiveItPays) {
    ContentOptions options;
    options.level = 2;
    ContentWorld w(options);
    w.backend.Step();
    engine::Instantiate(engine::Resources::Load("GreenEnemy"), kSpawnPoint, {1, 0, 0, 0});
    w.backend.Step();
    LevelManager::instance->isOver = true;
    // Read after the flag is set but before the next step, so the difference is what the sweep
    // pays.
    const int before = GameManager::instance->money;
    // Two steps: the minion has to be swept away, and its income then has to reach the label
    // canvas.
    w.backend.Step();
    w.backend.Step();
    EXPECT_EQ(GameManager::instance->money, before + kLevelOverReward);
    const auto shown = w.Named("Income Label");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->transform().Find("Text")->gameObject().GetComponent<engine::Text>()->text, "+25")
        << "not the green kill's reward";
}

TEST(DeathEffects, AreaMarksGoAfterThreeSeconds) {
    ContentWorld w;
    std::vector<engine::Ref<GameObject>> marks;
    for (std::size_t slot = 0; slot < kWaveColours; ++slot) {
        GameObject* mark =
            engine::Instantiate(engine::Resources::Load(kMinionColours[slot].areaMark), {0, 0.2f, 0}, {1, 0, 0, 0});
        ASSERT_NE(mark, nullptr);
        EXPECT_NE(mark->GetComponent<engine::MeshRenderer>(), nullptr) << kMinionColours[slot].areaMark;
        marks.emplace_back(*mark);
    }
    // The checks at 2.9 and 3.1 seconds close in on the three-second life from both sides.
    w.backend.RunFor(2.9f);
    for (const auto& mark : marks) EXPECT_TRUE(mark);
    w.backend.RunFor(0.2f);
    for (const auto& mark : marks) EXPECT_FALSE(mark);
}

}  // namespace
}  // namespace content
