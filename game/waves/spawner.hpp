// Turns the level's plan into a wave: sets the countdown, the wave size and colours, then releases one minion
// per spawn interval once the countdown is over, and on boss levels ends the wave with the boss step.
#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/path/spline_path_component.hpp"

class LevelManager;
struct LevelPlan;

class Spawner : public engine::Component {
public:
    float timer = 0;  ///< seconds since the last spawn step
    float spawn = 0;  ///< seconds between spawn steps
    // Minion templates by slot: red, purple, green, pink.
    std::vector<engine::TemplateRef> enemy;
    std::vector<engine::TemplateRef> enemy1;  ///< ordinary minions
    std::vector<engine::TemplateRef> enemy2;  ///< stick men
    engine::Ref<engine::GameObject> lastEnemy;
    engine::Ref<engine::SplinePathComponent> sc;
    int minionCount = 0;  ///< spawn steps done
    bool isReady = false;
    bool speedChange = false;
    bool lastMinion = false;
    bool isOver = false;
    bool repeat = false;
    bool repeatTime = false;
    bool bossDead = false;

    static constexpr int kSlots = 4;
    static constexpr float kCountdown = 12;

    void Start() override;
    void Update() override;

private:
    // The level as it stood at the start: a level won mid-wave raises the level number, and its wave must not
    // turn into the next level's.
    int startLevel = 0;
    const LevelPlan* startPlan = nullptr;

    void SpawnStep(const LevelPlan& plan, const LevelManager& lm);
    void TwoColourRelease(const LevelManager& lm);
    void ThreeColourRelease(const LevelManager& lm);
    void Release(int slot);
    // The boss step: ends the wave and releases the boss with its gun.
    void BossInit();
    // Hides the boss instruction 5 seconds after it was shown.
    void CloseTutor();
};
