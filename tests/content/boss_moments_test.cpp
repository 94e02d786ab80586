// The moments of a boss level as the player sees them: the gun in the picture and its kick, the flash that goes
// with the level, the boss's death and its blow at the queen, and the puff of a tap that misses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/boss_templates.hpp"
#include "content/layouts/stage.hpp"
#include "content_world.hpp"
#include "game/flow/level_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "game/turrets/camera_manager.hpp"
#include "game/turrets/gun_controller.hpp"
#include "game/waves/boss.hpp"
#include "platform/core/input.hpp"
#include "platform/core/math.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/ui/ui_system.hpp"

namespace content {
namespace {

using engine::GameObject;

constexpr float kRiseTime = 1;  // seconds the gun takes to come up

// A boss level's world with the boss on the path and its gun risen, as the boss release leaves them.
struct BossLevel {
    explicit BossLevel(glm::ivec2 screen = {1080, 1920}) {
        w.world.SetScreenSize(screen);
        w.backend.Step();
        boss = engine::Instantiate(engine::Resources::Load("Boss"), kSpawnPoint, {1, 0, 0, 0});
        GameObject& clone =
            *engine::Instantiate(engine::Resources::Load("Gun"), CameraManager::instance->gunPoint->transform());
        gun = clone;
        clone.GetComponent<GunController>()->Construct(boss.get());
        w.backend.RunFor(kRiseTime + 0.1f);
    }

    glm::vec2 OnScreen(glm::vec3 world) const { return glm::vec2(engine::Camera::main()->WorldToScreenPoint(world)); }
    glm::vec3 BossMiddle() const {
        return boss->transform().TransformPoint(boss->GetComponent<engine::Collider>()->center);
    }
    std::vector<GameObject*> Named(const std::string& name) const { return w.Named(name); }

    ContentWorld w{[] {
        ContentOptions options;
        options.level = 3;
        return options;
    }()};
    engine::Ref<GameObject> boss;
    engine::Ref<GameObject> gun;
};

// Degrees between an object's up and the world's.
float Tilt(const engine::Transform& t) {
    return glm::degrees(std::acos(std::clamp(glm::dot(t.rotation() * engine::kUp, engine::kUp), -1.0f, 1.0f)));
}

TEST(BossMoments, TheGunIsInThePictureOnAPhoneAndATablet) {
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(2048, 2732)}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        BossLevel level(screen);
        const GameObject& pivot = level.gun->transform().GetChild(0).gameObject();
        const GunController& controller = *level.gun->GetComponent<GunController>();
        // Its muzzle and the back of its body, where the rear sight stands.
        const glm::vec3 back = pivot.transform().TransformPoint({0, 0.5f, -1.2f});
        for (const glm::vec3 point : {controller.firePoint->transform().position(), back}) {
            const glm::vec2 at = level.OnScreen(point);
            EXPECT_GT(at.x, 0);
            EXPECT_LT(at.x, static_cast<float>(screen.x));
            EXPECT_GT(at.y, 0);
            EXPECT_LT(at.y, static_cast<float>(screen.y));
        }
    }
}

// The modelled gun rests turned in and raised in its mount; a shot kicks it, and it comes back to that rest.
TEST(BossMoments, TheGunKicksAtAShotAndComesBackToItsRest) {
    BossLevel level;
    const engine::Transform& pivot = level.gun->transform().GetChild(0);
    const glm::quat rest = pivot.localRotation();
    EXPECT_GT(std::abs(glm::dot(rest, glm::quat(1, 0, 0, 0))), 0.9f) << "a rest near straight ahead";
    level.w.backend.PressKey(engine::Key::A);
    level.w.backend.RunFor(0.05f);
    EXPECT_LT(std::abs(glm::dot(pivot.localRotation(), rest)), 0.99f) << "kicked";
    level.w.backend.RunFor(0.2f);
    EXPECT_GT(std::abs(glm::dot(pivot.localRotation(), rest)), 0.99999f) << "back at rest";
}

// The last shot's flash shrinks away though the win stops every tween at once.
TEST(BossMoments, TheMuzzleFlashEndsWithTheLevel) {
    BossLevel level;
    level.boss->GetComponent<Boss>()->health = 1;
    level.w.backend.PressKey(engine::Key::A);
    level.w.backend.Step();
    const std::vector<GameObject*> hexagons = level.Named("Hexagon");
    ASSERT_EQ(hexagons.size(), 1u);
    const engine::Ref<GameObject> hexagon(*hexagons[0]);
    EXPECT_GT(hexagon->transform().localScale().x, 1) << "the flash at the shot";
    level.w.backend.RunFor(0.3f);
    ASSERT_TRUE(LevelManager::instance->isOver) << "the shot won the level";
    ASSERT_TRUE(hexagon) << "its object is still there";
    EXPECT_EQ(hexagon->transform().localScale(), glm::vec3(0));
}

// The boss's death starts as big as the boss: its chunks fill the height it stood.
TEST(BossMoments, TheBossBurstsAsBigAsItIs) {
    BossLevel level;
    const auto* body = level.boss->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    const float height = body->mesh->bounds.Size().y * level.boss->transform().localScale().y;
    const glm::vec3 at = level.boss->transform().position();
    level.boss->GetComponent<Boss>()->health = 0;
    level.w.backend.Step();
    const std::vector<GameObject*> deaths = level.Named("BossDead(Clone)");
    ASSERT_EQ(deaths.size(), 1u);
    const auto& particles = deaths[0]->GetComponent<engine::ParticleEffect>()->particles();
    ASSERT_FALSE(particles.empty());
    float reach = 0;
    for (const engine::Particle& p : particles) reach = std::max(reach, glm::distance(p.position, at));
    EXPECT_GT(reach, 0.5f * height) << "the boss stood " << height << " high";
}

// The boss that reaches the queen strikes her: a burst of its hue breaks out round her body, not at her far side
// where it struck, her hurt is heard, and she reels away from the blow, then settles leaning a little.
TEST(BossMoments, TheBossAtTheQueenStrikesAVisibleBlow) {
    BossLevel level;
    Boss& boss = *level.boss->GetComponent<Boss>();
    boss.onWay = false;
    boss.isOver = true;
    const glm::vec3 from = kQueenPlace + glm::vec3(0, 1, 6);
    level.boss->transform().SetPosition(from);
    const engine::Transform& queen = level.w.world.FindByName("NewQueen")->transform();
    while (level.boss && level.w.world.clock().time < 10) level.w.backend.Step();
    ASSERT_TRUE(LevelManager::instance->isFail) << "the boss reached her";

    level.w.backend.Step();
    const Sound* hurt = nullptr;
    for (const Sound& sound : SoundManager::instance->sounds) hurt = sound.name == "queen-hurt" ? &sound : hurt;
    ASSERT_NE(hurt, nullptr);
    EXPECT_TRUE(hurt->source->isPlaying()) << "her hurt is heard";
    const std::vector<GameObject*> blows = level.Named("QueenDead(Clone)");
    ASSERT_EQ(blows.size(), 1u);
    const auto& particles = blows[0]->GetComponent<engine::ParticleEffect>()->particles();
    ASSERT_FALSE(particles.empty());
    glm::vec3 middle(0);
    for (const engine::Particle& p : particles) middle += p.position / static_cast<float>(particles.size());
    EXPECT_LT(glm::distance(glm::vec2(middle.x, middle.z), glm::vec2(queen.position().x, queen.position().z)), 1.5f)
        << "round her, not where the boss struck";
    EXPECT_GT(middle.y, queen.position().y + 1) << "up her body";

    float farthest = 0;
    glm::vec3 leanedTop(0);
    for (int frame = 0; frame < 20; ++frame) {
        level.w.backend.Step();
        if (Tilt(queen) > farthest) {
            farthest = Tilt(queen);
            leanedTop = queen.rotation() * engine::kUp;
        }
    }
    EXPECT_GT(farthest, 12) << "she reels";
    const glm::vec3 blow = glm::normalize(glm::vec3(kQueenPlace.x - from.x, 0, kQueenPlace.z - from.z));
    EXPECT_GT(glm::dot(leanedTop, blow), 0) << "away from the blow";
    level.w.backend.RunFor(2.5f);
    const float settled = Tilt(queen);
    EXPECT_GT(settled, 2) << "she keeps leaning, hurt";
    EXPECT_LT(settled, farthest / 2);
    level.w.backend.RunFor(0.5f);
    EXPECT_NEAR(Tilt(queen), settled, 1e-3f) << "and stands still";
}

// Where a tap that misses the boss shows its puff: on the ground under a tap on nothing, nowhere for a hit, a tap on
// a build spot or the interface, or any tap once the level is over.
TEST(BossMoments, AMissedTapPuffsWhereItMeetsTheGround) {
    struct Case {
        const char* what;
        std::function<glm::vec2(BossLevel&)> tap;  ///< screen point; may change the level first
        bool puff;
    };
    const auto ground = [](BossLevel& level) { return level.OnScreen(kQueenPlace + glm::vec3(-12, 0, 14)); };
    const Case cases[] = {
        {"on bare ground", ground, true},
        {"on the boss", [](BossLevel& level) { return level.OnScreen(level.BossMiddle()); }, false},
        {"on a build spot",
         [](BossLevel& level) {
             const GameObject& spot = *engine::FindWithTag("tp");
             return level.OnScreen(spot.transform().TransformPoint(spot.GetComponent<engine::Collider>()->center));
         },
         false},
        {"on the interface",
         [](BossLevel& level) {
             engine::UiSystem& ui = level.w.world.Get<engine::UiSystem>();
             for (float y = 1900; y > 0; y -= 20)
                 for (float x = 20; x < 1080; x += 20)
                     if (ui.IsPointerOverUi({x, y})) return glm::vec2(x, y);
             ADD_FAILURE() << "no control on the screen";
             return glm::vec2(0);
         },
         false},
        {"once the level is over",
         [ground](BossLevel& level) {
             LevelManager::instance->isOver = true;
             return ground(level);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BossLevel level;
        const glm::vec2 tap = c.tap(level);
        const int healthBefore = level.boss->GetComponent<Boss>()->health;
        level.w.backend.Tap(tap);
        level.w.backend.Step();
        const std::vector<GameObject*> puffs = level.Named("GunMiss(Clone)");
        ASSERT_EQ(puffs.size(), c.puff ? 1u : 0u);
        if (!c.puff) continue;
        EXPECT_EQ(level.boss->GetComponent<Boss>()->health, healthBefore) << "a miss costs the boss nothing";
        const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(tap);
        const glm::vec3 meets = ray.GetPoint(-ray.origin.y / ray.direction.y);
        EXPECT_LT(glm::distance(puffs[0]->transform().position(), meets), 0.01f);
        EXPECT_NEAR(puffs[0]->transform().position().y, 0, 1e-3f) << "on the ground";
    }
}

}  // namespace
}  // namespace content
