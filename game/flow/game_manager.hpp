// The state a running level works with: level number, in-level money and the three mode switches.
// Turns a won level into stored progress and restarts the scene.
#pragma once

#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

class GameManager : public engine::Component {
public:
    int level = -1;  ///< the level being played, from 1; -1 stands for the stored level
    int money = 0;   ///< in-level money
    bool stickMan = false;
    bool jumpToQueen = false;
    bool killAll = false;

    static engine::Ref<GameManager> instance;

    void Awake() override;

    void AddMoney(int amount);
    void LevelUp();
    void RestartScene();
    void OpenScene(int sceneIndex);
    void OpenScene(std::string_view sceneName);

private:
    void GetDependencies();
};
