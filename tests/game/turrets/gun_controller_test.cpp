/*
 * Drives a mounted gun frame by frame in a headless world and checks its aim, its shots and what
 * it does with taps. Each test places a boss, mounts a gun on it and, unless the rise itself is
 * under test, runs 1.02 s so that the one-second rise is over and the target is taken. A key press
 * or tap is then queued on the backend and takes effect in the next step. Results are read from
 * the boss's health, the named effect clones, the vibration count and the rotation of the gun and
 * its pivot.
 */
#include "game/turrets/gun_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/waves/boss.hpp"
#include "platform/core/math.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/game/turrets/gun_world.hpp"

using namespace engine;

namespace {

// Local heading of the gun in its mount, in degrees from -180 to 180.
float Heading(const GunController& gun) {
    // Moves the upper half of the circle below zero, so a left turn reads as negative: 309 becomes
    // -51.
    const float y = gun.transform().localEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

// How far the pivot is turned from rest, in degrees.
float Tilt(const Transform& pivot) {
    // The w of a unit quaternion is the cosine of half the angle. The absolute value makes q and
    // -q, the same rotation, give the same tilt, and the cap keeps rounding above 1 from turning
    // acos into NaN.
    const float w = std::min(1.0f, std::abs(pivot.localRotation().w));
    return glm::degrees(2 * std::acos(w));
}

// The boss stands well to the right, so any turning during the rise would show as a heading other
// than zero. The two runs add up to 1.02 s, just past the end of the rise, and one more frame is
// enough for the turn.
TEST(GunController, RisesForASecondBeforeItTakesItsTarget) {
    GunWorld w;
    Boss& boss = w.BossAt(glm::vec3(0, -2, 5) + glm::vec3(0.9f, 0, 0.4f) * 30.0f);
    GunController& gun = w.Mounted(&boss.gameObject());
    EXPECT_EQ(glm::vec3(0, -5, 0), gun.transform().localPosition());
    w.backend.RunFor(0.5f);
    EXPECT_LT(gun.transform().localPosition().y, 0);
    EXPECT_GT(gun.transform().localPosition().y, -5);
    EXPECT_NEAR(0, Heading(gun), 1e-4f) << "no turning during the rise";
    w.backend.RunFor(0.52f);
    EXPECT_NEAR(0, gun.transform().localPosition().y, 1e-5f);
    w.backend.Step();
    EXPECT_GT(Heading(gun), 10) << "turns toward the boss once it has it";
}

// The limits act on the sideways part of the unit direction, 0.15 to the right and -0.5 to the
// left, not on the angle. For (0.9, 0, 0.4) the length is sqrt(0.97), so x is about 0.91 and is
// cut to 0.15 while z stays about 0.41, which gives about 20 degrees.
TEST(GunController, TurnsOnlyAboutItsMountAndNoFurtherThanItsLimits) {
    const struct {
        glm::vec3 direction;
        float heading;
    } cases[] = {
        {{0, 0, 1}, 0},
        {{0.9f, 0, 0.4f}, glm::degrees(std::atan2(0.15f, 0.4f / std::sqrt(0.97f)))},   // about 20
        {{-0.9f, 0, 0.4f}, glm::degrees(std::atan2(-0.5f, 0.4f / std::sqrt(0.97f)))},  // about -51
        {{0.1f, 0.5f, 1}, glm::degrees(std::atan2(0.1f, 1.0f))},                       // height does not count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction.x) + ", " + std::to_string(c.direction.z));
        GunWorld w;
        Boss& boss = w.BossAt({0, 0, 0});
        GunController& gun = w.Mounted(&boss.gameObject());
        w.backend.RunFor(1.02f);
        // Placed relative to the gun after the rise, so the direction is exactly the one in the
        // table. A single frame then has to reach the full heading.
        boss.transform().SetPosition(gun.transform().position() + c.direction * 30.0f);
        w.backend.Step();
        EXPECT_NEAR(c.heading, Heading(gun), 0.05f);
        EXPECT_NEAR(0, gun.transform().localEulerAngles().x, 1e-3f);
        EXPECT_NEAR(0, gun.transform().localEulerAngles().z, 1e-3f);
    }
}

// One shot takes one health point. The damage effect appears at the boss's position and the sparks
// 12 units above it, while the flash is a child of the gun at its fire point.
TEST(GunController, AShotHurtsTheBossLeavesBothHitEffectsAndVibrates) {
    GunWorld w;
    const glm::vec3 at{0, 0, 40};
    Boss& boss = w.BossAt(at);
    GunController& gun = w.Mounted(&boss.gameObject());
    w.backend.RunFor(1.02f);
    ASSERT_EQ(25, boss.health);

    w.backend.PressKey(Key::A);
    w.backend.Step();
    EXPECT_EQ(24, boss.health);
    GameObject* damage = w.world.FindByName("BossDamage(Clone)");
    GameObject* sparks = w.world.FindByName("GunHit2(Clone)");
    ASSERT_NE(nullptr, damage);
    ASSERT_NE(nullptr, sparks);
    EXPECT_EQ(at, damage->transform().position());
    EXPECT_EQ(at + glm::vec3(0, 12, 0), sparks->transform().position());
    EXPECT_EQ(1, w.HeavyTaps());
    GameObject* flash = w.world.FindByName("GunHit(Clone)");
    ASSERT_NE(nullptr, flash);
    EXPECT_EQ(&gun.transform(), flash->transform().parent());
    EXPECT_NEAR(0, glm::distance(gun.firePoint->transform().position(), flash->transform().position()), 1e-4f);
    EXPECT_TRUE(flash->GetComponent<ParticleEffect>()->isPlaying());
}

// Without the 1.02 s run the gun is still rising and has no target yet; in the other case it had
// one that was destroyed.
TEST(GunController, WithoutALiveTargetAShotIsOnlyTheFlashAndTheKick) {
    for (bool rising : {true, false}) {
        SCOPED_TRACE(rising ? "during the rise" : "after the boss is gone");
        GunWorld w;
        Boss& boss = w.BossAt({0, 0, 40});
        GunController& gun = w.Mounted(&boss.gameObject());
        if (!rising) {
            w.backend.RunFor(1.02f);
            Destroy(boss.gameObject());
        }
        w.backend.Step();
        w.backend.PressKey(Key::A);
        w.backend.Step();
        EXPECT_EQ(1, w.Count("GunHit(Clone)"));
        // The kick is measured one frame after the shot, once it has had time to turn the pivot.
        w.backend.Step();
        EXPECT_GT(Tilt(GunWorld::Pivot(gun)), 1);
        EXPECT_EQ(0, w.Count("BossDamage(Clone)"));
        EXPECT_EQ(0, w.Count("GunHit2(Clone)"));
        EXPECT_EQ(0, w.HeavyTaps());
        // Read only during the rise, because in the other case the boss has been destroyed.
        if (rising) {
            EXPECT_EQ(25, boss.health);
        }
    }
}

// The second shot comes while the first kick is still under way. If kicks added up, the widest
// tilt would pass 30 degrees; the 0.01 s frames sample the motion finely enough to catch the peak.
TEST(GunController, AShotEndsThePreviousKickSoKicksNeverAddUp) {
    GunWorld w(0.01f);
    Boss& boss = w.BossAt({0, 0, 40});
    GunController& gun = w.Mounted(&boss.gameObject());
    w.backend.RunFor(1.02f);
    const Transform& pivot = GunWorld::Pivot(gun);
    float widest = 0;
    w.backend.PressKey(Key::A);
    w.backend.Step();
    w.backend.RunFor(0.03f);
    w.backend.PressKey(Key::A);
    // The first pass fires the second shot, and the other 14 cover 0.14 s, longer than the 0.1 s a
    // kick needs to settle.
    for (int frame = 0; frame < 15; ++frame) {
        w.backend.Step();
        widest = std::max(widest, Tilt(pivot));
    }
    EXPECT_NEAR(30, widest, 1.0f);
    EXPECT_LT(Tilt(pivot), 0.01f) << "at rest 0.1 s after the last shot";
    EXPECT_EQ(23, boss.health);
}

// What stands on the screen over the boss.
enum class Over { Nothing, Button, Picture };

// A 300 x 300 element at the middle of the screen, on a canvas of its own.
void InterfaceOverTheMiddle(World& world, Over over) {
    if (over == Over::Nothing) return;
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& element = world.CreateObject("Element", &canvas.transform());
    element.AddComponent<RectTransform>().SetSizeDelta({300, 300});
    auto& image = element.AddComponent<Image>();
    if (over == Over::Button)
        element.AddComponent<Button>();
    else
        image.raycastTarget = false;  // a hand or a label's plate, drawn over the world but taking no taps
}

// A tap fires only if the boss is the first thing under it, and only a tap that fires moves the
// marker, to the tap's screen position.
TEST(GunController, ATapOnTheBossFiresAndMovesTheMarker) {
    const struct {
        const char* what;
        bool onBoss;
        bool wallInFront;
        Over over;
        bool fires;
    } cases[] = {
        {"on the boss", true, false, Over::Nothing, true},
        {"beside the boss", false, false, Over::Nothing, false},
        {"on something in front of the boss", true, true, Over::Nothing, false},
        {"on a control over the boss", true, false, Over::Button, false},
        {"on a picture that takes no taps over the boss", true, false, Over::Picture, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GunWorld w;
        const glm::vec3 at{0, 0, 40};
        Boss& boss = w.BossAt(at);
        GameObject& marker = w.world.CreateObject("hitArea");
        // The camera looks from the origin along +z, so a box at z = 20 meets the tap's ray before
        // the boss at z = 40.
        if (c.wallInFront) w.world.CreateObject("Wall").AddComponent<BoxCollider>().center = {0, 0, 20};
        InterfaceOverTheMiddle(w.world, c.over);
        w.Mounted(&boss.gameObject());
        w.backend.RunFor(1.02f);
        // The boss is straight ahead of the camera, so its screen point falls in the middle, under
        // the element when there is one.
        const glm::vec2 tap = c.onBoss ? w.ScreenPoint(at) : glm::vec2(100, 1800);
        w.backend.Tap(tap);
        w.backend.Step();
        EXPECT_EQ(c.fires ? 24 : 25, boss.health);
        EXPECT_EQ(c.fires ? glm::vec3(tap, 0) : glm::vec3(0), marker.transform().position());
    }
}

// The key shot at the end also shows that the gun still had its target, so the tap before it was
// ignored because the level was over.
TEST(GunController, OnceTheLevelIsOverTapsAreIgnoredButTheKeyStillFires) {
    GunWorld w;
    const glm::vec3 at{0, 0, 40};
    Boss& boss = w.BossAt(at);
    w.Mounted(&boss.gameObject());
    w.backend.RunFor(1.02f);
    w.level.isOver = true;
    w.backend.Tap(w.ScreenPoint(at));
    w.backend.Step();
    EXPECT_EQ(25, boss.health);
    w.backend.PressKey(Key::A);
    w.backend.Step();
    EXPECT_EQ(24, boss.health);
}

}  // namespace
