/*
 * Holds the level number and in-level money and passes their changes on to DataManager. Awake
 * claims the single instance and copies the stored values in, so DataManager has to be created
 * first. The money taken in is half of what is banked, both there and on a restart.
 */
#include "game/flow/game_manager.hpp"

#include "game/flow/data_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/core/tween.hpp"
#include "platform/core/world.hpp"
#include "platform/device/platform_kind.hpp"

using namespace engine;

Ref<GameManager> GameManager::instance;

void GameManager::Awake() {
    if (!ClaimInstance(instance, *this, InstanceLife::Persistent)) return;
    GetDependencies();
}

void GameManager::AddMoney(int amount) {
    money = SaturatingAdd(money, amount);
    if (DataManager::instance) DataManager::instance->SetMoney(money);
}

void GameManager::LevelUp() {
    // The game counts to kMaxLevel and no further: a stored level above it would read as damaged.
    level = level < DataManager::kMaxLevel ? level + 1 : DataManager::kMaxLevel;
    // On a win this has to run before AddMoney: SetLevel decides whether the money that follows is
    // stored at all.
    if (DataManager::instance) DataManager::instance->SetLevel(level);
}

void GameManager::RestartScene() {
    Tweens::KillAll(false);
    World::Current().ReloadScene();
    // Awake does not run again for an instance that outlives the scene, so the money is taken
    // afresh here; 101 banked gives 50.
    if (DataManager::instance) money = DataManager::instance->money / 2;
}

void GameManager::OpenScene(int sceneIndex) { World::Current().LoadScene(sceneIndex); }

void GameManager::OpenScene(std::string_view sceneName) { World::Current().LoadScene(sceneName); }

void GameManager::GetDependencies() {
    if (!DataManager::instance) {
        Log::Error("GameManager on \"", gameObject().name,
                   "\": no DataManager was created before it; level and money stay as the scene set them");
        return;
    }
    const PlatformKind platform = CurrentPlatform();
    // A phone always plays the stored level; elsewhere a level preset in the scene is played.
    if (platform == PlatformKind::Android || platform == PlatformKind::IPhone || level == -1)
        level = DataManager::instance->level;
    money = DataManager::instance->money / 2;
}
