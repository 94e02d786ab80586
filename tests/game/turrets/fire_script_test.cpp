// The projectile: homing at a constant speed, its four-second life, and its end when the target is gone.
#include "game/turrets/fire_script.hpp"

#include <gtest/gtest.h>

#include "tests/game/turrets/turret_world.hpp"

using namespace engine;

namespace {

FireScript& Projectile(TurretWorld& w, std::string_view tag, GameObject* target) {
    GameObject& shot = w.world.CreateObject("Shot");
    shot.tag = tag;
    FireScript& script = shot.AddComponent<FireScript>();
    script.target = target;
    return script;
}

TEST(FireScript, HomesAtItsSpeedAndThenFollowsItsTarget) {
    TurretWorld w;
    GameObject& target = w.world.CreateObject("Target");
    target.transform().SetPosition({0, 0, 30});
    FireScript& shot = Projectile(w, "Ball", &target);
    w.Step();  // starts, and flies from its first frame
    w.Step(Frames(0.5f) - 2);
    EXPECT_LT(shot.transform().position().z, 30);
    w.Step();
    EXPECT_EQ(shot.transform().position(), glm::vec3(0, 0, 30)) << "lands on the target, never past it";
    target.transform().SetPosition({0, 0, 30.5f});
    w.Step();
    EXPECT_EQ(shot.transform().position(), glm::vec3(0, 0, 30.5f));
}

TEST(FireScript, OnlyBallAndBall3FlyBeforeTheyAreReleased) {
    struct Case {
        std::string_view tag;
        bool released;
        bool flies;
    };
    const Case cases[] = {
        {"Ball", false, true}, {"Ball3", false, true},  {"Ball2", false, false},
        {"Ball2", true, true}, {"Ball4", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.released ? " released" : ""));
        TurretWorld w;
        GameObject& target = w.world.CreateObject("Target");
        target.transform().SetPosition({0, 0, 30});
        FireScript& shot = Projectile(w, c.tag, &target);
        const Ref<GameObject> object(shot.gameObject());
        shot.isReady = c.released;
        w.Step(3);
        EXPECT_EQ(shot.transform().position().z > 0, c.flies);

        // Its target gone, a projectile that may fly ends on its next frame; one held back stays.
        Destroy(target);
        w.Step(2);
        EXPECT_EQ(!object, c.flies);
    }
}

TEST(FireScript, EndsFourSecondsAfterItStarted) {
    TurretWorld w;
    FireScript& shot = Projectile(w, "Ball2", nullptr);  // never released: only its lifetime ends it
    Ref<GameObject> object = shot.gameObject();
    w.Step();
    w.Step(Frames(4) - 1);
    EXPECT_TRUE(object);
    w.Step();
    EXPECT_FALSE(object);
}

}  // namespace
