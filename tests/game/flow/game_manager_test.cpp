/*
 * Checks how GameManager gets its level and money at load, changes them in play and keeps them
 * across scene loads. Stored values pass through DataManager into GameManager when the scene
 * loads, and AddMoney() and LevelUp() send new ones back the same way. Tests therefore set the
 * store, the platform and the presets before Load(), and compare both managers and the store
 * afterwards. RestartScene() and OpenScene() only request a scene, which the next Step() brings
 * in.
 */
#include "game/flow/game_manager.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/core/tween.hpp"
#include "tests/game/flow/flow_fixture.hpp"

using namespace engine;

namespace {

class GameManagerTest : public FlowTest {
protected:
    GameManagerTest() { withLevel = false; }
};

TEST_F(GameManagerTest, FirstStartPlaysLevelOneWithNoMoney) {
    Load();
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->level, 1);
    EXPECT_EQ(GameManager::instance->money, 0);
}

// banked is the money in the store before the load, carried what GameManager then holds for the
// level.
struct MoneyCase {
    int banked;
    int carried;
};

class CarriedMoneyTest : public GameManagerTest, public testing::WithParamInterface<MoneyCase> {};

TEST_P(CarriedMoneyTest, TakesHalfTheBankedMoneyTruncated) {
    store->SetInt("money", GetParam().banked);
    Load();
    EXPECT_EQ(GameManager::instance->money, GetParam().carried);
}

// Halving drops the fraction towards zero: 7 gives 3, 1 gives 0, and -7 gives -3, where rounding
// down would give -4.
INSTANTIATE_TEST_SUITE_P(Values, CarriedMoneyTest,
                         testing::Values(MoneyCase{7, 3}, MoneyCase{600, 300}, MoneyCase{1, 0}, MoneyCase{-7, -3}));

// A preset of -1 means that the scene sets no level, so even a desktop plays the stored one.
struct PresetCase {
    PlatformKind platform;
    int preset;
    int played;
};

class PresetLevelTest : public GameManagerTest, public testing::WithParamInterface<PresetCase> {};

// With level 4 stored and 2 preset, the two phones play 4, while desktop and web play 2.
TEST_P(PresetLevelTest, APhoneAlwaysPlaysTheStoredLevel) {
    // Must precede Load(), which is when the level is chosen. The fixture's constructor sets
    // Desktop again for the next test.
    SetPlatformOverride(GetParam().platform);
    store->SetInt("level", 4);
    presetLevel = GetParam().preset;
    Load();
    EXPECT_EQ(GameManager::instance->level, GetParam().played);
}

INSTANTIATE_TEST_SUITE_P(Platforms, PresetLevelTest,
                         testing::Values(PresetCase{PlatformKind::Android, 2, 4},
                                         PresetCase{PlatformKind::IPhone, 2, 4},
                                         PresetCase{PlatformKind::Desktop, 2, 2}, PresetCase{PlatformKind::Web, 2, 2},
                                         PresetCase{PlatformKind::Desktop, -1, 4}));

// Nothing was banked before, so a stored 600 shows that the whole new sum of 300 + 300 is banked
// and not just the 300 added.
TEST_F(GameManagerTest, AddMoneyBanksTheNewInLevelMoneyAtOnce) {
    Load();
    GameManager& game = *GameManager::instance;
    game.money = 300;
    game.AddMoney(game.money);
    EXPECT_EQ(game.money, 600);
    EXPECT_EQ(DataManager::instance->money, 600);
    EXPECT_EQ(store->SavedInt("money", 0), 600);
}

TEST_F(GameManagerTest, LevelUpStoresTheRaisedLevelAtOnce) {
    store->SetInt("level", 3);
    Load();
    GameManager::instance->LevelUp();
    EXPECT_EQ(GameManager::instance->level, 4);
    EXPECT_EQ(DataManager::instance->level, 4);
    EXPECT_EQ(store->SavedInt("level", 0), 4);
}

// The new money is half of the banked 500; the 40 held in the level is dropped.
TEST_F(GameManagerTest, RestartReloadsTheSceneAndTakesHalfTheBankedMoney) {
    store->SetInt("money", 500);
    Load();
    GameManager& game = *GameManager::instance;
    game.money = 40;
    float value = 0;
    // Ten seconds long, so it is still under way after one frame, and a completed tween, which
    // would read 1, can be told from a killed one.
    Tweens::Float(&value, 0, 1, 10, [&value](float v) { value = v; });
    backend.Step();
    const float reached = value;

    // Money and tweens change inside the call itself, before any frame runs; only the rebuilt
    // scene has to wait for Step().
    game.RestartScene();
    EXPECT_EQ(game.money, 250);
    EXPECT_EQ(world.tweens().running(), 0u);
    EXPECT_EQ(value, reached) << "killed where it was, not completed";

    GameObject* before = world.FindByName("GameManager");
    backend.Step();
    EXPECT_EQ(world.activeSceneIndex(), 0);
    int copies = 0;
    for (const auto& object : world.objects()) copies += object->name == "GameManager";
    EXPECT_EQ(copies, 2) << "the scene was built again beside the survivor";
    EXPECT_EQ(GameManager::instance.get(), &game);
    EXPECT_EQ(world.FindByName("GameManager"), before) << "the live manager's object survives, first in order";
}

TEST_F(GameManagerTest, ACopyInAReloadedSceneLeavesTheLiveValuesAlone) {
    Load();
    GameManager& game = *GameManager::instance;
    // These values differ from the store's and from the new copy's presets, so anything the copy
    // overwrote would show.
    game.level = 7;
    game.money = 123;
    game.stickMan = true;
    game.killAll = true;
    // The reloaded scene's copy is set up differently; it must change nothing.
    presetLevel = 2;
    stickMan = false;
    world.ReloadScene();
    backend.Step();
    EXPECT_EQ(GameManager::instance.get(), &game);
    EXPECT_EQ(game.level, 7);
    EXPECT_EQ(game.money, 123);
    EXPECT_TRUE(game.stickMan);
    EXPECT_TRUE(game.killAll);
    int managers = 0;
    for (const auto& object : world.objects()) managers += object->GetComponent<GameManager>() != nullptr;
    EXPECT_EQ(managers, 1);
}

// Wraps the call so that both overloads of OpenScene() go through the same checks. The fixture
// adds "other" second, which makes it index 1.
struct OpenCase {
    std::function<void(GameManager&)> open;
};

class OpenSceneTest : public GameManagerTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenSceneTest, LoadsTheOtherSceneAtTheEndOfTheFrame) {
    Load();
    GetParam().open(*GameManager::instance);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    backend.Step();
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_NE(world.FindByName("OtherScene"), nullptr);
    EXPECT_TRUE(GameManager::instance) << "the manager survives every load";
}

INSTANTIATE_TEST_SUITE_P(ByIndexAndName, OpenSceneTest,
                         testing::Values(OpenCase{[](GameManager& g) { g.OpenScene(1); }},
                                         OpenCase{[](GameManager& g) { g.OpenScene("other"); }}));

TEST_F(GameManagerTest, WithoutADataManagerItSaysSoAndKeepsTheSceneValues) {
    // The fixture has already added two scenes, so this one gets index 2.
    world.AddScene("bare", [](World& w) { w.CreateObject("GameManager").AddComponent<GameManager>().level = 3; });
    Log::StartCapture();
    // No Step() follows: the instance is set and the message logged by the time the load returns.
    world.LoadSceneNow(2);
    const auto lines = Log::StopCapture();
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->level, 3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no DataManager"), std::string::npos) << lines[0];
    // Both calls must cope with having nowhere to bank: the money in play still goes from 0 to 10,
    // and nothing is saved.
    GameManager::instance->AddMoney(10);
    GameManager::instance->LevelUp();
    EXPECT_EQ(GameManager::instance->money, 10);
    EXPECT_EQ(store->SaveCount(), 0);
}

}  // namespace
