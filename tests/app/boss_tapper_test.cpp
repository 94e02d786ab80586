#include "app/boss_tapper.hpp"

#include <gtest/gtest.h>

#include "content/content.hpp"
#include "game/flow/level_manager.hpp"
#include "game/turrets/camera_manager.hpp"
#include "game/turrets/gun_controller.hpp"
#include "game/waves/boss.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/device/recording_vibration.hpp"
#include "tests/support/world_memory_store.hpp"

namespace app {
namespace {

class TapperWorld : public testing::Test {
protected:
    TapperWorld() {
        engine::Device::SetVibration(std::make_unique<engine::RecordingVibration>());
        content::ContentOptions options;
        options.level = 3;
        loaded = content::RegisterContent(world, options);
        world.LoadSceneNow(0);
        backend.Step();
    }
    ~TapperWorld() override { engine::Device::SetVibration(nullptr); }

    // The boss and its gun, as the boss release leaves them.
    Boss& ReleaseBoss() {
        engine::GameObject& boss = *engine::Instantiate(engine::Resources::Load("Boss"), {0, -50, 0}, {1, 0, 0, 0});
        engine::GameObject& gun =
            *engine::Instantiate(engine::Resources::Load("Gun"), CameraManager::instance->gunPoint->transform());
        gun.GetComponent<GunController>()->Construct(&boss);
        return *boss.GetComponent<Boss>();
    }
    // Frames for some seconds, the tapper acting after each; how many frames it said the boss kept it busy.
    int Play(double seconds) { return Play(seconds, tapper); }
    int Play(double seconds, BossTapper& by) {
        int busy = 0;
        const double end = world.clock().time + seconds;
        while (world.clock().time < end - 1e-9) {
            backend.Step();
            busy += by.Act(world.clock().time, 3);
        }
        return busy;
    }

    engine::World world;
    WorldMemoryStore store{world};
    engine::HeadlessBackend backend{world};
    content::Content loaded;
    TimelineActor actor{world, backend, loaded, "test"};
    BossTapper tapper{actor};
};

TEST_F(TapperWorld, WaitsForTheBossThenShootsAtAHumanPace) {
    EXPECT_EQ(0, Play(1)) << "no boss, no taps";
    Boss& boss = ReleaseBoss();
    Play(3);
    // Taps during the gun's one-second rise miss; the two seconds after hit seven times each.
    EXPECT_GE(boss.health, 25 - 15);
    EXPECT_LE(boss.health, 25 - 13);
}

// A slower or quicker thumb: in the two seconds after the gun's rise the boss loses as many points as the rate says.
class TapperRate : public TapperWorld, public testing::WithParamInterface<double> {};

TEST_P(TapperRate, SetsThePaceOfTheShots) {
    const double rate = GetParam();
    BossTapper paced(actor, rate);
    Boss& boss = ReleaseBoss();
    Play(3, paced);
    const int twoSeconds = static_cast<int>(2 * rate);
    EXPECT_GE(25 - boss.health, twoSeconds - 1);
    EXPECT_LE(25 - boss.health, twoSeconds + 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, TapperRate, testing::Values(2.0, 4.0, 10.0));

TEST_F(TapperWorld, StopsOnceTheLevelIsOver) {
    Boss& boss = ReleaseBoss();
    Play(1.5);
    LevelManager::instance->isOver = true;
    const int health = boss.health;
    EXPECT_EQ(0, Play(1));
    EXPECT_EQ(health, boss.health);
}

// A tapper that sees only every other frame, as at x2, keeps the pace of one that sees them all when it may tap a
// frame early; without that its taps wait for the shown frame after they fall due.
TEST_F(TapperWorld, SeeingEveryOtherFrameItKeepsItsPaceWhenItMayTapAFrameEarly) {
    Boss& boss = ReleaseBoss();
    Play(1.5);  // the gun has risen
    auto taps = [&](BossTapper& t, int every) {
        boss.health = 1000;
        t.StartLevel();
        for (int frame = 1; frame <= 120; ++frame) {
            backend.Step();
            if (frame % every == 0) t.Act(world.clock().time, 3);
        }
        return 1000 - boss.health;
    };
    BossTapper early{actor, BossTapper::kTapsPerSecond, backend.frameTime()};
    BossTapper late{actor};
    const int seeingAll = taps(tapper, 1);
    const int seeingHalfEarly = taps(early, 2);
    const int seeingHalfLate = taps(late, 2);
    EXPECT_GE(seeingHalfEarly, seeingAll);
    EXPECT_LE(seeingHalfEarly, 2 * 7 + 1) << "no more than seven a second";
    EXPECT_LT(seeingHalfLate, seeingAll);
}

}  // namespace
}  // namespace app
